// The action bar at the bottom of the game screen (window 15): sixteen action
// buttons that follow the main character and the mode, the side buttons, the
// peace/combat button and the message area.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

constexpr int action_button_count = 16;
constexpr int side_button_count = 4;

extern int16_t action_button_codes[action_button_count];   // -1 before the first update
extern int16_t action_button_states[action_button_count];  // 0 normal, 1 selected, 2 greyed
extern int16_t side_button_pictures[side_button_count];
extern int16_t button_press_flash[action_button_count];  // 30 when pressed, down to 0
extern int16_t side_button_press_flash[side_button_count];

// Spell row 0-39 to its button code (11-53 without 21, 32, 43) and back; -1 none.
int16_t spell_to_button(int16_t spell);
int16_t button_to_spell(int16_t code);

// Recomputes codes, states and side pictures from the main character.
void update_action_buttons();
void draw_button_bar(const RECT& window);
void draw_button_labels(const RECT& window);
// Mouse click (key -1, point relative to the bar) or a key code: 0-15 a
// button, 100-103 a side button, 110 the peace/combat button. False only for
// a mouse click on a see-through part of the bar.
bool click_button_bar(int x, int y, int key);
// Right click: Control-free way to fill a quick spell slot.
bool set_quick_spell_click(int x, int y, int key);
// On each 32 ms animation tick.
void count_down_button_presses();

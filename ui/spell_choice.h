// The spell choice (window 34, game_mode 30): the forty spells in four
// schools, of which the main character's known ones are shown.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

constexpr int spell_button_count = 40;
// The spell row of each button: the identity, ten buttons a school.
extern const int16_t spell_choice_order[spell_button_count];

extern int16_t spell_choice_kind;    // 0 fill a quick-spell slot, any other value cast
extern int16_t spell_choice_slot;    // the quick-spell slot 0-3 to fill
extern int16_t chosen_spell_button;  // -1 none

// The callers decide whether it may open.
void open_spell_choice(int16_t previous_mode, int16_t kind, int16_t slot);
// 0 applies the choice, 1 drops it.
void close_spell_choice(int16_t cancel);
// key -1 a mouse click, 100 OK, 101 Cancel, 200 + n a click on button n.
void handle_spell_choice_click(int16_t x, int16_t y, int16_t key);
void draw_spell_choice(const RECT& window_rect);

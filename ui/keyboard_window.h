// The keyboard shortcut window (window 38, game_mode 33): each command row
// 0-49 gets its own key, with Shift, Control or Alt, or none. The edits are
// made on a working copy that reaches the settings, and their file, only on OK.
#pragma once
#include <cstdint>

#include "core/settings.h"
#include "platform/windows_types.h"

constexpr int keyboard_row_count = 54;  // 50-52 empty, 53 the Restore Defaults button
constexpr int keyboard_restore_row = 53;

extern int16_t edited_shortcut_keys[shortcut_count];
extern int16_t edited_shortcut_modifiers[shortcut_count];
extern int16_t selected_shortcut_command;  // the row waiting for a key, -1 none

// Opens only over no other window, on the title screen or in play.
void open_keyboard_window();
// Keeps the edits and writes the settings file unless cancel is set.
void close_keyboard_window(bool cancel);
// key -1 a mouse click, 100 OK (Return), 101 Escape.
void handle_keyboard_window_click(int16_t x, int16_t y, int16_t key);
// Every input step in game_mode 33 after Return and Escape: the key typed
// for the waiting row.
void capture_shortcut_key();
void draw_keyboard_window(const RECT& window);

// Another command row (0-49) whose key and modifier equal row's and that acts
// at a moment when row acts too, so one press would do both; -1 none.
int16_t find_shortcut_clash(const int16_t (&keys)[shortcut_count], const int16_t (&modifiers)[shortcut_count],
                            int row);

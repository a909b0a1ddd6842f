#include "ui/keyboard_window.h"

#include <cstdio>

#include "core/geometry.h"
#include "core/main_loop.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw/sound.h"
#include "ui/key_state.h"
#include "ui/window_slots.h"

int16_t edited_shortcut_keys[shortcut_count] = {};
int16_t edited_shortcut_modifiers[shortcut_count] = {};
int16_t selected_shortcut_command = -1;

namespace {

constexpr RECT title_rect = {44, 45, 262, 76};
constexpr RECT help_box = {56, 576, 505, 634};
constexpr RECT ok_face = {1, 256, 51, 306};
constexpr RECT cancel_face = {52, 256, 102, 306};
constexpr int16_t picture_large_background = 143;
constexpr int command_rows = 50;
// Restore Defaults gives Toggle Creations no key, unlike a first start.
constexpr int toggle_creations_row = 49;

// When each command acts: the moments of play its key is tested in.
constexpr uint8_t acts_exploring = 1;
constexpr uint8_t acts_in_combat = 2;
constexpr uint8_t acts_on_title = 4;
constexpr uint8_t acts_choosing_friend = 8;  // targeting a friendly character
constexpr uint8_t acts_in_screens = 16;      // the inventory's and choice dialog's select keys
constexpr uint8_t acts_in_play = acts_exploring | acts_in_combat;

// Start Combat and End Combat share f because one acts only while exploring
// and the other only in combat; the Select Keys act only inside the screens,
// so they share letters with the commands of play.
constexpr uint8_t row_moments[command_rows] = {
    acts_exploring,                                   // 0 make creation
    acts_in_play, acts_in_play, acts_in_play, acts_in_play,  // 1-4 the spell schools
    acts_in_play,                                     // 5 get item
    acts_exploring, acts_exploring,                   // 6 journal, 7 start combat
    acts_in_combat,                                   // 8 end combat
    acts_in_play, acts_in_play, acts_in_play, acts_in_play,  // 9-12 quick spells
    acts_in_play, acts_in_play, acts_in_play, acts_in_play,  // 13-16 quick items
    acts_in_play, acts_in_play, acts_in_play,         // 17 menu, 18 instructions, 19 formation
    acts_in_combat, acts_in_combat,                   // 20 attack, 21 switch weapon
    acts_in_play, acts_in_play,                       // 22 select spell, 23 quick save
    acts_in_play | acts_on_title,                     // 24 quick load
    acts_in_combat | acts_on_title | acts_choosing_friend,  // 25 wait
    acts_exploring | acts_choosing_friend, acts_exploring | acts_choosing_friend,  // 26-33 select char
    acts_exploring | acts_choosing_friend, acts_exploring | acts_choosing_friend,
    acts_exploring | acts_choosing_friend, acts_exploring | acts_choosing_friend,
    acts_exploring | acts_choosing_friend, acts_exploring | acts_choosing_friend,
    acts_exploring,                                   // 34 select all
    acts_in_screens, acts_in_screens, acts_in_screens, acts_in_screens,  // 35-46 select keys
    acts_in_screens, acts_in_screens, acts_in_screens, acts_in_screens,
    acts_in_screens, acts_in_screens, acts_in_screens, acts_in_screens,
    acts_in_play, acts_in_play, acts_in_play,         // 47 character info, 48 inventory, 49 toggle
};

// The file keys and the code prompt cannot become shortcuts.
struct reserved_key {
  int16_t code, modifier;
};
constexpr reserved_key reserved_keys[] = {{15, 2}, {19, 2}, {17, 2}, {4, 1}};

bool row_has_name(int row) { return row >= 0 && row < command_rows && shortcut_command_names[row][0] != 0; }

int row_at(int16_t x, int16_t y) {
  for (int row = 0; row < keyboard_row_count; row++)
    if (point_in_rect(x, y, keyboard_row_rects[row])) return row;
  return -1;
}

void clear_edited_row(int row) { edited_shortcut_keys[row] = edited_shortcut_modifiers[row] = 0; }

void restore_default_shortcuts() {
  int16_t keys[shortcut_count], modifiers[shortcut_count];
  set_default_shortcuts(keys, modifiers);
  for (int row = 0; row < keyboard_row_count; row++) {
    edited_shortcut_keys[row] = row == toggle_creations_row ? 0 : keys[row];
    edited_shortcut_modifiers[row] = row == toggle_creations_row ? 0 : modifiers[row];
  }
}

// The key's name, or "No Shortcut".
void shortcut_text(int row, char* out, int size) {
  if (edited_shortcut_keys[row] == 0)
    std::snprintf(out, static_cast<size_t>(size), "No Shortcut");
  else
    get_shortcut_name(edited_shortcut_keys[row], edited_shortcut_modifiers[row], out, size);
}

// The first pair of rows that share a key at one moment; false when none do.
bool first_clash(int& row, int& other) {
  for (row = 0; row < command_rows; row++) {
    other = find_shortcut_clash(edited_shortcut_keys, edited_shortcut_modifiers, row);
    if (other >= 0) return true;
  }
  return false;
}

}  // namespace

int16_t find_shortcut_clash(const int16_t (&keys)[shortcut_count], const int16_t (&modifiers)[shortcut_count],
                            int row) {
  if (!row_has_name(row) || keys[row] == 0) return -1;
  for (int other = 0; other < command_rows; other++)
    if (other != row && keys[other] == keys[row] && modifiers[other] == modifiers[row] &&
        (row_moments[other] & row_moments[row]) != 0)
      return static_cast<int16_t>(other);
  return -1;
}

void open_keyboard_window() {
  // Closing gives back mode 0, so the window opens only where that is right.
  if (game_mode != 0 || (screen_mode != screen_title && screen_mode != screen_exploring &&
                         screen_mode != screen_combat))
    return;
  if (!popup_can_open(window_keyboard)) return;
  for (int row = 0; row < shortcut_count; row++) {
    edited_shortcut_keys[row] = settings.shortcut_keys[row];
    edited_shortcut_modifiers[row] = settings.shortcut_modifiers[row];
  }
  selected_shortcut_command = -1;
  if (!large_screen_background) load_pict(large_screen_background, picture_large_background, 0);
  game_mode = mode_keyboard;
  open_popup_window(window_keyboard, large_screen_width, large_screen_height, 0, 0);
}

void close_keyboard_window(bool cancel) {
  close_window(window_keyboard);
  game_mode = 0;
  reset_all_timers();
  selected_shortcut_command = -1;
  if (cancel) return;
  for (int row = 0; row < shortcut_count; row++) {
    settings.shortcut_keys[row] = edited_shortcut_keys[row];
    settings.shortcut_modifiers[row] = edited_shortcut_modifiers[row];
  }
  // Written now, so new keys outlast a program that does not end cleanly.
  save_settings(&settings, false);
}

void handle_keyboard_window_click(int16_t x, int16_t y, int16_t key) {
  if (game_mode != mode_keyboard) return;
  const bool mouse = key == -1;
  if (key == 100 || (mouse && point_in_rect(x, y, large_screen_rects[1]))) {
    play_sound(4);
    close_keyboard_window(false);
    return;
  }
  if ((key == 101 && selected_shortcut_command < 0) || (mouse && point_in_rect(x, y, large_screen_rects[2]))) {
    play_sound(4);
    close_keyboard_window(true);
    return;
  }
  if (key == 101) {
    clear_edited_row(selected_shortcut_command);
    selected_shortcut_command = -1;
    return;
  }
  if (!mouse) return;
  const int row = row_at(x, y);
  if (row_has_name(row)) {
    play_sound(4);
    if (selected_shortcut_command < 0) {
      selected_shortcut_command = static_cast<int16_t>(row);
    } else {
      clear_edited_row(selected_shortcut_command);
      selected_shortcut_command = -1;
    }
    return;
  }
  if (row == keyboard_restore_row) restore_default_shortcuts();
}

void capture_shortcut_key() {
  if (game_mode != mode_keyboard || selected_shortcut_command < 0) return;
  static const int modifier_order[4] = {1, 2, 3, 0};
  for (int16_t code = 0; code < 100; code++)
    for (int modifier : modifier_order) {
      if (!shortcut_key_pressed(code, modifier)) continue;
      for (const reserved_key& r : reserved_keys)
        if (r.code == code && r.modifier == modifier) return;  // the row keeps waiting
      edited_shortcut_keys[selected_shortcut_command] = code;
      edited_shortcut_modifiers[selected_shortcut_command] = static_cast<int16_t>(modifier);
      selected_shortcut_command = -1;
      return;
    }
}

void draw_keyboard_window(const RECT& window) {
  const RECT whole = large_screen_rects[0];
  if (large_screen_background) draw_graphic_offset(window, large_screen_background, whole, whole, 1, 0, 0);
  draw_text_offset(window, title_rect, "Customize the Keyboard", 2, 20, 28, 28, 31);
  draw_graphic_offset(window, dialog_graphic, ok_face, large_screen_rects[1], 1, 0, 0);
  draw_graphic_offset(window, dialog_graphic, cancel_face, large_screen_rects[2], 1, 0, 0);
  char key_name[40];
  char line[80];
  for (int row = 0; row < command_rows; row++) {
    if (!row_has_name(row)) continue;
    if (row == selected_shortcut_command) {
      std::snprintf(line, sizeof line, "%s - Type Shortcut", shortcut_command_names[row]);
      draw_text_offset(window, keyboard_row_rects[row], line, 2, 12, 31, 0, 0);
      continue;
    }
    shortcut_text(row, key_name, sizeof key_name);
    std::snprintf(line, sizeof line, "%s - %s", shortcut_command_names[row], key_name);
    // A key that two commands of one moment share shows in amber.
    const bool clash = find_shortcut_clash(edited_shortcut_keys, edited_shortcut_modifiers, row) >= 0;
    draw_text_offset(window, keyboard_row_rects[row], line, 2, 12, 28, clash ? 20 : 28, clash ? 0 : 31);
  }
  draw_text_offset(window, keyboard_row_rects[keyboard_restore_row], "Restore Defaults", 2, 12, 28, 28, 31);
  draw_box_frame(window, help_box, 1);
  RECT help = help_box;
  InflateRect(&help, -5, -5);
  char clash_help[200];
  const char* text =
      "Click on a command to change (or remove) the keyboard shortcut. Some combinations (Control-O,S,Q and "
      "Shift-D) are reserved. Press the OK button when done.";
  int row = -1, other = -1;
  if (selected_shortcut_command >= 0) {
    text = "Type the new keyboard shortcut, or press Escape to not have a shortcut. You can use the Shift, Control, or "
           "Alt key.";
  } else if (first_clash(row, other)) {
    shortcut_text(row, key_name, sizeof key_name);
    std::snprintf(clash_help, sizeof clash_help,
                  "%s and %s share the shortcut %s, so one key press would do both. Click on one of them to "
                  "change it.",
                  shortcut_command_names[row], shortcut_command_names[other], key_name);
    text = clash_help;
  }
  draw_text_offset(window, help, text, 0, 10, 28, 28, 31);
}

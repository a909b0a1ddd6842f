/*
 * Runs two popup windows: a yes-or-no question and the game menu, whose buttons lead on to other
 * windows, including that question. Both handlers close their own window before they act, so the
 * next screen opens from the restored mode rather than on top of this one. The question's kind is
 * shared between opening, drawing and answering, and it outlives the closing of the window because
 * the answer is chosen from it afterwards.
 */
#include "ui/confirm_dialog.h"

#include <cstring>

#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/saved_games.h"
#include "core/text_tables.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw/sheet_cache.h"
#include "draw/sound.h"
#include "script/script_instances.h"
#include "ui/choice_dialog.h"
#include "ui/keyboard_window.h"
#include "ui/save_load_screen.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"

int16_t confirm_kind = 0;

namespace {

constexpr int questions_table = 4;
constexpr RECT ok_button = {275, 137, 325, 187};
constexpr RECT cancel_button = {221, 137, 271, 187};
constexpr RECT question_rect = {41, 51, 341, 201};
constexpr RECT ok_face = {1, 256, 51, 306};
constexpr RECT cancel_face = {52, 256, 102, 306};
constexpr int menu_button_count = 10;

int16_t confirm_return_mode = 0;
ptk_picture* menu_buttons_picture = nullptr;  // 203, only while the menu is open

// Buttons are 27 pixels high at a pitch of 30, so button 2 covers rows 140 to 167 and a 3-pixel
// gap follows it.
RECT menu_button_rect(int i) { return {79, 80 + 30 * i, 367, 107 + 30 * i}; }

}  // namespace

// When the popup cannot open, nothing is stored and the game mode stays as it was, so callers get
// no question and no action.
void open_confirm_dialog(int16_t return_mode, int16_t kind) {
  if (!popup_can_open(window_confirm)) return;
  confirm_return_mode = return_mode;
  confirm_kind = kind;
  if (!small_screen_background) load_pict(small_screen_background, 141, 0);
  game_mode = mode_confirm;
  open_popup_window(window_confirm, 365, 225, 0, 0);
  if (kind == confirm_save_before_quitting) {
    // While the game is still on the screen.
    fill_save_header();
    capture_save_thumbnail();
  }
}

// The mode goes back only if the dialog still owns it, so a mode set by someone else in the
// meantime survives. The kind is deliberately left in place for the click handler.
void close_confirm_dialog() {
  if (game_mode == mode_confirm) game_mode = confirm_return_mode;
  reset_all_timers();
  note_interface_change();
  close_window(window_confirm);
}

void handle_confirm_dialog_click(int16_t x, int16_t y, int16_t key) {
  if (key == 100 || (key < 0 && point_in_rect(x, y, ok_button))) {
    play_sound(4);
    close_confirm_dialog();
    switch (confirm_kind) {
      case confirm_quit_game:
        flush_loaded_sheets(0, 0);
        free_all_ais();
        enter_title_screen();
        reset_ambient_cooldown();
        choose_ambient_sound();
        break;
      case confirm_overwrite_save:
        save_game(save_name_text(), selected_save_slot);
        break;
      case confirm_save_before_quitting:
        // Closing has already put the return mode back, so this hands that mode on and not the
        // dialog's own.
        open_save_load_screen(game_mode, 0);
        // Only a window that opened can end the program on closing.
        if (game_mode == mode_save) quit_after_save = 1;
        break;
      case confirm_quit_in_combat:
        quit_flag = 1;
        break;
      default:
        break;
    }
    return;
  }
  if (key == 101 || (key < 0 && point_in_rect(x, y, cancel_button))) {
    play_sound(4);
    close_confirm_dialog();
    if (confirm_kind == confirm_save_before_quitting) quit_flag = 1;  // quitting without saving
  }
}

void draw_confirm_dialog(const RECT& window) {
  if (small_screen_background)
    draw_graphic_offset(window, small_screen_background, {0, 0, 365, 225}, {0, 0, 365, 225}, 1, 0, 0);
  draw_graphic_offset(window, dialog_graphic, ok_face, ok_button, 1, 0, 0);
  draw_graphic_offset(window, dialog_graphic, cancel_face, cancel_button, 1, 0, 0);
  char question[text_row_width];
  text(question, questions_table, confirm_kind);
  // Questions longer than 70 characters drop from size 24 to 16 to fit the rectangle; exactly 70
  // still gets 24.
  int16_t size = std::strlen(question) > 70 ? 16 : 24;
  draw_text_offset(window, question_rect, question, 0, size, 28, 28, 31);
}

void open_game_menu() {
  if (!no_window_open() || !popup_can_open(window_game_menu)) return;
  capture_save_thumbnail();  // a save started from the menu shows the game
  if (!medium_screen_background) load_pict(medium_screen_background, 140, 0);
  load_pict(menu_buttons_picture, 203, 0);
  game_mode = mode_game_menu;
  play_sound(10);
  open_popup_window(window_game_menu, 446, 464, 0, 0);
}

// Leaves mode 0, which the windows opened from the menu then receive as the mode to return to.
void close_game_menu() {
  game_mode = 0;
  reset_all_timers();
  free_pict(menu_buttons_picture);
  close_window(window_game_menu);
}

void handle_game_menu_click(int16_t x, int16_t y, int16_t key, int16_t hover) {
  for (int i = 0; i < menu_button_count; ++i) {
    if (!(key == 100 + i || (key < 0 && point_in_rect(x, y, menu_button_rect(i))))) continue;
    // Buttons 1, 4 and 7 do nothing and leave the menu open. A hover pass also stops here, before
    // anything closes or sounds.
    if (hover || i == 1 || i == 4 || i == 7) return;
    close_game_menu();
    switch (i) {
      case 2: open_save_load_screen(game_mode, 0); break;
      case 3: open_save_load_screen(game_mode, 1); break;
      case 5: open_choice_dialog(0, 0); break;
      case 6: open_keyboard_window(); break;
      case 8: open_confirm_dialog(game_mode, confirm_quit_game); break;
      // In combat, button 9 asks the plain quit question; outside it, the question that offers a
      // save first, where Cancel also quits.
      case 9: open_confirm_dialog(game_mode, in_combat() ? confirm_quit_in_combat : confirm_save_before_quitting); break;
      default: break;  // 0: resume
    }
    play_sound(10);
    return;
  }
}

void draw_game_menu(const RECT& window) {
  if (medium_screen_background)
    draw_graphic_offset(window, medium_screen_background, {0, 0, 446, 464}, {0, 0, 446, 464}, 1, 0, 0);
  if (!menu_buttons_picture) return;
  for (int i = 0; i < menu_button_count; ++i) {
    // Each face is 288 by 27 pixels, the size of its button, so it is drawn unscaled; face 2
    // starts at row 57.
    RECT face = {1, 28 * i + 1, 289, 28 * i + 28};
    draw_graphic_offset(window, menu_buttons_picture, face, menu_button_rect(i), 1, 0, 0);
  }
}

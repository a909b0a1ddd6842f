// Keys of the popup screens: each screen takes its keys as codes through its
// click operation with x = y = 0 (Return 100, Escape 101 unless it says
// otherwise). Escape is tested before Return, and when both came in one poll
// only Escape acts: two answers of one window would reach whatever the first
// opened or left behind.
#include "ui/screen_keys.h"

#include "core/main_loop.h"
#include "ui/character_creation.h"
#include "ui/choice_dialog.h"
#include "ui/confirm_dialog.h"
#include "ui/creation_screen.h"
#include "ui/inventory_screen.h"
#include "ui/item_info.h"
#include "ui/journal_screen.h"
#include "ui/keyboard_window.h"
#include "ui/save_load_screen.h"
#include "ui/key_state.h"
#include "ui/shop_screen.h"
#include "ui/talk_screen.h"
#include "ui/slideshow.h"
#include "ui/spell_choice.h"
#include "ui/stats_screen.h"
#include "ui/text_entry.h"
#include "ui/text_field.h"

namespace {

void type_into(text_field_record& field) {
  int typed = get_typed_char();
  if (typed > 0) text_field_type_char(field, static_cast<char>(typed));
  if (backspace_pressed()) text_field_backspace(field);
}

void character_screen_keys() {
  if (screen_mode == screen_title) {
    // Only the new character takes keys on the title screen.
    if (game_mode != 15) return;
    if (escape_pressed())
      handle_character_screen_click(0, 0, 101);
    else if (return_pressed())
      handle_character_screen_click(0, 0, 100);
    type_into(char_name_field);
    return;
  }
  if (escape_pressed())
    close_character_screen(1);
  else if (return_pressed())
    close_character_screen(0);
}

void choice_dialog_keys() {
  if (escape_pressed())
    handle_choice_dialog_click(0, 0, 1, 0);
  else if (return_pressed())
    handle_choice_dialog_click(0, 0, 0, 0);
  for (int n = 0; n < 10; ++n)
    if (command_shortcut_pressed(shortcut_select_key_a + n)) handle_choice_dialog_click(0, 0, 100 + n, 0);
}

}  // namespace

void send_keys_to_screen(int mode) {
  switch (mode) {
    case 15:
    case 16:
      character_screen_keys();
      break;
    case 25:
      choice_dialog_keys();
      break;
    case 19:
      if (escape_pressed()) handle_game_menu_click(0, 0, 100, 0);  // resume; Return does nothing
      break;
    case 20:
      if (escape_pressed())
        handle_confirm_dialog_click(0, 0, 101);
      else if (return_pressed())
        handle_confirm_dialog_click(0, 0, 100);
      break;
    case 28:
      // Escape turns the page as Return does (the key table's 100): a player
      // who presses it to get past the pages is not left on one.
      if (escape_pressed() || return_pressed()) handle_slideshow_click(0, 0, 100);
      break;
    case 21:
    case 22:
      // One key acts: a closed window saves nothing.
      if (escape_pressed())
        handle_save_load_click(0, 0, 101);
      else if (return_pressed())
        handle_save_load_click(0, 0, 100);
      if (mode == 21 && game_mode == 21) type_into(save_name_field);
      break;
    case 18:
      // One key acts: Escape before Return.
      if (escape_pressed())
        handle_talk_click(0, 0, 101);
      else if (return_pressed())
        handle_talk_click(0, 0, 100);
      for (int i = 0; i < 8; ++i)
        if (char_key_pressed(static_cast<char>('1' + i))) {
          handle_talk_click(0, 0, static_cast<int16_t>(200 + i));
          break;
        }
      break;
    case 26:
      if (escape_pressed() || return_pressed()) handle_journal_click(0, 0, 100);
      break;
    case 14:
      if (escape_pressed())
        handle_creation_screen_click(0, 0, 101);
      else if (return_pressed())
        handle_creation_screen_click(0, 0, 100);
      break;
    case 17:
      if (escape_pressed())
        close_stats_screen(1);
      else if (return_pressed())
        close_stats_screen(0);
      break;
    case 30:
      if (escape_pressed())
        handle_spell_choice_click(0, 0, 101);
      else if (return_pressed())
        handle_spell_choice_click(0, 0, 100);
      break;
    case 27:
      if (escape_pressed() || return_pressed()) handle_shop_click(0, 0, 100);
      break;
    case 10:
      if (escape_pressed() || return_pressed()) handle_inventory_click(0, 0, 1, 1);
      for (int c = 0; c < 12; ++c)
        if (command_shortcut_pressed(shortcut_select_key_a + c)) handle_inventory_click(0, 0, int16_t(100 + c), 0);
      break;
    case 12:
      if (escape_pressed() || return_pressed()) finish_how_many();
      break;
    case 23:
      if (escape_pressed() || return_pressed())
        handle_item_info_click(0, 0, 100, 0);
      else if (left_arrow_pressed())
        handle_item_info_click(0, 0, 101, 0);
      else if (right_arrow_pressed())
        handle_item_info_click(0, 0, 102, 0);
      break;
    case 24:
      if (escape_pressed())
        handle_text_entry_click(0, 0, 101);
      else if (return_pressed())
        handle_text_entry_click(0, 0, 100);
      if (game_mode == 24) type_into(name_entry_field);
      break;
    case 33:
      // A key that closes the window is not also taken as the shortcut.
      if (escape_pressed())
        handle_keyboard_window_click(0, 0, 101);
      else if (return_pressed())
        handle_keyboard_window_click(0, 0, 100);
      else
        capture_shortcut_key();
      break;
    default:
      // Every other mode is no window that takes keys.
      break;
  }
}

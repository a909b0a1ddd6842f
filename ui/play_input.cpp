/*
 * Turns the keyboard and mouse state into game commands, one pass per call of handle_play_input.
 * Keys are polled first and routed by screen and then by game_mode, either to a command or to the
 * open window; with Control held they become file commands instead. The mouse follows, and a click
 * counts only on release, going to the windows first and to the map if none takes it. The pressed
 * flags and press positions carry a press over from one pass to the next.
 */
#include "ui/play_input.h"

#include <cstdlib>

#include "core/main_loop.h"
#include "core/modes.h"
#include "core/projection.h"
#include "core/settings.h"
#include "creatures/combat.h"
#include "creatures/creature_table.h"
#include "platform/ptk.h"
#include "platform/windows_calls.h"
#include "core/saved_games.h"
#include "creatures/awareness.h"
#include "creatures/creature_record.h"
#include "creatures/inventory.h"
#include "ui/action_bar.h"
#include "ui/character_creation.h"
#include "ui/confirm_dialog.h"
#include "ui/inventory_screen.h"
#include "ui/key_state.h"
#include "ui/party_panels.h"
#include "ui/save_load_screen.h"
#include "ui/screen_keys.h"
#include "ui/spell_choice.h"
#include "ui/text_entry.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"
#include "ui/world_map.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"

bool show_button_labels = false;
// Stays 1 from the press until the pass that sees the release; this is how a change of the button
// is told from its being held.
char left_pressed = 0;
char right_pressed = 0;
int16_t mouse_press_x = 0, mouse_press_y = 0;
char press_on_window = 0;
int16_t right_press_x = 0, right_press_y = 0;
// Set by the first quickload key press in play, so that a later one loads the game.
char quickload_warned = 0;

namespace {

// A press and its release make a click only within this many pixels on each axis.
constexpr int click_slop = 30;

// Each axis is measured alone: a press at (100, 100) let go at (130, 70) is still a click, but one
// let go at x 131 is not.
bool within_click_slop(int press_x, int press_y, int x, int y) {
  return std::abs(x - press_x) <= click_slop && std::abs(y - press_y) <= click_slop;
}

bool either_control_held() { return key_held(VK_LCONTROL) || key_held(VK_RCONTROL); }

void handle_mouse() {
  bool left_down = ptk_get_mouse_left_button();
  bool right_down = ptk_get_mouse_right_button();
  int x = ptk_get_mouse_x();
  int y = ptk_get_mouse_y();
  if (!left_pressed && left_down && !long_pause_flag) {
    mouse_press_x = static_cast<int16_t>(x);
    mouse_press_y = static_cast<int16_t>(y);
    left_pressed = 1;
    // Offset as a click is, so that the window a click would reach counts.
    press_on_window = point_on_screen_window(static_cast<int16_t>(x + 3), static_cast<int16_t>(y + 3));
  }
  // A press begun across a long pause is dropped until the button is let go once.
  if (!left_down && long_pause_flag) long_pause_flag = 0;
  if (left_pressed && !left_down) {
    // A drag takes the release before any click test. A click is reported where the button went
    // down, not where it came up.
    if (drag_rect_active)
      select_chars_in_drag_rect();
    else if (within_click_slop(mouse_press_x, mouse_press_y, x, y))
      handle_left_click(mouse_press_x, mouse_press_y);
    left_pressed = 0;
    drag_rect_active = false;
  }
  if (!right_pressed && right_down) {
    right_press_x = static_cast<int16_t>(x);
    right_press_y = static_cast<int16_t>(y);
    right_pressed = 1;
  }
  if (right_pressed && !right_down) {
    if (within_click_slop(right_press_x, right_press_y, x, y)) handle_right_click(right_press_x, right_press_y);
    right_pressed = 0;
  }
}


// Shortcut k selects the k-th living party member.
void select_members_by_shortcut() {
  for (int k = 0; k < 8; ++k) {
    if (!command_shortcut_pressed(shortcut_select_char_1 + k)) continue;
    // With living members in slots 0, 2 and 5, k = 1 finds slot 2, as one living member stands
    // before it. The key value 0 marks a keyboard selection for click_char_panel.
    for (int slot = 0; slot < 8; ++slot)
      if (char_ok(slot) && count_live_party_before(slot) == k) click_char_panel(0, 0, slot, 0);
  }
}

// The order table of exploring and combat in game_mode 0; every test is made
// in one call, so several can fire together.
void run_shortcut_commands() {
  if (cutscene_mode) return;
  // Both states are read once, so a command that starts or ends combat does not bring in the other
  // state's commands during the same pass.
  bool exploring_now = exploring();
  bool combat_now = in_combat();
  if (exploring_now) {
    select_members_by_shortcut();
    if (command_shortcut_pressed(shortcut_select_all)) select_whole_party(1);
  }
  if (command_shortcut_pressed(shortcut_get_item)) click_button_bar(0, 0, 6);
  if (command_shortcut_pressed(shortcut_inventory)) click_button_bar(0, 0, 6);
  // The same button number starts and ends combat; the state decides which shortcut may press it.
  if (exploring_now) {
    if (command_shortcut_pressed(shortcut_start_combat)) click_button_bar(0, 0, 110);
  } else if (combat_now && command_shortcut_pressed(shortcut_end_combat)) {
    click_button_bar(0, 0, 110);
  }
  if (command_shortcut_pressed(shortcut_toggle_creations)) toggle_party_inactive();
  int main_char = get_main_character();
  if (combat_now && command_shortcut_pressed(shortcut_switch_weapon)) {
    // The sign test guards the table lookup when there is no main character. A main character set
    // to attack with a spell gets button 0, otherwise button 1.
    bool spell_default = main_char >= 0 && creatures[main_char].attack_with_spell != 0;
    click_button_bar(0, 0, spell_default ? 0 : 1);
  }
  // Relies on the four battle spell shortcuts being numbered in a row; they press buttons 2 to 5.
  for (int school = 0; school < 4; ++school)
    if (command_shortcut_pressed(shortcut_battle_spell + school)) click_button_bar(0, 0, 2 + school);
  if (command_shortcut_pressed(shortcut_select_spell)) {
    if (combat_now && active_char != main_char)
      print_line("Cast Spell: Your main character has to be active.", 1);
    else if (main_char >= 0 && get_encumbrance(main_char) < 2)
      open_spell_choice(0, 1, 0);
    else
      print_line("Cast Spell: You are too encumbered. (Take off some of your heavy armor.)", 1);
  }
  // Eight consecutive shortcuts press buttons 8 to 15.
  for (int quick = 0; quick < 8; ++quick)
    if (command_shortcut_pressed(shortcut_quick_spell_1 + quick)) click_button_bar(0, 0, 8 + quick);
  if (command_shortcut_pressed(shortcut_instructions)) click_button_bar(0, 0, 101);
  if (shift_held() && char_key_pressed('d')) {
    if (settings.cheat_codes_off < 1) {
      open_text_entry(0, 2, 0);
    } else {
      print_line("Cheat codes have been deactivated. To learn how to turn them back on,", 2);
      print_line("go to Harrowind Software's web site and look at the Kestrival tech", 2);
      print_line("support page.", 2);
    }
  }
  if (escape_pressed() || command_shortcut_pressed(shortcut_save_quit_window)) open_game_menu();
  if (command_shortcut_pressed(shortcut_character_info)) open_character_screen(game_mode, 1);
  if (command_shortcut_pressed(shortcut_quick_save)) {
    if (combat_now)
      add_message("Can't Quicksave during combat.");
    else
      quicksave();
  }
  if (command_shortcut_pressed(shortcut_quick_load)) {
    if (!quickload_warned) {
      quickload_warned = 1;
      print_line("Load Quicksave: This will cause you to lose your progress.", 1);
      print_line("  Press F4 again to load your Quicksave game.", 1);
    } else {
      // The headers are read again first, so the presence test reflects the saves as they are now.
      read_save_headers();
      if (!save_slot_present(quicksave_slot))
        print_line("Quicksave: Nothing in quicksave slot. Press F3 to quicksave game.", 1);
      else
        start_loaded_game(quicksave_slot);
    }
  }
  if (exploring_now && command_shortcut_pressed(shortcut_make_creation)) click_button_bar(0, 0, 0);
  if (exploring_now && command_shortcut_pressed(shortcut_journal)) click_button_bar(0, 0, 7);
  if (command_shortcut_pressed(shortcut_change_formation)) click_button_bar(0, 0, 102);
  // Button 7 is pressed by the journal shortcut while exploring and by the attack shortcut in
  // combat, so the state test keeps the two apart.
  if (combat_now && command_shortcut_pressed(shortcut_attack)) click_button_bar(0, 0, 7);
}

// Keys of exploring and combat (screen modes 10 and 15).
void dispatch_play_keys() {
  // Tested before the mode branches, so waiting also works in the middle of a mode that does not
  // block map input. That mode is dropped before the turn ends, and the commands of mode 0 then
  // run in the same pass.
  if (in_combat() && command_shortcut_pressed(shortcut_wait) && is_player_controlled(active_char) &&
      !map_input_blocked() && !is_creature_moving(active_char)) {
    game_mode = 0;
    end_creature_turn(active_char);
  }
  if (game_mode == 0) {
    run_shortcut_commands();
  } else if (game_mode >= 1 && game_mode <= 5) {
    if (game_mode == 2) {
      select_members_by_shortcut();
    }
    if (escape_pressed()) {
      add_message("Action cancelled.");
      game_mode = 0;
    }
  } else {
    send_keys_to_screen(game_mode);
  }
}

void dispatch_title_keys() {
  if (game_mode == 0) {
    if (escape_pressed()) handle_title_click(0, 0, 107, 0);
    if (command_shortcut_pressed(shortcut_wait)) handle_title_click(0, 0, 110, 0);
    // Unlike in play, one press is enough here, and an empty slot is passed over without a
    // message.
    if (command_shortcut_pressed(shortcut_quick_load)) {
      read_save_headers();
      if (save_slot_present(quicksave_slot)) start_loaded_game(quicksave_slot);
    }
    return;
  }
  // Only the listed windows receive keys on the title screen; in any other mode they are ignored.
  switch (game_mode) {
    case 15: case 20: case 21: case 22: case 25: case 26: case 28: case 33:
      send_keys_to_screen(game_mode);
      break;
    default:
      break;
  }
}

void dispatch_screen_keys() {
  if (screen_mode == screen_title) {
    dispatch_title_keys();
  } else if (screen_mode == screen_exploring || screen_mode == screen_combat) {
    dispatch_play_keys();
  } else if (screen_mode == screen_world_map) {
    if (escape_pressed() || return_pressed()) handle_world_map_click(0, 0, 100);  // one travel
  }
}

}  // namespace

void handle_file_keys() {
  if (char_key_pressed('s') && no_window_open() && !map_input_blocked()) {
    // Taken before the save window opens, so the picture is captured without it.
    capture_save_thumbnail();
    open_save_load_screen(game_mode, 0);
  }
  // On the title screen the load window opens only over no other window.
  if (char_key_pressed('o') && (screen_mode != screen_title || game_mode == 0)) open_save_load_screen(game_mode, 1);
  if (char_key_pressed('q')) handle_window_quit();
}

// Makes handle_mouse believe the button is down. The press position of 10000 is far outside the
// click distance, so the release cannot count as a click.
void start_drag_select() {
  left_pressed = 1;
  mouse_press_x = 10000;
}

void handle_play_input() {
  poll_keys();
  if (screen_mode == screen_exploring || screen_mode == screen_combat) keep_carried_item_without_main();
  // Mode 33 receives its keys even with Control held.
  if (game_mode == 33 || !either_control_held()) {
    dispatch_screen_keys();
    // Set only on this path, so the labels keep their last state while Control is held outside
    // mode 33.
    show_button_labels = !map_input_blocked() && tab_held() &&
                         (screen_mode == screen_exploring || screen_mode == screen_combat);
  } else if (!cutscene_mode) {
    handle_file_keys();
  }
  // The mouse comes after the keys, so a mode changed by a key already applies to a click in the
  // same pass.
  handle_mouse();
  finish_key_poll();
}

// A click the windows left: true when the map takes it. A click while the map
// frame or the roster header follows the pointer drops it where it is.
static bool map_takes_click() {
  if (screen_mode != screen_exploring && screen_mode != screen_combat) return false;
  // Mode 1 is left out, so a click that passes the windows does nothing in it.
  if (game_mode == 0 || (game_mode >= 2 && game_mode <= 5)) return !cutscene_mode;
  if (game_mode == 31 || game_mode == 32) game_mode = 0;
  return false;
}

// Windows get the click before the title screen or the map, so one lying over the map shields it.
// The offset of 3 matches the one used for press_on_window.
void handle_left_click(int x, int y) {
  x = static_cast<int16_t>(x + 3);
  y = static_cast<int16_t>(y + 3);
  if (click_screen_windows(x, y)) return;
  if (screen_mode == screen_title) {
    if (game_mode == 0) handle_title_click(x, y, -1, 0);
    return;
  }
  if (!map_takes_click()) return;
  location map_point = screen_to_map(x, y);
  handle_map_click(x, y, map_point.x, map_point.y);
}

void handle_right_click(int x, int y) {
  x = static_cast<int16_t>(x + 3);
  y = static_cast<int16_t>(y + 3);
  if (alt_click_screen_windows(x, y)) return;
  // Also refuses the title screen, which is why no separate test for it is needed here.
  if (!map_takes_click()) return;
  location map_point = screen_to_map(x, y);
  describe_thing_at(x, y, map_point.x, map_point.y);
}

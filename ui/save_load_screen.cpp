/*
 * Runs one popup window for both saving and loading, and puts a loaded game into play.
 * open_save_load_screen sets loading_window, reads the slot headers and picks a slot; clicks then
 * change selected_save_slot, and OK or Return goes to press_ok. Saving calls save_game or hands an
 * occupied slot to the overwrite question, while loading closes the window and calls
 * start_loaded_game. That function depends on its order: check the file, clear out the running
 * game, install the new one, then rebuild what is derived from it.
 */
#include "ui/save_load_screen.h"

#include <cstdio>
#include <cstring>

#include "core/blockage.h"
#include "core/geometry.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/projection.h"
#include "core/saved_games.h"
#include "core/text_tables.h"
#include "core/timers.h"
#include "core/vision.h"
#include "core/automap.h"
#include "core/folders.h"
#include "core/world_update.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/map_view.h"
#include "draw/pictures.h"
#include "draw/sheet_cache.h"
#include "draw/sound.h"
#include "platform/ptk.h"
#include "script/data_scripts.h"
#include "script/script_instances.h"
#include "ui/confirm_dialog.h"
#include "ui/inventory_screen.h"
#include "ui/loading_screen.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/play_input.h"
#include "ui/text_field.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"

int16_t selected_save_slot = -1;
char quit_after_save = 0;
text_field_record save_name_field;

namespace {

constexpr int tip_table = 9;
constexpr int tip_count = 56;
constexpr int16_t save_name_max_length = 24;
// These two rectangles are relative to the window. The drawing calls add the window's position
// themselves, but the name field is shifted by hand when the window opens.
constexpr RECT preview_rect = {417, 48, 588, 176};
constexpr RECT name_field_rect = {52, 93, 372, 114};
// The button faces are 50 x 50 cells of dialog_graphic, not places in the window;
// large_screen_rects says where they go.
constexpr RECT ok_face = {1, 256, 51, 306};
constexpr RECT cancel_face = {52, 256, 102, 306};
constexpr int16_t tutorial_save_hint = 10;    // "you should save"
constexpr int16_t tutorial_save_window = 11;  // the bubbles of this window

ptk_picture* title_picture = nullptr;  // 155 saving, 156 loading, while open
// Set on each opening and not reset by closing. Clicks, OK and drawing all branch on it, so it
// must be right before any of them runs.
bool loading_window = false;

// A slot has two text lines, the name and the zone with its date, and a click on either one
// chooses it.
bool slot_clicked(int16_t x, int16_t y, int slot) {
  return point_in_rect(x, y, save_slot_rects[slot][0]) || point_in_rect(x, y, save_slot_rects[slot][1]);
}

// An empty slot has no header to read, so it is skipped and the picture made earlier stays.
void show_preview(int slot) {
  if (save_slot_present(slot)) make_thumbnail_texture(*save_slot_headers[slot]);
}

// "5/7/2026, 14:05": the minute always two digits, the hour as it is.
void format_date(char* out, int size, const char* before, const save_header_record& h) {
  std::snprintf(out, size, h.save_minute < 10 ? "%s%d/%d/%d, %d:0%d" : "%s%d/%d/%d, %d:%d", before, h.save_month,
                h.save_day, h.save_year, h.save_hour, h.save_minute);
}

// Loading fills rows 0, 1 and 2 with name, zone and date. Saving uses rows 2 and 3 for zone and
// date and draws no name here, since the name is being typed in its field.
void draw_summary(const RECT& window, const save_header_record& h) {
  char line[128];
  if (loading_window) draw_text_offset(window, save_info_rects[0], h.description, 2, 14, 28, 28, 31);
  std::snprintf(line, sizeof line, "  %s", h.zone_name);
  draw_text_offset(window, save_info_rects[loading_window ? 1 : 2], line, 2, 12, 28, 28, 31);
  format_date(line, sizeof line, "  ", h);
  draw_text_offset(window, save_info_rects[loading_window ? 2 : 3], line, 2, 12, 28, 28, 31);
}

void draw_slot(const RECT& window, int slot) {
  const bool chosen = slot == selected_save_slot;
  // Less blue makes the lines of the chosen slot yellowish, while the others stay nearly white.
  const int16_t b = chosen ? 15 : 31;
  const save_header_record* h = save_slot_headers[slot];
  if (!h) {
    const char* empty = slot == quicksave_slot  ? "Empty Quicksave (F3 to use)"
                        : slot == autosave_slot ? "Empty Autosave"
                                                : "Empty";
    draw_text_offset(window, save_slot_rects[slot][0], empty, 2, 14, 28, 28, b);
    return;
  }
  draw_text_offset(window, save_slot_rects[slot][0], h->description, 2, 14, 28, 28, b);
  char line[128];
  char before[64];
  std::snprintf(before, sizeof before, "  %s, ", h->zone_name);
  format_date(line, sizeof line, before, *h);
  draw_text_offset(window, save_slot_rects[slot][1], line, 2, 12, 28, 28, b);
}

void draw_grid(const RECT& window) {
  const float g = 20.0f / 31.0f;
  // Slots 0-9 form the left column and 10-19 the right, so line i runs from slot i to slot i + 10,
  // one pixel above both.
  for (int i = 0; i < 10; ++i) {
    const RECT& left = save_slot_rects[i][0];
    const RECT& right = save_slot_rects[i + 10][0];
    draw_line_offset(window, static_cast<int16_t>(left.left), static_cast<int16_t>(left.top - 1),
                     static_cast<int16_t>(right.right), static_cast<int16_t>(left.top - 1), g, g, g, 1);
  }
  const RECT& first = save_slot_rects[0][0];
  const RECT& last = save_slot_rects[9][0];
  const int16_t x = static_cast<int16_t>(first.right + 5);
  draw_line_offset(window, x, static_cast<int16_t>(first.top - 1), x, static_cast<int16_t>(last.bottom + 4), g, g,
                   g, 1);
  draw_line_offset(window, static_cast<int16_t>(last.left), static_cast<int16_t>(last.bottom + 3),
                   static_cast<int16_t>(save_slot_rects[19][0].right), static_cast<int16_t>(last.bottom + 3), g, g,
                   g, 1);
}

// State 2 keeps the bubbles from returning, because opening shows them only in state 1. Cancelling
// does not come here, so a hint still at 1 appears again at the next save.
void end_save_tutorial() {
  party.tutorial_states[tutorial_save_hint] = 2;
  party.tutorial_states[tutorial_save_window] = 2;
  clear_help_bubbles();
}

// The name typed for the save; "Saved Game" when none was.
void chosen_name(char* out, int size) {
  get_text_field_text(save_name_field, out, size);
  if (out[0] == 0) std::snprintf(out, size, "Saved Game");
}

void press_ok() {
  play_sound(4);
  if (!loading_window) {
    end_save_tutorial();
    if (selected_save_slot >= 0) {
      // When quitting, an occupied slot is overwritten without the question: closing the window to
      // ask would already raise quit_flag before an answer came.
      if (save_slot_present(selected_save_slot) && !quit_after_save) {
        // Closing sets game_mode to 0, so it has to come before the question opens, or it would
        // wipe out the mode of the new dialog.
        close_save_load_screen();
        open_confirm_dialog(0, confirm_overwrite_save);
        return;
      }
      char name[save_text_length];
      chosen_name(name, sizeof name);
      // Quitting waits for a save that worked: on an error the window stays
      // open with its line in the message area.
      if (!save_game(name, selected_save_slot) && quit_after_save) return;
    }
  } else if (selected_save_slot >= 0) {
    int16_t slot = selected_save_slot;
    close_save_load_screen();
    start_loaded_game(slot);
    return;
  }
  close_save_load_screen();
}

}  // namespace

// The text lives in one static buffer: the caller must not free it, and the next call overwrites
// it.
const char* save_name_text() {
  static char name[save_text_length];
  chosen_name(name, sizeof name);
  return name;
}

// The early returns leave the mode and the selected slot untouched. A carried item stops loading
// as well as saving, but combat stops only saving.
void open_save_load_screen(int16_t previous_mode, int16_t kind) {
  const bool title = screen_mode == screen_title;
  if (!title && !no_window_open()) return;
  // With no free slot the window could not show: its mode is not set either.
  if (!popup_can_open(window_save_load)) return;
  if (carried_item.item_type >= 0) {
    print_line("Save Game: Drop your carried item first.", message_warning);
    return;
  }
  if (kind == 0 && in_combat()) {
    print_line("Save Game: You can't save during combat.", message_warning);
    return;
  }
  loading_window = kind != 0;
  // Filled before the window's own mode is set, so the game saved here
  // resumes in play.
  if (!loading_window) fill_save_header();
  shared_previous_mode = previous_mode;
  if (!large_screen_background) load_pict(large_screen_background, 143, 0);
  free_pict(title_picture);
  load_pict(title_picture, loading_window ? 156 : 155, 0);
  game_mode = loading_window ? mode_load : mode_save;
  open_popup_window(window_save_load, large_screen_width, large_screen_height, 0, 0);
  if (!loading_window) {
    make_thumbnail_texture(save_header);
    const RECT window = get_window_rect(window_save_load);
    RECT field = name_field_rect;
    OffsetRect(&field, window.left, window.top);
    place_text_field(save_name_field, 0, static_cast<int16_t>(field.left), static_cast<int16_t>(field.top),
                     static_cast<int16_t>(field.right), static_cast<int16_t>(field.bottom), "",
                     save_name_max_length, 12);
    int16_t* states = party.tutorial_states;
    if (states[tutorial_save_hint] == 1) {
      states[tutorial_save_hint] = 2;
      states[tutorial_save_window] = 1;
    }
    if (states[tutorial_save_window] == 1) show_tutorial_help(12);
  }
  read_save_headers();
  selected_save_slot = -1;
  // A manual save never takes the quicksave or the autosave slot.
  const int last = loading_window ? save_slot_count - 1 : last_manual_save_slot;
  // Saving looks for the first empty slot, loading for the first filled one. With slots 0 and 1
  // filled, saving starts on 2 and loading on 0.
  for (int slot = 0; slot <= last && selected_save_slot < 0; ++slot) {
    if (save_slot_present(slot) == loading_window) selected_save_slot = static_cast<int16_t>(slot);
  }
  if (loading_window && selected_save_slot >= 0) show_preview(selected_save_slot);
  // With every manual slot filled, saving falls back to slot 0, where OK asks before overwriting
  // unless the game is quitting. Loading with no saved game keeps -1, and OK then just closes the
  // window.
  if (!loading_window && selected_save_slot < 0) selected_save_slot = 0;
}

void close_save_load_screen() {
  game_mode = 0;
  reset_all_timers();
  note_interface_change();
  close_window(window_save_load);
  free_pict(title_picture);
  // This holds for Cancel and Escape too: once quitting was asked for, closing the window in any
  // way ends the program.
  if (quit_after_save) quit_flag = 1;
  ptk_hide_pointer();
  clear_help_bubbles();
}

// Keys 100 and 101 act whatever the point is. Any other key stops before the slot loop, so the 0,
// 0 sent along with a key is never taken for a click on a slot.
void handle_save_load_click(int16_t x, int16_t y, int16_t key) {
  if (key == 100 || (key < 0 && point_in_rect(x, y, large_screen_rects[1]))) {
    press_ok();
    return;
  }
  if (key == 101 || (key < 0 && point_in_rect(x, y, large_screen_rects[2]))) {
    play_sound(4);
    close_save_load_screen();
    return;
  }
  if (key >= 0) return;
  const int last = loading_window ? save_slot_count - 1 : last_manual_save_slot;
  for (int slot = 0; slot <= last; ++slot) {
    if (!slot_clicked(x, y, slot)) continue;
    if (loading_window) {
      // Clicking an empty slot while loading does nothing, not even a sound, and keeps the earlier
      // choice.
      if (!save_slot_present(slot)) return;
      play_sound(4);
      selected_save_slot = static_cast<int16_t>(slot);
      show_preview(slot);
    } else {
      play_sound(4);
      selected_save_slot = static_cast<int16_t>(slot);
      // Choosing a slot replaces whatever was typed. A filled slot offers its old name; an empty
      // one clears the field, which is then saved as "Saved Game" if nothing is typed.
      set_text_field_text(save_name_field, save_slot_present(slot) ? save_slot_headers[slot]->description : "");
    }
    return;
  }
}

void draw_save_load_screen(RECT window) {
  if (game_mode != mode_save && game_mode != mode_load) return;
  if (large_screen_background)
    draw_graphic_offset(window, large_screen_background, large_screen_rects[0], large_screen_rects[0], 1, 0, 0);
  if (title_picture) {
    const int w = static_cast<int>(ptk_picture_width(title_picture));
    const int h = static_cast<int>(ptk_picture_height(title_picture));
    draw_graphic_offset(window, title_picture, {0, 0, w, h}, {44, 36, 44 + w, 36 + h}, 1, 0, 0);
  }
  if (thumbnail_picture)
    draw_graphic_offset(window, thumbnail_picture, {0, 0, thumbnail_width, thumbnail_height}, preview_rect, 0, 0,
                        0);
  // The selection is -1 when there is no game to load, so save_slot_present has to answer for that
  // number as well.
  if (!loading_window)
    draw_summary(window, save_header);
  else if (save_slot_present(selected_save_slot))
    draw_summary(window, *save_slot_headers[selected_save_slot]);
  if (!loading_window) draw_text_field(save_name_field);
  // All the slots are drawn even while saving, although clicks then reach only those up to
  // last_manual_save_slot.
  for (int slot = 0; slot < save_slot_count; ++slot) draw_slot(window, slot);
  draw_grid(window);
  draw_graphic_offset(window, dialog_graphic, ok_face, large_screen_rects[1], 1, 0, 0);
  draw_graphic_offset(window, dialog_graphic, cancel_face, large_screen_rects[2], 1, 0, 0);
}

void start_loaded_game(int16_t slot) {
  // The files are read and checked first: a slot that fails leaves the game
  // (or the title screen) as it was, with only its error line printed.
  if (!read_saved_game(slot)) return;
  // The tip is picked once and passed to each loading stage, so the text does not change between 5
  // and 75 percent.
  char tip[text_row_width];
  text(tip, tip_table, random_range(1, 1, tip_count));
  quickload_warned = 0;
  stop_ambient_sounds();
  draw_loading_screen(5, "Loading Scenario Data", tip);
  // Has to run before screen_mode is taken from the header below, since that assignment would hide
  // that the game came from the title screen.
  if (screen_mode == screen_title) leave_title_screen(1);
  draw_loading_screen(25, "Loading File Data", tip);
  // The running game's scripts, creature actions and carried item are cleared before the install,
  // so that none of them carries over into the loaded game or wipes out what it brings.
  free_all_ais();
  flush_loaded_sheets(0, 0);
  reset_creature_actions();
  delete_item(carried_item);
  install_saved_game();
  print_line("Load: Game loaded.", message_notice);

  // The grids are rebuilt only now, from the installed zone and party: the explored grid is
  // emptied before the automap is restored, and blockage is marked for the whole zone before its
  // rebuild.
  draw_loading_screen(50, "Setting Blockage Arrays", tip);
  clear_explored_grid();
  restore_automap();
  mark_blockage_dirty(whole_zone_rect);
  rebuild_blockage_rects(whole_zone_rect);
  clear_visible_grid();
  update_party_vision();
  recompute_light_grid();
  unload_scenario_data();
  draw_loading_screen(75, "Setting Up Game", tip);
  free_loading_picture();

  const save_header_record& header = loaded_save_header();
  // A game saved on the world map resumes in exploring; other screen modes are taken as saved.
  screen_mode = header.saved_screen_mode == screen_world_map ? screen_exploring : header.saved_screen_mode;
  // A window of the moment of saving is not open now: play resumes with none.
  game_mode = header.saved_game_mode >= 0 && header.saved_game_mode < mode_inventory ? header.saved_game_mode : 0;
  flush_loaded_sheets(1, 1);
  free_idle_sounds();
  note_interface_change();
  reset_all_timers();

  const int16_t main = get_main_character();
  // Without a main character the view is not centred here, and view_center_tile below is still
  // worked out from wherever view_center stands.
  if (main >= 0) {
    const location& p = creatures[main].position.point;
    center_view_on(p.x, p.y);
  }
  select_whole_party(0);
  update_vision_now = 1;
  view_center_tile = fine_to_tile(view_center.x, view_center.y);
  wait_ms(2000);
  reset_ambient_cooldown();
  choose_ambient_sound();
  const int16_t first = first_living_pc();
  if (first >= 0) {
    const location& tile = creatures[first].position.tile;
    set_tutorial_hint(tip, tile.x, tile.y, 1);
  }
}

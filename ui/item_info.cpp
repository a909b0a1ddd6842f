/*
 * Two popups over play: one describes an item, the other asks how many of a stack to take. Opening
 * either sets game_mode to the popup's own mode, and the click and closing functions do nothing in
 * any other mode, so a late or repeated call is harmless. The description works on a copy of the
 * item and, for source 0, can step through the main character's filled slots. The amount popup
 * keeps only a slot number; the stack is looked up again when it finishes, and the chosen part
 * moves to carried_item.
 */
#include "ui/item_info.h"

#include <cstdio>

#include "core/item_pictures.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/scenario_library.h"
#include "core/text_tables.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw/sound.h"
#include "ui/inventory_screen.h"
#include "ui/map_clicks.h"
#include "ui/window_slots.h"

// A copy of the item shown, so a later change to its slot does not appear here until a step copies
// a slot again.
item_record dialog_item;
// With 0, item_info_index is a slot of the main character and the previous and next buttons work;
// any other value leaves only OK.
int16_t item_info_source = 1;
int16_t item_info_index = 0;
int16_t item_info_saved_mode = 0;
int16_t how_many_slot = 0;
// The stack's charges when the popup opened; how_many_amount stays within 0 and this.
int16_t how_many_max = 0;
int16_t how_many_amount = 0;

namespace {

constexpr int16_t text_r = 28, text_g = 28, text_b = 31;
constexpr int16_t button_sound = 4;
// Places in the window as left, top, right, bottom. The matching faces are areas of dialog_graphic
// with the same size, so a change to one needs a change to the other.
constexpr RECT ok_rect = {338, 356, 388, 406};
constexpr RECT previous_rect = {60, 356, 110, 406};
constexpr RECT next_rect = {114, 356, 164, 406};
constexpr RECT ok_face = {1, 256, 51, 306};
constexpr RECT previous_face = {103, 256, 153, 306};
constexpr RECT next_face = {154, 256, 204, 306};
constexpr RECT how_many_up = {300, 60, 319, 79};
constexpr RECT how_many_down = {300, 90, 319, 109};
constexpr RECT how_many_box = {120, 70, 280, 110};
constexpr RECT up_face = {511, 253, 530, 272};
constexpr RECT down_face = {531, 253, 550, 272};

// True also guarantees a main character and a slot in range, so callers may index creatures
// straight after it.
bool slot_holds_item(int16_t slot) {
  const int16_t main = get_main_character();
  return main >= 0 && slot >= 0 && slot < creature_item_count && item_exists(creatures[main].items[slot]);
}

// The next filled slot of the main character from the index by step (1 or
// -1), going round; at most one round, so an empty inventory keeps the index.
int16_t step_to_filled_slot(int16_t index, int step) {
  int16_t at = index;
  for (int tries = 0; tries < creature_item_count; ++tries) {
    // Adding the count first keeps the remainder from going negative: with 50 slots, stepping back
    // from 0 gives (0 - 1 + 50) % 50 = 49. The last try is the starting slot itself.
    at = static_cast<int16_t>((at + step + creature_item_count) % creature_item_count);
    if (slot_holds_item(at)) return at;
  }
  return index;
}

// Top of the next text: below the last one drawn, 6 pixels apart.
RECT below_last(RECT r) {
  // Both edges move, so the box keeps its height: a top of 92 after text 24 high becomes 122. Call
  // it before drawing anything else, as text_block_height changes with the text drawn.
  OffsetRect(&r, 0, text_block_height + 6);
  return r;
}

}  // namespace

void open_item_info(item_record item, int16_t source, int16_t index) {
  // Refusal comes before any state changes, so a popup that cannot open leaves the mode and the
  // shown item alone.
  if (get_main_character() < 0 || !popup_can_open(window_item_info)) return;
  if (!medium_screen_background) load_pict(medium_screen_background, 140, 0);
  // Must be saved before the switch, or closing would return to this popup's own mode.
  item_info_saved_mode = game_mode;
  game_mode = mode_item_info;
  open_popup_window(window_item_info, medium_screen_width, medium_screen_height, 0, 0);
  dialog_item = item;
  item_info_source = source;
  item_info_index = index;
}

void close_item_info() {
  if (game_mode != mode_item_info) return;
  game_mode = item_info_saved_mode;
  reset_all_timers();
  close_window(window_item_info);
}

void handle_item_info_click(int16_t x, int16_t y, int16_t key, int16_t hover) {
  if (game_mode != mode_item_info) return;
  if ((point_in_rect(x, y, ok_rect) && hover == 0) || key == 100) {
    play_sound(button_sound);
    close_item_info();
  }
  if (item_info_source != 0) return;
  // Key 101 is previous, 102 next and -1 the mouse.
  const bool previous = key == 101 || (key == -1 && point_in_rect(x, y, previous_rect));
  const bool next = key == 102 || (key == -1 && point_in_rect(x, y, next_rect));
  if (!previous && !next) return;
  item_info_index = step_to_filled_slot(item_info_index, previous ? -1 : 1);
  // With no filled slot the index comes back unchanged, and this test then keeps the item already
  // shown.
  if (slot_holds_item(item_info_index)) dialog_item = creatures[get_main_character()].items[item_info_index];
}

void draw_item_info(RECT window) {
  reset_draw_state();
  draw_graphic_offset(window, medium_screen_background, RECT{0, 0, 446, 464}, RECT{0, 0, 446, 464}, 1, 0, 0);
  if (item_exists(dialog_item)) {
    draw_item_icon(dialog_item, window, -1, 0);
    char line[256];
    draw_text_offset(window, RECT{100, 54, 363, 88}, get_item_description(dialog_item, line, 0), 2, 16, text_r,
                     text_g, text_b);
    // Weight is in tenths of a pound: 25 prints as 2.5 lbs., 5 as 0.5 lbs., and exactly 10 takes
    // the singular.
    const int weight = get_item_total_weight(dialog_item);
    if (weight == 10)
      std::snprintf(line, sizeof line, "  Weight: 1 lb.");
    else
      std::snprintf(line, sizeof line, "  Weight: %d.%d lbs.", weight / 10, weight % 10);
    draw_text_offset(window, RECT{100, 72, 363, 106}, line, 2, 12, text_r, text_g, text_b);
    RECT at = {63, 92, 363, 172};
    draw_text_offset(window, at, get_item_description(dialog_item, line, 2), 0, 12, text_r, text_g, text_b);
    const item_type_record& type = scen_library.item_types[dialog_item.item_type];
    if (type.it_extra_description > 0) {
      at = below_last(at);
      at.bottom = at.top + 50;
      char extra[text_row_width];
      text(extra, 11, type.it_extra_description);
      draw_text_offset(window, at, extra, 0, 12, text_r, text_g, text_b);
    }
    at = below_last(at);
    draw_text_offset(window, at, "Abilities:", 2, 16, text_r, text_g, text_b);
    OffsetRect(&at, 12, 20);
    at.bottom = at.top + 60;
    bool any = false;
    // Each mode yields at most one ability line, and an empty string means the item has none of
    // that kind. Mode 20 is asked for only with an augment.
    for (int mode = 9; mode <= 20; ++mode) {
      if (mode == 19 || (mode == 20 && dialog_item.augment == 0)) continue;
      get_item_description(dialog_item, line, mode);
      if (!line[0]) continue;
      // The first line already has its place under the heading. Moving only before a line that is
      // drawn keeps skipped modes from leaving gaps.
      if (any) at = below_last(at);
      at.bottom = at.top + 60;
      draw_text_offset(window, at, line, 0, 12, text_r, text_g, text_b);
      any = true;
    }
    if (!any) {
      draw_text_offset(window, at, "None", 2, 12, text_r, text_g, text_b);
    } else if (type.it_abil_work_in_pack > 0) {
      at = below_last(at);
      draw_text_offset(window, at, "(Doesn't need to be equipped.)", 2, 12, text_r, text_g, text_b);
    }
  }
  if (item_info_source == 0) {
    draw_graphic_offset(window, dialog_graphic, previous_face, previous_rect, 1, 0, 0);
    draw_graphic_offset(window, dialog_graphic, next_face, next_rect, 1, 0, 0);
  }
  draw_graphic_offset(window, dialog_graphic, ok_face, ok_rect, 1, 0, 0);
}

void open_how_many(int16_t previous_mode, int16_t slot) {
  // The slot test also ensures a main character, which the charges lookup below relies on.
  if (!no_window_open() || !slot_holds_item(slot) || !popup_can_open(window_how_many)) return;
  if (!small_screen_background) load_pict(small_screen_background, 141, 0);
  shared_previous_mode = previous_mode;
  how_many_slot = slot;
  how_many_max = creatures[get_main_character()].items[slot].charges;
  // Starts at the full stack, so pressing OK at once takes everything.
  how_many_amount = how_many_max;
  game_mode = mode_how_many;
  open_popup_window(window_how_many, small_screen_width, small_screen_height, 0, 0);
}

void handle_how_many_click(int16_t x, int16_t y, int16_t key) {
  if (game_mode != mode_how_many) return;
  if (key == 100 || (key == -1 && point_in_rect(x, y, small_screen_rects[1]))) {
    play_sound(button_sound);
    finish_how_many();
    return;
  }
  if (key != -1) return;
  // A tenth of the stack, at least 1: 57 moves by 5, 19 by 1. The clamp below evens out the ends,
  // so 55 goes up to 57 and 2 goes down to 0.
  const int16_t step = static_cast<int16_t>(how_many_max / 10 > 1 ? how_many_max / 10 : 1);
  // Wider than the stored amount, so adding a step near 32767 cannot overflow before the clamp.
  int32_t amount = how_many_amount;
  if (point_in_rect(x, y, how_many_up) && amount < how_many_max) amount += step;
  if (point_in_rect(x, y, how_many_down) && amount > 0) amount -= step;
  how_many_amount = static_cast<int16_t>(amount < 0 ? 0 : amount > how_many_max ? how_many_max : amount);
}

void finish_how_many() {
  if (game_mode != mode_how_many) return;
  // The mode and window are restored before the checks below, so the popup goes away even when
  // nothing can be taken.
  game_mode = shared_previous_mode;
  reset_all_timers();
  close_window(window_how_many);
  const int16_t main = get_main_character();
  if (main < 0) return;
  clear_selection();
  select_char(main);
  // Nothing taken leaves nothing on the pointer, and an item already there
  // is never replaced.
  if (!slot_holds_item(how_many_slot) || how_many_amount <= 0 || item_exists(carried_item)) return;
  creature_record& c = creatures[main];
  item_record& item = c.items[how_many_slot];
  // Limited again by what the slot holds now, which may be less than when the popup opened.
  const int16_t taken = how_many_amount < item.charges ? how_many_amount : item.charges;
  // The whole record is copied before the slot is changed, because item refers to the slot itself.
  // Taking 5 of 20 leaves 5 on the pointer and 15 in the slot; taking all 20 deletes the slot's
  // item.
  carried_item = item;
  carried_item.charges = taken;
  if (taken >= item.charges)
    delete_item(item);
  else
    item.charges = static_cast<int16_t>(item.charges - taken);
  merge_pack_stacks(c);
}

void draw_how_many(RECT window) {
  if (game_mode != mode_how_many) return;
  reset_draw_state();
  draw_graphic_offset(window, small_screen_background, RECT{0, 0, 365, 225}, RECT{0, 0, 365, 225}, 1, 0, 0);
  // Each arrow is drawn under the same condition that lets its click change the amount, so it
  // disappears at its limit.
  if (how_many_amount < how_many_max) draw_graphic_offset(window, dialog_graphic, up_face, how_many_up, 1, 0, 0);
  if (how_many_amount > 0) draw_graphic_offset(window, dialog_graphic, down_face, how_many_down, 1, 0, 0);
  draw_graphic_offset(window, dialog_graphic, ok_face, small_screen_rects[1], 1, 0, 0);
  draw_text_offset(window, RECT{42, 30, 320, 50}, "How Many Items?", 2, 12, 31, 27, 27);
  frame_rect_offset(window, how_many_box, 0, 0, 0, 1);
  char line[16];
  std::snprintf(line, sizeof line, "%d", how_many_amount);
  RECT at = how_many_box;
  InflateRect(&at, -6, -4);
  // Five digits get the smaller size to fit the box.
  draw_text_offset(window, at, line, 2, how_many_amount >= 10000 ? 24 : 30, 31, 27, 27);
}

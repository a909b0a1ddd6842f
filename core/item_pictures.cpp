/*
 * Picks an item type's cell out of its picture sheet and draws it on the ground, in a window or on
 * the pointer. Each drawing function goes through item_cell, which gives a loaded sheet and a
 * source rectangle or refuses, so a bad type or missing sheet shows no picture. Ground items are
 * drawn at the screen_box stored in the item, so update_item_screen_rect must have run since the
 * item last moved or bounced. Window icons keep no such state and work out their place from the
 * slot tables at each call.
 */
#include "core/item_pictures.h"

#include <cstdio>

#include "core/blockage.h"
#include "core/game_window.h"
#include "core/geometry.h"
#include "core/items.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/sheet_cache.h"
#include "ui/inventory_screen.h"
#include "ui/window_slots.h"

namespace {

constexpr int16_t icon_size = 32;  // pixels, every window icon
constexpr int16_t count_size = 9;

// dx, dy in pixels, by 4 x (quarter across) + (quarter down).
constexpr int8_t raised_offsets[16][2] = {
    {0, 4},  {3, 2},   {3, 2},   {5, 0},  {-3, 2}, {0, 2},   {3, 0},   {3, -2},
    {-3, 2}, {-3, 0},  {0, -2},  {3, -2}, {-5, 0}, {-3, -2}, {-3, -2}, {0, -4},
};

// Every item picture is sheet 0 of its type's template; the type's sheet value
// picks the row. Icons use the inventory column, the map the ground column.
// False when nothing is drawn.
bool item_cell(const item_record& item, bool ground, int16_t& sheet, RECT& cell) {
  if (item.item_type < 0 || item.item_type >= scen_item_type_count) return false;
  const item_type_record& type = scen_library.item_types[item.item_type];
  graphic_record key = type.it_graphic;
  key.sheet = 0;
  sheet = get_sheet(key);
  // A negative number must not reach loaded_sheets, here or in the callers, which index it with
  // the sheet returned.
  if (sheet < 0) return false;
  cell = item_picture_cell(loaded_sheets[sheet].icon_width, loaded_sheets[sheet].icon_height,
                           ground ? type.it_which_icon_ground : type.it_which_icon_inven,
                           type.it_graphic.sheet);
  return true;
}

// Looks at the charges the type starts with, not those the item has left, so a drained item still
// gets a count and charges_text can show its X.
bool has_charged_type(const item_record& item) {
  return item.item_type >= 0 && item.item_type < scen_item_type_count &&
         scen_library.item_types[item.item_type].it_charges > 0;
}

RECT icon_square(int left, int top) {
  RECT r;
  SetRect(&r, left, top, left + icon_size, top + icon_size);
  return r;
}

// "%d" of the charges, or "X" when none are left.
void charges_text(const item_record& item, char (&out)[8]) {
  if (item.charges < 1)
    snprintf(out, sizeof out, "X");
  else
    snprintf(out, sizeof out, "%d", item.charges);
}

constexpr int16_t text_r = 28, text_g = 28, text_b = 31;
constexpr RECT use_marker = {124, 201, 138, 215};
constexpr RECT sale_marker = {138, 201, 152, 215};

}  // namespace

RECT item_picture_cell(int width, int height, int column, int row) {
  RECT cell;
  const int left = 1 + (width + 1) * column;
  const int top = 1 + (height + 1) * row;
  SetRect(&cell, left, top, left + width, top + height);
  return cell;
}

POINT raised_item_offset(const RECT& box) {
  // Signed remainders: a corner left or above the map would give a negative
  // entry, which spreads nothing.
  const int entry = 4 * ((box.left % 256) / 64) + (box.top % 256) / 64;
  // A corner at (70, 200) lies in quarter 1 across and 3 down: 4 x 1 + 3 = entry 7, a spread of
  // (3, -2).
  if (entry < 0 || entry >= 16) return POINT{0, 0};
  return POINT{raised_offsets[entry][0], raised_offsets[entry][1]};
}

int item_bounce_height(int bounce) {
  // Rises while bounce counts down to 20, then falls back to rest at 0.
  int height = 2 * bounce;
  // The two slopes meet at the peak: bounce 31 gives 62 - 44 = 18, bounce 20 gives 40 and bounce
  // 10 gives 20.
  if (bounce >= 20) height -= 4 * bounce - 80;
  return height;
}

void update_item_screen_rect(item_record& item) {
  map_position_record& at = item.position;
  // The move by nothing rebuilds screen_box from the map point. Without it the offsets below would
  // add up each time this is run.
  move_map_position_by(at, 0, 0);
  OffsetRect(&at.screen_box, 0, 6);
  int16_t who = -1;
  // A box that is not free means the item lies on something solid, so it is lifted by the
  // terrain's height and spread. Hidden items skip this, as they are not drawn.
  if (!is_item_hidden(item) && !is_box_free(at.box, &who, 0)) {
    const int x = at.tile.x, y = at.tile.y;
    // The tile is checked before it indexes the terrain grid; an item outside the zone still gets
    // the spread, but no lift.
    if (x >= 0 && y >= 0 && x < zone_size_tiles && y < zone_size_tiles) {
      const terrain_type_record& t = scen_library.terrain_types[loaded_zone.terrain_grid[x][y]];
      OffsetRect(&at.screen_box, 0, -t.tr_terrain_vertical_offset);
    }
    const POINT spread = raised_item_offset(at.box);
    OffsetRect(&at.screen_box, spread.x, spread.y);
  }
  OffsetRect(&at.screen_box, 0, -item_bounce_height(get_item_bounce(item)));
}

void draw_ground_item(const item_record& item) {
  if (!item_exists(item) || is_item_hidden(item)) return;
  int16_t sheet = -1;
  RECT cell;
  if (!item_cell(item, true, sheet, cell)) return;
  // Light level 4 adds 0 and leaves the zone's own tint; each level above or below shifts all
  // three colours by 2.
  const int light = 2 * get_tile_light_level(item.position.tile.x, item.position.tile.y) - 8;
  set_draw_tint(int16_t(light + loaded_zone.tint_red), int16_t(light + loaded_zone.tint_green),
                int16_t(light + loaded_zone.tint_blue));
  const int bounce = get_item_bounce(item);
  // The picture turns by 8 for each bounce step, from 248 at bounce 31 down to no turn at rest.
  if (bounce > 0) set_draw_angle(float(bounce * 8));
  draw_graphic_clipped(loaded_sheets[sheet].picture, cell, item.position.screen_box, screen_rect, 1, 0, 0);
  // Tint and angle are drawing state that outlasts this call, so they are put back before anything
  // else is drawn.
  reset_draw_state();
}

void draw_item_icon(const item_record& item, const RECT& window, int16_t slot, int16_t mode) {
  if (!item_exists(item)) return;
  RECT to;
  if (slot < 0) {
    to = icon_square(50, 50);
  } else if (mode == 0) {
    // The area cells follow the 50 inventory slots in item_slot_rects, so slots 0-11 use entries
    // 50-61.
    if (slot >= 12) return;
    RECT cell = item_slot_rects[50 + slot];
    cell.left += 1;
    cell.top += 1;
    // The cell's backing is filled before the picture is looked up, so it appears even when the
    // item has no picture.
    fill_rect_offset(window, cell, 7, 7, 7, 0.75f);
    to = icon_square(cell.left + 4, cell.top + 4);
  } else if (mode == 1) {
    if (slot >= 24) return;
    to = shop_row_rects[slot][0];
  } else {
    return;
  }
  int16_t sheet = -1;
  RECT cell;
  if (!item_cell(item, false, sheet, cell)) return;
  draw_graphic_offset(window, loaded_sheets[sheet].picture, cell, to, 1, 0, 0);
  // Only the description view goes on to print a count, and only when charges are left.
  if (slot >= 0 || item.charges <= 0) return;
  char count[8];
  snprintf(count, sizeof count, "%d", item.charges);
  RECT text;
  SetRect(&text, to.right - 7, to.bottom - 13, to.right, to.bottom);
  draw_text_offset(window, text, count, 2, 10, text_r, text_g, text_b);
}

void draw_item_icon_for_trade(const item_record& item, const RECT& window, int16_t slot) {
  if (slot < 0 || slot >= 50 || !item_exists(item)) return;
  const RECT& s = item_slot_rects[slot];
  int16_t sheet = -1;
  RECT cell;
  if (item_cell(item, false, sheet, cell))
    draw_graphic_offset(window, loaded_sheets[sheet].picture, cell, icon_square(s.left + 4, s.top + 4), 1, 0, 0);
  // The count does not depend on the picture: it is drawn even if item_cell refused.
  if (has_charged_type(item)) {
    char count[8];
    charges_text(item, count);
    RECT text;
    SetRect(&text, s.left + 30, s.top + 27, s.left + 40, s.top + 40);
    // Moves the text left by 6 pixels for each digit after the first, so longer numbers grow away
    // from the slot's right edge: 250 is shifted by 12.
    const int shift = item.charges >= 100 ? 12 : item.charges >= 10 ? 6 : 0;
    OffsetRect(&text, -shift, 0);
    draw_text_offset(window, text, count, 2, count_size, text_r, text_g, text_b);
  }
  const RECT& marker = item_use_rects[slot];
  if (sell_marking) {
    const int16_t price = get_item_sell_value(item);
    // An item that cannot be sold gets neither a sale marker nor, while selling, a use gem.
    if (price <= 0) return;
    draw_graphic_offset(window, interface_graphic, sale_marker, marker, 1, 0, 0);
    char text[16];
    if (is_item_marked(item))
      snprintf(text, sizeof text, "Sell");
    else
      snprintf(text, sizeof text, "%d", price);
    RECT at = s;
    OffsetRect(&at, 0, 1);
    draw_text_shadowed_offset(window, at, text, 2, 12, 0);
  } else if (is_item_usable(item)) {
    draw_graphic_offset(window, interface_graphic, use_marker, marker, 1, 0, 0);
  }
}

void draw_item_icon_small(const item_record& item, const RECT& window, int16_t button) {
  if (button < 0 || button >= 16) return;
  int16_t sheet = -1;
  RECT cell;
  // An empty slot needs no test of its own, since item_cell refuses type -1.
  if (!item_cell(item, false, sheet, cell)) return;
  const RECT& b = action_button_rects[button];
  RECT to;
  SetRect(&to, b.left + 8, b.top + 6, b.left + 8 + icon_size, b.top + 6 + icon_size);
  draw_graphic_offset(window, loaded_sheets[sheet].picture, cell, to, 1, 0, 0);
  if (!has_charged_type(item)) return;
  char count[8];
  charges_text(item, count);
  RECT text;
  SetRect(&text, b.left + 5, b.bottom - 15, b.right, b.bottom);
  draw_text_shadowed_offset(window, text, count, 2, count_size, 0);
}

void draw_item_in_rect(const item_record& item, RECT rect) {
  int16_t sheet = -1;
  RECT cell;
  if (!item_cell(item, false, sheet, cell)) return;
  // The rectangle is a copy, so moving it inside the screen does not change the caller's.
  keep_rect_inside(rect, screen_rect);
  draw_graphic(loaded_sheets[sheet].picture, cell, rect, 1, 0, 0);
}

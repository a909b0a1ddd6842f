/*
 * Draws the wall or other terrain piece of one tile. The terrain number is first cut back to a
 * simpler shape, and every later choice, from the picture to the upper piece, works with the cut
 * number. A sheet key and an icon are built from the terrain type, the zone's styles and the
 * tile's position, then drawn with the tile's light and the zone's tint. Alpha and tint are shared
 * drawing state, so they are set just before a draw and reset after it.
 */
#include "draw/wall_drawing.h"

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "draw/draw_layer.h"
#include "draw/map_view.h"
#include "draw/sheet_cache.h"

namespace {

// A neighbour inside the zone that was never explored.
bool open_at(int x, int y) { return is_tile_explored_or_offmap(x, y) == 0; }

struct cut_rule {
  int16_t shape;
  // The shape taken when (x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1) is
  // open, in the order of `order`; 0 means not tested.
  int16_t left, right, up, down;
  bool right_first;  // the right neighbour is tested before the left
};

// The rows run once, top to bottom, so 11 must stand before 7 to 10, and 46 before 42 to 45, for a
// second cut to happen. With left and up open, 11 becomes 9, and the later row for 9 makes it 5.
// The last five rows are the first five with 35 added, so a cut wall stays within 1-35 or 36-70
// and keeps its wall style.
constexpr cut_rule cut_rules[] = {
    {11, 9, 7, 8, 10, false}, {7, 1, 0, 4, 3, false},  {8, 5, 4, 0, 2, false},
    {9, 0, 1, 5, 6, false},   {10, 6, 3, 2, 0, true},  {46, 44, 42, 43, 45, false},
    {42, 36, 0, 39, 38, false}, {43, 40, 39, 0, 37, false}, {44, 0, 36, 40, 41, false},
    {45, 41, 38, 37, 0, true},
};

// Junctions are cut back to simpler shapes where the ground behind is
// unexplored; each rule sees the shape the earlier ones left.
int cut_shape(int t, int x, int y) {
  for (const cut_rule& rule : cut_rules) {
    if (t != rule.shape) continue;
    struct test {
      int16_t shape;
      int dx, dy;
    };
    test left{rule.left, -1, 0}, right{rule.right, 1, 0};
    test tests[4] = {rule.right_first ? right : left, rule.right_first ? left : right, {rule.up, 0, -1},
                     {rule.down, 0, 1}};
    for (const test& tt : tests) {
      if (tt.shape != 0 && open_at(x + tt.dx, y + tt.dy)) {
        t = tt.shape;
        break;
      }
    }
  }
  return t;
}

// Icons lie in a row with one pixel before each: with w = 46, icon 2 spans x from 95 to 141.
RECT icon_cell(int icon, int w, int h) { return {(w + 1) * icon + 1, 1, (w + 1) * icon + 1 + w, h + 1}; }


// The upper piece of tall walls: its sheet and icon, or false for none.
bool upper_piece(int t, int16_t main_sheet, int16_t main_icon, int16_t& sheet, int16_t& icon) {
  // Types 57-70 repeat 22-35 with 35 added. As 35 is odd, the parity test flips between the two
  // sets: 22 and 57 both give icon 1.
  if ((t >= 22 && t <= 23) || (t >= 30 && t <= 35)) {
    sheet = 0, icon = static_cast<int16_t>((t + 1) % 2);
  } else if (t == 28 || t == 29) {
    sheet = 0, icon = static_cast<int16_t>(t % 2);
  } else if ((t >= 24 && t <= 27) || (t >= 59 && t <= 62)) {
    sheet = main_sheet, icon = main_icon;
  } else if (t == 57 || t == 58 || (t >= 65 && t <= 70)) {
    sheet = 0, icon = static_cast<int16_t>(t % 2);
  } else if (t == 63 || t == 64) {
    sheet = 0, icon = static_cast<int16_t>((t + 1) % 2);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool draw_wall(int x, int y) {
  if (x < 0 || x >= zone_size_tiles || y < 0 || y >= zone_size_tiles) return true;
  int t = loaded_zone.terrain_grid[x][y];
  if (t == 0 || scen_library.terrain_types[t].tr_first_icon < 0) return true;
  t = cut_shape(t, x, y);
  const terrain_type_record& type = scen_library.terrain_types[t];
  graphic_record key;
  key.template_num = type.tr_graphic.template_num;
  key.sheet = type.tr_graphic.sheet;
  key.coloradj = type.tr_graphic.coloradj;
  int16_t icon = type.tr_first_icon;
  // This tests the type's own template, before a wall style replaces it: a type without one is not
  // drawn, even in the wall ranges.
  if (key.template_num < 0) return true;
  if (t >= 1 && t <= 35) {
    key.template_num = wall_style_template(loaded_zone.wall_style_a);
    key.coloradj = loaded_zone.wall_colour_a;
  } else if (t >= 36 && t <= 70) {
    key.template_num = wall_style_template(loaded_zone.wall_style_b);
    key.coloradj = loaded_zone.wall_colour_b;
  } else if (t >= 77 && t <= 85) {
    key.sheet = static_cast<int16_t>(loaded_zone.ground_style < 3 ? loaded_zone.ground_style : loaded_zone.ground_style + 1);
    key.coloradj = loaded_zone.ground_colour;
  }
  // Varies these shapes along diagonals: at (3, 3) v is 0 and sheet 3 is used, at (4, 3) v is 1
  // and gives sheet 4, and v = 2 keeps the normal picture.
  int v = (x + y) % 3;
  if (v < 2 && (t == 1 || t == 22 || t == 36 || t == 57)) key.sheet = static_cast<int16_t>(3 + v), icon = 5;
  if (v < 2 && (t == 2 || t == 23 || t == 37 || t == 58)) key.sheet = static_cast<int16_t>(3 + v), icon = 4;
  if (t >= 173 && t <= 175 && is_connectable_terrain(x, y)) icon = get_connectable_terrain_shape(x, y);
  // An unknown wall style arrives here as -1 and is stopped before it can index the templates.
  if (key.template_num < 0 || key.template_num >= scen_type_count) return true;
  const graphic_template_record& tmp = scen_library.graphic_templates[key.template_num];
  int w = tmp.tmp_icon_width, h = tmp.tmp_icon_height;
  int16_t shown_icon = icon;
  // Each step lasts 32 counts of anim_cycle: at 70, with 4 steps, the icon moves on by 2. The
  // upper piece gets the plain icon and does not animate.
  if (type.tr_num_anim_steps >= 2) shown_icon = static_cast<int16_t>(icon + (anim_cycle / 32) % type.tr_num_anim_steps);
  RECT from = icon_cell(shown_icon, w, h);
  int16_t main_sheet = key.sheet;
  if (tmp.tmp_all_in_one_sheet) {
    // The sheets are stacked in one picture, so the sheet number becomes a row: with h = 55, sheet
    // 2 lies 112 pixels down. The key must then ask for sheet 0.
    OffsetRect(&from, 0, (h + 1) * key.sheet);
    key.sheet = 0;
  }
  RECT tile = get_tile_screen_rect(x, y);
  int left = tile.left + ((tile.right - tile.left) - w) / 2;
  RECT to = {left, tile.bottom - h, left + w, tile.bottom};
  OffsetRect(&to, type.tr_first_icon_offset_x, type.tr_first_icon_offset_y);
  // Light level 4 leaves the zone's tint unchanged; each level away from it shifts all three
  // channels by 2.
  int light = 2 * get_tile_light_level(x, y) - 8;
  int16_t r = static_cast<int16_t>(light + loaded_zone.tint_red);
  int16_t g = static_cast<int16_t>(light + loaded_zone.tint_green);
  int16_t b = static_cast<int16_t>(light + loaded_zone.tint_blue);
  int16_t sheet = get_sheet(key);
  if (sheet < 0) return false;
  ptk_picture* picture = loaded_sheets[sheet].picture;
  bool unseen = is_tile_explored(x, y) >= 1 && is_tile_visible(x, y) == 0;
  int16_t draw_mode = 0;
  int16_t appear = type.tr_graphic.appearadj;
  if (unseen) {
    r = static_cast<int16_t>(r - 9), g = static_cast<int16_t>(g - 9), b = static_cast<int16_t>(b - 9);
    draw_mode = 2;
  } else {
    if (appear == 1) set_draw_alpha(0.5f);
    if (appear == 3) draw_mode = 5;
    if (appear == 4) {
      draw_mode = 2;
      int16_t pulse = static_cast<int16_t>(-anim_pulse / 16);
      r = static_cast<int16_t>(r + pulse), g = static_cast<int16_t>(g + pulse), b = static_cast<int16_t>(b + pulse);
    }
  }
  set_draw_tint(r, g, b);
  draw_graphic_clipped(picture, from, to, screen_rect, 1, draw_mode, 0);
  reset_draw_state();
  if (!unseen && appear == 2) {
    set_draw_alpha(anim_pulse / 256.0f);
    draw_graphic_clipped(picture, from, to, screen_rect, 1, 6, 0);
    reset_draw_state();
  }
  RECT edge_rect = tile;
  OffsetRect(&edge_rect, -1, -1);
  draw_unexplored_edges(x, y, edge_rect, 1);
  int16_t upper_sheet = 0, upper_icon = 0;
  if (!upper_piece(t, main_sheet, icon, upper_sheet, upper_icon)) return true;
  graphic_record upper_key = key;
  upper_key.sheet = tmp.tmp_all_in_one_sheet ? 0 : upper_sheet;
  int16_t upper = get_sheet(upper_key);
  if (upper < 0) return false;
  RECT upper_from = icon_cell(upper_icon, w, h);
  RECT upper_to = to;
  OffsetRect(&upper_to, 0, -45);
  // The tint was reset after the lower piece and must be set again. The upper piece shares the
  // tint and the unseen mode, but not the appearance alpha or modes.
  set_draw_tint(r, g, b);
  draw_graphic_clipped(loaded_sheets[upper].picture, upper_from, upper_to, screen_rect, 1, unseen ? 2 : 0, 0);
  reset_draw_state();
  return true;
}

// The shape a wall tile is drawn with (exposed for checking).
int wall_shape_drawn(int x, int y) { return cut_shape(loaded_zone.terrain_grid[x][y], x, y); }

namespace {

// Indexed by wall style; 0 is a usable template number, unlike the -1 for unknown styles.
const int16_t wall_templates[wall_style_count] = {20, 24, 22, 23, 21, 44, 52, 62, 63, 64, 65, 0};

}  // namespace

int16_t wall_style_template(int16_t style) {
  if (style < 0 || style >= wall_style_count) return -1;
  return wall_templates[style];
}

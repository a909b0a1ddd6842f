/*
 * Keeps the map point at the screen centre in two matching forms, map units (256 to a tile) and
 * projected screen pixels, and draws the floor around it. Placing the view derives the pixels from
 * the map point, while scrolling moves the pixels and works back to the map point. The floor pass
 * reads both, sets view_center_tile from them, then gives each tile its picture, tint, wall
 * shadows and unexplored edges in that order. Tint and alpha are shared drawing state, so they are
 * set before a floor picture and reset before the overlays.
 */
#include "draw/map_view.h"

#include <initializer_list>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/projection.h"
#include "core/geometry.h"
#include "core/scenario_library.h"
#include "core/settings.h"
#include "core/vision.h"
#include "core/zone.h"
#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"
#include "draw/sheet_cache.h"
#include "platform/ptk.h"

namespace {
constexpr int view_min = 256;
constexpr int view_max = 16128;  // one tile inside the far edges

// The value is narrowed to 16 bits before the test because view_center stores it in that width;
// the check thus sees the number that would be kept.
bool in_view_bounds(int v) {
  int16_t s = static_cast<int16_t>(v);
  return s >= view_min && s <= view_max;
}
}  // namespace

// The divisions are whole-number ones, so the order matters: a width of 1920 gives 11, then 84,
// then 21, and a radius of 22.
int16_t get_view_radius_tiles() {
  int16_t width = static_cast<int16_t>(screen_rect.right - screen_rect.left);
  return static_cast<int16_t>((width / 164 * 7 + 7) / 4 + 1);
}

void center_view_on(int a, int b) {
  view_center = {static_cast<int16_t>(a), static_cast<int16_t>(b)};
  view_center_iso = map_to_iso(view_center.x, view_center.y);
}

// The pixel centre is moved first and kept exact; the map centre is recomputed from it with
// rounding, so small scrolls do not pile up rounding errors. The formula undoes the projection: 42
// pixels right and 28 down give 224 + 224 = 448, times 4 / 7 = 256, which is one tile along x and
// none along y. A refused move must restore the pixel centre, or the two forms would disagree.
void scroll_view(int dx, int dy) {
  location old_iso = view_center_iso;
  location old_center = view_center;
  view_center_iso.x += static_cast<int16_t>(dx);
  view_center_iso.y += static_cast<int16_t>(dy);
  int32_t X = view_center_iso.x;
  int32_t Y = view_center_iso.y;
  int32_t x = ((X * 16) / 3 + (Y * 16) / 2) * 4 / 7;
  int32_t y = ((-X * 16) / 3 + (Y * 16) / 2) * 4 / 7;
  if (!in_view_bounds(x) || !in_view_bounds(y)) {
    view_center_iso = old_iso;
    view_center = old_center;
    return;
  }
  view_center = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// Each edge is tested on its own, so a pointer in a corner scrolls both ways, and one direction
// can be refused while the other goes through. Sideways steps are twice the vertical ones: at
// scroll_speed 1 they are 64 and 32 pixels.
void scroll_view_at_screen_edge() {
  if (cutscene_mode) return;
  int px = ptk_get_mouse_x();
  int py = ptk_get_mouse_y();
  int step = settings.scroll_speed == 1 ? 32 : settings.scroll_speed == 2 ? 8 : 16;
  if (py < 16) scroll_view(0, -step);
  if (px < 16) scroll_view(-2 * step, 0);
  if (py > screen_rect.bottom - 16) scroll_view(0, step);
  if (px > screen_rect.right - 16) scroll_view(2 * step, 0);
}

// Tile (2, 3) spans map points 512..768 by 768..1024. The size passed on, 82 by 56, is that of one
// terrain cell.
RECT get_tile_screen_rect(int x, int y) {
  RECT r = get_sprite_screen_rect(x * 256, y * 256, (x + 1) * 256, (y + 1) * 256, 82, 56);
  OffsetRect(&r, 1, 1);
  return r;
}

namespace {

constexpr RECT base_terrain_rect = {1, 1, 83, 57};
constexpr int cell_step_x = 83;
constexpr int cell_step_y = 57;
// Floor templates by the zone's ground style: A for ordinary floors, B for the second set.
constexpr int16_t floor_template_a[6] = {0, 36, 38, 42, 53, 55};
constexpr int16_t floor_template_b[6] = {25, 37, 39, 43, 54, 56};

// Cells are 82 by 56 with a one-pixel gap, hence the steps of 83 and 57. Column 2, row 1 gives
// left 167, top 58, right 249, bottom 114.
RECT terrain_cell(int column, int row) {
  RECT r = base_terrain_rect;
  OffsetRect(&r, column * cell_step_x, row * cell_step_y);
  return r;
}

// A negative answer from is_tile_explored makes both tests false, so neither one is simply the
// opposite of the other.
bool unexplored(int x, int y) { return is_tile_explored(x, y) == 0; }
bool explored(int x, int y) { return is_tile_explored(x, y) > 0; }

// The dark half-tile overlays of a wall tile, by its wall shape; false when
// the wall hides its whole floor.
bool wall_dark_halves(int x, int y, bool halves[4]) {
  // Values 36..70 have the same shapes as 1..35, so 37 is handled as 2.
  int t = loaded_zone.terrain_grid[x][y];
  if (t >= 36 && t <= 70) t -= 35;
  // Entries are only switched on, so the caller must pass the array cleared.
  auto set = [&](std::initializer_list<int> cells) {
    for (int c : cells) halves[c] = true;
  };
  switch (t) {
    case 1: case 16: case 18: case 20: case 22: case 30: case 32: case 34:
      if (unexplored(x - 1, y)) set({0});
      if (unexplored(x + 1, y)) set({2, 3});
      return true;
    case 2: case 17: case 19: case 21: case 23: case 31: case 33: case 35:
      if (unexplored(x, y - 1)) set({2});
      if (unexplored(x, y + 1)) set({3, 0});
      return true;
    case 3: case 11: case 24:
      if (unexplored(x + 1, y) && unexplored(x, y + 1)) set({3, 0, 2});
      return true;
    case 4: case 25:
      if (unexplored(x - 1, y + 1)) set({0});
      if (unexplored(x + 1, y) && unexplored(x, y - 1)) set({2, 1, 3});
      return true;
    case 5: case 26:
      if (unexplored(x + 1, y + 1)) set({3});
      if (unexplored(x - 1, y) && unexplored(x, y - 1)) set({2, 0});
      return true;
    case 6: case 27:
      if (unexplored(x + 1, y - 1)) set({2});
      if (unexplored(x - 1, y) && unexplored(x, y + 1)) set({3, 0, 1});
      return true;
    // Any other shape has no half overlays: its floor is shown whole, or not at all when one of
    // the three neighbours toward higher x or y is unexplored.
    default:
      return !(unexplored(x + 1, y) || unexplored(x, y + 1) || unexplored(x + 1, y + 1));
  }
}

struct floor_look {
  graphic_record graphic;
  int cell = 0;
  int sheet_row = 0;  // the row of an all-in-one sheet
  bool all_in_one = false;
};

// The floor type's own picture is the starting point, and the number ranges below replace parts of
// it with the zone's style and colour. The ranges do not overlap, so at most one of the three
// applies; a floor outside them keeps its own template and colour.
floor_look floor_graphic_of(int x, int y) {
  floor_look look;
  int f = loaded_zone.floor_grid[x][y];
  const floor_type_record& type = scen_library.floor_types[f];
  look.graphic = type.fl_graphic;
  look.cell = type.fl_which_icon;
  int style = loaded_zone.ground_style;
  bool style_ok = style >= 0 && style < 6;
  if ((f < 35 || (f >= 37 && f <= 84 && f != 50)) && style_ok) {
    look.graphic.template_num = floor_template_a[style];
    look.graphic.coloradj = loaded_zone.ground_colour;
  }
  if ((f == 35 || f == 36 || f == 50 || (f >= 90 && f <= 122)) && style_ok) {
    look.graphic.template_num = floor_template_b[style];
    look.graphic.coloradj = loaded_zone.ground_colour;
  }
  if (f >= 200 && f <= 244) {
    look.graphic.template_num = static_cast<int16_t>(type.fl_graphic.template_num + style);
    look.graphic.coloradj = loaded_zone.ground_colour;
  }
  int tmp = look.graphic.template_num;
  // This looks at the template left after the style was applied. In such a sheet the type's sheet
  // number picks a row instead, so the sheet itself becomes 0.
  if (tmp >= 0 && tmp < scen_type_count && scen_library.graphic_templates[tmp].tmp_all_in_one_sheet) {
    look.all_in_one = true;
    look.sheet_row = type.fl_graphic.sheet;
    look.graphic.sheet = 0;
  }
  // These floors repeat a picture of 3 by 3 tiles: tile (4, 5) takes cell 2 * 3 + 1 = 7.
  if (f >= 245 && f <= 254) look.cell = (y % 3) * 3 + (x % 3);
  return look;
}

}  // namespace

void draw_floor_tiles() {
  view_center_tile = {view_center.x >> 8, view_center.y >> 8};
  int radius = get_view_radius_tiles();
  RECT reference = {screen_center.x - 41, screen_center.y - 28, screen_center.x + 41, screen_center.y + 28};
  // The pixel distance from the view centre to the middle of its tile; adding it to each tile
  // makes the floor glide smoothly instead of jumping by whole tiles.
  location tile_iso = map_to_iso(view_center_tile.x * 256 + 128, view_center_tile.y * 256 + 128);
  int ox = static_cast<int16_t>(tile_iso.x - view_center_iso.x);
  int oy = static_cast<int16_t>(tile_iso.y - view_center_iso.y);
  int cx = view_center_tile.x;
  int cy = view_center_tile.y;
  for (int x = cx - radius; x <= cx + radius; ++x) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
      RECT to_rect = reference;
      // One tile along x is 42 pixels right and 28 down, one along y is 42 left and 28 down. A
      // tile 2 along x and 1 along y from the centre lands 42 right and 84 down.
      OffsetRect(&to_rect, (x - cx) * 42 + (cy - y) * 42 + ox, (x - cx) * 28 + (y - cy) * 28 + oy);
      if (!rects_overlap(to_rect, screen_rect)) continue;
      bool on_map = x >= 0 && x < zone_size_tiles && y >= 0 && y < zone_size_tiles;
      // The off-map test comes first so that the lookups run only for tiles of the zone.
      bool dark = !on_map || (is_tile_explored(x, y) <= 0 && is_tile_visible(x, y) <= 0);
      bool halves[4] = {};
      floor_look look;
      int16_t r = 0, g = 0, b = 0;
      // The call also fills halves, which are drawn after the floor picture.
      if (!dark && is_wall_terrain(x, y) && !wall_dark_halves(x, y, halves)) dark = true;
      if (dark) {
        look.graphic.template_num = 35;
        look.graphic.sheet = 7;
      } else {
        look = floor_graphic_of(x, y);
        int light = get_tile_light_level(x, y);
        // Light level 4 adds nothing; each level above or below shifts all three colours by 2, on
        // top of the zone's tint.
        r = static_cast<int16_t>(2 * light - 8 + loaded_zone.tint_red);
        g = static_cast<int16_t>(2 * light - 8 + loaded_zone.tint_green);
        b = static_cast<int16_t>(2 * light - 8 + loaded_zone.tint_blue);
        if (is_floor_animated(x, y)) {
          // The frame counts down from 13 to 0 and changes every 18 counts of anim_cycle; frame 13
          // is column 5, row 1. It is drawn before the floor picture, which goes on top.
          int n = 13 - ((anim_cycle / 18) % 14);
          draw_graphic(floor_animation_graphic, terrain_cell(n % 8, n / 8), to_rect, 1, 0, 0);
        }
      }
      int16_t sheet = get_sheet(look.graphic);
      if (sheet < 0) continue;  // this tile only: the rest of the floor is drawn
      if (dark) continue;
      bool dimmed = explored(x, y) && is_tile_visible(x, y) == 0;
      bool exit_tile = explored(x, y) && find_zone_exit_at(x, y) >= 0;
      if (dimmed) {
        r = static_cast<int16_t>(r - 9);
        g = static_cast<int16_t>(g - 9);
        b = static_cast<int16_t>(b - 9);
      }
      set_draw_tint(r, g, b);
      RECT from_rect = terrain_cell(look.cell, look.all_in_one ? look.sheet_row : 0);
      int f = loaded_zone.floor_grid[x][y];
      // Floors 6 and 7 vary their flip from tile to tile, so the same picture does not form an
      // obvious grid.
      int16_t flip = (f == 6 || f == 7) ? static_cast<int16_t>((x + y) % 4) : 0;
      ptk_picture* picture = loaded_sheets[sheet].picture;
      draw_graphic(picture, from_rect, to_rect, 1, 0, flip);
      if (exit_tile) {
        set_draw_tint(-31, -31, 0);
        set_draw_alpha(0.5f);
        draw_graphic(picture, from_rect, to_rect, 1, 6, 0);
      }
      // Without this the overlays and edges below would take on the floor's tint or the exit's
      // half transparency.
      reset_draw_state();
      for (int cell : {3, 0, 1, 2}) {
        if (!halves[cell]) continue;
        RECT half = {83 * cell + 1, 418, 83 * cell + 83, 474};
        draw_graphic(interface_graphic, half, to_rect, 1, 0, 0);
      }
      draw_unexplored_edges(x, y, to_rect, 0);
      if (loaded_zone.terrain_grid[x][y] == 0) draw_unexplored_edges(x, y, to_rect, 1);
    }
  }
}

// Pieces 0 to 3 are sides and 4 to 7 corners. A corner is drawn only when both tiles beside it are
// explored, since otherwise a side piece already marks that place. The zone's border counts as
// unexplored, and testing 0 and 63 first keeps the side lookups inside the map.
void draw_unexplored_edges(int x, int y, const RECT& to_rect, int pass) {
  if (settings.fast_graphics > 0) return;
  auto piece = [&](int k) { draw_graphic(edge_graphic, terrain_cell(k, 0), to_rect, 1, 0, 0); };
  if (pass == 0) {
    if (y == 0 || unexplored(x, y - 1)) piece(1);
    if (x > 0 && y > 0 && unexplored(x - 1, y - 1) && explored(x - 1, y) && explored(x, y - 1)) piece(6);
    if (x == 0 || unexplored(x - 1, y)) piece(0);
    return;
  }
  if (y == 63 || unexplored(x, y + 1)) piece(2);
  if (x == 63 || unexplored(x + 1, y)) piece(3);
  if (x < 63 && y > 0 && unexplored(x + 1, y - 1) && explored(x + 1, y) && explored(x, y - 1)) piece(5);
  if (x > 0 && y < 63 && unexplored(x - 1, y + 1) && explored(x - 1, y) && explored(x, y + 1)) piece(4);
  if (x < 63 && y < 63 && unexplored(x + 1, y + 1) && explored(x + 1, y) && explored(x, y + 1)) piece(7);
}

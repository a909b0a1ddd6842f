/*
 * Draws the small zone map with its title bar and answers clicks on both. Painting goes in layers:
 * draw_automap_window lays the background, the explored tiles coloured by automap_tile_colour and
 * the notes, then calls draw_automap_marks for the creatures and the view frame. All positions
 * share one scale, 4 pixels or 256 map units a tile, so 64 map units make a pixel. click_automap
 * runs that scale backwards, so drawing and click code have to change together.
 */
#include "ui/map_frame.h"

#include <cstring>

#include "core/main_loop.h"
#include "core/party.h"
#include "core/projection.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/map_view.h"
#include "draw/sound.h"
#include "ui/message_area.h"
#include "ui/play_input.h"
#include "ui/window_slots.h"

char automap_show_all_characters = 0;
char automap_show_nav_links = 0;

// PtInRect leaves out the right and bottom edges, so this button answers x 3 to 15 and y 5 to 17.
static constexpr RECT frame_toggle_rect = {3, 5, 16, 18};
static constexpr RECT frame_move_rect = {235, 3, 250, 14};
static constexpr RECT frame_bar_source = {1, 1, 257, 18};
static constexpr RECT automap_background_source = {1, 18, 257, 274};
static constexpr RECT note_mark_source = {124, 215, 136, 227};
static constexpr RECT member_mark_source = {31, 200, 34, 203};
static constexpr RECT friend_mark_source = {39, 200, 42, 203};
static constexpr RECT foe_mark_source = {35, 200, 38, 203};
static constexpr RECT main_mark_source = {31, 195, 35, 199};

// The creature marks and dots divide map units by a plain 64 and the links multiply by a plain 4,
// so a new scale has to be carried into those as well.
static constexpr int automap_tile_pixels = 4;

// Ranges are inclusive and a floor in none of them gets 0: floor 20 gives 1, 50 gives 0 and 158
// gives 4.
static constexpr uint8_t make_class(int f) {
  if ((f >= 6 && f <= 21) || f == 136 || f == 137) return 1;
  if ((f >= 35 && f <= 49) || (f >= 111 && f <= 122)) return 2;
  if (f >= 52 && f <= 66) return 3;
  if ((f >= 70 && f <= 84) || f == 158) return 4;
  if ((f >= 90 && f <= 110) || f == 138 || f == 145 || f == 148 || (f >= 155 && f <= 157) ||
      (f >= 162 && f <= 165) || (f >= 218 && f <= 244))
    return 5;
  if (f >= 159 && f <= 161) return 6;
  return 0;
}

// The macros unroll make_class over 0 to 255, so entry n holds make_class(n); the offsets must
// stay gapless for that to hold.
const uint8_t automap_floor_classes[256] = {
#define C(f) make_class(f)
#define C8(f) C(f), C(f + 1), C(f + 2), C(f + 3), C(f + 4), C(f + 5), C(f + 6), C(f + 7)
#define C64(f) C8(f), C8(f + 8), C8(f + 16), C8(f + 24), C8(f + 32), C8(f + 40), C8(f + 48), C8(f + 56)
    C64(0), C64(64), C64(128), C64(192)
#undef C64
#undef C8
#undef C
};

// Per floor style, each used minus 2; entries 6-9 are never reached.
static const int16_t floor_to_r[10] = {3, 7, 7, 22, 3, 20, 2, 2, 2, 2};
static const int16_t floor_to_g[10] = {17, 19, 12, 18, 14, 20, 2, 2, 2, 2};
static const int16_t floor_to_b[10] = {2, 3, 12, 3, 2, 20, 2, 2, 2, 2};

static RECT make_rect(int left, int top, int right, int bottom) {
  RECT r;
  SetRect(&r, left, top, right, bottom);
  return r;
}

static bool holds(RECT r, int16_t x, int16_t y) {
  POINT p = {x, y};
  return PtInRect(&r, p) != 0;
}

// Walls are tested first, then the special terrain, then the floor, so a wall hides the floor
// under it. The outputs count only on true: a false return leaves r, g and b alone but may already
// have written alpha.
bool automap_tile_colour(int32_t x, int32_t y, float& r, float& g, float& b, float& alpha) {
  if (x < 0 || y < 0 || x >= zone_size_tiles || y >= zone_size_tiles) return false;
  alpha = 1;
  if (is_wall_terrain(x, y)) {
    r = g = b = 25;
    return true;
  }
  if (is_terrain_type_77_81(x, y)) {
    r = 6, g = 10, b = 2;
    return true;
  }
  // Floors let the background show through. Classes 4 and 5 have no case below, so they draw
  // nothing, as class 0 does.
  alpha = 0.5f;
  switch (automap_floor_classes[loaded_zone.floor_grid[x][y]]) {
    case 1: r = 3, g = 7, b = 20; return true;
    case 2: r = g = b = 10; return true;
    case 3: {
      // The style comes from the campaign file: one outside 0-5 has no colour.
      const int16_t s = loaded_zone.ground_style;
      if (s < 0 || s > 5) return false;
      // Style 0 gives red 3 - 2 = 1, green 17 - 2 = 15 and blue 2 - 2 = 0.
      r = floor_to_r[s] - 2, g = floor_to_g[s] - 2, b = floor_to_b[s] - 2;
      alpha = 0.25f;
      return true;
    }
    case 6: r = 3, g = 20, b = 7; return true;
    default: return false;
  }
}

void draw_map_frame(RECT window) {
  draw_graphic(map_frame_graphic, frame_bar_source, make_rect(window.left, window.top, window.left + 256, window.top + 17),
               1, 0, 0);
}

bool click_map_frame(int16_t x, int16_t y) {
  if (holds(frame_toggle_rect, x, y)) {
    play_sound(197);
    // The flip relies on the value being 0 or 1.
    party.map_window_shown = static_cast<int16_t>(1 - party.map_window_shown);
  }
  if (holds(frame_move_rect, x, y)) {
    // The move needs game_mode for itself, so it starts only when no other mode is running.
    if (game_mode != mode_none) {
      print_line("Move Map Window: Finish what you're doing first.", message_warning);
    } else {
      print_line("Move Map Window: Click where you would like to place the map window.", message_warning);
      game_mode = mode_map_follows_pointer;
    }
  }
  return true;
}

void draw_automap_window(RECT window) {
  const int ox = window.left, oy = window.top;
  draw_graphic(map_frame_graphic, automap_background_source, make_rect(ox, oy, ox + 256, oy + 256), 1, 0, 0);
  // The zone's border row and column are never drawn.
  for (int x = 1; x < zone_size_tiles - 1; x++)
    for (int y = 1; y < zone_size_tiles - 1; y++) {
      // Unexplored tiles keep the plain background.
      if (!is_tile_explored(x, y)) continue;
      float r, g, b, alpha;
      if (!automap_tile_colour(x, y, r, g, b, alpha)) continue;
      // With the window at (100, 50), tile (10, 20) fills x 140 to 144 and y 130 to 134.
      const int px = ox + automap_tile_pixels * x, py = oy + automap_tile_pixels * y;
      fill_rect(make_rect(px, py, px + automap_tile_pixels, py + automap_tile_pixels), r, g, b, alpha);
    }
  for (int i = 0; i < automap_note_count; i++) {
    const location& at = loaded_zone.automap_note_locs[i];
    // The sign test comes first, so a negative x never reaches is_tile_explored.
    if (at.x < 0 || !is_tile_explored(at.x, at.y)) continue;
    // Starting 4 pixels before the tile puts the middle of the 12-pixel mark 2 pixels into it, the
    // centre of a 4-pixel tile.
    const int px = ox + automap_tile_pixels * at.x - 4, py = oy + automap_tile_pixels * at.y - 4;
    draw_graphic(interface_graphic, note_mark_source, make_rect(px, py, px + 12, py + 12), 1, 0, 0);
  }
  draw_automap_marks(window);
  if (show_button_labels) {
    char name[zone_name_length + 1];
    memcpy(name, loaded_zone.name, zone_name_length);
    // The extra byte ends the name even when it fills its whole field.
    name[zone_name_length] = 0;
    // A narrow column: the wrapped name runs down the map's left edge.
    draw_text_shadowed_offset(window, make_rect(10, 10, 30, 200), name, 0, 16, 1);
  }
}

static void draw_mark(RECT source, int x, int y) {
  draw_graphic(interface_graphic, source,
               make_rect(x, y, x + source.right - source.left, y + source.bottom - source.top), 1, 0, 0);
}

// Blinks: the mark shows only in the second half of every 128 counts of anim_cycle. Dividing by
// 256 first snaps it to a whole tile, so x 1000 lands at pixel 12, where another creature's mark
// would stand at 15.
void draw_automap_party_mark(RECT window) {
  const int16_t main = get_main_character();
  if (main < 0 || anim_cycle % 128 < 64) return;
  const location& at = creatures[main].position.point;
  draw_mark(main_mark_source, window.left + automap_tile_pixels * (at.x / 256),
            window.top + automap_tile_pixels * (at.y / 256));
}

// Draws a link only when both points name each other, so a one-way link stays invisible. The added
// 2 moves each end to the middle of its tile.
static void draw_nav_links() {
  const RECT map = get_window_rect(window_automap);
  for (int j = 0; j < nav_point_count; j++) {
    const nav_point_record& a = loaded_zone.nav_points[j];
    if (a.in_use <= 0) continue;
    for (int16_t k : a.links) {
      // Links come from the campaign file: one past the table links nothing.
      if (k <= 0 || k >= nav_point_count) continue;
      const nav_point_record& b = loaded_zone.nav_points[k];
      for (int16_t back : b.links) {
        if (back != j) continue;
        draw_line(static_cast<int16_t>(map.left + 4 * a.where.x + 2), static_cast<int16_t>(map.top + 4 * a.where.y + 2),
                  static_cast<int16_t>(map.left + 4 * b.where.x + 2), static_cast<int16_t>(map.top + 4 * b.where.y + 2),
                  31, 31, 31, 1);
      }
    }
  }
}

// Without a main character nothing is drawn here, not even the view frame or the links.
void draw_automap_marks(RECT window) {
  const int16_t main = get_main_character();
  if (main < 0) return;
  for (int i = 0; i < creature_count; i++) {
    const creature_record& c = creatures[i];
    if (i == main || !creature_exists(c)) continue;
    const bool member = i < 8;
    // Party slots are always marked; other creatures need a visibility above 1 unless the show-all
    // flag is set.
    if (!member && !automap_show_all_characters && is_tile_visible(c.position.tile.x, c.position.tile.y) <= 1)
      continue;
    const RECT source = member ? member_mark_source : c.attitude < 10 ? friend_mark_source : foe_mark_source;
    draw_mark(source, window.left + c.position.point.x / 64, window.top + c.position.point.y / 64);
  }
  // Drawn after the other creatures so that their marks cannot cover it.
  draw_automap_party_mark(window);
  // The frame reaches 20 pixels, or 5 tiles, to each side of the view centre, and is clipped 5
  // pixels inside the window so it cannot spill over the edge.
  const int cx = window.left + automap_tile_pixels * view_center_tile.x;
  const int cy = window.top + automap_tile_pixels * view_center_tile.y;
  RECT clip = window;
  InflateRect(&clip, -5, -5);
  frame_rect_clipped(make_rect(cx - 20, cy - 20, cx + 20, cy + 20), clip, 31, 31, 31, 0.5f);
  if (automap_show_nav_links) draw_nav_links();
}

bool click_automap(int16_t x, int16_t y, int16_t key) {
  // A key is not a point on the map: it neither reads a note nor moves the view.
  if (key != -1) return true;
  for (int i = 0; i < automap_note_count; i++) {
    const location& at = loaded_zone.automap_note_locs[i];
    if (at.x <= 0 || !is_tile_explored(at.x, at.y)) continue;
    const int px = automap_tile_pixels * at.x, py = automap_tile_pixels * at.y;
    // The same 12-pixel square that the note is drawn in. Where squares overlap, the note with the
    // lowest index answers.
    if (!holds(make_rect(px - 4, py - 4, px + 8, py + 8), x, y)) continue;
    play_sound(15);
    char text[automap_note_length + 1];
    memcpy(text, loaded_zone.automap_note_texts[i], automap_note_length);
    text[automap_note_length] = 0;
    // The message line holds 79 characters and the label takes 14, so at most 65 characters of the
    // note appear.
    print_formatted_color("Automap Note: ", text, "", "", -1, "", message_notice);
    return true;
  }
  // The division drops the pixels within a tile: a click at x 130 gives tile 32 and map position
  // 8192.
  center_view_on(256 * (x / automap_tile_pixels), 256 * (y / automap_tile_pixels));
  return true;
}

void draw_automap_dot(RECT window, int32_t map_x, int32_t map_y, float r, float g, float b) {
  const float x = static_cast<float>(window.left + map_x / 64), y = static_cast<float>(window.top + map_y / 64);
  draw_point(r, g, b, x, y, 1);
  draw_point(r, g, b, x - 1, y, 1);
  draw_point(r, g, b, x + 1, y, 1);
  draw_point(r, g, b, x, y - 1, 1);
  draw_point(r, g, b, x, y + 1, 1);
}

/*
 * Keeps the tile grids for sight, exploration and light, and answers questions about tiles, free
 * spots and paths. update_party_vision builds the party's sight in vision_work_grid, copies it to
 * visible_grid and adds to explored_grid; the box tests read visible_grid before any finer test.
 * Light is the zone's base grid plus the lit objects, so it has to be recomputed when either
 * changes. Sight and light both rest on can_box_see_tile.
 */
#include "core/vision.h"

#include <algorithm>
#include <cstring>

#include "core/blockage.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"

uint8_t visible_grid[zone_size_tiles][zone_size_tiles];
uint8_t vision_work_grid[zone_size_tiles][zone_size_tiles];
uint8_t explored_grid[zone_size_tiles][zone_size_tiles];
uint8_t light_grid[zone_size_tiles][zone_size_tiles];

namespace {

constexpr int party_slots = 8;
constexpr int vision_range_tiles = 12;
constexpr int light_reach_tiles = 8;
constexpr int light_status = 21;  // the light a character gives off

bool on_map(int32_t x, int32_t y) {
  return x >= 0 && x < zone_size_tiles && y >= 0 && y < zone_size_tiles;
}

// The bound on creature_count comes before the array access, so a party slot past the last
// creature counts as unused.
bool slot_in_use(int n) { return n >= 0 && n < creature_count && creatures[n].type >= 0; }

bool sight_clear(location from, location to) {
  return !is_segment_blocked(from.x, from.y, to.x, to.y, 0, 0, 0, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Vision

void clear_visible_grid() { std::memset(visible_grid, 0, sizeof visible_grid); }
void clear_explored_grid() { std::memset(explored_grid, 0, sizeof explored_grid); }

int16_t is_tile_visible(int32_t x, int32_t y) { return on_map(x, y) ? visible_grid[x][y] : 0; }

char is_tile_explored(int32_t x, int32_t y) {
  return on_map(x, y) ? char(explored_grid[x][y]) : char(0);
}

char is_tile_explored_or_offmap(int32_t x, int32_t y) {
  return on_map(x, y) ? char(explored_grid[x][y]) : char(1);
}

void mark_tile_explored(int32_t x, int32_t y) {
  if (on_map(x, y)) explored_grid[x][y] = 1;
}

// Rebuilds sight from nothing, so tiles out of view drop to 0, while explored_grid only gains
// tiles. Each member scans a square of 25 by 25 tiles around its own.
bool update_party_vision() {
  std::memset(vision_work_grid, 0, sizeof vision_work_grid);
  for (int k = 0; k < party_slots; k++) {
    if (!slot_in_use(k)) continue;
    const location t = creatures[k].position.tile;
    for (int32_t x = t.x - vision_range_tiles; x <= t.x + vision_range_tiles; x++) {
      for (int32_t y = t.y - vision_range_tiles; y <= t.y + vision_range_tiles; y++) {
        // A cell an earlier member already sees is not tested again.
        if (!on_map(x, y) || vision_work_grid[x][y] != 0) continue;
        const int16_t seen = can_party_member_see_tile(k, x, y);
        // The value comes from the first member in slot order who sees the cell, so a 1 does not
        // rule out that a later member sees the centre.
        vision_work_grid[x][y] = uint8_t(seen);
        if (seen > 0) explored_grid[x][y] = 1;
      }
    }
  }
  // The comparison must come before the copy, which makes both grids equal.
  const bool changed = std::memcmp(vision_work_grid, visible_grid, sizeof visible_grid) != 0;
  std::memcpy(visible_grid, vision_work_grid, sizeof visible_grid);
  return changed;
}

int16_t can_box_see_tile(const RECT& box, int32_t x, int32_t y) {
  const RECT t = tile_rect_of_tile(x, y);
  const location c = rect_center(box);
  if (sight_clear(c, rect_center(t))) return 2;
  // The corner points lie just outside the tile: a rectangle from 256 to 512 on both axes gives
  // coordinates 255 and 512. They are tried only after the centre has failed.
  const location corners[4] = {{t.left - 1, t.top - 1},
                               {t.left - 1, t.bottom},
                               {t.right, t.bottom},
                               {t.right, t.top - 1}};
  for (const location& corner : corners)
    if (sight_clear(c, corner)) return 1;
  return 0;
}

int16_t can_party_member_see_tile(int n, int32_t x, int32_t y) {
  if (!slot_in_use(n)) return 0;
  return can_box_see_tile(creatures[n].position.box, x, y);
}

bool is_box_seen_by_party(const RECT& box, int32_t x, int32_t y) {
  const int16_t v = is_tile_visible(x, y);
  // A 2 or a 0 settles the answer for the whole tile. A 1 means the tile is seen only in part, so
  // a line is traced from each member's point to the box's centre.
  if (v == 2) return true;
  if (v == 0) return false;
  const location c = rect_center(box);
  for (int k = 0; k < party_slots; k++)
    if (slot_in_use(k) && sight_clear(creatures[k].position.point, c)) return true;
  return false;
}

bool is_box_visible_to_party(const RECT& box, int16_t mode) {
  const location c = rect_center(box);
  const location t = fine_to_tile(c.x, c.y);
  if (!on_map(t.x, t.y)) return false;
  // Mode 0 decides from the tile's value and sight lines to the box's centre; other modes need
  // only a tile that is not unseen, then leave the decision to party_can_see_rect.
  if (mode == 0) return is_box_seen_by_party(box, t.x, t.y);
  if (is_tile_visible(t.x, t.y) == 0) return false;
  return party_can_see_rect(box, true);
}

int distance_to_nearest_party_member(int32_t x, int32_t y) {
  // The start value is also a ceiling: a member farther away than 30000 still gives 30000.
  int best = 30000;
  for (int k = 0; k < party_slots; k++) {
    if (!slot_in_use(k)) continue;
    const location p = creatures[k].position.point;
    best = std::min(best, int(max_axis_distance(x, y, p.x, p.y)));
  }
  return best;
}

// ---------------------------------------------------------------------------
// Light

void recompute_light_grid() { recompute_light_in_rect(0, 0, zone_size_tiles - 1, zone_size_tiles - 1); }

void recompute_light_in_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The lit objects are gathered once, so the tile loops below do not go through the whole object
  // table for every cell.
  int16_t lit[object_count];
  int lit_count = 0;
  for (int n = 0; n < object_count; n++)
    if (object_exists(objects[n]) && objects[n].light > 0) lit[lit_count++] = int16_t(n);

  for (int32_t x = std::max(x1, 0); x <= std::min(x2, zone_size_tiles - 1); x++) {
    for (int32_t y = std::max(y1, 0); y <= std::min(y2, zone_size_tiles - 1); y++) {
      // Each cell starts again from its base light, so repeated calls do not pile up light.
      uint8_t& cell = light_grid[x][y];
      // Clamped to 0..4 like every light: a base read from the file above 4
      // would draw a tile brighter than full brightness.
      cell = uint8_t(std::min<int>(loaded_zone.base_light_grid[x][y], 4));
      for (int k = 0; k < lit_count; k++) {
        const object_record& object = objects[lit[k]];
        const location o = object.map_position.tile;
        // The distance test comes first because it spares far tiles the sight lines.
        if (max_axis_distance(x, y, o.x, o.y) > light_reach_tiles) continue;
        if (can_box_see_tile(object.map_position.box, x, y) < 1) continue;
        // Light falls by one per unit of distance: an object of light 3 adds 2 at distance 2 and
        // nothing from distance 4 on. A cell at 3 that gains 2 stops at 4.
        const int16_t a = int16_t(object.light + 1 - get_distance(x, y, o.x, o.y));
        // Each addition is clamped too.
        if (a > 0) cell = uint8_t(clamp_short(0, 4, int16_t(cell + a)));
      }
    }
  }
}

int16_t get_tile_light_level(int32_t x, int32_t y) {
  if (loaded_zone.is_dark == 0) return 4;
  const int16_t level = on_map(x, y) ? light_grid[x][y] : 0;
  // The main character's light raises the level to at least 3 wherever the tile is, even off the
  // map; a level of 4 stays.
  const int16_t main = get_main_character();
  if (main >= 0 && creatures[main].status_levels[light_status] > 0)
    return std::max<int16_t>(level, 3);
  return level;
}

// ---------------------------------------------------------------------------
// Floor and terrain classes

namespace {

// Off the map the class is -1, which lies below every range tested here, so those tests answer
// false without a check of their own.
int floor_at(int32_t x, int32_t y) { return on_map(x, y) ? loaded_zone.floor_grid[x][y] : -1; }
int terrain_at(int32_t x, int32_t y) { return on_map(x, y) ? loaded_zone.terrain_grid[x][y] : -1; }
bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

bool is_floor_animated(int32_t x, int32_t y) { return in(floor_at(x, y), 6, 21); }

bool is_wall_terrain(int32_t x, int32_t y) {
  const int t = terrain_at(x, y);
  return in(t, 1, 11) || in(t, 16, 46) || in(t, 51, 70);
}

bool is_terrain_type_77_81(int32_t x, int32_t y) { return in(terrain_at(x, y), 77, 81); }

bool is_connectable_terrain(int32_t x, int32_t y) {
  return !on_map(x, y) || in(terrain_at(x, y), 173, 175);
}

bool floor_blocks_weather_effects(int32_t x, int32_t y) {
  const int f = floor_at(x, y);
  return f == 50 || in(f, 90, 122) || in(f, 138, 158) || in(f, 162, 168) || in(f, 218, 254);
}

int16_t get_connectable_terrain_shape(int32_t x, int32_t y) {
  // Leaving out the outermost tiles keeps all four neighbours on the map.
  if (!in(x, 1, zone_size_tiles - 2) || !in(y, 1, zone_size_tiles - 2)) return 0;
  const int s = terrain_at(x, y);
  auto joined = [&](int32_t nx, int32_t ny) {
    // A neighbour joins only with the very same type: 173 beside 174 stays apart, though both are
    // connectable.
    return is_connectable_terrain(nx, ny) && terrain_at(nx, ny) == s;
  };
  const bool up = joined(x, y - 1), down = joined(x, y + 1);
  const bool left = joined(x - 1, y), right = joined(x + 1, y);
  // The order decides when several sides join: straight runs win over corners, and corners over
  // single ends. Up, down and left together give 0, not 2.
  if (up && down) return 0;
  if (left && right) return 1;
  if (left && up) return 2;
  if (left && down) return 3;
  if (right && down) return 4;
  if (right && up) return 5;
  if (down) return 6;
  if (left) return 9;
  if (up) return 8;
  if (right) return 7;
  return 0;
}

// ---------------------------------------------------------------------------
// Free spots

bool find_free_spot_near(int32_t x, int32_t y, int32_t ref_x, int32_t ref_y, int16_t distance,
                         int16_t tries, int16_t size, location& out) {
  location best;
  set_location_none(best);
  bool found = false;
  const location ref = {ref_x, ref_y};
  const int16_t half = int16_t(size / 2);
  for (int n = 0; n < tries; n++) {
    const int32_t px = x + random_range(1, 0, 100) - 50;
    const int32_t py = y + random_range(1, 0, 100) - 50;
    // The random point only sets a direction, and the start point itself gives none. A skipped
    // draw still uses up one of the tries.
    if (px == x && py == y) continue;
    // The distance is turned from tiles into map units: 3 tiles are 768 units.
    location c = offset_point_along_ray(x, y, px, py, distance * 256, 0);
    snap_location(c);
    if (is_outside_zone_pixels(c.x, c.y)) continue;
    RECT box;
    SetRect(&box, c.x, c.y, c.x + size, c.y + size);
    if (!is_box_free(box, nullptr, 1)) continue;
    if (is_segment_blocked(x, y, c.x, c.y, 1, 0, half, half)) continue;
    // A tie keeps the earlier spot.
    if (ref_x <= 0 || !found || get_approx_distance(c, ref) < get_approx_distance(best, ref)) {
      best = c;
      found = true;
    }
  }
  // On failure out stays untouched; find_free_spot_or_self relies on this to return its starting
  // point.
  if (!found) return false;
  out = best;
  return true;
}

location find_free_spot_or_self(int32_t x, int32_t y, int32_t ref_x, int32_t ref_y,
                                int16_t distance, int16_t tries, int16_t size) {
  location spot = {x, y};
  find_free_spot_near(x, y, ref_x, ref_y, distance, tries, size, spot);
  return spot;
}

// ---------------------------------------------------------------------------
// Zone paths

int16_t count_path_points(const zone_path_record& path) {
  if (path.in_use == 0) return -1;
  // The first point with a negative x ends the path, so a path in use may have 0 points; a full
  // one has no end mark.
  for (int16_t n = 0; n < zone_path_point_count; n++)
    if (path.points[n].x < 0) return n;
  return zone_path_point_count;
}

int16_t get_last_path_index(const zone_path_record& path) {
  if (path.in_use == 0) return -1;
  // An empty path in use gives -1 as well, the same as one not in use.
  return int16_t(count_path_points(path) - 1);
}

int16_t get_path_length_from(const zone_path_record& path, int16_t i) {
  if (path.in_use == 0) return -1;
  const int16_t count = count_path_points(path);
  // Sums the legs from point i to the end: with 4 points and i = 1 these are 1 to 2 and 2 to 3.
  // Starting at or past the last point gives 0.
  int16_t length = 0;
  // The index comes from scripts and creature records: legs before point 0 do not exist.
  for (int k = std::max<int>(i, 0); k + 1 < count; k++)
    length = int16_t(length + get_approx_distance(path.points[k], path.points[k + 1]));
  return length;
}

location get_path_point(const zone_path_record& path, int16_t n) {
  location none;
  set_location_none(none);
  // Only the array's range is checked, not the path's count, so an index past the last point
  // returns whatever is stored there.
  if (path.in_use == 0 || n < 0 || n >= zone_path_point_count) return none;
  return path.points[n];
}

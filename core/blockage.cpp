/*
 * Answers whether a box, a line or a grid cell of the zone is obstructed. Changes flow one way:
 * mark_blockage_dirty gathers changed areas, update_dirty_blockage hands their union to
 * rebuild_blockage_rects, and that remakes the lists of the touched regions before the cells,
 * because the cells are filled by asking is_box_free about those lists. Box and segment queries
 * read the lists and test creature boxes as they stand now. Cell queries read only the grid, so a
 * creature that moved shows there only once its cells are rebuilt or set.
 */
#include "core/blockage.h"

#include <algorithm>
#include <iterator>

#include "core/geometry.h"
#include "core/objects.h"
#include "core/scenario_library.h"
#include "core/zone.h"
#include "creatures/creature_record.h"

const RECT whole_zone_rect = {0, 0, 16384, 16384};

// These start out zeroed, and an entry with right edge 0 counts as in use. A region's lists
// therefore mean nothing until clear_blockage_arrays or rebuild_region has filled them with
// empty_entry.
RECT blocker_lists[2][blockage_region_count][blockage_region_count][blocker_list_length];
static_assert(blocker_list_length >= 4 * 8 * 8 + object_count, "a region's rectangles must all fit");
uint8_t passability_grid[2][passability_plane_bytes];

bool blockage_dirty = false;
RECT blockage_dirty_rect = {0, 0, 0, 0};

namespace {

constexpr RECT empty_entry = {-1, -1, -1, -1};

// Division truncates toward zero, so this suits coordinates already clipped to the zone: 5000
// gives region 2.
int region_of(int32_t coordinate) { return coordinate / blockage_region_size; }

// For the right or bottom edge of a clipped rectangle: an edge at 16384 divides to 8, one past the
// last region, and is brought back to 7.
int last_region_of(int32_t coordinate) {
  return std::min(region_of(coordinate), blockage_region_count - 1);
}

// For segment ends, which are not clipped: a point outside the zone is given the nearest border
// region.
int clamp_region(int32_t coordinate) {
  return std::clamp(region_of(coordinate), 0, blockage_region_count - 1);
}

// A list under construction: entries points into blocker_lists, and count is known only while
// building. Readers find the end by the negative right edge instead.
struct blocker_list {
  RECT* entries;
  int count;
};

// Blockage types 1 and 3 stop sight, 2 and 3 movement.
bool blocks_sight(int16_t type) { return type == 1 || type == 3; }
bool blocks_movement(int16_t type) { return type == 2 || type == 3; }

void append(blocker_list& list, const RECT& r) {
  if (list.count >= blocker_list_length) return;
  list.entries[list.count++] = r;
}

// Record rectangles are relative to their tile and are moved to zone coordinates here: tile (9, 2)
// shifts by (2304, 512). Type 3 goes into both lists, and a type outside 1 to 3 into neither.
void add_tile_rect(blocker_list& sight, blocker_list& movement, const RECT& rect, int16_t type,
                   int32_t tx, int32_t ty) {
  // A rectangle without a positive right edge is taken as unused.
  if (rect.right <= 0) return;
  RECT r = rect;
  OffsetRect(&r, 256 * tx, 256 * ty);
  if (blocks_sight(type)) append(sight, r);
  if (blocks_movement(type)) append(movement, r);
}

// Repeats passes until nothing joins, so a row of wall tiles ends as one rectangle.
void merge_list(blocker_list& list) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (int a = 0; a < list.count; a++) {
      for (int b = a + 1; b < list.count; b++) {
        RECT joined;
        if (!join_adjacent_rects(list.entries[a], list.entries[b], joined)) continue;
        list.entries[a] = joined;
        // The last entry fills the hole, because any_entry stops at the first empty one and a gap
        // would hide all that follow. The entry moved to b is skipped by this pass; setting
        // changed makes sure another pass looks at it. Each join shortens the list by one, so the
        // passes come to an end.
        list.entries[b] = list.entries[list.count - 1];
        list.entries[list.count - 1] = empty_entry;
        list.count--;
        changed = true;
      }
    }
  }
}

// Builds both lists of one region from nothing: tile rectangles first, merged, then object boxes.
void rebuild_region(int i, int j) {
  blocker_list sight = {blocker_lists[blocker_sight_list][i][j], 0};
  blocker_list movement = {blocker_lists[blocker_movement_list][i][j], 0};
  std::fill(sight.entries, sight.entries + blocker_list_length, empty_entry);
  std::fill(movement.entries, movement.entries + blocker_list_length, empty_entry);

  // Region 2 covers tiles 16 to 23 on its axis.
  for (int32_t x = 8 * i; x < 8 * i + 8; x++) {
    for (int32_t y = 8 * j; y < 8 * j + 8; y++) {
      const uint8_t floor = loaded_zone.floor_grid[x][y];
      if (floor > 0) {
        const floor_type_record& f = scen_library.floor_types[floor];
        add_tile_rect(sight, movement, f.fl_block_rect1, f.fl_blockage_type1, x, y);
        add_tile_rect(sight, movement, f.fl_block_rect2, f.fl_blockage_type2, x, y);
      }
      const uint8_t terrain = loaded_zone.terrain_grid[x][y];
      if (terrain > 0) {
        const terrain_type_record& t = scen_library.terrain_types[terrain];
        add_tile_rect(sight, movement, t.tr_block_rect1, t.tr_blockage_type1, x, y);
        add_tile_rect(sight, movement, t.tr_block_rect2, t.tr_blockage_type2, x, y);
      }
    }
  }
  // Merging comes before the objects are added, so an object's box stays an entry of its own and
  // is never joined to a wall.
  merge_list(sight);
  merge_list(movement);

  RECT region;
  SetRect(&region, i * blockage_region_size, j * blockage_region_size,
          (i + 1) * blockage_region_size, (j + 1) * blockage_region_size);
  for (const object_record& object : objects) {
    if (!object_exists(object) || object.blocking == 0) continue;
    // An object across a region border is entered in each region it overlaps, so a query that
    // visits only one of them still finds it.
    if (!rects_overlap(object.map_position.box, region)) continue;
    // The type indexes the library table, so a number outside it must be dropped before the
    // lookup.
    if (object.object_type < 0 || object.object_type >= scen_type_count) continue;
    const int16_t type = scen_library_2.object_types[object.object_type].ob_blockage_type;
    if (blocks_sight(type)) append(sight, object.map_position.box);
    if (blocks_movement(type)) append(movement, object.map_position.box);
  }
}

// Calls f on each entry in use of one list, stopping when f answers true.
template <typename F>
bool any_entry(const RECT* entries, F f) {
  // The length test comes first: a full list has no end mark to stop at.
  for (int n = 0; n < blocker_list_length && entries[n].right >= 0; n++)
    if (f(entries[n])) return true;
  return false;
}

bool cell_ok(int cx, int cy) {
  return cx >= 0 && cx < passability_cells && cy >= 0 && cy < passability_cells;
}

// Cell (10, 3) lies in byte 1 * 256 + 3 = 259, under mask 1 << 2 = 4.
int cell_byte(int cx, int cy) { return (cx / 8) * passability_cells + cy; }
uint8_t cell_bit(int cx) { return uint8_t(1 << (cx % 8)); }

// An unused slot has a negative type. The grid, the box test and the segment test all share this
// condition and so agree on which creatures count.
bool creature_collides(const creature_record& c) { return c.type >= 0 && c.ignore_collision == 0; }

}  // namespace

void clear_blockage_arrays() {
  for (auto& list : blocker_lists)
    for (auto& column : list)
      for (auto& entries : column) std::fill(std::begin(entries), std::end(entries), empty_entry);
  for (auto& plane : passability_grid) std::fill(std::begin(plane), std::end(plane), uint8_t(0));
}

// The first area after a rebuild replaces the old rectangle instead of joining it, which is why
// update_dirty_blockage need only reset the flag. Two distant changes yield one union that also
// covers everything between them.
void mark_blockage_dirty(const RECT& area) {
  if (!blockage_dirty) {
    blockage_dirty_rect = area;
    blockage_dirty = true;
  } else {
    blockage_dirty_rect = union_rect(blockage_dirty_rect, area);
  }
}

void update_dirty_blockage() {
  if (!blockage_dirty) return;
  rebuild_blockage_rects(blockage_dirty_rect);
  blockage_dirty = false;
}

// Whole regions are remade even for a small area, but only the cells inside the clipped area. An
// area wholly outside the zone changes nothing.
void rebuild_blockage_rects(const RECT& area) {
  const RECT clipped = intersect_rect(area, whole_zone_rect);
  if (rect_is_empty(clipped)) return;
  for (int i = region_of(clipped.left); i <= last_region_of(clipped.right); i++)
    for (int j = region_of(clipped.top); j <= last_region_of(clipped.bottom); j++)
      rebuild_region(i, j);
  rebuild_blockage_cells(clipped);
}

// Needs the movement lists of the area to be current, since walls and objects are read from them.
// When only creatures moved, calling this alone is enough.
void rebuild_blockage_cells(const RECT& area) {
  // A creature box can reach past the zone's edge; only cells of the grid are rebuilt.
  const int first_x = std::max(area.left / passability_cell_size, 0);
  const int first_y = std::max(area.top / passability_cell_size, 0);
  const int last_x = std::min(area.right / passability_cell_size, passability_cells - 1);
  const int last_y = std::min(area.bottom / passability_cell_size, passability_cells - 1);
  auto cell_rect = [](int cx, int cy) {
    RECT cell;
    SetRect(&cell, cx * passability_cell_size, cy * passability_cell_size, (cx + 1) * passability_cell_size,
            (cy + 1) * passability_cell_size);
    return cell;
  };
  // Walls and objects block both planes.
  for (int cx = first_x; cx <= last_x; cx++) {
    for (int cy = first_y; cy <= last_y; cy++) {
      // Clearing both planes first removes old creature marks as well; the creature loop below
      // puts back those that still hold.
      clear_passability_cell(int16_t(cx), int16_t(cy));
      if (!is_box_free(cell_rect(cx, cy), nullptr, 0)) set_passability_cell(int16_t(cx), int16_t(cy), 0);
    }
  }
  // A creature blocks the full plane in the cells its box meets: each one
  // marks its own few cells, rather than every cell asking every slot.
  for (const creature_record& c : creatures) {
    if (!creature_collides(c)) continue;
    const RECT& box = c.position.box;
    // One cell of margin is added on each side, and rects_intersect decides which cells are really
    // met. A box from 130 to 190 tries cells 1 to 3. The limits keep marks inside the cells
    // cleared above.
    const int x1 = std::max(first_x, box.left / passability_cell_size - 1);
    const int x2 = std::min(last_x, box.right / passability_cell_size + 1);
    const int y1 = std::max(first_y, box.top / passability_cell_size - 1);
    const int y2 = std::min(last_y, box.bottom / passability_cell_size + 1);
    for (int cx = x1; cx <= x2; cx++)
      for (int cy = y1; cy <= y2; cy++)
        if (rects_intersect(box, cell_rect(cx, cy))) set_passability_cell(int16_t(cx), int16_t(cy), 1);
  }
}

// A box wholly outside the zone is free, and creatures are not asked about it. Walls are tested
// before creatures, so a box meeting both reports the wall or object. When the box is free,
// who_blocks is left untouched.
bool is_box_free(const RECT& box, int16_t* who_blocks, int16_t check_creatures) {
  const RECT clipped = intersect_rect(box, whole_zone_rect);
  if (rect_is_empty(clipped)) return true;
  for (int i = region_of(clipped.left); i <= last_region_of(clipped.right); i++) {
    for (int j = region_of(clipped.top); j <= last_region_of(clipped.bottom); j++) {
      const RECT* entries = blocker_lists[blocker_movement_list][i][j];
      if (!any_entry(entries, [&](const RECT& e) { return rects_overlap(e, clipped); })) continue;
      if (who_blocks != nullptr) {
        *who_blocks = -1;
        for (int n = 0; n < object_count; n++) {
          if (object_exists(objects[n]) && rects_overlap(objects[n].map_position.box, clipped)) {
            *who_blocks = int16_t(1000 + n);
            break;
          }
        }
      }
      return false;
    }
  }
  int16_t creature = -1;
  if (check_creatures == 1 && find_creature_in_box(box, &creature)) {
    if (who_blocks != nullptr) *who_blocks = creature;
    return false;
  }
  return true;
}

// The lowest slot wins when several creatures meet the box; creature is written only on success.
bool find_creature_in_box(const RECT& box, int16_t* creature) {
  for (int n = 0; n < creature_count; n++) {
    if (!creature_collides(creatures[n])) continue;
    if (!rects_intersect(creatures[n].position.box, box)) continue;
    if (creature != nullptr) *creature = int16_t(n);
    return true;
  }
  return false;
}

// A segment without length is never blocked, even inside a wall. Otherwise every region in the
// rectangle spanned by both ends is searched: x from 1900 to 4200 visits columns 0 to 2.
bool is_segment_blocked(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t mode,
                        int16_t check_creatures, int16_t dx, int16_t dy) {
  if (x1 == x2 && y1 == y2) return false;
  x1 += dx;
  x2 += dx;
  y1 += dy;
  y2 += dy;
  if (get_distance(x1, y1, x2, y2) >= 4096) return true;

  const int i1 = std::min(clamp_region(x1), clamp_region(x2));
  const int i2 = std::max(clamp_region(x1), clamp_region(x2));
  const int j1 = std::min(clamp_region(y1), clamp_region(y2));
  const int j2 = std::max(clamp_region(y1), clamp_region(y2));
  auto crosses = [&](const RECT& e) { return segment_crosses_rect(x1, y1, x2, y2, e); };
  for (int i = i1; i <= i2; i++) {
    for (int j = j1; j <= j2; j++) {
      if ((mode == 1 || mode == 2) && any_entry(blocker_lists[blocker_movement_list][i][j], crosses))
        return true;
      if ((mode == 0 || mode == 2) && any_entry(blocker_lists[blocker_sight_list][i][j], crosses))
        return true;
    }
  }
  if (check_creatures > 0)
    for (const creature_record& c : creatures)
      if (creature_collides(c) && crosses(c.position.box)) return true;
  return false;
}

// Each followed point is a parallel segment tested against movement blockers only. The far corners
// use w - 1 and h - 1 to stay inside the box: a 64 x 64 box follows offsets 0, 32 and 63.
bool can_box_move_straight(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t w, int16_t h,
                           char check_creatures) {
  if (x1 == x2 && y1 == y2) return true;
  const int16_t offsets[5][2] = {{0, 0},
                                 {int16_t(w - 1), 0},
                                 {0, int16_t(h - 1)},
                                 {int16_t(w >> 1), int16_t(h >> 1)},
                                 {int16_t(w - 1), int16_t(h - 1)}};
  for (const auto& d : offsets)
    if (is_segment_blocked(x1, y1, x2, y2, 1, check_creatures, d[0], d[1])) return false;
  return true;
}

// A static blocker is written to both planes, so whatever blocks the static plane blocks the full
// one too. A cell outside the grid is ignored.
void set_passability_cell(int16_t cx, int16_t cy, int16_t creature_only) {
  if (!cell_ok(cx, cy)) return;
  passability_grid[passability_full_plane][cell_byte(cx, cy)] |= cell_bit(cx);
  if (creature_only == 0) passability_grid[passability_static_plane][cell_byte(cx, cy)] |= cell_bit(cx);
}

// Clears walls and creatures alike; whoever calls this must set again what still stands there.
void clear_passability_cell(int16_t cx, int16_t cy) {
  if (!cell_ok(cx, cy)) return;
  const uint8_t keep = uint8_t(~cell_bit(cx));
  passability_grid[passability_full_plane][cell_byte(cx, cy)] &= keep;
  passability_grid[passability_static_plane][cell_byte(cx, cy)] &= keep;
}

bool is_passability_cell_blocked(int16_t cx, int16_t cy, int16_t plane) {
  if (!cell_ok(cx, cy)) return true;
  const int p = plane != 0 ? passability_static_plane : passability_full_plane;
  return (passability_grid[p][cell_byte(cx, cy)] & cell_bit(cx)) != 0;
}

// Cell (cx, cy) is the top-left of the block. A block reaching past the grid is blocked, and one
// with no width or height is not.
bool any_passability_cell_blocked(int16_t cx, int16_t cy, int16_t w, int16_t h, int16_t plane) {
  for (int x = cx; x < cx + w; x++)
    for (int y = cy; y < cy + h; y++)
      if (is_passability_cell_blocked(int16_t(x), int16_t(y), plane)) return true;
  return false;
}

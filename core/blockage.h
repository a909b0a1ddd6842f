// Blockage and collision of the current zone: the blocker lists of each
// region and the passability grid that the path finder reads. Both are
// derived from the zone's floors, terrain, objects and creatures and never
// saved. Map units throughout (256 to a tile, 16384 across a zone).
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

// 8 x 8 regions of 8 x 8 tiles (2048 map units).
constexpr int blockage_region_size = 2048;
constexpr int blockage_region_count = 8;
// Room for every rectangle a region can hold, merged or not: four per tile
// (two of its floor, two of its terrain) over 8 x 8 tiles, and every object.
// A shorter list dropped the rest: walls that were walkable and see-through.
constexpr int blocker_list_length = 4 * 64 + 300;
constexpr int blocker_movement_list = 0;
constexpr int blocker_sight_list = 1;

// 256 x 256 cells of 64 map units. A plane selector that is non-zero reads
// the static plane (floors, terrain, objects), 0 the full plane (the same
// plus creatures).
constexpr int passability_cell_size = 64;
constexpr int passability_cells = 256;
constexpr int passability_plane_bytes = passability_cells * passability_cells / 8;
constexpr int passability_full_plane = 0;
constexpr int passability_static_plane = 1;

extern const RECT whole_zone_rect;  // (0, 0, 16384, 16384)

// [list][region i][region j][entry]; the entries in use come first, the end
// is the first entry whose right edge is negative, a full list has none.
extern RECT blocker_lists[2][blockage_region_count][blockage_region_count][blocker_list_length];
// Bit of cell (cx, cy): 1 << (cx % 8) of byte (cx / 8) * 256 + cy; set = blocked.
extern uint8_t passability_grid[2][passability_plane_bytes];

extern bool blockage_dirty;
extern RECT blockage_dirty_rect;  // union of the areas changed since the last rebuild

void clear_blockage_arrays();
void mark_blockage_dirty(const RECT& area);
void update_dirty_blockage();
// Lists of every region the area touches, then its cells.
void rebuild_blockage_rects(const RECT& area);
void rebuild_blockage_cells(const RECT& area);

// True when no movement blocker and, with check_creatures 1, no creature box
// overlaps the box. who_blocks, when given and the box is not free, gets the
// blocking object's slot + 1000, -1 for a wall, or the creature's slot.
bool is_box_free(const RECT& box, int16_t* who_blocks, int16_t check_creatures);
// Mode 0 sight blockers, 1 movement blockers, 2 both; check_creatures above 0
// also tests creature boxes. The segment is moved by (dx, dy) first. A
// segment of 4096 map units or more always counts as blocked.
bool is_segment_blocked(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t mode,
                        int16_t check_creatures, int16_t dx = 0, int16_t dy = 0);
// A w x h box sliding from its top-left corner at (x1, y1) to (x2, y2):
// its four corners and centre are followed.
bool can_box_move_straight(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t w, int16_t h,
                           char check_creatures);
// Creatures whose ignore_collision is set are never found.
bool find_creature_in_box(const RECT& box, int16_t* creature = nullptr);

void set_passability_cell(int16_t cx, int16_t cy, int16_t creature_only);
void clear_passability_cell(int16_t cx, int16_t cy);
// A cell outside 0..255 counts as blocked.
bool is_passability_cell_blocked(int16_t cx, int16_t cy, int16_t plane);
bool any_passability_cell_blocked(int16_t cx, int16_t cy, int16_t w, int16_t h, int16_t plane);

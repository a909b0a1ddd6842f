// What the party sees and has seen, how brightly each tile is lit, free
// spots near a point, the fixed classes of floors and terrain, and the
// zone's waypoint paths. The grids are [x][y] over the zone's 64 x 64 tiles,
// never saved: rebuilt on entering a zone and after loading.
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "core/zone.h"

// 2 a member sees the tile's centre, 1 only a point just outside a corner, 0 unseen.
extern uint8_t visible_grid[zone_size_tiles][zone_size_tiles];
extern uint8_t vision_work_grid[zone_size_tiles][zone_size_tiles];
extern uint8_t explored_grid[zone_size_tiles][zone_size_tiles];  // 0, 1
extern uint8_t light_grid[zone_size_tiles][zone_size_tiles];     // 0..4

// ---------------------------------------------------------------------------
// Vision. Tiles 0..63.

void clear_visible_grid();
void clear_explored_grid();
int16_t is_tile_visible(int32_t x, int32_t y);  // 0 outside the map
char is_tile_explored(int32_t x, int32_t y);    // 0 outside the map
char is_tile_explored_or_offmap(int32_t x, int32_t y);  // 1 outside the map
void mark_tile_explored(int32_t x, int32_t y);
// Every 250 ms and after a zone change or a load; true when any cell changed.
bool update_party_vision();
int16_t can_box_see_tile(const RECT& box, int32_t x, int32_t y);  // 2, 1 or 0
int16_t can_party_member_see_tile(int n, int32_t x, int32_t y);
// (x, y) is the tile under the box.
bool is_box_seen_by_party(const RECT& box, int32_t x, int32_t y);
bool is_box_visible_to_party(const RECT& box, int16_t mode);
// In map units; 30000 when no party slot is in use.
int distance_to_nearest_party_member(int32_t x, int32_t y);

// ---------------------------------------------------------------------------
// Light.

void recompute_light_grid();
// Inclusive tile rectangle.
void recompute_light_in_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int16_t get_tile_light_level(int32_t x, int32_t y);  // 0..4

// ---------------------------------------------------------------------------
// Floor and terrain classes of tile (x, y).

bool is_floor_animated(int32_t x, int32_t y);
bool is_wall_terrain(int32_t x, int32_t y);
bool is_terrain_type_77_81(int32_t x, int32_t y);
bool is_connectable_terrain(int32_t x, int32_t y);  // true outside the map
bool floor_blocks_weather_effects(int32_t x, int32_t y);
int16_t get_connectable_terrain_shape(int32_t x, int32_t y);  // picture 0..9

// ---------------------------------------------------------------------------
// Free spots. distance in tiles, size the box side in map units; a ref_x of
// 0 or less keeps the last acceptable spot of the tries, else the one
// nearest (ref_x, ref_y), the earlier on a tie.

bool find_free_spot_near(int32_t x, int32_t y, int32_t ref_x, int32_t ref_y, int16_t distance,
                         int16_t tries, int16_t size, location& out);
location find_free_spot_or_self(int32_t x, int32_t y, int32_t ref_x, int32_t ref_y,
                                int16_t distance, int16_t tries, int16_t size);

// ---------------------------------------------------------------------------
// Zone paths.

int16_t count_path_points(const zone_path_record& path);
int16_t get_last_path_index(const zone_path_record& path);
int16_t get_path_length_from(const zone_path_record& path, int16_t i);
location get_path_point(const zone_path_record& path, int16_t n);

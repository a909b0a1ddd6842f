// Who the owner of a script is, as the built-ins read it: a creature only in
// a creature script and an object only in an object script. Every number a
// script gives is checked here before it indexes a table.
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "script/script_instance.h"

constexpr int16_t script_item_type_count = 500;
constexpr int16_t script_object_type_count = 256;
constexpr int16_t first_group_target = 1000;   // 1000 + g names group g
constexpr int16_t first_object_target = 1000;  // 1000 + n names object n as a target

// The owner's creature number; -1 outside creature scripts.
int16_t owner_creature(const ai_script& script);
// The owner's object number; -1 outside object scripts.
int16_t owner_object(const ai_script& script);
// The owner's place on the map, creature or object; null for zone and
// dialogue scripts.
const map_position_record* owner_position(const ai_script& script);
// A creature number where -1 names the owner (any negative number when
// any_negative is set); -1 when the result is no creature slot 0-129.
int16_t character_argument(const ai_script& script, int16_t n, bool any_negative = false);
// An object number where -1 names the owner; -1 when it is no slot 0-299.
int16_t object_argument(const ai_script& script, int16_t n, bool any_negative = false);
// Entry n of the loaded zone's locations, a tile; false for n outside 0-7.
bool zone_loc_tile(int16_t n, location& tile);
bool zone_loc_is_set(const location& tile);
bool tile_in_zone(int32_t x, int32_t y);
bool item_type_ok(int16_t type);
// The map point at the centre of a tile.
location tile_centre(int32_t x, int32_t y);
// Tiles between two tile positions, rounded down.
int16_t tile_distance(const location& a, const location& b);

/*
 * Turns a script's owner and the numbers it gives into valid table indexes, or into -1, null or
 * false. The argument and position helpers build on owner_creature and owner_object, which test
 * the script kind and the range.
 */
#include "script/script_owner.h"

#include "core/objects.h"
#include "core/zone.h"
#include "creatures/creature_record.h"

int16_t owner_creature(const ai_script& s) {
  if (s.script_kind != script_kind_creature || s.owner < 0 || s.owner >= creature_count) return -1;
  return s.owner;
}

int16_t owner_object(const ai_script& s) {
  if (s.script_kind != script_kind_object || s.owner < 0 || s.owner >= object_count) return -1;
  return s.owner;
}

// Each lookup needs its own script kind, so at most one of them succeeds.
const map_position_record* owner_position(const ai_script& s) {
  int16_t c = owner_creature(s);
  if (c >= 0) return &creatures[c].position;
  int16_t o = owner_object(s);
  if (o >= 0) return &objects[o].map_position;
  return nullptr;
}

// With n = -3 the result is the owner if any_negative is set, otherwise -1.
int16_t character_argument(const ai_script& s, int16_t n, bool any_negative) {
  if (n == -1 || (any_negative && n < 0)) return owner_creature(s);
  return n >= 0 && n < creature_count ? n : -1;
}

int16_t object_argument(const ai_script& s, int16_t n, bool any_negative) {
  if (n == -1 || (any_negative && n < 0)) return owner_object(s);
  return n >= 0 && n < object_count ? n : -1;
}

bool zone_loc_tile(int16_t n, location& tile) {
  if (n < 0 || n >= zone_loc_count) return false;
  tile = loaded_zone.zone_locs[n];
  return true;
}

// Only x is looked at, so column 0 counts as unset.
bool zone_loc_is_set(const location& tile) { return tile.x > 0; }

bool tile_in_zone(int32_t x, int32_t y) { return x >= 0 && x < zone_size_tiles && y >= 0 && y < zone_size_tiles; }

bool item_type_ok(int16_t type) { return type >= 0 && type < script_item_type_count; }

// A tile is 256 map units wide: tile 2 has its centre at 2 * 256 + 128 = 640.
location tile_centre(int32_t x, int32_t y) { return location{x * 256 + 128, y * 256 + 128}; }

int16_t tile_distance(const location& a, const location& b) {
  return static_cast<int16_t>(get_distance(a.x, a.y, b.x, b.y));
}

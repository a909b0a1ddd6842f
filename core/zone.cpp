/*
 * Holds the campaign header and the zone being played, gives both their defaults, repairs them
 * after a read, and answers questions about exits and boundaries. The constructors run the init
 * functions, so `campaign` and `loaded_zone` start with usable values; the check functions later
 * clamp or blank what a file brought in, check_zone_record ending with check_zone_places. The
 * queries and the two tile setters work on `loaded_zone` alone. A tile change goes on at once to
 * the blockage arrays and then to the navigation links, so the links are tested against the new
 * tile.
 */
#include "core/zone.h"

#include <cstring>

#include "core/blockage.h"
#include "core/scenario_library.h"
#include "core/zone_entry.h"

campaign_record campaign;
zone_record loaded_zone;

void init_short_rect(short_rect& rect, int16_t left, int16_t top, int16_t right, int16_t bottom) {
  rect.left = left;
  rect.top = top;
  rect.right = right;
  rect.bottom = bottom;
}

// A rectangle of four zeros still holds tile (0, 0); only one with left past right or top past
// bottom holds no tile.
bool point_in_short_rect(const short_rect& rect, int32_t x, int32_t y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

// The + 1 turns the inclusive last tile into an exclusive end: tiles 57..63 become 14592..16384.
RECT short_rect_to_map_rect(const short_rect& rect) {
  RECT r;
  r.left = rect.left * 256;
  r.top = rect.top * 256;
  r.right = (rect.right + 1) * 256;
  r.bottom = (rect.bottom + 1) * 256;
  return r;
}

// A fresh record brings back the member defaults. A plain zero fill would instead make zone 0 the
// neighbour through each exit.
void clear_world_zone_entry(world_zone_entry_record& entry) { entry = world_zone_entry_record(); }

campaign_record::campaign_record() { init_campaign_record(*this); }

void init_campaign_record(campaign_record& record) {
  // The record is an image of the file, so each text field is zeroed before the copy and keeps no
  // old bytes after its end. "mac1" and its end byte fill the five bytes exactly.
  std::memset(record.file_tag, 0, sizeof record.file_tag);
  std::strcpy(record.file_tag, "mac1");
  std::memset(record.scenario_name, 0, sizeof record.scenario_name);
  std::strcpy(record.scenario_name, "Scenario Name");
  record.zone_count = 1;
  record.unused_108 = 0;
  for (world_zone_entry_record& entry : record.world_zones) clear_world_zone_entry(entry);
  for (int16_t& value : record.unused_2508) value = 0;
}

zone_record::zone_record() { init_zone_record(*this); }

void init_zone_record(zone_record& zone) {
  std::memset(zone.name, 0, sizeof zone.name);
  std::strcpy(zone.name, "New Zone");
  std::memset(zone.script_name, 0, sizeof zone.script_name);
  std::strcpy(zone.script_name, "NullZoneSc");
  std::memset(zone.floor_grid, 0, sizeof zone.floor_grid);
  std::memset(zone.terrain_grid, 0, sizeof zone.terrain_grid);
  std::memset(zone.base_light_grid, 0, sizeof zone.base_light_grid);
  // Each entrance stands two tiles inside the exit strip of the same number: entrance 0 is on row
  // 8 while exit 0 covers rows 0..6, so an arriving party does not start on the exit.
  zone.entrances[0] = {32, 8};
  zone.entrances[1] = {8, 32};
  zone.entrances[2] = {32, 55};
  zone.entrances[3] = {55, 32};
  for (int i = 0; i < zone_area_count; i++) {
    init_short_rect(zone.areas[i], 0, 0, 0, 0);
    // The -1 is what marks the area as none, since its zero rectangle still covers tile (0, 0).
    zone.area_actions[i] = -1;
  }
  init_short_rect(zone.edge_exits[0], 0, 0, 63, 6);
  init_short_rect(zone.edge_exits[1], 0, 6, 6, 57);
  init_short_rect(zone.edge_exits[2], 0, 57, 63, 63);
  init_short_rect(zone.edge_exits[3], 57, 6, 63, 57);
  init_short_rect(zone.walking_boundary, 0, 0, 63, 63);
  // From here to the creature placements, an entry is emptied through its marker field alone
  // (in_use or the type); its other fields keep their values.
  for (zone_path_record& path : zone.paths) path.in_use = 0;
  for (nav_point_record& point : zone.nav_points) point.in_use = 0;
  for (location& loc : zone.zone_locs) loc = {0, 0};
  for (item_placement_record& p : zone.item_placements) p.item_type = -1;
  for (object_placement_record& p : zone.object_placements) p.object_type = -1;
  for (creature_placement_record& p : zone.creature_placements) p.creature_type = -1;
  zone.respawn_chance = 0;
  zone.wall_style_a = zone.wall_style_b = zone.ground_style = 0;
  zone.wall_colour_a = zone.wall_colour_b = zone.ground_colour = 0;
  zone.crime_tolerance = 0;
  zone.is_dark = 0;
  zone.tint_red = zone.tint_green = zone.tint_blue = 0;
  for (int i = 0; i < automap_note_count; i++) {
    zone.unused_locs[i] = {-1, 0};
    std::memset(zone.unused_texts[i], 0, sizeof zone.unused_texts[i]);
    zone.automap_note_locs[i] = {-1, 0};
    std::memset(zone.automap_note_texts[i], 0, sizeof zone.automap_note_texts[i]);
  }
  for (int16_t& value : zone.unused_52048) value = 0;
}

// The lowest exit number wins where strips overlap. With the defaults, tile (3, 6) lies in exits 0
// and 1 and gives 0; tile (3, 57) lies in 1 and 2 and gives 1.
int16_t find_zone_exit_at(int32_t x, int32_t y) {
  for (int16_t e = 0; e < zone_exit_count; e++)
    if (point_in_short_rect(loaded_zone.edge_exits[e], x, y)) return e;
  return -1;
}

// The box is in map units, so each exit is scaled up from tiles before the test; here too the
// lowest number wins.
int16_t find_zone_exit_touching(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  for (int16_t e = 0; e < zone_exit_count; e++) {
    RECT box{left, top, right, bottom};
    if (rect_inside(box, short_rect_to_map_rect(loaded_zone.edge_exits[e]))) return e;
  }
  return -1;
}

// The boundary's own edge tiles count as outside.
bool is_outside_zone_tiles(int32_t x, int32_t y) {
  // All four comparisons are strict: the default boundary 0..63 leaves tiles 1..62 inside.
  const short_rect& b = loaded_zone.walking_boundary;
  return !(b.left < x && x < b.right && b.top < y && y < b.bottom);
}

// The boundary numbers act as lines at the tiles' left and top sides, so by default x 1..16127 is
// inside. The result can differ from the tile test: x = 100 is inside here, while its tile 0
// counts as outside there.
bool is_outside_zone_pixels(int32_t x, int32_t y) {
  const short_rect& b = loaded_zone.walking_boundary;
  return !(b.left * 256 < x && x < b.right * 256 && b.top * 256 < y && y < b.bottom * 256);
}

// An exit tile counts as edge even when it lies well within the walking boundary.
bool is_zone_edge_tile(int32_t x, int32_t y) {
  return is_outside_zone_tiles(x, y) || find_zone_exit_at(x, y) >= 0;
}

static bool set_zone_tile(uint8_t (&grid)[zone_size_tiles][zone_size_tiles], int32_t x, int32_t y,
                          int32_t value) {
  // Scripts and other callers may name a tile off the map; the test comes before the grid is
  // indexed, and nothing is changed.
  if (x < 0 || x >= zone_size_tiles || y < 0 || y >= zone_size_tiles) return false;
  // Only the low byte is kept: 256 is stored as 0.
  grid[x][y] = static_cast<uint8_t>(value);
  mark_blockage_dirty(tile_rect_of_tile(x, y));
  update_dirty_blockage();
  // A link spans at most nav_link_range (6) tiles, so both ends of one that crosses this tile lie
  // within 6 of it, and a radius of 8 reaches them.
  relink_nav_points_near(x, y, 8);
  return true;
}

// The result is dropped: a tile off the map is ignored without a message.
void set_floor(int32_t x, int32_t y, int32_t value) { set_zone_tile(loaded_zone.floor_grid, x, y, value); }

void set_terrain(int32_t x, int32_t y, int32_t value) {
  set_zone_tile(loaded_zone.terrain_grid, x, y, value);
}

static void keep_or_none(int16_t& value, int lo, int hi) {
  if (value != -1 && (value < lo || value > hi)) value = -1;
}

void check_campaign_record(campaign_record& record) {
  // A text that filled its whole field would have no end byte and would read on into the next
  // field.
  record.file_tag[sizeof record.file_tag - 1] = 0;
  record.scenario_name[sizeof record.scenario_name - 1] = 0;
  if (record.zone_count < 0) record.zone_count = 0;
  // A count of 250 becomes 100, so a loop up to zone_count stays inside world_zones.
  if (record.zone_count > max_zones) record.zone_count = max_zones;
  for (world_zone_entry_record& entry : record.world_zones)
    for (int16_t& neighbour : entry.neighbours) keep_or_none(neighbour, 0, max_zones - 1);
}

// Script names in placements get no end byte here; copy_placement_script reads them with a limit
// of 12 bytes instead.
void check_zone_record(zone_record& zone) {
  zone.name[zone_name_length - 1] = 0;
  zone.script_name[zone_script_name_length - 1] = 0;
  for (auto& note : zone.automap_note_texts) note[automap_note_length - 1] = 0;
  // A placement below 0 is already empty.
  for (item_placement_record& p : zone.item_placements)
    if (p.item_type >= scen_item_type_count) p.item_type = -1;
  for (object_placement_record& p : zone.object_placements)
    if (p.object_type >= scen_type_count) p.object_type = -1;
  for (creature_placement_record& p : zone.creature_placements) {
    if (p.creature_type >= scen_type_count) p.creature_type = -1;
    // Item types of 0 or less already mean none.
    if (p.extra_item_1 >= scen_item_type_count) p.extra_item_1 = -1;
    if (p.extra_item_2 >= scen_item_type_count) p.extra_item_2 = -1;
    // There is no index for none, so a bad one takes the record's default 1, which spawn_creature
    // maps to attitude 2.
    if (p.attitude_index < 0 || p.attitude_index > 5) p.attitude_index = 1;
  }
  // Links are indexes into nav_points, so 0..249 stay and 250 becomes -1.
  for (nav_point_record& point : zone.nav_points)
    for (int16_t& link : point.links) keep_or_none(link, 0, nav_point_count - 1);
  check_zone_places(zone);
}

namespace {

bool tile_on_map(const location& tile) {
  return tile.x >= 0 && tile.x < zone_size_tiles && tile.y >= 0 && tile.y < zone_size_tiles;
}

// Map units run 0..16383, 64 tiles of 256.
bool point_on_map(const location& point) {
  constexpr int32_t size = zone_size_tiles * 256;
  return point.x >= 0 && point.x < size && point.y >= 0 && point.y < size;
}

// Reversed rectangles fail as well. The none exit (1, 1, 0, 0) is one of them, and is simply
// written again with the same values on a later check.
bool rect_on_map(const short_rect& r) {
  return r.left >= 0 && r.left <= r.right && r.right < zone_size_tiles && r.top >= 0 &&
         r.top <= r.bottom && r.bottom < zone_size_tiles;
}

}  // namespace

// Every place a zone holds lies on its map, or it reads as none (a default
// where none would leave the zone without one): nothing later measures,
// scales or indexes with a place far off the map.
void check_zone_places(zone_record& zone) {
  // Built by the constructor at the first call and kept, so the 52088 bytes are neither filled
  // again each time nor placed on the stack.
  static const zone_record defaults;
  for (item_placement_record& p : zone.item_placements)
    if (!point_on_map(p.where)) p.item_type = -1;
  for (object_placement_record& p : zone.object_placements)
    if (!point_on_map(p.where)) p.object_type = -1;
  for (creature_placement_record& p : zone.creature_placements)
    if (!point_on_map(p.where)) p.creature_type = -1;
  // An entrance has no value for none, and set_zone_blockage needs a tile to place the party on,
  // so a bad one takes the default of its number.
  for (int i = 0; i < zone_entrance_count; i++)
    if (!tile_on_map(zone.entrances[i])) zone.entrances[i] = defaults.entrances[i];
  for (int i = 0; i < zone_area_count; i++)
    if (!rect_on_map(zone.areas[i])) {
      // Both change together: the default rectangle alone would leave the old action live on tile
      // (0, 0).
      zone.areas[i] = defaults.areas[i];
      zone.area_actions[i] = -1;
    }
  // An exit that is none holds no tile: left and top past right and bottom.
  for (short_rect& exit : zone.edge_exits)
    if (!rect_on_map(exit)) init_short_rect(exit, 1, 1, 0, 0);
  // A bad boundary opens up to the whole map instead of shutting the party out of every tile.
  if (!rect_on_map(zone.walking_boundary)) zone.walking_boundary = defaults.walking_boundary;
  // Points with x below 0 already end their path and keep their bytes.
  for (zone_path_record& path : zone.paths)
    for (location& point : path.points)
      if (point.x >= 0 && !point_on_map(point)) point = {-1, -1};  // the path ends before it
  // Links that name this point are left alone; build_nav_links makes them anew and skips points
  // not in use.
  for (nav_point_record& point : zone.nav_points)
    if (!tile_on_map(point.where)) point.in_use = 0;
  // Places with x of 0 or less already read as not set and are not touched. The values written
  // here are those init_zone_record gives.
  for (location& loc : zone.zone_locs)
    if (loc.x > 0 && !tile_on_map(loc)) loc = {0, 0};
  for (location& loc : zone.automap_note_locs)
    if (loc.x > 0 && !tile_on_map(loc)) loc = {-1, 0};
}

// The campaign data file's records: the campaign header and one zone. Both
// are exact little-endian images of the file, and `loaded_zone` is also
// written whole into saved games, so every byte keeps its place.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/geometry.h"

constexpr int zone_size_tiles = 64;
constexpr int max_zones = 100;
constexpr int zone_item_placement_count = 220;
constexpr int zone_object_placement_count = 256;
constexpr int zone_creature_placement_count = 108;
constexpr int zone_entrance_count = 4;
constexpr int zone_area_count = 60;
constexpr int zone_exit_count = 4;
constexpr int zone_path_count = 12;
constexpr int zone_path_point_count = 24;
constexpr int nav_point_count = 250;
constexpr int nav_point_link_count = 8;
constexpr int zone_loc_count = 8;
constexpr int automap_note_count = 10;
constexpr int zone_name_length = 20;
constexpr int zone_script_name_length = 12;
constexpr int automap_note_length = 40;

// A tile rectangle of the campaign file; all four edges are inside it.
struct short_rect {
  int16_t top = 0;
  int16_t left = 0;
  int16_t bottom = 0;
  int16_t right = 0;
};
static_assert(sizeof(short_rect) == 8);

void init_short_rect(short_rect& rect, int16_t left, int16_t top, int16_t right, int16_t bottom);
bool point_in_short_rect(const short_rect& rect, int32_t x, int32_t y);
// In map units, covering the edge tiles whole.
RECT short_rect_to_map_rect(const short_rect& rect);

struct world_zone_entry_record {
  location map_point;  // world-map pixels; 0 = placed by the world map
  int16_t neighbours[4] = {-1, -1, -1, -1};  // zone through exit 0..3, -1 none
  int16_t clear_rule = 0;   // 0 cleared on entry/exit, 2 when another neighbour is known
  int16_t on_world_map = 0; // below 0: travel skips the world map
};
static_assert(sizeof(world_zone_entry_record) == 20);
static_assert(offsetof(world_zone_entry_record, neighbours) == 8);
static_assert(offsetof(world_zone_entry_record, clear_rule) == 16);
static_assert(offsetof(world_zone_entry_record, on_world_map) == 18);

struct campaign_record {
  char file_tag[5] = {};
  char scenario_name[101] = {};
  int16_t zone_count = 1;
  int16_t unused_108 = 0;
  int16_t unused_110 = 0;
  world_zone_entry_record world_zones[max_zones];
  uint8_t unused_2112[396] = {};
  int16_t unused_2508[25] = {};
  int16_t unused_2558 = 0;

  campaign_record();
};
static_assert(sizeof(campaign_record) == 2560);
static_assert(offsetof(campaign_record, scenario_name) == 5);
static_assert(offsetof(campaign_record, zone_count) == 106);
static_assert(offsetof(campaign_record, world_zones) == 112);
static_assert(offsetof(campaign_record, unused_2112) == 2112);
static_assert(offsetof(campaign_record, unused_2508) == 2508);

struct item_placement_record {
  int16_t item_type = -1;  // below 0: empty
  int16_t unused_2 = 0;
  location where;  // map units
  int16_t charges = 0;  // 0 takes the type's default when that is above 0
  uint8_t item_flags = 0;
  uint8_t enhancement = 0;
};
static_assert(sizeof(item_placement_record) == 16);
static_assert(offsetof(item_placement_record, where) == 4);
static_assert(offsetof(item_placement_record, charges) == 12);
static_assert(offsetof(item_placement_record, item_flags) == 14);
static_assert(offsetof(item_placement_record, enhancement) == 15);

struct object_placement_record {
  int16_t object_type = -1;  // below 0: empty
  int16_t unused_2 = 0;
  location where;  // map point of the box corner
  char script_name[12] = {};  // empty takes the type's script
  int16_t memory_cells[10] = {};
  int16_t starts_broken = 0;  // only the low byte counts
  int16_t unused_46[5] = {};
};
static_assert(sizeof(object_placement_record) == 56);
static_assert(offsetof(object_placement_record, script_name) == 12);
static_assert(offsetof(object_placement_record, memory_cells) == 24);
static_assert(offsetof(object_placement_record, starts_broken) == 44);

struct creature_placement_record {
  int16_t creature_type = -1;  // below 0: empty; placement n is creature slot n + 8
  int16_t unused_2 = -1;
  location where;
  char script_name[12] = {};  // empty takes the type's script
  int16_t memory_cells[10] = {};
  int16_t extra_item_1 = -1;  // item type, 0 or less none
  int16_t extra_item_2 = -1;
  int16_t extra_item_1_chance = 100;  // percent
  int16_t extra_item_2_chance = 100;
  int16_t hidden_group = 0;   // above 0: waits for activate_hidden_group
  int16_t attitude_index = 1; // 0..5 -> attitude 1, 2, 3, 4, 10, 11
  int16_t respawn_group = 0;
  int16_t spawn_chance = 0;   // percent
  int16_t character_id = -1;
  int16_t unused_62 = -1;
  int16_t facing = 0;  // the creature faces (2f + 7) mod 8
  int16_t never_respawns = 0;
  int16_t act_at_distance = 0;
  int16_t unused_70[4] = {};
  int16_t unused_78 = 0;
};
static_assert(sizeof(creature_placement_record) == 80);
static_assert(offsetof(creature_placement_record, script_name) == 12);
static_assert(offsetof(creature_placement_record, memory_cells) == 24);
static_assert(offsetof(creature_placement_record, extra_item_1) == 44);
static_assert(offsetof(creature_placement_record, hidden_group) == 52);
static_assert(offsetof(creature_placement_record, attitude_index) == 54);
static_assert(offsetof(creature_placement_record, respawn_group) == 56);
static_assert(offsetof(creature_placement_record, spawn_chance) == 58);
static_assert(offsetof(creature_placement_record, character_id) == 60);
static_assert(offsetof(creature_placement_record, facing) == 64);
static_assert(offsetof(creature_placement_record, never_respawns) == 66);
static_assert(offsetof(creature_placement_record, act_at_distance) == 68);

struct zone_path_record {
  int16_t in_use = 0;
  int16_t unused_2 = 0;
  location points[zone_path_point_count];  // map units; the first with x < 0 ends the path
};
static_assert(sizeof(zone_path_record) == 196);

struct nav_point_record {
  int16_t in_use = 0;  // above 0: the point exists
  int16_t unused_2 = 0;
  location where;  // tile
  int16_t links[nav_point_link_count] = {-1, -1, -1, -1, -1, -1, -1, -1};
};
static_assert(sizeof(nav_point_record) == 28);
static_assert(offsetof(nav_point_record, links) == 12);

struct zone_record {
  char name[zone_name_length] = {};
  char script_name[zone_script_name_length] = {};  // "NullZoneSc": no zone or dialogue script
  uint8_t floor_grid[zone_size_tiles][zone_size_tiles] = {};  // [x][y]
  uint8_t terrain_grid[zone_size_tiles][zone_size_tiles] = {};
  uint8_t base_light_grid[zone_size_tiles][zone_size_tiles] = {};
  item_placement_record item_placements[zone_item_placement_count];
  object_placement_record object_placements[zone_object_placement_count];
  creature_placement_record creature_placements[zone_creature_placement_count];
  location entrances[zone_entrance_count];  // tiles
  short_rect areas[zone_area_count];
  int16_t area_actions[zone_area_count] = {};  // <0 none, 0..99 talk node, 100+ zone script state % 100
  short_rect edge_exits[zone_exit_count];
  short_rect walking_boundary;
  zone_path_record paths[zone_path_count];
  nav_point_record nav_points[nav_point_count];
  location zone_locs[zone_loc_count];  // tiles; x <= 0 not set
  int16_t respawn_chance = 0;  // percent
  int16_t wall_style_a = 0;
  int16_t wall_style_b = 0;
  int16_t ground_style = 0;
  int16_t wall_colour_a = 0;
  int16_t wall_colour_b = 0;
  int16_t ground_colour = 0;
  int16_t crime_tolerance = 0;  // 0 never turns hostile
  int16_t is_dark = 0;
  int16_t tint_red = 0;
  int16_t tint_green = 0;
  int16_t tint_blue = 0;
  location unused_locs[automap_note_count];
  char unused_texts[automap_note_count][256] = {};
  location automap_note_locs[automap_note_count];  // tiles; x <= 0 none
  char automap_note_texts[automap_note_count][automap_note_length] = {};
  int16_t unused_52048[20] = {};

  zone_record();
};
static_assert(sizeof(zone_record) == 52088);
static_assert(offsetof(zone_record, script_name) == 20);
static_assert(offsetof(zone_record, floor_grid) == 32);
static_assert(offsetof(zone_record, terrain_grid) == 4128);
static_assert(offsetof(zone_record, base_light_grid) == 8224);
static_assert(offsetof(zone_record, item_placements) == 12320);
static_assert(offsetof(zone_record, object_placements) == 15840);
static_assert(offsetof(zone_record, creature_placements) == 30176);
static_assert(offsetof(zone_record, entrances) == 38816);
static_assert(offsetof(zone_record, areas) == 38848);
static_assert(offsetof(zone_record, area_actions) == 39328);
static_assert(offsetof(zone_record, edge_exits) == 39448);
static_assert(offsetof(zone_record, walking_boundary) == 39480);
static_assert(offsetof(zone_record, paths) == 39488);
static_assert(offsetof(zone_record, nav_points) == 41840);
static_assert(offsetof(zone_record, zone_locs) == 48840);
static_assert(offsetof(zone_record, respawn_chance) == 48904);
static_assert(offsetof(zone_record, wall_style_a) == 48906);
static_assert(offsetof(zone_record, wall_style_b) == 48908);
static_assert(offsetof(zone_record, ground_style) == 48910);
static_assert(offsetof(zone_record, wall_colour_a) == 48912);
static_assert(offsetof(zone_record, wall_colour_b) == 48914);
static_assert(offsetof(zone_record, ground_colour) == 48916);
static_assert(offsetof(zone_record, crime_tolerance) == 48918);
static_assert(offsetof(zone_record, is_dark) == 48920);
static_assert(offsetof(zone_record, tint_red) == 48922);
static_assert(offsetof(zone_record, unused_locs) == 48928);
static_assert(offsetof(zone_record, unused_texts) == 49008);
static_assert(offsetof(zone_record, automap_note_locs) == 51568);
static_assert(offsetof(zone_record, automap_note_texts) == 51648);
static_assert(offsetof(zone_record, unused_52048) == 52048);

extern campaign_record campaign;
extern zone_record loaded_zone;

// Defaults of the records (the constructors call them).
void init_campaign_record(campaign_record& record);
void clear_world_zone_entry(world_zone_entry_record& entry);
void init_zone_record(zone_record& zone);

// For records read from a file (the campaign file or a saved game): texts end
// inside their fields, and numbers that index tables and are out of range
// become none (-1), or the default where there is no none. Good data is left
// byte for byte.
void check_campaign_record(campaign_record& record);
void check_zone_record(zone_record& zone);
// Part of check_zone_record: locations, tiles and rectangles off the map read as none.
void check_zone_places(zone_record& zone);

// Queries and changes on loaded_zone. Tiles 0..63; map units 256 a tile.
int16_t find_zone_exit_at(int32_t x, int32_t y);
int16_t find_zone_exit_touching(int32_t left, int32_t top, int32_t right, int32_t bottom);
bool is_outside_zone_tiles(int32_t x, int32_t y);
bool is_outside_zone_pixels(int32_t x, int32_t y);
bool is_zone_edge_tile(int32_t x, int32_t y);
void set_floor(int32_t x, int32_t y, int32_t value);
void set_terrain(int32_t x, int32_t y, int32_t value);

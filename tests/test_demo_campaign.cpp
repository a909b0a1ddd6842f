// The demo campaign as the build lays it out: read through the game's own
// campaign file routines and checked against the demo's own data scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/main_loop.h"
#include "core/scenario_library.h"
#include "core/zone.h"
#include "draw/fatal_error.h"
#include "script/data_scripts.h"
#include "ui/map_frame.h"
#include "ui/message_area.h"

namespace {

// Points the global game files folder at the built demo, loads its data scripts into the libraries
// and reads the campaign header. The tests work on these shared globals, so TearDown constructs
// the libraries again and puts the folder back for whatever test runs next.
struct DemoCampaign : ::testing::Test {
  char saved_folder[folder_path_length] = {};

  void SetUp() override {
    std::memcpy(saved_folder, game_files_folder, sizeof saved_folder);
    // KV5_BUILD_DIR has to be a string literal, since it is joined to the rest of the path at
    // compile time.
    std::snprintf(game_files_folder, folder_path_length, "%s/", KV5_BUILD_DIR "/game/Kestrival 5 Files");
    construct_scen_library();
    construct_scen_library_2();
    forget_scenario_data();
    clear_message_area();
    // Zeroed before the scripts load, so that a line count still at 0 afterwards shows that
    // loading gave no message.
    next_text_line = 0;
    load_scenario_data();
    // Reset after the scripts load, so a later quit_flag failure comes from reading the header or
    // a zone. The text is printed with that failure; a bare "x" means nothing has replaced it
    // since.
    std::strcpy(exit_error_text, "x");
    quit_flag = 0;
    // Starts from a fresh record so that values from an earlier test can't pass for ones read from
    // the file.
    campaign = campaign_record();
    read_campaign_header();
  }
  void TearDown() override {
    construct_scen_library();
    construct_scen_library_2();
    forget_scenario_data();
    std::memcpy(game_files_folder, saved_folder, sizeof saved_folder);
    std::strcpy(exit_error_text, "x");
    quit_flag = 0;
  }

  // Relies on undefined library entries being named "Unused", so a real type given that name would
  // be reported as undefined.
  static bool defined(const char* name) { return std::strcmp(name, "Unused") != 0; }

  // A blocking rectangle stops walkers when it is present (right edge above
  // 0) and its blockage type is 2 or 3.
  static bool stops_walkers(const RECT& r, int16_t blockage_type) {
    return r.right > 0 && (blockage_type == 2 || blockage_type == 3);
  }
  // One blocking rectangle is enough to count the whole tile as blocked, even if it covers only
  // part of it. The coordinates index the grids directly, so callers must first rule out tiles
  // outside the zone.
  static bool tile_blocks_walkers(int x, int y) {
    const floor_type_record& f = scen_library.floor_types[loaded_zone.floor_grid[x][y]];
    const terrain_type_record& t = scen_library.terrain_types[loaded_zone.terrain_grid[x][y]];
    // Terrain 0 means no terrain here, so its rectangles are ignored, while the floor's rectangles
    // count on every tile.
    bool terrain = loaded_zone.terrain_grid[x][y] != 0 &&
                   (stops_walkers(t.tr_block_rect1, t.tr_blockage_type1) ||
                    stops_walkers(t.tr_block_rect2, t.tr_blockage_type2));
    return terrain || stops_walkers(f.fl_block_rect1, f.fl_blockage_type1) ||
           stops_walkers(f.fl_block_rect2, f.fl_blockage_type2);
  }
};

}  // namespace

TEST_F(DemoCampaign, HeaderNamesTheScenarioAndItsZones) {
  EXPECT_EQ(quit_flag, 0) << exit_error_text;
  EXPECT_STREQ(campaign.scenario_name, "Dunmarrow");
  ASSERT_GE(campaign.zone_count, 2);
  // Both bounds are asserted because the loops below index world_zones by zone number.
  ASSERT_LE(campaign.zone_count, max_zones);
  // Every exit's neighbour is a zone of the campaign, and leads back.
  for (int z = 0; z < campaign.zone_count; z++)
    for (int e = 0; e < zone_exit_count; e++) {
      int16_t n = campaign.world_zones[z].neighbours[e];
      // A negative neighbour marks an exit that leads nowhere.
      if (n < 0) continue;
      ASSERT_LT(n, campaign.zone_count) << "zone " << z << " exit " << e;
      // Opposite exits are two apart, wrapping at four: exit 1 pairs with 3, and from exit 3 the
      // way back is (3 + 2) % 4 = 1.
      EXPECT_EQ(campaign.world_zones[n].neighbours[(e + 2) % 4], z) << "zone " << z << " exit " << e;
    }
}

TEST_F(DemoCampaign, EveryZoneReadsAndUsesOnlyDefinedTypes) {
  ASSERT_TRUE(scen_data_loaded);
  ASSERT_EQ(next_text_line, 0) << "the demo's data scripts gave a message";
  // Totals over all zones, checked at the end so that the placement loops can't pass merely
  // because every slot was empty.
  int creatures = 0, objects = 0, items = 0, doors = 0;
  for (int16_t z = 0; z < campaign.zone_count; z++) {
    SCOPED_TRACE("zone " + std::to_string(z));
    ASSERT_TRUE(read_zone(z));
    ASSERT_EQ(quit_flag, 0) << exit_error_text;
    const zone_record& zone = loaded_zone;
    EXPECT_STRNE(zone.name, "New Zone");
    const char* const script_names[] = {"dunmarrow", "marrowwood", "hollow"};
    // The first three zones have scripts of their own; any zone after them must carry the
    // "NullZoneSc" name. The z < 3 test also keeps the array index in range.
    EXPECT_STREQ(zone.script_name, z < 3 ? script_names[z] : "NullZoneSc");

    for (int x = 0; x < zone_size_tiles; x++)
      for (int y = 0; y < zone_size_tiles; y++) {
        ASSERT_TRUE(defined(scen_library.floor_types[zone.floor_grid[x][y]].fl_name))
            << "floor " << int(zone.floor_grid[x][y]) << " at " << x << "," << y;
        uint8_t t = zone.terrain_grid[x][y];
        ASSERT_TRUE(t == 0 || defined(scen_library.terrain_types[t].tr_name))
            << "terrain " << int(t) << " at " << x << "," << y;
        // Open ground shows on the automap once explored: its floor is of a drawn class.
        const uint8_t floor = zone.floor_grid[x][y];
        // Floor 0 and tiles outside 1 to 62 on either axis are exempt from the automap check.
        if (t == 0 && floor != 0 && x >= 1 && x <= 62 && y >= 1 && y <= 62) {
          const uint8_t c = automap_floor_classes[floor];
          ASSERT_TRUE(c == 1 || c == 2 || c == 3 || c == 6) << "floor " << int(floor) << " at " << x << "," << y;
        }
      }

    for (const creature_placement_record& p : zone.creature_placements) {
      // A negative type marks an unused placement slot, here and in the object and item loops
      // below.
      if (p.creature_type < 0) continue;
      creatures++;
      // Stops the test on a type past the table's end, before the next line indexes with it.
      ASSERT_LT(p.creature_type, scen_type_count);
      EXPECT_TRUE(defined(scen_library.creature_types[p.creature_type].cr_name)) << p.creature_type;
      EXPECT_FALSE(is_outside_zone_pixels(p.where.x, p.where.y)) << "creature " << p.creature_type;
      // Zero and negative values both mean no extra item.
      for (int16_t extra : {p.extra_item_1, p.extra_item_2})
        if (extra > 0) {
          ASSERT_LT(extra, scen_item_type_count);
          EXPECT_TRUE(defined(scen_library.item_types[extra].it_name)) << "extra item " << extra;
        }
    }
    for (const object_placement_record& p : zone.object_placements) {
      if (p.object_type < 0) continue;
      objects++;
      ASSERT_LT(p.object_type, scen_type_count);
      const object_type_record& type = scen_library_2.object_types[p.object_type];
      EXPECT_TRUE(defined(type.ob_name)) << p.object_type;
      // Object kinds 10 to 19 are counted as doors, and the demo needs at least one.
      if (type.ob_object_type >= 10 && type.ob_object_type <= 19) doors++;
      EXPECT_FALSE(is_outside_zone_pixels(p.where.x, p.where.y)) << "object " << p.object_type;
    }
    for (const item_placement_record& p : zone.item_placements) {
      if (p.item_type < 0) continue;
      items++;
      ASSERT_LT(p.item_type, scen_item_type_count);
      EXPECT_TRUE(defined(scen_library.item_types[p.item_type].it_name)) << p.item_type;
      EXPECT_FALSE(is_outside_zone_pixels(p.where.x, p.where.y)) << "item " << p.item_type;
    }
  }
  EXPECT_GT(creatures, 0);
  EXPECT_GT(objects, 0);
  EXPECT_GT(doors, 0);
  EXPECT_GT(items, 0);
}

TEST_F(DemoCampaign, EntrancesStandOnOpenGroundAwayFromTheExits) {
  ASSERT_TRUE(scen_data_loaded);
  for (int16_t z = 0; z < campaign.zone_count; z++) {
    ASSERT_TRUE(read_zone(z));
    for (int i = 0; i < zone_entrance_count; i++) {
      const location& e = loaded_zone.entrances[i];
      SCOPED_TRACE("zone " + std::to_string(z) + " entrance " + std::to_string(i));
      // Asserted rather than expected, because the next check uses these coordinates as grid
      // indexes.
      ASSERT_FALSE(is_outside_zone_tiles(e.x, e.y)) << e.x << "," << e.y;
      EXPECT_FALSE(tile_blocks_walkers(e.x, e.y)) << e.x << "," << e.y;
      // Arriving inside an exit strip would send the party straight back.
      EXPECT_EQ(find_zone_exit_at(e.x, e.y), -1) << e.x << "," << e.y;
    }
    // An exit that leads somewhere can be reached from inside the boundary.
    for (int e = 0; e < zone_exit_count; e++) {
      if (campaign.world_zones[z].neighbours[e] < 0) continue;
      const short_rect& r = loaded_zone.edge_exits[e];
      bool reachable = false;
      // The strip's bounds are inclusive, and both loops stop at the first open tile. The zone
      // test comes first in the condition, so a strip reaching past the edge never indexes outside
      // the grids. A strip with left greater than right has no tiles and fails as unreachable.
      for (int x = r.left; x <= r.right && !reachable; x++)
        for (int y = r.top; y <= r.bottom && !reachable; y++)
          reachable = !is_outside_zone_tiles(x, y) && !tile_blocks_walkers(x, y);
      EXPECT_TRUE(reachable) << "zone " << z << " exit " << e;
    }
  }
  EXPECT_EQ(quit_flag, 0) << exit_error_text;
}

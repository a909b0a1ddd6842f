// The world map between the demo's zones: leaving through an exit opens it
// when both zones have a place on it, else enters the neighbour at once; the
// routes over zones that may be crossed; travel counts the days.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/fatal_error.h"
#include "platform/headless.h"
#include "platform/ptk.h"
#include "tests/demo_campaign_fixture.h"
#include "script/data_scripts.h"
#include "script/script_instances.h"
#include "ui/window_slots.h"
#include "ui/world_map.h"

namespace {

struct WorldMap : demo_campaign_fixture {
  void SetUp() override {
    demo_campaign_fixture::SetUp();
    ptk_set_program_folder(KV5_BUILD_DIR "/game");  // where the build drew the pictures
    init_screen_windows();
    screen_mode = screen_exploring;
    game_mode = 0;
    ASSERT_TRUE(create_summoned_creature(-1, -1, 0, 0, 0));
    enter_zone(0, 1);
  }
  void TearDown() override {
    close_window(window_world_map);
    demo_campaign_fixture::TearDown();
    screen_mode = screen_title;
  }
};

TEST_F(WorldMap, LeavingBetweenMappedZonesOpensTheMap) {
  // Dunmarrow (0) and Marrow Wood (1) both have an icon; exit 3 of 0 leads to 1.
  leave_zone_by_exit(3);
  EXPECT_EQ(screen_mode, screen_world_map);
  EXPECT_EQ(world_map_from_zone, 0);
  EXPECT_EQ(world_map_zone, 1);
  EXPECT_EQ(world_map_entrance, 1);  // the side of zone 1 that leads back to 0
  // The destination's name is read alone: the running zone stays loaded.
  EXPECT_STREQ(world_map_destination_name(), "Marrow Wood");
  EXPECT_STREQ(loaded_zone.name, "Dunmarrow");
  EXPECT_NE(world_map_picture, nullptr);
  RECT r = get_window_rect(window_world_map);
  EXPECT_EQ(r.right - r.left, 1024);
  int16_t day = party.current_day;
  handle_world_map_click(0, 0, 100);  // Return travels
  EXPECT_EQ(screen_mode, screen_exploring);
  EXPECT_EQ(party.current_zone_num, 1);
  EXPECT_EQ(world_map_picture, nullptr);
  EXPECT_EQ(party.current_day, day + (260 - 140) / 25);
  EXPECT_STREQ(exit_error_text, "x");
}

TEST_F(WorldMap, AZoneWithoutAnIconIsEnteredAtOnce) {
  campaign.world_zones[2].on_world_map = -1;  // Marrow Hollow (2) taken off the map
  enter_zone(1, 1);
  leave_zone_by_exit(2);
  EXPECT_EQ(screen_mode, screen_exploring);
  EXPECT_EQ(party.current_zone_num, 2);
  EXPECT_STREQ(loaded_zone.name, "Marrow Hollow");
}

TEST_F(WorldMap, RoutesCrossOnlyFreeZones) {
  int16_t side = -1;
  party.zone_state[0] = 2;
  party.zone_state[1] = 2;
  // From 1, come in by side 1 (from zone 0): back to 0 directly.
  EXPECT_TRUE(find_area_route(1, 1, 0, side));
  EXPECT_EQ(side, 3);
  // From 0 to 2 needs crossing 1, which may not be crossed yet.
  EXPECT_FALSE(find_area_route(0, 3, 2, side));
  party.zone_state[1] = 3;
  EXPECT_TRUE(find_area_route(0, 3, 2, side));
  EXPECT_EQ(side, 0);
  EXPECT_FALSE(find_area_route(0, 0, 1, side));  // side 0 of zone 0 leads nowhere
  EXPECT_FALSE(find_area_route(-1, 0, 1, side));
  EXPECT_FALSE(find_area_route(0, 9, 1, side));
}

}  // namespace

namespace {

// The route search draws from its own generator, only icons on the shown half
// take clicks, and travel puts back the mode the map opened over.
TEST_F(WorldMap, TheMapLeavesTheGamesDrawsAndModeAsTheyWere) {
  party.zone_state[1] = 3;
  party.zone_state[2] = 3;
  game_mode = 2;  // choosing a friendly target when the party walked out
  leave_zone_by_exit(3);
  ASSERT_EQ(screen_mode, screen_world_map);
  seed_random(1234);
  const uint32_t draws = random_state;
  int16_t side = -1;
  party.zone_state[0] = 3;  // free: the search walks from 0 at random
  for (int i = 0; i < 20; i++) EXPECT_TRUE(find_area_route(0, 3, 2, side));
  EXPECT_EQ(random_state, draws) << "the route search used the game's generator";

  // An icon of the half not shown is not drawn, so it cannot be clicked.
  const int16_t other_half_zone = 40;  // on half 1 while half 0 is shown
  party.world_map_half = 0;
  party.zone_state[other_half_zone] = 3;
  campaign.world_zones[other_half_zone].on_world_map = 1;
  campaign.world_zones[other_half_zone].map_point = {500, 500};
  campaign.world_zones[1].neighbours[2] = other_half_zone;
  const int16_t before = world_map_zone;
  handle_world_map_click(510, 510, -1);
  EXPECT_EQ(world_map_zone, before);

  handle_world_map_click(0, 0, 100);
  EXPECT_EQ(screen_mode, screen_exploring);
  EXPECT_EQ(game_mode, 2);
}

}  // namespace

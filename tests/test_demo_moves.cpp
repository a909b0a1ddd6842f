// Long walks across the demo's zones, as a click at the edge of the view
// orders them: beyond the cell search's reach a move goes by the zones'
// navigation points, so every zone needs them over its open ground.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/main_loop.h"
#include "core/timers.h"
#include "core/movement.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/vision.h"
#include "core/world_update.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_table.h"
#include "platform/headless.h"
#include "script_test_support.h"
#include "tests/demo_campaign_fixture.h"
#include "ui/map_clicks.h"
#include "ui/window_slots.h"

namespace {

struct long_walk {
  int16_t zone;
  int16_t entrance;
  int32_t from_x, from_y;  // tiles
  int32_t to_x, to_y;
};

// Each walk is over 35 cells (9 tiles) and bends round something.
const long_walk walks[] = {
    {0, 1, 8, 32, 24, 26},   // from the west road to the cottage door
    {0, 1, 8, 32, 52, 32},   // along the road to the way out east
    {0, 3, 54, 32, 42, 29},  // from the east road to the east cottage's door
    // In and out of the three cottages through their doors, opened as a
    // player opens them to get in.
    {0, 1, 22, 19, 13, 27},  // from the cottage's chest out to the forge
    {0, 1, 13, 27, 22, 19},  // and back in to the chest
    {0, 1, 17, 40, 8, 32},   // from inside the west cottage to the road
    {0, 3, 44, 23, 54, 32},  // from inside the east cottage to the road east
    {1, 3, 53, 32, 50, 14},  // through Marrow Wood's trees
    {2, 0, 32, 10, 32, 28},  // down Marrow Hollow's passage
};

struct DemoMoves : demo_campaign_fixture, ::testing::WithParamInterface<long_walk> {};

TEST_P(DemoMoves, ALongWalkReachesItsGoal) {
  const long_walk& w = GetParam();
  enter_demo_zone_alone(w.zone, w.entrance);
  for (int x = 0; x < zone_size_tiles; ++x)
    for (int y = 0; y < zone_size_tiles; ++y) mark_tile_explored(x, y);
  for (object_record& o : objects)
    if (object_exists(o) && is_door_object(o)) kill_object(o, 0);
  relocate_char(0, 256 * w.from_x + 64, 256 * w.from_y + 64);
  ptk_headless_set_clock(5000000);
  read_tick_count_now();
  reset_all_timers();
  clear_selection();
  select_char(0);
  script_test::reset_messages();
  const int32_t gx = 256 * w.to_x + 64, gy = 256 * w.to_y + 64;
  move_selection(gx, gy);
  EXPECT_EQ(script_test::joined_messages().find("Can't get there"), std::string::npos)
      << script_test::joined_messages();
  const creature_record& hero = creatures[0];
  for (int step = 0; step < 6000 && hero.action_state != 0; ++step) {
    ptk_headless_advance_clock(16);
    read_tick_count_now();
    update_world();
  }
  EXPECT_LE(std::abs(hero.position.point.x - gx), 192) << "stopped at " << hero.position.point.x / 256 << ","
                                                       << hero.position.point.y / 256;
  EXPECT_LE(std::abs(hero.position.point.y - gy), 192);
}

INSTANTIATE_TEST_SUITE_P(Walks, DemoMoves, ::testing::ValuesIn(walks));

}  // namespace

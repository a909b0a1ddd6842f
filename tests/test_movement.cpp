// Group moves from a click, and the movement pass with its triggers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/blockage.h"
#include "core/movement.h"
#include "creatures/move_orders.h"
#include "creatures/walking.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "walking_test_support.h"

using namespace walking_test;

namespace {

// The message area is emptied and next_text_line put back to 0, so the first message a test causes
// lands in text_lines[0], where the tests look for it.
struct MovementTest : walking_world {
  void SetUp() override {
    walking_world::SetUp();
    clear_message_area();
    next_text_line = 0;
  }
};

// Replaces the whole selection: without the clear, members picked earlier in a test would still
// take part in the move.
void select_members(std::initializer_list<int16_t> members) {
  clear_selection();
  for (int16_t n : members) select_char(n);
}

TEST_F(MovementTest, OneMoverWalksToTheClickedCell) {
  creature_record& c = put_creature(0, 2560, 2560, 0);
  select_members({0});
  // The click lies 20 and 30 units inside a cell. The goal must be that cell's top-left corner,
  // (3200, 2560), and not the point clicked.
  move_selection(3200 + 20, 2560 + 30);
  EXPECT_EQ(c.action_state, 1);
  EXPECT_EQ(c.goals[0].x, 3200);
  EXPECT_EQ(c.goals[0].y, 2560);
}

TEST_F(MovementTest, ClicksThatDoNothing) {
  creature_record& c = put_creature(0, 2560, 2560, 0);
  select_members({0});
  // The grid is indexed by tile x, then tile y. The click at (12 * 256 + 10, 10 * 256 + 10) falls
  // in tile (12, 10), the one just hidden.
  explored_grid[12][10] = 0;
  move_selection(12 * 256 + 10, 10 * 256 + 10);
  EXPECT_EQ(c.action_state, 0) << "unexplored tile";
  // The boundary is given in tiles: the click at x = 30 * 256 is in tile 30, past the right edge
  // at 20.
  init_short_rect(loaded_zone.walking_boundary, 2, 2, 20, 20);
  move_selection(30 * 256, 10 * 256);
  EXPECT_EQ(c.action_state, 0) << "outside the walking boundary";
  clear_selection();
  move_selection(3200, 2560);
  EXPECT_EQ(c.action_state, 0) << "nobody selected";
  // None of these refused clicks may leave a message, so the first line is still empty.
  EXPECT_EQ(text_lines[0][0], 0);
}

TEST_F(MovementTest, AnUnreachableSpotIsReported) {
  // The column of walls at tile x 20 stands between the mover at tile 18 and the click at tile 22.
  // It must be long enough to leave no way round either end.
  draw_map(20, 0, {"#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#",
                   "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#",
                   "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#",
                   "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#",
                   "#", "#", "#", "#"});
  rebuild_whole_zone();
  put_creature(0, 18 * 256, 10 * 256, 0);
  select_members({0});
  move_selection(22 * 256, 10 * 256);
  // Only the 41 characters of the sentence are compared, so whatever follows them in the line
  // doesn't matter.
  EXPECT_STREQ(std::string(text_lines[0]).substr(0, 41).c_str(),
               "Move: Can't get there from where you are.");
}

// A leader 128 wide at (3200, 3200) covers 3200..3328 both ways. A blocker at (3264, 3264)
// overlaps that, but one cell up the box ends at y = 3264 and only touches it. A blocker at (3264,
// 3200) overlaps both of those places, and one cell left the box ends at x = 3264, just clear.
TEST_F(MovementTest, ALargeLeaderTakesTheFirstStandingPointCoveringTheClick) {
  const struct {
    int blocker_x, blocker_y;
    int x, y;
  } cases[] = {{-1, -1, 3200, 3200},        // the clicked cell itself
               {3264, 3264, 3200, 3136},    // then one up
               {3264, 3200, 3136, 3200}};   // then one left
  for (const auto& k : cases) {
    // Each case starts from fresh creatures. The numbers are written after construction so that it
    // can't overwrite them, and the blockage is cleared so the last case's blocker is gone.
    for (creature_record& c : creatures) construct_creature(c);
    for (int n = 0; n < creature_count; n++) creatures[n].number = int16_t(n);
    clear_blockage_arrays();
    creature_record& leader = put_creature(0, 2048, 2048, 0, 128);
    if (k.blocker_x >= 0) put_creature(20, k.blocker_x, k.blocker_y);
    select_members({0});
    move_selection(3200 + 5, 3200 + 5);
    EXPECT_EQ(leader.goals[0].x, k.x) << k.blocker_x;
    EXPECT_EQ(leader.goals[0].y, k.y) << k.blocker_x;
  }
}

TEST_F(MovementTest, SingleFileLinesUpOnOneOfTheEightDirections) {
  party.formation = 1;
  put_creature(0, 2048, 2048, 0);
  put_creature(1, 2048 - 128, 2048, 1);
  put_creature(2, 2048 - 256, 2048, 1);
  select_members({0, 1, 2});
  move_selection(2048 + 1500, 2048 + 400);  // not quite along an axis
  location g[3];
  for (int n = 0; n < 3; n++) {
    // A negative x would mean this member got no goal, and the comparisons below would then mean
    // nothing.
    ASSERT_GE(creatures[n].goals[0].x, 0) << n;
    g[n] = creatures[n].goals[0];
  }
  for (int n = 1; n < 3; n++) {
    int dx = g[n].x - g[0].x, dy = g[n].y - g[0].y;
    // The click is about 15 degrees off the x axis (400 against 1500), so the nearest of the eight
    // directions is straight toward larger x. The followers must therefore stand at smaller x than
    // the leader.
    EXPECT_TRUE(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) << n << ": " << dx << ", " << dy;
    EXPECT_LT(dx, 0) << "behind the leader";
  }
  EXPECT_EQ(creatures[1].arrival_facing, creatures[0].arrival_facing);
  for (int n = 0; n < 3; n++) EXPECT_EQ(creatures[n].ignore_collision, 0);
}

TEST_F(MovementTest, AMoverOnItsSpotOnlyTurnsAndACharmedOneStays) {
  party.formation = 3;  // spot 1 lies 6 x 48 beyond the destination
  put_creature(0, 2048, 2048, 0);
  // Spot 1 is at y = 3072 + 288 = 3360, which rounds down to the cell at 52 * 64 = 3328. Member 1
  // already stands there, so it has no way to walk.
  creature_record& b = put_creature(1, 2048, 3328, 1);
  creature_record& charmed = put_creature(2, 1024, 2048, 1);
  charmed.status_levels[5] = 3;
  b.facing = 0;
  select_members({0, 1, 2});
  move_selection(2048, 3072);
  EXPECT_EQ(creatures[0].action_state, 1);
  EXPECT_EQ(b.action_state, 0) << "already on spot 1";
  EXPECT_EQ(b.facing, 3) << "the group's facing, toward larger y";
  EXPECT_EQ(charmed.action_state, 0);
  EXPECT_NE(charmed.anim.type, 1) << "no walk started";
}

// Formations run from 0 to 3, and a number outside goes to the nearer end: 7 becomes 3, -2 becomes
// 0.
TEST_F(MovementTest, SetFormationClampsAndAnnounces) {
  set_formation(7);
  EXPECT_EQ(party.formation, 3);
  set_formation(-2);
  EXPECT_EQ(party.formation, 0);
}

TEST_F(MovementTest, EnteringAnAreaEndsThePassButWalkingAlongItDoesNot) {
  // One step of 32 takes member 0 from x = 2480 to 2512 and brings the right edge of its box past
  // 2560, where tile 10 and the area begin.
  creature_record& a = put_creature(0, 2560 - 80, 2560, 0);
  creature_record& b = put_creature(1, 4096, 4096, 1);
  init_short_rect(loaded_zone.areas[0], 10, 9, 11, 11);  // tiles 10..11 across
  loaded_zone.area_actions[0] = 5;
  ASSERT_TRUE(order_creature_move(0, 3200, 2560, 0, 1, 1, -1));
  ASSERT_TRUE(order_creature_move(1, 4096 + 512, 4096, 0, 1, 1, -1));
  update_movement();  // member 0 enters the area
  EXPECT_EQ(b.position.point.x, 4096) << "the pass ended before member 1";
  // An action below 100 starts a talk at that node; this zone has no dialogue.
  EXPECT_EQ(std::string(text_lines[0]).rfind("Talking Error: Dialogue script broken or absent.", 0), 0u);
  // Member 0 must already reach into the area here, or the second pass would test entering again
  // instead of walking inside.
  ASSERT_GT(a.position.box.right, 2560);
  update_movement();  // member 0 walks along inside it
  EXPECT_GT(b.position.point.x, 4096);
}

TEST_F(MovementTest, UnwatchedCreaturesHurryInCombat) {
  draw_map(14, 0, {"#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#",
                   "#", "#", "#", "#", "#"});
  rebuild_whole_zone();
  put_creature(0, 10 * 256, 10 * 256, 0);
  creature_record& c = put_creature(20, 16 * 256, 5 * 256);
  // The walk of 2000 is longer than the 13 steps of 32 (416) expected from one pass, and 30000
  // action points are plenty, so neither the goal nor the points cut the hurry short.
  ASSERT_TRUE(order_creature_move(20, 16 * 256, 5 * 256 + 2000, 0, 1, 1, -1));
  screen_mode = screen_combat;
  c.action_points = 30000;
  update_movement();
  EXPECT_EQ(c.position.point.y, 5 * 256 + 13 * 32) << "one step and twelve more";
}

TEST_F(MovementTest, TheHurriedStepsEndWithTheWalk) {
  draw_map(14, 0, {"#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#",
                   "#", "#", "#", "#", "#"});
  rebuild_whole_zone();
  put_creature(0, 10 * 256, 10 * 256, 0);
  creature_record& c = put_creature(20, 16 * 256, 5 * 256);
  // A walk of 96 is three steps of 32, fewer than the hurried pass could take, so the creature
  // must stop on its goal and not run past it.
  ASSERT_TRUE(order_creature_move(20, 16 * 256, 5 * 256 + 96, 0, 1, 1, -1));
  screen_mode = screen_combat;
  c.action_points = 3000;
  update_movement();
  EXPECT_EQ(c.position.point.y, 5 * 256 + 96);
  EXPECT_EQ(c.action_state, 0);
  EXPECT_GE(c.action_points, 3000 - 3 * 140) << "the three steps of the walk at most are paid";
}

}  // namespace

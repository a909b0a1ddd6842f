// Move orders: straight walks, planned routes, neighbour spots, far legs.
#include <gtest/gtest.h>

#include "core/blockage.h"
#include "core/path_finder.h"
#include "creatures/move_orders.h"
#include "creatures/walking.h"
#include "walking_test_support.h"

using namespace walking_test;

namespace {

struct MoveOrdersTest : walking_world {};

// As used in these tests, the fourth argument of an order allows a neighbouring spot when the goal
// has no room. The fifth is 0 to accept a straight walk only. The sixth is 1 for a new order and 0
// to continue with the goals already stored.
TEST_F(MoveOrdersTest, RefusedOrders) {
  creature_record& c = put_creature(20, 2560, 2560);
  EXPECT_FALSE(order_creature_move(20, 2560, 2560, 1, 1, 1, -1)) << "its own point";
  c.walk_speed = 0;
  EXPECT_FALSE(order_creature_move(20, 3000, 2560, 1, 1, 1, -1)) << "cannot walk";
  // Walking speed, and health further down, are put back before the next check so that each
  // refusal has a single cause.
  c.walk_speed = 32;
  c.health = -1;
  EXPECT_FALSE(order_creature_move(20, 3000, 2560, 1, 1, 1, -1)) << "dying";
  EXPECT_FALSE(order_creature_move(30, 3000, 2560, 1, 1, 1, -1)) << "empty slot";
  c.health = 10;
  EXPECT_FALSE(order_creature_move(20, 0, 0, 1, 1, 0, -1)) << "a continued order with no goal";
}

// The order is accepted although no walk starts: state 13 holds the goal while the pose runs, and
// the speed stays 0.
TEST_F(MoveOrdersTest, AnOrderDuringTheAttackPoseOnlyRecordsTheGoal) {
  creature_record& c = put_creature(20, 2560, 2560);
  c.anim.type = 3;
  EXPECT_TRUE(order_creature_move(20, 3200, 2560, 1, 1, 1, -1));
  EXPECT_EQ(c.action_state, 13);
  EXPECT_EQ(c.goals[0].x, 3200);
  EXPECT_EQ(c.position.speed, 0);
}

// The wall in column 12 stands between tiles 10 and 13 but not between 10 and 11. A straight walk
// gives an odd state and a planned route the even one after it, and the state before picks the
// pair: 11 leads to 3 for tile 11, and 4 leads to 4 for tile 13.
TEST_F(MoveOrdersTest, StraightWalksAndPlannedRoutesKeepTheirBaseState) {
  draw_map(12, 8, {"#", "#", "#"});
  rebuild_whole_zone();
  const struct {
    int16_t before;
    int16_t goal_tile_x;
    int16_t state;
  } cases[] = {{0, 11, 1}, {11, 11, 3}, {6, 11, 5}, {16, 11, 7},
               {0, 13, 2}, {4, 13, 4}, {12, 13, 6}, {15, 13, 8}};
  for (const auto& k : cases) {
    // The creature is placed anew for every case, and its earlier state is written after that, so
    // that nothing is left over from the previous walk.
    creature_record& c = put_creature(20, 10 * 256, 9 * 256);
    c.action_state = k.before;
    ASSERT_TRUE(order_creature_move(20, k.goal_tile_x * 256, 9 * 256, 0, 1, 1, -1)) << k.before;
    EXPECT_EQ(c.action_state, k.state) << k.before << " to tile " << k.goal_tile_x;
    EXPECT_EQ(c.anim.type, 1);
    EXPECT_EQ(c.position.speed, 32);
  }
}

TEST_F(MoveOrdersTest, StraightOnlyBehindAWallIsRefused) {
  draw_map(12, 8, {"#", "#", "#"});
  rebuild_whole_zone();
  put_creature(20, 10 * 256, 9 * 256);
  EXPECT_FALSE(order_creature_move(20, 13 * 256, 9 * 256, 0, 0, 1, -1));
  EXPECT_TRUE(order_creature_move(20, 13 * 256, 9 * 256, 0, 2, 1, -1));
  EXPECT_EQ(creatures[20].action_state, 2);
}

TEST_F(MoveOrdersTest, AGoalWithoutRoomTakesTheNearestNeighbourSpot) {
  put_creature(20, 2560, 2560);
  put_creature(21, 3200, 2560);  // stands on the goal
  EXPECT_FALSE(order_creature_move(20, 3200, 2560, 0, 1, 1, -1));
  ASSERT_TRUE(order_creature_move(20, 3200, 2560, 1, 1, 1, -1));
  // One footprint width away; directions 1 and 2 are equally near, and 1 comes first.
  EXPECT_EQ(creatures[20].destination.x, 3136);
  // The footprint is 64 wide, so the spot is 3200 - 64 = 3136 and 2560 - 64 = 2496, diagonally off
  // the goal.
  EXPECT_EQ(creatures[20].destination.y, 2496);
}

TEST_F(MoveOrdersTest, RouteWaypointsAreStringPulled) {
  draw_map(12, 8, {"#", "#", "#"});
  rebuild_whole_zone();
  creature_record& c = put_creature(20, 11 * 256, 9 * 256);
  ASSERT_TRUE(plan_creature_route(20, 13 * 256, 9 * 256, 0));
  int n = 0;
  while (n < creature_route_length && c.route[n].x != -1) n++;
  EXPECT_GE(n, 2);
  EXPECT_LT(n, path_count) << "fewer waypoints than path points";
  EXPECT_EQ(c.route[n - 1].x, 13 * 256);
  // Walking starts toward the first waypoint, and the last one is the exact goal. A point with x
  // of -1 ends the list unless the list is full.
  EXPECT_EQ(c.destination.x, c.route[0].x);
  for (int k = 0; k + 1 < n; k++)
    EXPECT_FALSE(c.route[k].x == c.route[k + 1].x && c.route[k].y == c.route[k + 1].y);
  EXPECT_EQ(c.ignore_collision, 0);
}

TEST_F(MoveOrdersTest, ARouteOfOnePointIsNoRoute) {
  creature_record& c = put_creature(20, 2560, 2560);
  // Both points lie in the same 64-unit cell (2560 / 64 and 2570 / 64 both give 40), so the path
  // has one point. Neither this nor the negative goal counts as a retry, unlike the search into
  // the blocked cell below.
  EXPECT_FALSE(plan_creature_route(20, 2570, 2570, 0));
  EXPECT_FALSE(plan_creature_route(20, -5, 2570, 0));
  EXPECT_EQ(c.move_retries, 0);
  draw_cells(50, 40, {"#"});
  EXPECT_FALSE(plan_creature_route(20, 50 * 64, 40 * 64, 0));
  EXPECT_EQ(c.move_retries, 1) << "a failed search counts a retry";
}

TEST_F(MoveOrdersTest, FarGoalsWalkInLegsOverTheNavigationPoints) {
  add_nav_point(0, 10, 10, {1});
  add_nav_point(1, 18, 10, {0, 2});
  add_nav_point(2, 26, 10, {1});
  creature_record& c = put_creature(20, 10 * 256 + 64, 10 * 256 + 64);
  // The points are linked in a chain 0-1-2. Each becomes a goal at its tile times 256 plus 64, and
  // the ordered goal itself follows unchanged.
  ASSERT_TRUE(order_creature_move(20, 27 * 256, 10 * 256, 0, 1, 1, -1));
  // Point 0 is underfoot and point 1 in plain view, so the walk heads for 1.
  EXPECT_EQ(c.goals[0].x, 18 * 256 + 64);
  EXPECT_EQ(c.goals[1].x, 26 * 256 + 64);
  EXPECT_EQ(c.goals[2].x, 27 * 256) << "the final goal ends the list";
  EXPECT_EQ(c.goals[3].x, -1);
  EXPECT_EQ(c.action_state, 2);
}

TEST_F(MoveOrdersTest, ShortcutDropsAReachedOrSkippableGoal) {
  creature_record& c = put_creature(20, 2560, 2560);
  clear_goals(20);
  c.goals[0] = location{2800, 2560};
  c.goals[1] = location{4000, 2560};
  // The first goal is 240 away, inside 512, and is dropped. In the second case it is 1040 away but
  // the next one only about 841. In the third the next goal is 1440 away, farther than the first,
  // so nothing changes.
  shortcut_route(20);
  EXPECT_EQ(c.goals[0].x, 4000) << "within 512";
  clear_goals(20);
  c.goals[0] = location{3600, 2560};
  c.goals[1] = location{3400, 2600};
  shortcut_route(20);
  EXPECT_EQ(c.goals[0].x, 3400) << "the next goal is nearer and in sight";
  clear_goals(20);
  c.goals[0] = location{3600, 2560};
  c.goals[1] = location{4000, 2560};
  shortcut_route(20);
  EXPECT_EQ(c.goals[0].x, 3600);
}

// Fills a path of the loaded zone. All points are emptied first, since an empty point marks the
// end of a shorter path. The list must not hold more points than the record has room for.
void set_path(int16_t p, std::initializer_list<location> points) {
  zone_path_record& path = loaded_zone.paths[p];
  path.in_use = 1;
  for (location& l : path.points) set_location_none(l);
  int k = 0;
  for (location l : points) path.points[k++] = l;
}

// The creature stands 40 units from the last point. Without looping the path is finished and the
// call returns true; with looping it returns false and the goals start again from the first point.
TEST_F(MoveOrdersTest, FollowPathEndsAtTheLastPointOrLoopsBack) {
  set_path(3, {{2560, 2560}, {3072, 2560}, {3584, 2560}});
  creature_record& c = put_creature(20, 3584, 2600);
  EXPECT_TRUE(follow_path(20, 3, 0)) << "within 256 of the last point";
  EXPECT_FALSE(follow_path(20, 3, 1));
  EXPECT_EQ(c.goals[0].x, 2560) << "looping goes on to the first point";
  EXPECT_EQ(c.goals[1].x, 3072);
  // Paths 12 and 4 were not filled here; both count as finished, so a follower does not wait on
  // them.
  EXPECT_TRUE(follow_path(20, 12, 0));
  EXPECT_TRUE(follow_path(20, 4, 0)) << "a path with no points";
}

// The points are 512 apart. Point 1 costs 512 + 1536 = 2048 and point 3 costs 1536 + 512 = 2048,
// so the tie goes to point 3 at x 4096. Point 4 would be 2048 away.
TEST_F(MoveOrdersTest, FollowPathJoinsAtTheBestPointInReach) {
  set_path(3, {{2560, 2560}, {3072, 2560}, {3584, 2560}, {4096, 2560}, {4608, 2560}});
  creature_record& c = put_creature(20, 2560, 2560);
  EXPECT_FALSE(follow_path(20, 3, 0));
  // Distance plus the rest of the path ties from point 1 on; the later point
  // wins, and point 4 is beyond reach.
  EXPECT_EQ(c.goals[0].x, 4096);
  EXPECT_EQ(c.goals[1].x, 4608);
  EXPECT_EQ(c.goals[2].x, -1);
  EXPECT_EQ(c.action_state, 2) << "paths are walked around creatures";
  EXPECT_FALSE(follow_path(20, 3, 0)) << "on its way";
}

TEST_F(MoveOrdersTest, WalkSpeedDoublesInCombat) {
  put_creature(20, 2560, 2560);
  EXPECT_EQ(get_creature_walk_speed(20), 32);
  screen_mode = screen_combat;
  EXPECT_EQ(get_creature_walk_speed(20), 64);
}

}  // namespace

namespace {

struct MoveOrderFaults : walking_world {};

// A refused order leaves the walk under way exactly as it was.
TEST_F(MoveOrderFaults, ARefusedOrderKeepsTheOldGoalsAndRoute) {
  draw_map(12, 6, {"#", "#", "#", "#", "#"});
  draw_map(20, 12, {"#"});
  rebuild_whole_zone();
  creature_record& c = put_creature(20, 11 * 256, 8 * 256);
  ASSERT_TRUE(order_creature_move(20, 13 * 256, 8 * 256, 0, 1, 1, 3));
  ASSERT_EQ(c.action_state, 2);
  // These are copies, so they still show the walk as it was after the two refused orders below.
  const location goal = c.goals[0], first = c.route[0], destination = c.destination;
  const int16_t facing = c.arrival_facing;
  EXPECT_FALSE(order_creature_move(20, 20 * 256, 12 * 256, 0, 1, 1, -1)) << "into a wall";
  EXPECT_FALSE(order_creature_move(20, 11 * 256, 8 * 256, 0, 1, 1, -1)) << "its own point";
  EXPECT_EQ(c.goals[0].x, goal.x);
  EXPECT_EQ(c.goals[0].y, goal.y);
  EXPECT_EQ(c.route[0].x, first.x);
  EXPECT_EQ(c.destination.x, destination.x);
  EXPECT_EQ(c.arrival_facing, facing);
  EXPECT_EQ(c.action_state, 2);
}

// Map column 0 is a real place: a goal there is in use and is reached.
TEST_F(MoveOrderFaults, AGoalInColumnZeroIsWalkedTo) {
  // The wall in column 1 makes this a planned route, not a straight walk. Coordinate 0 must count
  // as a real goal all along it, because unused points are marked with -1.
  draw_map(1, 3, {"#", "#", "#"});
  rebuild_whole_zone();
  creature_record& c = put_creature(20, 2 * 256, 4 * 256);
  ASSERT_TRUE(order_creature_move(20, 0, 4 * 256, 0, 1, 1, -1));
  EXPECT_TRUE(goal_in_use(c.goals[0]));
  walk_until_stopped(20, step_creature_movement);
  EXPECT_EQ(c.position.point.x, 0);
  EXPECT_EQ(c.position.point.y, 4 * 256);
}

// The cell search refuses goals 36 cells or more away; a continued order to
// a goal 9-10 tiles off behind a wall goes by the navigation points instead
// of failing every time.
TEST_F(MoveOrderFaults, AReplanBeyondTheCellSearchTakesTheNavigationPoints) {
  draw_map(15, 2, {"#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#"});
  rebuild_whole_zone();
  // The wall covers rows 2 to 12 of column 15, and the middle point at row 14 leads round its
  // lower end. The outer points get -1 for the neighbour they lack.
  const location points[3] = {{10, 10}, {15, 14}, {20, 10}};
  for (int16_t n = 0; n < 3; n++) {
    nav_point_record& p = loaded_zone.nav_points[n];
    p.in_use = 1;
    p.where = points[n];
    p.links[0] = int16_t(n - 1);
    p.links[1] = int16_t(n + 1 < 3 ? n + 1 : -1);
  }
  creature_record& c = put_creature(20, 10 * 256, 10 * 256);
  for (location& g : c.goals) set_location_none(g);
  // 19.5 * 256 = 4992, which is 2432 from the creature, or 38 cells of 64: just past the limit of
  // the cell search.
  c.goals[0] = location{int(19.5 * 256), 10 * 256};  // 38 cells away
  c.goals[1] = location{22 * 256, 10 * 256};
  c.action_state = 1;
  // The coordinates 0, 0 are not used, since a continued order takes its goal from the stored
  // list.
  ASSERT_TRUE(order_creature_move(20, 0, 0, 1, 1, 0, -1));
  EXPECT_EQ(c.action_state, 2);
  int last = 0;
  while (last + 1 < creature_route_length && goal_in_use(c.goals[last + 1])) last++;
  // The legs in front may be replaced by navigation points, so the test looks for the last goal in
  // use and not for a fixed index.
  EXPECT_EQ(c.goals[last].x, 22 * 256) << "the order's final goal is kept";
}

// Dropping a leg needs the creature's footprint to get through, not a sight line.
TEST_F(MoveOrderFaults, AShortcutTestsTheFootprint) {
  // Two posts that block movement only, with a gap of 64 at the creature's
  // row: sight passes everywhere, a 128 box does not.
  blockage_test::place_object(0, 5, blockage_test::rect(2560, 1536, 2624, 2048), 2);
  // This post starts at y 2112 and the other ends at 2048, which leaves the gap of 64.
  blockage_test::place_object(1, 5, blockage_test::rect(2560, 2112, 2624, 2560), 2);
  rebuild_whole_zone();
  const struct {
    int size;
    bool dropped;
  } cases[] = {{64, true}, {128, false}};
  for (const auto& k : cases) {
    creature_record& c = put_creature(20, 9 * 256, 8 * 256, 3, k.size);
    c.goals[0] = location{9 * 256, 8 * 256 - 1024};
    // The first goal is 1024 away, beyond the 512 that would drop it outright, and this one is
    // nearer at 640 behind the posts. Only the footprint can then decide: 64 fits the gap, 128
    // does not.
    c.goals[1] = location{9 * 256 + 640, 8 * 256};
    shortcut_route(20);
    EXPECT_EQ(c.goals[0].x == 9 * 256 + 640, k.dropped) << k.size;
  }
}

}  // namespace

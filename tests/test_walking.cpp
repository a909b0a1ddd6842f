// Walking steps: arrival, facing, slides, swaps, re-plans and the combat cost.
#include <gtest/gtest.h>

#include "core/blockage.h"
#include "creatures/actions.h"
#include "creatures/move_orders.h"
#include "creatures/walking.h"
#include "creatures/combat.h"
#include "draw/ground_marks.h"
#include "walking_test_support.h"

using namespace walking_test;

namespace {

struct WalkingTest : walking_world {};

TEST_F(WalkingTest, AStraightWalkArrivesAndTakesTheArrivalFacing) {
  // An arrival facing of -1 leaves the creature facing the way it walked, while any other value
  // here replaces that on arrival.
  const struct {
    int16_t arrival;
    int16_t facing;
  } cases[] = {{3, 3}, {-1, 4}};  // toward larger x and larger y: facing 4
  for (const auto& k : cases) {
    creature_record& c = put_creature(20, 2560, 2560);
    c.facing = 0;
    ASSERT_TRUE(order_creature_move(20, 2560 + 640, 2560 + 640, 0, 1, 1, k.arrival));
    walk_until_stopped(20, step_creature_movement);
    EXPECT_EQ(c.position.point.x, 3200);
    EXPECT_EQ(c.position.point.y, 3200);
    EXPECT_EQ(c.action_state, 0);
    EXPECT_EQ(c.facing, k.facing) << k.arrival;
    EXPECT_EQ(c.position.speed, 0);
    // Arrival must clear the goal, the speed and the collision flag as well as the state, or a
    // later order would start from leftovers of this walk.
    EXPECT_EQ(c.goals[0].x, -1);
    EXPECT_EQ(c.ignore_collision, 0);
  }
}

TEST_F(WalkingTest, APlannedRouteLeadsAroundAWall) {
  // The wall fills x = 12 from y = 6 to 10, squarely between start and goal. State 2 marks a walk
  // along a planned route, where a clear line gives state 1.
  draw_map(12, 6, {"#", "#", "#", "#", "#"});
  rebuild_whole_zone();
  creature_record& c = put_creature(20, 11 * 256, 8 * 256);
  ASSERT_TRUE(order_creature_move(20, 13 * 256, 8 * 256, 0, 1, 1, -1));
  EXPECT_EQ(c.action_state, 2);
  walk_until_stopped(20, step_creature_movement);
  EXPECT_EQ(c.position.point.x, 13 * 256);
  EXPECT_EQ(c.position.point.y, 8 * 256);
  EXPECT_EQ(c.action_state, 0);
}

TEST_F(WalkingTest, AFarWalkGoesLegByLegToTheFinalGoal) {
  const int tiles[3] = {10, 18, 26};
  for (int16_t n = 0; n < 3; n++) {
    // Three navigation points, given in tiles, form a chain along y = 10. The links hold neighbour
    // indices, and -1 closes the chain at both ends.
    nav_point_record& p = loaded_zone.nav_points[n];
    p.in_use = 1;
    p.where = location{tiles[n], 10};
    p.links[0] = int16_t(n - 1);
    p.links[1] = int16_t(n + 1 < 3 ? n + 1 : -1);
  }
  creature_record& c = put_creature(20, 10 * 256, 10 * 256);
  ASSERT_TRUE(order_creature_move(20, 27 * 256, 10 * 256 + 128, 0, 1, 1, -1));
  walk_until_stopped(20, step_creature_movement, 2000);
  EXPECT_EQ(c.position.point.x, 27 * 256);
  EXPECT_EQ(c.position.point.y, 10 * 256 + 128);
  EXPECT_EQ(c.action_state, 0);
}

TEST_F(WalkingTest, TheArrivalStateFollowsThePurposeOfTheWalk) {
  const struct {
    int16_t before, ability, after;
  } cases[] = {{11, -1, 11}, {12, -1, 12}, {15, -1, 15}, {15, 2, 16}, {0, -1, 0}};
  for (const auto& k : cases) {
    creature_record& c = put_creature(20, 2560, 2560);
    // The state and ability are set before the order because they carry the purpose that decides
    // the state on arrival. State 15 becomes 16 only when an ability is set.
    c.action_state = k.before;
    c.number_of_ability_being_used = k.ability;
    ASSERT_TRUE(order_creature_move(20, 2560 + 256, 2560, 0, 1, 1, -1));
    walk_until_stopped(20, step_creature_movement);
    EXPECT_EQ(c.action_state, k.after) << k.before;
  }
}

TEST_F(WalkingTest, SlidesAlongTheFartherAxisFirst) {
  creature_record& c = put_creature(20, 2560, 2560);
  put_creature(21, 2560 + 40, 2560 + 70);  // in the way of a diagonal step only
  // The goal is 640 away in x and 128 in y, so x is tried first. The step of 32 keeps the lower
  // edge at 2624, clear of the other creature's top at 2630.
  c.destination = location{2560 + 640, 2560 + 128};
  set_motion_speed(c.position, 32);
  c.ignore_collision = 1;  // as during a step
  EXPECT_TRUE(slide_creature_along_axis(20, 0));
  EXPECT_EQ(c.position.point.x, 2592);
  EXPECT_EQ(c.position.point.y, 2560);
  c.destination = location{2592, 2560};
  EXPECT_FALSE(slide_creature_along_axis(20, 0)) << "no nearer on that axis";
  // Only 10 units remain, so the step of 32 is cut to 10.
  c.destination = location{2592 + 10, 2560};
  EXPECT_TRUE(slide_creature_along_axis(20, 0));
  EXPECT_EQ(c.position.point.x, 2602) << "never past the destination";
}

TEST_F(WalkingTest, ABlockedStepSlidesPastACreature) {
  creature_record& c = put_creature(20, 2560, 2560);
  ASSERT_TRUE(order_creature_move(20, 2560 + 1024, 2560 + 128, 0, 1, 1, -1));
  // The obstacle is placed after the order so that the route is not planned around it. The
  // walker's lower edge is at 2624 and the obstacle starts at 2625: moving along x alone fits,
  // while the slight downward drift of the direct line does not.
  put_creature(21, 2600, 2625);  // steps in after the order, below the straight line
  const int before_x = c.position.point.x;
  step_creature_movement(20);
  EXPECT_GT(c.position.point.x, before_x);
  EXPECT_EQ(c.position.point.y, 2560) << "moved along x only";
}

TEST_F(WalkingTest, ACreatureHeadOnThatCannotBeSlidPastIsWalkedAround) {
  creature_record& c = put_creature(20, 2560, 2560);
  ASSERT_TRUE(order_creature_move(20, 2560 + 1024, 2560, 0, 1, 1, -1));
  EXPECT_EQ(c.action_state, 1);
  // The goal has the same y, so sliding along y brings nothing, and x is blocked after 16 units.
  // That leaves a new plan, seen as the change from state 1 to 2.
  put_creature(21, 2560 + 80, 2560);  // straight ahead: no axis gets nearer
  step_creature_movement(20);
  EXPECT_EQ(c.action_state, 2) << "re-planned around the creature";
}

TEST_F(WalkingTest, PartyMembersSwapWithOneStandingNearerTheWaypoint) {
  creature_record& a = put_creature(0, 2560, 2560, 0);
  creature_record& b = put_creature(1, 2560 + 70, 2560, 1);
  ASSERT_TRUE(order_creature_move(0, 2560 + 512, 2560, 0, 1, 1, -1));
  step_creature_movement(0);
  // The walker takes the other's exact place, 2630, which is not on the 64-unit grid, while the
  // displaced member is aligned to it.
  EXPECT_EQ(a.position.point.x, 2630);
  EXPECT_EQ(b.position.point.x % 64, 0) << "the other is put on its grid point";
  EXPECT_LE(b.position.point.x, 2560);
}

TEST_F(WalkingTest, AComputerCreatureBlockedByAWallGivesUpOnItsGridPoint) {
  draw_map(11, 8, {"#"});
  rebuild_whole_zone();
  creature_record& c = put_creature(20, 2560 + 100, 2048 + 10);
  // A straight walk into the wall: the walk was ordered before the wall stood.
  c.destination = location{11 * 256 + 128, 2048 + 10};
  clear_goals(20);
  c.goals[0] = c.destination;
  c.action_state = 1;
  start_walk_animation(20, 1);
  aim_at_point(c.position, c.destination.x, c.destination.y, 32);
  walk_until_stopped(20, step_creature_movement);
  EXPECT_EQ(c.action_state, 0);
  EXPECT_EQ(c.position.point.x % 64, 0);
  EXPECT_EQ(c.position.point.y % 64, 0);
  // The wall's left edge is at 2816, so the 64-wide creature must be aligned to a grid point that
  // does not overlap it.
  EXPECT_LE(c.position.point.x + 64, 11 * 256);
}

TEST_F(WalkingTest, APartyMemberBlockedByAWallWaitsAndRetries) {
  draw_map(11, 8, {"#"});
  rebuild_whole_zone();
  creature_record& c = put_creature(0, 2560 + 100, 2048 + 10, 0);
  c.destination = location{11 * 256 + 128, 2048 + 10};
  clear_goals(0);
  c.goals[0] = c.destination;
  c.action_state = 1;
  start_walk_animation(0, 1);
  aim_at_point(c.position, c.destination.x, c.destination.y, 32);
  // This walk does not stop by itself in that time, so the limit of 40 steps ends the loop while
  // the member is still waiting on its first retry.
  walk_until_stopped(0, step_creature_movement, 40);
  EXPECT_EQ(c.anim.type, 11) << "the wait";
  EXPECT_EQ(c.move_retries, 1);
  EXPECT_EQ(c.action_state, 1);
}

TEST_F(WalkingTest, CombatWalksEndWhenTheActionPointsRunLow) {
  creature_record& c = put_creature(20, 2560, 2560);
  ASSERT_TRUE(order_creature_move(20, 2560 + 640, 2560, 0, 1, 1, -1));
  screen_mode = screen_combat;
  // A step costs 140, yet having exactly that much is not enough: the walk ends before moving and
  // the remainder is dropped to 0.
  c.action_points = 140;
  step_creature_movement(20);
  EXPECT_EQ(c.action_state, 0);
  EXPECT_EQ(c.action_points, 0);
  EXPECT_EQ(c.position.point.x, 2560);
}

TEST_F(WalkingTest, ACombatWalkEndingIdleDropsAPartActionPoint) {
  creature_record& c = put_creature(20, 2560, 2560);
  ASSERT_TRUE(order_creature_move(20, 2560 + 128, 2560, 0, 1, 1, -1));
  screen_mode = screen_combat;
  c.action_points = 600;
  walk_until_stopped(20, step_creature_movement);
  EXPECT_EQ(c.action_state, 0);
  // Four steps of 140 would leave 40 of the 600, and no number of steps uses it up exactly, so
  // zero shows that the rest was discarded.
  EXPECT_EQ(c.action_points, 0);
}

TEST_F(WalkingTest, RelocateRebuildsBothPlaces) {
  creature_record& c = put_creature(20, 2560, 2560);
  // Passability cells are 64 units wide, so 2560 is cell 40 and 4096 is cell 64. Missing either
  // rebuild would leave a ghost obstacle or an unblocked creature.
  EXPECT_TRUE(is_passability_cell_blocked(40, 40, passability_full_plane));
  relocate_creature(20, 4096, 4096, 2592, 0);  // faced from where it stood
  EXPECT_EQ(c.position.point.x, 4096);
  EXPECT_FALSE(is_passability_cell_blocked(40, 40, passability_full_plane));
  EXPECT_TRUE(is_passability_cell_blocked(64, 64, passability_full_plane));
  // Seen from the old box centre (2592, 2592) the target (2592, 0) is straight up. From the new
  // place it would also lie toward smaller x, giving away a facing computed after the move.
  EXPECT_EQ(c.facing, 7) << "toward smaller y";
}

}  // namespace

namespace {

struct WalkingFaults : walking_world {};

// Two creatures of different sizes swap only where both boxes fit.
TEST_F(WalkingFaults, PartyMembersSwapOnlyWhereBothFit) {
  draw_map(11, 8, {"#"});
  rebuild_whole_zone();
  const struct {
    int small_x;
    bool swapped;
  } cases[] = {
      {10 * 256 + 192, false},  // the big one would stand in the wall at tile 11
      {9 * 256, true},
  };
  for (const auto& k : cases) {
    creature_record& big = put_creature(0, k.small_x - 256, 8 * 256, 0, 128);
    creature_record& small = put_creature(1, k.small_x, 8 * 256, 1);
    const location big_at = big.position.point, small_at = small.position.point;
    EXPECT_EQ(swap_creature_places(0, 1), k.swapped) << k.small_x;
    if (k.swapped) {
      EXPECT_EQ(big.position.point.x, small_at.x);
    } else {
      // A refused swap must leave both creatures where they were, with neither half moved.
      EXPECT_EQ(big.position.point.x, big_at.x);
      EXPECT_EQ(small.position.point.x, small_at.x);
    }
    // Both slots are reset and renumbered and the blockage rebuilt, so that boxes from this case
    // do not obstruct the next.
    construct_creature(creatures[0]);
    construct_creature(creatures[1]);
    creatures[0].number = 0;
    creatures[1].number = 1;
    rebuild_whole_zone();
  }
}

// In combat a step costs 140 only when the creature moved.
TEST_F(WalkingFaults, CombatStepsArePaidOnlyWhenTheCreatureMoved) {
  creature_record& c = put_creature(20, 2560, 2560);
  ASSERT_TRUE(order_creature_move(20, 2560 + 640, 2560, 0, 1, 1, -1));
  screen_mode = screen_combat;
  c.action_points = 5000;
  // The wait comes first, so a charge made per call instead of per movement would show up before
  // the creature has moved.
  start_walk_wait(20);
  step_creature_movement(20);
  EXPECT_EQ(c.action_points, 5000) << "a wait costs nothing";
  start_walk_animation(20, 1);
  step_creature_movement(20);
  EXPECT_GT(c.position.point.x, 2560);
  EXPECT_EQ(c.action_points, 5000 - 140);
}

TEST_F(WalkingFaults, StoppingRemovesTheWalkCircle) {
  creature_record& c = put_creature(20, 2560, 2560);
  ASSERT_TRUE(order_creature_move(20, 2560 + 320, 2560, 0, 1, 1, -1));
  // Clearing the marks first makes the new circle land in slot 0, and asserting that it exists
  // keeps the final check from passing on an empty slot.
  clear_ground_marks();
  make_ground_mark_for_creature(20, 2560 + 320, 2560, walk_circle_mark, 32);
  ASSERT_TRUE(ground_mark_exists(ground_marks[0]));
  walk_until_stopped(20, step_creature_movement);
  EXPECT_EQ(c.action_state, 0);
  EXPECT_FALSE(ground_mark_exists(ground_marks[0]));
}

}  // namespace

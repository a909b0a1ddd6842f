// The per-step action machine: states and events, the launch frame, waits
// that resume a walk, special animations, deaths and the distance stop.
#include <gtest/gtest.h>

#include "attack_test_support.h"
#include "creatures/actions.h"
#include "creatures/damage.h"
#include "creatures/move_orders.h"
#include "draw/anim_state.h"

using namespace attack_test;

namespace {

// Drives creatures through their action states by hand and checks what each step leaves in the
// record. Tests place a creature with put(), set its state, animation or goal directly or through
// order_creature_move, advance the shared clock now_ms, and then call update_creature_action, or
// animate_all for a whole world step. The clock has to move before the call, since waits and poses
// end by elapsed time. The last group uses no clock: it sets status levels, calls
// update_status_auras and counts the particles left on the creature.
struct CreatureActions : attack_world {
  // Steps the machine at 16 ms spacing for the given time.
  static void run_for(int16_t n, uint32_t ms) {
    // The clock moves before each update, in whole steps, so the time is rounded up: 400 ms gives
    // 25 steps, while 50 ms would give 4 steps and 64 ms.
    for (uint32_t t = 0; t < ms; t += 16) {
      now_ms += 16;
      update_creature_action(n);
    }
  }
};

TEST_F(CreatureActions, StateQueriesByState) {
  struct row {
    int16_t state;
    bool attack, use_object, approach, route, acting;
  };
  // States 11, 12, 15 and 16 still answer to their kind but do not count as acting, and 13 belongs
  // to no kind at all. All of them still count as having an action state.
  const row rows[] = {
      {0, false, false, false, false, false},  {1, false, false, false, false, true},
      {2, false, false, false, true, true},    {3, true, false, false, false, true},
      {4, true, false, false, true, true},     {5, false, true, false, false, true},
      {6, false, true, false, true, true},     {7, false, false, true, false, true},
      {8, false, false, true, true, true},     {11, true, false, false, false, false},
      {12, false, true, false, false, false},  {13, false, false, false, false, false},
      {15, false, false, true, false, false},  {16, false, false, true, false, false},
  };
  creature_record& c = put(20, hostile_type, 2560, 2560, 10);
  for (const row& r : rows) {
    // The kind queries take the state as a value, while is_acting and has_action_state take the
    // creature's slot, so the state has to be in the record before those two are asked.
    c.action_state = r.state;
    EXPECT_EQ(is_attack_action_state(r.state), r.attack) << r.state;
    EXPECT_EQ(is_use_object_action_state(r.state), r.use_object) << r.state;
    EXPECT_EQ(is_approach_creature_action_state(r.state), r.approach) << r.state;
    EXPECT_EQ(is_route_walk_action_state(r.state), r.route) << r.state;
    EXPECT_EQ(is_acting(20), r.acting) << r.state;
    EXPECT_EQ(has_action_state(20), r.state != 0) << r.state;
  }
}

// The attack lands exactly once, on the frame its attack slot names, held
// inside the pose; a pose that ends first lands at its end.
TEST_F(CreatureActions, AnAttackPoseLandsOnceOnItsLaunchFrame) {
  struct row {
    int16_t kind, launch, frames, mode, expected_frame;
  };
  // The launch frame is held between 1 and the last frame of the pose. With four frames, launch 9
  // becomes 3 in mode 0, but 7 in mode 1, where the pose counts 0 to 7.
  const row rows[] = {
      {0, 3, 4, 0, 3},   // launch step 3
      {11, 3, 4, 0, 1},  // kinds 11 and 22 land on frame 1 whatever the step
      {22, 3, 4, 0, 1},
      {0, 9, 4, 0, 3},   // beyond the pose: held to its last frame
      {0, 9, 4, 1, 7},   // forward and back: eight frames
      {0, 0, 4, 0, 1},   // frame 0 never comes again: held to 1
      {0, 2, 1, 0, 0},   // a one-frame pose ends before any frame change
  };
  for (const row& r : rows) {
    creature_record& c = put(20, hostile_type, 2560, 2560, 10);
    ability(strike_ability).ab_abil_type = r.kind;
    set_slot(hostile_type, 0, strike_ability, r.launch);
    // Zero selects attack slot 0, the one set_slot has just filled. A negative value means that no
    // attack is waiting to land.
    c.attack_in_use = 0;
    c.number_of_ability_being_used = strike_ability;
    start_anim(c.anim, now_ms, 3, r.frames, 2, r.mode, 50);
    int landed_at = -1, landings = 0;
    // The type is tested before the step, so a landing in the very step that ends the pose is
    // still seen below. The bound of 80 steps is 1280 ms, well past eight frames of 50 ms, and
    // ends the loop if the pose never does.
    for (int t = 0; t < 80 && c.anim.type == 3; t++) {
      now_ms += 16;
      update_creature_action(20);
      if (c.attack_in_use < 0 && landed_at < 0) {
        landed_at = c.anim.frame;
        landings++;
        c.attack_in_use = -2;  // a second landing would reset it to -1
      }
      // After the first landing the field holds -2, so this counts nothing more unless a further
      // landing writes -1 over it.
      if (c.attack_in_use == -1) landings++;
    }
    EXPECT_EQ(landings, 1) << r.kind << " " << r.launch;
    EXPECT_EQ(landed_at, r.expected_frame) << r.kind << " " << r.launch << " " << r.frames;
  }
  ability(strike_ability).ab_abil_type = 0;
}

TEST_F(CreatureActions, APoseWithoutAnAbilityNumberIsDropped) {
  creature_record& c = put(20, hostile_type, 2560, 2560, 10);
  c.attack_in_use = 0;
  c.number_of_ability_being_used = -1;
  c.action_state = 11;
  start_anim(c.anim, now_ms, 3, 4, 2, 0, 50);
  message_watch watch;
  // 60 ms is more than the 50 ms frame time, so this single step is due a frame change and reaches
  // the check for the ability number.
  now_ms += 60;
  update_creature_action(20);
  EXPECT_EQ(c.action_state, 0);
  // An assertion that stops the test here keeps the next line from indexing an empty list.
  ASSERT_FALSE(watch.lines().empty());
  EXPECT_EQ(watch.lines()[0], "Error: number_of_ability_being_used not set.");
}

TEST_F(CreatureActions, APendingAttackDropsWhenTheTargetIsOutOfSight) {
  blockage_test::draw_map(12, 8, {"#", "#", "#"});
  blockage_test::rebuild_whole_zone();
  const struct {
    int target_x;
    int16_t state;
  } cases[] = {
      {11 * 256, 0},  // behind the wall
      {18 * 256, 0},  // more than six tiles away
  };
  for (const auto& k : cases) {
    creature_record& c = put(20, hostile_type, 10 * 256 + 128, 9 * 256, 10);
    // The target stands three tiles beyond target_x, at 256 units a tile: 11 + 3 puts it in column
    // 14, past the wall drawn at 12, and 18 + 3 in column 21, over ten tiles from the attacker at
    // 10.5.
    put(0, 0, k.target_x + 3 * 256, 9 * 256, 0);
    c.target = 0;
    c.action_state = 11;
    // With the animation idle no pose is playing, so state 11 stands for an attack that has yet to
    // begin.
    reset_anim_to_idle(c.anim);
    update_creature_action(20);
    EXPECT_EQ(c.action_state, k.state) << k.target_x;
  }
}

TEST_F(CreatureActions, FarFromThePartyNothingActsUnlessActingAtADistance) {
  put(0, 0, 256, 256, 0);
  for (int16_t act_at_dist : {0, 1}) {
    // The gap is 4097 units, one more than sixteen tiles of 256, which puts the creature just past
    // the distance at which it stops.
    creature_record& c = put(20, hostile_type, 256 + 4097, 256, 10);
    c.act_at_dist = act_at_dist;
    ASSERT_TRUE(order_creature_move(20, 256 + 4097 + 512, 256, 0, 1, 1, -1));
    update_creature_action(20);
    // A stopped creature loses its order outright: both the state and the walk animation are back
    // at 0, not merely paused.
    EXPECT_EQ(c.action_state, act_at_dist ? 1 : 0) << act_at_dist;
    EXPECT_EQ(c.anim.type, act_at_dist ? 1 : 0) << act_at_dist;
  }
}

// The check of the waiting creature: the wait ends on a world step of
// animate_all and the walk toward the order's last goal is taken up again.
TEST_F(CreatureActions, AWaitingCreatureResumesItsWalkOnTheWorldStep) {
  // The party member stands 512 units away on each axis, near enough that the distance stop does
  // not cut the wait short.
  put(0, 0, 2048, 2048, 0);
  creature_record& c = put(20, hostile_type, 2560, 2560, 10);
  ASSERT_TRUE(order_creature_move(20, 3200, 2560, 0, 1, 1, -1));
  start_walk_wait(20);
  ASSERT_EQ(c.anim.type, 11);
  now_ms += 200;
  animate_all(now_ms);
  EXPECT_EQ(c.anim.type, 11);
  // This makes 600 ms since the wait began. It was still running at 200 ms, so its end falls
  // between the two checks.
  now_ms += 400;
  animate_all(now_ms);
  EXPECT_EQ(c.anim.type, 1);
  EXPECT_EQ(c.action_state, 1);
  EXPECT_EQ(c.destination.x, 3200);
}

TEST_F(CreatureActions, AWaitThatCannotReorderRetriesThenStops) {
  put(0, 0, 2048, 2048, 0);
  creature_record& c = put(1, 0, 2560, 2560, 1);  // a party creation of the player
  c.goals[0] = location{2560, 2560};  // its own spot: every re-order fails
  c.action_state = 1;
  // Starting at 8 leaves two expiries to watch: the first failed re-order raises the count to 9
  // and waits again, and the next gives up, clearing the state and the count.
  c.move_retries = 8;
  start_anim(c.anim, now_ms, 11, 1, 0, 0, 400);
  now_ms += 500;
  update_creature_action(1);
  EXPECT_EQ(c.anim.type, 11) << "retry 9 still waits";
  EXPECT_EQ(c.move_retries, 9);
  now_ms += 500;
  update_creature_action(1);
  EXPECT_EQ(c.anim.type, 0);
  EXPECT_EQ(c.action_state, 0);
  EXPECT_EQ(c.move_retries, 0);
}

TEST_F(CreatureActions, ASpecialAnimationPlaysThenTheWalkGoesOn) {
  put(0, 0, 2048, 2048, 0);
  creature_record& c = put(20, hostile_type, 2560, 2560, 10);
  scen_library.graphic_templates[pose_template].tmp_num_icons[7] = 0;
  run_creature_animation(20, 7, 0, 50);
  EXPECT_EQ(c.action_state, 0) << "no frames: nothing plays";
  run_creature_animation(20, 12, 0, 50);
  EXPECT_EQ(c.action_state, 0) << "no such row";
  // The goal is written straight into the record with no move order given, so the walk that
  // follows the animation can only come from goals[0].
  c.goals[0] = location{3200, 2560};
  run_creature_animation(20, 6, 0, 50);
  EXPECT_EQ(c.action_state, 13);
  EXPECT_EQ(c.anim.type, 8);
  // The 400 ms outlast the animation yet leave the 640 units to the goal unfinished, so the
  // creature is caught walking, in state 1.
  run_for(20, 400);
  EXPECT_EQ(c.action_state, 1);
  EXPECT_EQ(c.anim.type, 1);
}

TEST_F(CreatureActions, ADeathThatEndsRemovesTheCreatureEvenFarAway) {
  put(0, 0, 256, 256, 0);
  creature_record& c = put(20, hostile_type, 256 + 5000, 256, 10);
  // Type 5 is the death animation. Its three frames of 50 ms take 150 ms, and it has to run on at
  // 5000 units, where an ordinary walk would be dropped.
  start_anim(c.anim, now_ms, 5, 3, 0, 0, 50);
  run_for(20, 400);
  EXPECT_FALSE(creature_exists(c));
}

TEST_F(CreatureActions, TargetsAndSightQueries) {
  creature_record& c = put(20, hostile_type, 2560, 2560, 10);
  put(21, hostile_type, 3072, 2560, 10);
  c.target = 21;
  EXPECT_TRUE(target_exists(20));
  EXPECT_EQ(get_target_box(20).left, 3072);
  // The number stays in the record while the queries answer false and give an empty box. It is the
  // next update that resets it to -1.
  c.target = 1005;
  EXPECT_FALSE(target_exists(20));
  EXPECT_EQ(get_target_box(20).right, 0);
  update_creature_action(20);
  EXPECT_EQ(c.target, -1) << "a target that names nothing is dropped";
  message_watch watch;
  EXPECT_FALSE(can_see_char(20, 130));
  EXPECT_EQ(watch.lines().at(0), "Error: Character num out of range in can_see_char.");
  EXPECT_TRUE(can_see_char(20, 21));
  EXPECT_EQ(get_creature_slot(&creatures[21]), 21);
  // This record is not an element of the creatures array, so it has no slot and the lookup answers
  // -1.
  static creature_record outside;
  EXPECT_EQ(get_creature_slot(&outside), -1);
  const int16_t facing = c.facing;
  const location centre = get_box_center(c.position);
  // A creature's own centre lies in no direction from it, so the facing has to stay as it was.
  face_point(20, centre.x, centre.y);
  EXPECT_EQ(c.facing, facing);
}

}  // namespace

namespace {

struct CreatureActionsColumnZero : attack_world {};

// Map column 0 is a real place: a walk toward x 0 goes on after a wait.
TEST_F(CreatureActionsColumnZero, AWaitResumesAWalkTowardColumnZero) {
  put(0, 0, 512, 2048, 0);
  creature_record& c = put(20, hostile_type, 512, 2560, 10);
  ASSERT_TRUE(order_creature_move(20, 0, 2560, 0, 1, 1, -1));
  start_walk_wait(20);
  // 600 ms is past the end of the wait, as in the earlier test of a resumed walk, so one update is
  // enough to take up the goal.
  now_ms += 600;
  update_creature_action(20);
  EXPECT_EQ(c.anim.type, 1);
  EXPECT_EQ(c.destination.x, 0);
}

}  // namespace

namespace {

struct StatusAuras : attack_world {
  static int count(int16_t n, int16_t kind) {
    int k = 0;
    // Counts only particles with motion 1, so others of the same kind on the creature would not
    // disturb the totals.
    for (const particle_record& p : creatures[n].particles)
      if (p.kind == kind && p.motion == 1) k++;
    return k;
  }
};

TEST_F(StatusAuras, AurasComeAndGoWithTheirStatuses) {
  creature_record& c = put(20, hostile_type, 2560, 2560, 10);
  c.status_levels[status_terrified] = 3;
  c.status_levels[status_dazed] = 2;
  update_status_auras(20);
  // The repeated call must add nothing: a set is three particles, and a second one would make the
  // count six.
  update_status_auras(20);
  EXPECT_EQ(count(20, 8), 3) << "one set for terror and daze together";
  c.status_levels[status_terrified] = 0;
  update_status_auras(20);
  EXPECT_EQ(count(20, 8), 3) << "daze still holds it";
  c.status_levels[status_dazed] = 0;
  update_status_auras(20);
  EXPECT_EQ(count(20, 8), 0);
  c.status_levels[status_blessed] = 4;
  // A level below zero also brings up the aura, so kind 14 is expected at -2 just as kind 15 is at
  // +4.
  c.status_levels[status_hasted] = -2;
  update_status_auras(20);
  EXPECT_EQ(count(20, 15), 3);
  EXPECT_EQ(count(20, 14), 3);
  c.status_levels[status_charmed] = 1;
  update_status_auras(20);
  EXPECT_EQ(count(20, 13), 3);
}

}  // namespace

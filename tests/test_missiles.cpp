// Missiles: launches, waits, speed, steering, arcs, walls, impacts, misses,
// sprays, spirals, rain, a full table and the shooter an impact is charged to.
#include <gtest/gtest.h>

#include <algorithm>

#include "attack_test_support.h"
#include "creatures/actions.h"
#include "creatures/combat.h"
#include "creatures/missiles.h"
#include "draw/anim_state.h"

using namespace attack_test;

namespace {

struct Missiles : attack_world {
  // Hands out the library record itself, not a copy, so a changed flight type or speed applies to
  // launches made after it.
  static projectile_type_record& projectile() {
    return scen_library_2.projectile_types[arrow_projectile];
  }
  // A missile without an ability from (x, y) toward (tx, ty).
  static int16_t shoot_at(int x, int y, int tx, int ty, int16_t delay = 0) {
    map_position_record from;
    place_map_position(from, x, y, 64, 64, 40, 50);
    return launch_missile_at(-1, arrow_projectile, tx, ty, &from, 0, 0, 0, 0, delay);
  }
  static int flown(const missile_record& m) { return get_distance(m.start_point, m.position.point); }
};

// With a delay of 5, five updates leave the missile in place on frame 0, and the sixth is the
// first to move it.
TEST_F(Missiles, ADelayedMissileWaitsThenMovesTwiceItsSpeed) {
  const int16_t slot = shoot_at(2560, 2560, 2560 + 2048, 2560, 5);
  ASSERT_GE(slot, 0);
  missile_record& m = missiles[slot];
  const location start = m.position.point;
  for (int step = 0; step < 5; step++) {
    update_missile_flight(slot);
    EXPECT_EQ(m.position.point.x, start.x) << step;
  }
  EXPECT_EQ(m.frame, 0);
  update_missile_flight(slot);
  EXPECT_EQ(m.position.point.x - start.x, 20) << "speed 10: 20 map units a step";
}

// Directions run from 0 to 63 and wrap. In these cases 0 points to -y, 16 to -x, 32 to +y and 48
// to +x. From 60 to 0 is 4 steps up through 63 but 60 steps down, so one update gives 61.
TEST_F(Missiles, SteeringTurnsOneDirectionAStepTheShortWayRound) {
  const struct {
    int from_direction;
    int to_x, to_y;  // relative to the missile
    int expected;
  } cases[] = {
      {0, 0, 1000, 63},     // straight behind (difference 32): the other way round
      {40, 1000, 0, 41},    // want 48: short way is up
      {60, 0, -1000, 61},   // want 0: across 63 to 0 is the short way (61)
      {2, -1000, -20, 3},   // want about 16
  };
  for (const auto& k : cases) {
    clear_all_missiles();
    const int16_t slot = shoot_at(4096, 4096, 4096 + k.to_x, 4096 + k.to_y);
    missile_record& m = missiles[slot];
    // The goal is set again from the missile's own position after launch, and the direction is
    // then forced, so that the angle between them is exactly the one in the table.
    m.target_point = location{m.position.point.x + k.to_x, m.position.point.y + k.to_y};
    set_motion_direction(m.position, k.from_direction);
    update_missile_flight(slot);
    EXPECT_EQ(m.position.direction, k.expected) << k.from_direction;
  }
}

// Flight types 1 and 2 peak at 25 and 60 over 2048 map units. Over 512 the peaks halve to 12 (25 /
// 2 rounded down) and 30.
TEST_F(Missiles, ArcsRiseByFlightTypeAndHalveOverShortFlights) {
  const struct {
    int16_t flight;
    int distance;
    int peak;
  } cases[] = {{0, 2048, 0}, {1, 2048, 25}, {2, 2048, 60}, {1, 512, 12}, {2, 512, 30}};
  for (const auto& k : cases) {
    clear_all_missiles();
    projectile().proj_flight_type = k.flight;
    const int16_t slot = shoot_at(2048, 2560, 2048 + k.distance, 2560);
    int highest = 0;
    for (int step = 0; step < 400 && missile_exists(missiles[slot]); step++) {
      update_missile_flight(slot);
      // The missile may end during the update, so its rise counts only while it still exists.
      if (missile_exists(missiles[slot])) highest = std::max<int>(highest, missiles[slot].rise);
    }
    EXPECT_LE(highest, k.peak) << k.flight << " over " << k.distance;
    // The height is sampled once per step and can skip the exact top of the arc, hence the
    // allowance of 2 below the peak.
    EXPECT_GE(highest, k.peak - 2) << k.flight << " over " << k.distance;
  }
  projectile().proj_flight_type = 0;
}

TEST_F(Missiles, AMissileWithoutAnAbilityEndsAtAWall) {
  // The wall fills column 14 in rows 10 to 12, across the flight along row 11. It is about 1024
  // map units from the start, some 51 steps at 20 a step, while the goal at 2048 would take over
  // 100. The limit of 60 steps tells the two apart.
  walking_test::draw_map(14, 10, {"#", "#", "#"});
  walking_test::rebuild_whole_zone();
  const int16_t slot = shoot_at(10 * 256, 11 * 256, 18 * 256, 11 * 256);
  missile_record& m = missiles[slot];
  int steps = 0;
  while (missile_exists(m) && steps < 400) {
    update_missile_flight(slot);
    steps++;
  }
  EXPECT_FALSE(missile_exists(m));
  EXPECT_LT(steps, 60) << "it stops at the wall, not at its goal";
}

TEST_F(Missiles, LaunchesIntoAFullTableMakeNothing) {
  // No update runs between these launches, so no missile ends and the slots fill in order from 0.
  for (int n = 0; n < missile_count; n++) ASSERT_EQ(shoot_at(2048, 2048, 4096, 2048), n);
  EXPECT_EQ(shoot_at(2048, 2048, 4096, 2048), -1);
  EXPECT_EQ(create_missile_spiral(4096, 4096, arrow_projectile, 3, 0), -1);
  // A copy, not a reference: it has to keep the old facing for the comparison after the rain.
  const missile_record before = missiles[119];
  rain_missiles_around(16, 16, 10, arrow_projectile, 3);
  EXPECT_EQ(missiles[119].facing, before.facing) << "no slot -1 is written to";
  EXPECT_EQ(find_free_missile(), -1);
  remove_missile(missiles[40], 0);
  EXPECT_EQ(shoot_at(2048, 2048, 4096, 2048), 40) << "the first free slot";
}

TEST_F(Missiles, ASpiralEndsAtItsRadius) {
  projectile().proj_flight_type = 6;
  projectile().proj_speed = 5;
  const int16_t slot = create_missile_spiral(4096, 4096, arrow_projectile, 3, 0);
  ASSERT_GE(slot, 0);
  int steps = 0;
  while (missile_exists(missiles[slot]) && steps < 200) {
    update_missile_flight(slot);
    steps++;
  }
  // The range fits a radius of 3 tiles, 768 map units, covered at 10 a step (twice the speed of
  // 5), which takes 77 steps.
  EXPECT_GE(steps, 76);
  EXPECT_LE(steps, 79);
}

TEST_F(Missiles, FramesStayInsideThePictureEvenWithoutOne) {
  scen_library.graphic_templates[pose_template].tmp_num_icons[0] = 0;
  const int16_t slot = shoot_at(2048, 2560, 4096, 2560);
  // Twenty steps leave the missile well short of its goal 2048 away, so it is still in flight for
  // the draw call and for the second loop, where the picture has 4 frames and 3 is the last valid
  // index.
  for (int step = 0; step < 20; step++) {
    update_missile_flight(slot);
    EXPECT_GE(missiles[slot].frame, 0) << step;
  }
  draw_missile(missiles[slot]);  // no frames: nothing drawn, no division
  scen_library.graphic_templates[pose_template].tmp_num_icons[0] = 4;
  for (int step = 0; step < 40 && missile_exists(missiles[slot]); step++) {
    update_missile_flight(slot);
    EXPECT_LE(missiles[slot].frame, 3);
  }
}

// The impact is charged to the creature that fired, whoever's turn it is.
struct MissileImpacts : attack_world {
  // Launches one missile and flies it to its end, so the impact has been dealt with when this
  // returns. The slot returned then normally holds no live missile. The limit of 400 steps keeps a
  // missile that never ends from hanging the test.
  int16_t fire(int16_t shooter, int16_t target, int16_t hit_chance) {
    const int16_t slot = launch_missile_from_attack(-1, arrow_projectile, arrow_ability,
                                                    creatures[shooter].position, 4, target, 0,
                                                    hit_chance, 0, 0);
    // The launch gets the shooter's position but -1 as its first argument, so the creature's
    // number is put on the missile here, before the first step can cause an impact.
    missiles[slot].shooter = shooter;
    for (int step = 0; step < 400 && missile_exists(missiles[slot]); step++) update_missile_flight(slot);
    return slot;
  }
};

TEST_F(MissileImpacts, TheShooterIsTheAttacker) {
  put(20, archer_type, 2560, 2560, 10);
  creature_record& d = put(21, hostile_type, 2560 + 1024, 2560, 3);
  // The target starts out with nobody to fight and the active character is 0, so a 20 in either
  // field afterwards can only come from the missile's shooter.
  d.target = -1;
  active_char = 0;
  fire(20, 21, 100);
  EXPECT_EQ(d.last_attacker, 20);
  EXPECT_EQ(d.target, 20) << "it turns on the shooter, not on the active character";
  active_char = -1;
}

TEST_F(MissileImpacts, MissesAndParriesAreAnnounced) {
  put(20, archer_type, 2560, 2560, 10);
  creature_record& d = put(21, hostile_type, 2560 + 1024, 2560, 3);
  message_watch watch;
  fire(20, 21, -5);
  fire(20, 21, 0);
  ASSERT_EQ(watch.lines().size(), 2u);
  // The first shot had a chance of -5, yet the message shows 0: negative chances are printed as
  // zero.
  EXPECT_EQ(watch.lines()[0], "Missile misses. (%0)");
  d.statistics[7] = 100;
  // A second watch is started so that its first line belongs to the parried shot and not to the
  // two misses. The health of 50 shows that a parry lets no damage through.
  message_watch parries;
  fire(20, 21, 100);
  EXPECT_EQ(d.health, 50);
  ASSERT_FALSE(parries.lines().empty());
  EXPECT_EQ(parries.lines()[0], "  C21 parries the attack. (%100)");
}

TEST_F(MissileImpacts, AMissChanceIsPrintedWithItsNumber) {
  put(20, archer_type, 2560, 2560, 10);
  put(21, hostile_type, 2560 + 1024, 2560, 3);
  message_watch watch;
  bool missed = false;
  // The outcome is random, so the shot is repeated until the miss text turns up. At a 40 percent
  // chance to hit, 40 hits in a row are practically impossible.
  for (int i = 0; i < 40 && !missed; i++) {
    fire(20, 21, 40);
    const std::vector<std::string> lines = watch.lines();
    missed = std::find(lines.begin(), lines.end(), "Missile misses. (%40)") != lines.end();
  }
  EXPECT_TRUE(missed);
}

TEST_F(MissileImpacts, AMissilePastItsTargetStillArrives) {
  put(20, archer_type, 2560, 2560, 10);
  creature_record& d = put(21, hostile_type, 2560 + 1024, 2560, 3);
  // Launched here and not through fire(), because the aim has to be moved between the launch and
  // the first step.
  const int16_t slot = launch_missile_from_attack(-1, arrow_projectile, arrow_ability,
                                                  creatures[20].position, 4, 21, 0, 100, 0, 0);
  // Aimed beside the target: it never crosses the shrunk box but passes it.
  missiles[slot].target_point = location{d.position.point.x, d.position.point.y + 60};
  for (int step = 0; step < 400 && missile_exists(missiles[slot]); step++) update_missile_flight(slot);
  EXPECT_LT(d.health, 50);
}

}  // namespace

namespace {

struct FramelessEffects : attack_world {};

// An effect whose picture has no frames ends on its first step and is never
// drawn; a pose without frames ends at once and its attack still lands.
TEST_F(FramelessEffects, NoFramesEndAtOnceAndDrawNothing) {
  sfx_type_record& t = scen_library_2.sfx_types[5];
  t.sfx_graphic.template_num = pose_template;
  t.sfx_graphic.sheet = 9;
  scen_library.graphic_templates[pose_template].tmp_num_icons[9] = 0;
  start_sfx(active_sfx[0], 5, 20, 2560, 2560, 0, "", 0, 0);
  // Drawn before the update, while the effect still exists, so that the drawing code really meets
  // a picture with no frames.
  draw_sfx(active_sfx[0]);
  now_ms += 200;
  update_sfx(active_sfx[0], now_ms);
  EXPECT_FALSE(sfx_exists(active_sfx[0]));

  creature_record& c = put(20, hostile_type, 2560, 2560, 10);
  put(21, hostile_type, 2600, 2560, 3);
  // The attack is put under way by hand: an attack in use, its ability, a target 40 map units off
  // and the pose animation. One update after 16 ms must then both end the pose and carry out the
  // attack.
  c.attack_in_use = 0;
  c.number_of_ability_being_used = strike_ability;
  c.target = 21;
  start_anim(c.anim, now_ms, 3, 0, 2, 0, 50);
  now_ms += 16;
  update_creature_action(20);
  EXPECT_EQ(c.attack_in_use, -1) << "the attack landed as the pose ended";
}

}  // namespace

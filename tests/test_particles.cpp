// Creature particles as a table: set-up, ageing, repeats, hovering, the
// patterns and the full table of 30, and which drawing pass a particle joins.
#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "core/numbers.h"
#include "creature_test_support.h"
#include "creatures/creature_particles.h"
#include "draw/particles.h"

namespace {

// The clock starts at 10000 so the tests can name exact deadlines, and the fixed seed makes the
// random pattern values repeat from run to run. The clock is a global, so it goes back to 0 before
// the base class tears its world down.
struct Particles : creature_world {
  void SetUp() override {
    creature_world::SetUp();
    now_ms = 10000;
    seed_random(7);
  }
  void TearDown() override {
    now_ms = 0;
    creature_world::TearDown();
  }
  // One due step: the clock moves 32 ms and the particle is stepped.
  static void step(particle_record& p, int steps = 1) {
    // Set-up puts the first deadline 32 ms ahead, and each step moves it by the same amount, so
    // advancing the clock first makes each call exactly due.
    for (int i = 0; i < steps; ++i) {
      now_ms += 32;
      update_particle(p);
    }
  }
  static int live_particles(const creature_record& c) {
    int n = 0;
    for (const particle_record& p : c.particles) n += particle_exists(p);
    return n;
  }
};

TEST_F(Particles, SetUpStoresTenthsAndTheFirstDeadline) {
  particle_record p;
  // The arguments after the record are kind, angle, height, turn speed, rise speed, life, age,
  // repeats, motion, turn acceleration and rise acceleration. Angle, height and the two speeds are
  // given whole and stored times ten, while the turn acceleration is stored as given: 8 becomes
  // 80, but 3 stays 3.
  setup_particle(p, 5, 90, 12, 8, -2, 30, -4, 1, 0, 3, 1);
  EXPECT_EQ(p.kind, 5);
  EXPECT_EQ(p.angle, 900);
  EXPECT_EQ(p.height, 120);
  EXPECT_EQ(p.turn_speed, 80);
  EXPECT_EQ(p.rise_speed, -20);
  EXPECT_EQ(p.life, 30);
  EXPECT_EQ(p.age, -4);
  EXPECT_EQ(p.turn_accel, 3);
  EXPECT_EQ(p.flags, 0);
  EXPECT_EQ(p.next_due, 10032);
}

TEST_F(Particles, ADelayedParticleNeitherMovesNorDrawsUntilItsAgeStarts) {
  particle_record p;
  setup_particle(p, 5, 10, 0, 5, 1, 50, -10, 0, 0, 0, 0);
  // Age counts up from -10 while the particle waits, so nine steps leave it at -1. The tenth
  // brings it to 0 and already moves it: 100 + 50 = 150.
  step(p, 9);
  EXPECT_EQ(p.age, -1);
  EXPECT_EQ(p.angle, 100);
  EXPECT_EQ(p.height, 0);
  step(p);
  EXPECT_EQ(p.age, 0);
  EXPECT_EQ(p.angle, 150);
  EXPECT_EQ(p.height, 10);
}

TEST_F(Particles, NotDueDoesNothingAndALateOneCatchesUpOneStepPerCall) {
  particle_record p;
  setup_particle(p, 5, 0, 0, 1, 0, 50, 0, 0, 0, 0, 0);
  update_particle(p);
  EXPECT_EQ(p.age, 0);
  // This makes the particle about ten steps late, yet each call takes a single step. The deadline
  // advances from its old value, not from the clock, so two calls give 10032 + 64 and the backlog
  // remains for later calls.
  now_ms += 320;
  update_particle(p);
  update_particle(p);
  EXPECT_EQ(p.age, 2);
  EXPECT_EQ(p.next_due, 10032 + 64);
}

TEST_F(Particles, AParticleRunsItsLifeAgainForEachRepeatThenIsFreed) {
  particle_record p;
  setup_particle(p, 5, 0, 0, 0, 1, 30, 0, 2, 0, 0, 0);
  int runs = 1;
  int steps = 0;
  // The limit of 200 ends the loop if the particle is never freed, so a failure shows up in the
  // counts below instead of hanging.
  while (particle_exists(p) && steps < 200) {
    int16_t before = p.age;
    step(p);
    ++steps;
    // A falling age is the sign of a restart. One run climbs about 300 tenths, so the bound of 10
    // per run holds only if the restart also takes that climb back.
    if (particle_exists(p) && p.age < before) {
      ++runs;
      EXPECT_EQ(before, 30);
      EXPECT_LE(p.height, 10 * runs) << "back to about its start height";
    }
  }
  EXPECT_EQ(runs, 3);
  // Each run takes 30 steps to reach age 30 and one more to restart or be freed: 3 runs of 31
  // steps make 93.
  EXPECT_EQ(steps, 93);
}

TEST_F(Particles, AngleWrapsBothWays) {
  particle_record p;
  // A full circle is 3600 tenths, so 3590 + 20 = 3610 becomes 10. The second case goes below zero:
  // 10 - 20 = -10 becomes 3590.
  setup_particle(p, 5, 359, 0, 2, 0, 50, 0, 0, 0, 0, 0);
  step(p);
  EXPECT_EQ(p.angle, 10);
  setup_particle(p, 5, 1, 0, -2, 0, 50, 0, 0, 0, 0, 0);
  step(p);
  EXPECT_EQ(p.angle, 3590);
}

TEST_F(Particles, AccelerationsApplyEveryFourthStep) {
  particle_record p;
  setup_particle(p, 5, 0, 0, 0, 0, 50, 0, 0, 0, 3, 2);
  step(p, 3);
  EXPECT_EQ(p.rise_speed, 0);
  // The fourth step adds the accelerations before it moves the particle, which is why the height
  // is already 2 and not still 0.
  step(p);
  EXPECT_EQ(p.rise_speed, 2);
  EXPECT_EQ(p.turn_speed, 3);
  EXPECT_EQ(p.height, 2);
}

TEST_F(Particles, AHoveringParticleStaysInItsBandAndNeverEnds) {
  particle_record p;
  // Motion 1 hovers. The life of 0 must not end it, unlike a particle with motion 0, which stops
  // when its life and repeats run out.
  setup_particle(p, 8, 0, 0, 3, 2, 0, 0, 0, 1, 0, 0);
  int low = 1 << 30, high = -(1 << 30);
  for (int i = 0; i < 3000; ++i) {
    step(p);
    // The early steps are left out because the particle starts at height 0, on the edge of the
    // band, and needs time to climb into it.
    if (i > 300) {
      low = std::min<int>(low, p.height);
      high = std::max<int>(high, p.height);
    }
  }
  ASSERT_TRUE(particle_exists(p));
  EXPECT_GT(low, 0);
  EXPECT_LT(high, 600);
  EXPECT_LE(std::abs(p.turn_speed), 80);
}

TEST_F(Particles, SourceCellsByKind) {
  // Small particles lie in a grid of 12-pixel cells spaced 13 apart after a 1-pixel margin, with
  // the kind as row: kind 5 at age 3 has left 1 + 3 * 13 = 40 and top 1 + 5 * 13 = 66.
  const struct {
    int16_t kind, age;
    RECT from;
  } cases[] = {
      {5, 3, {40, 66, 52, 78}},          // 8 frames: column 3 of row 5
      {5, 11, {40, 66, 52, 78}},         // wraps after 8
      {14, 14, {183, 183, 195, 195}},    // 15 frames
      {21, 6, {1, 274, 13, 286}},        // 6 frames: back to column 0
      {1023, 0, {124, 83, 164, 123}},    // sparkle row 2, column 3
      {2004, 0, {405, 51, 505, 101}},    // still effect 4, front half
      {3001, 9, {203, 252, 303, 302}},   // animated effect 1, frame 2
  };
  for (const auto& c : cases) {
    RECT from{};
    ASSERT_TRUE(particle_source_cell(c.kind, c.age, from)) << c.kind;
    EXPECT_EQ(from.left, c.from.left) << c.kind;
    EXPECT_EQ(from.top, c.from.top) << c.kind;
    EXPECT_EQ(from.right, c.from.right) << c.kind;
    EXPECT_EQ(from.bottom, c.from.bottom) << c.kind;
  }
  RECT none{};
  EXPECT_FALSE(particle_source_cell(25, 0, none));
  EXPECT_FALSE(particle_source_cell(999, 0, none));
  EXPECT_FALSE(particle_source_cell(4000, 0, none));
}

TEST_F(Particles, PatternsFillTheFirstFreeSlotsAndStopAtThirty) {
  creature_record& c = occupy(9, 0, 10, "Wolf");
  add_particle_pattern(9, 5, 0, 10, 8);
  EXPECT_EQ(live_particles(c), 10);
  EXPECT_EQ(c.particles[0].flags, 8);
  EXPECT_EQ(c.particles[0].life, 30);
  // Freeing a slot in the middle shows that adding searches from the front: the next particle must
  // land in slot 3, not in slot 10 behind the others.
  remove_particle(c.particles[3]);
  add_particle_pattern(9, 7, 12, 1, 0);
  EXPECT_EQ(c.particles[3].kind, 7) << "the first free slot is taken";
  EXPECT_EQ(c.particles[3].motion, 2);
  // Ten slots are in use here, so only 20 of the 40 requested particles fit and the rest are
  // dropped.
  add_particle_pattern(9, 5, 4, 40, 0);
  EXPECT_EQ(live_particles(c), 30);
  add_particle_pattern(9, 5, 14, 1, 0);
  add_particle_pattern(10, 5, 0, 1, 0);  // an empty slot
  EXPECT_EQ(live_particles(creatures[10]), 0);
}

TEST_F(Particles, PatternValuesWithinTheirRanges) {
  creature_record& c = occupy(9, 0, 10, "Wolf");
  // Patterns take start heights from this box, so its 50 pixels give the 500 tenths seen as a
  // limit in the table.
  c.position.screen_box = {100, 100, 140, 150};  // 50 high
  const struct {
    int16_t pattern, motion, life_lo, life_hi, age_lo, age_hi, height_lo, height_hi;
  } cases[] = {
      {0, 0, 30, 30, 0, 0, 0, 500},      {1, 0, 20, 35, -25, 0, 0, 0},
      {2, 0, 30, 45, -15, 0, 500, 600},  {3, 0, 30, 45, -25, 0, 1000, 1100},
      {5, 0, 50, 50, -40, 0, 0, 0},      {7, 0, 50, 50, -40, 0, 500, 500},
      {8, 1, 0, 0, -64, -64, 0, 500},    {9, 0, 70, 70, -8, 0, 0, 0},
      {10, 0, 100, 100, 0, 0, 0, 500},   {11, 0, 32, 32, -15, 0, 0, 500},
      {13, 2, 0, 0, 0, 0, 0, 500},
  };
  for (const auto& k : cases) {
    // Twenty draws for each pattern give random values a chance to leave their range. Emptying the
    // table first keeps the new particle in slot 0, where it is read.
    for (int i = 0; i < 20; ++i) {
      remove_all_creature_particles(9);
      add_particle_pattern(9, 3, k.pattern, 1, 0);
      const particle_record& p = c.particles[0];
      ASSERT_TRUE(particle_exists(p)) << k.pattern;
      EXPECT_EQ(p.motion, k.motion) << k.pattern;
      EXPECT_GE(p.life, k.life_lo) << k.pattern;
      EXPECT_LE(p.life, k.life_hi) << k.pattern;
      EXPECT_GE(p.age, k.age_lo) << k.pattern;
      EXPECT_LE(p.age, k.age_hi) << k.pattern;
      EXPECT_GE(p.height, k.height_lo) << k.pattern;
      EXPECT_LE(p.height, k.height_hi) << k.pattern;
      EXPECT_GE(p.angle, 0);
      EXPECT_LT(p.angle, 3600);
    }
  }
  remove_all_creature_particles(9);
  add_particle_pattern(9, 3, 5, 1, 0);
  EXPECT_EQ(c.particles[0].repeats, 2);
  // The absolute value accepts a turn in either direction.
  EXPECT_EQ(std::abs(c.particles[0].turn_speed), 60);
}

TEST_F(Particles, LastingPatternsOutliveFadingOnes) {
  creature_record& c = occupy(9, 0, 10, "Wolf");
  add_particle_pattern(9, 3, 12, 1, 0);
  add_particle_pattern(9, 4, 0, 1, 0);
  for (int i = 0; i < 200; ++i) {
    now_ms += 32;
    // The clock moves once for the whole table; calling step for each particle would advance it
    // once per slot.
    for (particle_record& p : c.particles) update_particle(p);
    // Index 30 is the 31st step, the one that frees a particle with life 30 and no repeats.
    if (i == 30) {
      EXPECT_FALSE(particle_exists(c.particles[1])) << "pattern 0 gone after 30 steps";
    }
  }
  EXPECT_TRUE(particle_exists(c.particles[0]));
  EXPECT_EQ(c.particles[0].turn_speed, 80);
}

TEST_F(Particles, RemovalAndLookupMatchMotionAndKind) {
  occupy(9, 0, 10, "Wolf");
  // Both calls use kind 8, but pattern 8 gives motion 1 and pattern 0 gives motion 0, so the
  // checks below pass only if motion and kind are matched together.
  add_particle_pattern(9, 8, 8, 3, 0);
  add_particle_pattern(9, 8, 0, 2, 0);
  EXPECT_TRUE(creature_has_particles_of_kind(9, 1, 8));
  EXPECT_FALSE(creature_has_particles_of_kind(9, 1, 13));
  remove_creature_particles_of_kind(9, 1, 8);
  EXPECT_FALSE(creature_has_particles_of_kind(9, 1, 8));
  EXPECT_TRUE(creature_has_particles_of_kind(9, 0, 8)) << "the fading ones of the kind stay";
  EXPECT_FALSE(creature_has_particles_of_kind(200, 0, 8));
}

}  // namespace

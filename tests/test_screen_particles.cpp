// The interface sparkles: life, shrinking circles, delayed starts, the full
// pool, and the flags and sources a particle is drawn with.
#include <gtest/gtest.h>

#include "core/numbers.h"
#include "draw/screen_particles.h"

namespace {

// Checks the numbers that each step leaves in a sparkle record, without drawing anything. Some
// tests set up and step a record of their own outside the pool, while the burst tests fill the
// shared screen_particles array from its lowest slots upwards. That array is global, so it is
// emptied before and after each test, and the fixed seed makes the random angles and places
// repeat.
struct ScreenParticles : ::testing::Test {
  void SetUp() override {
    clear_screen_particles();
    seed_random(11);
  }
  void TearDown() override { clear_screen_particles(); }
  static int live() {
    int n = 0;
    for (const screen_particle_record& p : screen_particles) n += screen_particle_exists(p);
    return n;
  }
};

TEST_F(ScreenParticles, AShrinkingCircleEndsAtItsCentre) {
  screen_particle_record p;
  // A radius of 100 shrinking by 5 a step reaches 0 after 20 steps, so the requested life of 500
  // is cut to 20.
  setup_screen_particle(p, 100, 100, 3, 0, 100, -5, 0, 500, 0);
  EXPECT_EQ(p.life, 20);
  int steps = 0;
  while (screen_particle_exists(p) && steps < 100) {
    update_screen_particle(p);
    ++steps;
  }
  EXPECT_EQ(steps, 20);
  setup_screen_particle(p, 100, 100, 3, 0, 100, -5, 0, 8, 0);
  EXPECT_EQ(p.life, 8) << "a shorter life stays";
}

TEST_F(ScreenParticles, LifeAngleAndRadiusStep) {
  screen_particle_record p;
  // A full turn is 3600, so 3590 plus 20 wraps round to 10.
  setup_screen_particle(p, 10, 20, 1005, 3590, 0, 7, 20, 3, 0);
  update_screen_particle(p);
  EXPECT_EQ(p.radius, 7);
  EXPECT_EQ(p.angle, 10);
  update_screen_particle(p);
  update_screen_particle(p);
  EXPECT_TRUE(screen_particle_exists(p));
  update_screen_particle(p);
  EXPECT_FALSE(screen_particle_exists(p)) << "freed once its age passes its life";
  // Three updates from a delay of -3 turn the particle just once: 5 minus 20 is -15, which wraps
  // to 3585.
  setup_screen_particle(p, 10, 20, 5, 5, 0, 0, -20, 30, -3);
  update_screen_particle(p);
  EXPECT_EQ(p.angle, 5) << "a delayed particle waits";
  update_screen_particle(p);
  update_screen_particle(p);
  EXPECT_EQ(p.angle, 3585);
}

TEST_F(ScreenParticles, BurstsStartOverTheirDelayAtRandomAngles) {
  burst_screen_particles_at(300, 200, 50, 1003, 5, 20, 40, 15, 10, 9);
  EXPECT_EQ(live(), 10);
  bool angles_differ = false;
  for (int i = 0; i < 10; ++i) {
    const screen_particle_record& p = screen_particles[i];
    EXPECT_LE(p.age, 0);
    EXPECT_GE(p.age, -15);
    EXPECT_EQ(p.flags, 9);
    EXPECT_EQ(p.radius, 50);
    EXPECT_EQ(p.x, 300);
    angles_differ |= p.angle != screen_particles[0].angle;
  }
  EXPECT_TRUE(angles_differ);
  RECT window{100, 50, 400, 300};
  // The rectangle is relative to the window's corner: x runs from 100 + 10 to 100 + 20 and y from
  // 50 + 10 to 50 + 30. The first burst holds slots 0 to 9, so these twenty take 10 to 29.
  burst_screen_particles_in_rect_at(window.left, window.top, {10, 10, 20, 30}, 15, 10, 10, 40, 0, 20, 9);
  for (int i = 10; i < 30; ++i) {
    const screen_particle_record& p = screen_particles[i];
    EXPECT_GE(p.x, 110);
    EXPECT_LE(p.x, 120);
    EXPECT_GE(p.y, 60);
    EXPECT_LE(p.y, 80);
    EXPECT_EQ(p.age, 0);
    EXPECT_EQ(p.radius, 0);
  }
}

TEST_F(ScreenParticles, AFullPoolMakesNoMore) {
  burst_screen_particles_at(0, 0, 0, 1, 1, 0, 40, 0, screen_particle_count, 0);
  EXPECT_EQ(live(), screen_particle_count);
  // The mark shows whether a burst into a full pool overwrites a live particle.
  screen_particles[0].x = 77;
  burst_screen_particles_in_rect({0, 0, 10, 10}, 1, 1, 0, 40, 0, 5, 0);
  EXPECT_EQ(screen_particles[0].x, 77);
  clear_screen_particles();
  EXPECT_EQ(live(), 0);
}

}  // namespace

/*
 * Pins down the exact results of the random generator and of the small integer helpers. The
 * generator keeps its state in the global random_state, so tests that depend on particular draws
 * seed it first, then compare either the values returned or the state left behind. The state shows
 * how many draws a call made, which matters because one draw too many would shift each later
 * result. The remaining tests need no seed and check rounding, clamping and 16-bit wrapping at
 * their edges.
 */
#include <gtest/gtest.h>

#include "core/numbers.h"

namespace {

// Seed 1 gives the state 1 * 214013 + 2531011 = 2745024, and its bits above the low 16 give 41,
// the first value.
TEST(NumbersRandom, DrawSequenceFromAFixedSeed) {
  seed_random(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int e : expected) EXPECT_EQ(random_draw(), e);
  // Start-up seeds with a 16-bit tick count widened with its sign.
  seed_random(-1);
  EXPECT_EQ(random_state, 0xFFFFFFFFu);
  random_draw();
  EXPECT_EQ(random_state, 0xFFFFFFFFu * 214013u + 2531011u);
}

// A roll is lo + draw % span with span = hi - lo + 1. For 10..5 the span is -4; a remainder takes
// the sign of the draw, which is not negative, so the results are 10..13. A span of 0 must be
// caught before the division and gives 0.
TEST(NumbersRandom, RangeCases) {
  struct Case {
    int count, lo, hi, min, max;
  } cases[] = {
      {1, 5, 5, 5, 5},
      {0, 1, 6, 0, 0},
      {-2, 1, 6, 0, 0},
      {3, 1, 6, 3, 18},
      {1, 0, 100, 0, 100},
      {1, 5, 3, 5, 5},      // span -1: every remainder is 0
      {1, 10, 5, 10, 13},   // span -4: lo + draw % 4
      {1, -20, -10, -20, -10},
      {1, 5, 4, 0, 0},      // empty span
  };
  seed_random(12345);
  for (const Case& c : cases)
    for (int i = 0; i < 300; i++) {
      const int v = random_range(c.count, c.lo, c.hi);
      EXPECT_GE(v, c.min) << c.count << " " << c.lo << ".." << c.hi;
      EXPECT_LE(v, c.max) << c.count << " " << c.lo << ".." << c.hi;
    }
}

TEST(NumbersRandom, RangeValuesFromAFixedSeed) {
  seed_random(1);
  EXPECT_EQ(random_range(1, 0, 100), 41);   // 41 % 101
  EXPECT_EQ(random_range(2, 1, 6), 11);     // 18467 % 6 + 1, then 6334 % 6 + 1
  EXPECT_EQ(random_range(1, 10, 5), 10);    // 26500 % -4 is 0
  // Three rolls of 20000 make 60000, and 60000 - 65536 is -5536.
  EXPECT_EQ(random_range(3, 20000, 20000), -5536);  // the 16-bit sum wraps
}

TEST(NumbersRandom, NoDrawWithoutARoll) {
  seed_random(77);
  random_range(1, 5, 4);
  random_range(0, 1, 6);
  random_range(-5, 1, 6);
  count_rolls_at_most(0, 50);
  remove_by_chance(0, 50);
  EXPECT_EQ(random_state, 77u);
  // One draw per die, one per roll, one per unit.
  seed_random(77);
  random_range(4, 1, 6);
  count_rolls_at_most(3, 50);
  remove_by_chance(-2, 50);
  const uint32_t after = random_state;
  seed_random(77);
  // Nine draws in all: four dice, three rolls and two units. For the count of -2 it is the size
  // that matters, not the sign.
  for (int i = 0; i < 9; i++) random_draw();
  EXPECT_EQ(random_state, after);
}

// Each roll runs from 0 to 100. A chance of 101 is therefore needed to remove every unit, and a
// limit of -1 to count none. A negative count of rolls comes back unchanged.
TEST(NumbersRandom, RollsAndRemovals) {
  struct Case {
    int which, a, b, expected;  // which 0: count_rolls_at_most, 1: remove_by_chance
  } cases[] = {
      {0, 0, 50, 0},    {0, -3, 50, -3},  {0, 10, 100, 10}, {0, 10, -1, 0},
      {1, -10, 0, -10}, {1, 10, 0, 10},   {1, 10, 101, 0},  {1, -10, 150, 0},
      {1, 0, 50, 0},
  };
  seed_random(5);
  for (const Case& c : cases) {
    const int got = c.which == 0 ? count_rolls_at_most(c.a, c.b) : remove_by_chance(c.a, c.b);
    EXPECT_EQ(got, c.expected) << c.which << " " << c.a << " " << c.b;
  }
  // Seed 1 rolls 41, 85, 72, 38, 80: two of five are at most 50 and two below 42.
  seed_random(1);
  EXPECT_EQ(count_rolls_at_most(5, 50), 2);
  seed_random(1);
  EXPECT_EQ(remove_by_chance(-5, 42), -3);
  seed_random(1);
  EXPECT_EQ(remove_by_chance(5, 41), 4);  // 41 is not below 41; only 38 is
}

// The result is the floor of x + 0.5: -2.5 gives floor(-2.0) = -2, while -2.6 gives floor(-2.1) =
// -3.
TEST(NumbersRound, HalvesRoundUpward) {
  struct Case {
    double x;
    int expected;
  } cases[] = {
      {2.5, 3},  {-2.5, -2}, {-2.6, -3}, {-0.5, 0}, {0.5, 1},     {0.49, 0},
      {-0.51, -1}, {0.0, 0}, {7.0, 7},   {-7.0, -7}, {1e9 + 0.5, 1000000001},
  };
  for (const Case& c : cases) EXPECT_EQ(round_to_int(c.x), c.expected) << c.x;
}

TEST(NumbersShort, SmallOperations) {
  EXPECT_EQ(abs_short(-7), 7);
  EXPECT_EQ(abs_short(INT16_MIN), INT16_MIN);  // no 16-bit value holds its opposite
  EXPECT_EQ(sign_short(-9), -1);
  EXPECT_EQ(sign_short(0), 0);
  EXPECT_EQ(sign_short(12), 1);
  EXPECT_EQ(step_toward_zero(-3), -2);
  EXPECT_EQ(step_toward_zero(3), 2);
  EXPECT_EQ(step_toward_zero(0), 0);
  struct Clamp {
    int16_t lo, hi, v, expected;
  } clamps[] = {{0, 100, -5, 0}, {0, 100, 105, 100}, {0, 100, 50, 50}, {-10, -5, -7, -7}};
  for (const Clamp& c : clamps) EXPECT_EQ(clamp_short(c.lo, c.hi, c.v), c.expected);
  EXPECT_EQ(clamp_unsigned(10, 20, 5), 10u);
  EXPECT_EQ(clamp_unsigned(10, 20, 25), 20u);
  // As a signed number 0xFFFFFFFF would be -1 and these two results would change places.
  EXPECT_EQ(max_unsigned(3, 0xFFFFFFFFu), 0xFFFFFFFFu);
  EXPECT_EQ(min_unsigned(3, 0xFFFFFFFFu), 3u);
}

TEST(NumbersShort, SwapPassesThroughSixteenBits) {
  int32_t a = 70000, b = 5;
  swap_shorts(a, b);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 4464);  // 70000 - 65536
  int32_t c = 40000, d = -1;
  swap_shorts(c, d);
  EXPECT_EQ(c, -1);
  // 40000 is above 32767, so it comes out as 40000 - 65536.
  EXPECT_EQ(d, -25536);
}

// Fractions are cut off, so 2 to the power -1, which is 0.5, gives 0. A result too large for 32
// bits stops at INT32_MAX.
TEST(NumbersShort, PowerTruncates) {
  EXPECT_EQ(power(2, 10), 1024);
  EXPECT_EQ(power(-2, 3), -8);
  EXPECT_EQ(power(2, -1), 0);
  EXPECT_EQ(power(5, 0), 1);
  EXPECT_EQ(power(10, 12), INT32_MAX);
}

}  // namespace

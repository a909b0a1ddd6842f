/*
 * Runs one linear congruential generator and builds dice and percentage rolls on it, beside
 * rounding, clamping and power helpers that keep no state. Rolls go through random_range, which
 * takes one random_draw per die, so the order of calls decides what later rolls give. The same
 * seed and the same calls repeat the same results.
 */
#include "core/numbers.h"

#include <cmath>
#include <cstdlib>

uint32_t random_state = 1;

void seed_random(int32_t seed) { random_state = uint32_t(seed); }

int random_draw() {
  random_state = random_state * 214013u + 2531011u;
  // Bits 16 to 30 are used because the low bits of such a generator repeat after short cycles.
  return int((random_state >> 16) & 32767);
}

int16_t random_range(int count, int lo, int hi) {
  // For 1..6 the span is 6, so a draw of 20 leaves 2 and adds 3. The 64-bit subtraction keeps hi -
  // lo from overflowing.
  const int32_t span = int32_t(int64_t(hi) - lo + 1);
  if (span == 0) return 0;
  uint16_t sum = 0;  // wraps as the game's 16-bit total does
  for (int i = 0; i < count; i++) {
    // The remainder takes the sign of the draw, which is never negative, so a
    // negative span acts as its absolute value.
    const int32_t r = random_draw() % span;
    sum = uint16_t(sum + uint32_t(lo) + uint32_t(r));
  }
  return int16_t(sum);
}

int16_t count_rolls_at_most(int n, int chance) {
  if (n <= 0) return int16_t(n);
  int hits = 0;
  for (int i = 0; i < n; i++)
    if (random_range(1, 0, 100) <= chance) hits++;
  return int16_t(hits);
}

int16_t remove_by_chance(int amount, int chance) {
  const int units = std::abs(int(int16_t(amount)));
  int kept = units;
  for (int i = 0; i < units; i++)
    if (random_range(1, 0, 100) < chance) kept--;
  return int16_t(amount < 0 ? -kept : kept);
}

int32_t round_to_int(double x) {
  const double whole = std::trunc(x);
  const double fraction = x - whole;
  int32_t r = int32_t(whole);
  if (x >= 0) {
    // At -2.5 the fraction is exactly -0.5, which the other branch leaves alone, giving -2.
    if (fraction >= 0.5) r++;
  } else if (fraction < -0.5) {
    r--;
  }
  return r;
}

int16_t abs_short(int16_t v) { return v < 0 ? int16_t(-v) : v; }
int16_t sign_short(int16_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }
int16_t step_toward_zero(int16_t v) { return v < 0 ? int16_t(v + 1) : (v > 0 ? int16_t(v - 1) : 0); }

int16_t clamp_short(int16_t lo, int16_t hi, int16_t v) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

void swap_shorts(int32_t& a, int32_t& b) {
  const int16_t moving = int16_t(a);
  a = b;
  b = moving;
}

int32_t power(int a, int b) {
  // 2 to the power -1 truncates to 0; 0 to the power -1 is infinite and ends as INT32_MAX.
  const double p = std::trunc(std::pow(double(a), double(b)));
  // Keep the conversion defined for results beyond 32 bits.
  if (!(p > -2147483648.0)) return INT32_MIN;
  if (p > 2147483647.0) return INT32_MAX;
  return int32_t(p);
}

uint32_t max_unsigned(uint32_t a, uint32_t b) { return a > b ? a : b; }
uint32_t min_unsigned(uint32_t a, uint32_t b) { return a < b ? a : b; }

uint32_t clamp_unsigned(uint32_t lo, uint32_t hi, uint32_t v) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

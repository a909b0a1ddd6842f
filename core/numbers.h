// The one random generator, dice, rounding and the small 16-bit helpers.
#pragma once
#include <cstdint>

// One 32-bit state, seeded once at start-up; every chance in the game draws
// from it through random_range.
extern uint32_t random_state;
void seed_random(int32_t seed);
int random_draw();  // 0..32767

// Sum of count draws, each in lo..hi (a 16-bit sum that wraps). An empty span
// gives 0; a negative span (hi < lo - 1) gives lo + draw % |span|.
// random_range (1, 0, 100) is a percentage roll with 101 outcomes.
int16_t random_range(int count, int lo, int hi);
// How many of n percentage rolls are at most chance; n itself when n <= 0.
int16_t count_rolls_at_most(int n, int chance);
// Each unit of amount goes when its own percentage roll is below chance.
int16_t remove_by_chance(int amount, int chance);

// Halves round upward: 2.5 -> 3, -2.5 -> -2, -2.6 -> -3.
int32_t round_to_int(double x);

int16_t abs_short(int16_t v);
int16_t sign_short(int16_t v);
int16_t step_toward_zero(int16_t v);
int16_t clamp_short(int16_t lo, int16_t hi, int16_t v);  // the bounds come first
// The value that moves from a to b passes through 16 bits.
void swap_shorts(int32_t& a, int32_t& b);
int32_t power(int a, int b);  // in double precision, truncated toward zero
uint32_t max_unsigned(uint32_t a, uint32_t b);
uint32_t min_unsigned(uint32_t a, uint32_t b);
uint32_t clamp_unsigned(uint32_t lo, uint32_t hi, uint32_t v);

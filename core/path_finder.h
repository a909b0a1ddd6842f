// The path finder's shared pieces: the eight compass steps and the tables
// that turn one of the 64 directions into one of eight.
#pragma once
#include <cstdint>

#include "core/geometry.h"

// The step code d of step_in_direction that points the same way as direction d.
extern const uint8_t direction_to_facing[64];
// A creature's facing 0..7 toward direction d.
extern const uint8_t facing_of_direction[64];

// (x, y) moved n map units along compass step d: 0 toward smaller y, 2 toward
// smaller x, 4 toward larger y, 6 toward larger x, odd d diagonal. Any other
// d leaves the point where it is.
location step_in_direction(int32_t x, int32_t y, int16_t d, int32_t n);

#include "core/path_finder.h"

// Directions 0-4 and 60-63 point toward smaller y: step code 0, facing 7.
const uint8_t direction_to_facing[64] = {
    0, 0, 0, 0, 0,                    // 0-4
    1, 1, 1, 1, 1, 1, 1,              // 5-11
    2, 2, 2, 2, 2, 2, 2, 2, 2,        // 12-20
    3, 3, 3, 3, 3, 3, 3,              // 21-27
    4, 4, 4, 4, 4, 4, 4, 4, 4,        // 28-36
    5, 5, 5, 5, 5, 5, 5,              // 37-43
    6, 6, 6, 6, 6, 6, 6, 6, 6,        // 44-52
    7, 7, 7, 7, 7, 7, 7,              // 53-59
    0, 0, 0, 0};                      // 60-63

const uint8_t facing_of_direction[64] = {
    7, 7, 7, 7, 7,
    0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2,
    3, 3, 3, 3, 3, 3, 3, 3, 3,
    4, 4, 4, 4, 4, 4, 4,
    5, 5, 5, 5, 5, 5, 5, 5, 5,
    6, 6, 6, 6, 6, 6, 6,
    7, 7, 7, 7};

location step_in_direction(int32_t x, int32_t y, int16_t d, int32_t n) {
  static const int8_t step_x[8] = {0, -1, -1, -1, 0, 1, 1, 1};
  static const int8_t step_y[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  location l{x, y};
  if (d < 0 || d > 7) return l;
  l.x += step_x[d] * n;
  l.y += step_y[d] * n;
  return l;
}

// Random passability grids and route requests for comparing path searches:
// scattered blocked cells, wall runs with gaps, and cells held only by
// creatures (blocked in the full plane alone). The same seed gives the same
// grid and requests.
#pragma once
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "core/blockage.h"
#include "core/zone.h"

namespace path_grids {

struct route_request {
  int32_t start_x, start_y, goal_x, goal_y;  // map units
  int16_t w, h, plane;
};

// The grid over cells 0..127 with the walking boundary round it.
inline void draw_grid(uint32_t seed) {
  std::mt19937 random(seed);
  std::memset(passability_grid, 0, sizeof passability_grid);
  init_short_rect(loaded_zone.walking_boundary, 0, 0, 31, 31);
  if (seed % 4 == 3) init_short_rect(loaded_zone.walking_boundary, 3, 2, 28, 30);
  int scatter = int(random() % 25);  // percent
  for (int16_t x = 0; x < 128; x++)
    for (int16_t y = 0; y < 128; y++) {
      unsigned roll = random() % 100;
      if (roll < unsigned(scatter)) set_passability_cell(x, y, 0);
      else if (roll < unsigned(scatter) + 3) set_passability_cell(x, y, 1);
    }
  int walls = int(random() % 12);
  for (int n = 0; n < walls; n++) {
    int16_t x = int16_t(random() % 128), y = int16_t(random() % 128);
    int length = 4 + int(random() % 30);
    bool across = random() % 2;
    for (int k = 0; k < length; k++) {
      if (k == length / 2) continue;  // the gap
      set_passability_cell(int16_t(across ? x + k : x), int16_t(across ? y : y + k), 0);
    }
  }
}

// Requests whose goals lie the given number of cells away, or less (down to
// the lower bound), in a random direction.
inline std::vector<route_request> requests(uint32_t seed, int count, int nearest, int farthest) {
  std::mt19937 random(seed * 7919u + 1);
  std::vector<route_request> out;
  for (int n = 0; n < count; n++) {
    route_request r;
    int sx = 8 + int(random() % 112), sy = 8 + int(random() % 112);
    int d = nearest + int(random() % unsigned(farthest - nearest + 1));
    int dx = int(random() % unsigned(2 * d + 1)) - d;
    int dy = random() % 2 ? d : -d;
    if (random() % 2) std::swap(dx, dy);
    r.start_x = sx * 64 + int(random() % 64);
    r.start_y = sy * 64 + int(random() % 64);
    r.goal_x = (sx + dx) * 64 + int(random() % 64);
    r.goal_y = (sy + dy) * 64 + int(random() % 64);
    unsigned shape = random() % 8;
    r.w = int16_t(shape == 6 ? 2 : 1);
    r.h = int16_t(shape >= 6 ? 2 : 1);
    r.plane = int16_t(random() % 2);
    out.push_back(r);
  }
  return out;
}

}  // namespace path_grids

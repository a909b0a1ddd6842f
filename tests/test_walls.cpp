// Wall junctions are cut back where the ground behind them is unexplored.
#include <gtest/gtest.h>

#include "core/vision.h"
#include "core/zone.h"
#include "draw/wall_drawing.h"

namespace {

TEST(Walls, JunctionsCutBackByUnexploredNeighbours) {
  struct cut_case {
    int terrain;
    std::initializer_list<std::pair<int, int>> unexplored;  // offsets from the tile
    int shape;
  } cases[] = {
      {11, {{-1, 0}, {0, -1}}, 5},  // 11 to 9, then 9 to 5
      {11, {}, 11},
      {10, {{-1, 0}, {1, 0}}, 3},   // the right neighbour is tested first
      {10, {{-1, 0}}, 6},
      {7, {{0, 1}}, 3},
      {46, {{0, -1}}, 43},
      {45, {{-1, 0}}, 41},
      {1, {{-1, 0}}, 1},  // a straight wall has nothing to cut
  };
  for (const cut_case& c : cases) {
    loaded_zone = zone_record();
    for (int x = 0; x < zone_size_tiles; ++x)
      for (int y = 0; y < zone_size_tiles; ++y) explored_grid[x][y] = 1;
    loaded_zone.terrain_grid[10][10] = static_cast<uint8_t>(c.terrain);
    for (auto [dx, dy] : c.unexplored) explored_grid[10 + dx][10 + dy] = 0;
    EXPECT_EQ(wall_shape_drawn(10, 10), c.shape) << c.terrain;
  }
  // On the zone's edge the outside counts as explored: no cut on that side.
  loaded_zone.terrain_grid[0][5] = 11;
  EXPECT_EQ(wall_shape_drawn(0, 5), 11);
  clear_explored_grid();
}

}  // namespace

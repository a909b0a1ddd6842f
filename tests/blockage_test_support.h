// A zone drawn as ASCII art for the blockage, sight and light tests.
//   .  open ground
//   #  wall terrain (type 1): blocks movement and sight over the whole tile
//   m  floor (type 2) that blocks movement only
//   s  floor (type 3) that blocks sight only
//   f  fence terrain 173, g fence terrain 174 (connectable, blocking nothing)
// Rows are y, columns x, starting at the given tile.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "core/blockage.h"
#include "core/geometry.h"
#include "core/objects.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/creature_record.h"

namespace blockage_test {

constexpr uint8_t wall_terrain = 1;
constexpr uint8_t movement_floor = 2;
constexpr uint8_t sight_floor = 3;

inline RECT rect(int left, int top, int right, int bottom) {
  RECT r;
  SetRect(&r, left, top, right, bottom);
  return r;
}

inline void reset_world() {
  init_angle_tables();
  construct_scen_library();
  construct_scen_library_2();
  std::memset(loaded_zone.floor_grid, 0, sizeof loaded_zone.floor_grid);
  std::memset(loaded_zone.terrain_grid, 0, sizeof loaded_zone.terrain_grid);
  std::memset(loaded_zone.base_light_grid, 0, sizeof loaded_zone.base_light_grid);
  loaded_zone.is_dark = 0;
  init_short_rect(loaded_zone.walking_boundary, 0, 0, 63, 63);
  for (object_record& o : objects) construct_object(o);
  for (creature_record& c : creatures) construct_creature(c);
  clear_blockage_arrays();
  blockage_dirty = false;
  clear_visible_grid();
  clear_explored_grid();
  std::memset(light_grid, 0, sizeof light_grid);

  terrain_type_record& wall = scen_library.terrain_types[wall_terrain];
  wall.tr_block_rect1 = rect(0, 0, 256, 256);
  wall.tr_blockage_type1 = 3;
  floor_type_record& movement = scen_library.floor_types[movement_floor];
  movement.fl_block_rect1 = rect(0, 0, 256, 256);
  movement.fl_blockage_type1 = 2;
  floor_type_record& sight = scen_library.floor_types[sight_floor];
  sight.fl_block_rect1 = rect(0, 0, 256, 256);
  sight.fl_blockage_type1 = 1;
}

inline void draw_map(int ox, int oy, std::initializer_list<const char*> rows) {
  int y = oy;
  for (const char* row : rows) {
    for (int x = ox; *row; row++, x++) {
      if (*row == '#') loaded_zone.terrain_grid[x][y] = wall_terrain;
      if (*row == 'm') loaded_zone.floor_grid[x][y] = movement_floor;
      if (*row == 's') loaded_zone.floor_grid[x][y] = sight_floor;
      if (*row == 'f') loaded_zone.terrain_grid[x][y] = 173;
      if (*row == 'g') loaded_zone.terrain_grid[x][y] = 174;
    }
    y++;
  }
}

inline void rebuild_whole_zone() {
  clear_blockage_arrays();
  rebuild_blockage_rects(whole_zone_rect);
}

// A 64 x 64 creature with its box's corner at (x, y).
inline void place_creature(int n, int x, int y, int size = 64) {
  creatures[n].type = 0;
  place_map_position(creatures[n].position, x, y, size, size, 0, 0);
}

inline void place_object(int n, int type, const RECT& box, int16_t blockage_type) {
  scen_library_2.object_types[type].ob_blockage_type = blockage_type;
  objects[n].object_type = int16_t(type);
  objects[n].blocking = 1;
  place_map_position(objects[n].map_position, box.left, box.top, rect_width(box),
                     rect_height(box), 0, 0);
}

inline int list_count(int list, int i, int j) {
  int n = 0;
  while (n < blocker_list_length && blocker_lists[list][i][j][n].right >= 0) n++;
  return n;
}

struct world_fixture : ::testing::Test {
  void SetUp() override { reset_world(); }
  void TearDown() override { reset_world(); }
};

}  // namespace blockage_test

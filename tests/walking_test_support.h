// A zone for the path, order and walking tests: the blockage world of the
// blockage tests, exploring, every tile explored, creature slots that know
// their numbers, and nobody selected.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "blockage_test_support.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "core/path_finder.h"
#include "creatures/creature_record.h"
#include "ui/map_clicks.h"

namespace walking_test {

using blockage_test::draw_map;
using blockage_test::rebuild_whole_zone;

// Cells drawn one character each, '#' blocked in both planes, rows are y.
inline void draw_cells(int ox, int oy, std::initializer_list<const char*> rows) {
  int y = oy;
  for (const char* row : rows) {
    for (int x = ox; *row; row++, x++)
      if (*row == '#') set_passability_cell(int16_t(x), int16_t(y), 0);
    y++;
  }
}

// An occupied slot with a 64-unit footprint (or size) whose corner is at (x, y).
inline creature_record& put_creature(int16_t n, int x, int y, int16_t attitude = 3,
                                     int size = 64) {
  creature_record& c = creatures[n];
  c.type = int16_t(n < 8 ? 0 : 1);
  if (size != 64) c.type = 2;
  scen_library.creature_types[c.type].cr_size[0] = int16_t(size);
  scen_library.creature_types[c.type].cr_size[1] = int16_t(size);
  c.attitude = attitude;
  c.walk_speed = 32;
  // As every creature is born: no goals, no route (column 0 is a real place).
  for (location& l : c.goals) set_location_none(l);
  for (location& l : c.route) set_location_none(l);
  place_map_position(c.position, x, y, size, size, 0, 0);
  RECT area = c.position.box;
  InflateRect(&area, 128, 128);
  rebuild_blockage_cells(area);
  return c;
}

struct walking_world : ::testing::Test {
  void SetUp() override {
    blockage_test::reset_world();
    for (int n = 0; n < creature_count; n++) creatures[n].number = int16_t(n);
    for (auto& row : explored_grid)
      for (auto& cell : row) cell = 1;
    for (int16_t& s : selected_chars) s = -1;
    for (nav_point_record& p : loaded_zone.nav_points) p = nav_point_record();
    for (zone_path_record& p : loaded_zone.paths) p = zone_path_record();
    for (int16_t& a : loaded_zone.area_actions) a = -1;
    for (short_rect& e : loaded_zone.edge_exits) e = short_rect();
    screen_mode = screen_exploring;
    cutscene_mode = 0;
    party.formation = 0;
  }
  void TearDown() override {
    blockage_test::reset_world();
    screen_mode = screen_exploring;
    for (int16_t& s : selected_chars) s = -1;
  }
};

// Navigation point n in use at tile (tx, ty), linked to the given points.
inline void add_nav_point(int16_t n, int tx, int ty, std::initializer_list<int16_t> links) {
  nav_point_record& p = loaded_zone.nav_points[n];
  p.in_use = 1;
  p.where = location{tx, ty};
  int k = 0;
  for (int16_t l : links) p.links[k++] = l;
}

// Runs world steps of one creature until it stops walking or the steps run out.
template <typename step_fn>
int walk_until_stopped(int16_t n, step_fn step, int limit = 400) {
  int steps = 0;
  while (creatures[n].action_state >= 1 && creatures[n].action_state <= 10 && steps < limit) {
    step(n);
    steps++;
  }
  return steps;
}

}  // namespace walking_test

// Cell routes and navigation routes over small drawn maps.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bench/path_finder_reference.h"
#include "bench/path_grids.h"

#include "core/blockage.h"
#include "core/path_finder.h"
#include "walking_test_support.h"

using namespace walking_test;

namespace {

struct PathFinderTest : walking_world {};

// Turns each point of the last route into its cell, 64 units wide, and looks it up on the given
// plane. It reads path_buffer and path_count, so it must run before another search overwrites
// them.
bool route_avoids_blocked_cells(int16_t plane) {
  for (int k = 0; k < path_count; k++)
    if (is_passability_cell_blocked(int16_t(path_buffer[k].x / 64), int16_t(path_buffer[k].y / 64),
                                    plane))
      return false;
  return true;
}

// Codes 0 to 7 start at up, where y gets smaller, and go round by way of the left: 2 is left, 4
// down, 6 right. A diagonal moves the full distance on both axes. Codes outside this range, such
// as 8 and -1, leave the place unchanged.
TEST_F(PathFinderTest, StepCodesMoveAlongTheCompass) {
  const struct {
    int16_t d;
    int x, y;
  } cases[] = {{0, 100, 90}, {1, 90, 90}, {2, 90, 100}, {3, 90, 110}, {4, 100, 110},
               {5, 110, 110}, {6, 110, 100}, {7, 110, 90}, {8, 100, 100}, {-1, 100, 100}};
  for (const auto& c : cases) {
    location l = step_in_direction(100, 100, c.d, 10);
    EXPECT_EQ(l.x, c.x) << c.d;
    EXPECT_EQ(l.y, c.y) << c.d;
  }
}

TEST_F(PathFinderTest, GoalInTheStartCellGivesOnePoint) {
  // 1000, 1010 and 1020 all fall in cell 15, and 15 * 64 = 960. The single point is the cell's
  // corner, not the exact goal.
  ASSERT_TRUE(find_path(1000, 1000, 1010, 1020, 1, 1, 1));
  ASSERT_EQ(path_count, 1);
  EXPECT_EQ(path_buffer[0].x, 960);
  EXPECT_EQ(path_buffer[0].y, 960);
}

// The goal is cell (21, 21), with its four sides blocked and its diagonals open, so open corners
// alone do not let a route in. The empty open list shows that the failure came before any cell was
// queued.
TEST_F(PathFinderTest, AWalledInGoalFailsWithoutASearch) {
  draw_cells(20, 20, {".#.",
                      "#.#",
                      ".#."});
  EXPECT_FALSE(find_path(64 * 15, 64 * 21, 64 * 21, 64 * 21, 1, 1, 1));
  EXPECT_EQ(path_count, 0);
  EXPECT_EQ(path_open_list.count, 0);
  draw_cells(30, 30, {"#"});
  EXPECT_FALSE(find_path(64 * 25, 64 * 30, 64 * 30, 64 * 30, 1, 1, 1)) << "blocked goal cell";
}

// From column 10 to 45 is 35 cells, the longest distance accepted here; column 46 makes it 36. The
// spacing of 128 units is a step of two cells.
TEST_F(PathFinderTest, GoalsThirtySixCellsAwayAreRefused) {
  ASSERT_TRUE(find_path(64 * 10, 64 * 10, 64 * 45, 64 * 10, 1, 1, 1));
  // Two-cell steps over longer distances.
  EXPECT_EQ(path_buffer[1].x - path_buffer[0].x, 128);
  EXPECT_FALSE(find_path(64 * 10, 64 * 10, 64 * 46, 64 * 10, 1, 1, 1));
}

// The same six-cell request made twice, with the screen mode as the sole difference. In single
// steps the route has the start and six more points, 7 in all.
TEST_F(PathFinderTest, CombatSearchesFiveOrSixCellsWithSingleSteps) {
  ASSERT_TRUE(find_path(64 * 10, 64 * 10, 64 * 16, 64 * 10, 1, 1, 1));
  EXPECT_EQ(path_buffer[1].x - path_buffer[0].x, 128);
  screen_mode = screen_combat;
  ASSERT_TRUE(find_path(64 * 10, 64 * 10, 64 * 16, 64 * 10, 1, 1, 1));
  EXPECT_EQ(path_buffer[1].x - path_buffer[0].x, 64);
  EXPECT_EQ(path_count, 7);
}

TEST_F(PathFinderTest, RouteGoesAroundAWall) {
  draw_map(10, 8, {"#",
                   "#",
                   "#"});
  // draw_map changes the map squares, and the search reads the cell grid, so the grid has to be
  // rebuilt in between.
  rebuild_whole_zone();
  // A square is 256 units, or four cells. The goal x, 11 * 256 + 64 = 2880, is exactly the corner
  // of cell 45, so the last point can be compared with the goal itself. It lies nine cells from
  // the start, an odd number, and is still met exactly.
  ASSERT_TRUE(find_path(9 * 256, 9 * 256 + 64, 11 * 256 + 64, 9 * 256 + 64, 1, 1, 1));
  EXPECT_TRUE(route_avoids_blocked_cells(1));
  EXPECT_EQ(path_buffer[path_count - 1].x, 11 * 256 + 64);
  EXPECT_EQ(path_buffer[path_count - 1].y, 9 * 256 + 64);
}

// A wall of cells down the whole zone at column x, with a one-cell gap at row 10.
void draw_wall_with_gap(int16_t x) {
  // A value of 0 marks the cell as blocked. As the wall covers every other row of the zone, there
  // is no way round its ends, and row 10 is the one connection.
  for (int16_t y = 0; y < passability_cells; y++)
    if (y != 10) set_passability_cell(x, y, 0);
}

TEST_F(PathFinderTest, ATwoCellFootprintCannotPassAOneCellGap) {
  draw_wall_with_gap(10);
  EXPECT_TRUE(find_path(64 * 8, 64 * 10, 64 * 12, 64 * 10, 1, 1, 1));
  EXPECT_FALSE(find_path(64 * 7, 64 * 10, 64 * 12, 64 * 10, 2, 2, 1));
}

// The creature stands in the wall's single gap. The static plane leaves creatures out, so the gap
// is open there; the full plane includes them, which closes it.
TEST_F(PathFinderTest, CreaturesBlockOnlyTheFullPlane) {
  put_creature(20, 64 * 12, 64 * 10);
  draw_wall_with_gap(12);
  EXPECT_TRUE(find_path(64 * 10, 64 * 10, 64 * 14, 64 * 10, 1, 1, passability_static_plane));
  EXPECT_FALSE(find_path(64 * 10, 64 * 10, 64 * 14, 64 * 10, 1, 1, passability_full_plane));
}

TEST_F(PathFinderTest, AStartAgainstAWallTakesTheCellBelowRight) {
  // The way up and left to its own cell corner (2560, 2560) runs into a creature.
  put_creature(21, 2536, 2536);
  // 2600 lies in cell 40, whose corner is 40 * 64 = 2560. With the way there blocked, the route
  // begins at the next corner, 41 * 64 = 2624, on both axes.
  ASSERT_TRUE(find_path(2600, 2600, 2600 + 640, 2600, 1, 1, 1));
  EXPECT_EQ(path_buffer[0].x, 2624);
  EXPECT_EQ(path_buffer[0].y, 2624);
}

TEST_F(PathFinderTest, NavigationRouteFollowsTheLinks) {
  add_nav_point(0, 5, 5, {1});
  add_nav_point(1, 12, 5, {0, 2});
  add_nav_point(2, 20, 5, {1});
  add_nav_point(3, 20, 6, {});  // nearest to the goal but linked to nothing
  // Clearing in_use takes the point out of the choice, so the route ends at point 2. The result
  // lists navigation points and not the requested goal: its last x is 20 * 256 + 64, though the
  // goal was at 21 * 256.
  loaded_zone.nav_points[3].in_use = 0;
  ASSERT_TRUE(find_nav_route(5 * 256, 5 * 256, 21 * 256, 5 * 256, 0));
  ASSERT_EQ(path_count, 3);
  EXPECT_EQ(path_buffer[0].x, 5 * 256 + 64);
  EXPECT_EQ(path_buffer[1].x, 12 * 256 + 64);
  EXPECT_EQ(path_buffer[2].x, 20 * 256 + 64);
  EXPECT_EQ(path_buffer[2].y, 5 * 256 + 64);
}

TEST_F(PathFinderTest, UnexploredPointsServeOnlyInCutScenes) {
  add_nav_point(0, 5, 5, {1});
  add_nav_point(1, 14, 5, {0});
  // The grid is indexed by x first, then y. The last argument of find_nav_route asks for explored
  // points only: with 1 the unexplored end is refused, with 0 it serves, and a cut scene lifts the
  // refusal.
  explored_grid[14][5] = 0;
  EXPECT_FALSE(find_nav_route(5 * 256, 5 * 256, 14 * 256, 5 * 256, 1));
  EXPECT_TRUE(find_nav_route(5 * 256, 5 * 256, 14 * 256, 5 * 256, 0));
  EXPECT_EQ(path_count, 2);
  cutscene_mode = 1;
  EXPECT_TRUE(find_nav_route(5 * 256, 5 * 256, 14 * 256, 5 * 256, 1));
}

// The place asked about is in column 12. Point 0 in column 10 is nearer than point 1 in column 14,
// but the blocked column 11 lies between, so the farther, walkable one wins. Sight alone is good
// enough when no walkable point is left.
TEST_F(PathFinderTest, NearestNavPointPrefersAWalkableOne) {
  add_nav_point(0, 10, 10, {});
  add_nav_point(1, 14, 10, {});
  draw_map(11, 9, {"m", "m", "m"});  // blocks walking, not sight
  rebuild_whole_zone();
  EXPECT_EQ(nearest_nav_point(12 * 256, 10 * 256 + 128, 0), 1);
  loaded_zone.nav_points[1].in_use = 0;
  EXPECT_EQ(nearest_nav_point(12 * 256, 10 * 256 + 128, 0), 0) << "seen though not walkable";
  // Column 30 is 20 squares from the remaining point and gets none, and a route whose goal has no
  // point fails.
  EXPECT_EQ(nearest_nav_point(30 * 256, 10 * 256, 0), -1);
  EXPECT_FALSE(find_nav_route(10 * 256, 10 * 256, 30 * 256, 10 * 256, 0));
}

}  // namespace

// The game's search against the flat-list search it replaced, kept in
// bench/: the same answer, the same number of points and the same points,
// over many random grids, near and far goals, every footprint and plane, in
// and out of combat (which changes the step length).
TEST_F(PathFinderTest, SameRoutesAsTheFlatListSearch) {
  int found = 0, compared = 0;
  for (uint32_t seed = 1; seed <= 160; seed++) {
    path_grids::draw_grid(seed);
    // Every third grid runs in combat, 53 of the 160, so both step lengths are compared.
    screen_mode = seed % 3 == 0 ? screen_combat : screen_exploring;
    for (const path_grids::route_request& r : path_grids::requests(seed, 24, 0, 38)) {
      bool expected = path_reference::find_path(r.start_x, r.start_y, r.goal_x, r.goal_y, r.w, r.h, r.plane);
      // Both searches write to the same path_buffer and path_count, so the first route has to be
      // copied before the second search runs.
      std::vector<location> expected_route(path_buffer, path_buffer + path_count);
      bool got = find_path(r.start_x, r.start_y, r.goal_x, r.goal_y, r.w, r.h, r.plane);
      std::vector<location> route(path_buffer, path_buffer + path_count);
      SCOPED_TRACE("grid " + std::to_string(seed) + " from (" + std::to_string(r.start_x) + ", " +
                   std::to_string(r.start_y) + ") to (" + std::to_string(r.goal_x) + ", " +
                   std::to_string(r.goal_y) + ")");
      ASSERT_EQ(got, expected);
      // The sizes are asserted before the points, because the loop below indexes both routes by
      // the length of one.
      ASSERT_EQ(route.size(), expected_route.size());
      for (size_t k = 0; k < route.size(); k++) {
        ASSERT_EQ(route[k].x, expected_route[k].x) << "point " << k;
        ASSERT_EQ(route[k].y, expected_route[k].y) << "point " << k;
      }
      found += got;
      compared++;
    }
  }
  // Both kinds of answer were met often enough to mean something.
  EXPECT_GT(found, compared / 4);
  EXPECT_LT(found, compared);
}

// The same for navigation routes over random link graphs, with some points
// unexplored.
TEST_F(PathFinderTest, SameNavigationRoutesAsTheFlatListSearch) {
  // The seed fixes the whole sequence of random numbers, so a graph and request named in a failure
  // can be made again. The order of the random() calls is part of that: moving one changes every
  // graph.
  for (uint32_t seed = 1; seed <= 40; seed++) {
    std::mt19937 random(seed);
    // Clears points left by the previous seed, including those beyond the 120 filled below.
    for (nav_point_record& p : loaded_zone.nav_points) p = nav_point_record();
    for (int16_t n = 0; n < 120; n++) {
      nav_point_record& p = loaded_zone.nav_points[n];
      p.in_use = 1;
      p.where = location{int(random() % 64), int(random() % 64)};
      // About a third of the links are -1, meaning none. The rest are drawn freely, so one-way
      // links, repeated links and links from a point to itself can occur.
      for (int16_t& link : p.links) link = random() % 3 ? int16_t(random() % 120) : int16_t(-1);
    }
    for (auto& row : explored_grid)
      for (auto& cell : row) cell = random() % 6 != 0;
    for (int n = 0; n < 20; n++) {
      // 16384 is 64 squares of 256 units, so starts and goals fall anywhere in the range the
      // points are drawn from.
      int32_t sx = int32_t(random() % 16384), sy = int32_t(random() % 16384);
      int32_t gx = int32_t(random() % 16384), gy = int32_t(random() % 16384);
      int16_t explored_only = int16_t(random() % 2);
      bool expected = path_reference::find_nav_route(sx, sy, gx, gy, explored_only);
      std::vector<location> expected_route(path_buffer, path_buffer + path_count);
      bool got = find_nav_route(sx, sy, gx, gy, explored_only);
      std::vector<location> route(path_buffer, path_buffer + path_count);
      SCOPED_TRACE("graph " + std::to_string(seed) + " request " + std::to_string(n));
      ASSERT_EQ(got, expected);
      ASSERT_EQ(route.size(), expected_route.size());
      for (size_t k = 0; k < route.size(); k++) {
        ASSERT_EQ(route[k].x, expected_route[k].x) << "point " << k;
        ASSERT_EQ(route[k].y, expected_route[k].y) << "point " << k;
      }
    }
  }
}

/*
 * Pins down the whole-number geometry of the map and the screen, from directions and distances
 * through rectangles, rays and tiles to the positions that things move by. Most tests run a table
 * of cases through one or more functions and compare with values worked out by hand. The cases sit
 * on edges on purpose: which side of a boundary wins, and whether a fraction goes down, toward
 * zero or to the nearest, differs from function to function and is part of what is fixed here. The
 * fixture builds the angle tables before each test, since the direction functions depend on them.
 * A few tests also write the game's globals, and put back by hand only some of those.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry.h"
#include "core/game_window.h"
#include "core/objects.h"
#include "core/projection.h"
#include "core/zone.h"
#include "creatures/creature_record.h"

namespace {

// Lets a case table hold a RECT as one expression. SetRect stores the four sides as given without
// sorting them, so a reversed rectangle such as (9, 9, 2, 2) reaches the function under test
// unchanged.
RECT rect(int l, int t, int r, int b) {
  RECT out;
  SetRect(&out, l, t, r, b);
  return out;
}

::testing::AssertionResult same_rect(const RECT& got, const RECT& want) {
  // The four sides are compared as numbers, so two empty rectangles in different places count as
  // different: a result of (4, 4, 4, 4) fails where (0, 0, 0, 0) is wanted.
  if (EqualRect(&got, &want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.left << ", " << got.top << ", " << got.right
                                       << ", " << got.bottom << ") instead of (" << want.left
                                       << ", " << want.top << ", " << want.right << ", "
                                       << want.bottom << ")";
}

class GeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { init_angle_tables(); }
};

TEST_F(GeometryTest, DirectionBetweenOnTheAxes) {
  // Directions run from 0 to 63 in steps of 5.625 degrees, starting upward (y falls) and turning
  // counter-clockwise on the screen: 16 is left, 32 down, 48 right. Two equal points have no
  // direction and give 0.
  struct Case {
    int x1, y1, x2, y2, d;
  } cases[] = {
      {5, 5, 5, 5, 0},  {0, 0, 0, 9, 32},   {0, 0, 0, -9, 0},    {0, 0, 9, 0, 48},
      {0, 0, -9, 0, 16}, {0, 0, -10, -10, 8}, {0, 0, -10, 10, 24}, {0, 0, 10, 10, 40},
      {0, 0, 10, -10, 56}, {100, 100, 101, 100, 48},
  };
  for (const Case& c : cases)
    EXPECT_EQ(direction_between(c.x1, c.y1, c.x2, c.y2), c.d)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
}

TEST_F(GeometryTest, DirectionBetweenEitherSideOfSectorBoundaries) {
  // tan(2.8125 degrees) is 0.04913: 49 and 50 units over 1000 fall on the two sides.
  struct Case {
    // Each direction owns a sector reaching 2.8125 degrees to both sides of its centre. With dx
    // 1000, a dy of -49 is 2.805 degrees and stays in 48, while -50 is 2.862 degrees and falls in
    // 49.
    int dx, dy, d;
  } cases[] = {
      {1000, -49, 48}, {1000, -50, 49},   // 2.8125 degrees, 48 | 49
      {1000, 49, 48},  {1000, 50, 47},    // 357.1875 degrees, 47 | 48
      {1000, -1, 48},  {1000, 1, 48},     // sector 48 wraps through 0 degrees
      {49, -1000, 0},  {50, -1000, 63},   // 87.1875 degrees, 63 | 0
      {-49, -1000, 0}, {-50, -1000, 1},   // 92.8125 degrees, 0 | 1
      {-1000, -49, 16}, {-1000, -50, 15},
      {-49, 1000, 32}, {-50, 1000, 31},
  };
  for (const Case& c : cases)
    EXPECT_EQ(direction_between(0, 0, c.dx, c.dy), c.d) << c.dx << "," << c.dy;
}

TEST_F(GeometryTest, AngleExactlyOnABoundaryTakesTheLowerIndex) {
  // The loop starts at 1 because index 0 has no lower neighbour to fall to; its own boundary is
  // checked after the loop and stays 0.
  for (int k = 1; k < 64; k++) {
    // Sector 48 runs from 357.1875 degrees through 0 to 2.8125, so its start is a larger angle
    // than its end. That makes the boundary at its end the one exception to the lower index rule.
    const int expected = k == 49 ? 49 : k - 1;  // 2.8125 degrees goes to 49, not 48
    EXPECT_EQ(direction_of_angle(direction_start[k]), expected) << k;
  }
  EXPECT_EQ(direction_of_angle(direction_start[0]), 0);
  const double degree = pi / 180;
  EXPECT_EQ(direction_of_angle(0.0), 48);
  EXPECT_EQ(direction_of_angle(359.9 * degree), 48);
  EXPECT_EQ(direction_of_angle(2.8 * degree), 48);
  // Sector 63 is centred on 84.375 degrees and begins at 81.5625, so 84 lies well inside it.
  EXPECT_EQ(direction_of_angle(84.0 * degree), 63);
}

TEST_F(GeometryTest, AStepInEachDirectionPointsBackToIt) {
  // Rounding dx and dy to whole units turns a step of 1000 by less than a tenth of a degree, far
  // short of the 2.8125 to the sector's edge, so the way back is exact. The second check starts
  // from (5000, 5000) to show that only the difference between the points counts.
  for (int d = 0; d < 64; d++) {
    int16_t dx, dy;
    offset_by_direction(1000, d, dx, dy);
    EXPECT_EQ(direction_between(0, 0, dx, dy), d) << d;
    EXPECT_EQ(direction_between(5000, 5000, 5000 + dx, 5000 + dy), d) << d;
  }
}

TEST_F(GeometryTest, AngleTables) {
  EXPECT_DOUBLE_EQ(pi, std::acos(-1.0));
  // Table angles are counter-clockwise from the positive x axis, so direction 0, upward, is 90
  // degrees. Direction 48 comes to 90 + 48 * 5.625 = 360, and its sector starts half a step
  // earlier, at 357.1875.
  EXPECT_DOUBLE_EQ(direction_angle[0], pi / 2);
  EXPECT_NEAR(direction_start[48], 357.1875 * pi / 180, 1e-12);  // brought into 0..360
  EXPECT_NEAR(direction_start[49], 2.8125 * pi / 180, 1e-12);
  EXPECT_NEAR(direction_cos[48], 1.0, 1e-12);
  EXPECT_NEAR(direction_sin[0], 1.0, 1e-12);
  EXPECT_NEAR(degree_sin[90], 1.0, 1e-12);
  EXPECT_NEAR(degree_cos[180], -1.0, 1e-12);
  EXPECT_EQ(distance_table[3][4], 5);
  // The root is cut, not rounded: 127 * 1.41421 is 179.6 and the table holds 179.
  EXPECT_EQ(distance_table[127][127], 179);
  // Angles outside one turn are brought into 0..360 first: -90 becomes 270 and 765 becomes 45.
  EXPECT_NEAR(degrees_to_radians(-90), 1.5 * pi, 1e-12);
  EXPECT_NEAR(degrees_to_radians(720 + 45), pi / 4, 1e-12);
}

TEST_F(GeometryTest, StepsByDirection) {
  // Steps are rounded to the nearest unit. A distance of 3 in direction 4 (112.5 degrees) gives
  // -1.15 and -2.77, hence (-1, -3), where truncation would give -2 for dy. The direction wraps
  // both ways, so -16 is 48.
  struct Case {
    int distance, d, dx, dy;
  } cases[] = {
      {10, 0, 0, -10}, {10, 16, -10, 0}, {10, 32, 0, 10}, {10, 48, 10, 0},
      {10, 8, -7, -7}, {10, 40, 7, 7},   {3, 4, -1, -3},  {10, 64, 0, -10},  // 64 wraps to 0
      {10, -16, 10, 0},
  };
  for (const Case& c : cases) {
    // Starting from 99 makes an output the function fails to write show up as a mismatch, even
    // where the expected step is 0.
    int16_t dx = 99, dy = 99;
    offset_by_direction(c.distance, c.d, dx, dy);
    EXPECT_EQ(dx, c.dx) << c.distance << " in " << c.d;
    EXPECT_EQ(dy, c.dy) << c.distance << " in " << c.d;
  }
}

TEST_F(GeometryTest, Distances) {
  // The approximate distance halves both differences until they fit the 128 x 128 table, then
  // shifts the entry back up. (200, 300) becomes (50, 75), whose entry is 90, giving 360. The axis
  // distance is the larger of the two differences.
  struct Case {
    int x1, y1, x2, y2, exact, approx, axis;
  } cases[] = {
      {0, 0, 3, 4, 5, 5, 4},
      {0, 0, 1, 1, 1, 1, 1},
      {0, 0, 300, 0, 300, 300, 300},  // 300 halved twice to 75, then 75 << 2
      {0, 0, 0, 300, 300, 300, 300},
      {0, 0, 128, 0, 128, 128, 128},
      {0, 0, 200, 300, 360, 360, 300},  // table[50][75] = 90, << 2
      {10, 10, 7, 6, 5, 5, 4},
      {-5, -5, 5, 5, 14, 14, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(get_distance(c.x1, c.y1, c.x2, c.y2), c.exact);
    EXPECT_EQ(get_approx_distance(c.x1, c.y1, c.x2, c.y2), c.approx);
    EXPECT_EQ(max_axis_distance(c.x1, c.y1, c.x2, c.y2), c.axis);
  }
  location a, b;
  init_location(a, 16000, 0);
  init_location(b, -16000, 16000);
  // The differences are 32000 and 16000, so the result, 35777, no longer fits in 16 bits although
  // both points do.
  EXPECT_EQ(get_distance(a, b), 35777);
  // Points from a damaged file may lie anywhere: the distances are measured
  // wide and kept within their types.
  EXPECT_EQ(get_distance(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), INT32_MAX);
  EXPECT_EQ(get_approx_distance(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), INT32_MAX);
  // The difference is 2157248768, which is beyond 32 bits signed, and its low 16 bits are just
  // 256. Without the wide subtraction and the limit, two points at opposite ends would look like
  // near neighbours.
  EXPECT_EQ(max_axis_distance(-2140471296, 0, 16777472, 0), INT16_MAX);
  EXPECT_EQ(max_axis_distance(0, 0, 40000, 3), INT16_MAX) << "no 16-bit wrap to a small distance";
}

TEST_F(GeometryTest, LocationSettersCutToSixteenBits) {
  location l;
  init_location(l, 70000, -3);
  // 70000 - 65536 = 4464: the high bits are dropped, and the value is not held at the largest
  // 16-bit number.
  EXPECT_EQ(l.x, 4464);
  EXPECT_EQ(l.y, -3);
  offset_location(l, 10, -10);
  EXPECT_EQ(l.y, -13);
  set_location_none(l);
  EXPECT_EQ(l.x, -1);
  EXPECT_EQ(l.y, -1);
  init_location(l, -1, 65);
  // Snapping goes to a multiple of 64. From -1 that is -64, where a division that truncates would
  // give 0 and make the cell around zero twice as wide.
  snap_location(l);
  EXPECT_EQ(l.x, -64);  // down, toward minus infinity
  EXPECT_EQ(l.y, 64);
  clear_location(l);
  EXPECT_TRUE(same_point(l.x, l.y, 0, 0));
  // The same two numbers in swapped places must not match, which catches a comparison of x with y.
  EXPECT_FALSE(same_point(1, 2, 2, 1));
}

TEST_F(GeometryTest, RectanglePairsAtTheirEdges) {
  // overlap is a bare comparison of edges, while intersect also needs a common area that is not
  // empty. gap is the larger of the gaps on the two axes: (13, 20) against a right and bottom of
  // 10 leaves 3 and 10, so 10.
  struct Case {
    RECT a, b;
    bool overlap, intersect;
    RECT meet, join;
    int gap;
  } cases[] = {
      {rect(0, 0, 10, 10), rect(5, 5, 15, 15), true, true, rect(5, 5, 10, 10), rect(0, 0, 15, 15), 0},
      // Sharing an edge is not overlapping, and the gap is 0.
      {rect(0, 0, 10, 10), rect(10, 0, 20, 10), false, false, rect(0, 0, 0, 0), rect(0, 0, 20, 10), 0},
      {rect(0, 0, 10, 10), rect(0, 10, 10, 20), false, false, rect(0, 0, 0, 0), rect(0, 0, 10, 20), 0},
      // Diagonal neighbours count only their larger axis gap.
      {rect(0, 0, 10, 10), rect(13, 20, 20, 30), false, false, rect(0, 0, 0, 0), rect(0, 0, 20, 30), 10},
      {rect(0, 0, 10, 10), rect(-8, -3, -5, -1), false, false, rect(0, 0, 0, 0), rect(-8, -3, 10, 10), 5},
      // An empty rectangle inside another passes the edge test but has no
      // intersection, and the union ignores it.
      {rect(0, 0, 10, 10), rect(3, 3, 3, 8), true, false, rect(0, 0, 0, 0), rect(0, 0, 10, 10), 0},
      {rect(4, 4, 4, 4), rect(9, 9, 2, 2), false, false, rect(0, 0, 0, 0), rect(0, 0, 0, 0), 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rects_overlap(c.a, c.b), c.overlap);
    // Overlap and gap are asked in both orders, as the answer must not depend on which rectangle
    // comes first.
    EXPECT_EQ(rects_overlap(c.b, c.a), c.overlap);
    EXPECT_EQ(rects_intersect(c.a, c.b), c.intersect);
    EXPECT_TRUE(same_rect(intersect_rect(c.a, c.b), c.meet));
    EXPECT_TRUE(same_rect(union_rect(c.a, c.b), c.join));
    EXPECT_EQ(rect_gap(c.a, c.b), c.gap);
    EXPECT_EQ(rect_gap(c.b, c.a), c.gap);
  }
}

TEST_F(GeometryTest, RectangleShapes) {
  // Shared edges still count as inside; one unit past the right edge does not.
  EXPECT_TRUE(rect_inside(rect(2, 2, 10, 10), rect(0, 0, 10, 10)));
  EXPECT_FALSE(rect_inside(rect(2, 2, 11, 10), rect(0, 0, 10, 10)));
  EXPECT_TRUE(rect_is_empty(rect(0, 0, 0, 5)));
  EXPECT_TRUE(rect_is_empty(rect(0, 5, 5, 5)));
  EXPECT_FALSE(rect_is_empty(rect(-2, -2, -1, -1)));
  EXPECT_TRUE(same_rect(rect_to_origin(rect(5, 6, 15, 26)), rect(0, 0, 10, 20)));

  RECT r = rect(0, 0, 5, 4);
  // Half the size is taken off the point: 5 / 2 = 2 and 4 / 2 = 2, so the corner lands on (8, 8)
  // and the odd unit falls to the right of the centre.
  center_rect_at(r, 10, 10);
  EXPECT_TRUE(same_rect(r, rect(8, 8, 13, 12)));
  center_rect_at(r, -3, -3);
  EXPECT_TRUE(same_rect(r, rect(-5, -5, 0, -1)));

  // Halves of the centre shift downward; those of centring truncate toward zero.
  const location c = rect_center(rect(-3, -3, 0, 0));
  // The sides add up to -3, which a shift halves to -2 and a division would halve to -1.
  EXPECT_EQ(c.x, -2);
  EXPECT_EQ(c.y, -2);
  r = rect(0, 0, 4, 4);
  // Half of the spare room goes before the rectangle: (11 - 4) / 2 = 3 puts it at 13. When it is
  // larger than the bounds the room is negative, and (5 - 10) / 2 = -2 lets it stick out on both
  // sides.
  center_rect_in_rect(r, rect(10, 10, 21, 21));
  EXPECT_TRUE(same_rect(r, rect(13, 13, 17, 17)));
  r = rect(0, 0, 10, 10);
  center_rect_in_rect(r, rect(0, 0, 5, 5));
  EXPECT_TRUE(same_rect(r, rect(-2, -2, 8, 8)));

  // A quarter of each size, cut to whole units, comes off every side: 10 / 4 = 2 across and 7 / 4
  // = 1 down.
  EXPECT_TRUE(same_rect(inset_rect_quarter(0, 0, 10, 7), rect(2, 1, 8, 6)));
  r = rect(-8, 3, 5, 16);
  // A negative count shifts right and a positive one left. The low bits lost on the way down do
  // not return: 5 becomes 1 and then 8, and -8 becomes -2 and then -16.
  shift_rect(r, -2);
  EXPECT_TRUE(same_rect(r, rect(-2, 0, 1, 4)));
  shift_rect(r, 3);
  EXPECT_TRUE(same_rect(r, rect(-16, 0, 8, 32)));
  shift_rect(r, 0);
  EXPECT_TRUE(same_rect(r, rect(-16, 0, 8, 32)));
}

TEST_F(GeometryTest, RectOnScreenMeetsTheClientArea) {
  // screen_rect is shared by the program, so it is put back at the end. The EXPECT checks do not
  // leave the test when they fail, so that line is still reached.
  const RECT saved = screen_rect;
  screen_rect = rect(0, 0, 1024, 768);
  EXPECT_TRUE(rect_on_screen(rect(-10, -10, 1, 1)));
  EXPECT_FALSE(rect_on_screen(rect(-10, -10, 0, 0)));  // touching the corner
  EXPECT_FALSE(rect_on_screen(rect(1024, 100, 1100, 200)));
  EXPECT_TRUE(rect_on_screen(rect(1000, 700, 1100, 800)));
  screen_rect = saved;
}

TEST_F(GeometryTest, KeepRectInside) {
  // The rectangle is moved and keeps its size: (18, -3, 24, 3) goes 4 left and 3 down. When it
  // cannot fit, the right and bottom edges win, so a width of 30 in bounds of 20 ends at left -10.
  struct Case {
    RECT r, bounds, expected;
  } cases[] = {
      {rect(2, 2, 8, 8), rect(0, 0, 20, 10), rect(2, 2, 8, 8)},
      {rect(-4, 2, 2, 8), rect(0, 0, 20, 10), rect(0, 2, 6, 8)},
      {rect(18, -3, 24, 3), rect(0, 0, 20, 10), rect(14, 0, 20, 6)},
      // Wider than the bounds: flush right; taller: flush bottom.
      {rect(-5, 0, 25, 5), rect(0, 0, 20, 10), rect(-10, 0, 20, 5)},
      {rect(0, -5, 5, 15), rect(0, 0, 20, 10), rect(0, -10, 5, 10)},
  };
  for (const Case& c : cases) {
    RECT r = c.r;
    keep_rect_inside(r, c.bounds);
    EXPECT_TRUE(same_rect(r, c.expected));
  }
}

TEST_F(GeometryTest, JoinAdjacentRects) {
  struct Case {
    RECT a, b;
    bool joined;
    RECT out;
  } cases[] = {
      {rect(0, 0, 10, 5), rect(10, 0, 30, 5), true, rect(0, 0, 30, 5)},
      {rect(10, 0, 30, 5), rect(0, 0, 10, 5), true, rect(0, 0, 30, 5)},
      {rect(0, 0, 10, 5), rect(0, 5, 10, 9), true, rect(0, 0, 10, 9)},
      {rect(0, 5, 10, 9), rect(0, 0, 10, 5), true, rect(0, 0, 10, 9)},
      // A shared edge of unequal length, a corner and a gap join nothing.
      {rect(0, 0, 10, 5), rect(10, 0, 30, 6), false, rect(7, 7, 7, 7)},
      {rect(0, 0, 10, 5), rect(10, 5, 20, 10), false, rect(7, 7, 7, 7)},
      {rect(0, 0, 10, 5), rect(11, 0, 20, 5), false, rect(7, 7, 7, 7)},
  };
  for (const Case& c : cases) {
    // The odd starting value shows that a refused join leaves the output as it was.
    RECT out = rect(7, 7, 7, 7);
    EXPECT_EQ(join_adjacent_rects(c.a, c.b, out), c.joined);
    EXPECT_TRUE(same_rect(out, c.out));
  }
}

TEST_F(GeometryTest, PlaceRectAtAnchor) {
  const RECT anchor = rect(100, 100, 140, 120);
  // The places go round the anchor counter-clockwise from the top, 64 units off, and 8 is the
  // anchor's own corner. Place 0 starts at 100 - 64 = 36, while place 1 also takes off the width
  // of 10 and starts at 26. A top of 28 is 100 - 64 - 8.
  const RECT expected[] = {
      rect(36, 28, 46, 36),   rect(26, 28, 36, 36),   rect(26, 100, 36, 108),
      rect(26, 184, 36, 192), rect(100, 184, 110, 192), rect(204, 184, 214, 192),
      rect(204, 100, 214, 108), rect(204, 28, 214, 36), rect(100, 100, 110, 108),
  };
  for (int alignment = 0; alignment < 9; alignment++)
    EXPECT_TRUE(same_rect(place_rect_at_anchor(anchor, 10, 8, alignment, 64), expected[alignment]))
        << alignment;
  // An alignment outside the known places falls back to the anchor's corner.
  EXPECT_TRUE(same_rect(place_rect_at_anchor(anchor, 10, 8, -1, 64), expected[8]));
}

TEST_F(GeometryTest, SpansOverlapDrawOrder) {
  // The equal sums case matters to a sort: each rectangle asked against the other answers false,
  // so neither claims to be in front.
  struct Case {
    RECT r1, r2;
    bool front, behind;  // spans_overlap (r1, r2) and (r2, r1)
  } cases[] = {
      // No shared screen column: neither is in front.
      {rect(0, 0, 10, 10), rect(100, 0, 110, 10), false, false},
      {rect(5, 20, 15, 30), rect(0, 0, 10, 10), true, false},   // further down the map
      {rect(20, 5, 30, 15), rect(0, 0, 10, 10), true, false},   // further right
      // Overlapping on the map: the larger centre sum is in front.
      {rect(5, 5, 15, 15), rect(0, 0, 10, 10), true, false},
      {rect(0, 0, 10, 10), rect(2, -2, 8, 12), false, false},    // equal sums
  };
  for (const Case& c : cases) {
    EXPECT_EQ(spans_overlap(c.r1, c.r2), c.front);
    EXPECT_EQ(spans_overlap(c.r2, c.r1), c.behind);
  }
}

TEST_F(GeometryTest, SegmentCrossesRect) {
  // The right and bottom edges are outside, as for any RECT, so a segment that starts on x 20 and
  // goes right misses, while one that ends on y 10 touches the top row and hits.
  const RECT r = rect(10, 10, 20, 20);
  struct Case {
    int x1, y1, x2, y2;
    bool crosses;
  } cases[] = {
      {0, 0, 5, 30, false},     // both left
      {0, 0, 30, 9, false},     // both above
      {20, 0, 25, 30, false},   // both at or right of the right edge
      {15, 15, 100, 100, true}, // an end inside
      {15, 0, 15, 30, true},    // vertical through
      {15, 0, 15, 9, false},
      {15, 0, 15, 10, true},    // reaches the top row
      {0, 15, 30, 15, true},    // horizontal through
      {0, 5, 30, 35, true},     // diagonal through the left edge
      {25, 5, 15, 25, true},    // through the right edge
      {0, 15, 15, 0, false},    // passes the corner outside
      // -10 / 11 truncates to 0, so the left edge is met at y 10; rounding
      // down would give 9, above the rectangle.
      {0, 10, 11, 9, true},
      // Reaching the bottom row, the crossing is taken at the bottom edge
      // itself: x 10 is inside, where bottom - 1 would give x 9.
      {0, 0, 10, 20, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(segment_crosses_rect(c.x1, c.y1, c.x2, c.y2, r), c.crosses)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  // The segment runs through (10, 10), on the rectangle's edge, but a rectangle without width
  // cannot be crossed.
  EXPECT_FALSE(segment_crosses_rect(0, 0, 30, 30, rect(10, 10, 10, 20)));
}

TEST_F(GeometryTest, OffsetPointAlongRay) {
  // The offsets are counted from the second point: along goes on past it, or back when negative,
  // and a positive across goes to the left of the way travelled, which is upward for a ray to the
  // right. Each product is divided by the ray's length, 5 for (3, 4), and truncated before it is
  // added.
  struct Case {
    int x1, y1, x2, y2, along, across, x, y;
  } cases[] = {
      {5, 5, 5, 5, 10, 10, 5, 5},  // equal points: the end point
      {0, 0, 100, 0, 0, 0, 100, 0},
      {0, 0, 100, 0, 10, 0, 110, 0},
      {0, 0, 100, 0, 0, 10, 100, -10},
      {0, 0, 0, 100, -20, 0, 0, 80},
      {0, 0, 3, 4, -1, 0, 3, 4},   // -3 / 5 and -4 / 5 truncate to 0
      {0, 0, 3, 4, -7, 0, -1, -1},  // -21 / 5 = -4, -28 / 5 = -5
  };
  for (const Case& c : cases) {
    const location p = offset_point_along_ray(c.x1, c.y1, c.x2, c.y2, c.along, c.across);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST_F(GeometryTest, BetweenAndRanges) {
  // The two bounds may come in either order and both belong to the range. ranges_overlap also
  // takes its ends in either order, but there a shared end is not enough.
  EXPECT_TRUE(value_between(1, 5, 1));
  EXPECT_TRUE(value_between(5, 1, 5));
  EXPECT_TRUE(value_between(5, 1, 3));
  EXPECT_FALSE(value_between(5, 1, 0));
  EXPECT_TRUE(ranges_overlap(0, 10, 9, 20));
  EXPECT_FALSE(ranges_overlap(0, 10, 10, 20));  // touching
  EXPECT_TRUE(ranges_overlap(10, 0, 20, 5));
  location p;
  init_location(p, -5, 30);
  // The far edges are exclusive, so 30 is brought to 19, the last row inside, and not to 20.
  clamp_point_to_rect(p, 0, 0, 20, 20);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 19);
}

TEST_F(GeometryTest, TilesAndPointTests) {
  // A tile is 256 units wide and the division goes down, so -1 belongs to tile -1 and not to tile
  // 0. 16383 is the last unit of tile 63.
  struct Case {
    int x, y, tx, ty;
  } cases[] = {{0, 0, 0, 0}, {255, 256, 0, 1}, {-1, -256, -1, -1}, {-257, 16383, -2, 63}};
  for (const Case& c : cases) {
    const location t = fine_to_tile(c.x, c.y);
    EXPECT_EQ(t.x, c.tx);
    EXPECT_EQ(t.y, c.ty);
  }
  const location centre = tile_to_fine_center(2, 3);
  EXPECT_EQ(centre.x, 640);
  EXPECT_EQ(centre.y, 896);
  EXPECT_TRUE(same_rect(tile_rect_of_tile(1, 2), rect(256, 512, 512, 768)));
  // Unlike fine_to_tile, this one gives tile 0 for x -1, so the two disagree left of and above the
  // map.
  EXPECT_TRUE(same_rect(tile_rect_of_fine_point(-1, 300), rect(0, 256, 256, 512)));  // truncates

  const RECT r = rect(0, 0, 10, 10);
  EXPECT_TRUE(point_in_rect(0, 0, r));
  EXPECT_FALSE(point_in_rect(10, 5, r));
  EXPECT_FALSE(point_in_rect(5, 10, r));
  EXPECT_TRUE(point_in_rect_inclusive(10, 10, r));
  // x sits in the low 16 bits and y in the high 16. Both must be read as signed, or a point just
  // left of the window would come out as 65535.
  EXPECT_TRUE(packed_point_in_rect(5u | (9u << 16), 0, 0, 10, 10));
  EXPECT_FALSE(packed_point_in_rect(0xFFFFu | (2u << 16), 0, 0, 10, 10));  // x is -1

  // The outermost ring of tiles, 0 and 63, already counts as outside. The loop runs one tile past
  // it at both ends, and the other coordinate stays at 30 so that only t decides.
  for (int t = -1; t <= 64; t++) {
    const bool outside = t <= 0 || t >= 63;
    EXPECT_EQ(tile_outside_missile_area(t, 30), outside) << t;
    EXPECT_EQ(tile_outside_missile_area(30, t), outside) << t;
  }
}

TEST_F(GeometryTest, PlaceKeepsDirectionAndClearsMotion) {
  // Screen boxes are worked out from these two centres, so they are zeroed to give fixed numbers.
  // The test does not put them back itself; the listener in test_globals.cpp does.
  screen_center = location();
  view_center_iso = location();
  map_position_record m;
  m.direction = 12;
  m.speed = 5;
  m.step_x = 3;
  m.step_y = -3;
  place_map_position(m, 300, -20, 64, 128, 41, 60);
  EXPECT_EQ(m.direction, 12);
  EXPECT_EQ(m.speed, 0);
  EXPECT_EQ(m.step_x, 0);
  EXPECT_EQ(m.step_y, 0);
  EXPECT_EQ(m.tile.x, 1);
  EXPECT_EQ(m.tile.y, -1);
  EXPECT_TRUE(same_rect(m.box, rect(300, -20, 364, 108)));
  EXPECT_TRUE(same_rect(m.screen_box, get_sprite_screen_rect(m.box, 41, 60)));
  // Placing keeps the direction, so a thing set down elsewhere still faces the same way; only
  // init_map_position clears it.
  init_map_position(m);
  EXPECT_EQ(m.direction, 0);
  EXPECT_TRUE(same_rect(m.screen_box, rect(0, 0, 0, 0)));
}

TEST_F(GeometryTest, MoveRecomputesScreenBoxKeepingItsSize) {
  screen_center = location();
  view_center_iso = location();
  map_position_record m;
  place_map_position(m, 256, 256, 64, 64, 30, 40);
  // The picture's size is not stored apart: a move reads it from the old screen_box, so width and
  // height must be right there even when the place is not.
  m.screen_box = rect(0, 0, 30, 40);  // anywhere: a move by (0, 0) still rebuilds it
  move_map_position_by(m, 0, 0);
  // The box's outline spans x -10..10 and ends at y 70; the picture stands
  // on that bottom, centred across it.
  EXPECT_TRUE(same_rect(m.screen_box, rect(-15, 30, 15, 70)));

  move_map_position_to(m, 512, 256);
  EXPECT_EQ(m.point.x, 512);
  EXPECT_EQ(m.tile.x, 2);
  EXPECT_TRUE(same_rect(m.box, rect(512, 256, 576, 320)));
  EXPECT_EQ(m.screen_box.right - m.screen_box.left, 30);
  EXPECT_EQ(m.screen_box.bottom - m.screen_box.top, 40);
  // The height is that of the picture on the screen, 40, and not the 64 of the box on the map.
  EXPECT_EQ(get_box_height(m), 40);

  // A box that has drifted from point is brought back under it.
  m.box = rect(0, 0, 64, 64);
  // point is the master value and box follows it, so even a move by nothing repairs the box.
  move_map_position_by(m, 0, 0);
  EXPECT_TRUE(same_rect(m.box, rect(512, 256, 576, 320)));
  move_rect_to(m, 0, 0);
  EXPECT_EQ(m.point.x, 0);
  EXPECT_EQ(m.point.y, 0);
  EXPECT_EQ(get_box_center(m).x, 32);
}

TEST_F(GeometryTest, MotionAndAiming) {
  map_position_record m;
  place_map_position(m, 0, 0, 64, 64, 10, 10);
  // Direction and speed can be set in either order, because each setter works out the step again
  // from both. The speed is still 0 here, so the step only appears with the next call.
  set_motion_direction(m, 48);
  set_motion_speed(m, 10);
  EXPECT_EQ(m.step_x, 10);
  EXPECT_EQ(m.step_y, 0);
  EXPECT_TRUE(same_rect(get_moved_rect(m), rect(10, 0, 74, 64)));
  set_motion_direction(m, 0);
  EXPECT_EQ(m.step_x, 0);
  EXPECT_EQ(m.step_y, -10);

  // The step is cut on each axis to the distance left, so a thing never flies past its target,
  // while the speed is stored uncut. For (3, 100) the direction is rounded to 32, straight down,
  // which leaves a step of 0 in x.
  struct Case {
    int x, y, speed, d, step_x, step_y;
  } cases[] = {
      {3, 100, 20, 32, 0, 20},
      {0, 5, 20, 32, 0, 5},     // the last step lands on the target
      {7, 0, 20, 48, 7, 0},
      {-100, -100, 10, 8, -7, -7},
      {-3, -2, 10, 10, -3, -2},  // steps (-8, -6) cut to what is left
  };
  for (const Case& c : cases) {
    aim_at_point(m, c.x, c.y, c.speed);
    EXPECT_EQ(m.direction, c.d) << c.x << "," << c.y;
    EXPECT_EQ(m.speed, c.speed);
    EXPECT_EQ(m.step_x, c.step_x) << c.x << "," << c.y;
    EXPECT_EQ(m.step_y, c.step_y) << c.x << "," << c.y;
  }
}

TEST_F(GeometryTest, TargetLookups) {
  // Whole records are copied because the slots are shared with the rest of the program and are put
  // back at the end.
  const creature_record saved_creature = creatures[5], saved_empty = creatures[6];
  const object_record saved_broken = objects[7], saved_object = objects[8], saved_free = objects[9];
  creatures[5].type = 3;
  place_map_position(creatures[5].position, 700, 800, 64, 64, 40, 50);
  creatures[6].type = -1;  // an empty slot still holds its last position
  place_map_position(creatures[6].position, 100, 200, 64, 64, 40, 30);
  objects[7].object_type = 2;
  objects[7].broken = 1;
  place_map_position(objects[7].map_position, 1000, 1100, 128, 128, 60, 70);
  objects[8].object_type = 4;
  objects[8].broken = 0;
  place_map_position(objects[8].map_position, 1200, 1300, 64, 128, 20, 20);
  objects[9].object_type = -1;
  place_map_position(objects[9].map_position, 90, 90, 64, 64, 10, 10);

  // Creatures are numbered by their slot and objects by 1000 plus theirs. Place and height are
  // given for any valid slot, even an empty one, but the box needs a slot in use. A broken object
  // has a box and yet does not exist as a target. Numbers outside both ranges give zeros.
  struct Case {
    int n;
    bool exists;
    int x, height;
    RECT box;
  } cases[] = {
      {5, true, 700, 50, rect(700, 800, 764, 864)},
      {6, false, 100, 30, rect(0, 0, 0, 0)},
      {1007, false, 1000, 70, rect(1000, 1100, 1128, 1228)},  // broken, but in use
      {1008, true, 1200, 20, rect(1200, 1300, 1264, 1428)},
      {1009, false, 90, 10, rect(0, 0, 0, 0)},
      {-1, false, 0, 0, rect(0, 0, 0, 0)},
      {130, false, 0, 0, rect(0, 0, 0, 0)},
      {999, false, 0, 0, rect(0, 0, 0, 0)},
      {1300, false, 0, 0, rect(0, 0, 0, 0)},
      {32767, false, 0, 0, rect(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(target_number_exists(c.n), c.exists) << c.n;
    EXPECT_EQ(get_target_location(c.n).x, c.x) << c.n;
    EXPECT_EQ(get_target_height(c.n), c.height) << c.n;
    EXPECT_TRUE(same_rect(get_target_rect(c.n), c.box)) << c.n;
    EXPECT_EQ(rect_height(get_target_screen_rect(c.n)), c.height) << c.n;
  }
  creatures[5] = saved_creature;
  creatures[6] = saved_empty;
  objects[7] = saved_broken;
  objects[8] = saved_object;
  objects[9] = saved_free;
}

TEST_F(GeometryTest, WalkingBoundaryCoversItsEdgeTiles) {
  const short_rect saved = loaded_zone.walking_boundary;
  init_short_rect(loaded_zone.walking_boundary, 2, 3, 10, 12);  // left, top, right, bottom
  // The boundary is in tiles and includes its last ones: tile 10 ends at 11 * 256 - 1 = 2815 and
  // tile 12 at 13 * 256 - 1 = 3327, so one unit more is outside.
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {{512, 768, true}, {511, 768, false}, {2815, 3327, true},
               {2816, 3000, false}, {1000, 3328, false}};
  for (const Case& c : cases) EXPECT_EQ(in_walking_boundary(c.x, c.y), c.inside) << c.x << "," << c.y;
  loaded_zone.walking_boundary = saved;
}

}  // namespace

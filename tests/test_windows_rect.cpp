/*
 * Checks the RECT helpers against literal results: pairs of rectangles go through intersection and
 * union, then a single rectangle is shifted, inflated and hit-tested, each step starting from the
 * last one's result.
 */
#include <gtest/gtest.h>

#include "platform/windows_types.h"

namespace {

RECT rect(int l, int t, int r, int b) {
  RECT out;
  SetRect(&out, l, t, r, b);
  return out;
}

bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

TEST(WindowsRect, IntersectAndUnionAtTheEdges) {
  struct Case {
    RECT a, b, meet, join;
    bool meets;
  } cases[] = {
      {rect(0, 0, 10, 10), rect(5, 5, 15, 15), rect(5, 5, 10, 10), rect(0, 0, 15, 15), true},
      // Touching edges do not overlap: right and bottom are exclusive.
      {rect(0, 0, 10, 10), rect(10, 0, 20, 10), rect(0, 0, 0, 0), rect(0, 0, 20, 10), false},
      // An empty input is ignored by the union and kills the intersection.
      {rect(0, 0, 10, 10), rect(3, 3, 3, 8), rect(0, 0, 0, 0), rect(0, 0, 10, 10), false},
      {rect(5, 5, 5, 5), rect(1, 1, 1, 1), rect(0, 0, 0, 0), rect(0, 0, 0, 0), false},
      {rect(-20, -20, -10, -10), rect(-15, -12, 0, 0), rect(-15, -12, -10, -10),
       rect(-20, -20, 0, 0), true},
  };
  for (const Case& c : cases) {
    RECT meet, join;
    EXPECT_EQ(IntersectRect(&meet, &c.a, &c.b) != 0, c.meets);
    EXPECT_TRUE(same(meet, c.meet));
    UnionRect(&join, &c.a, &c.b);
    EXPECT_TRUE(same(join, c.join));
  }
}

TEST(WindowsRect, OffsetInflateAndPointTest) {
  RECT r = rect(0, 0, 4, 4);
  OffsetRect(&r, 2, -1);
  EXPECT_TRUE(same(r, rect(2, -1, 6, 3)));
  // The amount applies to each side: x narrows from 2..6 to 3..5, and y grows from -1..3 to -3..5.
  InflateRect(&r, -1, 2);
  EXPECT_TRUE(same(r, rect(3, -3, 5, 5)));
  EXPECT_TRUE(PtInRect(&r, POINT{3, -3}));
  // The left and top edges belong to the rectangle, while x = 5 and y = 5 lie just outside it.
  EXPECT_FALSE(PtInRect(&r, POINT{5, 0}));
  EXPECT_FALSE(PtInRect(&r, POINT{4, 5}));
}

}  // namespace

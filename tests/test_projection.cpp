/*
 * Checks the integer projection between the map, at 256 units to a tile, and the screen, where one
 * tile along map x goes 42 pixels right and 28 down and one along y goes 42 left and 28 down. The
 * ProjectionIso tests need no view; the others call set_view first, because map_to_screen and
 * screen_to_map work from shared view globals. The expected numbers include the rounding of each
 * step, so a change to shifts, to floating point or to the order of the divisions can fail here by
 * a single pixel.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/projection.h"

namespace {

// The projected centre and the centre tile are derived from view_center, so all are set together;
// changing view_center alone would leave them describing an earlier view.
void set_view(int sx, int sy, int vx, int vy) {
  screen_center.x = sx;
  screen_center.y = sy;
  view_center.x = vx;
  view_center.y = vy;
  view_center_iso = map_to_iso(vx, vy);
  view_center_tile = fine_to_tile(vx, vy);
}

// For (-100, 0) the x steps are -100 * 21 = -2100, then / 8 = -262, then / 16 = -16, each cut
// toward zero.
TEST(ProjectionIso, TruncatesTowardZeroInOrder) {
  struct Case {
    int a, b, x, y;
  } cases[] = {
      {256, 0, 42, 28},
      {0, 256, -42, 28},
      {1, 0, 0, 0},  // 21 / 8 = 2, then 2 / 16 = 0
      // Toward zero, not downward: shifts would give (-17, -11).
      {-100, 0, -16, -10},
      {0, -100, 16, -10},
      {-256, -256, 0, -56},
      {1000, 1000, 0, 218},
      {128, 128, 0, 28},
  };
  for (const Case& c : cases) {
    const location p = map_to_iso(c.a, c.b);
    EXPECT_EQ(p.x, c.x) << c.a << "," << c.b;
    EXPECT_EQ(p.y, c.y) << c.a << "," << c.b;
  }
}

// Moving one tile changes a - b and a + b by 256, and 256 * 21 / 8 / 16 is exactly 42, so these
// steps lose nothing to rounding.
TEST(ProjectionIso, TileCentresStepFortyTwoAcrossTwentyEightDown) {
  for (int tx = 0; tx < 63; tx += 7)
    for (int ty = 0; ty < 63; ty += 5) {
      const location c = tile_to_fine_center(tx, ty);
      const location p = map_to_iso(c.x, c.y);
      const location right = map_to_iso(c.x + 256, c.y);
      const location down = map_to_iso(c.x, c.y + 256);
      EXPECT_EQ(right.x - p.x, 42);
      EXPECT_EQ(right.y - p.y, 28);
      EXPECT_EQ(down.x - p.x, -42);
      EXPECT_EQ(down.y - p.y, 28);
    }
}

TEST(ProjectionScreen, TileCentreLandsWhereTheViewSays) {
  // The view centred on tile (10, 10) of a 1024 x 768 play area.
  const location centre = tile_to_fine_center(10, 10);
  set_view(512, 384, centre.x, centre.y);
  struct Case {
    int tx, ty, sx, sy;
  } cases[] = {
      {10, 10, 512, 384}, {11, 10, 554, 412}, {10, 11, 470, 412},
      {9, 9, 512, 328},   {13, 8, 722, 412},
  };
  for (const Case& c : cases) {
    const location t = tile_to_fine_center(c.tx, c.ty);
    // Tile (13, 8) is three along x and two back along y: 512 + 5 * 42 = 722 and 384 + 28 = 412.
    const location s = map_to_screen(t.x, t.y);
    EXPECT_EQ(s.x, c.sx) << c.tx << "," << c.ty;
    EXPECT_EQ(s.y, c.sy) << c.tx << "," << c.ty;
  }
}

TEST(ProjectionScreen, PointAndViewCentreAreProjectedApart) {
  set_view(400, 300, 1000, 1000);
  EXPECT_EQ(view_center_iso.x, 0);
  EXPECT_EQ(view_center_iso.y, 218);
  struct Case {
    int a, b, sx, sy;
  } cases[] = {
      {1000, 1000, 400, 300},
      // Projecting the difference (9, 0) would give y 300.
      {1009, 1000, 401, 301},
      {990, 1000, 399, 299},
      {900, 1100, 368, 300},
      {-50, -70, 403, 69},
  };
  for (const Case& c : cases) {
    // For (1009, 1000) the point's own y projects to 219 and the centre's to 218, so it lands one
    // pixel lower, at 301.
    const location s = map_to_screen(c.a, c.b);
    EXPECT_EQ(s.x, c.sx) << c.a << "," << c.b;
    EXPECT_EQ(s.y, c.sy) << c.a << "," << c.b;
  }
}

TEST(ProjectionScreen, ScreenToMapStartsFromTheViewCentre) {
  set_view(400, 300, 1000, 1000);
  struct Case {
    int sx, sy, x, y;
  } cases[] = {
      {400, 300, 1000, 1000}, {442, 328, 1256, 1000}, {358, 328, 1000, 1256},
      {401, 301, 1007, 1001},
      // Left of and above the centre: -16 / 3 = -5 and -52 / 7 = -7 toward
      // zero, where rounding down would give -6 and 992.
      {399, 299, 993, 999},
      {0, 0, -1590, 848},
      {350, 280, 757, 1060},
  };
  for (const Case& c : cases) {
    const location m = screen_to_map(c.sx, c.sy);
    EXPECT_EQ(m.x, c.x) << c.sx << "," << c.sy;
    EXPECT_EQ(m.y, c.y) << c.sx << "," << c.sy;
  }
}

TEST(ProjectionScreen, RoundTripComesBackNearTheStart) {
  set_view(400, 300, 1000, 1000);
  for (int a = -600; a < 3000; a += 37)
    for (int b = -600; b < 3000; b += 41) {
      const location s = map_to_screen(a, b);
      const location m = screen_to_map(s.x, s.y);
      // A pixel across is about 3 map units on each axis and a pixel down about 4.6, so rounding
      // to whole pixels can cost several units; 12 is the limit allowed.
      EXPECT_LE(std::abs(m.x - a), 12) << a << "," << b;
      EXPECT_LE(std::abs(m.y - b), 12) << a << "," << b;
    }
}

TEST(ProjectionRect, DiamondBoundsAndSpriteRect) {
  set_view(0, 0, 0, 0);
  // A 64 x 64 box at (256, 256): its outline spans x -10..10, y 56..70.
  const RECT outline = map_rect_to_screen_rect(256, 256, 320, 320);
  EXPECT_EQ(outline.left, -10);
  EXPECT_EQ(outline.top, 56);
  EXPECT_EQ(outline.right, 10);
  EXPECT_EQ(outline.bottom, 70);

  RECT box;
  SetRect(&box, 256, 256, 320, 320);
  // An odd width loses a pixel; the bottom sits on the front corner (320, 320).
  const RECT sprite = get_sprite_screen_rect(box, 41, 60);
  EXPECT_EQ(sprite.right - sprite.left, 40);
  EXPECT_EQ(sprite.bottom - sprite.top, 60);
  EXPECT_EQ(sprite.bottom, 70);
  EXPECT_EQ(sprite.left, -20);
  // The front corner projects to x 0 again, and an even width keeps every pixel: 42 / 2 = 21 on
  // each side.
  const RECT even = get_sprite_screen_rect(0, 0, 320, 320, 42, 10);
  EXPECT_EQ(even.left, -21);
  EXPECT_EQ(even.right, 21);
}

}  // namespace

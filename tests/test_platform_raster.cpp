// The software rasteriser through the game library's calls, on tiny pictures
// with one colour per texel so that mirroring, clipping and tints show their
// off-by-ones.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gl_read.h"
#include "tests/test_platform_support.h"

namespace {

using platform_test::headless_window;
using platform_test::image;
using platform_test::picture_of;

constexpr uint32_t A = 0xFF102030, B = 0xFF405060, C = 0xFF708090, D = 0xFFA0B0C0;
constexpr uint32_t E = 0xFF112233, F = 0xFF445566;

// 3 x 2:  A B C
//         D E F
image three_by_two() { return image{3, 2, {A, B, C, D, E, F}}; }
image two_by_two() { return image{2, 2, {A, B, C, D}}; }

uint32_t rgb(uint32_t p) { return p & 0xFFFFFF; }

class PlatformRaster : public headless_window {};

TEST_F(PlatformRaster, PlainCopiesMirrorAndClip) {
  struct copy_case {
    const char* what;
    float sx1, sy1, sx2, sy2, x, y;
    bool mirror_x, mirror_y;
    // Expected frame pixels: (x, y, colour); 0 is the black background.
    struct px { int x, y; uint32_t c; } expect[6];
  } cases[] = {
      {"whole picture", 0, 0, 3, 2, 2, 1, false, false,
       {{2, 1, A}, {4, 1, C}, {2, 2, D}, {4, 2, F}, {1, 1, 0}, {5, 2, 0}}},
      {"mirrored across", 0, 0, 3, 2, 2, 1, true, false,
       {{2, 1, C}, {3, 1, B}, {4, 1, A}, {2, 2, F}, {4, 2, D}, {5, 1, 0}}},
      {"mirrored up and down", 0, 0, 3, 2, 2, 1, false, true,
       {{2, 1, D}, {4, 1, F}, {2, 2, A}, {4, 2, C}, {2, 3, 0}, {2, 0, 0}}},
      {"both ways", 0, 0, 3, 2, 0, 0, true, true,
       {{0, 0, F}, {2, 0, D}, {0, 1, C}, {2, 1, A}, {3, 0, 0}, {0, 2, 0}}},
      {"part of the source", 1, 0, 3, 1, 0, 0, false, false,
       {{0, 0, B}, {1, 0, C}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {3, 3, 0}}},
      {"past the screen's top left", 0, 0, 3, 2, -1, -1, false, false,
       {{0, 0, E}, {1, 0, F}, {2, 0, 0}, {0, 1, 0}, {7, 7, 0}, {1, 1, 0}}},
      {"past the bottom right", 0, 0, 3, 2, 6, 7, false, false,
       {{6, 7, A}, {7, 7, B}, {6, 6, 0}, {5, 7, 0}, {0, 0, 0}, {7, 6, 0}}},
      {"mirrored and cut at the left", 0, 0, 3, 2, -1, 0, true, false,
       {{0, 0, B}, {1, 0, A}, {0, 1, E}, {1, 1, D}, {2, 0, 0}, {2, 1, 0}}},
      // The source is cut to the picture; the copy stays where it was put.
      {"source beyond the picture", -2, -2, 9, 9, 1, 1, false, false,
       {{1, 1, A}, {3, 1, C}, {1, 2, D}, {3, 2, F}, {4, 1, 0}, {1, 3, 0}}},
  };
  ptk_picture* p = picture_of(three_by_two(), "copies.tga");
  for (const copy_case& k : cases) {
    SCOPED_TRACE(k.what);
    for (int alpha_copy = 0; alpha_copy < 2; ++alpha_copy) {
      ptk_window_set_view(window, 0, 0, 0, 1, true);
      if (alpha_copy)
        ptk_blit_alpha(p, k.sx1, k.sy1, k.sx2, k.sy2, k.x, k.y, k.mirror_x, k.mirror_y);
      else
        ptk_blit(p, k.sx1, k.sy1, k.sx2, k.sy2, k.x, k.y, k.mirror_x, k.mirror_y);
      for (const auto& e : k.expect)
        EXPECT_EQ(at(e.x, e.y), rgb(e.c)) << "at " << e.x << "," << e.y << " alpha copy " << alpha_copy;
    }
  }
  ptk_picture_delete(p);
}

TEST_F(PlatformRaster, TintsBrightenDarkenAndFade) {
  struct tint_case {
    float r, g, b, a;
    uint32_t background, expect;
  } cases[] = {
      {1, 1, 1, 1, 0x000000, 0x643200 | 0xC8},          // (100, 50, 200) as it is
      {2, 2, 2, 1, 0x000000, 0xC864FF},                 // doubled, blue held at 255
      {0, 1, 0.5f, 1, 0x000000, 0x003264},              // red gone, blue halved
      {1, 1, 1, 0.5f, 0x000000, 0x321964},              // half over black
      {1, 1, 1, 0.5f, 0xFFFFFF, 0xB199E3},              // half over white
      {1, 1, 1, 0, 0x0A0B0C, 0x0A0B0C},                 // invisible
  };
  image im{1, 1, {0xFF6432C8}};
  ptk_picture* p = picture_of(im, "tint.tga");
  ptk_picture* prim = ptk_create_picture_object();
  for (const tint_case& k : cases) {
    ptk_window_set_view(window, 0, 0, 0, 1, true);
    ptk_fill_rect(prim, 0, 0, 8, 8, ((k.background >> 16) & 255) / 255.0f,
                  ((k.background >> 8) & 255) / 255.0f, (k.background & 255) / 255.0f, 1);
    ptk_picture_set_tint(p, k.r, k.g, k.b, k.a);
    ptk_blit_alpha(p, 0, 0, 1, 1, 3, 3, false, false);
    uint32_t got = at(3, 3);
    for (int shift = 0; shift < 24; shift += 8)
      EXPECT_NEAR(static_cast<int>((got >> shift) & 255), static_cast<int>((k.expect >> shift) & 255), 1)
          << "tint " << k.r << " " << k.g << " " << k.b << " " << k.a;
  }
  // The turned copy takes the tint's colour, but its own alpha in place of
  // the tint's: 0.5 in both halves the copy once, not twice.
  for (float angle : {0.0f, 90.0f}) {
    ptk_window_set_view(window, 0, 0, 0, 1, true);
    ptk_picture_set_tint(p, 2, 1, 0, 0.5f);
    ptk_blit_alpha_rotated(p, 0, 0, 1, 1, 3, 3, angle, 1, 0.5f, false, false, 0, 0);
    uint32_t got = at(3, 3);
    EXPECT_NEAR(static_cast<int>(got >> 16), 100, 1) << "red doubled, then halved; angle " << angle;
    EXPECT_NEAR(static_cast<int>((got >> 8) & 255), 25, 1) << "angle " << angle;
    EXPECT_EQ(got & 255, 0u) << "angle " << angle;
    ptk_picture_set_tint(p, 1, 1, 1, 1);
    ptk_window_set_view(window, 0, 0, 0, 1, true);
    ptk_blit_alpha_rotated(p, 0, 0, 1, 1, 3, 3, angle, 1, 0.5f, false, false, 0, 0);
    EXPECT_NEAR(static_cast<int>(at(3, 3) & 255), 100, 1) << "an untinted copy at half alpha";
  }
  // The plain copy takes no tint.
  ptk_window_set_view(window, 0, 0, 0, 1, true);
  ptk_picture_set_tint(p, 2, 0, 0, 0.25f);
  ptk_blit(p, 0, 0, 1, 1, 0, 0, false, false);
  EXPECT_EQ(at(0, 0), 0x6432C8u);
  ptk_picture_delete(p);
  ptk_picture_delete(prim);
}

TEST_F(PlatformRaster, AdditiveBlendAddsAndSaturates) {
  image im{1, 1, {0xFF64C832}};  // (100, 200, 50)
  ptk_picture* p = picture_of(im, "add.tga");
  ptk_picture* prim = ptk_create_picture_object();
  ptk_fill_rect(prim, 0, 0, 8, 8, 100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1);
  ptk_picture_set_blend_mode(p, ptk_blend_additive);
  ptk_blit_alpha(p, 0, 0, 1, 1, 0, 0, false, false);
  EXPECT_EQ(at(0, 0), 0xC8FF96u);
  ptk_picture_set_tint(p, 1, 1, 1, 0.5f);
  ptk_blit_alpha(p, 0, 0, 1, 1, 1, 0, false, false);
  EXPECT_EQ(at(1, 0), 0x96C87D) << "half of the source is added";
  ptk_picture_set_blend_mode(p, ptk_blend_normal);
  ptk_picture_set_tint(p, 1, 1, 1, 1);
  ptk_blit_alpha(p, 0, 0, 1, 1, 2, 0, false, false);
  EXPECT_EQ(at(2, 0), 0x64C832u) << "back on the normal blend";
  ptk_picture_delete(p);
  ptk_picture_delete(prim);
}

TEST_F(PlatformRaster, ColourKeyStaysTransparentInEveryCopy) {
  // White keyed out: the red background shows through.
  image im{2, 1, {0xFFFFFFFF, 0xFF00FF00}};
  std::string path = platform_test::write_file("key.bmp", platform_test::bmp_of(im));
  ptk_picture* p = ptk_create_picture_object();
  ptk_picture_set_colour_key(p, true, 255, 255, 255);
  ASSERT_TRUE(ptk_picture_load(p, path.c_str(), true, true));
  std::remove(path.c_str());
  ptk_picture* prim = ptk_create_picture_object();
  ptk_fill_rect(prim, 0, 0, 8, 8, 1, 0, 0, 1);
  ptk_blit(p, 0, 0, 2, 1, 0, 0, false, false);
  ptk_blit_alpha(p, 0, 0, 2, 1, 0, 1, false, false);
  ptk_blit_alpha_rotated(p, 0, 0, 2, 1, 0, 2, 0, 2, 1, false, false, 0, 0);
  ptk_stretch_blit(p, 0, 0, 2, 1, 0, 4, 4, 5, 1, 0, false, false, 0, 0);
  for (int y : {0, 1, 2, 3, 4}) {
    EXPECT_EQ(at(0, y), 0xFF0000u) << "row " << y;
  }
  EXPECT_EQ(at(1, 0), 0x00FF00u);
  EXPECT_EQ(at(1, 1), 0x00FF00u);
  EXPECT_EQ(at(2, 2), 0x00FF00u);
  EXPECT_EQ(at(3, 4), 0x00FF00u);
  ptk_picture_delete(p);
  ptk_picture_delete(prim);
}

TEST_F(PlatformRaster, TurnedZoomedAndStretchedCopies) {
  ptk_picture* p = picture_of(two_by_two(), "turn.tga");
  // A B / C D turned a quarter clockwise about its centre: C A / D B.
  ptk_blit_alpha_rotated(p, 0, 0, 2, 2, 1, 1, 90, 1, 1, false, false, 0, 0);
  EXPECT_EQ(at(1, 1), rgb(C));
  EXPECT_EQ(at(2, 1), rgb(A));
  EXPECT_EQ(at(1, 2), rgb(D));
  EXPECT_EQ(at(2, 2), rgb(B));
  EXPECT_EQ(at(3, 1), 0u);

  // Zoom 2 with the top left at (4, 0): every texel covers 2 x 2 pixels.
  ptk_window_set_view(window, 0, 0, 0, 1, true);
  ptk_blit_alpha_rotated(p, 0, 0, 2, 2, 4, 0, 0, 2, 1, false, false, 0, 0);
  EXPECT_EQ(at(4, 0), rgb(A));
  EXPECT_EQ(at(5, 1), rgb(A));
  EXPECT_EQ(at(6, 0), rgb(B));
  EXPECT_EQ(at(7, 3), rgb(D));
  EXPECT_EQ(at(4, 3), rgb(C));
  EXPECT_EQ(at(3, 0), 0u);
  EXPECT_EQ(at(4, 4), 0u);

  // Half turn, mirrored across: the two cancel left to right, leaving C D / A B.
  ptk_window_set_view(window, 0, 0, 0, 1, true);
  ptk_blit_alpha_rotated(p, 0, 0, 2, 2, 0, 0, 180, 1, 1, true, false, 0, 0);
  EXPECT_EQ(at(0, 0), rgb(C));
  EXPECT_EQ(at(1, 0), rgb(D));
  EXPECT_EQ(at(0, 1), rgb(A));
  EXPECT_EQ(at(1, 1), rgb(B));

  // Stretched onto 4 x 2: each texel 2 wide, 1 high; the alpha fades it.
  ptk_window_set_view(window, 0, 0, 0, 1, true);
  ptk_stretch_blit(p, 0, 0, 2, 2, 2, 4, 6, 6, 1, 0, false, false, 0, 0);
  EXPECT_EQ(at(2, 4), rgb(A));
  EXPECT_EQ(at(3, 4), rgb(A));
  EXPECT_EQ(at(4, 4), rgb(B));
  EXPECT_EQ(at(5, 5), rgb(D));
  EXPECT_EQ(at(6, 4), 0u);
  EXPECT_EQ(at(2, 6), 0u);
  ptk_stretch_blit(p, 0, 0, 2, 2, 0, 6, 2, 8, 0.5f, 0, false, false, 0, 0);
  EXPECT_NEAR(static_cast<int>(at(0, 6) & 255), 0x30 / 2, 1);

  // Mirrored stretches, and zoomed copies cut by the frame's edges.
  struct scaled_case {
    const char* what;
    bool stretch;
    float x1, y1, x2, y2;  // the destination; for zoom 2 only its top left
    bool mirror_x, mirror_y;
    struct px { int x, y; uint32_t c; } expect[4];
  } scaled[] = {
      {"stretched, mirrored across", true, 0, 0, 4, 2, true, false,
       {{0, 0, B}, {1, 0, B}, {2, 0, A}, {3, 1, C}}},
      {"stretched, mirrored up and down", true, 0, 0, 2, 4, false, true,
       {{0, 0, C}, {1, 1, D}, {0, 2, A}, {1, 3, B}}},
      {"zoomed past the left edge", false, -2, 0, 0, 0, false, false,
       {{0, 0, B}, {1, 1, B}, {0, 2, D}, {2, 0, 0}}},
      {"zoomed and mirrored past the right edge", false, 6, 0, 0, 0, true, false,
       {{6, 0, B}, {7, 1, B}, {7, 3, D}, {5, 0, 0}}},
  };
  for (const scaled_case& k : scaled) {
    SCOPED_TRACE(k.what);
    ptk_window_set_view(window, 0, 0, 0, 1, true);
    if (k.stretch)
      ptk_stretch_blit(p, 0, 0, 2, 2, k.x1, k.y1, k.x2, k.y2, 1, 0, k.mirror_x, k.mirror_y, 0, 0);
    else
      ptk_blit_alpha_rotated(p, 0, 0, 2, 2, k.x1, k.y1, 0, 2, 1, k.mirror_x, k.mirror_y, 0, 0);
    for (const auto& e : k.expect) EXPECT_EQ(at(e.x, e.y), rgb(e.c)) << "at " << e.x << "," << e.y;
  }

  // The rotated call with no turn and no zoom is a plain blended copy.
  ptk_window_set_view(window, 0, 0, 0, 1, true);
  ptk_picture_set_tint(p, 1, 1, 1, 1);
  ptk_blit_alpha_rotated(p, 0, 0, 2, 2, 3, 3, 0, 1, 1, true, false, 0, 0);
  EXPECT_EQ(at(3, 3), rgb(B));
  EXPECT_EQ(at(4, 4), rgb(C));
  ptk_picture_delete(p);
}

TEST_F(PlatformRaster, RectanglesLinesAndPoints) {
  ptk_picture* prim = ptk_create_picture_object();
  // Pixels whose centres lie inside: 1.4 takes column 1, 1.6 does not.
  ptk_fill_rect(prim, 1.4f, 0, 3, 1, 1, 1, 1, 1);
  ptk_fill_rect(prim, 1.6f, 1, 3, 2, 1, 1, 1, 1);
  EXPECT_EQ(at(1, 0), 0xFFFFFFu);
  EXPECT_EQ(at(2, 0), 0xFFFFFFu);
  EXPECT_EQ(at(3, 0), 0u);
  EXPECT_EQ(at(1, 1), 0u);
  EXPECT_EQ(at(2, 1), 0xFFFFFFu);
  // Half alpha over black, then over itself.
  ptk_fill_rect(prim, 0, 2, 8, 3, 1, 0, 0, 0.5f);
  EXPECT_EQ(at(5, 2), 0x800000u);
  ptk_fill_rect(prim, 0, 2, 8, 3, 1, 0, 0, 0.5f);
  EXPECT_EQ(at(5, 2), 0xC00000u);
  // Corners given in any order; far off the screen is fine.
  ptk_fill_rect(prim, 8, 4, -1000, 3, 0, 1, 0, 1);
  EXPECT_EQ(at(0, 3), 0x00FF00u);
  EXPECT_EQ(at(7, 3), 0x00FF00u);
  // A line takes both ends.
  ptk_draw_line(prim, 1, 5, 6, 5, 0, 0, 1, 1);
  EXPECT_EQ(at(0, 5), 0u);
  EXPECT_EQ(at(1, 5), 0x0000FFu);
  EXPECT_EQ(at(6, 5), 0x0000FFu);
  EXPECT_EQ(at(7, 5), 0u);
  ptk_draw_line(prim, 0, 6, 1, 7, 1, 1, 0, 1);
  EXPECT_EQ(at(0, 6), 0xFFFF00u);
  EXPECT_EQ(at(1, 7), 0xFFFF00u);
  ptk_plot_point(prim, 7.9f, 7.2f, 1, 0, 1, 1);
  EXPECT_EQ(at(7, 7), 0xFF00FFu);
  ptk_plot_point(prim, -1, 8, 1, 0, 1, 1);  // off the screen: nothing
  ptk_picture_delete(prim);
}

TEST_F(PlatformRaster, EmptyPicturesAndBadNumbersDrawNothing) {
  ptk_picture* empty = ptk_create_picture_object();
  ptk_blit(empty, 0, 0, 4, 4, 0, 0, false, false);
  ptk_blit_alpha_rotated(empty, 0, 0, 4, 4, 0, 0, 45, 2, 1, false, false, 0, 0);
  ptk_picture* p = picture_of(two_by_two(), "bad.tga");
  ptk_blit_alpha_rotated(p, 0, 0, 2, 2, 0, 0, NAN, 1, 1, false, false, 0, 0);
  ptk_blit_alpha_rotated(p, 0, 0, 2, 2, 0, 0, 0, 0, 1, false, false, 0, 0);
  ptk_blit_alpha_rotated(p, 0, 0, 2, 2, 1e30f, 0, 10, 1, 1, false, false, 0, 0);
  ptk_stretch_blit(p, 0, 0, 2, 2, 3, 3, 3, 9, 1, 0, false, false, 0, 0);
  ptk_blit(p, 2, 0, 0, 2, INFINITY, 0, false, false);
  ptk_fill_rect(empty, NAN, 0, 4, 4, 1, 1, 1, 1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) EXPECT_EQ(at(x, y), 0u) << x << "," << y;
  ptk_picture_delete(empty);
  ptk_picture_delete(p);
}

// Sizes far past any the game uses must stay inside the frame (the sanitizer
// build checks every access and every conversion).
TEST_F(PlatformRaster, AbsurdSizesStayInsideTheFrame) {
  ptk_picture* p = picture_of(two_by_two(), "absurd.tga");
  ptk_picture* prim = ptk_create_picture_object();
  ptk_blit_alpha_rotated(p, 0, 0, 2, 2, -5e6f, -5e6f, 30, 5e6f, 1, false, false, 0, 0);
  ptk_blit_alpha_rotated(p, 0, 0, 2, 2, 4, 4, 10, 1e-5f, 1, true, true, 0, 0);
  ptk_stretch_blit(p, 0, 0, 2, 2, 0, -9e6f, 1e-6f, 9e6f, 1, 45, false, false, 0, 0);
  ptk_stretch_blit(p, 0, 0, 2, 2, -9e6f, 0, 9e6f, 1e-6f, 1, 0, false, false, 0, 0);
  ptk_fill_rect(prim, -1e7f, -1e7f, 1e7f, 1e7f, 0, 1, 0, 0.5f);
  ptk_draw_line(prim, -60000, -60000, 60000, 60000, 1, 1, 1, 1);
  ptk_blit(p, -2, -2, 2e9f, 2e9f, 7, 7, true, true);
  EXPECT_EQ(at(3, 3), 0xFFFFFFu) << "the long line crosses the frame";
  EXPECT_EQ(at(7, 7), rgb(D)) << "the source cut to the picture, both ways mirrored";
  ptk_picture_delete(p);
  ptk_picture_delete(prim);
}

TEST_F(PlatformRaster, ReadBackCountsRowsFromTheBottom) {
  ptk_picture* prim = ptk_create_picture_object();
  ptk_plot_point(prim, 0, 7, 1, 0, 0, 1);               // bottom left, red
  ptk_plot_point(prim, 1, 7, 0, 0, 1, 1);               // next to it, blue
  ptk_plot_point(prim, 7, 0, 0, 1, 0, 1);               // top right, green
  uint8_t row[8] = {};
  glReadPixels(0, 0, 2, 1, GL_BGR, GL_UNSIGNED_BYTE, row);
  EXPECT_EQ(row[0], 0);
  EXPECT_EQ(row[2], 255) << "red comes last in BGR";
  EXPECT_EQ(row[3], 255) << "blue first";
  uint8_t top[4] = {};
  glReadPixels(7, 7, 1, 1, GL_BGR, GL_UNSIGNED_BYTE, top);
  EXPECT_EQ(top[1], 255);
  uint8_t outside[4] = {9, 9, 9, 9};
  glReadPixels(-3, 20, 1, 1, GL_BGR, GL_UNSIGNED_BYTE, outside);
  EXPECT_EQ(outside[0], 0);
  // Two rows of 3 pixels: the second row starts at byte 12 (rows align to 4).
  uint8_t two_rows[24] = {};
  glReadPixels(0, 0, 3, 2, GL_BGR, GL_UNSIGNED_BYTE, two_rows);
  EXPECT_EQ(two_rows[2], 255);
  EXPECT_EQ(two_rows[12 + 2], 0);
  ptk_picture_delete(prim);
}

TEST_F(PlatformRaster, PixelArrayPicturesFollowTheCallersChanges) {
  static uint32_t pixels[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};  // R | G << 8 | B << 16
  ptk_picture* p = ptk_create_picture_object();
  ASSERT_TRUE(ptk_picture_from_pixels(p, pixels, 2, 2, true));
  EXPECT_EQ(ptk_picture_width(p), 2.0f);
  ptk_blit(p, 0, 0, 2, 2, 0, 0, false, false);
  EXPECT_EQ(at(0, 0), 0xFF0000u) << "the low byte is red";
  EXPECT_EQ(at(0, 1), 0x0000FFu);
  ptk_window_flip(window, false, true);
  pixels[0] = 0x00FFFF;  // yellow from the next frame on
  ptk_window_set_view(window, 0, 0, 0, 1, true);
  ptk_blit(p, 0, 0, 2, 2, 0, 0, false, false);
  EXPECT_EQ(at(0, 0), 0xFFFF00u);
  ptk_picture_delete(p);
}

TEST_F(PlatformRaster, FlipKeepsTheFinishedFrameAndSavesIt) {
  ptk_picture* prim = ptk_create_picture_object();
  ptk_fill_rect(prim, 0, 0, 8, 8, 0, 0, 1, 1);
  ptk_window_flip(window, true, true);
  ptk_window_set_view(window, 0, 0, 0, 1, true);
  EXPECT_EQ(ptk_frame_pixels()[0] & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(at(0, 0), 0u) << "the new frame starts cleared";
  std::string path = platform_test::temp_path("frame.png");
  ASSERT_TRUE(ptk_save_frame_png(path.c_str()));
  ptk_picture* saved = ptk_create_picture_object();
  ASSERT_TRUE(ptk_picture_load(saved, path.c_str(), true, true));
  EXPECT_EQ(ptk_picture_width(saved), 8.0f);
  ptk_blit(saved, 0, 0, 8, 8, 0, 0, false, false);
  EXPECT_EQ(at(4, 4), 0x0000FFu);
  std::remove(path.c_str());
  ptk_picture_delete(saved);
  ptk_picture_delete(prim);
}

}  // namespace

namespace {

// Wide rows go four pixels at a time; each copy must equal the same copy made
// one column at a time.
class PlatformRasterWide : public platform_test::headless_window {
 protected:
  void SetUp() override {
    width = 16;
    height = 3;
    headless_window::SetUp();
  }
  std::vector<uint32_t> frame() const {
    const uint32_t* p = ptk_frame_drawing_pixels();
    return std::vector<uint32_t>(p, p + width * height);
  }
};

TEST_F(PlatformRasterWide, FourAtATimeMatchesOneAtATime) {
  image im{11, 2, {}};
  for (int i = 0; i < 22; ++i) {
    uint32_t alpha = i % 3 == 0 ? 255 : i % 3 == 1 ? 128 : 0;
    im.pixels.push_back(alpha << 24 | uint32_t(20 * (i % 11)) << 16 | uint32_t(200 - 9 * i) << 8 | 77);
  }
  ptk_picture* p = picture_of(im, "wide.tga");
  ptk_picture* prim = ptk_create_picture_object();
  struct wide_case {
    float x;
    bool mirror_x, additive;
    float tint[4];
  } cases[] = {
      {2, false, false, {1, 1, 1, 1}},  {2, true, false, {1, 1, 1, 1}},
      {-3, true, false, {1.5f, 0.5f, 1, 0.7f}}, {9, true, true, {1, 1, 1, 0.8f}},
      {-1, false, true, {2, 2, 2, 1}},  {7, false, false, {0.3f, 1, 2, 0.5f}},
  };
  for (const wide_case& k : cases) {
    ptk_picture_set_blend_mode(p, k.additive ? ptk_blend_additive : ptk_blend_normal);
    ptk_picture_set_tint(p, k.tint[0], k.tint[1], k.tint[2], k.tint[3]);
    ptk_window_set_view(window, 0, 0, 0, 1, true);
    ptk_fill_rect(prim, 0, 0, 16, 3, 0.3f, 0.6f, 0.1f, 1);
    ptk_blit_alpha(p, 0, 0, 11, 2, k.x, 1, k.mirror_x, false);
    std::vector<uint32_t> whole = frame();
    ptk_window_set_view(window, 0, 0, 0, 1, true);
    ptk_fill_rect(prim, 0, 0, 16, 3, 0.3f, 0.6f, 0.1f, 1);
    for (int c = 0; c < 11; ++c) {
      int source = k.mirror_x ? 10 - c : c;
      ptk_blit_alpha(p, static_cast<float>(source), 0, static_cast<float>(source + 1), 2, k.x + c, 1,
                     false, false);
    }
    EXPECT_EQ(frame(), whole) << "x " << k.x << " mirrored " << k.mirror_x;
  }
  ptk_picture_delete(p);
  ptk_picture_delete(prim);
}

}  // namespace

#include <gtest/gtest.h>

#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw_test_support.h"

namespace {

class DrawLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    open_draw_test_window();
    reset_draw_state();
  }
};

TEST_F(DrawLayer, StateSettersClampAndConvert) {
  const struct {
    float in, want;
  } alphas[] = {{-0.5f, 0}, {2, 1}, {0.25f, 0.25f}, {0, 0}, {1, 1}};
  for (const auto& a : alphas) {
    set_draw_alpha(a.in);
    EXPECT_FLOAT_EQ(draw_alpha, a.want) << a.in;
  }
  set_draw_tint(40, -40, 0);
  EXPECT_FLOAT_EQ(draw_tint.r, 2);
  EXPECT_FLOAT_EQ(draw_tint.g, 0);
  EXPECT_FLOAT_EQ(draw_tint.b, 1);
  set_draw_tint(-31, 31, 31);
  EXPECT_FLOAT_EQ(draw_tint.r, 0);
  EXPECT_FLOAT_EQ(draw_tint.g, 2);
  set_draw_zoom(3);
  set_draw_angle(45);
  reset_draw_state();
  EXPECT_FLOAT_EQ(draw_alpha, 1);
  EXPECT_FLOAT_EQ(draw_zoom, 1);
  EXPECT_FLOAT_EQ(draw_angle, 0);
  EXPECT_FLOAT_EQ(draw_tint.r, 1);
}

TEST_F(DrawLayer, TintLastsOneCopyAlphaZoomAngleStay) {
  test_picture p(4, 4, std::vector<uint32_t>(16, 0x808080));
  RECT from = {0, 0, 4, 4};
  RECT to = {10, 10, 14, 14};
  const struct {
    float alpha, zoom, angle;
  } cases[] = {{0.5f, 1, 0}, {1, 2, 0}, {0.7f, 1, 30}, {0, 1, 0}};
  for (const auto& c : cases) {
    begin_test_frame();
    set_draw_alpha(c.alpha);
    set_draw_zoom(c.zoom);
    set_draw_angle(c.angle);
    set_draw_tint(10, -10, 5);
    draw_graphic(p.picture, from, to, 1, 0, 0);
    end_test_frame();
    // Even a copy that draws nothing (alpha 0) uses up the tint.
    EXPECT_FLOAT_EQ(draw_tint.r, 1) << c.alpha;
    EXPECT_FLOAT_EQ(draw_tint.g, 1);
    EXPECT_FLOAT_EQ(draw_alpha, c.alpha);
    EXPECT_FLOAT_EQ(draw_zoom, c.zoom);
    EXPECT_FLOAT_EQ(draw_angle, c.angle);
    reset_draw_state();
  }
  set_draw_tint(10, 10, 10);
  draw_graphic(nullptr, from, to, 1, 0, 0);
  EXPECT_FLOAT_EQ(draw_tint.r, 1);
}

// A 2 x 2 picture of four colours shows which way a copy was mirrored.
const std::vector<uint32_t> quad = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};

struct flip_case {
  int16_t alpha_mode, flip_mode;
  uint32_t top_left, top_right, bottom_left;
};

TEST_F(DrawLayer, MirroringByModes) {
  test_picture p(2, 2, quad);
  const flip_case cases[] = {
      {0, 0, 0xFF0000, 0x00FF00, 0x0000FF}, {0, 1, 0x00FF00, 0xFF0000, 0xFFFF00},
      {0, 2, 0xFF0000, 0x00FF00, 0x0000FF},  // an opaque copy never mirrors up-down
      {0, 3, 0xFF0000, 0x00FF00, 0x0000FF},  // nor across unless the mode is exactly 1
      {1, 1, 0x00FF00, 0xFF0000, 0xFFFF00}, {1, 2, 0x0000FF, 0xFFFF00, 0xFF0000},
      {1, 3, 0xFFFF00, 0x0000FF, 0x00FF00},
  };
  for (const flip_case& c : cases) {
    begin_test_frame();
    draw_graphic(p.picture, {0, 0, 2, 2}, {20, 20, 22, 22}, c.alpha_mode, 0, c.flip_mode);
    end_test_frame();
    EXPECT_EQ(frame_pixel(20, 20), c.top_left) << c.alpha_mode << " " << c.flip_mode;
    EXPECT_EQ(frame_pixel(21, 20), c.top_right) << c.alpha_mode << " " << c.flip_mode;
    EXPECT_EQ(frame_pixel(20, 21), c.bottom_left) << c.alpha_mode << " " << c.flip_mode;
  }
}

TEST_F(DrawLayer, StretchIgnoresTheDrawState) {
  test_picture p(2, 2, quad);
  begin_test_frame();
  set_draw_alpha(0.3f);
  set_draw_zoom(2);
  set_draw_angle(90);
  set_draw_tint(-31, -31, -31);
  draw_graphic(p.picture, {0, 0, 2, 2}, {40, 40, 48, 44}, 1, 0, 4);
  end_test_frame();
  EXPECT_EQ(frame_pixel(40, 40), 0xFF0000u);
  EXPECT_EQ(frame_pixel(47, 40), 0x00FF00u);
  EXPECT_EQ(frame_pixel(40, 43), 0x0000FFu);
  EXPECT_EQ(frame_pixel(47, 43), 0xFFFF00u);
}

TEST_F(DrawLayer, AdditiveCopyIsForOneCopyOnly) {
  test_picture red(1, 1, {0x800000});
  test_picture green(2, 1, {0x008000, 0x008000});
  begin_test_frame();
  draw_graphic(green.picture, {0, 0, 2, 1}, {0, 0, 2, 1}, 1, 0, 0);
  draw_graphic(red.picture, {0, 0, 1, 1}, {0, 0, 1, 1}, 1, 6, 0);
  draw_graphic(red.picture, {0, 0, 1, 1}, {1, 0, 2, 1}, 1, 0, 0);
  end_test_frame();
  EXPECT_EQ(frame_pixel(0, 0), 0x808000u);
  EXPECT_EQ(frame_pixel(1, 0), 0x800000u);
}

TEST_F(DrawLayer, SourceOutsideThePictureIsCut) {
  test_picture p(2, 2, quad);
  begin_test_frame();
  // One column and one row hang off the top left: the rest lands where it would.
  draw_graphic(p.picture, {-1, -1, 2, 2}, {50, 50, 53, 53}, 0, 0, 0);
  draw_graphic(p.picture, {1, 1, 9, 9}, {60, 60, 68, 68}, 1, 0, 0);
  end_test_frame();
  EXPECT_EQ(frame_pixel(50, 50), 0u);
  EXPECT_EQ(frame_pixel(51, 51), 0xFF0000u);
  EXPECT_EQ(frame_pixel(52, 52), 0xFFFF00u);
  EXPECT_EQ(frame_pixel(60, 60), 0xFFFF00u);
  EXPECT_EQ(frame_pixel(61, 60), 0u);
  // Zoomed, what is cut off moves the rest by the cut times the zoom.
  begin_test_frame();
  set_draw_zoom(2);
  draw_graphic(p.picture, {-1, 0, 2, 2}, {100, 100, 106, 104}, 1, 0, 0);
  reset_draw_state();
  end_test_frame();
  EXPECT_EQ(frame_pixel(101, 100), 0u);
  EXPECT_EQ(frame_pixel(102, 100), 0xFF0000u);
  EXPECT_EQ(frame_pixel(104, 100), 0x00FF00u);
  EXPECT_EQ(frame_pixel(105, 103), 0xFFFF00u);
  // Stretched, the cut part of the destination stays empty.
  begin_test_frame();
  draw_graphic(p.picture, {0, 0, 4, 2}, {70, 70, 78, 72}, 1, 0, 4);
  end_test_frame();
  EXPECT_EQ(frame_pixel(70, 70), 0xFF0000u);
  EXPECT_EQ(frame_pixel(73, 71), 0xFFFF00u);
  EXPECT_EQ(frame_pixel(74, 70), 0u);
}

struct clip_case {
  RECT from, to, clip;
  int16_t flip;
  bool drawn;
  RECT want_from, want_to;
};

TEST(DrawLayerClip, ColumnRules) {
  const clip_case cases[] = {
      // Inside the clip, edges touching: unchanged.
      {{0, 0, 32, 32}, {10, 10, 42, 42}, {10, 10, 42, 42}, 0, true, {0, 0, 32, 32}, {10, 10, 42, 42}},
      // No overlap: nothing.
      {{0, 0, 32, 32}, {50, 10, 82, 42}, {0, 0, 50, 50}, 0, false, {}, {}},
      // Crossing the top with the right edge on the clip's: the cut takes one column too many.
      {{0, 0, 32, 32}, {0, -4, 32, 28}, {0, 0, 32, 100}, 0, true, {0, 4, 31, 32}, {0, 0, 32, 28}},
      // Reaching 5 pixels past the right edge: 26 columns left.
      {{0, 0, 32, 32}, {0, 0, 32, 32}, {0, 0, 27, 100}, 0, true, {0, 0, 26, 32}, {0, 0, 27, 32}},
      // Mirrored, the right cut comes off the source's left.
      {{0, 0, 32, 32}, {0, 0, 32, 32}, {0, 0, 27, 100}, 1, true, {5, 0, 32, 32}, {0, 0, 27, 32}},
      // Left cut: plain from the source's left, mirrored from its right (one more).
      {{0, 0, 32, 32}, {-8, 0, 24, 32}, {0, 0, 100, 100}, 0, true, {8, 0, 32, 32}, {0, 0, 24, 32}},
      {{0, 0, 32, 32}, {-8, 0, 24, 32}, {0, 0, 100, 100}, 1, true, {0, 0, 23, 32}, {0, 0, 24, 32}},
      // Bottom cut.
      {{0, 0, 32, 32}, {0, 90, 32, 122}, {0, 0, 100, 100}, 0, true, {0, 0, 32, 10}, {0, 90, 32, 100}},
      // A negative destination left after cutting draws nothing.
      {{0, 0, 32, 32}, {-40, 0, -8, 32}, {-50, 0, -10, 100}, 0, false, {}, {}},
  };
  for (const clip_case& c : cases) {
    RECT from = c.from, to = c.to;
    bool drawn = clip_graphic_rects(from, to, c.clip, c.flip);
    EXPECT_EQ(drawn, c.drawn) << to.left << "," << to.top;
    if (!drawn || !c.drawn) continue;
    EXPECT_TRUE(EqualRect(&from, &c.want_from))
        << from.left << " " << from.top << " " << from.right << " " << from.bottom;
    EXPECT_TRUE(EqualRect(&to, &c.want_to))
        << to.left << " " << to.top << " " << to.right << " " << to.bottom;
  }
}

TEST_F(DrawLayer, TilingCutsTheLastTile) {
  std::vector<uint32_t> columns(100);
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 10; x++) columns[y * 10 + x] = static_cast<uint32_t>(0x100000 * (x + 1));
  test_picture p(10, 10, columns);
  begin_test_frame();
  tile_graphic_offset(p.picture, {0, 0, 10, 10}, {100, 100, 125, 110}, 0);
  end_test_frame();
  EXPECT_EQ(frame_pixel(100, 100), 0x100000u);
  EXPECT_EQ(frame_pixel(110, 100), 0x100000u);
  EXPECT_EQ(frame_pixel(120, 105), 0x100000u);
  // The last tile lies inside its clip, so it keeps all of its 5 columns.
  EXPECT_EQ(frame_pixel(124, 105), 0x500000u);
  EXPECT_EQ(frame_pixel(125, 105), 0u);
}

TEST_F(DrawLayer, RectanglesFramesAndClippedFills) {
  begin_test_frame();
  fill_rect({10, 10, 20, 20}, 31, 0, 0, 1);
  frame_rect(30, 10, 40, 20, 0, 31, 0, 1);
  fill_rect_clipped({45, 5, 60, 15}, {50, 10, 100, 100}, 0, 0, 31, 1);
  fill_rect_offset({200, 200, 400, 400}, {0, 0, 2, 2}, 31, 31, 31, 1);
  end_test_frame();
  EXPECT_EQ(frame_pixel(10, 10), 0xFF0000u);
  EXPECT_EQ(frame_pixel(19, 19), 0xFF0000u);
  EXPECT_EQ(frame_pixel(20, 20), 0u);
  EXPECT_EQ(frame_pixel(30, 10), 0x00FF00u);
  EXPECT_EQ(frame_pixel(39, 19), 0x00FF00u);
  EXPECT_EQ(frame_pixel(35, 15), 0u);
  EXPECT_EQ(frame_pixel(49, 12), 0u);
  EXPECT_EQ(frame_pixel(50, 10), 0x0000FFu);
  EXPECT_EQ(frame_pixel(50, 9), 0u);
  EXPECT_EQ(frame_pixel(201, 201), 0xFFFFFFu);
}

TEST_F(DrawLayer, ThinFrameCoversTheGrownRectangle) {
  use_generated_art();
  free_pict(interface_graphic);
  ASSERT_TRUE(load_pict(interface_graphic, 133, 0));
  begin_test_frame();
  draw_box_frame({0, 0, 1024, 768}, {100, 100, 300, 200}, 1);
  end_test_frame();
  EXPECT_NE(frame_pixel(99, 99), 0u);
  EXPECT_NE(frame_pixel(300, 200), 0u);
  EXPECT_NE(frame_pixel(99, 150), 0u);
  EXPECT_NE(frame_pixel(102, 150), 0u);
  EXPECT_NE(frame_pixel(200, 102), 0u);
  EXPECT_EQ(frame_pixel(98, 98), 0u);
  EXPECT_EQ(frame_pixel(301, 201), 0u);
  EXPECT_EQ(frame_pixel(103, 150), 0u);  // the left edge is 4 pixels wide
  EXPECT_EQ(frame_pixel(200, 150), 0u);
  free_pict(interface_graphic);
}

struct frame_piece_case {
  int x, y;  // on the screen
  source_point want;
};

void expect_sources(const frame_piece_case* cases, size_t count, const char* what) {
  for (size_t i = 0; i < count; i++) {
    const frame_piece_case& c = cases[i];
    source_point got = source_at(c.x, c.y);
    EXPECT_EQ(got.x, c.want.x) << what << " at " << c.x << ", " << c.y;
    EXPECT_EQ(got.y, c.want.y) << what << " at " << c.x << ", " << c.y;
  }
}

class DrawLayerFramePieces : public DrawLayer {
 protected:
  source_map_picture map;
  ptk_picture* kept = nullptr;
  void SetUp() override {
    DrawLayer::SetUp();
    kept = interface_graphic;
    interface_graphic = map.art.picture;
  }
  void TearDown() override { interface_graphic = kept; }
};

TEST_F(DrawLayerFramePieces, ThinFramePiecesAndPlaces) {
  begin_test_frame();
  draw_box_frame({0, 0, 1024, 768}, {100, 100, 300, 200}, 1);
  end_test_frame();
  // Drawn on (99, 99, 301, 201); edges start 10 in from the corners.
  const frame_piece_case cases[] = {
      {99, 99, {288, 256}},   {108, 108, {297, 265}},  // upper left corner
      {99, 200, {288, 366}},  {300, 99, {377, 256}},  {300, 200, {377, 366}},
      {99, 109, {288, 266}},  {102, 190, {291, 347}},  // the left edge: one piece
      {297, 150, {374, 307}}, {300, 150, {377, 307}},  // the right edge ends at the right
      {109, 99, {298, 256}},  {178, 102, {367, 259}},  // top: pieces of 70, 70, 42
      {179, 99, {298, 256}},  {249, 99, {298, 256}},  {290, 99, {339, 256}},
      {291, 99, {368, 256}},                           // then the corner
      {150, 197, {339, 363}}, {150, 200, {339, 366}},  // the bottom edge ends at the bottom
      {103, 150, {-1, -1}},   {150, 103, {-1, -1}},   {296, 150, {-1, -1}},
      {150, 196, {-1, -1}},   {98, 150, {-1, -1}},    {301, 150, {-1, -1}},
      {150, 98, {-1, -1}},    {150, 201, {-1, -1}},
  };
  expect_sources(cases, std::size(cases), "thin frame");
  EXPECT_FLOAT_EQ(draw_alpha, 1);
}

TEST_F(DrawLayerFramePieces, HeavyFramePiecesInAWindow) {
  begin_test_frame();
  // The window moves the frame by (10, 20): it covers (10, 20, 310, 270).
  draw_heavy_box_frame({10, 20, 400, 400}, {0, 0, 300, 250}, 0.5f);
  EXPECT_FLOAT_EQ(draw_alpha, 1);
  reset_draw_state();
  draw_heavy_box_frame({0, 0, 1024, 768}, {500, 0, 800, 250}, 1);
  end_test_frame();
  const int o = 500 - 10;  // the second frame lies 490 pixels right of the first, 20 up
  const frame_piece_case cases[] = {
      {10 + o, 0, {352, 0}},     {21 + o, 11, {363, 11}},      // upper left corner
      {10 + o, 12, {352, 12}},   {10 + o, 105, {352, 105}},    // left edge: 94, 94, 38
      {10 + o, 106, {352, 12}},  {21 + o, 200, {363, 12}},    {10 + o, 237, {352, 49}},
      {10 + o, 238, {352, 106}}, {309 + o, 249, {469, 117}},   // lower corners
      {298 + o, 130, {458, 36}},                               // right edge
      {22 + o, 0, {364, 0}},     {116 + o, 0, {364, 0}},      {297 + o, 0, {451, 0}},
      {298 + o, 0, {458, 0}},    {150 + o, 238, {398, 106}},   // top and bottom edges
      {22 + o, 12 + 12, {-1, -1}}, {297 + o, 237, {-1, -1}},
  };
  expect_sources(cases, std::size(cases), "heavy frame");
  // At alpha 0.5 the first frame is a blend of its pieces over black.
  EXPECT_NE(frame_pixel(10, 20), 0u);
  EXPECT_NE(frame_pixel(10, 20), frame_pixel(10 + o, 0));
}

TEST_F(DrawLayerFramePieces, CornersOverlapInTheirOrder) {
  // A 12 x 12 frame: the 10 x 10 corners overlap, and the one drawn later
  // (upper left, lower left, upper right, lower right) is the one seen.
  begin_test_frame();
  draw_box_frame({0, 0, 1024, 768}, {51, 51, 61, 61}, 1);
  end_test_frame();
  const frame_piece_case cases[] = {
      {50, 50, {288, 256}}, {51, 55, {289, 360}}, {55, 51, {371, 257}}, {55, 55, {371, 360}},
      {61, 61, {377, 366}},
  };
  expect_sources(cases, std::size(cases), "small frame");
}

TEST_F(DrawLayerFramePieces, EdgeStripIsTheThinTopEdge) {
  begin_test_frame();
  draw_frame_edge_strip({0, 0, 1024, 768}, {40, 240, 400, 250}, 1);
  end_test_frame();
  const frame_piece_case cases[] = {
      {40, 240, {298, 256}}, {109, 243, {367, 259}}, {110, 240, {298, 256}},
      {399, 240, {307, 256}}, {400, 240, {-1, -1}},  {40, 244, {-1, -1}},
      {39, 240, {-1, -1}},
  };
  expect_sources(cases, std::size(cases), "edge strip");
  EXPECT_FLOAT_EQ(draw_alpha, 1);
}

TEST_F(DrawLayer, SparkleLineOfOnePixelDrawsNothing) {
  use_generated_art();
  free_pict(sparkle_graphic);
  ASSERT_TRUE(load_pict(sparkle_graphic, 301, 0));
  begin_test_frame();
  set_draw_alpha(0.3f);
  draw_sparkle_line(100, 100, 101, 100, 31, 31, 31, 1);
  EXPECT_FLOAT_EQ(draw_alpha, 0.3f);
  reset_draw_state();
  draw_sparkle_line(100, 300, 200, 300, 31, 31, 31, 1);
  end_test_frame();
  EXPECT_EQ(frame_pixel(100, 100), 0u);
  EXPECT_NE(frame_pixel(150, 300), 0u);
  free_pict(sparkle_graphic);
}

TEST_F(DrawLayer, SparkleLinePlacesItsSprites) {
  test_picture white(256, 128, std::vector<uint32_t>(256 * 128, 0xFFFFFF));
  ptk_picture* kept = sparkle_graphic;
  sparkle_graphic = white.picture;
  begin_test_frame();
  // 100 pixels: 50 sprites 2 pixels apart, centred from x 100 to 198.
  draw_sparkle_line(100, 300, 200, 300, 31, 0, 31, 1);
  // 7 pixels leftward: 3 sprites at 500, 498 and 496 (divisions cut toward zero).
  draw_sparkle_line(500, 500, 493, 500, 31, 31, 31, 0.5f);
  EXPECT_FLOAT_EQ(draw_alpha, 1);
  EXPECT_FLOAT_EQ(draw_tint.g, 1);
  end_test_frame();
  sparkle_graphic = kept;
  const struct {
    int x, y;
    bool lit;
  } cases[] = {{80, 280, true},   {217, 319, true},  {79, 300, false}, {218, 300, false},
               {150, 279, false}, {150, 320, false}, {476, 500, true}, {475, 500, false},
               {519, 500, true},  {520, 500, false}};
  for (const auto& c : cases) EXPECT_EQ(frame_pixel(c.x, c.y) != 0, c.lit) << c.x << ", " << c.y;
  // The colour darkens the white sprite through the tint: green 0 takes green away.
  EXPECT_EQ(frame_pixel(150, 300), 0xFF00FFu);
  // Only the last sprite of the faded line covers x 476.
  uint32_t faded = frame_pixel(476, 500);
  EXPECT_GT(faded & 0xFF, 100u);
  EXPECT_LT(faded & 0xFF, 160u);
}

TEST_F(DrawLayer, PictureByNumberLoadsOnce) {
  test_game_folder folder;
  folder.png("Graphics Core", "G77.png", 3, 3, 0x00FF00);
  begin_test_frame();
  // A number with no file empties the cache of what an earlier test drew.
  draw_picture_at(76, 0, 0, 0, 1);
  int32_t live = live_picture_count();
  draw_picture_at(77, 10, 10, 0, 1);
  // Gone from the disk: the cached picture still draws.
  unlink(folder.path("Graphics Core", "G77.png").c_str());
  draw_picture_at(77, 20, 10, 0, 1);
  end_test_frame();
  EXPECT_EQ(live_picture_count(), live + 1);
  EXPECT_EQ(frame_pixel(12, 12), 0x00FF00u);
  EXPECT_EQ(frame_pixel(22, 12), 0x00FF00u);
  EXPECT_FLOAT_EQ(draw_alpha, 1);
}

}  // namespace

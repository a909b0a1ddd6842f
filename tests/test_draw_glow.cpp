// Glows and highlight frames: a glow size outside the table draws nothing, fast
// graphics leave glows out; the highlight frame takes its colour by attitude.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "draw/draw_layer.h"
#include "draw/draw_list.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "core/objects.h"
#include "core/projection.h"
#include "creatures/creature_record.h"
#include "draw/map_view.h"
#include "draw_test_support.h"

namespace {

int lit_pixels() {
  int lit = 0;
  for (int y = 0; y < 768; y++)
    for (int x = 0; x < 1024; x++) lit += frame_pixel(x, y) != 0;
  return lit;
}

TEST(DrawGlow, OnlySizesOfTheTableDraw) {
  open_draw_test_window();
  use_generated_art();
  settings = settings_record();
  if (!glow_picture) {
    ASSERT_TRUE(load_pict(glow_picture, 135, 0));
  }
  const RECT where = {400, 300, 600, 500};
  const struct {
    int16_t size;
    int16_t fast;
    bool drawn;
  } cases[] = {{0, 0, true}, {1, 0, false}, {3, 0, true}, {6, 0, false}, {9, 0, false}, {-1, 0, false}, {3, 1, false}};
  for (const auto& c : cases) {
    settings.fast_graphics = c.fast;
    begin_test_frame();
    draw_glow_sprite(where, c.size, 1, 0, 0, 0);
    end_test_frame();
    EXPECT_EQ(lit_pixels() > 0, c.drawn) << c.size << " " << c.fast;
  }
  settings.fast_graphics = 0;
}

}  // namespace

// The frame around the thing under the pointer: its colour by attitude, its
// place on the box's screen rectangle, wider for a large box, cut to the screen.
namespace {

constexpr uint32_t frame_level = 229;  // a full channel at the frame's alpha 0.9

uint32_t channel_mask(int16_t r, int16_t g, int16_t b) {
  return (r ? 0xFF0000u : 0) | (g ? 0xFF00u : 0) | (b ? 0xFFu : 0);
}

// The lit channels of a frame pixel, each at the frame's level.
bool frame_colour_at(int x, int y, uint32_t mask) {
  uint32_t p = frame_pixel(x, y);
  for (int shift : {16, 8, 0}) {
    uint32_t c = (p >> shift) & 0xFF;
    bool lit = (mask >> shift) & 0xFF;
    if (lit ? c < frame_level : c != 0) return false;
  }
  return true;
}

TEST(DrawHighlight, FrameColourAndPlace) {
  open_draw_test_window();
  screen_center = {512, 384};
  center_view_on(8192, 8192);
  const struct {
    int16_t target, attitude, charm, width;
    int16_t r, g, b;
    int grow_x, grow_y;
  } cases[] = {
      {20, 0, 0, 64, 0, 31, 0, 0, 0},        // the party's side: green
      {20, 10, 0, 64, 31, 0, 0, 0, 0},       // a foe: red
      {20, 4, 0, 64, 0, 0, 31, 0, 0},        // nobody's enemy: blue
      {20, 12, 3, 64, 0, 0, 31, 0, 0},       // a charmed foe: blue
      {20, 0, 0, 128, 0, 31, 0, 4, 2},       // a box wider than 64 units: widened
      {1000 + 7, 0, 0, 64, 31, 31, 31, 0, 0}, // an object: white
  };
  for (const auto& c : cases) {
    RECT box = {8192 - c.width / 2, 8192 - 32, 8192 + c.width / 2, 8192 + 32};
    if (c.target < 1000) {
      creatures[c.target].attitude = c.attitude;
      creatures[c.target].status_levels[5] = c.charm;
      creatures[c.target].position.box = box;
    } else {
      objects[c.target - 1000].map_position.box = box;
    }
    begin_test_frame();
    draw_selection_highlight(c.target);
    end_test_frame();
    RECT s = map_rect_to_screen_rect(box);
    InflateRect(&s, c.grow_x, c.grow_y);
    const uint32_t mask = channel_mask(c.r, c.g, c.b);
    const int mid_x = (s.left + s.right) / 2, mid_y = (s.top + s.bottom) / 2;
    EXPECT_TRUE(frame_colour_at(s.left, mid_y, mask)) << c.target << " " << c.attitude;
    EXPECT_TRUE(frame_colour_at(s.right - 1, mid_y, mask)) << c.target;
    EXPECT_TRUE(frame_colour_at(mid_x, s.top, mask)) << c.target;
    EXPECT_TRUE(frame_colour_at(mid_x, s.bottom - 1, mask)) << c.target;
    EXPECT_EQ(frame_pixel(mid_x, mid_y), 0u) << "only the outline is drawn";
    EXPECT_EQ(frame_pixel(s.left - 1, mid_y), 0u);
  }
  // No target, or one of neither kind: nothing.
  for (int16_t none : {int16_t(-1), int16_t(500)}) {
    begin_test_frame();
    draw_selection_highlight(none);
    end_test_frame();
    EXPECT_EQ(lit_pixels(), 0) << none;
  }
  // A box reaching past the screen's left edge keeps its frame on the screen.
  center_view_on(8192 + 1560, 8192 - 1560);
  creatures[20].attitude = 0;
  creatures[20].status_levels[5] = 0;
  creatures[20].position.box = {8192 - 32, 8192 - 32, 8192 + 32, 8192 + 32};
  RECT s = map_rect_to_screen_rect(creatures[20].position.box);
  ASSERT_LT(s.left, 0);
  ASSERT_GT(s.right, 0);
  begin_test_frame();
  draw_selection_highlight(20);
  end_test_frame();
  EXPECT_TRUE(frame_colour_at(s.right - 1, (s.top + s.bottom) / 2, channel_mask(0, 31, 0)));
  EXPECT_TRUE(frame_colour_at(0, s.top, channel_mask(0, 31, 0)));
}

}  // namespace

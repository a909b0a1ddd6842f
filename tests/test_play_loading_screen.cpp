/*
 * Checks the loading screen in two ways: the layout and bar width as plain numbers, and the
 * drawing by reading pixels back from a test window. The drawing tests put flat-coloured pictures
 * into the globals interface_graphic and loading_picture, so that a pixel's colour tells which
 * picture, and which bar, was drawn there. The fixture takes its pictures out of the globals
 * afterwards.
 */
#include <gtest/gtest.h>

#include "draw/screen_particles.h"
#include "core/main_loop.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw_test_support.h"
#include "ui/loading_screen.h"

namespace {

void expect_rect(const RECT& r, int l, int t, int rr, int b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rr);
  EXPECT_EQ(r.bottom, b);
}

TEST(play_loading_screen, layout_on_a_1024_by_768_screen) {
  const RECT screen = {0, 0, 1024, 768};
  const loading_layout_record l = loading_screen_layout(screen);
  // The square is 618 on a side and centred across, (203 + 821) / 2 being 512. The bar is 300 by
  // 12, and the label starts 8 pixels to its right.
  expect_rect(l.square, 203, 22, 821, 640);
  expect_rect(l.tip_box, 212, 653, 812, 717);
  expect_rect(l.bar, 262, 732, 562, 744);
  expect_rect(l.label, 570, 729, 970, 741);
}

TEST(play_loading_screen, light_bar_width_by_percent) {
  // Three pixels for each percent: 33 gives 99, and 100 fills the 300 pixels of the bar.
  const struct {
    int16_t percent, width;
  } cases[] = {{0, 0}, {5, 15}, {33, 99}, {50, 150}, {75, 225}, {100, 300}};
  for (auto& c : cases) EXPECT_EQ(loading_bar_fill_width(c.percent), c.width) << c.percent;
}

// interface_graphic stand-in: the light bar's rows red, the dark bar's blue, the rest grey.
std::vector<uint32_t> bar_art() {
  std::vector<uint32_t> p(400 * 400, 0x808080);
  for (int y = 231; y < 255; y++)
    for (int x = 0; x < 300; x++) p[y * 400 + x] = y < 243 ? 0xFF0000 : 0x0000FF;
  return p;
}

struct play_loading_screen_drawing : ::testing::Test {
  test_picture art{400, 400, bar_art()};
  test_picture green{800, 800, std::vector<uint32_t>(800 * 800, 0x00FF00)};
  ptk_picture* kept_interface = nullptr;
  void SetUp() override {
    open_draw_test_window();
    kept_interface = interface_graphic;
    interface_graphic = art.picture;
    loading_picture = green.picture;
    loading_picture_number = 170;
  }
  void TearDown() override {
    interface_graphic = kept_interface;
    loading_picture = nullptr;
    loading_picture_number = -1;
    failed_pict_loads = 0;
    forget_failed_pictures();
  }
};

TEST_F(play_loading_screen_drawing, the_bar_fills_from_the_left) {
  // The bar runs from x 262 to 562. At 50 percent the light part ends at 262 + 150 = 412, so 300
  // is red while 500 and 560 are still blue. The pixel at 564 lies just past the end.
  const struct {
    int16_t percent;
    uint32_t at_300, at_500, at_560;
  } cases[] = {
      {0, 0x0000FF, 0x0000FF, 0x0000FF},
      {50, 0xFF0000, 0x0000FF, 0x0000FF},
      {100, 0xFF0000, 0xFF0000, 0xFF0000},
  };
  for (auto& c : cases) {
    draw_loading_screen(c.percent, "Loading First Area", "A tip.");
    EXPECT_EQ(frame_pixel(300, 738), c.at_300) << c.percent;
    EXPECT_EQ(frame_pixel(500, 738), c.at_500) << c.percent;
    EXPECT_EQ(frame_pixel(560, 738), c.at_560) << c.percent;
    EXPECT_NE(frame_pixel(564, 738), 0xFF0000u) << c.percent;
  }
}

TEST_F(play_loading_screen_drawing, the_picture_fills_the_square) {
  draw_loading_screen(30, "Loading Campaign Data", "A tip.");
  // (205, 24) lies 2 pixels inside the square's top left corner, and y 645 is 5 below its bottom
  // edge at 640.
  EXPECT_EQ(frame_pixel(512, 330), 0x00FF00u);
  EXPECT_EQ(frame_pixel(205, 24), 0x00FF00u);
  EXPECT_NE(frame_pixel(512, 645), 0x00FF00u);
  // Every stage of one operation keeps the picture.
  draw_loading_screen(50, "Initializing Character", "A tip.");
  EXPECT_EQ(loading_picture, green.picture);
  EXPECT_EQ(loading_picture_number, 170);
}

TEST_F(play_loading_screen_drawing, a_new_picture_comes_from_the_two_lists) {
  // The green picture is the fixture's own, so it is taken out before free_loading_picture is
  // called.
  loading_picture = nullptr;
  for (int seed = 0; seed < 20; seed++) {
    free_loading_picture();
    draw_loading_screen(5, "Loading Scenario Data", "A tip.");
    const int16_t n = loading_picture_number;
    bool listed = n >= 225 && n <= 227;
    for (int16_t p : loading_pics) listed = listed || n == p;
    EXPECT_TRUE(listed) << n;
  }
  free_loading_picture();
  EXPECT_EQ(loading_picture, nullptr);
  EXPECT_EQ(loading_picture_number, -1);
}

TEST_F(play_loading_screen_drawing, the_loading_screen_clears_the_sparkles) {
  // The burst comes first to give the draw something to clear.
  burst_screen_particles_at(100, 100, 0, 5, 1, 0, 40, 0, 12, 0);
  draw_loading_screen(10, "Loading First Area", "A tip.");
  for (const screen_particle_record& p : screen_particles) EXPECT_FALSE(screen_particle_exists(p));
}

}  // namespace

// The view: its radius, centring, scrolling with its bounds, the screen edges.
#include <gtest/gtest.h>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/projection.h"
#include "core/settings.h"
#include "draw/map_view.h"
#include "platform/headless.h"

namespace {

class MapView : public ::testing::Test {
 protected:
  void SetUp() override {
    ptk_select_headless(true);
    saved_screen = screen_rect;
    SetRect(&screen_rect, 0, 0, 1024, 768);
    set_default_settings(settings);
    cutscene_mode = 0;
  }
  void TearDown() override { screen_rect = saved_screen; }
  RECT saved_screen{};
};

TEST_F(MapView, RadiusFollowsTheWindowWidth) {
  EXPECT_EQ(get_view_radius_tiles(), 13);
  SetRect(&screen_rect, 0, 0, 1280, 960);
  EXPECT_EQ(get_view_radius_tiles(), 15);
}

TEST_F(MapView, CentringHasNoBoundsAndKeepsTheIsoPointInStep) {
  center_view_on(100, 20000);
  EXPECT_EQ(view_center.x, 100);
  EXPECT_EQ(view_center.y, 20000);
  location iso = map_to_iso(100, 20000);
  EXPECT_EQ(view_center_iso.x, iso.x);
  EXPECT_EQ(view_center_iso.y, iso.y);
}

TEST_F(MapView, ScrollingInvertsTheProjectionAndRefusesWholeMoves) {
  center_view_on(8192, 8192);
  scroll_view(84, 0);  // two tiles' worth right: +x, -y on the map
  EXPECT_GT(view_center.x, 8192);
  EXPECT_LT(view_center.y, 8192);
  location iso = view_center_iso;
  center_view_on(300, 8192);
  iso = view_center_iso;
  location center = view_center;
  scroll_view(-200, 0);  // x would fall below 256: nothing moves, y neither
  EXPECT_EQ(view_center_iso.x, iso.x);
  EXPECT_EQ(view_center.x, center.x);
  EXPECT_EQ(view_center.y, center.y);
}

TEST_F(MapView, TheTopLeftCornerScrollsTwiceAtNormalSpeed) {
  center_view_on(8192, 8192);
  location iso = view_center_iso;
  ptk_headless_set_mouse(3, 3);
  scroll_view_at_screen_edge();
  EXPECT_EQ(view_center_iso.x, iso.x - 32);
  EXPECT_EQ(view_center_iso.y, iso.y - 16);
  struct speed_case {
    int16_t speed;
    int step;
  } speeds[] = {{1, 32}, {2, 8}, {0, 16}, {7, 16}};
  for (const speed_case& c : speeds) {
    settings.scroll_speed = c.speed;
    center_view_on(8192, 8192);
    iso = view_center_iso;
    ptk_headless_set_mouse(1020, 400);  // the right margin only
    scroll_view_at_screen_edge();
    EXPECT_EQ(view_center_iso.x, iso.x + 2 * c.step) << c.speed;
    EXPECT_EQ(view_center_iso.y, iso.y);
  }
  cutscene_mode = 1;
  iso = view_center_iso;
  scroll_view_at_screen_edge();
  EXPECT_EQ(view_center_iso.x, iso.x);
}

}  // namespace

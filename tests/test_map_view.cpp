// The view: its radius, centring, scrolling with its bounds, the screen edges.
#include <gtest/gtest.h>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/projection.h"
#include "core/settings.h"
#include "draw/map_view.h"
#include "platform/headless.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "draw/sheet_cache.h"
#include "tests/draw_test_support.h"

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

// The floor pass over a zone of one floor, with its sheet put in the cache
// by hand: seen tiles are drawn, unexplored ones stay black, an explored tile
// the party does not see now is drawn darker.

namespace {

class MapViewFloors : public ::testing::Test {
 protected:
  void SetUp() override {
    open_draw_test_window();
    set_default_settings(settings);
    settings.fast_graphics = 1;  // no edge pieces: only the floor cells
    loaded_zone = zone_record();
    loaded_zone.ground_style = 0;
    loaded_zone.is_dark = 0;
    scen_library.floor_types[1].fl_which_icon = 0;
    clear_visible_grid();
    clear_explored_grid();
    for (int x = 0; x < zone_size_tiles; ++x)
      for (int y = 0; y < zone_size_tiles; ++y) loaded_zone.floor_grid[x][y] = 1;
    recompute_light_grid();
    screen_center = {512, 300};
    center_view_on(32 * 256 + 128, 32 * 256 + 128);
    clear_loaded_sheets();
    graphic_record key = scen_library.floor_types[1].fl_graphic;
    key.template_num = 0;  // template A of ground style 0
    key.coloradj = loaded_zone.ground_colour;
    apply_fast_graphics_rule(key);
    graphic_record dark_key;  // looked up for the dark tiles too
    dark_key.template_num = 35;
    dark_key.sheet = 7;
    const graphic_record keys[2] = {key, dark_key};
    for (int i = 0; i < 2; ++i) {
      loaded_sheets[i].key = keys[i];
      loaded_sheets[i].picture = floor_art.picture;
      loaded_sheets[i].icon_width = 82;
      loaded_sheets[i].icon_height = 56;
    }
    loaded_sheet_count = 2;
  }
  void TearDown() override {
    loaded_sheets[0].picture = loaded_sheets[1].picture = nullptr;
    loaded_sheet_count = 0;
    clear_visible_grid();
    clear_explored_grid();
  }
  const uint32_t* draw() {
    begin_test_frame();
    draw_floor_tiles();
    return end_test_frame();
  }
  test_picture floor_art{200, 60, std::vector<uint32_t>(200 * 60, 0xC0C0C0)};
};

TEST_F(MapViewFloors, SeenDimmedAndDarkTiles) {
  draw();
  EXPECT_EQ(frame_pixel(512, 300), 0u);  // nothing explored: all black
  visible_grid[32][32] = 2;
  explored_grid[32][32] = 1;
  explored_grid[33][32] = 1;  // explored, not seen now
  draw();
  uint32_t seen = frame_pixel(512, 300);
  EXPECT_NE(seen, 0u);
  uint32_t dimmed = frame_pixel(512 + 42, 300 + 28);
  EXPECT_NE(dimmed, 0u);
  EXPECT_LT(dimmed & 0xFF, seen & 0xFF);
  EXPECT_EQ(frame_pixel(512 - 42, 300 - 28), 0u);  // tile (31, 32): never explored
}

TEST_F(MapViewFloors, TilesOffTheZoneAreNeverDrawn) {
  for (int x = 0; x < zone_size_tiles; ++x)
    for (int y = 0; y < zone_size_tiles; ++y) visible_grid[x][y] = 2, explored_grid[x][y] = 1;
  center_view_on(256, 256);
  draw();
  EXPECT_NE(frame_pixel(512, 300), 0u);             // tile (1, 1)
  EXPECT_EQ(frame_pixel(512 - 84 * 2, 300), 0u);  // two tiles to the left: x -1 of the zone
}

}  // namespace

// The view: its radius, centring, scrolling with its bounds, the screen edges.
#include <gtest/gtest.h>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/projection.h"
#include "core/settings.h"
#include "draw/draw_list.h"
#include "draw/map_view.h"
#include "draw/wall_drawing.h"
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

// A sheet that cannot be had leaves out that one floor tile or wall; the
// tiles and walls after it are still drawn.
TEST_F(MapViewFloors, AMissingFloorSheetLeavesOutOnlyItsTile) {
  const floor_type_record saved = scen_library.floor_types[2];
  scen_library.floor_types[2].fl_graphic.template_num = 150;  // folder has no such picture
  scen_library.floor_types[2].fl_graphic.sheet = 9;
  loaded_zone.floor_grid[33][32] = 2;
  for (int x = 31; x <= 35; ++x) visible_grid[x][32] = 2, explored_grid[x][32] = 1;
  draw();
  EXPECT_EQ(frame_pixel(512 + 42, 300 + 28), 0u) << "tile (33, 32) has no sheet";
  EXPECT_NE(frame_pixel(512 + 84, 300 + 56), 0u) << "tile (34, 32) after it is drawn";
  EXPECT_NE(frame_pixel(512, 300), 0u);
  scen_library.floor_types[2] = saved;
}

TEST_F(MapViewFloors, AMissingWallSheetLeavesOutOnlyThatWall) {
  const terrain_type_record saved_terrain[2] = {scen_library.terrain_types[100], scen_library.terrain_types[101]};
  const graphic_template_record saved_template = scen_library.graphic_templates[90];
  for (int t : {100, 101}) {
    terrain_type_record& type = scen_library.terrain_types[t];
    type.tr_graphic.template_num = static_cast<int16_t>(t == 100 ? 90 : 91);  // 91 has no picture
    type.tr_graphic.sheet = 0;
    type.tr_first_icon = 0;
  }
  graphic_template_record& tmp = scen_library.graphic_templates[90];
  tmp.tmp_icon_width = tmp.tmp_icon_height = 40;
  scen_library.graphic_templates[91] = tmp;
  graphic_record key;
  key.template_num = 90;
  loaded_sheets[2].key = key;
  loaded_sheets[2].picture = floor_art.picture;
  loaded_sheet_count = 3;
  loaded_zone.terrain_grid[32][32] = 101;
  loaded_zone.terrain_grid[33][32] = 100;
  for (int x = 31; x <= 35; ++x) visible_grid[x][32] = 2, explored_grid[x][32] = 1;
  for (int i = 0; i < draw_list_capacity; ++i) draw_list_keys[i] = -1;
  draw_list_keys[0] = 32 * 100 + 32;
  draw_list_keys[1] = 33 * 100 + 32;
  begin_test_frame();
  draw_map_things();
  end_test_frame();
  const RECT second = get_tile_screen_rect(33, 32);
  EXPECT_NE(frame_pixel((second.left + second.right) / 2, second.bottom - 20), 0u);
  const RECT first = get_tile_screen_rect(32, 32);
  EXPECT_EQ(frame_pixel((first.left + first.right) / 2, first.bottom - 20), 0u);

  // A full cache asks for the flush at the next frame instead (a sheet not
  // yet tried since the last flush).
  EXPECT_FALSE(sheet_flush_pending());
  scen_library.graphic_templates[92] = tmp;
  scen_library.terrain_types[101].tr_graphic.template_num = 92;
  loaded_sheet_count = loaded_sheet_capacity;
  EXPECT_FALSE(draw_wall(32, 32));
  EXPECT_TRUE(sheet_flush_pending());
  loaded_sheets[2].picture = nullptr;
  loaded_sheet_count = 2;
  run_pending_sheet_flush();
  loaded_zone.terrain_grid[32][32] = loaded_zone.terrain_grid[33][32] = 0;
  for (int i = 0; i < 2; ++i) draw_list_keys[i] = -1;
  scen_library.terrain_types[100] = saved_terrain[0];
  scen_library.terrain_types[101] = saved_terrain[1];
  for (int t : {90, 91, 92}) scen_library.graphic_templates[t] = saved_template;
}

}  // namespace

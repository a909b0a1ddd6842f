// Item pictures: the cell cut from the item's sheet, where a ground item
// stands on the screen (raised surfaces, the bounce after a drop), and the
// pictures drawn on a headless frame from the generated art.
#include <gtest/gtest.h>

#include "core/blockage.h"
#include "core/game_window.h"
#include "core/item_pictures.h"
#include "core/items.h"
#include "core/projection.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "draw/interface_pictures.h"
#include "draw/map_view.h"
#include "draw/pictures.h"
#include "draw/sheet_cache.h"
#include "draw_test_support.h"
#include "ui/window_slots.h"

namespace {

TEST(ItemPicturesCell, GridCellsSeparatedByOnePixelLines) {
  // The cells have a one-pixel line before each of them, so a cell starts at 1 + index x (size +
  // 1). Column 3 of a 32-wide sheet starts at 1 + 3 x 33 = 100 and ends at 132, the right edge not
  // included; row 4 of 64-high cells starts at 1 + 4 x 65 = 261.
  struct {
    int w, h, column, row;
    RECT want;
  } cases[] = {
      {32, 32, 0, 0, {1, 1, 33, 33}},
      {32, 32, 3, 2, {100, 67, 132, 99}},  // row 2, column 3
      {32, 32, 7, 7, {232, 232, 264, 264}},
      {48, 64, 1, 4, {50, 261, 98, 325}},
  };
  for (const auto& c : cases) {
    RECT got = item_picture_cell(c.w, c.h, c.column, c.row);
    EXPECT_TRUE(EqualRect(&got, &c.want)) << c.w << "x" << c.h << " column " << c.column << " row "
                                          << c.row << ": " << got.left << "," << got.top;
  }
}

TEST(ItemPicturesRaised, SpreadByTheQuarterOfTheTile) {
  // A tile of 256 units is split into four columns and four rows of 64, numbered down each column:
  // the entry is 4 x column + row within the tile. (64, 0) is entry 4 and (128, 128) is entry 10.
  // Whole tiles drop out, so 256 x 5 + 63 still counts as column 0.
  struct {
    int x, y, dx, dy;
  } cases[] = {
      {0, 0, 0, 4},         {256 * 5 + 63, 256 * 2 + 63, 0, 4},  // still the first quarter
      {0, 64, 3, 2},        {0, 192, 5, 0},
      {64, 0, -3, 2},       {128, 128, 0, -2},
      {192, 0, -5, 0},      {192 + 256, 192 + 512, 0, -4},
      {-64, -64, 0, 0},  // a negative corner spreads nothing
  };
  for (const auto& c : cases) {
    // The upper left corner alone picks the entry. The size is that of an item's own box.
    RECT box{c.x, c.y, c.x + 64, c.y + 64};
    POINT got = raised_item_offset(box);
    EXPECT_EQ(got.x, c.dx) << c.x << "," << c.y;
    EXPECT_EQ(got.y, c.dy) << c.x << "," << c.y;
  }
}

TEST(ItemPicturesBounce, RisesToFortyAtTwentyThenSinksToRest) {
  // The counter runs down to 0 after a drop. Up to 20 the height is twice the counter, and above
  // that it is 80 minus twice the counter, so 31 gives 18 and 21 gives 38. Both halves meet at 40.
  struct {
    int bounce, height;
  } cases[] = {{31, 18}, {27, 26}, {21, 38}, {20, 40}, {19, 38}, {1, 2}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(item_bounce_height(c.bounce), c.height) << c.bounce;
}

class ItemPicturesPlace : public ::testing::Test {
 protected:
  void SetUp() override {
    // Blockers decide whether an item stands on a raised surface, so any left by another test
    // would lift the items here.
    clear_blockage_arrays();
    SetRect(&screen_rect, 0, 0, 1024, 768);
    screen_center = {512, 300};
    center_view_on(20 * 256, 20 * 256);
    // The terrain grid and the terrain types are globals shared with other tests. The two values
    // that a test here changes are kept for TearDown.
    saved_terrain = loaded_zone.terrain_grid[20][20];
    saved_offset = scen_library.terrain_types[7].tr_terrain_vertical_offset;
  }
  void TearDown() override {
    clear_blockage_arrays();
    loaded_zone.terrain_grid[20][20] = saved_terrain;
    scen_library.terrain_types[7].tr_terrain_vertical_offset = saved_offset;
  }
  // An item at (x, y) and the screen box its map position alone gives it.
  static item_record item_at(int x, int y, int bounce, RECT& plain) {
    item_record item;
    item.item_type = 1;
    place_map_position(item.position, x, y, 64, 64, 32, 32);
    // Moving a copy by nothing makes it work out its screen box for the current view. This gives
    // the plain box, before any shift for height, spread or bounce, against which the tests
    // compare.
    map_position_record moved = item.position;
    move_map_position_by(moved, 0, 0);
    plain = moved.screen_box;
    // The bounce counter sits in the upper bits of the flags. Assigning the whole byte leaves the
    // other flags, hidden among them, at 0.
    item.flags = uint8_t(bounce << item_bounce_shift);
    return item;
  }
  uint8_t saved_terrain = 0;
  int16_t saved_offset = 0;
};

TEST_F(ItemPicturesPlace, OnOpenFloorOnlySixDownWhateverTheQuarter) {
  // Goes through the sixteen quarters of the tile in the order of the spread table. No blocker is
  // present, so none of them may move the item sideways.
  for (int q = 0; q < 16; q++) {
    RECT plain;
    item_record item = item_at(20 * 256 + 64 * (q / 4), 20 * 256 + 64 * (q % 4), 0, plain);
    update_item_screen_rect(item);
    OffsetRect(&plain, 0, 6);
    EXPECT_TRUE(EqualRect(&item.position.screen_box, &plain)) << "quarter " << q;
  }
}

TEST_F(ItemPicturesPlace, OnARaisedSurfaceLiftedByTheTerrainAndSpread) {
  // Terrain type 7 is put under the item with an offset of 20. The lift takes effect because the
  // blocker below covers the same tile.
  loaded_zone.terrain_grid[20][20] = 7;
  scen_library.terrain_types[7].tr_terrain_vertical_offset = 20;
  // A table filling tile (20, 20), in region (2, 2).
  blocker_lists[blocker_movement_list][2][2][0] = RECT{20 * 256, 20 * 256, 21 * 256, 21 * 256};
  RECT plain;
  item_record item = item_at(20 * 256 + 64, 20 * 256, 0, plain);  // entry 4: (-3, 2)
  update_item_screen_rect(item);
  // The parts add up: 6 down as on open floor, 20 up for the terrain and 2 down for the spread
  // make 12 up in all, with 3 to the left.
  OffsetRect(&plain, -3, 6 - 20 + 2);
  EXPECT_TRUE(EqualRect(&item.position.screen_box, &plain))
      << item.position.screen_box.left << "," << item.position.screen_box.top;

  // A hidden item is never lifted.
  item = item_at(20 * 256 + 64, 20 * 256, 0, plain);
  // The table is still there, so the flag is the single difference from the case before. The item
  // gets the 6 down and neither the lift nor the spread.
  item.flags = item_flag_hidden;
  update_item_screen_rect(item);
  OffsetRect(&plain, 0, 6);
  EXPECT_TRUE(EqualRect(&item.position.screen_box, &plain));
}

TEST_F(ItemPicturesPlace, ABouncingItemStandsAboveRest) {
  for (int b : {31, 20, 5}) {
    RECT plain;
    item_record item = item_at(20 * 256, 20 * 256, b, plain);
    update_item_screen_rect(item);
    // The bounce works against the usual 6 down: at 20 the item stands 40 - 6 = 34 above its plain
    // box, and at 5 it stands 10 - 6 = 4 above.
    EXPECT_EQ(item.position.screen_box.top, plain.top + 6 - item_bounce_height(b)) << b;
  }
}

// Drawn from the generated sheet G1500: 32 x 32 cells, the first a disc of
// (150, 120, 60) and the fifth its (202, 52, ...) neighbour: cell i has colour
// tone + (13 i % 60, 29 i % 60, 7 i % 60).
class ItemPicturesFrame : public ::testing::Test {
 protected:
  static constexpr int16_t type = 200;
  void SetUp() override {
    open_draw_test_window();
    use_generated_art();
    // The item type and the icon template are shared globals, so they are copied whole before
    // being pointed at the generated sheet.
    saved_type = scen_library.item_types[type];
    saved_icons = scen_library.graphic_templates[50];
    scen_library.graphic_templates[50].tmp_icon_width = 32;
    scen_library.graphic_templates[50].tmp_icon_height = 32;
    item_type_record& t = scen_library.item_types[type];
    t.it_graphic.template_num = 50;
    t.it_graphic.sheet = 0;
    // The ground and the inventory icon are different cells with different colours, so the pixel
    // checks also show which of the two was drawn.
    t.it_which_icon_ground = 4;  // cell 4: a disc too, of its own colour
    t.it_which_icon_inven = 0;
    t.it_charges = 0;
    saved_dark = loaded_zone.is_dark;
    // A lit zone without tint leaves the colours unchanged, so drawn pixels can be compared
    // exactly with those of the sheet.
    loaded_zone.is_dark = 0;
    loaded_zone.tint_red = loaded_zone.tint_green = loaded_zone.tint_blue = 0;
    clear_blockage_arrays();
    screen_center = {512, 300};
    center_view_on(20 * 256, 20 * 256);
  }
  void TearDown() override {
    scen_library.item_types[type] = saved_type;
    scen_library.graphic_templates[50] = saved_icons;
    loaded_zone.is_dark = saved_dark;
    flush_loaded_sheets(0, 0);
    // The pictures still loaded are freed here, and the count is then set to 0 so that no later
    // lookup finds a freed one.
    for (int i = 0; i < loaded_sheet_count; i++) free_pict(loaded_sheets[i].picture);
    loaded_sheet_count = 0;
  }
  // The centre of cell i of the first row of picture 1500.
  static uint32_t cell_colour(int i) { return generated_picture_pixel(1500, 33 * i + 17, 17); }
  static int centre_x(const RECT& r) { return (r.left + r.right) / 2; }
  static int centre_y(const RECT& r) { return (r.top + r.bottom) / 2; }
  item_type_record saved_type;
  graphic_template_record saved_icons;
  int16_t saved_dark = 0;
};

TEST_F(ItemPicturesFrame, AGroundItemShowsItsGroundCellInItsScreenBox) {
  item_record item;
  item.item_type = type;
  place_map_position(item.position, 20 * 256, 20 * 256, 64, 64, 32, 32);
  // The drawing uses the stored screen box, so it has to be brought up to date for this view
  // first.
  update_item_screen_rect(item);
  const RECT& at = item.position.screen_box;
  begin_test_frame();
  draw_ground_item(item);
  end_test_frame();
  EXPECT_EQ(frame_pixel(centre_x(at), centre_y(at)), cell_colour(4));
  // Two pixels left of the box the frame is still black, so the picture is not drawn wider than
  // its cell.
  EXPECT_EQ(frame_pixel(at.left - 2, centre_y(at)), 0u);

  // Dark zone, unlit tile: every channel a little darker than full.
  loaded_zone.is_dark = 1;
  light_grid[20][20] = 0;
  begin_test_frame();
  draw_ground_item(item);
  end_test_frame();
  const uint32_t dim = frame_pixel(centre_x(at), centre_y(at));
  // Compares the red channel alone: it must be below the 202 of cell 4 and still above 0, meaning
  // dimmed but visible.
  EXPECT_LT((dim >> 16) & 255, (cell_colour(4) >> 16) & 255);
  EXPECT_GT((dim >> 16) & 255, 0u);

  // Hidden or empty: nothing.
  loaded_zone.is_dark = 0;
  // The same spot held a coloured pixel in the frames before, so black here shows both that
  // nothing is drawn and that the frame starts cleared.
  item.flags = item_flag_hidden;
  begin_test_frame();
  draw_ground_item(item);
  end_test_frame();
  EXPECT_EQ(frame_pixel(centre_x(at), centre_y(at)), 0u);
}

TEST_F(ItemPicturesFrame, AnActionBarIconSitsInItsButton) {
  item_record item;
  item.item_type = type;
  const RECT window{100, 500, 900, 700};
  const RECT& b = action_button_rects[12];
  // The icon starts 8 pixels in and 6 down within the button, and half of its 32 pixels leads to
  // the middle. The button rectangles are relative to the window, so its origin is added too.
  const int x = window.left + b.left + 8 + 16, y = window.top + b.top + 6 + 16;
  begin_test_frame();
  draw_item_icon_small(item, window, 12);
  end_test_frame();
  // Colour 0 is the inventory cell, not the ground cell 4 used on the map.
  EXPECT_EQ(frame_pixel(x, y), cell_colour(0));

  item.item_type = -1;
  begin_test_frame();
  draw_item_icon_small(item, window, 12);
  draw_item_icon_small(item, window, 16);  // no such button
  end_test_frame();
  EXPECT_EQ(frame_pixel(x, y), 0u);
}

TEST_F(ItemPicturesFrame, AChargedTypeShowsItsCountInTheButtonsCorner) {
  // A font picture of solid white: the count shows as blocks in the corner.
  test_picture white(1024, 480, std::vector<uint32_t>(1024 * 480, 0xFFFFFF));
  // The font is a global pointer, and the white picture ends with this test, so the old font has
  // to be put back before leaving.
  ptk_picture* kept = font_picture;
  font_picture = white.picture;
  const RECT window{100, 500, 900, 700};
  const RECT& b = action_button_rects[12];
  // The type's own charges decide whether a count is shown at all, and the item's charges decide
  // what it says. Both are varied here; the change to the type is undone by TearDown.
  auto count_drawn = [&](int16_t type_charges, int16_t charges) {
    scen_library.item_types[type].it_charges = type_charges;
    item_record item;
    item.item_type = type;
    item.charges = charges;
    begin_test_frame();
    draw_item_icon_small(item, window, 12);
    end_test_frame();
    // Searches a square of 15 by 15 pixels at the lower left of the button. With a solid white
    // font any character leaves pixels there, so its shape does not matter.
    bool drawn = false;
    for (int y = b.bottom - 15; y < b.bottom; y++)
      for (int x = b.left + 5; x < b.left + 20; x++)
        drawn = drawn || frame_pixel(window.left + x, window.top + y) != 0;
    return drawn;
  };
  EXPECT_TRUE(count_drawn(20, 5));
  EXPECT_TRUE(count_drawn(20, 0));  // "X"
  // An item with 5 charges of a type without any shows no count. This also proves that the icon
  // itself does not reach into the searched corner, without which the two checks above would say
  // nothing.
  EXPECT_FALSE(count_drawn(0, 5));
  font_picture = kept;
}

}  // namespace

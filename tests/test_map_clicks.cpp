// Map clicks and the selection: who may be selected, clicks on party members,
// empty ground in the targeting modes, the description line, the rubber band
// and the inactive flag.
#include <gtest/gtest.h>

#include "creatures/combat.h"

#include <string>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/projection.h"
#include "core/vision.h"
#include "creatures/creature_record.h"
#include "draw/map_view.h"
#include "platform/headless.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/play_input.h"

namespace {

// Each test starts with characters 0 and 1, which can be selected, and creature 9 with attitude
// 10, which cannot. They stand two tiles apart in one row, with the view centred on the middle
// one, so every click point lies near the screen's centre.
class MapClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    ptk_select_headless(true);
    for (creature_record& c : creatures) reset_creature(c);
    make(0, 0, 10, 10, "Aleister");
    make(1, 1, 12, 10, "Wisp");
    make(9, 10, 14, 10, "Rat");
    clear_selection();
    clear_message_area();
    next_text_line = 0;
    screen_mode = screen_exploring;
    game_mode = 0;
    SetRect(&screen_rect, 0, 0, 1024, 768);
    screen_center = {512, 300};
    center_view_on(12 * 256, 10 * 256);
    // A creature on a tile whose cell is 0 is not found by a click, so the whole grid is marked as
    // seen.
    for (int x = 0; x < zone_size_tiles; ++x)
      for (int y = 0; y < zone_size_tiles; ++y) visible_grid[x][y] = 2;
  }
  void TearDown() override {
    for (creature_record& c : creatures) reset_creature(c);
    clear_visible_grid();
    clear_selection();
    screen_mode = screen_title;
    game_mode = 0;
  }
  // Map positions count 256 units to a tile: tile 12 becomes 3072. Health 5 of 10 is what the
  // description line later shows.
  static void make(int n, int16_t attitude, int tile_x, int tile_y, const char* name) {
    creature_record& c = creatures[n];
    c.type = 45;
    c.number = static_cast<int16_t>(n);
    c.attitude = attitude;
    c.health = 5;
    c.max_health = 10;
    std::snprintf(c.name, sizeof c.name, "%s", name);
    place_map_position(c.position, tile_x * 256, tile_y * 256, 64, 64, 48, 64);
  }
  // Cuts trailing blanks before comparing. An all-blank line gives npos, and npos + 1 wraps to 0,
  // so the result is empty.
  static std::string line(int i) {
    std::string text = text_lines[i];
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Aims at the middle of the creature's box, projected to the screen, not at its position point.
  static location screen_of(int n) {
    const RECT& box = creatures[n].position.box;
    return map_to_screen((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  }
};

TEST_F(MapClicks, WhoMayBeSelected) {
  select_char(9);  // not under the player's orders
  select_char(-1);
  select_char(1000);
  EXPECT_EQ(count_selected(), 0);
  creatures[1].is_inactive = 1;
  select_char(1);
  EXPECT_FALSE(is_selected(1));
  select_char(0);
  // Selecting the same character twice must not take a second entry.
  select_char(0);
  EXPECT_EQ(count_selected(), 1);
  EXPECT_EQ(selected_chars[0], 0);
  creatures[1].is_inactive = 0;
  select_char(1);
  // The list closes up after a removal: 0, 1 becomes 1, -1, where -1 marks a free entry.
  remove_selection_entry(0);
  EXPECT_EQ(selected_chars[0], 1);
  EXPECT_EQ(selected_chars[1], -1);
}

TEST_F(MapClicks, ClickingAPartyMemberSelectsItAlone) {
  location p = screen_of(1);
  EXPECT_EQ(find_thing_at(p.x, p.y), 1);
  // With two selected beforehand, the drop to one shows that the click replaces the selection
  // instead of adding to it.
  select_whole_party(0);
  EXPECT_EQ(count_selected(), 2);
  EXPECT_TRUE(handle_map_click(p.x, p.y, 0, 0));
  EXPECT_EQ(count_selected(), 1);
  EXPECT_TRUE(is_selected(1));
}

TEST_F(MapClicks, EmptyGroundInTheTargetingModes) {
  select_char(0);
  location far = map_to_screen(30 * 256, 30 * 256);
  // Mode 3 refuses the click and stays on, while mode 2 is cancelled by it and falls back to 0.
  game_mode = 3;
  EXPECT_FALSE(handle_map_click(far.x, far.y, 30 * 256, 30 * 256));
  EXPECT_EQ(line(0), "Move: You can't move when targeting an ability.");
  EXPECT_EQ(game_mode, 3);
  game_mode = 2;
  EXPECT_TRUE(handle_map_click(far.x, far.y, 30 * 256, 30 * 256));
  EXPECT_EQ(line(2), "Action canceled.");
  EXPECT_EQ(game_mode, 0);
  clear_selection();
  EXPECT_FALSE(handle_map_click(far.x, far.y, 30 * 256, 30 * 256));  // nobody to move
}

TEST_F(MapClicks, RightClickDescribesACreature) {
  location p = screen_of(9);
  EXPECT_TRUE(describe_thing_at(p.x, p.y, 0, 0));
  EXPECT_EQ(line(0), "You see Rat (Hostile, Health 5/10)");
  // The grid is indexed x first, then y; this is the Rat's own tile.
  visible_grid[14][10] = 0;  // unseen: nothing is there for the player
  EXPECT_FALSE(describe_thing_at(p.x, p.y, 0, 0));
}

TEST_F(MapClicks, TheRubberBandStartsAt32Pixels) {
  mouse_press_x = 100;
  mouse_press_y = 100;
  drag_rect_active = false;
  // 31 pixels on both axes is too little. Next, 32 across is enough although the pointer moved
  // only 10 up, and the top edge becomes 90 because the rectangle is ordered whichever way the
  // drag goes.
  ptk_headless_set_mouse(131, 131);
  update_drag_rect();
  EXPECT_FALSE(drag_rect_active);
  ptk_headless_set_mouse(132, 90);
  update_drag_rect();
  EXPECT_TRUE(drag_rect_active);
  EXPECT_EQ(drag_rect.right, 132);
  EXPECT_EQ(drag_rect.top, 90);
  drag_rect_active = false;
}

TEST_F(MapClicks, InactiveMembersAndTheirMessages) {
  select_whole_party(0);
  toggle_party_inactive();
  EXPECT_EQ(creatures[1].is_inactive, 1);
  EXPECT_EQ(line(0), "Wisp is now inactive.");
  EXPECT_FALSE(is_selected(1));
  EXPECT_EQ(creatures[0].is_inactive, 0);  // never the main character
  // Character 1 was dropped from the selection when it went inactive, yet this second call still
  // brings it back.
  toggle_party_inactive();
  EXPECT_EQ(line(1), "Wisp is active again.");
  set_pc_inactive(1, 0);  // no change: no line
  EXPECT_EQ(next_text_line, 2);
}

}  // namespace

namespace {

// In combat a computer-controlled creature's turn is its own: a click on it,
// or on the ground, neither ends nor moves it, and nor does the Wait key.
TEST_F(MapClicks, ClicksNeverEndAComputerControlledTurn) {
  screen_mode = screen_combat;
  // Attitude 10 makes the creature whose turn it is one that the player does not command.
  active_char = 9;
  creatures[9].action_points = 8000;
  const location at = creatures[9].position.point;
  const RECT on_it = get_char_click_rect(9);
  const int cx = (on_it.left + on_it.right) / 2, cy = (on_it.top + on_it.bottom) / 2;
  // Both coordinate pairs must name the same spot, as they would for a real click.
  const location map_point = screen_to_map(cx, cy);
  handle_map_click(cx, cy, map_point.x, map_point.y);
  EXPECT_EQ(creatures[9].action_points, 8000) << "the click on it ended its turn";
  EXPECT_FALSE(handle_map_click(600, 500, 20 * 256, 20 * 256));
  EXPECT_EQ(creatures[9].action_state, 0) << "the creature was sent walking";
  EXPECT_EQ(creatures[9].position.point.x, at.x);
  EXPECT_FALSE(is_selected(9));
  // TearDown does not reset this, so a later test would otherwise inherit the creature's turn.
  active_char = -1;
}

}  // namespace

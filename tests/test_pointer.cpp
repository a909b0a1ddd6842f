// The game's own pointer: which of the nine pictures each situation shows,
// the carried item dropped without a main character, and the picture drawn
// last in the frame at the mouse, pushed inside the screen at its edges.
#include <gtest/gtest.h>

#include "core/blockage.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/objects.h"
#include "core/projection.h"
#include "core/scenario_library.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "draw/frame.h"
#include "draw/interface_pictures.h"
#include "draw/map_view.h"
#include "draw/pictures.h"
#include "draw/sheet_cache.h"
#include "draw_test_support.h"
#include "platform/headless.h"
#include "ui/inventory_screen.h"
#include "ui/map_clicks.h"
#include "ui/pointer.h"
#include "ui/window_slots.h"

namespace {

// Slot numbers in creatures. SetUp puts both enemies in row 10 with the main character, so in
// combat only the distance and any wall between them decide whether they can be reached.
constexpr int16_t main_char = 0;
constexpr int16_t friend_char = 1;
constexpr int16_t near_enemy = 9;   // four tiles east of the main character
constexpr int16_t far_enemy = 10;   // twenty tiles east: beyond the 8-tile sight test
// Creatures and objects share one numbering for the thing under the pointer: a creature goes by
// its slot, an object by 1000 plus its index. So 1000 is objects[0] and 1001 is objects[1], the
// two entries SetUp fills.
constexpr int16_t door = 1000;
constexpr int16_t crate = 1001;
constexpr int16_t test_creature_type = 45;
constexpr int16_t door_type = 3;
constexpr int16_t crate_type = 4;
// The lowest type that counts as a far weapon, so bow_type - 1 in the table checks the other side
// of that limit.
constexpr int16_t bow_type = first_far_weapon_type;

// Rebuilds a small world in the shared globals before each test: a party of two, two enemies, a
// door and a crate. The tests then set the mode and the thing under the pointer by hand and ask
// choose_cursor_kind, without drawing a frame.
class PointerChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    ptk_select_headless(true);
    for (creature_record& c : creatures) reset_creature(c);
    for (object_record& o : objects) o = object_record();
    // The library outlives the test, so the size changed below is kept for TearDown to put back.
    saved_size[0] = scen_library.creature_types[test_creature_type].cr_size[0];
    saved_size[1] = scen_library.creature_types[test_creature_type].cr_size[1];
    scen_library.creature_types[test_creature_type].cr_size[0] = 64;
    scen_library.creature_types[test_creature_type].cr_size[1] = 64;
    // This field is what sets the door and the crate apart in the table: with 10 the pointer
    // becomes cursor_act, with 0 it stays cursor_plain.
    scen_library_2.object_types[door_type].ob_object_type = 10;
    scen_library_2.object_types[crate_type].ob_object_type = 0;
    objects[0].object_type = door_type;
    objects[1].object_type = crate_type;
    // The table treats attitudes 0 and 1 as friendly and 10 as hostile.
    make(main_char, 0, 10, 10);
    make(friend_char, 1, 10, 12);
    make(near_enemy, 10, 14, 10);
    make(far_enemy, 10, 30, 10);
    // Empties the blocker lists, so a wall set by another test, such as AWallHidesAnEnemyInCombat,
    // cannot hide the enemies here.
    clear_blockage_arrays();
    carried_item = item_record();
    active_char = -1;
    thing_under_pointer = -1;
    screen_mode = screen_exploring;
    game_mode = mode_none;
    SetRect(&screen_rect, 0, 0, 1024, 768);
    screen_center = {512, 300};
    // The tests get their screen points from map_to_screen, so the view has to be set before any
    // point is worked out. Tile 12 lies midway between the main character in column 10 and the
    // near enemy in column 14.
    center_view_on(12 * 256, 12 * 256);
  }
  void TearDown() override {
    for (creature_record& c : creatures) reset_creature(c);
    for (object_record& o : objects) o = object_record();
    scen_library.creature_types[test_creature_type].cr_size[0] = saved_size[0];
    scen_library.creature_types[test_creature_type].cr_size[1] = saved_size[1];
    scen_library_2.object_types[door_type].ob_object_type = 0;
    carried_item = item_record();
    active_char = -1;
    thing_under_pointer = -1;
    screen_mode = screen_title;
    game_mode = mode_none;
  }
  // Fills a slot that reset_creature has emptied. Giving it a type other than -1 puts the slot
  // back in use, and the tile is turned into map units at 256 to a tile: column 14 becomes 3584.
  static void make(int n, int16_t attitude, int tile_x, int tile_y) {
    creature_record& c = creatures[n];
    c.type = test_creature_type;
    c.number = static_cast<int16_t>(n);
    c.attitude = attitude;
    c.health = 5;
    c.max_health = 10;
    place_map_position(c.position, tile_x * 256, tile_y * 256, 64, 64, 48, 64);
  }
  // The screen point over the middle of a creature's box.
  static location screen_of(int n) {
    // The middle of a 64 unit box has 32 map units on each side, more than the few units by which
    // rounding to whole pixels can shift the point.
    const RECT& box = creatures[n].position.box;
    return map_to_screen((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  }
  int16_t saved_size[2] = {};
};

// Each row is one complete situation. The thing under the pointer is set directly rather than
// found from the screen point, so the point itself matters in the rows with nothing under the
// pointer, where combat tells open ground from ground a creature occupies.
TEST_F(PointerChoice, EachSituationShowsItsPicture) {
  // Tile (12, 16), where SetUp places no creature.
  const location open_ground = map_to_screen(12 * 256 + 32, 16 * 256 + 32);
  const struct {
    const char* what;
    // These go to screen_mode, game_mode, active_char, thing_under_pointer and the main
    // character's first item slot. In the last three, -1 stands for nobody, nothing and an empty
    // slot.
    int16_t screen, mode, active, under, weapon;
    bool over_enemy_box;  // point at the near enemy's box instead of open ground
    int16_t kind;
  } cases[] = {
      {"title screen", screen_title, mode_none, -1, near_enemy, -1, false, cursor_plain},
      {"world map", screen_world_map, mode_none, -1, near_enemy, -1, false, cursor_plain},
      {"nothing", screen_exploring, mode_none, -1, -1, -1, false, cursor_plain},
      {"friend", screen_exploring, mode_none, -1, friend_char, -1, false, cursor_act},
      {"the main character", screen_exploring, mode_none, -1, main_char, -1, false, cursor_act},
      {"door", screen_exploring, mode_none, -1, door, -1, false, cursor_act},
      {"other object", screen_exploring, mode_none, -1, crate, -1, false, cursor_plain},
      {"enemy near", screen_exploring, mode_none, -1, near_enemy, -1, false, cursor_attack},
      // Exploring makes no sight or range test.
      {"enemy far", screen_exploring, mode_none, -1, far_enemy, -1, false, cursor_attack},
      // The far weapon counts only while the main character is the active one.
      {"enemy, bow, none active", screen_exploring, mode_none, -1, near_enemy, bow_type, false,
       cursor_attack},
      {"enemy, bow, main active", screen_exploring, mode_none, main_char, near_enemy, bow_type,
       false, cursor_far_attack},
      {"enemy, lesser weapon", screen_exploring, mode_none, main_char, near_enemy, bow_type - 1,
       false, cursor_attack},
      {"statistics window", screen_exploring, mode_stats, -1, near_enemy, -1, false, cursor_plain},
      {"inventory", screen_exploring, mode_inventory, -1, near_enemy, -1, false, cursor_plain},
      {"item target, enemy", screen_exploring, mode_target_friend, -1, near_enemy, -1, false,
       cursor_out_of_reach},
      {"item target, friend", screen_exploring, mode_target_friend, -1, friend_char, -1, false,
       cursor_act},
      {"item target, door", screen_exploring, mode_target_friend, -1, door, -1, false, cursor_plain},
      {"friendly target, enemy", screen_exploring, mode_target_any, -1, near_enemy, -1, false,
       cursor_act},
      {"attack target, enemy", screen_combat, mode_target_attack, main_char, near_enemy, -1, false,
       cursor_act},
      {"attack target, door", screen_combat, mode_target_attack, main_char, door, -1, false,
       cursor_plain},
      {"door target, door", screen_exploring, 5, -1, door, -1, false, cursor_act},
      {"door target, creature", screen_exploring, 5, -1, friend_char, -1, false, cursor_plain},
      {"combat, self", screen_combat, mode_none, main_char, main_char, -1, false, cursor_self},
      {"combat, friend", screen_combat, mode_none, main_char, friend_char, -1, false, cursor_act},
      {"combat, enemy in sight", screen_combat, mode_none, main_char, near_enemy, -1, false,
       cursor_attack},
      {"combat, enemy in sight, bow", screen_combat, mode_none, main_char, near_enemy, bow_type,
       false, cursor_far_attack},
      {"combat, enemy too far", screen_combat, mode_none, main_char, far_enemy, -1, false,
       cursor_out_of_reach},
      {"combat, enemy too far, bow", screen_combat, mode_none, main_char, far_enemy, bow_type, false,
       cursor_far_out_of_reach},
      // Another party member's turn: the main character's bow does not count.
      {"combat, friend active, bow", screen_combat, mode_none, friend_char, near_enemy, bow_type,
       false, cursor_attack},
      {"combat, nobody active", screen_combat, mode_none, -1, near_enemy, -1, false,
       cursor_out_of_reach},
      {"combat, open ground", screen_combat, mode_none, main_char, -1, -1, false, cursor_plain},
      {"combat, occupied ground", screen_combat, mode_none, main_char, -1, -1, true,
       cursor_cannot_stand},
      {"combat, occupied ground, nobody active", screen_combat, mode_none, -1, -1, -1, true,
       cursor_plain},
      {"combat, window open", screen_combat, mode_game_menu, main_char, near_enemy, -1, false,
       cursor_plain},
  };
  // The rows run in one fixture without a new SetUp, so every value a row depends on is written
  // again here; otherwise the bow of one row would still be held in the next.
  for (const auto& c : cases) {
    screen_mode = c.screen;
    game_mode = c.mode;
    // In combat the reach is judged from the active character, which is why the near enemy shows
    // cursor_out_of_reach when this is -1.
    active_char = c.active;
    thing_under_pointer = c.under;
    creatures[main_char].items[0].item_type = c.weapon;
    const location p = c.over_enemy_box ? screen_of(near_enemy) : open_ground;
    // A failed EXPECT lets the loop go on, and the row's name in the message tells which situation
    // broke.
    EXPECT_EQ(choose_cursor_kind(p.x, p.y), c.kind) << c.what;
  }
}

// The first check shows that the enemy can be attacked with nothing in between, so the changed
// picture after it can only come from the blocker.
TEST_F(PointerChoice, AWallHidesAnEnemyInCombat) {
  screen_mode = screen_combat;
  active_char = main_char;
  thing_under_pointer = near_enemy;
  const location p = screen_of(near_enemy);
  EXPECT_EQ(choose_cursor_kind(p.x, p.y), cursor_attack);
  // A sight blocker across the line between tiles 10 and 14.
  blocker_lists[blocker_sight_list][1][1][0] = RECT{12 * 256, 9 * 256, 12 * 256 + 32, 12 * 256};
  // The blocker spans x 3072 to 3104 and y 2304 to 3072. That covers the whole of row 10, y 2560
  // to 2816, so the line from tile 10 to tile 14 has to cross it.
  EXPECT_EQ(choose_cursor_kind(p.x, p.y), cursor_out_of_reach);
}

TEST_F(PointerChoice, LosingTheMainCharacterKeepsTheCarriedItem) {
  // Choosing the pointer is part of drawing, which never loses the item
  // (play input puts it away, InventoryScreen.WithoutAMainCharacter...).
  carried_item.item_type = 5;
  thing_under_pointer = near_enemy;
  // The point (0, 0) will do, since the thing under the pointer is already set. Carrying an item
  // does not change the kind chosen.
  EXPECT_EQ(choose_cursor_kind(0, 0), cursor_attack);
  EXPECT_EQ(carried_item.item_type, 5);
  // The enemy is still under the pointer, but with slot 0 empty there is no one to attack it, and
  // the choice falls back to the plain picture.
  reset_creature(creatures[main_char]);
  EXPECT_EQ(choose_cursor_kind(0, 0), cursor_plain);
  EXPECT_EQ(carried_item.item_type, 5);
  screen_mode = screen_title;
  // The result is ignored: the call is made only to see that it leaves the carried item alone on
  // the title screen.
  choose_cursor_kind(0, 0);
  EXPECT_EQ(carried_item.item_type, 5);
}

// Draws whole frames in the headless window and reads single pixels back, so these tests cover the
// pointer's placing as well as its choice.
class PointerFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    open_draw_test_window();
    use_generated_art();
    // Empties the picture slot before loading into it, so the test draws picture 136 whatever the
    // slot held before.
    free_pict(cursor_graphic);
    // A fatal failure in SetUp keeps the test body from running, so no pixel is read without the
    // picture.
    ASSERT_TRUE(load_pict(cursor_graphic, 136, 0));
    carried_item = item_record();
    // The world map shows the plain arrow, and the frame around it reads 0 at the places these
    // tests look at.
    screen_mode = screen_world_map;
    game_mode = mode_none;
  }
  void TearDown() override {
    free_pict(cursor_graphic);
    ptk_headless_set_mouse(0, 0);
    screen_mode = screen_title;
  }
  // Dark ink of the arrow's outline, which holds its tip.
  static bool is_ink(uint32_t rgb) {
    // Each channel must be below 90, but a value of 0 is refused because the empty frame reads 0
    // too. So 0x202020 counts as ink, while 0xC8C8C8 and 0 do not.
    return ((rgb >> 16) & 0xFF) < 90 && ((rgb >> 8) & 0xFF) < 90 && (rgb & 0xFF) < 90 && rgb != 0;
  }
};

TEST_F(PointerFrame, TheTipLiesUnderTheMouse) {
  ptk_headless_set_mouse(300, 200);
  draw_frame();
  EXPECT_EQ(cursor_kind, cursor_plain);
  EXPECT_TRUE(is_ink(frame_pixel(300, 200))) << std::hex << frame_pixel(300, 200);
  // The tip is pixel (1, 1) of the picture, so with the mouse at (300, 200) this is the picture's
  // own corner, which has to let the frame show through.
  EXPECT_EQ(frame_pixel(299, 199), 0u);  // nothing up and left of the tip
  EXPECT_GT(frame_pixel(303, 210) & 0xFF, 200u);  // the light body of the plain arrow
  ptk_headless_set_mouse(600, 500);
  draw_frame();
  // After the move the old place reads 0 again: the pointer must leave no trace in the next frame.
  EXPECT_EQ(frame_pixel(300, 200), 0u);
  EXPECT_TRUE(is_ink(frame_pixel(600, 500)));
}

TEST_F(PointerFrame, PushedInsideTheScreenAtItsEdges) {
  // With its tip here the picture would run from (1019, 764) past both edges. Pushed back, it
  // starts at (992, 736) and its tip lies at (993, 737).
  ptk_headless_set_mouse(1020, 765);
  draw_frame();
  // The 32 x 32 picture ends at the screen's corner, its tip no longer under the mouse.
  EXPECT_TRUE(is_ink(frame_pixel(1024 - 31, 768 - 31)));
  // The point (991, 735) is just outside the pushed picture.
  EXPECT_EQ(frame_pixel(1024 - 33, 768 - 33), 0u);
}

TEST_F(PointerFrame, TheCarriedItemTakesThePointersPlace) {
  constexpr int16_t carried_type = 200;
  graphic_template_record& icons = scen_library.graphic_templates[50];
  // icons refers to the library entry itself, so this copy must be taken before the sizes below
  // overwrite it. The checks in this test are all EXPECT, so a failure still reaches the lines
  // that restore the entries.
  const graphic_template_record saved_icons = icons;
  const item_type_record saved_type = scen_library.item_types[carried_type];
  icons.tmp_icon_width = 32;
  icons.tmp_icon_height = 32;
  scen_library.item_types[carried_type].it_graphic.template_num = 50;
  scen_library.item_types[carried_type].it_graphic.sheet = 0;
  scen_library.item_types[carried_type].it_which_icon_inven = 0;
  carried_item.item_type = carried_type;
  // The first icon of the generated sheet, centred on the pointer.
  const uint32_t centre = generated_picture_pixel(1500, 17, 17);
  // The 32 x 32 icon starts at pixel 1 of its sheet, so its centre is 1 + 16 = 17. Centred on the
  // mouse it covers 384 to 415 across and 284 to 315 down.
  ptk_headless_set_mouse(400, 300);
  draw_frame();
  EXPECT_EQ(frame_pixel(400, 300), centre);
  // Three right and three up of the centre: 17 + 3 = 20 and 17 - 3 = 14. A second point, off the
  // diagonal, shows that the icon is not merely one matching colour.
  EXPECT_EQ(frame_pixel(403, 297), generated_picture_pixel(1500, 20, 14));
  ptk_headless_set_mouse(1020, 765);
  draw_frame();
  EXPECT_EQ(frame_pixel(1024 - 16, 768 - 16), centre);  // pushed inside the screen too
  carried_item = item_record();
  scen_library.item_types[carried_type] = saved_type;
  icons = saved_icons;
  // The sheet was loaded under the altered template. Freeing the pictures and setting the count to
  // 0 keeps it from being reused by a later test.
  flush_loaded_sheets(0, 0);
  for (int i = 0; i < 2; i++) free_pict(loaded_sheets[i].picture);
  loaded_sheet_count = 0;
}

TEST(PointerPicture, NineDistinctCellsWithTheTipAtTheHotSpot) {
  // Room for nine cells at a pitch of 33 plus a one pixel border: 1 + 33 * 9 = 298 across.
  std::vector<uint32_t> pixels(298 * 34);
  int w = 0, h = 0;
  const std::string path = KV5_BUILD_DIR "/game/Kestrival 5 Files/Graphics Core/G136.png";
  ASSERT_TRUE(ptk_read_image(path.c_str(), pixels.data(), static_cast<int>(pixels.size()), &w, &h));
  // The cell reads below index by the width found in the image, so a smaller picture has to stop
  // the test here.
  ASSERT_GE(w, 1 + 33 * cursor_kinds);
  ASSERT_GE(h, 33);
  // Copies one 32 x 32 cell row by row, without the top byte, so only colours are compared. Cell 0
  // covers x 1 to 32, cell 1 x 34 to 65 and cell 8 x 265 to 296.
  auto cell = [&](int k) {
    std::vector<uint32_t> c;
    for (int y = 1; y < 33; y++)
      for (int x = 33 * k + 1; x < 33 * k + 33; x++) c.push_back(pixels[y * w + x] & 0xFFFFFF);
    return c;
  };
  for (int k = 0; k < cursor_kinds; k++) {
    // Index 1 * 32 + 1 is pixel (1, 1) of the cell, the same place the frame tests expect under
    // the mouse.
    EXPECT_NE(cell(k)[1 * 32 + 1], 0xFFFFFFu) << "tip of pointer " << k;
    // Comparing with the earlier cells alone meets each pair once.
    for (int j = 0; j < k; j++) EXPECT_NE(cell(k), cell(j)) << k << " and " << j;
  }
}

}  // namespace

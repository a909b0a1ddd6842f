// Dunmarrow's items as the build lays them out, worked through the window
// framework as the player's clicks reach it: the ration by the road, the
// cottage chest's sword dragged to the pack and onto the hero, the forge's
// Fire Essence, and selling at Tobin's stall.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_window.h"
#include "core/items.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/zone_entry.h"
#include "ui/map_clicks.h"
#include "platform/headless.h"
#include "draw/map_view.h"
#include "core/world_update.h"
#include "core/timers.h"
#include "core/projection.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "script_test_support.h"
#include "tests/demo_campaign_fixture.h"
#include "ui/inventory_screen.h"
#include "ui/item_info.h"
#include "ui/talk_screen.h"
#include "ui/window_slots.h"

namespace {

// The first four are item types, the next two object types and the last a creature script state.
// They are numbered apart, so the draught and the chest can both be 10.
constexpr int16_t ration = 11;
constexpr int16_t healing_draught = 10;
constexpr int16_t short_sword = 40;
constexpr int16_t fire_essence = 386;
constexpr int16_t chest_type = 10;
constexpr int16_t forge_type = 98;
constexpr int16_t talking_state = 110;

// Each test starts with the hero alone in zone 0 at entrance 1. The item on the pointer is a
// global, so it is emptied both before and after: a test that stops halfway while carrying
// something leaves nothing for the next.
struct DemoInventory : demo_campaign_fixture {
  void SetUp() override {
    demo_campaign_fixture::SetUp();
    enter_demo_zone_alone(0, 1);
    construct_item(carried_item);
  }
  void TearDown() override {
    construct_item(carried_item);
    demo_campaign_fixture::TearDown();
  }
  static creature_record& hero() { return creatures[get_main_character()]; }
  // Gives the first existing object of the type, or -1 when the zone has none.
  static int16_t object_of_type(int16_t type) {
    for (int16_t o = 0; o < object_count; ++o)
      if (object_exists(objects[o]) && objects[o].object_type == type) return o;
    return -1;
  }
  // A failed ASSERT_ leaves only this helper, not the test that called it.
  static void open_at_object(int16_t type, int16_t kind) {
    const int16_t o = object_of_type(type);
    ASSERT_GE(o, 0);
    open_inventory_screen(objects[o].map_position.point, kind, 0, o);
    ASSERT_EQ(game_mode, mode_inventory);
  }
  // A left click on a rectangle of the inventory window, in screen pixels,
  // through the window slots as a mouse release delivers it.
  static void click_on(const RECT& r) {
    // Slot and button rectangles count from the window's corner, so its left and top are added to
    // the middle of r. RECT{572, 589, 622, 639} is clicked at 597, 614 inside the window.
    const RECT w = get_window_rect(window_inventory);
    EXPECT_TRUE(click_screen_windows(int16_t(w.left + (r.left + r.right) / 2), int16_t(w.top + (r.top + r.bottom) / 2)));
  }
  static void right_click_on(const RECT& r) {
    const RECT w = get_window_rect(window_inventory);
    alt_click_screen_windows(int16_t(w.left + (r.left + r.right) / 2), int16_t(w.top + (r.top + r.bottom) / 2));
  }
  // An entry holds an index into ground_items, negative when the place is empty.
  static int16_t listed_type(int entry) {
    return nearby_items[entry] < 0 ? -1 : ground_items[nearby_items[entry]].item_type;
  }
  // The result is a place in the nearby list, drawn at item_slot_rects[50 + place]; -1 when no
  // such item is listed.
  static int entry_of(int16_t type) {
    for (int i = 0; i < count_nearby_items(); ++i)
      if (listed_type(i) == type) return i;
    return -1;
  }
};

TEST_F(DemoInventory, TheRationByTheRoadGoesIntoThePack) {
  // The party arrives beside it: the hero stands on the arrival spot.
  hero().position.point = location{1856 + 128, 7744};
  // At 256 units a tile, the point 1984, 7744 lies on tile 7, 30.
  open_inventory_screen(hero().position.point, inventory_ground, 0);
  ASSERT_EQ(game_mode, mode_inventory);
  const int e = entry_of(ration);
  ASSERT_GE(e, 0) << "the ration lies near";
  click_on(item_slot_rects[50 + e]);
  ASSERT_EQ(carried_item.item_type, ration);
  // A click with an item on the pointer puts it down, so the pointer must be empty afterwards.
  click_on(item_slot_rects[30]);
  EXPECT_EQ(hero().items[30].item_type, ration);
  EXPECT_FALSE(item_exists(carried_item));
}

TEST_F(DemoInventory, TheCottageChestHoldsASwordThatTheHeroCanWield) {
  open_at_object(chest_type, inventory_container);
  EXPECT_GE(entry_of(short_sword), 0);
  EXPECT_GE(entry_of(10), 0) << "and a healing draught";
  // Into the pack, out of it, and onto the hero.
  click_on(item_slot_rects[50 + entry_of(short_sword)]);
  ASSERT_EQ(carried_item.item_type, short_sword);
  click_on(item_slot_rects[20]);
  ASSERT_EQ(hero().items[20].item_type, short_sword);
  click_on(item_slot_rects[20]);
  ASSERT_EQ(carried_item.item_type, short_sword);
  // The middle of this area is 274, 201, which names no slot; the sword must still end up in slot
  // 0.
  click_on(RECT{66, 72, 482, 331});
  EXPECT_EQ(hero().items[0].item_type, short_sword);
  // Right-clicked, it is described; Escape-like OK closes the description.
  right_click_on(item_slot_rects[0]);
  ASSERT_EQ(game_mode, mode_item_info);
  EXPECT_EQ(dialog_item.item_type, short_sword);
  handle_item_info_click(0, 0, 100, 0);
  EXPECT_EQ(game_mode, mode_inventory);
  // Something put back into the chest stays there, hidden.
  click_on(item_slot_rects[0]);
  ASSERT_EQ(carried_item.item_type, short_sword);
  click_on(item_slot_rects[50]);
  EXPECT_FALSE(item_exists(carried_item));
  // Looked up again, as the sword need not be listed at the place that was clicked.
  const int e = entry_of(short_sword);
  ASSERT_GE(e, 0);
  EXPECT_TRUE(is_item_hidden(ground_items[nearby_items[e]]));
}

TEST_F(DemoInventory, AHealingDraughtFromThePackHealsTheOneItIsGivenTo) {
  creature_record& h = hero();
  ASSERT_TRUE(give_item_of_type(h, healing_draught));
  int16_t slot = -1;
  // Stops at the first draught found.
  for (int16_t n = 14; n < creature_item_count && slot < 0; ++n)
    if (h.items[n].item_type == healing_draught) slot = n;
  ASSERT_GE(slot, 0);
  // Half health leaves room for the healing to show.
  h.health = int16_t(h.max_health / 2);
  const int16_t before = h.health;
  open_inventory_screen(h.position.point, inventory_ground, 0);
  ASSERT_EQ(game_mode, mode_inventory);
  const RECT& s = item_slot_rects[slot];
  // A 9 by 9 box in the slot's lower left corner; the slot's middle would take the draught up
  // instead.
  click_on(RECT{s.left + 2, s.bottom - 11, s.left + 11, s.bottom - 2});  // the use gem
  ASSERT_EQ(game_mode, mode_target_friend) << "the draught asks whom to give it to";
  // The view is centred first, because map_to_screen depends on it and the click needs both screen
  // and map points.
  compute_screen_center();
  center_view_on(h.position.point.x, h.position.point.y);
  const location c = rect_center(h.position.box);
  const location p = map_to_screen(c.x, c.y);
  handle_map_click(p.x, p.y, c.x, c.y);
  ptk_headless_set_clock(5000000);
  read_tick_count_now();
  reset_all_timers();
  // Runs at most 400 steps of 16, or 6400 on the clock, and stops as soon as health changes either
  // way; hence the check below that it rose.
  for (int step = 0; step < 400 && h.health == before; ++step) {
    ptk_headless_advance_clock(16);
    read_tick_count_now();
    update_world();
  }
  EXPECT_GT(h.health, before) << "the draught heals";
  EXPECT_EQ(count_items_of_type(h, healing_draught), 0) << "and is drunk";
}

TEST_F(DemoInventory, TheVillageForgeMakesAFireEssence) {
  set_sdf(4, 0, 1);
  open_at_object(forge_type, inventory_forge);
  EXPECT_EQ(count_nearby_items(), 2);
  click_on(RECT{513, 333, 563, 351});
  EXPECT_STREQ(inventory_instruction_text, "You have succeeded in creating a new item!");
  EXPECT_EQ(carried_item.item_type, fire_essence);
  // Both ingredients are used up, and the essence is on the pointer, not in the list.
  EXPECT_EQ(count_nearby_items(), 0);
}

TEST_F(DemoInventory, TobinBuysWhatTheHeroMarks) {
  int16_t tobin = -1;
  // Found by character number, so his slot may change.
  for (int16_t n = first_placed_slot; n < creature_count; ++n)
    if (char_ok(n) && creatures[n].character_id == 2) tobin = n;
  ASSERT_GE(tobin, 0);
  give_item_of_type(hero(), 121);  // a chain shirt
  const int16_t coins = party.coins;
  run_creature_ai_state(tobin, talking_state);
  ASSERT_EQ(game_mode, mode_talk) << script_test::joined_messages();
  talk_window_drawn = true;
  // The answer is found by its words, wherever it stands in the list; answer i is clicked as item
  // 200 + i, so the third is 202.
  for (int16_t i = 0; i < talk_text_count; ++i)
    if (std::strcmp(talk_responses[i], "I have a few things to sell.") == 0) handle_talk_click(0, 0, int16_t(200 + i));
  ASSERT_EQ(game_mode, mode_inventory);
  EXPECT_NE(sell_marking, 0);
  int slot = -1;
  // This also catches a shirt that never reached the pack.
  for (int s = first_pack_slot; s < creature_item_count; ++s)
    if (hero().items[s].item_type == 121) slot = s;
  ASSERT_GE(slot, 0);
  const RECT& r = item_slot_rects[slot];
  const RECT w = get_window_rect(window_inventory);
  // Five pixels in from the slot's lower left corner, where a click marks the item for sale and
  // leaves it in its slot.
  click_screen_windows(int16_t(w.left + r.left + 5), int16_t(w.top + r.bottom - 5));
  ASSERT_TRUE(is_item_marked(hero().items[slot]));
  click_on(RECT{572, 589, 622, 639});
  EXPECT_EQ(game_mode, mode_talk) << "back to Tobin";
  // Marking alone sells nothing here: the shirt is still in its slot until this button closes the
  // window.
  EXPECT_FALSE(item_exists(hero().items[slot]));
  EXPECT_GT(party.coins, coins);
}

}  // namespace

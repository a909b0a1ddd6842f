// The inventory screen as the player works it: taking items from the ground,
// a container or the forge onto the pointer, dropping them back, equipping,
// the quick-use slots and the pack, selling marks, the item description and
// the how-many window, and the forge's recipes and enhancements.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game_window.h"
#include "core/geometry.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/zone.h"
#include "creature_test_support.h"
#include "creatures/combat.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "platform/headless.h"
#include "ui/forge.h"
#include "ui/inventory_screen.h"
#include "ui/item_info.h"
#include "ui/message_area.h"
#include "ui/window_slots.h"

namespace {

// These numbers are indices into scen_library.item_types, and kind() builds each name from them,
// so sword is "Thing 40" in the rollover and sale texts. Changing a number means changing the
// expected strings as well.
constexpr int16_t sword = 40;
constexpr int16_t ring = 41;
constexpr int16_t vest = 42;
constexpr int16_t other_vest = 43;
constexpr int16_t darts = 44;  // counted
constexpr int16_t coins = 45;
constexpr int16_t junk = 46;
constexpr int16_t wand = 47;  // usable
constexpr int16_t chest_type = 3;
// One tile is 256 units, so the hero stands at the corner of tile (16, 16). The distances given to
// lay() and add_chest() are measured from here.
constexpr int32_t hero_x = 4096, hero_y = 4096;

// The screen works on global state (the pointer item, the ground list, the purse, the game mode),
// so SetUp puts these into a known state and the tests read them directly after each simulated
// click. Tests go through handle_inventory_click with screen coordinates taken from the live slot
// rectangles, which exercises the hit testing as well as the action behind it. Items are made with
// with(), laid with lay(), and their types are defined by kind().
struct InventoryScreen : creature_world {
  void SetUp() override {
    creature_world::SetUp();
    SetRect(&screen_rect, 0, 0, 1024, 768);
    init_screen_windows();
    init_screen_rects();
    // A boundary of 64 by 64 tiles leaves room for everything that is laid or dropped. The test of
    // the item kept without a main character shrinks it to nothing to make dropping fail.
    init_short_rect(loaded_zone.walking_boundary, 0, 0, 63, 63);
    screen_mode = screen_exploring;
    game_mode = mode_none;
    shared_previous_mode = 0;
    // The pointer item is a global that outlives a test. One left behind would keep the next
    // test's screen from closing, so it is emptied both here and in TearDown.
    construct_item(carried_item);
    clear_message_area();
    creature_record& h = occupy(0, 0, 0, "Hero");
    place_map_position(h.position, hero_x, hero_y, 64, 64, 40, 50);
    h.health = 20;
    // An item fetches a quarter of its value: 60 for the sword gives 15 and 80 for the vest gives
    // 20. The sums expected in the selling tests follow from these figures.
    kind(sword, 3, 30, 0, 60).it_can_augment = 1;
    kind(ring, 5, 1, 0, 40);
    kind(vest, 2, 100, 0, 80).it_can_augment = 1;
    kind(other_vest, 2, 120, 0, 80);
    kind(darts, item_variety_missile_weapon, 1, 0, 2);
    kind(coins, item_variety_money, 0, 0, 1);
    kind(junk, 11, 5, 0, 7);
    // The wand points at ability 0, whose type is set on the next line. The pair makes it an item
    // that the quick-use slots and the use gem accept.
    kind(wand, 9, 2, 3, 50).it_ability = 0;
    scen_library_2.ability_types[0].ab_abil_type = 10;
  }
  void TearDown() override {
    construct_item(carried_item);
    creature_world::TearDown();
  }
  static creature_record& hero() { return creatures[0]; }
  // Overwrites four fields and the name and leaves the rest of the record as it was. The returned
  // reference lets a caller set further fields in the same statement, and a second call for the
  // same type replaces the first, as the stack-selling test does to raise the price of darts.
  static item_type_record& kind(int16_t t, int16_t variety, int16_t weight, int16_t charges, int16_t value) {
    item_type_record& r = scen_library.item_types[t];
    r.it_variety = variety;
    r.it_weight = weight;
    r.it_charges = charges;
    r.it_value = value;
    std::snprintf(r.it_name, sizeof r.it_name, "Thing %d", t);
    return r;
  }
  // Charges serve as the stack size for counted items and as the remaining uses or amount for
  // others. The default of 0 stands for a plain single item.
  static item_record with(int16_t type, int16_t charges = 0) {
    item_record it = make_test_item(type);
    it.charges = charges;
    return it;
  }
  // A ground item a step from the hero; its slot.
  static int16_t lay(item_record item, int32_t dx = 256, bool hidden = false) {
    // The item came in by value, so the caller's copy keeps its own flag. A hidden item lying
    // where a container or forge stands counts as its content, while an unhidden one lies on the
    // ground.
    set_item_hidden(item, hidden);
    int16_t slot = -1;
    // EXPECT is used because an ASSERT cannot return from a function that has a value to give
    // back. On failure the slot stays -1.
    EXPECT_TRUE(place_item_in_zone(item, hero_x + dx, hero_y, &slot, false));
    return slot;
  }
  static void open_ground(int16_t sell = 0) {
    open_inventory_screen(hero().position.point, inventory_ground, sell);
    // A failed ASSERT leaves this helper but not the test that called it, so the test runs on and
    // may report further failures.
    ASSERT_EQ(game_mode, mode_inventory);
  }
  static POINT middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  // A key of -1 means that no key was pressed, so the position decides. The last argument is 0 for
  // a press and 1 when the pointer merely rests there, as hover() passes it.
  static void click(const RECT& r, int16_t key = -1) {
    const POINT p = middle(r);
    handle_inventory_click(int16_t(p.x), int16_t(p.y), key, 0);
  }
  static void click_slot(int slot) { click(item_slot_rects[slot]); }
  // The item rectangles share one array: the hero's own slots come first under their item index,
  // and the cells of the nearby list start at 50. Cell 3 is therefore rectangle 53.
  static void click_cell(int c) { click(item_slot_rects[50 + c]); }
  // The middle of this rectangle is (274, 201), a point on the character picture.
  static void click_picture() { click(RECT{66, 72, 482, 331}); }
  // Aims five pixels inside the lower left corner, where the gem sits. On a screen opened for
  // selling the same spot sets the sale mark, whereas click_slot() hits the middle and moves the
  // item.
  static void click_use(int slot) {
    const RECT& s = item_slot_rects[slot];
    handle_inventory_click(int16_t(s.left + 5), int16_t(s.bottom - 5), -1, 0);
  }
  static void hover(const RECT& r) {
    const POINT p = middle(r);
    handle_inventory_click(int16_t(p.x), int16_t(p.y), -1, 1);
  }
  static void press_ok() { click(RECT{572, 589, 622, 639}); }
  // Counts hidden and visible items alike, wherever they lie, so it also notices an item dropped
  // out of reach of the list.
  static int ground_count(int16_t type) {
    int n = 0;
    for (const item_record& g : ground_items) n += g.item_type == type;
    return n;
  }
  static std::string last_line() {
    // Walks back from the newest line and strips the trailing blanks, so a line of spaces counts
    // as empty and is passed over. An empty message area gives an empty string.
    for (int i = message_line_count - 1; i >= 0; --i) {
      std::string s = text_lines[i];
      while (!s.empty() && s.back() == ' ') s.pop_back();
      if (!s.empty()) return s;
    }
    return "";
  }
  // Uses the fixed object slot 5, so a test can have one such object at a time; a second call
  // would move the first. The slot is returned because the screen is opened with it.
  static int16_t add_chest(int32_t x, int32_t y) {
    object_record& o = objects[5];
    o.object_type = chest_type;
    place_map_position(o.map_position, x, y, 64, 64, 40, 50);
    return 5;
  }
};

TEST_F(InventoryScreen, OpensOnlyOverPlayOrATalkAndClosesBackToIt) {
  game_mode = mode_shop;
  open_inventory_screen(hero().position.point, inventory_ground, 0);
  EXPECT_EQ(game_mode, mode_shop) << "another window is open";
  game_mode = mode_none;
  // Attitude 0 makes the hero the main character. With 1 nobody leads, and the screen refuses to
  // open even though no other window is in the way. It is set back below because the next opening
  // needs a leader.
  hero().attitude = 1;  // no main character
  open_inventory_screen(hero().position.point, inventory_ground, 0);
  EXPECT_EQ(game_mode, mode_none);
  hero().attitude = 0;

  game_mode = mode_talk;
  // A value other than 0 is needed here, or the check after closing could not tell a reset from a
  // field that was left alone.
  shared_previous_mode = 7;
  open_inventory_screen(hero().position.point, inventory_ground, 0);
  ASSERT_EQ(game_mode, mode_inventory);
  EXPECT_TRUE(window_is_open(window_inventory));
  EXPECT_STREQ(inventory_instruction_text,
               "Right-click an item to see a description. Click the gem by an item to use it.");
  press_ok();
  EXPECT_EQ(game_mode, mode_talk);
  EXPECT_EQ(shared_previous_mode, 0) << "the talk then closes to no window";
  EXPECT_FALSE(window_is_open(window_inventory));
}

TEST_F(InventoryScreen, TakingFromTheGround) {
  // The sword lies one tile away and the ring about 35 tiles (9000 / 256). Both are inside the
  // zone, so both get placed, and it is distance alone that keeps the ring off the list.
  const int16_t g = lay(with(sword));
  lay(with(ring), 9000);  // too far away to list
  open_ground();
  EXPECT_EQ(count_nearby_items(), 1);
  EXPECT_STREQ(inventory_instruction_text,
               "Click an item in the On Ground area to get it. Right-click an item to see a description.");
  hover(item_slot_rects[50]);
  // A quarter of the sword's value of 60. The rollover shows what the item would fetch, not the
  // value stored in its type.
  EXPECT_STREQ(inventory_rollover_text, "Thing 40 (Value: 15)");
  click_cell(0);
  EXPECT_EQ(carried_item.item_type, sword);
  EXPECT_FALSE(item_exists(ground_items[g]));
  EXPECT_EQ(count_nearby_items(), 0);
  // Closing now would strand the carried item, so both ways out are refused until it has been put
  // down.
  press_ok();
  EXPECT_EQ(game_mode, mode_inventory) << "the screen stays open while an item is carried";
  handle_inventory_click(0, 0, 1, 1);
  EXPECT_EQ(game_mode, mode_inventory) << "Escape too";

  // Dropping it again: onto the ground near the hero, thrown off the spot.
  click_cell(5);
  EXPECT_FALSE(item_exists(carried_item));
  EXPECT_STREQ(inventory_instruction_text, "You put the item on the ground.");
  // Cell 5 was empty, so the click served as a drop. Counting by type rather than by slot leaves
  // open which ground slot is reused.
  EXPECT_EQ(ground_count(sword), 1);
  EXPECT_EQ(count_nearby_items(), 1);
}

TEST_F(InventoryScreen, AShortcutTakesStraightIntoThePackOrOntoThePointer) {
  lay(with(sword));
  lay(with(ring), 512);
  open_ground();
  // Key 100 stands for the first entry of the list. The sword is nearer than the ring, and once it
  // is gone the ring becomes the first entry, so the same key pressed again reaches it.
  handle_inventory_click(0, 0, 100, 0);
  EXPECT_EQ(hero().items[first_pack_slot].item_type, sword);
  EXPECT_FALSE(item_exists(carried_item));
  // Fills every pack slot, overwriting the sword just taken, so that the second shortcut finds no
  // room.
  for (int s = first_pack_slot; s < creature_item_count; ++s) hero().items[s] = with(junk);
  handle_inventory_click(0, 0, 100, 0);
  EXPECT_EQ(carried_item.item_type, ring) << "a full pack leaves it on the pointer";
}

TEST_F(InventoryScreen, CoinsGoToThePurseAndStolenGoodsLoseTheirOwner) {
  // 29990 coins on top of the 100 in the purse make 30090, which goes past the limit, so the purse
  // ends at max_coins. The coins are gone from the list all the same, which is why the ring moves
  // up.
  lay(with(coins, 29990));
  item_record owned = with(ring);
  set_item_property(owned, true);
  lay(owned, 512);
  party.coins = 100;
  open_ground();
  hover(item_slot_rects[51]);
  EXPECT_STREQ(inventory_rollover_text, "Thing 41 (Not Yours. Click on it to steal it.)");
  click_cell(0);
  EXPECT_EQ(party.coins, max_coins);
  EXPECT_FALSE(item_exists(carried_item)) << "coins never go onto the pointer";
  click_cell(0);  // the ring moved up to cell 0
  EXPECT_EQ(carried_item.item_type, ring);
  // The theft clears the owner's mark, so putting the ring down and taking it again would be no
  // second crime.
  EXPECT_FALSE(is_item_property(carried_item));
  EXPECT_STREQ(inventory_instruction_text, "Get Item: You stole the item without anyone seeing you.");

  // With a villager who sees it, the crime is seen.
  click_cell(0);
  ASSERT_FALSE(item_exists(carried_item));
  // The ring was dropped with the click above and is the sole entry left. It is marked as owned
  // again in place, because the first theft removed the mark.
  const int16_t slot = nearby_items[0];
  set_item_property(ground_items[slot], true);
  creature_record& v = occupy(20, 0, 2, "Villager");
  // Two tiles across and one down from the hero, near enough to witness the theft. Nothing else
  // differs from the first attempt, so the change of message comes from the witness.
  place_map_position(v.position, hero_x + 512, hero_y + 256, 64, 64, 40, 50);
  click_cell(0);
  EXPECT_STREQ(inventory_instruction_text, "Get Item: You took an item that isn't yours. Your crime was seen!");
}

TEST_F(InventoryScreen, TakingInCombatCostsTheActiveCharacterAPoint) {
  lay(with(sword));
  open_ground();
  // The switch to combat comes after opening, so the test covers the cost of taking an item and
  // not that of opening the screen.
  screen_mode = screen_combat;
  active_char = 0;
  // Action points are stored in thousandths: 500 is half a point and cannot pay the price of 1000.
  // The refused sword stays on the ground, so the second click can take it, leaving 3000 - 1000 =
  // 2000.
  hero().action_points = 500;
  click_cell(0);
  EXPECT_FALSE(item_exists(carried_item));
  EXPECT_STREQ(inventory_instruction_text, "Get Item: You don't have enough action points.");
  hero().action_points = 3000;
  click_cell(0);
  EXPECT_EQ(carried_item.item_type, sword);
  EXPECT_EQ(hero().action_points, 2000);
}

TEST_F(InventoryScreen, TheCharacterPictureEquipsIntoTheSlotOfTheItemsKind) {
  open_ground();
  // Tests put items straight onto the pointer. This skips the taking, and it also discards
  // whatever was carried before.
  carried_item = with(ring);
  click_slot(2);  // the chest armour slot; a ring goes to the ring slot
  EXPECT_EQ(hero().items[7].item_type, ring);
  EXPECT_FALSE(item_exists(carried_item));

  // Slot 2 is where a vest belongs, so the incoming one finds it occupied. Outside combat this is
  // an exchange with the pointer and costs nothing.
  hero().items[2] = with(vest);
  carried_item = with(other_vest);
  click_picture();
  EXPECT_EQ(hero().items[2].item_type, other_vest);
  EXPECT_EQ(carried_item.item_type, vest) << "outside combat the old one comes to the pointer";

  carried_item = with(junk);
  click_picture();
  EXPECT_STREQ(inventory_instruction_text, "You can't equip this item. Put it in your pack.");
  EXPECT_EQ(carried_item.item_type, junk);

  screen_mode = screen_combat;
  hero().action_points = 500;
  carried_item = with(vest);
  click_picture();
  EXPECT_STREQ(inventory_instruction_text, "You can't equip this item. Not enough action points.");
  // 4000 pays for the one point that the change costs and leaves 3000. The failed attempt before
  // it must not have charged anything or moved the vest.
  hero().action_points = 4000;
  click_picture();
  EXPECT_EQ(hero().items[2].item_type, vest);
  EXPECT_EQ(hero().items[first_pack_slot].item_type, other_vest) << "in combat the old one goes to the pack";
  EXPECT_FALSE(item_exists(carried_item));
  EXPECT_EQ(hero().action_points, 3000);

  // Taking equipment off is free, in combat too.
  click_slot(7);
  EXPECT_EQ(carried_item.item_type, ring);
  // Checked along with the pointer to show that the ring was moved and not copied.
  EXPECT_FALSE(item_exists(hero().items[7]));
  EXPECT_EQ(hero().action_points, 3000);
  EXPECT_STREQ(inventory_instruction_text, get_item_help_strings(inventory_ground));
}

TEST_F(InventoryScreen, QuickUseSlotsTakeOnlyWeaponsAndUsableItems) {
  open_ground();
  carried_item = with(junk);
  // Slot 10 is a quick-use slot. The refusal must leave both sides untouched: the junk stays on
  // the pointer and the slot stays empty.
  click_slot(10);
  EXPECT_STREQ(inventory_instruction_text, "Only weapons or items with usable abilites can go into Quick Use slots.");
  EXPECT_EQ(carried_item.item_type, junk);
  EXPECT_FALSE(item_exists(hero().items[10]));
  carried_item = with(wand, 3);
  click_slot(10);
  EXPECT_EQ(hero().items[10].item_type, wand);
  carried_item = with(sword);
  // The sword qualifies as a weapon while the wand qualified by its ability, so this covers both
  // ways in as well as the exchange with a filled slot.
  click_slot(10);
  EXPECT_EQ(hero().items[10].item_type, sword) << "the two change places";
  EXPECT_EQ(carried_item.item_type, wand);
}

TEST_F(InventoryScreen, StacksDroppedOnStacksStopAtTheLimit) {
  open_ground();
  // The two stacks add up to 30015. The slot takes 10 to reach its limit of 30000, and the
  // remaining 15 stay on the pointer.
  hero().items[20] = with(darts, 29990);
  carried_item = with(darts, 25);
  click_slot(20);
  EXPECT_EQ(hero().items[20].charges, largest_stack);
  EXPECT_EQ(carried_item.charges, 15) << "the rest stays on the pointer";
  // Lowering the stack makes room for the leftover: 10 + 15 = 25 fits whole, so the pointer
  // empties.
  hero().items[20].charges = 10;
  click_slot(20);
  EXPECT_EQ(hero().items[20].charges, 25);
  EXPECT_FALSE(item_exists(carried_item));
  // The pack: an empty slot takes what is carried, a full one hands it over.
  click_slot(20);
  EXPECT_EQ(carried_item.charges, 25);
  click_slot(33);
  EXPECT_EQ(hero().items[33].item_type, darts);
}

TEST_F(InventoryScreen, AContainerListsItsHiddenItemsAndTakesDrops) {
  const int16_t chest = add_chest(hero_x + 256, hero_y);
  // The sword is hidden and shares the chest's position, which makes it a content of the chest.
  // The ring is neither hidden nor at that place, so the list must leave it out.
  lay(with(sword), 256, true);
  lay(with(ring), 1024);  // on the ground, not in the chest
  open_inventory_screen(objects[chest].map_position.point, inventory_container, 0, chest);
  ASSERT_EQ(game_mode, mode_inventory);
  EXPECT_EQ(inventory_container_object, chest);
  ASSERT_EQ(count_nearby_items(), 1);
  EXPECT_EQ(ground_items[nearby_items[0]].item_type, sword);
  click_cell(0);
  ASSERT_EQ(carried_item.item_type, sword);
  // Taking an item out clears its hidden flag. Had it stayed set, the item would be missing from
  // the ground list after being dropped elsewhere.
  EXPECT_FALSE(is_item_hidden(carried_item));
  carried_item = with(vest);
  // Cell 3 is empty and any such cell accepts the drop; the vest still becomes the first entry.
  // The drop sets the hidden flag, which is what ties the vest to the chest.
  click_cell(3);
  EXPECT_STREQ(inventory_instruction_text, "You put the item away.");
  ASSERT_EQ(count_nearby_items(), 1);
  EXPECT_TRUE(is_item_hidden(ground_items[nearby_items[0]]));
}

// A container that is gone (or never named) takes nothing: the item stays on
// the pointer and nothing reads an object slot of -1.
TEST_F(InventoryScreen, WithoutAContainerADropIsRefused) {
  open_inventory_screen(location{100, 100}, inventory_container, 0, -1);
  ASSERT_EQ(game_mode, mode_inventory);
  EXPECT_EQ(inventory_container_object, -1);
  carried_item = with(sword);
  click_cell(0);
  EXPECT_EQ(carried_item.item_type, sword);
  EXPECT_FALSE(is_item_hidden(carried_item));
  EXPECT_STREQ(inventory_instruction_text,
               "Can't put any more items in here. (Store some items in a different area.)");
  // Calls the drop directly, without the click handling in front of it, so the refusal has to come
  // from the drop itself.
  drop_carried_item();
  EXPECT_EQ(carried_item.item_type, sword);
  EXPECT_EQ(ground_count(sword), 0);
}

TEST_F(InventoryScreen, PagesOfTheListAndTheirReturn) {
  // Steps of 64 put the farthest item at 832 units, about three tiles and a quarter, so all
  // thirteen are within reach and get listed.
  for (int i = 0; i < 13; ++i) lay(with(junk), 64 * (i + 1));
  open_ground();
  ASSERT_EQ(count_nearby_items(), 13);
  // The middle of the list's down arrow. Each press moves the list on by one page step.
  click(RECT{583, 306, 602, 325});
  EXPECT_EQ(nearby_items_page, 1);
  for (int i = 0; i < 12; ++i) click(RECT{583, 306, 602, 325});
  EXPECT_EQ(nearby_items_page, 12) << "the page stops at 12";
  nearby_items_page = 1;
  // A page step moves the list by ten entries, so cell 2 on page 1 is 10 + 2 = 12, the last of the
  // thirteen. Taking it sends the list back to its first page.
  click_cell(2);  // entry 12, the last
  EXPECT_EQ(carried_item.item_type, junk);
  EXPECT_EQ(nearby_items_page, 0);
}

TEST_F(InventoryScreen, OnlyPackItemsAreMarkedAndTheyAreSoldOnClosing) {
  hero().items[0] = with(sword);      // equipped: sells only after taking it off
  hero().items[20] = with(vest);      // sells for 20
  hero().items[21] = with(junk);      // worth nothing
  hero().items[22] = with(darts, 1);  // a single dart, worth too little
  // Set before opening, to show that a mark left over from earlier cannot lead to a sale the
  // player did not ask for.
  set_item_marked(hero().items[20], true);
  party.coins = 0;
  open_ground(1);
  EXPECT_FALSE(is_item_marked(hero().items[20])) << "opening clears the marks";
  click_use(0);
  EXPECT_FALSE(is_item_marked(carried_item)) << "equipment is taken off, never marked";
  ASSERT_EQ(carried_item.item_type, sword);
  // The picture puts the sword back into slot 0. This empties the pointer for the next steps,
  // since the screen would not close with something carried.
  click_picture();
  ASSERT_EQ(hero().items[0].item_type, sword);
  click_use(21);  // worth nothing: the click goes on and takes it up
  EXPECT_FALSE(is_item_marked(carried_item));
  ASSERT_EQ(carried_item.item_type, junk);
  // Puts the junk back where it came from, again to free the pointer.
  click_slot(21);
  click_use(20);
  EXPECT_TRUE(is_item_marked(hero().items[20]));
  click_use(20);
  EXPECT_FALSE(is_item_marked(hero().items[20])) << "pressed again it cancels";
  click_use(20);
  // Closing must check the slot and not trust the mark alone: the sword stays equipped and unsold,
  // and its mark is cleared.
  set_item_marked(hero().items[0], true);  // a mark that got there anyway
  press_ok();
  EXPECT_EQ(game_mode, mode_none);
  EXPECT_FALSE(item_exists(hero().items[20]));
  EXPECT_EQ(hero().items[0].item_type, sword);
  EXPECT_FALSE(is_item_marked(hero().items[0]));
  // The vest brings 80 / 4 = 20. Any other item sold by mistake would change the sum or the last
  // message.
  EXPECT_EQ(party.coins, 20);
  EXPECT_EQ(last_line(), "You Sell: Thing 42 for 20 coins.");
}

TEST_F(InventoryScreen, SellingPartOfAStack) {
  // Raises the value of a dart from 2 to 40, so that each brings a whole 10 coins and the sums
  // have no rounding in them.
  kind(darts, item_variety_missile_weapon, 1, 0, 40);
  hero().items[30] = with(darts, 10);
  party.coins = 0;
  sell_pack_item(30, 4);
  EXPECT_EQ(hero().items[30].charges, 6);
  EXPECT_EQ(party.coins, 40);  // 4 x 40 / 4
  // More is asked for than the six that are left. The amount is cut to the stack, which brings 6 x
  // 40 / 4 = 60 on top of the 40 and empties the slot.
  sell_pack_item(30, 99);
  EXPECT_FALSE(item_exists(hero().items[30]));
  EXPECT_EQ(party.coins, 100);
  hero().items[5] = with(darts, 10);
  // Slot 5 lies before the pack, so the call changes nothing, although the item itself could be
  // sold.
  sell_pack_item(5, 10);
  EXPECT_EQ(hero().items[5].charges, 10) << "equipment is never sold";
}

TEST_F(InventoryScreen, TheUseGemStartsTheItemAndClosesTheScreen) {
  hero().items[25] = with(wand, 3);
  open_ground();
  screen_mode = screen_combat;
  // In combat the hero whose pack is shown has to be the active one. Here another creature slot
  // has the turn, and that is checked before the points are.
  active_char = 1;
  click_use(25);
  EXPECT_STREQ(inventory_instruction_text, "Use Item: To use an item in combat, your character must be active.");
  active_char = 0;
  // 2000 is two points, one short of the three needed, and the screen stays open. With 5000 the
  // use goes ahead.
  hero().action_points = 2000;
  click_use(25);
  EXPECT_STREQ(inventory_instruction_text, "Use Item: You need 3 action points to use an item.");
  EXPECT_EQ(game_mode, mode_inventory);
  hero().action_points = 5000;
  click_use(25);
  // What follows depends on the ability started, so the test just requires that the inventory has
  // been left.
  EXPECT_NE(game_mode, mode_inventory);
  EXPECT_FALSE(window_is_open(window_inventory));
}

TEST_F(InventoryScreen, TheDescriptionStepsThroughFilledSlotsAndAlwaysEnds) {
  hero().items[3] = with(ring);
  hero().items[40] = with(sword);
  open_ground();
  handle_inventory_right_click(int16_t(middle(item_slot_rects[3]).x), int16_t(middle(item_slot_rects[3]).y));
  ASSERT_EQ(game_mode, mode_item_info);
  EXPECT_EQ(dialog_item.item_type, ring);
  // Key 101 steps back and 102 steps forward through the filled slots, skipping the empty ones.
  // With slots 3 and 40 filled, a step either way leads to the other.
  handle_item_info_click(0, 0, 101, 0);
  EXPECT_EQ(item_info_index, 40) << "back from the lowest goes round to the highest";
  handle_item_info_click(0, 0, 102, 0);
  EXPECT_EQ(item_info_index, 3);
  // Emptied under the window: the step ends after one round, on the slot.
  for (item_record& it : hero().items) construct_item(it);
  // With nothing filled, a search for the next item could run forever. It has to stop when it
  // comes back to slot 3.
  handle_item_info_click(0, 0, 102, 0);
  EXPECT_EQ(item_info_index, 3);
  handle_item_info_click(0, 0, 100, 0);
  EXPECT_EQ(game_mode, mode_inventory);

  // An item of the ground has no steps.
  lay(with(vest));
  // The vest was laid while the screen was open, so the list has to be rebuilt before cell 0 can
  // show it.
  list_nearby_items();
  handle_inventory_right_click(int16_t(middle(item_slot_rects[50]).x), int16_t(middle(item_slot_rects[50]).y));
  ASSERT_EQ(game_mode, mode_item_info);
  // Source 1 marks an item of the list as opposed to one of the hero's slots. There is no row of
  // slots to step through, so the key leaves the same vest on show.
  EXPECT_EQ(item_info_source, 1);
  handle_item_info_click(0, 0, 102, 0);
  EXPECT_EQ(dialog_item.item_type, vest);
}

TEST_F(InventoryScreen, TheHowManyWindowNeverCarriesNothingNorReplacesWhatIsCarried) {
  hero().items[30] = with(darts, 20);
  // The window starts with the whole stack of 20 chosen. Nothing leaves the slot until it is
  // finished.
  open_how_many(mode_none, 30);
  ASSERT_EQ(game_mode, mode_how_many);
  EXPECT_EQ(how_many_amount, 20);
  // Ten presses bring 20 down to 0, and the two further ones check that the amount does not go
  // below it.
  for (int i = 0; i < 12; ++i) handle_how_many_click(310, 100, -1);  // down by 2 each
  EXPECT_EQ(how_many_amount, 0);
  finish_how_many();
  EXPECT_EQ(game_mode, mode_none);
  EXPECT_FALSE(item_exists(carried_item)) << "no empty stack on the pointer";
  EXPECT_EQ(hero().items[30].charges, 20);

  open_how_many(mode_none, 30);
  handle_how_many_click(310, 100, -1);
  // Something lands on the pointer while the window is open. Putting the chosen 18 darts there
  // would destroy the sword, so the stack must stay whole.
  carried_item = with(sword);
  handle_how_many_click(0, 0, 100);
  EXPECT_EQ(carried_item.item_type, sword);
  EXPECT_EQ(hero().items[30].charges, 20);

  construct_item(carried_item);
  open_how_many(mode_none, 30);
  handle_how_many_click(310, 100, -1);
  finish_how_many();
  // One press leaves 18 chosen, and the two parts together still make the original 20.
  EXPECT_EQ(carried_item.charges, 18);
  EXPECT_EQ(hero().items[30].charges, 2);
}

TEST_F(InventoryScreen, WithoutAMainCharacterTheCarriedItemIsKept) {
  creature_record& aide = occupy(1, 0, 0, "Aide");
  // A second member is present so that both packs have to be full before the item goes to the
  // ground.
  aide.attitude = 1;
  carried_item = with(sword);
  hero().attitude = 1;  // nobody leads now
  keep_carried_item_without_main();
  EXPECT_FALSE(item_exists(carried_item));
  EXPECT_EQ(hero().items[first_pack_slot].item_type, sword) << "into the first member's pack";

  for (int n = 0; n < 2; ++n)
    for (int s = first_pack_slot; s < creature_item_count; ++s) creatures[n].items[s] = with(junk);
  carried_item = with(ring);
  keep_carried_item_without_main();
  EXPECT_FALSE(item_exists(carried_item));
  EXPECT_EQ(ground_count(ring), 1) << "full packs: onto the ground";

  // An empty boundary makes every ground position invalid while the packs are still full, so no
  // place is left and the item must not be lost.
  init_short_rect(loaded_zone.walking_boundary, 0, 0, 0, 0);
  carried_item = with(vest);
  keep_carried_item_without_main();
  EXPECT_EQ(carried_item.item_type, vest) << "nowhere to put it: still carried";
}

// The forge ----------------------------------------------------------------

struct Forge : InventoryScreen {
  int16_t forge = -1;
  void SetUp() override {
    InventoryScreen::SetUp();
    forge = add_chest(hero_x + 256, hero_y);
    // Without this the first opening would show the help page, and the first press would go to the
    // help and not to the forge.
    set_sdf(4, 0, 1);  // the forge help was seen
    for (int16_t t : {60, 4, 426, 423, 290, 95, 420, 386, 385, 387})
      kind(t, 11, 1, 0, 10);
    // Replaces two of the plain entries set by the loop. The four charges of type 95 let a test
    // tell a newly made product from one that inherited an ingredient's count.
    kind(95, 3, 20, 4, 200);
    kind(386, 11, 1, 0, 100);
  }
  // The distance must match that of the forge object in SetUp, because hidden items at the same
  // position are what lies on the forge.
  void put_on_forge(item_record item) { lay(item, 256, true); }
  void open_forge() {
    open_inventory_screen(objects[forge].map_position.point, inventory_forge, 0, forge);
    ASSERT_EQ(game_mode, mode_inventory);
  }
  void combine() { click(RECT{513, 333, 563, 351}); }
};

TEST_F(Forge, RecipesMatchTheStacksOnTheForgeExactly) {
  // A result of -1 is the type of an empty item, so the same comparison covers both a product on
  // the pointer and none.
  struct row {
    std::initializer_list<int16_t> items;
    int16_t made;
    const char* says;
  };
  const row rows[] = {
      {{60, 4, 426}, 95, "You have succeeded in creating a new item!"},
      {{426, 60, 4}, 95, "You have succeeded in creating a new item!"},  // order does not matter
      {{4, 420}, 386, "You have succeeded in creating a new item!"},     // an enhancement made
      {{60, 4, 426, 290}, -1, "Combining these items doesn't make anything."},
      {{60, 4}, -1, "Combining these items doesn't make anything."},  // an ingredient missing
      {{}, -1, "You need to put an item in the forge first."},
      {{60}, -1, "You need to put at least two items in the forge."},
      {{60, 4, 426, 290, 423}, -1, "You can't fit all of these items on the forge."},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "made " << r.made);
    // A failed combination leaves its ingredients lying and a successful one leaves its product on
    // the pointer, so both are cleared or the next row would start with too much.
    for (item_record& g : ground_items) construct_item(g);
    construct_item(carried_item);
    for (int16_t t : r.items) put_on_forge(with(t));
    // Opened after the items are laid, since opening builds the list that the combination reads.
    open_forge();
    combine();
    EXPECT_STREQ(inventory_instruction_text, r.says);
    EXPECT_EQ(carried_item.item_type, r.made);
    if (r.made >= 0) {
      EXPECT_EQ(count_nearby_items(), 0) << "every ingredient used";
    }
    // Closes directly because the OK button refuses while the product is still carried.
    close_inventory_screen();
  }
}

TEST_F(Forge, AStackGivesOneUnitAndTheProductIsNew) {
  // Three units go in and the recipe uses one, so a stack of 2 remains. The other two ingredients
  // are single items and disappear, leaving one entry in the list.
  item_record shards = with(60, 3);
  shards.augment = 4;  // nothing of an ingredient passes to the product
  put_on_forge(shards);
  put_on_forge(with(4));
  put_on_forge(with(426));
  // A full pack does not matter: the product goes onto the pointer.
  for (int s = first_pack_slot; s < creature_item_count; ++s) hero().items[s] = with(junk);
  open_forge();
  combine();
  ASSERT_EQ(carried_item.item_type, 95);
  EXPECT_EQ(carried_item.charges, 4) << "the type's charges";
  EXPECT_EQ(carried_item.augment, 0);
  EXPECT_EQ(carried_item.flags, 0);
  ASSERT_EQ(count_nearby_items(), 1);
  EXPECT_EQ(ground_items[nearby_items[0]].charges, 2);
  // The product is still on the pointer, so a second try is refused before the ingredients are
  // looked at.
  combine();
  EXPECT_STREQ(inventory_instruction_text, "Put down the item on the cursor first.");
}

TEST_F(Forge, EnhancementsTakeOneUnitAndEnhanceOnce) {
  put_on_forge(with(385, 3));
  put_on_forge(with(sword));
  open_forge();
  combine();
  EXPECT_STREQ(inventory_instruction_text, "You enhance one of your items.");
  ASSERT_EQ(count_nearby_items(), 2);
  // The order of the list is not part of what is tested, so the two entries are told apart by
  // type.
  const item_record& first = ground_items[nearby_items[0]];
  const item_record& second = ground_items[nearby_items[1]];
  const item_record& blade = first.item_type == sword ? first : second;
  const item_record& rest = first.item_type == sword ? second : first;
  EXPECT_EQ(blade.augment, 1);
  EXPECT_EQ(rest.charges, 2) << "one of the three shards used";
  // Two shards are left and the sword still takes enhancements by type, so its own augment is what
  // causes the refusal.
  combine();
  EXPECT_STREQ(inventory_instruction_text, "This item has already been enhanced.");

  for (item_record& g : ground_items) construct_item(g);
  put_on_forge(with(385));
  put_on_forge(with(387));  // the second enhancement is the target
  // The ground was changed behind the open screen. Combining would otherwise work on the old list.
  list_nearby_items();
  combine();
  EXPECT_STREQ(inventory_instruction_text, "You can't use an enhancement on this item.");
  // An enhancement needs exactly one partner. The vest would be a valid target, but it makes three
  // entries.
  put_on_forge(with(vest));
  list_nearby_items();
  combine();
  EXPECT_STREQ(inventory_instruction_text, "You need to put an enhancement in the forge with one other item.");
}

TEST_F(Forge, TheFirstForgeOfAGameShowsItsHelpOnce) {
  // Undoes the value set in SetUp, so the forge counts as not yet seen.
  set_sdf(4, 0, 0);
  open_forge();
  EXPECT_EQ(inventory_help_page, forge_help_page);
  press_ok();
  EXPECT_EQ(game_mode, mode_inventory) << "the first OK hides the help";
  EXPECT_EQ(inventory_help_page, 0);
  press_ok();
  EXPECT_EQ(game_mode, mode_none);
  // The first opening recorded that the help was shown, so the second goes straight to the forge.
  open_forge();
  EXPECT_EQ(inventory_help_page, 0);
}

}  // namespace

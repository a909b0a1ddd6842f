// The inventory rules of a creature: weights, carrying capacity and the
// burden it puts on action points, equipping by kind with its costs and
// swaps, stacks and their limit, giving, taking and reloading.
#include <gtest/gtest.h>

#include <cstring>

#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "creature_test_support.h"
#include "creatures/combat.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "ui/message_area.h"

namespace {

// The tests define item types in the scenario library, put items of those types on the hero in
// creature slot 0, call one inventory rule and check the slots, action points, coins or last
// message. Low item slots hold what is equipped and the pack starts at first_pack_slot. The game
// starts in exploring mode, where equipping is free; tests of the costs switch to combat
// themselves.
struct Inventory : creature_world {
  void SetUp() override {
    creature_world::SetUp();
    screen_mode = screen_exploring;
    clear_message_area();
    occupy(0, 0, 0, "Hero");  // attitude 0: the main character
    occupy(1, 0, 0, "Aide").attitude = 1;
  }
  creature_record& hero() { return creatures[0]; }
  // Changes only these four fields of the library's type and returns it by reference, so a caller
  // can set a further one, as the reloading test does with it_ability.
  static item_type_record& kind(int16_t t, int16_t variety, int16_t weight = 1, int16_t charges = 0,
                                int16_t value = 0) {
    item_type_record& r = scen_library.item_types[t];
    r.it_variety = variety;
    r.it_weight = weight;
    r.it_charges = charges;
    r.it_value = value;
    return r;
  }
  static item_record with(int16_t type, int16_t charges) {
    item_record it = make_test_item(type);
    it.charges = charges;
    return it;
  }
  // Searches upwards from the newest line, strips the padding spaces and skips lines that were
  // nothing else. With no text at all it gives an empty string.
  static std::string last_line() {
    for (int i = message_line_count - 1; i >= 0; --i) {
      std::string s = text_lines[i];
      while (!s.empty() && s.back() == ' ') s.pop_back();
      if (!s.empty()) return s;
    }
    return "";
  }
};

TEST_F(Inventory, CapacityAndBurdenFollowStrengthAndTheEquippedWeight) {
  // A heavy shirt of weight w in the chest slot; the pack never counts.
  struct row {
    int16_t strength, worn, packed;
    int16_t capacity, burden, points_of_8;
  };
  // The capacities fit 250 + 40 * strength, so strength 3 gives 370. From the capacity on, the
  // burden is 1 plus one for every further 50 units of weight. Strength 5 with 700 worn is 250
  // over, so 1 + 250 / 50 = 6, and 8000 points fall by 6000 to 2000.
  const row rows[] = {
      {0, 249, 0, 250, 0, 8000},    // just under the capacity
      {0, 250, 0, 250, 1, 7000},    // at it: burdened, one point less
      {0, 299, 0, 250, 1, 7000},
      {0, 300, 0, 250, 2, 6000},    // every further 5 lbs one level more
      {5, 449, 900, 450, 0, 8000},  // a full pack weighs nothing here
      {5, 700, 0, 450, 6, 2000},    // never below 2 points
      {3, 0, 0, 370, 0, 8000},
  };
  // Variety 2 is worn in slot 2, while variety 11 has no equipment slot and serves as pure pack
  // weight.
  kind(20, 2);
  kind(21, 11);
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << "strength " << r.strength << " worn " << r.worn);
    creature_record& c = hero();
    // All slots are emptied first, or a row with nothing worn or packed would keep the items of
    // the row before.
    for (item_record& it : c.items) construct_item(it);
    c.statistics[0] = r.strength;
    scen_library.item_types[20].it_weight = r.worn;
    scen_library.item_types[21].it_weight = r.packed;
    if (r.worn > 0) c.items[2] = make_test_item(20);
    if (r.packed > 0) c.items[20] = make_test_item(21);
    EXPECT_EQ(get_equipped_weight(c), r.worn);
    EXPECT_EQ(get_carry_capacity(c), r.capacity);
    EXPECT_EQ(get_encumbrance(c), r.burden);
    // The cast picks the overload that takes a creature's slot number instead of its record.
    EXPECT_EQ(get_encumbrance(int16_t(0)), r.burden) << "by slot number";
    EXPECT_EQ(encumbered_points(8000, get_encumbrance(c)), r.points_of_8);
  }
  // Slot numbers just below and just past the creature table give no burden instead of reading
  // outside it.
  EXPECT_EQ(get_encumbrance(int16_t(-1)), 0);
  EXPECT_EQ(get_encumbrance(int16_t(creature_count)), 0);
}

TEST_F(Inventory, WeightsOfWornCountedItemsAreTheirWholeStacks) {
  kind(30, item_variety_missile_weapon, 2);  // counted: 12 darts weigh 24
  kind(31, 3, 40, 5);                        // a charged weapon weighs once
  creature_record& c = hero();
  c.items[0] = with(30, 12);
  EXPECT_EQ(get_equipped_weight(c), 24);
  // The charges of this weapon are not a count of pieces, so the weight stays 40 and does not
  // become 5 * 40 = 200.
  c.items[0] = with(31, 5);
  EXPECT_EQ(get_equipped_weight(c), 40);
}

TEST_F(Inventory, EachKindGoesToItsOwnSlot) {
  // A slot of -1 marks a variety that cannot be equipped. Varieties 3 and 12 share slot 0, and the
  // rows for -1 and 18 must be refused as well.
  const struct {
    int16_t variety;
    int slot;
  } rows[] = {{0, -1}, {1, 1},  {2, 2},   {3, 0},   {4, 3},   {5, 7},  {6, 6},
              {7, 5},  {8, 4},  {9, -1},  {10, -1}, {11, -1}, {12, 0}, {13, -1},
              {14, -1}, {15, -1}, {16, 9}, {17, 8},  {18, -1}, {-1, -1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "variety " << r.variety);
    creature_record& c = hero();
    // With every slot empty there is nothing to displace, so any item handed back would be an
    // error.
    for (item_record& it : c.items) construct_item(it);
    kind(40, r.variety);
    item_record displaced;
    EXPECT_EQ(equip_slot_of(make_test_item(40)), r.slot);
    // Equipping must succeed exactly for the varieties that equip_slot_of gives a slot.
    EXPECT_EQ(equip_item(c, make_test_item(40), displaced), r.slot >= 0);
    if (r.slot >= 0) {
      EXPECT_EQ(c.items[r.slot].item_type, 40);
      EXPECT_FALSE(item_exists(displaced));
    }
  }
  item_record displaced;
  EXPECT_FALSE(equip_item(hero(), item_record(), displaced)) << "no item";
}

TEST_F(Inventory, WeaponsAndMissileWeaponsShareTheWeaponHand) {
  kind(41, 3);
  kind(42, item_variety_missile_weapon);
  creature_record& c = hero();
  item_record displaced;
  ASSERT_TRUE(equip_item(c, make_test_item(41), displaced));
  // Both kinds use slot 0, so the second call swaps instead of adding. The mode is still
  // exploring, so the old weapon is handed back and not packed.
  ASSERT_TRUE(equip_item(c, with(42, 10), displaced));
  EXPECT_EQ(c.items[0].item_type, 42);
  EXPECT_EQ(displaced.item_type, 41) << "the sword comes back to the pointer";
}

TEST_F(Inventory, EquippingCostsAPointInCombatAndSwapsThroughThePack) {
  kind(50, 2);  // chest armour
  kind(51, 2);
  kind(52, 5);  // ring
  kind(53, 9);  // filler for the pack
  creature_record& c = hero();
  item_record displaced;

  // Outside combat the points do not matter and a swap hands back the old.
  c.action_points = 0;
  ASSERT_TRUE(equip_item(c, make_test_item(50), displaced));
  ASSERT_TRUE(equip_item(c, make_test_item(51), displaced));
  EXPECT_EQ(c.items[2].item_type, 51);
  EXPECT_EQ(displaced.item_type, 50);
  EXPECT_EQ(c.action_points, 0);

  screen_mode = screen_combat;
  // Action points are kept in thousandths, so 999 is just short of the one point that equipping
  // costs. The refusal must come before the ring is put in slot 7.
  c.action_points = 999;
  EXPECT_FALSE(equip_item(c, make_test_item(52), displaced));
  EXPECT_FALSE(item_exists(c.items[7]));
  EXPECT_EQ(last_line(), "Equip: Failed. Not enough action points.");

  c.action_points = 5000;
  ASSERT_TRUE(equip_item(c, make_test_item(52), displaced));
  EXPECT_EQ(c.action_points, 4000) << "an empty slot costs one point";
  // The same record received the chest armour of type 50 earlier, so this also shows that its old
  // content does not linger.
  EXPECT_FALSE(item_exists(displaced));

  // In combat the old armour goes to the pack, for one point.
  ASSERT_TRUE(equip_item(c, make_test_item(50), displaced));
  EXPECT_EQ(c.items[2].item_type, 50);
  // The caller gets nothing back this time: in combat the replaced armour takes the first free
  // pack slot. The ring left 4000 points and the swap leaves 3000.
  EXPECT_EQ(c.items[first_pack_slot].item_type, 51);
  EXPECT_FALSE(item_exists(displaced));
  EXPECT_EQ(c.action_points, 3000);

  // With a full pack the swap is refused and nothing moves.
  for (int s = first_pack_slot; s < creature_item_count; ++s) c.items[s] = make_test_item(53);
  // Room for the old item must be found before anything is moved or charged, which is why both the
  // armour and the 3000 points are unchanged.
  EXPECT_FALSE(equip_item(c, make_test_item(51), displaced));
  EXPECT_EQ(c.items[2].item_type, 50);
  EXPECT_EQ(c.action_points, 3000);
  EXPECT_EQ(last_line(), "Equip: Failed. No room in pack to replace equipped item.");
}

TEST_F(Inventory, EquippedStacksGrowToTheLimitAndHandBackTheRest) {
  kind(60, item_variety_missile_weapon);
  creature_record& c = hero();
  c.items[0] = with(60, 29990);
  item_record displaced;
  // Combat mode is set so that a charge for joining would show in the points.
  screen_mode = screen_combat;
  c.action_points = 3000;
  ASSERT_TRUE(equip_item(c, with(60, 4), displaced));
  EXPECT_EQ(c.items[0].charges, 29994);
  EXPECT_FALSE(item_exists(displaced));
  EXPECT_EQ(c.action_points, 3000) << "joining a stack is free";

  // Only 6 of the 20 fit, since 29994 + 6 reaches the limit of 30000; the other 14 come back in
  // displaced. The call still counts as a success because part of the stack was taken.
  ASSERT_TRUE(equip_item(c, with(60, 20), displaced));
  EXPECT_EQ(c.items[0].charges, largest_stack);
  EXPECT_EQ(displaced.item_type, 60);
  EXPECT_EQ(displaced.charges, 14) << "the rest stays with the caller";

  EXPECT_FALSE(equip_item(c, with(60, 5), displaced)) << "a full stack takes nothing";
  EXPECT_EQ(c.items[0].charges, largest_stack);
}

TEST_F(Inventory, GivingStacksCountedItemsWithinTheLimit) {
  kind(70, item_variety_ammunition);
  kind(71, 2);
  creature_record& c = hero();

  // Arrows join the stack in the weapon hand before the pack.
  c.items[0] = with(70, 20);
  ASSERT_TRUE(give_item(c, with(70, 12)));
  EXPECT_EQ(c.items[0].charges, 32);
  EXPECT_FALSE(item_exists(c.items[first_pack_slot]));

  // A counted item of 0 charges never stacks.
  ASSERT_TRUE(give_item(c, with(70, 0)));
  // The item goes to a pack slot of its own although a stack of its type is in the hand.
  EXPECT_EQ(c.items[first_pack_slot].item_type, 70);
  EXPECT_EQ(c.items[0].charges, 32);

  // Past the limit: the stack fills and the rest takes a slot of its own.
  for (item_record& it : c.items) construct_item(it);
  c.items[0] = with(70, 29000);
  ASSERT_TRUE(give_item(c, with(70, 1500)));
  // 1000 of the 1500 fill the stack from 29000 to 30000, and the remaining 500 go to the first
  // pack slot.
  EXPECT_EQ(c.items[0].charges, largest_stack);
  EXPECT_EQ(c.items[first_pack_slot].charges, 500);

  // ... and with no slot for the rest nothing moves at all.
  for (int s = first_pack_slot; s < creature_item_count; ++s) c.items[s] = make_test_item(71);
  // The space for the rest has to be checked before the stack is filled. Otherwise 1000 would
  // already have joined it when the call reports failure, and the caller would still hold all
  // 1500.
  c.items[0].charges = 29000;
  EXPECT_FALSE(give_item(c, with(70, 1500)));
  EXPECT_EQ(c.items[0].charges, 29000);
  // Exactly 1000 fit, so no rest is left and the full pack does not matter.
  EXPECT_TRUE(give_item(c, with(70, 1000))) << "what fits still joins";
  EXPECT_EQ(c.items[0].charges, largest_stack);
  EXPECT_FALSE(give_item(c, make_test_item(71))) << "a full pack refuses the rest";
}

TEST_F(Inventory, MoneyGoesToThePartyOnlyFromTheMainCharacter) {
  // Each piece is worth 1, so 25 charges become 25 coins and the party goes from 10 to 35.
  kind(80, item_variety_money, 0, 0, 1);
  party.coins = 10;
  ASSERT_TRUE(give_item(hero(), with(80, 25)));
  EXPECT_EQ(party.coins, 35);
  EXPECT_FALSE(item_exists(hero().items[first_pack_slot]));
  EXPECT_EQ(last_line(), "You get 25 coins.");
  // The aide has attitude 1 and is not the main character, so the same gift stays an item and the
  // party's coins do not change.
  ASSERT_TRUE(give_item(creatures[1], with(80, 25)));
  EXPECT_EQ(creatures[1].items[first_pack_slot].charges, 25) << "another member packs them";
  EXPECT_EQ(party.coins, 35);
}

TEST_F(Inventory, PackStacksMergeWithinTheLimit) {
  kind(90, item_variety_small_usable);
  creature_record& c = hero();
  const struct {
    int16_t a, b;
    bool merged;
  } rows[] = {{15000, 15000, true}, {20000, 20000, false}, {1, 29999, true}, {2, 29999, false}};
  // Two stacks merge whole or not at all: 1 + 29999 is exactly the limit of 30000 and merges,
  // while 2 + 29999 is one over and stays apart. The sum 20000 + 20000 does not even fit in an
  // int16_t, so it has to be compared in a wider type.
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.a << " + " << r.b);
    for (item_record& it : c.items) construct_item(it);
    c.items[20] = with(90, r.a);
    c.items[33] = with(90, r.b);
    merge_pack_stacks(c);
    EXPECT_EQ(item_exists(c.items[33]), !r.merged);
    // A merged stack ends in the lower slot. A refused merge must not top it up, so slot 20 then
    // keeps its first amount.
    EXPECT_EQ(c.items[20].charges, r.merged ? r.a + r.b : r.a);
  }
}

TEST_F(Inventory, GiveItemOfTypeUsesTheTypesChargesAndRefusesBadTypes) {
  kind(100, 3, 1, 7);
  ASSERT_TRUE(give_item_of_type(hero(), 100));
  EXPECT_EQ(hero().items[first_pack_slot].charges, 7);
  // A type number must be checked before it indexes the library; these are one below the range,
  // one past its end and the largest value the parameter can hold.
  EXPECT_FALSE(give_item_of_type(hero(), -1));
  EXPECT_FALSE(give_item_of_type(hero(), scen_item_type_count));
  EXPECT_FALSE(give_item_of_type(hero(), INT16_MAX));
}

TEST_F(Inventory, TakingAndCounting) {
  kind(110, 3, 1, 5);
  kind(111, item_variety_small_usable);
  creature_record& c = hero();
  c.items[0] = with(110, 5);
  c.items[20] = with(111, 5);
  c.items[21] = with(111, 1);
  c.items[22] = with(111, 0);
  // An item with 0 charges still counts as one, so the sum is 5 + 1 + 1 = 7.
  EXPECT_EQ(count_items_of_type(c, 111), 7);
  // The first flag allows the search in the pack, the second among the equipped items.
  EXPECT_TRUE(take_item_of_type(c, 110, true, true));
  EXPECT_FALSE(item_exists(c.items[0])) << "a weapon goes whole";
  EXPECT_FALSE(take_item_of_type(c, 111, false, true)) << "not among the equipped";
  EXPECT_TRUE(take_item_of_type(c, 111, true, false));
  EXPECT_EQ(c.items[20].charges, 5) << "one taken, then the three stacks merged";
  // The three stacks held 6 charges and one was taken. The stack of 0 counted as one on its own
  // but adds nothing when merged, so the count falls from 7 to 5.
  EXPECT_EQ(count_items_of_type(c, 111), 5);
}

TEST_F(Inventory, ReloadingUsesTheLowestMatchingAmmunition) {
  // Ammunition fits a weapon when both have the same it_ability. The weapon type's 10 charges are
  // what a reload fills it to.
  kind(120, item_variety_missile_weapon, 1, 10).it_ability = 4;
  kind(121, item_variety_ammunition).it_ability = 4;
  kind(122, item_variety_ammunition).it_ability = 5;
  kind(123, item_variety_ammunition).it_ability = 4;
  creature_record& c = hero();
  EXPECT_FALSE(reload_ammo(c, -1)) << "nothing in the hand";
  c.items[0] = with(120, 0);
  c.items[15] = with(122, 3);
  c.items[18] = with(121, 2);
  c.items[30] = with(123, 9);
  // A slot of -1 lets the function choose. Slot 15 is lower but holds ability 5, so slot 18 is
  // used and gives up one charge, while the matching ammunition in slot 30 is untouched.
  ASSERT_TRUE(reload_ammo(c, -1));
  EXPECT_EQ(c.items[0].charges, 10);
  EXPECT_EQ(c.items[18].charges, 1);
  EXPECT_EQ(c.items[30].charges, 9);
  EXPECT_FALSE(reload_ammo(c, 15)) << "the wrong ammunition";
  // A slot named by the caller is checked too: 7 lies among the equipped items, and
  // creature_item_count is one past the last slot.
  EXPECT_FALSE(reload_ammo(c, 7)) << "not a pack slot";
  EXPECT_FALSE(reload_ammo(c, creature_item_count));
}

}  // namespace

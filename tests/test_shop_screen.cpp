/*
 * Checks the shop from its prices and stock codes to buying, training, selling and closing.
 * begin_shop_mode opens a shop on the stock kept in party.shop_stock, and handle_shop_click turns
 * a point into a purchase from a row or, given 100, closes the screen. Creature 0 is the buyer,
 * and the coins are in party. Because the stock belongs to the party and not to the screen, what
 * was bought stays gone when the shop is opened again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/items.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "creatures/creature_record.h"
#include "talk_screen_support.h"
#include "ui/shop_screen.h"

namespace {

constexpr int16_t draught = 10;  // shop 0 holds three
constexpr int16_t old_key = 274;  // shop 0 holds it without limit
constexpr int16_t firebolt = 40;  // shop 3 teaches it

struct ShopScreen : talk_world {
  void SetUp() override {
    // The base setup runs first, so the item values below are put in after it.
    talk_world::SetUp();
    creatures[0].number = 0;
    scen_library.item_types[draught].it_value = 137;
    scen_library.item_types[draught].it_variety = 11;
    scen_library.item_types[old_key].it_value = 5;
    scen_library.item_types[old_key].it_variety = 11;
  }
  // Clicks the middle of one part of a row. The -1 leaves the choice to the point, where other
  // tests pass 100 with the point at 0, 0 to close the shop.
  static void click_row(int row, int part) {
    const RECT& r = shop_row_rects[row][part];
    handle_shop_click(static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2),
                      -1);
  }
  // Part 4 of a row is the one that buys.
  static void buy(int row) { click_row(row, 4); }
  static int pack_count(int16_t type) {
    int n = 0;
    for (const item_record& item : creatures[0].items) n += item.item_type == type;
    return n;
  }
};

TEST_F(ShopScreen, PricesFollowTheCostAdjustment) {
  // Level 2 is the plain value of 137. The others scale it by tenths and drop the fraction: level
  // 1 is 137 x 8 / 10, so 109, and level 6 is 137 x 22 / 10, so 301.
  const int32_t expected[shop_cost_levels] = {82, 109, 137, 164, 191, 232, 301};
  for (int16_t a = 0; a < shop_cost_levels; ++a) EXPECT_EQ(shop_item_price(draught, a), expected[a]) << a;
  EXPECT_EQ(shop_training_price(firebolt, 2), 30);
  EXPECT_EQ(shop_training_price(4, 6), 3300);  // Melee, 1500 x 22 / 10
}

// A dear item is held at the coin limit: its price never wraps to give coins.
TEST_F(ShopScreen, ADearItemCostsAtMostTheCoinLimit) {
  scen_library.item_types[draught].it_value = 20000;
  scen_library.item_types[draught].it_charges = 2;  // worth 40000, past 16 bits
  EXPECT_EQ(shop_item_price(draught, 2), max_coins);
  // With only 500 coins a sale could go through only if the price had wrapped to something small
  // or negative.
  party.coins = 500;
  begin_shop_mode(0, 0, 6, 0, "Shop", "");
  buy(0);
  EXPECT_EQ(party.coins, 500);
  EXPECT_EQ(pack_count(draught), 0);
}

TEST_F(ShopScreen, StockEntriesDecodeAndSavedNumbersOutsideTheTablesReadAsEmpty) {
  struct decoded {
    int16_t value, kind, what, count;
  };
  // A stock number holds the count less one in thousands and the goods in the rest: 2010 is three
  // of item 10. A rest of 500 to 599 is a skill, so 540 teaches 40. From 600 up, as in 1750, it
  // fits neither kind and the entry reads as empty, like a negative one.
  const decoded cases[] = {
      {-1, 0, -1, 0},  {-5, 0, -1, 0},  {28010, 1, 10, 29}, {2010, 1, 10, 3}, {274, 1, 274, 1},
      {540, 2, 40, 1}, {599, 2, 99, 1}, {600, 0, -1, 0},    {999, 0, -1, 0},  {1750, 0, -1, 0},
  };
  for (const decoded& c : cases) {
    const shop_entry_record e = decode_shop_entry(c.value);
    EXPECT_EQ(e.kind, c.kind) << c.value;
    EXPECT_EQ(e.what, c.what) << c.value;
    EXPECT_EQ(e.count, c.count) << c.value;
  }
}

TEST_F(ShopScreen, BuyingEmptiesALimitedEntryAndNeverAnUnlimitedOne) {
  party.coins = 1000;
  begin_shop_mode(0, 0, 2, 0, "The General Store", "Welcome.");
  ASSERT_EQ(game_mode, mode_shop);
  EXPECT_EQ(party.shop_stock[0][0], 2010);
  // A count of 29, the 28 in 28274, stands for unlimited stock, and buying never lowers it.
  EXPECT_EQ(party.shop_stock[0][12], 28274);
  // Each purchase takes a thousand off, 2010 to 1010 to 10, and the last sets the entry to -1.
  for (int i = 0; i < 3; ++i) buy(0);
  EXPECT_EQ(pack_count(draught), 3);
  EXPECT_EQ(party.coins, 1000 - 3 * 137);
  EXPECT_EQ(party.shop_stock[0][0], -1);
  EXPECT_STREQ(shop_description, "You buy an item.");
  buy(0);  // the entry is gone
  EXPECT_EQ(party.coins, 1000 - 3 * 137);
  for (int i = 0; i < 3; ++i) buy(12);
  EXPECT_EQ(party.shop_stock[0][12], 28274);
  EXPECT_EQ(party.coins, 1000 - 3 * 137 - 3 * 5);
  // A row bought out is not filled again from the table.
  close_shop();
  begin_shop_mode(0, 0, 2, 0, "The General Store", "Welcome.");
  EXPECT_EQ(party.shop_stock[0][0], -1);
}

TEST_F(ShopScreen, TooFewCoinsOrAFullPackBuyNothing) {
  party.coins = 100;
  begin_shop_mode(0, 0, 2, 0, "Shop", "");
  buy(0);
  EXPECT_EQ(party.coins, 100);
  EXPECT_EQ(party.shop_stock[0][0], 2010);
  party.coins = 1000;
  // Filling slots 14 and up is enough to refuse the item, although the test puts nothing in those
  // below. Neither refusal may touch the coins or the stock.
  for (int slot = 14; slot < creature_item_count; ++slot) init_item(creatures[0].items[slot], old_key, false, 0);
  buy(0);
  EXPECT_STREQ(shop_description, "Not enough room in pack.");
  EXPECT_EQ(party.coins, 1000);
  EXPECT_EQ(party.shop_stock[0][0], 2010);
}

TEST_F(ShopScreen, TrainingRisesTwiceAndNotPastTheLimit) {
  party.coins = 1000;
  creature_record& me = creatures[0];
  me.statistics[firebolt] = 3;
  // One gain is already counted, so a single purchase reaches the limit of two. It costs 30 coins
  // at level 2, and the next attempt is refused free of charge.
  me.stat_gains[firebolt] = 1;
  begin_shop_mode(0, 3, 2, 0, "The Tower", "");
  buy(0);
  EXPECT_EQ(me.statistics[firebolt], 4);
  EXPECT_EQ(me.stat_gains[firebolt], 2);
  EXPECT_EQ(party.coins, 970);
  EXPECT_STREQ(shop_description,
               "You train in a skill. You can no longer improve this skill at a trainer. (Skill is now 4)");
  buy(0);
  EXPECT_STREQ(shop_description, "You've already trained twice in this.");
  EXPECT_EQ(party.coins, 970);
  // Statistic 41 at its limit of 30: no coins taken, nothing raised.
  me.statistics[41] = 30;
  buy(1);
  EXPECT_EQ(me.statistics[41], 30);
  EXPECT_EQ(me.stat_gains[41], 0);
  EXPECT_EQ(party.coins, 970);
  // A training number no table row holds, from a damaged saved game, is no entry.
  party.shop_stock[3][2] = 999;
  buy(2);
  EXPECT_EQ(party.coins, 970);
}

TEST_F(ShopScreen, OpensOnceAndChecksItsNumbers) {
  script_test::reset_messages();
  // Shop 100 does not exist, and adjustment 7 is one past the last level, 6. Each is reported and
  // leaves the game mode at 0.
  begin_shop_mode(0, 100, 2, 0, "Shop", "");
  begin_shop_mode(0, 0, 7, 0, "Shop", "");
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(script_test::messages(), (std::vector<std::string>{"Shop Error: Shop out of range called.",
                                                               "Shop Error: Shop cost adjustment out of range."}));
  begin_shop_mode(0, 0, 2, 0, "First", "");
  // A call made while the shop is already open changes nothing, so shop, adjustment and title stay
  // those of the first.
  begin_shop_mode(mode_shop, 3, 4, 0, "Second", "");
  EXPECT_EQ(current_shop, 0);
  EXPECT_EQ(shop_cost_adjustment, 2);
  EXPECT_STREQ(shop_title, "First");
  EXPECT_EQ(slots_holding(window_shop), 1);
  handle_shop_click(0, 0, 100);
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(slots_holding(window_shop), 0);
}

// The shop a talk node opens closes back to the talk, which then closes to
// no window.
TEST_F(ShopScreen, ClosingReturnsToTheTalkBeneath) {
  // The script call gives title and intro first, then shop 0 and adjustment 2, unlike the order of
  // the C++ function.
  load_dialogue("begintalkscript; begintalknode 0; action = shop; text1 = \"Have a look.\";"
                " code = begin_shop_mode(\"Stall\", \"Fresh goods.\", 0, 2, 0); break;");
  start_talk(0, "Tobin", 8, 4, 0, false);
  EXPECT_EQ(game_mode, mode_shop);
  // The talk window keeps its slot under the shop, which is what closing goes back to.
  EXPECT_EQ(slots_holding(window_talk), 1);
  EXPECT_STREQ(shop_intro, "Fresh goods.");
  handle_shop_click(0, 0, 100);
  EXPECT_EQ(game_mode, mode_talk);
  drawn();
  EXPECT_STREQ(talk_responses[0], "The conversation ends.");
  handle_talk_click(0, 0, 200);
  EXPECT_EQ(game_mode, 0);
}

TEST_F(ShopScreen, ASoldItemJoinsItsLikeOrTakesAFreePlace) {
  begin_shop_mode(0, 0, 2, 0, "Shop", "");
  item_record sold;
  init_item(sold, draught, false, 0);
  add_item_to_shop_stock(sold);
  // Three draughts become four, one thousand more on the same entry.
  EXPECT_EQ(party.shop_stock[0][0], 3010);
  init_item(sold, 385, false, 0);
  add_item_to_shop_stock(sold);
  // The shop's own goods end at row 12, so a new kind goes to row 13. The second one sold joins it
  // there, 385 to 1385.
  EXPECT_EQ(party.shop_stock[0][13], 385);
  add_item_to_shop_stock(sold);
  EXPECT_EQ(party.shop_stock[0][13], 1385);
  init_item(sold, old_key, false, 0);
  add_item_to_shop_stock(sold);  // unlimited already
  EXPECT_EQ(party.shop_stock[0][12], 28274);
}

}  // namespace

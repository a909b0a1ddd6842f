/*
 * Exercises the item rules end to end: worth, weight, charges, flags, descriptions, sounds, drops
 * on the ground and coins going to the purse. The code under test works on global state, so the
 * fixture rebuilds both scenario libraries and the ground array around each test. A test first
 * writes the item types it needs into the library, then makes item records that refer to them by
 * number. Because the type is looked up at call time, editing it afterwards changes what an
 * existing item reports. The ground tests read results straight from the ground array, where a
 * slot number is an index.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/items.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/text_tables.h"
#include "core/zone.h"
#include "ui/message_area.h"

namespace {

// Tests can run in any order within one process, so nothing may be assumed about the libraries,
// the ground or the purse beyond what SetUp writes here.
struct items_fixture : ::testing::Test {
  void SetUp() override {
    construct_scen_library();
    construct_scen_library_2();
    for (item_record& g : ground_items) construct_item(g);
    // The boundary is in tiles of 256 points and includes its last tile, so points from 0 to 16383
    // are open to drops on both axes until a test narrows it.
    init_short_rect(loaded_zone.walking_boundary, 0, 0, 63, 63);
    party.coins = 0;
    clear_message_area();
    // Reset together with the message area, because last_message finds the newest line by counting
    // back from this index.
    next_text_line = 0;
  }
  // Rebuilds what the tests edited, so that later tests in the same process don't meet these
  // made-up types or dropped items.
  void TearDown() override {
    construct_scen_library();
    construct_scen_library_2();
    for (item_record& g : ground_items) construct_item(g);
  }

  // Returns a reference into the library itself, so a write through it is seen at once by items
  // already made. The number isn't checked.
  static item_type_record& type(int t) { return scen_library.item_types[t]; }
  // Sets four fields and leaves the rest alone, so a second call for the same number keeps an
  // ability, name or protection given earlier in the test. The returned reference lets a caller
  // set further fields in the same statement.
  static item_type_record& make_type(int t, int variety, int value = 0, int charges = 0,
                                     int weight = 1) {
    item_type_record& r = type(t);
    r.it_variety = int16_t(variety);
    r.it_value = int16_t(value);
    r.it_charges = int16_t(charges);
    r.it_weight = int16_t(weight);
    return r;
  }
  // Built by hand rather than through init_item, so that zero, negative and out-of-table values
  // reach the item unchanged. Flags and augment stay as construct_item leaves them.
  static item_record item(int t, int charges) {
    item_record it;
    construct_item(it);
    it.item_type = int16_t(t);
    it.charges = int16_t(charges);
    return it;
  }
  // The line number n picks which part of the description is wanted. The text is copied into the
  // returned string before buf goes out of scope.
  static std::string line(const item_record& it, int n) {
    char buf[256];
    return get_item_description(it, buf, n);
  }
  // Message lines form a ring and next_text_line is the slot to be written next. Adding the count
  // minus one steps back one slot without going negative: from slot 0 it reaches the last slot.
  static std::string last_message() {
    std::string s = text_lines[(next_text_line + message_line_count - 1) % message_line_count];
    while (!s.empty() && s.back() == ' ') s.pop_back();
    // Trailing blanks are gone by now, so expected texts can be written without padding.
    return s;
  }
  // Counts hidden items as well, since it asks only whether the slot holds an item.
  static int ground_count() {
    int n = 0;
    for (const item_record& g : ground_items) n += item_exists(g);
    return n;
  }
};

// A sale brings a quarter of the full value, rounded down: 60 + 12 x 10 = 180 sells for 45. The
// low-priced rows of kinds 9 and 11 bring nothing instead, where a quarter of 35 would be 8. For
// the capped rows the quarter comes from the uncapped total: 30000 x 3 = 90000 gives 22500, and
// 30000 + 10 x 5000 = 80000 gives 20000.
TEST_F(items_fixture, value_sell_value_and_weight_follow_the_kind) {
  struct row {
    int variety, value, charges, weight;
    int16_t expect_value, expect_sell, expect_weight;
  };
  const row rows[] = {
      {3, 60, 12, 30, 180, 45, 30},   // weapon: V + charges x (V / 6); weight never counted
      {3, 11, 6, 4, 17, 4, 4},
      {9, 5, 7, 3, 35, 0, 21},        // counted: V x charges, W x charges
      {11, 7, 0, 2, 7, 0, 2},         // a trinket without charges is not counted
      {11, 4, 3, 2, 12, 0, 6},        // with charges it is
      {2, 120, 0, 200, 120, 30, 200}, // armour
      {2, 40, 3, 10, 120, 30, 10},    // charges multiply the value of any non-weapon
      {14, 1, 250, 0, 250, 250, 0},   // money sells for its coins
      {14, 3, 250, 0, 750, 250, 0},
      // reckoned wide: the value stops at the 16-bit limit and the sell
      // value is a quarter of the whole, never a wrapped negative price
      {9, 30000, 3, 1, INT16_MAX, 22500, 3},
      {3, 30000, 10, 1, INT16_MAX, 20000, 1},
  };
  for (const row& r : rows) {
    // The type's own charges stay 0, so the results can come only from the charges on the item.
    make_type(7, r.variety, r.value, 0, r.weight);
    item_record it = item(7, r.charges);
    SCOPED_TRACE(testing::Message() << "variety " << r.variety << " value " << r.value
                                    << " charges " << r.charges);
    EXPECT_EQ(get_item_value(it), r.expect_value);
    EXPECT_EQ(get_item_sell_value(it), r.expect_sell);
    EXPECT_EQ(get_item_total_weight(it), r.expect_weight);
  }
  // An item without a type must give zeros, not the figures of some table entry.
  item_record none;
  construct_item(none);
  EXPECT_EQ(get_item_value(none), 0);
  EXPECT_EQ(get_item_sell_value(none), 0);
  EXPECT_EQ(get_item_total_weight(none), 0);
}

// Kinds 9 and 10 count as quantities even with no charges left, while kind 11 depends on the
// item's charges. That is why the query takes an item rather than a type number.
TEST_F(items_fixture, counted_kinds) {
  const struct {
    int variety, charges;
    bool counted;
  } rows[] = {{9, 0, true},  {10, 0, true}, {12, 1, true}, {13, 5, true}, {11, 0, false},
              {11, 1, true}, {3, 5, false}, {14, 9, false}, {15, 3, false}, {0, 0, false}};
  for (const auto& r : rows) {
    make_type(7, r.variety);
    EXPECT_EQ(is_quantity_item(item(7, r.charges)), r.counted) << "variety " << r.variety;
  }
  // Kind 12 is a missile weapon and also a counted kind; kind 3 is a weapon and isn't counted.
  // Code that treats the two groups as one would get one of them wrong.
  make_type(7, 12);
  EXPECT_TRUE(is_weapon_or_missile_weapon(item(7, 0)));
  make_type(7, 3);
  EXPECT_TRUE(is_weapon_or_missile_weapon(item(7, 0)));
  make_type(7, 4);
  EXPECT_FALSE(is_weapon_or_missile_weapon(item(7, 0)));
}

// A charge count of 0 means "use the type's", so init_item can't be used to make an item with 0
// charges when its type has some.
TEST_F(items_fixture, init_item_takes_the_type_charges_when_none_are_given) {
  make_type(8, 10, 1, 20);
  item_record it;
  construct_item(it);
  it.augment = 3;
  // All bits are set beforehand to show that init_item replaces the whole flag byte, bounce
  // included, and doesn't merely add the property bit.
  it.flags = 0xff;
  init_item(it, 8, true, 0);
  EXPECT_EQ(it.item_type, 8);
  EXPECT_EQ(it.charges, 20);
  EXPECT_EQ(it.flags, item_flag_property);
  EXPECT_EQ(it.augment, 3);  // left as it was
  init_item(it, 8, false, 5);
  EXPECT_EQ(it.charges, 5);
  EXPECT_FALSE(is_item_property(it));
  // A value that neither setting of the property argument would produce, so it survives only if
  // init_item stops after storing the type.
  it.flags = 6;
  init_item(it, -1, true, 5);
  EXPECT_EQ(it.item_type, -1);
  EXPECT_EQ(it.flags, 6);  // nothing more for "no type"
  EXPECT_EQ(it.charges, 5);
}

// The low three bits of the byte hold the flags and the bounce count sits above them, so a setter
// must change its own bit and nothing else.
TEST_F(items_fixture, flags_keep_each_other_and_the_bounce) {
  make_type(8, 9);
  item_record it = item(8, 1);
  // 17 has its highest and lowest bits set, so damage at either end of the bounce field would
  // show.
  it.flags = uint8_t(17 << item_bounce_shift);
  set_item_hidden(it, true);
  set_item_marked(it, true);
  set_item_property(it, true);
  set_item_marked(it, false);
  EXPECT_TRUE(is_item_hidden(it));
  EXPECT_TRUE(is_item_property(it));
  EXPECT_FALSE(is_item_marked(it));
  EXPECT_EQ(get_item_bounce(it), 17);
}

// Spending the last charge normally removes the item. Weapons of types 90, 92 and 94 are the
// exceptions, and both conditions count: type 92 made as kind 12 is removed. A count of 0 or below
// is left as it is, so draining can't drive it further down.
TEST_F(items_fixture, spending_charges) {
  const struct {
    int type, variety, charges;
    bool exists_after;
    int charges_after;
  } rows[] = {
      {92, 3, 1, true, 0},   // these bows stay empty, to be reloaded
      {90, 3, 1, true, 0},   {94, 3, 1, true, 0},
      {95, 3, 1, false, 0},  // any other weapon goes
      {89, 3, 1, false, 0},
      {92, 12, 1, false, 0},  // only weapons are kept
      {20, 9, 3, true, 2},   {20, 9, 0, true, 0},  // nothing to spend
      {20, 9, -2, true, -2},
  };
  for (const auto& r : rows) {
    make_type(r.type, r.variety);
    item_record it = item(r.type, r.charges);
    drain_item_charge(it);
    SCOPED_TRACE(testing::Message() << "type " << r.type << " charges " << r.charges);
    EXPECT_EQ(item_exists(it), r.exists_after);
    EXPECT_EQ(it.charges, r.charges_after);
  }
}

// The charge query also writes to the item it is given: the item starts with 2 and holds the
// type's 12 afterwards. Calling it just to read the number would therefore refill the item.
TEST_F(items_fixture, refill_and_charged_types) {
  make_type(30, 3, 10, 12);
  item_record it = item(30, 2);
  EXPECT_TRUE(item_type_has_charges(it));
  EXPECT_EQ(get_item_type_charges(it), 12);
  EXPECT_EQ(it.charges, 12);
  make_type(31, 3, 10, 0);
  // The answer comes from the type, so the 5 charges on this item make no difference.
  EXPECT_FALSE(item_type_has_charges(item(31, 5)));
}

// Outside kind 15, an item here is usable when it has a charge, its kind permits it and its
// ability number leads to a table entry that is set.
TEST_F(items_fixture, usable_items) {
  // Only entry 5 gets a kind. Entry 6 stays as the library built it, which the rows below rely on
  // for the unset case.
  scen_library_2.ability_types[5].ab_abil_type = 10;
  const struct {
    int variety, ability, charges;
    bool usable;
  } rows[] = {
      {15, -1, 0, true},  // unusual items always are
      {9, 5, 1, true},    {9, 5, 0, false}, {9, 6, 1, false},  // ability 6 is unset
      {9, -1, 1, false},  {10, 5, 1, false}, {3, 5, 1, false}, {12, 5, 1, false},
      {11, 5, 2, true},   {9, 300, 1, false},  // an ability past the table is none
  };
  for (const auto& r : rows) {
    make_type(40, r.variety).it_ability = int16_t(r.ability);
    EXPECT_EQ(is_item_usable(item(40, r.charges)), r.usable)
        << "variety " << r.variety << " ability " << r.ability << " charges " << r.charges;
  }
}

// The ability number is stored on the type, and the record behind it is copied out to the caller.
TEST_F(items_fixture, ability_queries) {
  ability_type_record& a = scen_library_2.ability_types[12];
  std::strcpy(a.ab_name, "Thunder");
  a.ab_abil_type = 2;
  make_type(41, 3).it_ability = 12;
  type(41).it_level = 7;
  ability_type_record out;
  // A marker value. This test never sets the range of entry 12, so reading back 8, the value from
  // the freshly built library, proves that the marker was overwritten.
  out.ab_range = 99;
  get_item_ability_type(item(41, 0), out);
  EXPECT_STREQ(out.ab_name, "Thunder");
  EXPECT_EQ(out.ab_range, 8);
  EXPECT_EQ(get_item_ability(item(41, 0)), 12);
  EXPECT_EQ(get_item_level(item(41, 0)), 7);

  // With no item to look up, just the kind is set to -1 and the other fields keep what the caller
  // had. Callers have to check the kind before they trust the rest.
  ability_type_record untouched;
  untouched.ab_abil_type = 5;
  untouched.ab_range = 99;
  item_record none;
  construct_item(none);
  get_item_ability_type(none, untouched);
  EXPECT_EQ(untouched.ab_abil_type, -1);
  EXPECT_EQ(untouched.ab_range, 99);
  EXPECT_EQ(get_item_ability(none), -1);
  EXPECT_EQ(get_item_level(none), 0);
  EXPECT_EQ(get_item_variety(none), -1);
}

// Codes and amounts are parallel arrays of four slots, and one code may fill several of them: 202
// appears with 2 and 3, giving 5. A code found in no slot gives 0.
TEST_F(items_fixture, stat_bonuses_sum_the_slots_of_one_code) {
  item_type_record& t = make_type(42, 5);
  const int16_t codes[4] = {202, 3, 202, -1};
  const int16_t amounts[4] = {2, 1, 3, -1};
  for (int i = 0; i < 4; i++) {
    t.it_stats_to_affect[i] = codes[i];
    t.it_stats_addition[i] = amounts[i];
    // The creation slots are filled in reverse and ten times larger, so reading the wearer's
    // arrays by mistake gives wrong sums. For 202 they hold 30 and 20, making 50.
    t.it_pet_stats_to_affect[i] = codes[3 - i];
    t.it_pet_stats_addition[i] = int16_t(amounts[3 - i] * 10);
  }
  EXPECT_EQ(get_item_stat_bonus(item(42, 0), 202), 5);
  EXPECT_EQ(get_item_stat_bonus(item(42, 0), 3), 1);
  EXPECT_EQ(get_item_stat_bonus(item(42, 0), 7), 0);
  EXPECT_EQ(get_item_pet_stat_bonus(item(42, 0), 202), 50);
  EXPECT_EQ(get_item_pet_stat_bonus(item(42, 0), 3), 10);
}

TEST_F(items_fixture, description_name_value_armour_and_enhancement_lines) {
  item_type_record& t = make_type(50, 2, 100);
  std::strcpy(t.it_name, "Chain Shirt");
  t.it_protection = 15;
  item_record it = item(50, 0);
  EXPECT_EQ(line(it, 0), "Chain Shirt");
  EXPECT_EQ(line(it, 1), "Chain Shirt (Protection: 15%. Value: 25)");
  EXPECT_EQ(line(it, 9), "Armor: +15%");
  t.it_protection = -4;
  EXPECT_EQ(line(it, 9), "Armor: -4%");
  EXPECT_EQ(line(it, 1), "Chain Shirt (Value: 25)");
  t.it_protection = 0;
  EXPECT_EQ(line(it, 9), "");
  // Unused and out-of-range line numbers must give empty text, so a caller can walk through the
  // numbers and skip the blanks.
  for (int n : {3, 4, 5, 6, 7, 8, 10, 19, 21, -1, 99}) EXPECT_EQ(line(it, n), "") << n;

  // The same augment reads differently by kind: 2 is a resistance on armour and a damage bonus on
  // a weapon. 10 is the last number with a text for weapons here.
  it.augment = 2;
  EXPECT_EQ(line(it, 20), "Enhancement: Resist fire.");
  t.it_variety = 3;
  EXPECT_EQ(line(it, 20), "Enhancement: Fire damage.");
  it.augment = 10;
  EXPECT_EQ(line(it, 20), "Enhancement: Stronger blows.");
  it.augment = 11;
  EXPECT_EQ(line(it, 20), "");

  item_record none;
  construct_item(none);
  // Old text is put in the buffer to show that it gets cleared even when there is no item to
  // describe.
  char buf[256] = "stale";
  EXPECT_STREQ(get_item_description(none, buf, 0), "");
}

// The paragraph is picked by kind, with two refinements: kind 11 becomes a charm when its ability
// works in the pack, and a band of type numbers overrides the kind.
TEST_F(items_fixture, description_paragraphs) {
  item_type_record& t = make_type(60, 14);
  item_record it = item(60, 5);
  EXPECT_EQ(line(it, 2),
            "This is money. Pick it up, and it will automatically be added to your cash reserves.");
  t.it_variety = 11;
  EXPECT_EQ(line(it, 2).substr(0, 34), "This is a small object. While some");
  t.it_abil_work_in_pack = 1;
  EXPECT_EQ(line(it, 2).substr(0, 16), "This is a charm.");
  t.it_variety = 0;
  EXPECT_EQ(line(it, 2), "");
  t.it_variety = 17;
  EXPECT_EQ(line(it, 2), "Pants and greaves are worn on the legs and can provide protection from damage.");
  t.it_variety = 25;
  EXPECT_EQ(line(it, 2), "");
  // Enhancement items speak of the forge whatever their kind.
  for (int ty : {385, 394}) {
    // Both ends of the band, 385 and 394, are made as weapons, so the type number must be tested
    // before the kind.
    make_type(ty, 3);
    EXPECT_EQ(line(item(ty, 0), 2).substr(0, 32), "This is an item enhancement. To ");
  }
  // The first number past the band, where the kind decides again.
  make_type(395, 3);
  EXPECT_EQ(line(item(395, 0), 2).substr(0, 17), "This is a weapon.");
}

// For the kinds that show amounts, the text runs from base + level to base + level x per. At level
// 4 with base 2 and per 3 that is 2 + 4 = 6 to 2 + 12 = 14. When per is 1 both ends meet and one
// number is printed; when per is 0 just the base is left.
TEST_F(items_fixture, ability_lines) {
  ability_type_record& a = scen_library_2.ability_types[3];
  std::strcpy(a.ab_name, "Slash");
  item_type_record& t = make_type(70, 3, 60);
  std::strcpy(t.it_name, "Sword");
  t.it_ability = 3;
  t.it_level = 4;
  // Made once before the loop; the rows change the ability record, which is read again for each
  // line.
  item_record it = item(70, 0);
  struct row {
    int abil_type, effect_type, base, per, status_base, status_per;
    const char* expect;
  };
  const row rows[] = {
      {0, 0, 0, 1, 0, 0, "Slash - Base Damage 4. "},
      {2, 0, 0, 3, 0, 0, "Slash - Base Damage 4-12. "},
      {10, 0, 2, 0, 0, 0, "Slash - Effect 2. "},
      {11, 0, 2, 1, 0, 0, "Slash - Effect 6. "},
      {21, 0, 2, 3, 0, 0, "Slash - Effect 6-14. "},
      {24, -1, 9, 9, 1, 2, "Slash - Effect 5-9. "},  // status amounts when no effect
      {4, 0, 0, 0, 0, 0, "Slash. "},
      {-1, 0, 0, 0, 0, 0, "Slash. "},
  };
  for (const row& r : rows) {
    a.ab_abil_type = int16_t(r.abil_type);
    a.ab_effect_type = int16_t(r.effect_type);
    a.ab_effect_base = int16_t(r.base);
    a.ab_effect_per_level = int16_t(r.per);
    a.ab_status_effect_base = int16_t(r.status_base);
    a.ab_status_effect_per_level = int16_t(r.status_per);
    EXPECT_EQ(line(it, 10), r.expect) << "kind " << r.abil_type;
  }
  // Level 4 with 2 per level gives 4 to 8; the base is still 0 from the last row. The price is 60
  // / 4 = 15.
  a.ab_abil_type = 0;
  a.ab_effect_per_level = 2;
  // The value line carries the ability line inside its parentheses.
  EXPECT_EQ(line(it, 1), "Sword (Slash - Base Damage 4-8. Value: 15)");
  t.it_ability = -1;
  EXPECT_EQ(line(it, 10), "");
  EXPECT_EQ(line(it, 1), "Sword (Value: 15)");
}

TEST_F(items_fixture, bonus_lines) {
  item_type_record& t = make_type(80, 5);
  item_record it = item(80, 0);
  char stat4[256], stat8[256];
  // Statistic names lie one past their code in text table 3: code 3 uses entry 4 and code 7 uses
  // entry 8.
  text(stat4, 3, 4);
  text(stat8, 3, 8);
  struct row {
    int code, amount;
    std::string expect, expect_pet;
  };
  const row rows[] = {
      {202, 2, "+10% to hit chance.", "+2 to creation attack skills."},
      {202, -1, "-5% to hit chance.", "-1 to creation attack skills."},
      {3, 2, std::string("+2 to ") + stat4 + ".", std::string("+2 to ") + stat4 + " of creations."},
      {7, -3, std::string("-3 to ") + stat8 + ".", std::string("-3 to ") + stat8 + " of creations."},
      {200, 1, "+1 melee damage protection.", "+1 to creation armor."},
      {206, 10, "+10% to Fire Resistance.", "+10% to Fire Resistance of creations."},
      {209, 4, "+4 damage to attacker.", "+4 damage to creation attacker."},
      {212, 5, "+5% to Cold Resistance.", "+5% to Cold Resistance of creations."},
      {217, 1, "+1 Vampiric Touch.", ""},
      {100, 1, "Emits spores when used. Spores might affect nearby objects.",
       "Emits spores when used. Spores might affect nearby objects."},
      {220, 1, "Item Enhancement: Blessing", ""},
      {229, 1, "Item Enhancement: Strong Blessing", ""},
      {202, 0, "", ""},   // no amount
      {-1, 5, "", ""},    // no code
  };
  for (const row& r : rows) {
    t.it_stats_to_affect[1] = int16_t(r.code);
    t.it_stats_addition[1] = int16_t(r.amount);
    t.it_pet_stats_to_affect[3] = int16_t(r.code);
    t.it_pet_stats_addition[3] = int16_t(r.amount);
    EXPECT_EQ(line(it, 12), r.expect) << "code " << r.code;
    // A row with an amount and a code but no creation text isn't compared here, since the creation
    // line then falls back on a statistic name, which is checked after the loop.
    if (!r.expect_pet.empty() || r.amount == 0 || r.code < 0) {
      EXPECT_EQ(line(it, 18), r.expect_pet) << "code " << r.code;
    }
  }
  // Creation lines have no texts of their own past 212: the statistic names.
  t.it_pet_stats_to_affect[0] = 217;
  t.it_pet_stats_addition[0] = 1;
  char stat218[256];
  text(stat218, 3, 218);
  EXPECT_EQ(line(it, 15), std::string("+1 to ") + stat218 + " of creations.");
  EXPECT_EQ(line(it, 11), "");  // slot 0 of the wearer's bonuses stays unset
}

// Armour sounds step up with protection: up to 10 in these rows gives 213, 11 to 19 gives 214, and
// 20 gives 215. The extra description matters for kind 3 at 11 and 12, but not for kind 12, which
// keeps 126 even with 11.
TEST_F(items_fixture, sounds_by_kind) {
  const struct {
    int variety, protection, extra;
    int16_t sound;
  } rows[] = {
      {0, 0, -1, 126},  {1, 0, -1, 125},  {2, 10, -1, 213}, {2, 11, -1, 214}, {2, 19, -1, 214},
      {2, 20, -1, 215}, {3, 0, -1, 126},  {3, 0, 11, 236},  {3, 0, 12, 236},  {3, 0, 13, 126},
      {4, 0, -1, 233},  {5, 0, -1, 199},  {6, 0, -1, 198},  {7, 0, -1, 200},  {8, 0, -1, 235},
      {9, 0, -1, 234},  {10, 0, -1, 10},  {11, 0, -1, 10},  {12, 0, 11, 126}, {13, 0, -1, 10},
      {14, 0, -1, 10},  {15, 0, -1, 10},  {16, 0, -1, 194}, {17, 0, -1, 196}, {18, 0, -1, 10},
      {29, 0, -1, 10},
  };
  for (const auto& r : rows) {
    item_type_record& t = make_type(90, r.variety);
    t.it_protection = int16_t(r.protection);
    t.it_extra_description = int16_t(r.extra);
    EXPECT_EQ(get_item_sound(item(90, 0)), r.sound) << "variety " << r.variety;
  }
  // No item gives -1, which is distinct from the sound 10 that kinds without a sound of their own
  // fall back on.
  item_record none;
  construct_item(none);
  EXPECT_EQ(get_item_sound(none), -1);
}

// Existence depends on the item's number and not on the table, so 600 still exists. Its properties
// come from a blank type: kind 0, no value, weight 1. Readers must not index the table directly
// with an item's number.
TEST_F(items_fixture, a_type_number_past_the_table_reads_as_unused) {
  item_record it = item(600, 3);
  EXPECT_TRUE(item_exists(it));
  EXPECT_EQ(get_item_variety(it), 0);
  EXPECT_EQ(get_item_value(it), 0);
  EXPECT_EQ(get_item_total_weight(it), 1);
  EXPECT_EQ(line(it, 0), "Unused");
}

// ------------------------------------------------------------------ ground

TEST_F(items_fixture, drops_at_one_point_fill_the_spots_in_order) {
  make_type(5, 9);
  // 700, 900 rounds down to 640, 896.
  for (int i = 0; i < drop_spot_count; i++) {
    ASSERT_TRUE(drop_new_item_at(5, 700, 900, false, 1)) << i;
    const location& p = ground_items[i].position.point;
    EXPECT_EQ(p.x, 640 + 64 * drop_spots[i][0]) << i;
    EXPECT_EQ(p.y, 896 + 64 * drop_spots[i][1]) << i;
  }
  // Every spot is taken: the last one takes another item.
  int16_t slot = -1;
  // Passing a slot pointer returns the index used, here the one right after the earlier drops.
  ASSERT_TRUE(place_item_in_zone(item(5, 1), 700, 900, &slot, false));
  EXPECT_EQ(slot, drop_spot_count);
  EXPECT_EQ(ground_items[slot].position.point.x, 640 - 64);
  EXPECT_EQ(ground_items[slot].position.point.y, 896 - 3 * 64);
  // The item's box is the 64 x 64 cell at its point.
  EXPECT_EQ(ground_items[0].position.box.right, 640 + 64);
  EXPECT_EQ(ground_items[0].position.box.bottom, 896 + 64);
  // Tiles are 256 points wide, so 640 lies in tile 2, which covers 512 to 767.
  EXPECT_EQ(ground_items[0].position.tile.x, 2);
}

// 1050 and 1040 both round down to 1024, so the second drop finds its own cell taken and moves one
// cell along. The lookup wants the exact corner of a cell and does no rounding, so 1089 finds
// nothing.
TEST_F(items_fixture, the_first_spot_after_the_centre_is_the_next_cell_east) {
  make_type(5, 9);
  ASSERT_TRUE(drop_new_item_at(5, 1024, 1024, false, 1));
  ASSERT_TRUE(drop_new_item_at(5, 1050, 1040, false, 1));
  EXPECT_EQ(ground_items[1].position.point.x, 1088);
  EXPECT_EQ(ground_items[1].position.point.y, 1024);
  EXPECT_EQ(find_item_at_spot(1088, 1024), 1);
  EXPECT_EQ(find_item_at_spot(1089, 1024), -1);
}

// Without scattering, a hidden item skips the search for a free spot, so several can lie at one
// point. The lookup then reports the lowest slot.
TEST_F(items_fixture, hidden_items_share_the_point_of_their_container) {
  make_type(5, 9);
  item_record it = item(5, 1);
  set_item_hidden(it, true);
  for (int i = 0; i < 3; i++) ASSERT_TRUE(place_item_in_zone(it, 512, 512, nullptr, false));
  for (int i = 0; i < 3; i++) EXPECT_EQ(ground_items[i].position.point.x, 512);
  EXPECT_EQ(find_item_at_spot(512, 512), 0);  // hidden items count
  // Scattered, a hidden item takes the first spot after the point.
  int16_t slot = -1;
  ASSERT_TRUE(place_item_in_zone(it, 512, 512, &slot, true));
  EXPECT_EQ(ground_items[slot].position.point.x, 512 + 64);
  EXPECT_EQ(ground_items[slot].position.point.y, 512);
}

// Repeated because the starting bounce is random, between 27 and 31. Writing it must leave the
// property flag in the same byte alone.
TEST_F(items_fixture, scattered_drops_skip_the_point_and_bounce) {
  make_type(5, 9);
  for (int i = 0; i < 40; i++) {
    int16_t slot = -1;
    item_record it = item(5, 1);
    it.flags = item_flag_property;
    ASSERT_TRUE(place_item_in_zone(it, 2048, 2048, &slot, true));
    const item_record& g = ground_items[slot];
    EXPECT_FALSE(g.position.point.x == 2048 && g.position.point.y == 2048);
    EXPECT_GE(get_item_bounce(g), 27);
    EXPECT_LE(get_item_bounce(g), 31);
    EXPECT_TRUE(is_item_property(g));
  }
}

// With tiles 4 to 10 open, points 1024 to 2815 are allowed. 2815 rounds down to 2752, still in
// tile 10, whereas 2816 begins tile 11. Refused items must leave nothing behind, so one item
// remains at the end.
TEST_F(items_fixture, refused_drops) {
  make_type(5, 9);
  item_record none;
  construct_item(none);
  EXPECT_FALSE(place_item_in_zone(none, 512, 512, nullptr, false));
  init_short_rect(loaded_zone.walking_boundary, 4, 4, 10, 10);
  EXPECT_FALSE(drop_new_item_at(5, 4 * 256 - 1, 1200, false, 1));   // rounds to 960
  EXPECT_FALSE(drop_new_item_at(5, 1200, 11 * 256, false, 1));
  EXPECT_TRUE(drop_new_item_at(5, 11 * 256 - 1, 1200, false, 1));
  EXPECT_EQ(ground_count(), 1);
}

TEST_F(items_fixture, a_full_ground_gives_up_junk_only) {
  make_type(5, 9);
  make_type(200, 11);
  make_type(270, 11);
  // Gives each item a tile of its own, 60 to a row, so no drop has to look for another spot and
  // slot order follows i. Item 61, for example, lands at 256, 256.
  for (int i = 0; i < ground_item_count; i++)
    ASSERT_TRUE(drop_new_item_at(5, 256 * (i % 60), 256 * (i / 60), false, 1));
  // No junk lies there: refused, nothing changes.
  EXPECT_FALSE(drop_new_item_at(5, 8000, 8000, false, 1));
  EXPECT_EQ(ground_count(), ground_item_count);

  // Junk of the later band goes only when none of the first band lies there.
  ground_items[100].item_type = 270;
  // Slot 300 goes before slot 100 despite its higher index, so the first band must be searched
  // through before the second is considered.
  ground_items[300].item_type = 200;
  int16_t slot = -1;
  item_record it = item(5, 1);
  ASSERT_TRUE(place_item_in_zone(it, 8000, 8000, &slot, false));
  EXPECT_EQ(slot, 300);
  EXPECT_EQ(ground_items[300].item_type, 5);
  EXPECT_EQ(ground_items[100].item_type, 270);
  ASSERT_TRUE(place_item_in_zone(it, 8000, 8000, &slot, false));
  EXPECT_EQ(slot, 100);

  // The junk goes before the spots are tried: a new item dropped where it
  // lay takes its point.
  const location junk_at = ground_items[7].position.point;
  // Slot 7 lies at 1792, 0, and the offsets of 10 and 20 stay inside its cell. Landing exactly
  // there is possible only if the junk is already gone when the spots are checked.
  ground_items[7].item_type = 200;
  ASSERT_TRUE(place_item_in_zone(it, junk_at.x + 10, junk_at.y + 20, &slot, false));
  EXPECT_EQ(slot, 7);
  EXPECT_EQ(ground_items[7].position.point.x, junk_at.x);
  EXPECT_EQ(ground_items[7].position.point.y, junk_at.y);

  // A refused drop keeps the junk that it would have replaced.
  ground_items[7].item_type = 200;
  // The drop point is in tile 31, now outside, so the refusal comes from the place while junk is
  // available. The boundary has to be tested before anything is removed.
  init_short_rect(loaded_zone.walking_boundary, 0, 0, 10, 10);
  EXPECT_FALSE(place_item_in_zone(it, 8000, 8000, &slot, false));
  EXPECT_EQ(ground_items[7].item_type, 200);
}

// Each call takes one off the bounce. At 0 a further call must do nothing, since subtracting again
// would borrow from or wrap the shared byte.
TEST_F(items_fixture, the_bounce_counts_down_and_keeps_the_other_flags) {
  make_type(5, 9);
  item_record it = item(5, 1);
  it.flags = uint8_t((2 << item_bounce_shift) | item_flag_hidden | item_flag_marked);
  update_item_drop(it);
  EXPECT_EQ(get_item_bounce(it), 1);
  EXPECT_EQ(it.flags & 7, item_flag_hidden | item_flag_marked);
  update_item_drop(it);
  EXPECT_EQ(get_item_bounce(it), 0);
  EXPECT_TRUE(item_exists(it));
  update_item_drop(it);
  EXPECT_EQ(it.flags, item_flag_hidden | item_flag_marked);
}

TEST_F(items_fixture, coins_far_from_the_party_stay_on_the_ground) {
  make_type(1, item_variety_money, 1);
  item_record it = item(1, 40);
  // One bounce is left, so this call ends the drop. Money that comes to rest away from the party
  // must neither vanish nor be credited.
  it.flags = uint8_t(1 << item_bounce_shift);
  update_item_drop(it);
  EXPECT_TRUE(item_exists(it));
  EXPECT_EQ(party.coins, 0);
}

// The extra is random and at most doubles the pile, hence the range from 200 to 400. The purse
// starts at 0, so its content is also the amount the message must name, extra included.
TEST_F(items_fixture, picked_up_coins_go_to_the_purse_with_a_lucky_extra) {
  make_type(1, item_variety_money, 1);
  item_record it = item(1, 200);
  pick_up_coins(it);
  EXPECT_FALSE(item_exists(it));
  EXPECT_GE(party.coins, 200);
  EXPECT_LE(party.coins, 400);
  EXPECT_EQ(last_message(), "You get " + std::to_string(party.coins) + " coins.");
}

TEST_F(items_fixture, a_huge_pile_never_takes_coins_away) {
  // 3 x 30000 coins wraps to a negative 16-bit value.
  make_type(1, item_variety_money, 3);
  item_record it = item(1, 30000);
  // The purse isn't empty, so pile and purse together go past the limit. The message still names
  // the pile's 30000 while the purse stops at max_coins.
  party.coins = 500;
  pick_up_coins(it);
  EXPECT_EQ(party.coins, max_coins);
  EXPECT_EQ(last_message(), "You get 30000 coins.");
  // Close enough to the limit that even a small pile passes it, which shows the cap applies to the
  // sum and not just to large piles.
  party.coins = 29990;
  item_record small = item(1, 30);
  pick_up_coins(small);
  EXPECT_EQ(party.coins, max_coins);
}

}  // namespace

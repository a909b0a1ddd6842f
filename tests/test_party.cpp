/*
 * Checks the rules for the party's saved state by calling one function at a time and reading back
 * the global party record. Each test starts from a reset record and reset creatures, and many set
 * fields directly to reach a state quickly. Printed text is part of the contract: a message_watch
 * made before a call gathers its lines and their kinds, which are compared in order. Most cases
 * probe limits, where values clamp, wrap or are refused with an error line. Auras also reach into
 * the creatures, whose particle tables are checked at the end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/party.h"
#include "core/text_tables.h"
#include "core/zone.h"
#include "test_records_support.h"

namespace {

// Both party and creatures are globals that outlive a test. The creatures are reset too because
// setting an aura adds particles to living members.
struct Party : ::testing::Test {
  void SetUp() override {
    reset_party();
    for (creature_record& c : creatures) reset_creature(c);
  }
};

}  // namespace

TEST_F(Party, ResetValues) {
  // These fields are dirtied first, so the checks prove that the reset overwrites old values
  // rather than finding a fresh record.
  party.coins = 500;
  party.stuff_done_flags[5][5] = 9;
  party.char_groups[3][3] = 12;
  party.stored_companions[0].type = 44;
  reset_party();
  EXPECT_STREQ(party.party_name, "Kestrival");
  EXPECT_STREQ(party.member_names[7], "Member 7");
  EXPECT_EQ(party.coins, 0);
  EXPECT_EQ(party.stuff_done_flags[5][5], 0);
  EXPECT_EQ(party.shop_stock[99][24], -1);
  EXPECT_EQ(party.quest_state[1], 2);
  EXPECT_EQ(party.quest_state[2], 0);
  EXPECT_EQ(party.char_groups[3][3], -1);
  EXPECT_EQ(party.stored_companions[0].type, -1);
  EXPECT_EQ(party.difficulty, 1);
  EXPECT_EQ(party.roster_x, 20);
  EXPECT_EQ(party.map_window_x, -276);
  EXPECT_EQ(party.map_window_y, 20);
}

TEST_F(Party, StuffDoneFlagsInAndOutOfRange) {
  struct flag_case {
    int16_t row, column;
    bool in_range;
  };
  // The table has 110 rows of 30 columns, so 109,29 is the last valid flag and each bad case is
  // just one step outside on one side.
  const flag_case cases[] = {
      {0, 0, true}, {109, 29, true}, {110, 0, false}, {0, 30, false}, {-1, 0, false}, {0, -1, false},
  };
  for (const flag_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    message_watch watch;
    EXPECT_EQ(set_sdf(c.row, c.column, 77), c.in_range);
    EXPECT_EQ(get_sdf(c.row, c.column), c.in_range ? 77 : 0);
    if (c.in_range) {
      EXPECT_TRUE(watch.lines().empty());
    } else {
      // One line comes from the set and one from the get. Out of range, the set returns false and
      // the get returns 0.
      ASSERT_EQ(watch.lines().size(), 2u);
      EXPECT_EQ(watch.lines()[0], "Error: Attempted to change out of range Stuff Done Flag.");
      EXPECT_EQ(watch.lines()[1], "Error: Accessed out of range Stuff Done Flag.");
      EXPECT_EQ(watch.kinds()[0], message_warning);
    }
  }
  // The last flag is the last byte of the table.
  set_sdf(109, 29, 5);
  // Fixes the byte layout of the record: the flags start at byte 460, and 460 + 109 * 30 + 29 =
  // 3759. Adding or resizing a field in front of them breaks this.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&party)[3759], 5);
}

TEST_F(Party, FlagValuesKeepTheirLowByteAndIncrementsClamp) {
  struct inc_case {
    int16_t start, delta, result;
  };
  // Increments clamp to 0..255, so 250 + 10 gives 255.
  const inc_case cases[] = {{250, 10, 255}, {5, -10, 0}, {0, 300, 255}, {100, -1, 99}, {0, 0, 0}};
  for (const inc_case& c : cases) {
    set_sdf(3, 4, c.start);
    inc_flag(3, 4, c.delta);
    EXPECT_EQ(get_sdf(3, 4), c.result) << c.start << " + " << c.delta;
  }
  // A plain set does not clamp but keeps the low byte: 300 - 256 = 44.
  set_sdf(1, 1, 300);
  EXPECT_EQ(get_sdf(1, 1), 44);
  message_watch watch;
  inc_flag(110, 0, 1);
  // Just one line is expected, so an increment out of range must not also print the warning that a
  // read gives.
  EXPECT_EQ(watch.lines(), std::vector<std::string>{"Error: Attempted to change out of range Stuff Done Flag."});
}

TEST_F(Party, CoinsStayWithinLimits) {
  struct coin_case {
    int32_t start;
    int16_t delta;
    int32_t result;
  };
  // The limits are 0 and 30000, and even a change of 0 pulls 40000 back. With the largest start
  // value, a plain 32-bit sum would overflow before it could be clamped. The smallest is written
  // as a subtraction because 2147483648 does not fit an int.
  const coin_case cases[] = {
      {29990, 100, 30000}, {50, -100, 0}, {0, 32767, 30000}, {30000, -32768, 0}, {100, 23, 123},
      // Counts out of range, as a damaged saved game may hold them, come back into it.
      {2147483647, 100, 30000}, {-2147483647 - 1, -100, 0}, {40000, 0, 30000},
  };
  for (const coin_case& c : cases) {
    party.coins = c.start;
    change_coins(c.delta);
    EXPECT_EQ(party.coins, c.result) << c.start << " + " << c.delta;
  }
}

TEST_F(Party, Quests) {
  struct quest_case {
    uint8_t start;
    int8_t asked;
    uint8_t result;
    std::vector<std::string> lines;
  };
  const std::string added = "A new quest has been added to your list.";
  const std::string how = "  (To see your quest list, press the Journal button.)";
  // Each row is the start state, the state asked for, the result and the lines. Reaching 1 from 0,
  // or 2 from 0 or 1, announces a new quest; 3 announces completion only when coming from 2. State
  // 4 is silent and does not replace 3, while 0 and 5 are ignored.
  const quest_case cases[] = {
      {0, 1, 1, {added, how}},
      {1, 1, 1, {}},
      {0, 2, 2, {added, how}},
      {1, 2, 2, {added, how}},
      {2, 2, 2, {}},
      {0, 3, 3, {}},
      {2, 3, 3, {"A quest has been completed."}},
      {3, 3, 3, {}},
      {2, 4, 4, {}},
      {3, 4, 3, {}},
      {2, 5, 2, {}},
      {2, 0, 2, {}},
  };
  for (const quest_case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.start) << " -> " << int(c.asked));
    party.quest_state[7] = c.start;
    message_watch watch;
    toggle_quest(7, c.asked, true);
    EXPECT_EQ(party.quest_state[7], c.result);
    EXPECT_EQ(watch.lines(), c.lines);
    for (int16_t kind : watch.kinds()) EXPECT_EQ(kind, message_debug);
  }
  // Going from 0 to 1 would normally print two lines, so the silence below comes from the last
  // argument alone. The state still changes.
  party.quest_state[7] = 0;
  message_watch quiet;
  toggle_quest(7, 1, false);
  EXPECT_EQ(party.quest_state[7], 1);
  EXPECT_TRUE(quiet.lines().empty());
  for (int16_t bad : {0, 100, -1}) {
    message_watch watch;
    toggle_quest(bad, 1, true);
    EXPECT_EQ(watch.lines(), std::vector<std::string>{"Error: Quest out of range."});
  }
}

TEST_F(Party, CrimeLevelsClampAtBothEnds) {
  struct crime_case {
    uint8_t start;
    int16_t delta;
    uint8_t result;
  };
  // A sum past 255 stays at 255 rather than wrapping to its low byte.
  const crime_case cases[] = {{250, 10, 255}, {10, -20, 0}, {0, 5, 5}, {255, 1, 255}, {3, -3, 0}};
  // The function takes no zone and changes the level of the current one; zone 11 is checked
  // afterwards to show that a neighbour stays untouched.
  party.current_zone_num = 12;
  for (const crime_case& c : cases) {
    party.crime_level[12] = c.start;
    change_crime_level(c.delta);
    EXPECT_EQ(party.crime_level[12], c.result) << int(c.start) << " + " << c.delta;
  }
  EXPECT_EQ(party.crime_level[11], 0);
}

TEST_F(Party, SpecialItems) {
  for (int16_t bad : {0, 60, -3}) {
    message_watch watch;
    set_spec_item(bad, 1);
    EXPECT_EQ(watch.lines(), std::vector<std::string>{"Error: Special item out of range."});
  }
  message_watch watch;
  set_spec_item(59, 2);
  EXPECT_EQ(party.special_items[59], 2);
  // 2 - 5 is clamped to 0 and still counts as losing the item. The change of 0 that follows prints
  // nothing, which leaves two lines in all.
  set_spec_item(59, -5);
  EXPECT_EQ(party.special_items[59], 0);
  set_spec_item(59, 0);
  auto lines = watch.lines();
  ASSERT_EQ(lines.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix
  // without depending on the item's name.
  EXPECT_EQ(lines[0].rfind("You gain an item: ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("You lose an item: ", 0), 0u);
  EXPECT_EQ(lines[1].back(), '.');
  // The name is row `item` of the special item names.
  char name[text_row_width];
  text(name, 5, 2);
  // An empty name would let the comparison below pass without proving that the right row was read.
  ASSERT_NE(name[0], 0);
  message_watch named;
  set_spec_item(2, 1);
  set_spec_item(2, -1);
  EXPECT_EQ(named.lines(), (std::vector<std::string>{std::string("You gain an item: ") + name + ".",
                                                      std::string("You lose an item: ") + name + "."}));
  EXPECT_EQ(named.kinds(), (std::vector<int16_t>{message_ordinary, message_ordinary}));
}

TEST_F(Party, TickWrapsAndTests) {
  // The tick runs from 0 to 9999, so one more step returns it to 0.
  party.party_tick = 9999;
  advance_tick();
  EXPECT_EQ(party.party_tick, 0);
  EXPECT_TRUE(tick_is_even());
  party.party_tick = 12;
  EXPECT_TRUE(tick_is_multiple_of(4));
  EXPECT_FALSE(tick_is_multiple_of(5));
  // A divisor of 0 must be answered with false before any remainder is taken, since dividing by
  // zero is undefined.
  EXPECT_FALSE(tick_is_multiple_of(0));
}

TEST_F(Party, ClearZone) {
  std::strcpy(loaded_zone.name, "Mirefold");
  party.current_zone_num = 4;
  party.zone_state[4] = 2;
  message_watch watch;
  // -1 stands for the current zone, here 4, and the notice takes its name from the loaded zone.
  // Clearing 4 again prints nothing, and neither does clearing zone 9, which is not the current
  // one.
  clear_zone(-1);
  EXPECT_EQ(party.zone_state[4], 3);
  clear_zone(4);
  party.zone_state[9] = 1;
  clear_zone(9);
  EXPECT_EQ(party.zone_state[9], 3);
  clear_zone(100);
  EXPECT_EQ(watch.lines(), (std::vector<std::string>{"Mirefold can now be crossed freely.",
                                                      "Error: Zone out of range."}));
  EXPECT_EQ(watch.kinds()[0], message_notice);
}

TEST_F(Party, OneAuraAtATime) {
  message_watch watch;
  set_party_aura(10, 3);
  // Setting the active aura again adds to it: 3 + 2 = 5. A different aura replaces it, starts with
  // its own count and prints the fade lines.
  set_party_aura(10, 2);
  EXPECT_EQ(party_aura_level(10), 5);
  EXPECT_TRUE(watch.lines().empty());
  set_party_aura(13, 4);
  EXPECT_EQ(party.party_aura_type, 13);
  EXPECT_EQ(party_aura_level(13), 4);
  EXPECT_EQ(party_aura_level(10), 0);
  EXPECT_EQ(watch.lines(), (std::vector<std::string>{"Your Battle Aura fades away.",
                                                      "  (Your group can only have one Aura at a time.)"}));
  // 11 is not an aura, so the call must leave the active one and its 4 rounds alone. Three ticks
  // then leave 1, and the fourth ends it.
  set_party_aura(11, 9);
  EXPECT_EQ(party.party_aura_type, 13);
  for (int i = 0; i < 3; i++) tick_party_aura();
  EXPECT_EQ(party.party_aura_rounds, 1);
  tick_party_aura();
  EXPECT_EQ(party.party_aura_type, 0);
  EXPECT_EQ(watch.lines().back(), "Your Protective Aura fades away.");
  EXPECT_EQ(party_aura_particle(9), 3002);
  EXPECT_EQ(party_aura_particle(19), 2003);
}

TEST_F(Party, EachAuraFadesWithItsOwnLine) {
  struct aura_case {
    int16_t type;
    int16_t particle;
    const char* fade;
  };
  const aura_case cases[] = {
      {9, 3002, "Your Mindshield Aura fades away."}, {10, 2005, "Your Battle Aura fades away."},
      {13, 2002, "Your Protective Aura fades away."}, {14, 2004, "Your Elemental Aura fades away."},
      {18, 3003, "Your shield of spines fades away."}, {19, 2003, "Your Aura of Regeneration fades away."},
  };
  for (const aura_case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(party_aura_particle(c.type), c.particle);
    party.party_aura_type = 0;
    party.party_aura_rounds = 0;
    set_party_aura(c.type, 2);
    // Another aura replaces it at once, with this aura's fade line first.
    message_watch replaced;
    // The replacement has to differ from the aura under test, or the rounds would add up without a
    // fade line. The old rounds are not carried over: the count is 6, not 2 + 6 = 8.
    set_party_aura(c.type == 9 ? 10 : 9, 6);
    EXPECT_EQ(replaced.lines(),
              (std::vector<std::string>{c.fade, "  (Your group can only have one Aura at a time.)"}));
    EXPECT_EQ(party.party_aura_rounds, 6);
    // Running out prints the same line, in the ordinary colour.
    party.party_aura_type = c.type;
    // The fields are set directly to skip the replacement lines, and with one round left a single
    // tick ends the aura.
    party.party_aura_rounds = 1;
    message_watch ran_out;
    tick_party_aura();
    EXPECT_EQ(ran_out.lines(), std::vector<std::string>{c.fade});
    EXPECT_EQ(ran_out.kinds(), std::vector<int16_t>{message_ordinary});
    EXPECT_EQ(party.party_aura_type, 0);
  }
  // No aura is active after the loop above, so a type that stays 0 shows that these numbers were
  // refused.
  for (int16_t not_an_aura : {0, 8, 11, 12, 15, 17, 20, -1}) {
    EXPECT_EQ(party_aura_particle(not_an_aura), 0);
    set_party_aura(not_an_aura, 5);
    EXPECT_EQ(party.party_aura_type, 0) << not_an_aura;
  }
}

TEST_F(Party, ZoneBits) {
  // The last argument is 0 to mark the creature dead and 1 to clear the mark.
  set_zone_creature_dead(99, 135, 0);
  set_zone_object_flag(99, 303);
  EXPECT_TRUE(zone_creature_dead(99, 135));
  EXPECT_FALSE(zone_creature_dead(99, 134));
  EXPECT_TRUE(zone_object_flag(99, 303));
  // Flags are packed eight to a byte, lowest bit first: 135 = 16 * 8 + 7 is the top bit of byte
  // 16, and 303 = 37 * 8 + 7 that of byte 37.
  EXPECT_EQ(party.dead_creature_bits[99][16], 0x80);
  EXPECT_EQ(party.object_flags[99][37], 0x80);
  set_zone_creature_dead(99, 135, 1);
  EXPECT_FALSE(zone_creature_dead(99, 135));
}

// The aura shows on every living member as one rising particle of its kind.
TEST_F(Party, AnAuraGivesEveryLivingMemberItsParticle) {
  // Type 0 makes slots 0 and 2 living members, while slot 1 between them stays empty as the reset
  // left it.
  for (int n : {0, 2}) creatures[n].type = 0;
  set_party_aura(9, 3);
  set_party_aura(11, 3);  // no aura: no particle
  for (int n : {0, 2}) {
    EXPECT_EQ(creatures[n].particles[0].kind, 3002) << n;
    EXPECT_EQ(creatures[n].particles[0].life, 35);
    EXPECT_EQ(creatures[n].particles[0].rise_speed, 20);
    // A negative kind marks a free particle slot, so this shows that aura 9 added one particle and
    // 11 added none.
    EXPECT_LT(creatures[n].particles[1].kind, 0);
  }
  EXPECT_LT(creatures[1].particles[0].kind, 0) << "an empty slot gets none";
  set_party_aura(10, 3);
  // The new aura's particle takes the next free slot, because changing auras does not remove the
  // old one's particle from slot 0.
  EXPECT_EQ(creatures[0].particles[1].kind, 2005);
  for (int n : {0, 2}) reset_creature(creatures[n]);
}

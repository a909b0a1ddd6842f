// The creation screen on the headless backend, in Dunmarrow with the demo's
// library: the prices of levels, which kinds can be made, making a creation,
// managing, absorbing and dismissing one.
#include <string>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "core/groups.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "draw_test_support.h"
#include "ui/window_slots.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/scenario_library.h"
#include "core/text_tables.h"
#include "core/zone_entry.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/statistics.h"
#include "platform/headless.h"
#include "platform/windows_calls.h"
#include "tests/demo_campaign_fixture.h"
#include "ui/action_bar.h"
#include "ui/creation_screen.h"
#include "ui/message_area.h"
#include "ui/play_input.h"
#include "ui/text_entry.h"
#include "ui/text_field.h"

namespace {

constexpr int16_t binder = 0;
// Creature types and creation entries are numbered apart: an entry is an index into
// creation_types, which holds the creature type.
constexpr int16_t fire_mote = 10;  // entry 0
// Indexes into a creature's statistics for two of the binding skills that creations require.
constexpr int16_t fire_binding = 15, battle_binding = 16;

// Compares only the start of each line, so a test can give the first part of a message that runs
// on to the next line.
bool message_shown(const std::string& line) {
  for (const char* shown : text_lines)
    if (std::string(shown).rfind(line, 0) == 0) return true;
  return false;
}

struct CreationScreen : demo_campaign_fixture {
  void SetUp() override {
    demo_campaign_fixture::SetUp();
    open_draw_test_window();
    use_generated_art();
    init_screen_windows();
    init_screen_rects();
    init_button_rects();
    // A fixed seed and a fixed clock give every test the same random numbers and the same time to
    // start from.
    seed_random(7);
    now_ms = 400000;
    ASSERT_TRUE(create_summoned_creature(-1, -1, binder, 0, 0));
    enter_zone(0, 1);
    screen_mode = screen_exploring;
    game_mode = mode_none;
    clear_message_area();
    creature_record& m = creatures[0];
    // Statistics 80 to 95 hold the learned kinds, each covering two entries, so entry 0 belongs to
    // 80 and entry 30 to 95. All are cleared and only the first is given back, which leaves Fire
    // Mote as the one kind a test can make unless it teaches more.
    for (int s = 80; s < 96; s++) m.statistics[s] = 0;
    m.statistics[80] = 1;
    m.statistics[fire_binding] = 1;
    // Thirty essence pays for a Fire Mote at 10 and the levels preselected for it at 3, and leaves
    // 17.
    m.essence = m.max_essence = 30;
  }
  void TearDown() override {
    for (int16_t id : {window_creation, window_text_entry}) close_window(id);
    game_mode = mode_none;
    demo_campaign_fixture::TearDown();
  }
  static creature_record& main_char() { return creatures[0]; }
  static bool window_open_now() { return window_is_open(window_creation); }
  // Clicks the middle of the rect. A key of -1 marks a mouse click; ok and cancel below send a key
  // instead, and their position of 0, 0 plays no part.
  static void click(const RECT& r, int16_t key = -1) {
    handle_creation_screen_click(static_cast<int16_t>((r.left + r.right) / 2),
                                 static_cast<int16_t>((r.top + r.bottom) / 2), key);
  }
  static void ok() { handle_creation_screen_click(0, 0, 100); }
  static void cancel() { handle_creation_screen_click(0, 0, 101); }
  // The left box of a row buys a level and the right box gives one back.
  static void plus(int i) { click(creation_row_left_rects[i]); }
  static void minus(int i) { click(creation_row_right_rects[i]); }
  // Opens the screen to make a creation in slot 1 and picks the kind box of row j.
  static void choose_row(int j) {
    // The second argument chooses between making, 0, and managing, 1. The third is the party slot.
    open_creation_screen(mode_none, 0, 1);
    // A failed ASSERT in a helper returns only from the helper, so the test calling it still runs
    // on.
    ASSERT_EQ(game_mode, mode_creation);
    click(creation_type_rects[j][0]);
  }
  // A creation of entry k made with nothing bought, as party member `slot`.
  static creature_record& made(int16_t slot, int16_t k) {
    // This goes round the screen and costs the main character no essence. Tests can therefore
    // compare essence with what it was before the call.
    EXPECT_TRUE(create_summoned_creature(-1, -1, creation_types[k], slot, 1));
    return creatures[slot];
  }
};

struct price_case {
  int16_t entry;
  int16_t prices[creation_max_level];
};

// The price of each level, the screen's total and what a creation holding
// those levels ties up are one figure.
TEST_F(CreationScreen, LevelPricesAreOneTableForTheScreenTheReserveAndTheRefund) {
  // The prices fit cost / 15 + 1 + level / 2 in whole numbers. A cost of 90 gives 6 + 1 + 0 = 7
  // for the first level and 6 + 1 + 4 = 11 for the eighth. Costs of 10 and 8 both divide to 0, so
  // their rows are equal.
  const price_case cases[] = {
      {0, {1, 2, 2, 3, 3, 4, 4, 5}},           // cost 10
      {9, {15, 16, 16, 17, 17, 18, 18, 19}},   // cost 220
      {10, {1, 2, 2, 3, 3, 4, 4, 5}},          // cost 8
      {29, {17, 18, 18, 19, 19, 20, 20, 21}},  // cost 240
      {5, {7, 8, 8, 9, 9, 10, 10, 11}},        // cost 90
  };
  for (const price_case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The screen's own variables are set by hand, so its price functions run here without a
    // window.
    creation_screen_kind = creation_improving;
    creation_slot = 1;
    selected_creation = c.entry;
    int total = creation_essence_costs[c.entry];
    for (int level = 1; level <= creation_max_level; level++) {
      EXPECT_EQ(creation_upgrade_cost(0, static_cast<int16_t>(level)), c.prices[level - 1]) << "level " << level;
      EXPECT_EQ(creation_upgrade_cost(3, static_cast<int16_t>(level)), c.prices[level - 1]) << "any statistic";
      total += c.prices[level - 1];
    }
    for (int i = 0; i < 4; i++) creation_base_levels[i] = creation_added_levels[i] = 0;
    // All eight levels go into one statistic, so the total is the base cost plus the whole price
    // row. For entry 0 that is 10 + 24 = 34.
    creation_added_levels[1] = creation_max_level;
    EXPECT_EQ(creation_essence_cost(), total);
    creature_record& creation = made(1, c.entry);
    creation.bought_levels[1] = creation_max_level;
    EXPECT_EQ(get_creation_essence_cost(creation), total) << "the reserve is what was paid";
    creation_added_levels[1] = 0;
    // The next entry is made in the same slot, which has to be free by then.
    reset_creature(creation);
  }
}

TEST_F(CreationScreen, OpeningNeedsALearnedKindThatCanBeMade) {
  creature_record& m = main_char();
  m.statistics[80] = 0;
  open_creation_screen(mode_none, 0, 1);
  EXPECT_FALSE(window_open_now());
  EXPECT_TRUE(message_shown("Create Creature: You haven't learned to make any creations yet."));

  m.statistics[80] = 1;
  // One less than the 10 that entry 0 costs, the only kind learned at this point.
  m.essence = 9;
  open_creation_screen(mode_none, 0, 1);
  EXPECT_FALSE(window_open_now());
  EXPECT_TRUE(message_shown("Create Creature: You don't have enough essence or Binding skill to"));

  m.essence = 30;
  m.statistics[81] = 1;   // Howler's kind, cost 28: affordable
  m.statistics[82] = 3;   // needs Fire Binding 2
  m.statistics[90] = 1;   // needs Magic Binding 1
  m.statistics[84] = 1;   // cost 150
  m.statistics[fire_binding] = 3;
  open_creation_screen(mode_none, 0, 1);
  ASSERT_TRUE(window_open_now());
  // Level 1 of a kind opens the first of its two entries: statistic 81 gives entry 2 but not 3. At
  // level 3 statistic 82 has opened both, so entries 4 and 5 fail on essence and on skill instead
  // of on learning.
  const int16_t expected[][2] = {{0, creation_can_make},        {1, creation_not_learned},
                                 {2, creation_can_make},        {3, creation_not_learned},
                                 {4, creation_essence_too_low}, {5, creation_skill_too_low},
                                 {8, creation_essence_too_low}, {20, creation_skill_too_low},
                                 {30, creation_not_learned}};
  for (const auto& e : expected) EXPECT_EQ(creation_availability[e[0]], e[1]) << "entry " << e[0];
  open_creation_screen(mode_none, 0, 2);
  EXPECT_EQ(creation_slot, 1) << "one screen at a time";
}

TEST_F(CreationScreen, MakingAFireMoteFromTheEdgeCaseOfThirtyEssence) {
  creature_record& m = main_char();
  choose_row(0);
  EXPECT_EQ(selected_creation, 0);
  ok();
  ASSERT_EQ(creation_screen_kind, creation_improving);
  EXPECT_EQ(creation_added_levels[2], 2) << "two levels of Intelligence come preselected";
  // The base cost of 10 and the two preselected levels at 1 and 2 are taken as soon as the kind is
  // chosen, before the creation exists.
  EXPECT_EQ(m.essence, 30 - 10 - 1 - 2);
  EXPECT_EQ(creatures[1].type, -1) << "the slot stays free until OK";
  ok();
  EXPECT_EQ(game_mode, mode_none);
  EXPECT_FALSE(window_open_now());
  const creature_record& c = creatures[1];
  ASSERT_EQ(c.type, fire_mote);
  EXPECT_EQ(c.attitude, 1);
  const int16_t level = static_cast<int16_t>(scen_library.creature_types[fire_mote].cr_base_level + 1 + 1);
  EXPECT_EQ(c.level, level);
  // A creation starts with the experience of its level, 1000 for each level after the first, so
  // level 3 has 2000.
  EXPECT_EQ(c.experience, (level - 1) * 1000);
  // Each statistic starts at half the level, and at least 1, with the bought levels added on top.
  EXPECT_EQ(c.statistics[2], 2 + level / 2);
  EXPECT_EQ(c.statistics[0], std::max(1, level / 2));
  EXPECT_EQ(c.bought_levels[2], 2);
  EXPECT_EQ(c.skill_points, 2);
  EXPECT_EQ(m.essence, 17) << "the essence stays spent";
  // The creation ties up 10 + 1 + 2 = 13, exactly what is missing from the 30.
  EXPECT_EQ(get_creation_essence_cost(c), 13);
  EXPECT_TRUE(message_shown("Make Creation: Fire Mote successfully created!"));
  EXPECT_TRUE(message_shown("  Essence used: 13. (Essence is gone until the creation is dead/absorbed.)"));
}

TEST_F(CreationScreen, TheNewCreationsLevelExperienceAndStatisticsAreHeld) {
  creature_record& m = main_char();
  m.statistics[80] = 30;
  m.statistics[fire_binding] = 30;
  // Close enough to the 16-bit limit that the levels added on top would pass 32767. The experience
  // and statistics worked out from such a level need limits of their own.
  scen_library.creature_types[fire_mote].cr_base_level = 32760;
  choose_row(0);
  ok();
  ok();
  const creature_record& c = creatures[1];
  ASSERT_EQ(c.type, fire_mote);
  EXPECT_EQ(c.level, 32767);
  EXPECT_EQ(c.experience, max_experience);
  for (int i = 0; i < 4; i++) EXPECT_EQ(c.statistics[i], max_stat_value) << i;
}

TEST_F(CreationScreen, LevelsStopAtEightAndAtTheEssenceLeft) {
  creature_record& m = main_char();
  m.essence = m.max_essence = 60;
  choose_row(0);
  ok();
  // Ten presses are two more than a statistic can take, and the last two must cost nothing.
  for (int k = 0; k < 10; k++) plus(0);
  EXPECT_EQ(creation_added_levels[0], creation_max_level);
  EXPECT_EQ(m.essence, 60 - 10 - 3 - (1 + 2 + 2 + 3 + 3 + 4 + 4 + 5));
  minus(0);
  EXPECT_EQ(creation_added_levels[0], 7);
  EXPECT_EQ(m.essence, 60 - 10 - 3 - 24 + 5) << "the eighth level's price back";
  const int16_t left = m.essence;
  // There are 28 essence now. Eight levels cost 24 and leave 4, so twenty presses run into the end
  // of both the levels and the useful essence.
  for (int k = 0; k < 20; k++) plus(3);
  EXPECT_LE(m.essence, left);
  EXPECT_GE(m.essence, 0);
  EXPECT_LT(m.essence, creation_upgrade_cost(3, static_cast<int16_t>(creation_added_levels[3] + 1)))
      << "a level is bought only while the essence pays for it";
  cancel();
  EXPECT_EQ(m.essence, 60) << "Cancel gives everything back";
  EXPECT_EQ(creatures[1].type, -1);
}

TEST_F(CreationScreen, AKindThatCannotBeMadeIsNeverMade) {
  creature_record& m = main_char();
  // Entry 30 is picked by OK alone when known; it still needs its skill.
  m.statistics[95] = 1;
  m.statistics[battle_binding] = 0;
  open_creation_screen(mode_none, 0, 1);
  ok();
  // The refused OK leaves the screen at choosing, and no essence has been taken.
  EXPECT_EQ(creation_screen_kind, creation_choosing);
  EXPECT_EQ(m.essence, 30);
  char expected[256];
  std::snprintf(expected, sizeof expected,
                "You don't have enough Battle Binding skill (you need %d) to make this creation.", 1);
  EXPECT_STREQ(creation_help_text, expected);
  // A box whose kind cannot be made selects nothing.
  m.statistics[82] = 1;
  // Row 2 is entry 4, which costs more than the 30 essence there is. The click must keep the
  // earlier choice of entry 30.
  click(creation_type_rects[2][0]);
  EXPECT_EQ(selected_creation, 30);
  cancel();
  EXPECT_FALSE(window_open_now());
  EXPECT_EQ(m.essence, 30);
}

TEST_F(CreationScreen, TheMakingFailsWithItsMessagesAndGivesTheEssenceBack) {
  creature_record& m = main_char();
  // Slots 2 to 6 get entries 4, 6, 8, 10 and 12. Together with the main character's own type that
  // makes six, so a Fire Mote would be the seventh.
  for (int16_t slot = 2; slot < 7; slot++) made(slot, static_cast<int16_t>(2 * slot));  // five other kinds
  choose_row(0);
  ok();
  ok();
  EXPECT_EQ(creatures[1].type, -1);
  // The price was taken when the kind was chosen, so a making that fails at the last step has to
  // return it.
  EXPECT_EQ(m.essence, 30);
  EXPECT_TRUE(message_shown("Make Creation: You can only have at most six different types of"));

  // Two types fewer, so that the next attempt gets past the limit on types and fails for another
  // reason.
  reset_creature(creatures[5]);
  reset_creature(creatures[6]);
  choose_row(0);
  ok();
  made(1, 2);  // the slot taken meanwhile
  ok();
  // The creature that took the slot while the screen was open must not be overwritten.
  EXPECT_EQ(creatures[1].type, creation_types[2]);
  EXPECT_EQ(m.essence, 30);
  EXPECT_TRUE(message_shown("Make Creation: Not enough room near your character."));
}

TEST_F(CreationScreen, ManagingBuysWithSkillPointsAndKeepsOnOk) {
  creature_record& m = main_char();
  creature_record& c = made(1, 0);
  c.skill_points = 1;
  c.bought_levels[0] = 2;
  const int16_t strength = c.statistics[0];
  open_creation_screen(mode_none, 1, 1);
  ASSERT_EQ(creation_screen_kind, creation_managing);
  EXPECT_EQ(cost_at_open, 10) << "the base cost: the total shown is what this visit adds";
  plus(0);
  plus(0);  // one skill point only
  EXPECT_EQ(creation_added_levels[0], 1);
  EXPECT_EQ(m.essence, 30 - 2) << "the third level's price";
  cancel();
  EXPECT_EQ(m.essence, 30);
  // Bought levels are only written to the creation on OK. Until then they are kept in
  // creation_added_levels, which is why Cancel has just the essence to undo.
  EXPECT_EQ(c.bought_levels[0], 2);

  open_creation_screen(mode_none, 1, 1);
  plus(0);
  ok();
  EXPECT_EQ(c.bought_levels[0], 3);
  EXPECT_EQ(c.statistics[0], strength + 1);
  EXPECT_EQ(c.skill_points, 0);
  EXPECT_EQ(m.essence, 28);
  // The base cost of 10 and three levels at 1, 2 and 2.
  EXPECT_EQ(get_creation_essence_cost(c), 15);
}

TEST_F(CreationScreen, ACompanionPaysNothingButStillNeedsSkillPoints) {
  creature_record& m = main_char();
  creature_record& c = made(1, 0);
  // Having joined the party makes it a companion, for which the base cost and the levels are free.
  c.joined_party = 1;
  c.skill_points = 2;
  open_creation_screen(mode_none, 1, 1);
  EXPECT_EQ(creation_base_cost(), 0);
  // Three presses with two skill points: the third is refused although nothing has to be paid.
  for (int k = 0; k < 3; k++) plus(1);
  EXPECT_EQ(creation_added_levels[1], 2);
  EXPECT_EQ(m.essence, 30);
  ok();
  EXPECT_EQ(c.bought_levels[1], 2);
}

TEST_F(CreationScreen, AbsorbingGivesBackHalfAndACharmedOneStays) {
  creature_record& m = main_char();
  // With the essence at 0 and the maximum far above the refund, the final value is the refund
  // alone, with nothing cut off.
  m.essence = 0;
  m.max_essence = 200;
  creature_record& c = made(1, 23);  // cost 75
  c.status_levels[status_charmed] = 1;
  open_creation_screen(mode_none, 1, 1);
  click({342, 205, 622, 223});
  EXPECT_FALSE(window_open_now());
  EXPECT_EQ(c.type, creation_types[23]);
  EXPECT_TRUE(message_shown("Absorb Creation: You can't absorb a charmed creation."));

  c.status_levels[status_charmed] = 0;
  open_creation_screen(mode_none, 1, 1);
  click({342, 205, 622, 223});
  // The absorbed creation may still be going through its death or may already have left its slot,
  // and either is accepted.
  EXPECT_TRUE(is_creature_dying(c) || c.type == -1);
  // Half of 75, rounded down.
  EXPECT_EQ(m.essence, 37);
}

TEST_F(CreationScreen, ACompanionIsDismissedAndStoredByItsId) {
  creature_record& c = made(1, 0);
  c.joined_party = 1;
  c.character_id = 20;
  open_creation_screen(mode_none, 1, 1);
  // The same button that absorbs a creation dismisses a companion.
  click({342, 205, 622, 223});
  EXPECT_EQ(c.type, -1);
  // The dismissal is also kept in the campaign's flags, so it outlasts the emptied slot.
  EXPECT_EQ(get_sdf(101, 11), 1);
  EXPECT_TRUE(message_shown("Dismiss Character: It walks off, no doubt to return to where it came from."));
}

TEST_F(CreationScreen, TheCreationFollowsItsPlaceInTheParty) {
  made(1, 0);
  // Slot 2 stays empty, so moving up from 3 has to pass over it and trade places with slot 1.
  made(3, 2);
  clear_group();  // as entering the next zone puts them in the party's group
  open_creation_screen(mode_none, 1, 3);
  click({520, 184, 560, 203});
  // The screen follows the creation it was showing, so creation_slot changes together with the
  // creature's place.
  EXPECT_EQ(creation_slot, 1);
  EXPECT_EQ(creatures[1].type, creation_types[2]);
  click({557, 184, 597, 203});
  EXPECT_EQ(creation_slot, 3);
  click({557, 184, 597, 203});
  EXPECT_EQ(creation_slot, 3) << "the last member goes no further";
  screen_mode = screen_combat;
  // The same click that moved the creation before now changes nothing and only explains itself in
  // the help line.
  click({520, 184, 560, 203});
  EXPECT_EQ(creation_slot, 3);
  EXPECT_STREQ(creation_help_text, "You can't change the party order during combat.");
  screen_mode = screen_exploring;
}

TEST_F(CreationScreen, TheNameLineRenamesTheCreationOverTheScreen) {
  creature_record& c = made(2, 0);
  open_creation_screen(mode_none, 1, 2);
  click({152, 74, 337, 90});
  ASSERT_EQ(game_mode, mode_text_entry);
  // The name is put straight into the field, since typing is not what is tested here.
  set_text_field_text(name_entry_field, "Ember");
  handle_text_entry_click(0, 0, 100);
  EXPECT_STREQ(c.name, "Ember");
  EXPECT_EQ(game_mode, mode_creation) << "back on the creation screen";
  EXPECT_TRUE(window_open_now());
}

TEST_F(CreationScreen, EscapeCancelsFromThePlayersKeys) {
  creature_record& m = main_char();
  ptk_headless_release_all_keys();
  handle_play_input();  // the first poll only reads what is held
  choose_row(0);
  // This goes on to the second step, where 13 essence are already spent, so that Escape has
  // something to give back.
  ok();
  ptk_headless_set_key(VK_ESCAPE, true);
  handle_play_input();
  ptk_headless_release_all_keys();
  handle_play_input();
  EXPECT_EQ(game_mode, mode_none);
  EXPECT_EQ(m.essence, 30);
  EXPECT_EQ(creatures[1].type, -1);
}

// The demo's promise: a new Binder in the village makes a creation from the
// action bar.
TEST_F(CreationScreen, ABinderMakesACreationInTheVillage) {
  creature_record& m = main_char();
  // The fixture's cleared kinds are replaced by those the library gives a Binder, so the test
  // depends on the demo's own data.
  for (int s = 80; s < 96; s++) m.statistics[s] = scen_library.creature_types[binder].cr_statistic[s];
  m.statistics[fire_binding] = 2;  // the Binder's preset
  // The maxima depend on the statistics just changed, so they are worked out before the essence is
  // filled up.
  recompute_creature_maxima(m);
  restore_energy_essence(m, 0, 500, false);
  ASSERT_GE(m.essence, creation_essence_costs[0]);
  // The bar is rebuilt first so that its buttons match the new skills. The screen is then opened
  // through the bar, not by calling open_creation_screen.
  update_action_buttons();
  click_button_bar(0, 0, 0);
  ASSERT_EQ(game_mode, mode_creation);
  click(creation_type_rects[0][0]);
  ok();
  ok();
  EXPECT_EQ(creatures[1].type, fire_mote);
  // The Binder and the new Fire Mote.
  EXPECT_EQ(count_live_party_before(-1), 2);
}

}  // namespace

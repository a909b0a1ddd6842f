// The spell choice on the headless backend: which spells can be chosen by
// school, level and energy, what OK does in each kind, and its keys.
#include <string>

#include "character_screen_support.h"
#include "core/modes.h"
#include "core/scenario_library.h"
#include "creatures/creature_table.h"
#include "platform/headless.h"
#include "platform/windows_calls.h"
#include "ui/message_area.h"
#include "ui/play_input.h"
#include "ui/spell_choice.h"

namespace {

// Indexes into a creature's statistics for the three school skills that these tests vary.
constexpr int16_t battle_magic = 9, mental_magic = 10, healing_craft = 18;

// Matches from the start of a line only, since rfind with position 0 cannot match further in.
// Extra text after the wanted words does not matter.
bool message_shown(const std::string& line) {
  for (const char* shown : text_lines)
    if (std::string(shown).rfind(line, 0) == 0) return true;
  return false;
}

struct SpellChoice : character_screen_test {
  void SetUp() override {
    character_screen_test::SetUp();
    construct_scen_library_2();
    clear_message_area();
  }
  void TearDown() override {
    // Tests here overwrite costs and types in scen_library_2, so it is built anew on both sides of
    // each test and no change reaches the next one.
    construct_scen_library_2();
    character_screen_test::TearDown();
  }
  // A main character knowing every spell, with these school skills.
  creature_record& caster(int16_t battle, int16_t mental, int16_t healing) {
    creature_record& c = make_main_character(0, 44);
    // Spell button n goes with statistic 40 + n: button 1 is refused once statistic 41 is 0.
    // Setting 40 to 79 to 1 makes all the spells known.
    for (int s = 40; s < 80; s++) c.statistics[s] = 1;
    // Clears the skills first, so that only the three arguments below decide what the schools
    // allow.
    for (int s : {9, 10, 11, 18}) c.statistics[s] = 0;
    c.statistics[battle_magic] = battle;
    c.statistics[mental_magic] = mental;
    c.statistics[healing_craft] = healing;
    // With 10 of each, a cost of 11 is just out of reach.
    c.energy = 10;
    c.essence = 10;
    return c;
  }
  // Clicks the middle of a button. The last argument is the key, and -1 stands for a plain mouse
  // click. Keys from 200 up pick a button, 100 is OK and 101 is Cancel.
  static void click_button(int n) {
    const RECT& r = spell_button_rects[n];
    handle_spell_choice_click(static_cast<int16_t>((r.left + r.right) / 2),
                              static_cast<int16_t>((r.top + r.bottom) / 2), -1);
  }
};

struct pick_case {
  const char* what;
  int16_t battle, mental, healing;
  int button;
  bool chosen;
};

TEST_F(SpellChoice, OnlySpellsTheSchoolLevelAllowsCanBeChosen) {
  const pick_case cases[] = {
      {"Firebolt needs Battle Magic 1", 1, 0, 0, 0, true},
      {"Scorch needs Battle Magic 2", 1, 0, 0, 2, false},
      {"Scorch at Battle Magic 2", 2, 0, 0, 2, true},
      {"Purifying Rain needs 9", 8, 0, 0, 9, false},
      {"Purifying Rain at 9", 9, 0, 0, 9, true},
      {"Daze with no Mental Magic", 5, 0, 0, 10, false},
      {"Daze at Mental Magic 1", 0, 1, 0, 10, true},
      {"Mass Restore at Healing Craft 9", 0, 0, 9, 39, true},
      {"Heal at Healing Craft 2", 0, 0, 2, 33, false},
  };
  for (const pick_case& c : cases) {
    SCOPED_TRACE(c.what);
    caster(c.battle, c.mental, c.healing);
    open_spell_choice(mode_none, 0, 1);
    click_button(c.button);
    EXPECT_EQ(chosen_spell_button, c.chosen ? c.button : -1);
    // The key must agree with the click: an allowed spell stays chosen instead of being switched
    // off, and a refused one still leaves -1.
    handle_spell_choice_click(0, 0, 200 + c.button);  // the key of the button
    EXPECT_EQ(chosen_spell_button, c.chosen ? c.button : -1);
    close_spell_choice(1);
  }
}

TEST_F(SpellChoice, UnknownOrUnaffordableSpellsCannotBeChosen) {
  creature_record& c = caster(9, 9, 9);
  c.statistics[41] = 0;  // Burning Spray not learned
  // One more than the caster's 10 energy, so button 2 is refused by energy. The next line does the
  // same to button 3 by essence.
  scen_library_2.ability_types[spell_table[2].ability].ab_energy_cost = 11;
  scen_library_2.ability_types[spell_table[3].ability].ab_essence_cost = 11;
  open_spell_choice(mode_none, 0, 0);
  for (int n : {1, 2, 3}) {
    click_button(n);
    EXPECT_EQ(chosen_spell_button, -1) << n;
  }
  click_button(4);
  EXPECT_EQ(chosen_spell_button, 4);
  click_button(30);
  EXPECT_EQ(chosen_spell_button, 30) << "a second choice replaces the first";
}

TEST_F(SpellChoice, OkFillsTheQuickSpellSlotAndCancelDropsTheChoice) {
  creature_record& c = caster(3, 0, 0);
  // The second argument is the kind: 0 assigns a quick spell to the slot given third, 1 casts.
  open_spell_choice(mode_none, 0, 2);
  EXPECT_EQ(game_mode, mode_spell_choice);
  click_button(3);
  handle_spell_choice_click(0, 0, 101);
  EXPECT_EQ(game_mode, mode_none);
  EXPECT_FALSE(window_open(window_spell_choice));
  EXPECT_EQ(c.quick_spells[2], -1);

  open_spell_choice(mode_none, 0, 2);
  click_button(3);
  handle_spell_choice_click(0, 0, 100);
  EXPECT_EQ(game_mode, mode_none);
  // The slot holds the button number 3, not the statistic 43.
  EXPECT_EQ(c.quick_spells[2], 3);
  EXPECT_TRUE(message_shown("New Quickspell assigned. (To change it later, right-click the button.)"));

  open_spell_choice(mode_none, 0, 7);  // no such slot
  click_button(0);
  handle_spell_choice_click(0, 0, 100);
  EXPECT_EQ(game_mode, mode_none);
  // Slot 2 is left out because it still holds the 3 assigned above.
  for (int16_t q : {c.quick_spells[0], c.quick_spells[1], c.quick_spells[3]}) EXPECT_EQ(q, -1);

  open_spell_choice(mode_none, 0, 0);
  handle_spell_choice_click(0, 0, 100);  // nothing chosen
  EXPECT_EQ(c.quick_spells[0], -1);
}

TEST_F(SpellChoice, CastingATargetedSpellLeavesTheTargetingMode) {
  creature_record& c = caster(1, 0, 0);
  screen_mode = screen_combat;
  scen_library_2.ability_types[spell_table[0].ability].ab_abil_type = 1;
  open_spell_choice(mode_none, 1, 0);
  click_button(0);
  handle_spell_choice_click(0, 0, 100);
  EXPECT_FALSE(window_open(window_spell_choice));
  EXPECT_EQ(game_mode, mode_target_any);
  EXPECT_EQ(c.number_of_ability_being_used, spell_table[0].ability);
  // The cast leaves a targeting mode behind, so the mode is put back by hand.
  game_mode = mode_none;
}

TEST_F(SpellChoice, EscapeDropsAndReturnApplies) {
  creature_record& c = caster(1, 0, 0);
  ptk_headless_release_all_keys();
  handle_play_input();  // the first poll only reads what is held
  // Escape has to come first: slot 1 must still be -1 after it, and Return then fills it with 0,
  // the number of the chosen button.
  for (int key : {VK_ESCAPE, VK_RETURN}) {
    open_spell_choice(mode_none, 0, 1);
    click_button(0);
    ptk_headless_set_key(key, true);
    handle_play_input();
    // Letting go and polling once more makes the next round's key count as a new press.
    ptk_headless_release_all_keys();
    handle_play_input();
    EXPECT_EQ(game_mode, mode_none) << key;
    EXPECT_EQ(c.quick_spells[1], key == VK_RETURN ? 0 : -1) << key;
  }
}

}  // namespace

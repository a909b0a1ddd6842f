// The action bar: button codes by mode, the spell numbering, clicks with
// their refusals, the formation button and the press flashes.
#include <gtest/gtest.h>

#include <string>

#include "core/main_loop.h"
#include "core/party.h"
#include "creatures/creature_record.h"
#include "platform/headless.h"
#include "ui/action_bar.h"
#include "ui/inventory_screen.h"
#include "ui/message_area.h"
#include "ui/window_slots.h"

namespace {

// The bar works on globals, so SetUp builds the same starting state before each test. Creature 0
// stands in as the main character, alive with 50 health and with -1 for no default attack spell,
// which the click tests depend on. TearDown clears that creature and returns to the title screen,
// so later tests don't inherit a living party.
class ActionBar : public ::testing::Test {
 protected:
  void SetUp() override {
    ptk_select_headless(true);
    ptk_headless_release_all_keys();
    init_button_rects();
    for (creature_record& c : creatures) reset_creature(c);
    creatures[0].type = 45;
    creatures[0].attitude = 0;
    creatures[0].health = 50;
    creatures[0].default_attack_spell = -1;  // as a new creature has it
    party = party_record();
    carried_item = item_record();
    screen_mode = screen_exploring;
    game_mode = 0;
    clear_message_area();
    next_text_line = 0;
  }
  void TearDown() override {
    reset_creature(creatures[0]);
    screen_mode = screen_title;
  }
  // Cuts the padding spaces from a message line so it can be compared with plain text. On a line
  // of spaces alone, find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is an
  // empty string.
  static std::string line(int i) {
    std::string text = text_lines[i];
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // The centre of button i, relative to the bar.
  static POINT centre(int i) {
    const RECT& r = action_button_rects[i];
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
};

TEST_F(ActionBar, SpellRowsAndButtonCodes) {
  // Ten spells make a row, and one code is skipped between rows, so the code is spell + 11 + spell
  // / 10. Spell 19 gives 19 + 11 + 1 = 31, and spell 20 gives 20 + 11 + 2 = 33, which leaves 32 as
  // a gap.
  struct spell_case {
    int16_t spell, code;
  } cases[] = {{0, 11}, {9, 20}, {10, 22}, {19, 31}, {20, 33}, {30, 44}, {39, 53}};
  for (const spell_case& c : cases) {
    EXPECT_EQ(spell_to_button(c.spell), c.code) << c.spell;
    EXPECT_EQ(button_to_spell(c.code), c.spell) << c.code;
  }
  // The gaps between the rows must not map to a neighbouring spell; 10 and 54 are the codes just
  // outside the two ends.
  for (int16_t gap : {21, 32, 43, 10, 54, 9})
    EXPECT_EQ(button_to_spell(gap), -1) << gap;
  EXPECT_EQ(spell_to_button(-1), -1);
  EXPECT_EQ(spell_to_button(40), -1);
}

TEST_F(ActionBar, CodesFollowTheMode) {
  update_action_buttons();
  EXPECT_EQ(action_button_codes[0], 1);   // make a creation while exploring
  EXPECT_EQ(action_button_codes[1], 64);  // "Default: Spell"
  EXPECT_EQ(action_button_codes[7], 2);   // the journal
  EXPECT_EQ(action_button_codes[6], 4);
  EXPECT_EQ(action_button_codes[8], 9);   // an empty quick spell slot
  EXPECT_EQ(action_button_codes[12], 59);
  EXPECT_EQ(action_button_states[2], 2);  // no battle spell known: greyed
  EXPECT_EQ(side_button_pictures[2], party.formation + 2);
  screen_mode = screen_combat;
  // The codes are worked out by this call, so a change of mode shows on the bar after it has run
  // again.
  update_action_buttons();
  EXPECT_EQ(action_button_codes[0], 0);  // the weapon, none equipped
  EXPECT_EQ(action_button_states[0], 1);
  EXPECT_EQ(action_button_codes[7], 3);  // attack
}

TEST_F(ActionBar, ClickRefusalsAndTheUnsetDefaultSpell) {
  update_action_buttons();
  EXPECT_FALSE(click_button_bar(50, 50, -1));  // a see-through corner
  // With an item in hand the click still counts as handled, so it can't fall through to whatever
  // lies under the bar.
  carried_item.item_type = 3;
  POINT p = centre(1);
  EXPECT_TRUE(click_button_bar(p.x, p.y, -1));
  EXPECT_EQ(next_text_line, 0);  // consumed without effect
  carried_item = item_record();
  EXPECT_TRUE(click_button_bar(p.x, p.y, -1));
  ASSERT_EQ(next_text_line, 3);
  EXPECT_EQ(line(0), "Default Attack Spell: Press this button to set your default attack");
  EXPECT_EQ(button_press_flash[1], 30);
  next_text_line = 0;
  EXPECT_TRUE(click_button_bar(0, 0, 2));  // a greyed school ignores its key
  EXPECT_EQ(next_text_line, 0);
  EXPECT_EQ(button_press_flash[2], 0);
}

TEST_F(ActionBar, AttackAsksForATargetOnlyWithNoWindow) {
  screen_mode = screen_combat;
  update_action_buttons();
  game_mode = 2;
  click_button_bar(0, 0, 7);
  EXPECT_EQ(line(0), "Attack: Finish what you're doing first.");
  game_mode = 0;
  click_button_bar(0, 0, 7);
  EXPECT_EQ(line(1), "Attack: Select a target.");
  EXPECT_EQ(game_mode, 4);
}

TEST_F(ActionBar, FormationButtonCyclesAndFlashesRunDown) {
  update_action_buttons();
  party.formation = 3;
  // Code 102 stands for side button 2, the index used for its flash below. Formation 3 is the last
  // one and wraps to 0.
  click_button_bar(0, 0, 102);
  EXPECT_EQ(party.formation, 0);
  EXPECT_EQ(line(0), "New formation.");
  EXPECT_EQ(side_button_press_flash[2], 30);
  // The flash starts at 30, so the 31st call would expose a counter that runs below zero.
  for (int tick = 0; tick < 31; ++tick) count_down_button_presses();
  EXPECT_EQ(side_button_press_flash[2], 0);
}

TEST_F(ActionBar, NothingWithoutALivingMainCharacter) {
  update_action_buttons();
  creatures[0].health = 0;
  // This is the button that prints three lines in the refusal test, so the silence here comes from
  // the health of 0.
  POINT p = centre(1);
  EXPECT_TRUE(click_button_bar(p.x, p.y, -1));
  EXPECT_EQ(next_text_line, 0);
}

}  // namespace

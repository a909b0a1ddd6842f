/*
 * Drives the character screen through clicks and checks the globals it changes, in its two kinds:
 * kind 0 creates a character, kind 1 spends skill points on an existing main character. Choices
 * and purchases are held in globals such as chosen_char_type, skill_points_left and
 * skill_levels_bought while the screen is open, and the OK and Cancel paths decide what becomes of
 * them. Opening must therefore come before any click, and creatures must be set up before opening
 * kind 1. The tables behind the types, the text field used for names and the worn weight are
 * checked on their own.
 */
#include <cstring>
#include <string>

#include "character_screen_support.h"
#include "core/groups.h"
#include "core/modes.h"
#include "core/scenario_library.h"
#include "core/text_tables.h"
#include "creatures/inventory.h"
#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "ui/text_entry.h"
#include "ui/text_field.h"

namespace {

// All of these are relative to the window's corner, not the screen. A type button stands for a
// place in the group shown, so the same button can choose different types.
const RECT type_button_2 = {57, 237, 143, 342};
const RECT type_button_3 = {168, 237, 254, 342};
const RECT type_button_0 = {57, 107, 143, 212};
const RECT left_arrow = {182, 483, 201, 502};
const RECT right_arrow = {207, 483, 226, 502};
const RECT group_toggle = {57, 509, 257, 528};
const RECT up_word = {512, 554, 542, 572};
const RECT down_word = {550, 554, 580, 572};
const RECT see_abilities = {44, 554, 214, 572};

// Finds the row by searching the table backwards from statistic to row. The click helpers index
// with the result directly, so give them only a statistic that has a row; -1 is no valid index.
int row_of_stat(int s) {
  for (int r = 0; r < skill_row_count; r++)
    if (skill_row_stats[r] == s) return r;
  return -1;
}


// In each row, cell 5 is the plus and cell 4 the minus.
void click_plus(int s) { character_screen_test::click_in(skill_row_rects[row_of_stat(s)][5]); }
void click_minus(int s) { character_screen_test::click_in(skill_row_rects[row_of_stat(s)][4]); }

// Reads the text being edited, which is separate from the creature's stored name.
std::string field_text() {
  char text[300];
  get_text_field_text(char_name_field, text, sizeof text);
  return text;
}

}  // namespace

using CharacterCreationTypes = character_screen_test;

// Two numberings must agree in both directions. Indexes below 100 belong to the first group,
// creature 44 + index: 3 gives 47. From 100 on it is 3 * (index - 100): 102 gives 6. Creature 50
// would be index 6, which does not exist, so it gives -1. Text numbers close the gap between the
// groups: 5 is followed by 6 for type 100.
TEST(CharacterCreationTables, TypeIndexesAndCreatureTypesMapBothWays) {
  for (const char_type_record& t : char_types) {
    EXPECT_EQ(char_type_of_creature(t.creature_type), t.index);
    EXPECT_EQ(creature_type_of_char_type(t.index), t.creature_type);
    EXPECT_EQ(t.creature_type, t.index < 100 ? 44 + t.index : 3 * (t.index - 100));
  }
  EXPECT_EQ(char_type_of_creature(50), -1);
  EXPECT_EQ(creature_type_of_char_type(6), -1);
  EXPECT_EQ(char_type_text_number(5), 5);
  EXPECT_EQ(char_type_text_number(100), 6);
  EXPECT_EQ(char_type_text_number(102), 8);
  for (const auto& row : char_type_presets)
    for (int s : {8, 13, 14, 19, 22}) EXPECT_EQ(row[s], 0);
}

// A new character begins with type 0, appearance 0 and 15 points, and the preset name is already
// in both the creature and the field.
TEST_F(CharacterCreationTypes, NewCharacterStartsAsTheWarrior) {
  open_character_screen(0, 0);
  EXPECT_EQ(game_mode, 15);
  EXPECT_TRUE(window_open(29));
  EXPECT_EQ(creatures[0].type, 44);
  EXPECT_STREQ(creatures[0].name, "Tristram");
  EXPECT_EQ(field_text(), "Tristram");
  EXPECT_EQ(chosen_char_type, 0);
  EXPECT_EQ(chosen_appearance, 0);
  EXPECT_EQ(skill_points_left, 15);
  // The field is placed in screen pixels, where the window lies.
  const RECT window = get_window_rect(29);
  // The window's corner is added once, when the field is placed, so the field's rectangle can't be
  // compared with window-relative ones.
  EXPECT_EQ(char_name_field.rect.left, window.left + 365);
  EXPECT_EQ(char_name_field.rect.top, window.top + 84);
}

// While the field still holds a preset name, choosing another type replaces it. Once the player
// has typed something else, the type changes and the name stays.
TEST_F(CharacterCreationTypes, APresetNameFollowsTheTypeAndATypedNameStays) {
  open_character_screen(0, 0);
  click_in(type_button_2);
  EXPECT_EQ(chosen_char_type, 2);
  EXPECT_EQ(creatures[0].type, 46);
  EXPECT_EQ(field_text(), "Krik");
  EXPECT_STREQ(creatures[0].name, "Krik");

  // Four backspaces remove exactly "Krik".
  for (int i = 0; i < 4; i++) text_field_backspace(char_name_field);
  for (char c : std::string("Zed")) text_field_type_char(char_name_field, c);
  click_in(type_button_3);
  EXPECT_EQ(chosen_char_type, 3);
  EXPECT_EQ(creatures[0].type, 47);
  EXPECT_EQ(field_text(), "Zed");
}

// There are eight appearances, 0 to 7. Left from 0 gives 7, and right from 7 gives 0.
TEST_F(CharacterCreationTypes, AppearanceWrapsBothWays) {
  open_character_screen(0, 0);
  click_in(left_arrow);
  EXPECT_EQ(chosen_appearance, 7);
  click_in(right_arrow);
  EXPECT_EQ(chosen_appearance, 0);
  for (int i = 0; i < 7; i++) click_in(right_arrow);
  EXPECT_EQ(chosen_appearance, 7);
  click_in(right_arrow);
  EXPECT_EQ(chosen_appearance, 0);
}

// The toggle changes which buttons are offered, not the choice. The type changes only with the
// next button click: button 0 in the second group gives type 100, creature 0.
TEST_F(CharacterCreationTypes, TheGroupToggleKeepsTheChosenType) {
  open_character_screen(0, 0);
  click_in(type_button_3);
  click_in(group_toggle);
  EXPECT_EQ(type_group_shown, 1);
  EXPECT_EQ(chosen_char_type, 3);
  click_in(type_button_0);
  EXPECT_EQ(chosen_char_type, 100);
  EXPECT_EQ(creatures[0].type, 0);
  EXPECT_EQ(field_text(), "Andras");
  click_in(group_toggle);
  EXPECT_EQ(type_group_shown, 0);
  EXPECT_EQ(chosen_char_type, 100);
}

TEST_F(CharacterCreationTypes, OkGoesOnToTheDifficultyAndCancelBack) {
  open_character_screen(0, 0);
  click_in(type_button_2);
  // Rectangle 1 is the OK button; other tests send its code, 100, straight to the click handler.
  // Code 101 is Cancel.
  click_in(large_screen_rects[1]);
  EXPECT_FALSE(window_open(29));
  EXPECT_EQ(game_mode, 25);
  EXPECT_EQ(choice_kind, 8);
  // The choices stay for the new game's start.
  EXPECT_EQ(chosen_char_type, 2);
  EXPECT_EQ(creatures[0].type, 46);
  EXPECT_EQ(field_text(), "Krik");
  close_choice_dialog();

  open_character_screen(0, 0);
  handle_character_screen_click(0, 0, 101);
  EXPECT_FALSE(window_open(29));
  EXPECT_EQ(game_mode, 0);
  EXPECT_FALSE(window_open(27));
}

// Follows a new game from the screen through the difficulty choice. The type, appearance and
// points must survive the reset of the party that OK causes.
TEST_F(CharacterCreationTypes, ANewGameRunsOnToTheIntroduction) {
  // A value the reset must clear, so that the 0 checked below means something.
  party.coins = 500;
  open_character_screen(0, 0);
  click_in(type_button_3);
  click_in(right_arrow);
  handle_character_screen_click(0, 0, 100);
  EXPECT_EQ(party.coins, 0);  // the party starts afresh
  // The fifth row of the dialog sets difficulty 2.
  choice_click_in(choice_row_rects[4]);
  EXPECT_EQ(party.difficulty, 2);
  EXPECT_EQ(game_mode, 28);
  EXPECT_EQ(chosen_char_type, 3);
  EXPECT_EQ(chosen_appearance, 1);
  EXPECT_EQ(skill_points_left, 15);
  EXPECT_EQ(creatures[0].type, 47);
}

// The point lies where the figure's black frame would be. With group 0 shown, type 0 is chosen
// there and the pixel is black; with group 1 shown the figure is left out and the background
// shows. The last toggle returns to group 0, and the choice is still 0.
TEST_F(CharacterCreationTypes, TheFigureShowsOnlyWhileItsGroupIsShown) {
  open_character_screen(0, 0);
  const RECT window = get_window_rect(29);
  // The figure's black frame ends 3 pixels below the chosen type's button.
  const int x = window.left + type_button_0.right - 1;
  const int y = window.top + type_button_0.bottom + 2;
  for (int group = 0; group < 2; group++) {
    SCOPED_TRACE(testing::Message() << "group " << group);
    begin_test_frame();
    draw_character_screen(window);
    end_test_frame();
    if (group == 0)
      EXPECT_EQ(frame_pixel(x, y), 0u);
    else
      EXPECT_NE(frame_pixel(x, y), 0u);
    click_in(group_toggle);
  }
  EXPECT_EQ(chosen_char_type, 0);
}

using CharacterCreationSkills = character_screen_test;

// Three attempts in turn: no main character, then another mode already active, then both
// conditions met. Only the last one opens, and it takes the type from creature 44 and the points
// from the character's own 100.
TEST_F(CharacterCreationSkills, OpensOnlyForAMainCharacterWithNoWindowOpen) {
  screen_mode = screen_exploring;
  open_character_screen(0, 1);
  EXPECT_EQ(game_mode, 0);
  EXPECT_FALSE(window_open(29));
  make_main_character(0, 44);
  game_mode = 10;
  open_character_screen(10, 1);
  EXPECT_EQ(game_mode, 10);
  game_mode = 0;
  open_character_screen(0, 1);
  EXPECT_EQ(game_mode, 16);
  EXPECT_EQ(chosen_char_type, 0);
  EXPECT_EQ(skill_points_left, 100);
}


// The prices of five purchases in a row, starting from a character with no levels bought in that
// statistic.
struct cost_case {
  int16_t creature_type;
  int16_t stat;
  int16_t costs[5];
};

// The price is the base plus half the levels already bought, rounded down. With base 4 the
// additions are 0, 0, 1, 1 and 2, which gives 4, 4, 5, 5, 6. The class shifts only the base.
TEST_F(CharacterCreationSkills, SuccessiveLevelsCostMoreByHalfTheLevelsBought) {
  const cost_case cases[] = {
      {44, 4, {1, 1, 2, 2, 3}},   // Melee Weapons: one cheaper for a Warrior
      {44, 9, {4, 4, 5, 5, 6}},   // Battle Magic: two dearer
      {44, 22, {1, 1, 2, 2, 3}},  // Luck costs every type the same
      {49, 22, {1, 1, 2, 2, 3}},
      {0, 22, {1, 1, 2, 2, 3}},
      {200, 0, {4, 4, 5, 5, 6}},  // a type of no class pays the table
  };
  for (const cost_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.creature_type << " statistic " << c.stat);
    // Clears the main character of the case before, whose type would otherwise still be in the
    // party.
    for (creature_record& cr : creatures) reset_creature(cr);
    make_main_character(0, c.creature_type);
    open_character_screen(0, 1);
    for (int16_t expected : c.costs) {
      const int16_t before = skill_points_left;
      click_plus(c.stat);
      EXPECT_EQ(before - skill_points_left, expected);
    }
    EXPECT_EQ(skill_levels_bought[c.stat], 5);
    close_character_screen(1);
  }
}

// Levels from earlier visits raise the price but can't be sold. With base 2 and three gains, the
// first level costs 2 + 3/2 = 3 and the next 2 + 4/2 = 4, so 100 goes to 97 and 93. Selling runs
// the same steps backwards and stops at 100.
TEST_F(CharacterCreationSkills, SellingBackReturnsWhatTheLevelCost) {
  creature_record& c = make_main_character(0, 200);
  c.stat_gains[4] = 3;  // Melee Weapons, base 2, three levels bought before
  open_character_screen(0, 1);
  click_plus(4);
  EXPECT_EQ(skill_points_left, 97);
  click_plus(4);
  EXPECT_EQ(skill_points_left, 93);
  click_minus(4);
  EXPECT_EQ(skill_points_left, 97);
  click_minus(4);
  EXPECT_EQ(skill_points_left, 100);
  // Levels of earlier visits are not sold back.
  click_minus(4);
  EXPECT_EQ(skill_points_left, 100);
  EXPECT_EQ(skill_levels_bought[4], 0);
}

// A purchase needs enough points and may not take the statistic above 30. Only one goes through
// here, 29 to 30, and it costs 2 of the 3 points.
TEST_F(CharacterCreationSkills, PurchasesThePointsOrTheLimitRefuse) {
  creature_record& c = make_main_character(0, 200);
  c.skill_points = 3;
  c.statistics[5] = 29;
  c.statistics[6] = 30;
  open_character_screen(0, 1);
  click_plus(0);  // Strength costs 4
  EXPECT_EQ(skill_levels_bought[0], 0);
  EXPECT_EQ(skill_points_left, 3);
  click_plus(5);
  EXPECT_EQ(skill_levels_bought[5], 1);
  click_plus(5);  // would reach 31, which the statistic cannot keep
  EXPECT_EQ(skill_levels_bought[5], 1);
  click_plus(6);
  EXPECT_EQ(skill_levels_bought[6], 0);
  EXPECT_EQ(skill_points_left, 1);
}

// Purchases stay apart from the character until OK. Cancel leaves the statistic at 5 and the
// points at 100. OK turns 5 into 7, adds the two levels to stat_gains, which raises later prices,
// and stores the points left.
TEST_F(CharacterCreationSkills, OkAppliesTheLevelsAndCancelDropsThem) {
  creature_record& c = make_main_character(0, 200);
  c.statistics[3] = 5;
  open_character_screen(0, 1);
  click_plus(3);
  click_plus(3);
  handle_character_screen_click(0, 0, 101);
  EXPECT_EQ(c.statistics[3], 5);
  EXPECT_EQ(c.skill_points, 100);

  c.health = c.max_health;
  open_character_screen(0, 1);
  click_plus(3);
  click_plus(3);
  // Taken before OK, to compare what is stored with what the screen last showed.
  const int16_t left = skill_points_left;
  click_in(large_screen_rects[1]);
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(c.statistics[3], 7);
  EXPECT_EQ(c.stat_gains[3], 2);
  EXPECT_EQ(c.skill_points, left);
  EXPECT_EQ(c.health, c.max_health);  // full health stays full
}

// The main character is in slot 2, a companion in slot 0, and slot 1 is empty. Up has to skip the
// empty slot and exchange the two. In combat both stay put and the help line says why.
TEST_F(CharacterCreationSkills, UpSwapsPastAnEmptySlotButNotInCombat) {
  for (bool combat : {false, true}) {
    SCOPED_TRACE(combat ? "in combat" : "exploring");
    for (creature_record& c : creatures) reset_creature(c);
    creatures[0].type = 10;
    creatures[0].attitude = 1;
    make_main_character(2, 44);
    // The combat pass comes second, so its screen mode can't reach the exploring pass.
    if (combat) screen_mode = screen_combat;
    open_character_screen(0, 1);
    ASSERT_EQ(game_mode, 16);
    click_in(up_word);
    const int main_slot = combat ? 2 : 0;
    EXPECT_EQ(creatures[main_slot].attitude, 0);
    EXPECT_STREQ(creatures[main_slot].name, "Hero");
    // The companion is in whichever of slots 0 and 2 the main character is not.
    EXPECT_EQ(creatures[2 - main_slot].type, 10);
    if (combat) {
      EXPECT_STREQ(character_help_text, "You can't change the party order during combat.");
    }
    close_character_screen(1);
  }
}

// Slots 1 and 2 are empty, so the next live member is in slot 3. The two records change places, so
// the main character must be looked up again afterwards, not expected in slot 0.
TEST_F(CharacterCreationSkills, DownSwapsWithTheNextLiveMemberOfTheParty) {
  make_main_character(0, 44);
  creatures[3].type = 10;
  creatures[3].attitude = 1;
  add_char_to_group(0, 0);
  add_char_to_group(3, 0);
  open_character_screen(0, 1);
  click_in(down_word);
  EXPECT_EQ(creatures[3].attitude, 0);
  EXPECT_STREQ(creatures[3].name, "Hero");
  EXPECT_EQ(creatures[0].type, 10);
}

// Leaving for the statistics screen works like Cancel: the level bought is lost and all 100 points
// are kept.
TEST_F(CharacterCreationSkills, SeeAbilitiesDropsThePurchases) {
  creature_record& c = make_main_character(0, 44);
  open_character_screen(0, 1);
  click_plus(22);
  ASSERT_EQ(skill_levels_bought[22], 1);
  click_in(see_abilities);
  EXPECT_FALSE(window_open(29));
  EXPECT_EQ(c.statistics[22], 1);
  EXPECT_EQ(c.skill_points, 100);
  EXPECT_TRUE(window_open(window_stats)) << "the statistics screen in its place";
  EXPECT_EQ(game_mode, mode_stats);
}

// Unlike See Abilities, renaming only interrupts the visit. Afterwards the mode is back to
// spending points, and the level bought before is still pending.
TEST_F(CharacterCreationSkills, TheNameLineRenamesTheMainCharacter) {
  creature_record& c = make_main_character(0, 44);
  open_character_screen(0, 1);
  click_plus(22);
  click_in(character_line_rects[0]);
  ASSERT_EQ(game_mode, mode_text_entry);
  set_text_field_text(name_entry_field, "Brannoc");
  handle_text_entry_click(0, 0, 100);
  EXPECT_STREQ(c.name, "Brannoc");
  EXPECT_EQ(game_mode, mode_skill_points);
  EXPECT_EQ(skill_levels_bought[22], 1) << "the visit goes on with its purchases";
  close_window(window_text_entry);
}

TEST_F(CharacterCreationSkills, TheHelpLineDescribesAClickedStatistic) {
  make_main_character(0, 44);
  open_character_screen(0, 1);
  click_in(skill_row_rects[row_of_stat(22)][1]);
  char expected[256];
  // The description of statistic 22 is entry 122 of text table 3.
  text(expected, 3, 122);
  EXPECT_STREQ(character_help_text, expected);
}

// The first pass draws the creation screen, then cancels it and opens the skill screen for the
// second. One point well inside must be painted; one 5 pixels outside the corner must stay black,
// so nothing is drawn past the window.
TEST_F(CharacterCreationSkills, BothKindsDrawOverTheirBackground) {
  open_character_screen(0, 0);
  const RECT window = get_window_rect(29);
  for (int kind = 0; kind < 2; kind++) {
    begin_test_frame();
    draw_character_screen(window);
    end_test_frame();
    EXPECT_NE(frame_pixel(window.left + 20, window.top + 300), 0u) << "kind " << kind;
    EXPECT_EQ(frame_pixel(window.left - 5, window.top - 5), 0u) << "kind " << kind;
    handle_character_screen_click(0, 0, 101);
    make_main_character(0, 44);
    open_character_screen(0, 1);
  }
}

// A field accepts nothing until it is placed. Its limit applies to the starting text as well as to
// typing: 20 letters are cut to 18, and a further one is ignored.
TEST(CharacterCreationTextField, TypingKeepsToTheFieldsRules) {
  text_field_record field;
  text_field_type_char(field, 'a');
  EXPECT_EQ(field.length, 0);  // not placed yet
  place_text_field(field, 0, 0, 0, 100, 20, "abcdefghijklmnopqrst", 18, 12);
  EXPECT_STREQ(field.entry_text, "abcdefghijklmnopqr");
  EXPECT_EQ(field.length, 18);
  text_field_type_char(field, 'z');
  EXPECT_EQ(field.length, 18);
  // Two more than the field holds, so backspace on an empty field must do nothing.
  for (int i = 0; i < 20; i++) text_field_backspace(field);
  EXPECT_EQ(field.length, 0);
  EXPECT_STREQ(field.entry_text, "");
  // The letter and the space are dropped, and "4a 2" becomes "42".
  set_text_field_digits_only(field, 1);
  for (char c : std::string("4a 2")) text_field_type_char(field, c);
  EXPECT_STREQ(field.entry_text, "42");
  char out[4];
  get_text_field_text(field, out, sizeof out);
  EXPECT_STREQ(out, "42");
  text_field_record too_long;
  // A limit of 1000 is brought down to 256.
  place_text_field(too_long, 0, 0, 0, 100, 20, "x", 1000, 12);
  EXPECT_EQ(too_long.max_length, 256);
}

TEST(CharacterCreationInventory, TheWornWeightCountsTheEquipmentOnly) {
  creature_record c;
  construct_creature(c);
  c.type = 44;
  // The library is shared by all the tests, so the changed item type is put back at the end.
  const item_type_record kept = scen_library.item_types[5];
  scen_library.item_types[5].it_weight = 30;
  for (int slot : {0, 2, 9, 10, 20}) c.items[slot].item_type = 5;
  // The same item of weight 30 is in five slots, 150 in all. A result of 90 means that three of
  // them count as worn.
  EXPECT_EQ(get_equipped_weight(c), 90);
  scen_library.item_types[5] = kept;
}

TEST_F(CharacterCreationTypes, TheNameFieldsFrameRunsRoundTheNameNotThroughIt) {
  free_pict(interface_graphic);
  // Checked before anim_cycle is changed, so a failed load leaves the animation state alone.
  ASSERT_TRUE(load_pict(interface_graphic, 133, 0));
  text_field_record field;
  place_text_field(field, 0, 365, 84, 565, 105, "", 28, 14);
  const int16_t saved_cycle = anim_cycle;
  anim_cycle = 200;  // the cursor's dark half: nothing typed shows
  begin_test_frame();
  draw_text_field(field);
  end_test_frame();
  // Every row the name is written on stays clear inside the field...
  for (int y = 85; y < 104; y++)
    for (int x = 368; x < 562; x += 7) EXPECT_EQ(frame_pixel(x, y), 0u) << x << ", " << y;
  // ...and the frame shows just outside it.
  EXPECT_NE(frame_pixel(465, 82), 0u);
  EXPECT_NE(frame_pixel(465, 107), 0u);
  anim_cycle = saved_cycle;
  free_pict(interface_graphic);
}

/*
 * Drives the choice dialog, window 27, and checks what each kind leaves behind in settings, party,
 * creatures, game_mode and screen_mode. A test opens the dialog with a kind and a second number
 * whose meaning depends on the kind, then sends a click in a rect or a key, where 0 is Return and
 * 1 is Escape. Opening sets game_mode to 25 and keeps the earlier mode in choice_saved_mode, and a
 * plain close puts that mode back. The last tests press keys on the headless keyboard instead and
 * let handle_play_input carry them to the dialog. All of this state is global, so loops reset it
 * between passes and tests put back table entries they change.
 */
#include <cstring>
#include <string>

#include "character_screen_support.h"
#include "core/folders.h"
#include "core/objects.h"
#include "core/scenario_library.h"
#include "core/settings.h"
#include "creatures/inventory.h"
#include "platform/headless.h"
#include "platform/windows_calls.h"
#include "test_records_folders.h"
#include "ui/message_area.h"
#include "ui/play_input.h"

namespace {

// Pairs a row of the preferences with the setting it steps. The field is a pointer to member, so
// one loop can set and read a different setting for each row.
struct preference_case {
  int row;
  int16_t settings_record::*field;
  int values;  // clicks that bring it back to where it started
};

// Rows 3 and 4 both step always_start_in_mode and rows 8 and 9 both step color_depth, so a change
// to either setting has to keep two rows working.
const preference_case preference_cases[] = {
    {1, &settings_record::sound_level, 3},
    {2, &settings_record::difficulty_setting, 4},
    {3, &settings_record::always_start_in_mode, 2},
    {4, &settings_record::always_start_in_mode, 2},
    {5, &settings_record::background_sounds_off, 2},
    {6, &settings_record::scroll_speed, 3},
    {7, &settings_record::fast_graphics, 2},
    {8, &settings_record::color_depth, 3},
    {9, &settings_record::color_depth, 3},
};

}  // namespace

using ChoiceDialogPreferences = character_screen_test;

TEST_F(ChoiceDialogPreferences, EachRowCyclesItsSetting) {
  set_default_settings(settings);
  open_choice_dialog(0, 0);
  for (const preference_case& c : preference_cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    // Starting from 0 instead of the default makes the expected value depend on the number of
    // clicks alone.
    settings.*c.field = 0;
    for (int k = 1; k <= c.values; k++) {
      choice_click_in(choice_row_rects[c.row]);
      // With three values the clicks give 1, 2 and then 3 % 3 = 0, so the last click of each row
      // checks the step back to the start.
      EXPECT_EQ(settings.*c.field, k % c.values);
    }
  }
  // The mode is still the dialog's own, so none of the nine rows closed it.
  EXPECT_EQ(game_mode, 25);
}

TEST_F(ChoiceDialogPreferences, TheDifficultyRowMovesTheGameAndTheSettingsTogether) {
  set_default_settings(settings);
  party.difficulty = 1;
  settings.difficulty_setting = 1;
  open_choice_dialog(0, 0);
  // Both copies start at 1, so four clicks pass 2 and 3, wrap to 0 and end at 1 again. After each
  // click the two must agree.
  const int16_t expected[4] = {2, 3, 0, 1};
  for (int16_t d : expected) {
    choice_click_in(choice_row_rects[2]);
    EXPECT_EQ(party.difficulty, d);
    EXPECT_EQ(settings.difficulty_setting, d);
  }
  // Row 0 is the heading; a hover pass changes nothing.
  choice_click_in(choice_row_rects[0]);
  // The last argument of 1 makes this a hover. The sound level therefore keeps its default of 2,
  // where a real click would have stepped it to 0.
  choice_click_in(choice_row_rects[1], 1);
  EXPECT_EQ(settings.sound_level, 2);
}

TEST_F(ChoiceDialogPreferences, ClosingWritesTheSettingsFile) {
  // A value of -1 means that this way of closing is not used. The row is looked at first, then the
  // key, and an entry with both at -1 falls through to the OK button.
  const struct {
    const char* how;
    int16_t key;
    int row;
  } closes[] = {{"Return", 0, -1}, {"Escape", 1, -1}, {"the OK button", -1, -1}, {"the shortcuts row", -1, 10}};
  for (const auto& close : closes) {
    SCOPED_TRACE(close.how);
    // Each way of closing gets a home of its own, so the file read back at the end cannot be one
    // left by the pass before.
    temporary_home home;
    init_folders();
    set_default_settings(settings);
    open_choice_dialog(0, 0);
    choice_click_in(choice_row_rects[1]);
    choice_click_in(choice_row_rects[6]);
    if (close.row >= 0)
      choice_click_in(choice_row_rects[close.row]);
    else if (close.key >= 0)
      handle_choice_dialog_click(0, 0, close.key, 0);
    else
      choice_click_in(medium_screen_rects[1]);
    // The shortcuts row goes on to the keyboard window.
    EXPECT_EQ(game_mode, close.row == 10 ? 33 : 0);
    EXPECT_EQ(window_open(38), close.row == 10);
    // The shortcuts row leaves window 38 open with mode 33. Both are cleared here so that the next
    // pass opens the dialog from mode 0.
    close_window(38);
    game_mode = 0;
    EXPECT_FALSE(window_open(27));
    // Loading into a separate record shows what the file holds. Reading the global settings would
    // pass even if nothing had been written.
    settings_record read;
    ASSERT_TRUE(load_settings(&read, false));
    // One click on row 1 steps the default sound level from 2 round to 0, and one click on row 6
    // steps the scroll speed from 0 to 1.
    EXPECT_EQ(read.sound_level, 0);
    EXPECT_EQ(read.scroll_speed, 1);
  }
}

using ChoiceDialogKinds = character_screen_test;

TEST_F(ChoiceDialogKinds, EscapeClosesEveryKindAndGivesBackTheMode) {
  for (int16_t kind : {0, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    temporary_home home;  // the preferences write their file
    init_folders();
    screen_mode = screen_exploring;
    // Mode 16 is neither 0 nor the dialog's 25, so the check after Escape can tell a restored mode
    // from one that was merely cleared.
    game_mode = 16;
    // For kind 2 the second number is an object, and -1 opens the question without one.
    open_choice_dialog(kind, kind == 2 ? -1 : 0);
    EXPECT_EQ(game_mode, 25);
    EXPECT_EQ(choice_saved_mode, 16);
    EXPECT_TRUE(window_open(27));
    handle_choice_dialog_click(0, 0, 1, 0);
    EXPECT_EQ(game_mode, 16);
    EXPECT_FALSE(window_open(27));
    // Of the kinds tried here, only 8 also changes the screen on Escape: it goes back to the
    // title.
    EXPECT_EQ(screen_mode, kind == 8 ? screen_title : screen_exploring);
  }
}

// With no object behind the question, OK has no tool count to satisfy and closes it just as Cancel
// does. TooFewToolsRefuseOk covers the case where OK is held back.
TEST_F(ChoiceDialogKinds, TheToolQuestionClosesOnCancelAndOnOk) {
  for (int16_t key : {-1, 0}) {
    screen_mode = screen_exploring;
    open_choice_dialog(2, -1);
    if (key < 0)
      choice_click_in(medium_screen_rects[2]);
    else
      handle_choice_dialog_click(0, 0, key, 0);
    EXPECT_EQ(game_mode, 0);
    EXPECT_FALSE(window_open(27));
  }
}

TEST_F(ChoiceDialogKinds, AnObjectNumberOutsideTheObjectsIsOnlyClosed) {
  make_main_character(0, 44);
  // These numbers lie below and above the object table. Both the drawing and the OK answer receive
  // them, so each has to check the number before using it as an index.
  for (int16_t object : {-5, 300, 5000}) {
    open_choice_dialog(2, object);
    const RECT window = get_window_rect(27);
    begin_test_frame();
    draw_choice_dialog(window);
    end_test_frame();
    handle_choice_dialog_click(0, 0, 0, 0);
    EXPECT_EQ(game_mode, 0);
    EXPECT_FALSE(window_open(27));
  }
}

// An item counts as its charges, but as one when it has none: 3 charges in slot 3 and 0 in slot 20
// make 3 + 1 = 4. The 9 charges of type 254 are left out, and asking for type -1 gives 0.
TEST(ChoiceDialogTools, LivingToolsCountTheirCharges) {
  creature_record c;
  construct_creature(c);
  c.type = 44;
  EXPECT_EQ(count_items_of_type(c, 255), 0);
  c.items[3].item_type = 255;
  c.items[3].charges = 3;
  c.items[20].item_type = 255;
  c.items[20].charges = 0;
  c.items[21].item_type = 254;
  c.items[21].charges = 9;
  EXPECT_EQ(count_items_of_type(c, 255), 4);
  EXPECT_EQ(count_items_of_type(c, -1), 0);
}

TEST_F(ChoiceDialogKinds, UsingTheToolsTakesWhatTheObjectNeeds) {
  creature_record& main = make_main_character(0, 44);
  main.statistics[21] = 2;  // Mechanics: an object needing 4 takes 4 / 2 tools
  main.items[20].item_type = 255;
  main.items[20].charges = 5;
  objects[3].tools_needed = 4;
  open_choice_dialog(2, 3);
  handle_choice_dialog_click(0, 0, 0, 0);
  // Two tools go from the five charges in slot 20, which leaves three. The second opening is
  // declined and must leave the same three.
  EXPECT_EQ(count_items_of_type(main, 255), 3);
  open_choice_dialog(2, 3);
  handle_choice_dialog_click(0, 0, 1, 0);  // Escape declines
  EXPECT_EQ(count_items_of_type(main, 255), 3);
  // The object table outlives this test, so the need is cleared for the tests that open the
  // question on this object later.
  objects[3].tools_needed = 0;
}

// OK needs every tool the object takes: with too few the window stays, says
// why, and neither takes a tool nor runs the object's script.
TEST_F(ChoiceDialogKinds, TooFewToolsRefuseOk) {
  creature_record& main = make_main_character(0, 44);
  main.statistics[21] = 1;  // Mechanics 1: an object needing 3 takes 3 tools
  main.items[20].item_type = 255;
  main.items[20].charges = 2;
  objects[3].tools_needed = 3;
  clear_message_area();
  // Starting at the first line fixes where the refusal is written, because the text is looked up
  // by its line number further down.
  next_text_line = 0;
  open_choice_dialog(2, 3);
  // A pass for the OK button and one for Return, since both must go through the same tool check.
  // The dialog stays open between them, so it is opened only once.
  for (int16_t key : {int16_t(-1), int16_t(0)}) {
    if (key < 0)
      choice_click_in(medium_screen_rects[1]);
    else
      handle_choice_dialog_click(0, 0, key, 0);
    EXPECT_EQ(game_mode, 25) << key;
    EXPECT_TRUE(window_open(27));
    EXPECT_EQ(count_items_of_type(main, 255), 2);
  }
  // The sentence is exactly 60 characters long, and cutting the line there keeps whatever follows
  // it out of the comparison.
  EXPECT_EQ(std::string(text_lines[1]).substr(0, 60), "Living Tools: You don't have enough living tools to succeed.");
  handle_choice_dialog_click(0, 0, 1, 0);  // Escape declines
  EXPECT_EQ(game_mode, 0);
  // The need is exactly three, so three charges are the smallest number that OK accepts, and none
  // are left.
  main.items[20].charges = 3;  // with enough, OK takes them all
  open_choice_dialog(2, 3);
  handle_choice_dialog_click(0, 0, 0, 0);
  EXPECT_EQ(count_items_of_type(main, 255), 0);
  EXPECT_EQ(game_mode, 0);
  objects[3].tools_needed = 0;
}

TEST(ChoiceDialogTools, TakingAToolTakesOneUnit) {
  // A copy of the whole record, because the variety of item type 7 is overwritten for the weapon
  // case and the library is shared with other tests.
  const item_type_record kept = scen_library.item_types[7];
  scen_library.item_types[7].it_variety = 3;  // a weapon goes whole
  // With take false the item is only looked for and the count stays at 5. With equipped_only set,
  // an item in slot 20 is not found while one in slot 12 is. A stack of 5 tools drops to 4, but
  // the weapon in slot 2 goes at once with all its 5 charges.
  const struct {
    int16_t type;
    int16_t charges;
    int slot;
    bool take, equipped_only, found;
    int16_t left;  // items of the type afterwards
  } cases[] = {
      {255, 5, 20, true, false, true, 4},  {255, 1, 20, true, false, true, 0}, {7, 5, 2, true, false, true, 0},
      {255, 5, 20, false, false, true, 5}, {255, 5, 20, true, true, false, 5}, {255, 5, 12, true, true, true, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " charges " << c.charges << " slot " << c.slot);
    creature_record cr;
    construct_creature(cr);
    cr.type = 44;
    cr.items[c.slot].item_type = c.type;
    cr.items[c.slot].charges = c.charges;
    EXPECT_EQ(take_item_of_type(cr, c.type, c.take, c.equipped_only), c.found);
    EXPECT_EQ(count_items_of_type(cr, c.type), c.left);
  }
  scen_library.item_types[7] = kept;
}

TEST_F(ChoiceDialogKinds, TheDifficultyChoiceStartsTheIntroduction) {
  // Rows 2 to 5 stand for difficulties 0 to 3, hence row - 2 both for the hover and for the
  // choice.
  for (int row = 2; row <= 5; row++) {
    SCOPED_TRACE(testing::Message() << "row " << row);
    screen_mode = screen_title;
    party.difficulty = 1;
    open_choice_dialog(8, 0);
    choice_click_in(choice_row_rects[row], 1);
    EXPECT_EQ(choice_hover, row - 2);
    choice_click_in(choice_row_rects[row]);
    EXPECT_EQ(party.difficulty, row - 2);
    EXPECT_FALSE(window_open(27));
    EXPECT_EQ(game_mode, 28);  // the slideshow
    EXPECT_EQ(screen_mode, screen_title);
    // The slideshow took over the mode when the dialog closed. It is ended by hand so that the
    // next row starts from a plain title screen.
    game_mode = 0;
    close_window(window_slideshow);
  }
}

TEST_F(ChoiceDialogKinds, TheDifficultyHoverAndItsCancelFace) {
  // The hover is -1 on rows 1 and 6, which lie just outside the four choices, and 3 - 2 = 1 on row
  // 3. Moving from row 3 to row 6 shows that an old hover is cleared.
  open_choice_dialog(8, 0);
  choice_click_in(choice_row_rects[1], 1);
  EXPECT_EQ(choice_hover, -1);
  choice_click_in(choice_row_rects[3], 1);
  EXPECT_EQ(choice_hover, 1);
  choice_click_in(choice_row_rects[6], 1);
  EXPECT_EQ(choice_hover, -1);
  // Return only closes; the OK button, which shows Cancel, goes back to the title.
  screen_mode = screen_exploring;
  handle_choice_dialog_click(0, 0, 0, 0);
  EXPECT_EQ(screen_mode, screen_exploring);
  open_choice_dialog(8, 0);
  choice_click_in(medium_screen_rects[1]);
  EXPECT_EQ(screen_mode, screen_title);
  EXPECT_EQ(game_mode, 0);
}

TEST_F(ChoiceDialogKinds, ASpellThatCannotBeCastIgnoresTheClick) {
  make_main_character(0, 44);
  open_choice_dialog(3, 0);
  choice_click_in(choice_button_rects[0]);
  // Key 100 is the shortcut of button 0, so the same spell is refused by mouse and by keyboard,
  // and the dialog stays open both times.
  handle_choice_dialog_click(0, 0, 100, 0);
  EXPECT_EQ(game_mode, 25);
  EXPECT_TRUE(window_open(27));
  choice_click_in(choice_button_rects[4], 1);  // a spell the main character does not know
  EXPECT_EQ(choice_hover, -1);
}

TEST_F(ChoiceDialogKinds, ACastSpellOfBattleMagicBecomesTheDefaultUpToSixAndSeven) {
  const struct {
    int16_t key;  // a shortcut, or -1 for a click on the button
    int button;
    bool becomes_default;
  } cases[] = {{-1, 0, true}, {105, 5, true}, {-1, 6, false}, {107, 7, true}, {-1, 9, false}};
  // Shortcuts are 100 plus the button number, so 105 is button 5 and 107 is button 7. Buttons 6
  // and 9 are cast as well but leave the default alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button);
    creature_record& main = make_main_character(0, 44);
    main.statistics[9] = 30;
    main.statistics[40 + c.button] = 1;
    // Cleared before each cast, so that a spell which does not become the default shows as -1 and
    // not as the choice of an earlier pass.
    main.default_attack_spell = -1;
    party.tutorial_states[1] = 1;
    open_choice_dialog(3, 0);
    if (c.key >= 0)
      handle_choice_dialog_click(0, 0, c.key, 0);
    else
      choice_click_in(choice_button_rects[c.button]);
    EXPECT_FALSE(window_open(27));
    EXPECT_EQ(game_mode, 0);
    EXPECT_EQ(main.default_attack_spell, c.becomes_default ? c.button : -1);
    // The cast moves this tutorial state from 1 to 2 whether or not the spell becomes the default.
    EXPECT_EQ(party.tutorial_states[1], 2);
    main.statistics[40 + c.button] = 0;
  }
}

TEST_F(ChoiceDialogKinds, TheToolTextIsCutToItsBuffer) {
  const std::string long_text(400, 'w');
  set_choice_dialog_text(long_text.c_str());
  // The 400 characters are cut to 255, which leaves room for the closing null. The shorter text
  // set next must replace the long one without a trace of its tail.
  EXPECT_EQ(strlen(choice_text), 255u);
  set_choice_dialog_text("Disarm the trap?");
  EXPECT_STREQ(choice_text, "Disarm the trap?");
}

TEST_F(ChoiceDialogKinds, EveryKindDrawsOverItsBackground) {
  make_main_character(0, 44);
  for (int16_t kind : {0, 2, 3, 6, 7, 8}) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    open_choice_dialog(kind, kind == 7 ? 1 : 0);
    const RECT window = get_window_rect(27);
    begin_test_frame();
    draw_choice_dialog(window);
    end_test_frame();
    // A point well inside the window, 20 right and 200 down from its corner. A nonzero value shows
    // that the background was painted there.
    EXPECT_NE(frame_pixel(window.left + 20, window.top + 200), 0u);
    // Closing the window directly answers nothing, so no kind acts on its choice. The mode is then
    // not restored either and has to be reset by hand.
    close_window(27);
    game_mode = 0;
  }
}

namespace {

// On the title screen Escape reaches the preferences (and the difficulty
// choice) as it does in play.
TEST_F(character_screen_test, EscapeOnTheTitleClosesThePreferences) {
  temporary_home home;  // the preferences write their file
  init_folders();
  ptk_select_headless(true);
  ptk_headless_release_all_keys();
  handle_play_input();  // the first poll only reads what is held
  open_choice_dialog(0, 0);
  ASSERT_TRUE(window_open(27));
  ptk_headless_set_key(VK_ESCAPE, true);
  handle_play_input();
  ptk_headless_release_all_keys();
  // A second poll after the release lets the input code see the key come up, so that the next test
  // does not begin with Escape still held.
  handle_play_input();
  EXPECT_FALSE(window_open(27));
  EXPECT_EQ(game_mode, 0);
}

// Escape on the difficulty choice of a new game goes back to the title
// screen: no difficulty is taken and the introduction does not start.
TEST_F(character_screen_test, EscapeOnTheDifficultyChoiceReturnsToTheTitle) {
  ptk_select_headless(true);
  ptk_headless_release_all_keys();
  handle_play_input();
  // A difficulty of 2 set beforehand shows at the end that Escape took none of the choices.
  party.difficulty = 2;
  open_choice_dialog(8, 0);
  ASSERT_TRUE(window_open(27));
  ASSERT_EQ(game_mode, 25);
  ptk_headless_set_key(VK_ESCAPE, true);
  handle_play_input();
  ptk_headless_release_all_keys();
  handle_play_input();
  EXPECT_FALSE(window_open(27));
  EXPECT_FALSE(window_open(window_slideshow)) << "the introduction started";
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(screen_mode, screen_title);
  EXPECT_EQ(party.difficulty, 2);
}

}  // namespace

namespace {

// Control+O on the title screen opens the load window only over no other
// window: over the preferences it does nothing.
TEST_F(character_screen_test, ControlOOnTheTitleWaitsForTheOtherWindow) {
  temporary_home home;
  init_folders();
  ptk_select_headless(true);
  ptk_headless_release_all_keys();
  handle_play_input();
  open_choice_dialog(0, 0);
  // Both keys go down before the same poll, so the input code sees O newly pressed with Control
  // already held.
  ptk_headless_set_key(VK_LCONTROL, true);
  ptk_headless_set_key('O', true);
  handle_play_input();
  ptk_headless_release_all_keys();
  handle_play_input();
  EXPECT_FALSE(window_open(20)) << "the load window opened over the preferences";
  EXPECT_EQ(game_mode, 25);
  close_window(20);
  close_window(27);
}

}  // namespace

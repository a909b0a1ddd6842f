// The text entry window on the headless backend: where it may open, names and
// amounts typed into it, and the code prompt's words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "character_screen_support.h"
#include "key_press_support.h"
#include "core/items.h"
#include "core/settings.h"
#include "core/world_update.h"
#include "core/zone.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "platform/headless.h"
#include "screen_art_support.h"
#include "platform/windows_calls.h"
#include "test_globals.h"
#include "ui/creation_screen.h"
#include "ui/inventory_screen.h"
#include "ui/key_state.h"
#include "ui/map_frame.h"
#include "ui/message_area.h"
#include "ui/play_input.h"
#include "ui/text_entry.h"

namespace {

KV5_TEST_GLOBAL(text_entry_kind);
KV5_TEST_GLOBAL(text_entry_slot);
KV5_TEST_GLOBAL(text_entry_amount);
KV5_TEST_GLOBAL(name_entry_field);
KV5_TEST_GLOBAL(creation_slot);
KV5_TEST_GLOBAL(shared_previous_mode);
KV5_TEST_GLOBAL(pending_zone);
KV5_TEST_GLOBAL(pending_zone_entrance);

// Gives the message written back lines ago, 1 being the newest, without its trailing spaces. For a
// line of spaces alone the search finds nothing, and npos + 1 wraps to 0, which yields an empty
// string.
std::string last_line(int back = 1) {
  std::string line = text_lines[(next_text_line - back + message_line_count) % message_line_count];
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// Every test starts with an empty message area and nothing on the pointer, so messages and carried
// items left by an earlier test cannot satisfy a check. The helpers drive the window by its own
// handlers: type edits the field and ok presses the button.
struct TextEntry : character_screen_test {
  void SetUp() override {
    character_screen_test::SetUp();
    clear_message_area();
    next_text_line = 0;
    carried_item = item_record();
  }
  void TearDown() override {
    // The window is closed before the base fixture cleans up, in case a test stopped halfway with
    // it still open.
    close_window(window_text_entry);
    character_screen_test::TearDown();
  }
  // Replaces what the field holds, as typing and Backspace would.
  static void type(const char* text) {
    while (name_entry_field.length > 0) text_field_backspace(name_entry_field);
    // Going letter by letter puts the field's own length limit to work, which the name and code
    // prompt tests depend on.
    for (const char* p = text; *p; p++) text_field_type_char(name_entry_field, *p);
  }
  // Passing 100 stands for OK and 101 for Cancel; -1, used once below, means a mouse click at the
  // given point.
  static void ok() { handle_text_entry_click(0, 0, 100); }
  creature_record& hero() { return make_main_character(0, 44); }
};

// The window may open over exploring, combat, the inventory, character creation and skill points.
// Where it is refused, both the window and the mode must stay as they were.
TEST_F(TextEntry, OpensOnlyOverPlayAndItsThreeScreens) {
  hero();
  const struct {
    int16_t screen, mode;
    bool opens;
  } cases[] = {
      {screen_exploring, 0, true},   {screen_combat, 0, true},       {screen_exploring, mode_inventory, true},
      {screen_exploring, mode_creation, true}, {screen_exploring, mode_skill_points, true},
      {screen_exploring, mode_stats, false},   {screen_exploring, mode_talk, false},
      {screen_exploring, mode_game_menu, false}, {screen_exploring, mode_keyboard, false},
      {screen_exploring, mode_target_any, false}, {screen_title, 0, false}, {screen_world_map, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " mode " << c.mode);
    screen_mode = c.screen;
    game_mode = c.mode;
    open_text_entry(c.mode, text_entry_code_prompt, 0);
    EXPECT_EQ(window_open(window_text_entry), c.opens);
    EXPECT_EQ(game_mode, c.opens ? mode_text_entry : c.mode);
    if (!c.opens) continue;
    // Its own window open: a second opening changes nothing.
    open_text_entry(mode_text_entry, text_entry_character_name, 0);
    EXPECT_EQ(text_entry_kind, text_entry_code_prompt);
    handle_text_entry_click(0, 0, 101);
    // Cancel must return to the mode from before the first opening. Had the refused second opening
    // stored its own mode, the game would be stuck in mode_text_entry here.
    EXPECT_EQ(game_mode, c.mode);
    EXPECT_FALSE(window_open(window_text_entry));
  }
}

// The screen below keeps the mode it will give back itself.
TEST_F(TextEntry, ClosingGivesBackTheScreenBelowAndLeavesItsModeAlone) {
  hero();
  game_mode = mode_skill_points;
  // Set to a value other than the current mode, so that a window storing its return mode here
  // would be noticed.
  shared_previous_mode = 0;
  open_text_entry(game_mode, text_entry_character_name, 0);
  EXPECT_EQ(shared_previous_mode, 0);
  handle_text_entry_click(0, 0, 101);
  EXPECT_EQ(game_mode, mode_skill_points);
  EXPECT_EQ(shared_previous_mode, 0);
}

// The same window renames the main character or the creature in creation_slot, depending on its
// kind. Typing changes just the field; the creature's name follows on OK, so Cancel leaves the old
// one.
TEST_F(TextEntry, NamesAreTypedWithinTheirLengthAndTakenOnOkOnly) {
  creature_record& main = hero();
  creature_record& creation = creatures[3];
  creation.type = 44;
  creation.attitude = 1;
  std::snprintf(creation.name, sizeof creation.name, "Thrall");
  creation_slot = 3;
  const struct {
    int16_t kind;
    creature_record* renamed;
    const char* before;
  } cases[] = {{text_entry_character_name, &main, "Hero"}, {text_entry_creation_name, &creation, "Thrall"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    game_mode = 0;
    open_text_entry(0, c.kind, 0);
    char shown[40];
    get_text_field_text(name_entry_field, shown, sizeof shown);
    EXPECT_STREQ(shown, c.before);
    type("Quillimander Fox");  // 16 letters: the field stops at 14
    EXPECT_EQ(name_entry_field.length, 14);
    handle_text_entry_click(0, 0, 101);
    EXPECT_STREQ(c.renamed->name, c.before) << "Cancel renames nobody";
    open_text_entry(0, c.kind, 0);
    type("Quillimander Fox");
    handle_text_entry_click(300, 160, -1);  // the OK button
    EXPECT_STREQ(c.renamed->name, "Quillimander F");
    EXPECT_EQ(game_mode, 0);
  }
}

// From the character screen's skill points, as a player renames the hero:
// the name line, typing, OK, and the screen is back with its own OK to come.
TEST_F(TextEntry, TheCharacterScreensNameLineRenamesTheHero) {
  creature_record& main = hero();
  open_character_screen(0, 1);
  ASSERT_EQ(game_mode, mode_skill_points);
  click_in(character_line_rects[0]);
  ASSERT_EQ(game_mode, mode_text_entry);
  EXPECT_EQ(text_entry_kind, text_entry_character_name);
  type("Brannoc");
  ok();
  // OK closes the text window alone. The character screen beneath is still open and has to be
  // closed separately.
  EXPECT_EQ(game_mode, mode_skill_points);
  EXPECT_STREQ(main.name, "Brannoc");
  close_character_screen(0);
  EXPECT_EQ(game_mode, 0);
}

// The 21 letters typed are cut to 18. Letters and spaces must be accepted here, since code words
// such as flg take arguments, so digits_only is off.
TEST_F(TextEntry, TheCodePromptTakesEighteenCharacters) {
  hero();
  open_text_entry(0, text_entry_code_prompt, 0);
  EXPECT_EQ(name_entry_field.length, 0);
  type("abcdefghijklmnopqrstu");
  EXPECT_EQ(name_entry_field.length, 18);
  EXPECT_EQ(name_entry_field.digits_only, 0);
}

// One amount entered for a stack of 12, and where the items and the sale mark should be
// afterwards.
struct amount_case {
  int16_t kind;
  const char* typed;
  bool marked_before;
  int16_t left_in_pack;  // -1: the slot is empty afterwards
  int16_t on_pointer;    // -1: nothing carried
  bool marked_after;
};

// A pick-up moves the typed amount to the pointer: 5 of 12 leaves 7, and 12 or more takes the
// whole stack and empties the slot. Zero or less moves nothing. A sale moves no items here; it
// sets the mark for 12 or more and clears it for 0. The fourteen-digit case is far beyond 32 bits
// and still has to end at 12.
TEST_F(TextEntry, AmountsAreClampedIntoTheStack) {
  const amount_case cases[] = {
      {text_entry_pick_up_amount, "0", false, 12, -1, false},
      {text_entry_pick_up_amount, "5", false, 7, 5, false},
      {text_entry_pick_up_amount, "12", false, -1, 12, false},
      {text_entry_pick_up_amount, "99999999999999", false, -1, 12, false},
      {text_entry_pick_up_amount, "-4", false, 12, -1, false},
      {text_entry_sell_amount, "0", true, 12, -1, false},
      {text_entry_sell_amount, "12", false, 12, -1, true},
      {text_entry_sell_amount, "40", false, 12, -1, true},
  };
  for (const amount_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " typed " << c.typed);
    creature_record& main = hero();
    // An earlier round may have left items on the pointer, and a pick-up does not replace a
    // carried item.
    carried_item = item_record();
    item_record& stack = main.items[20];
    init_item(stack, 255, false, 12);
    set_item_marked(stack, c.marked_before);
    game_mode = mode_inventory;
    open_text_entry(game_mode, c.kind, 20);
    ASSERT_EQ(game_mode, mode_text_entry);
    EXPECT_EQ(name_entry_field.digits_only, 1);
    char shown[20];
    get_text_field_text(name_entry_field, shown, sizeof shown);
    // The field opens holding the full stack size, so pressing OK at once means all of it.
    EXPECT_STREQ(shown, "12");
    set_text_field_text(name_entry_field, c.typed);  // a minus cannot be typed, but is read safely
    ok();
    EXPECT_EQ(game_mode, mode_inventory);
    EXPECT_EQ(item_exists(stack) ? stack.charges : -1, c.left_in_pack);
    EXPECT_EQ(item_exists(carried_item) ? carried_item.charges : -1, c.on_pointer);
    // An emptied slot has no mark worth checking.
    if (item_exists(stack)) {
      EXPECT_EQ(is_item_marked(stack), c.marked_after);
    }
  }
}

TEST_F(TextEntry, AnAmountOfAnEmptySlotDoesNotOpen) {
  hero();
  game_mode = mode_inventory;
  // Slot 20 holds nothing for a fresh hero and -1 is no slot at all. The mode staying on the
  // inventory shows that no window took over.
  for (int16_t slot : {20, -1, 50, 400}) {
    open_text_entry(game_mode, text_entry_pick_up_amount, slot);
    EXPECT_EQ(game_mode, mode_inventory) << slot;
  }
}

// The pick-up keeps an item already on the pointer rather than drop it.
TEST_F(TextEntry, APickUpNeverReplacesTheCarriedItem) {
  creature_record& main = hero();
  init_item(main.items[20], 255, false, 12);
  init_item(carried_item, 254, false, 3);
  game_mode = mode_inventory;
  open_text_entry(game_mode, text_entry_pick_up_amount, 20);
  // Four would be a valid amount, so the occupied pointer is what stops this pick-up. Both the
  // carried item and the full stack must survive it.
  type("4");
  ok();
  EXPECT_EQ(carried_item.item_type, 254);
  EXPECT_EQ(main.items[20].charges, 12);
}

// Puts the hero at a known tile in a named zone, because the location words print exactly these
// values.
struct TextEntryCodes : TextEntry {
  void SetUp() override {
    TextEntry::SetUp();
    creature_record& main = hero();
    main.position.tile = {17, 42};
    std::snprintf(loaded_zone.name, sizeof loaded_zone.name, "Dunmarrow");
    party.current_zone_num = 0;
    // The leave word's test changes this to -1 to make the zone count as a dungeon.
    campaign.world_zones[0].on_world_map = 0;
  }
  // Enters a code as a player would over plain play: open the prompt, type the word, press OK.
  static void say(const char* word) {
    open_text_entry(0, text_entry_code_prompt, 0);
    type(word);
    ok();
  }
};

// The word needs a row, a column and a value that all read as numbers, or the flag keeps its 9.
// The value is stored in a byte, so 300 becomes 300 - 256 = 44. Case matters in flg, but the
// character after it is not looked at: "flgx5 6 1" still sets the flag.
TEST_F(TextEntryCodes, TheFlagWordSetsAFlagOnlyWithAllThreeNumbers) {
  const struct {
    const char* typed;
    int16_t row, column;
    uint8_t value;  // the flag afterwards; it starts at 9
  } cases[] = {
      {"flg 5 6 77", 5, 6, 77},  {"flg 5 6 300", 5, 6, 44},  {"flg -5 6 2", 5, 6, 9},   {"flg 5 6", 5, 6, 9},
      {"flg 5", 5, 6, 9},        {"flg", 5, 6, 9},           {"Flg 5 6 1", 5, 6, 9},   {"flgx5 6 1", 5, 6, 1},
      {"flg 5 6 x", 5, 6, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Restored for each case, since earlier cases write to the same flag.
    party.stuff_done_flags[c.row][c.column] = 9;
    say(c.typed);
    EXPECT_EQ(party.stuff_done_flags[c.row][c.column], c.value);
  }
  // Out of range: the checked setter refuses and says so, and nothing is written.
  const party_record before = party;
  say("flg 110 1 1");
  EXPECT_EQ(last_line(), "Error: Attempted to change out of range Stuff Done Flag.");
  EXPECT_EQ(std::memcmp(&before, &party, sizeof party), 0);
}

TEST_F(TextEntryCodes, WordsThatChangeThePartyAndTheMaps) {
  party.coins = 100;
  say("skrendu");
  EXPECT_EQ(party.coins, 600);
  EXPECT_EQ(last_line(), "Ka-Ching!");
  EXPECT_EQ(text_line_kinds[(next_text_line - 1 + message_line_count) % message_line_count], message_notice);
  say("Skrendu");  // letter case counts
  EXPECT_EQ(party.coins, 600);

  // Each value to be cleared starts above zero, so a word that did nothing would fail the check.
  party.crime_level[7] = 3;
  party.stuff_done_flags[5][3] = 1;
  party.stuff_done_flags[75][1] = 1;
  say("yorgatimbrel");
  EXPECT_EQ(party.crime_level[7], 0);
  EXPECT_EQ(party.stuff_done_flags[5][3], 0);
  EXPECT_EQ(party.stuff_done_flags[75][1], 0);

  say("obnaquistra");
  EXPECT_EQ(party.stuff_done_flags[100][0], 70);
  say("durmfelocky");
  EXPECT_EQ(party.stuff_done_flags[100][0], 130);
  party.stuff_done_flags[100][13] = party.stuff_done_flags[29][18] = 2;
  say("fanquidol");
  EXPECT_EQ(party.stuff_done_flags[100][13], 0);
  EXPECT_EQ(party.stuff_done_flags[29][18], 0);

  // Showing all characters is switched on by one word and off by another, while the word for the
  // navigation links flips its setting each time.
  say("prandivok");
  EXPECT_EQ(automap_show_all_characters, 1);
  say("kelvosparinth");
  EXPECT_EQ(automap_show_all_characters, 0);
  say("flarnidoquet");
  EXPECT_EQ(automap_show_nav_links, 1);
  say("flarnidoquet");
  EXPECT_EQ(automap_show_nav_links, 0);

  // The zone state changed is that of current_zone_num, which the fixture set to 0.
  party.zone_state[0] = 1;
  say("wumpfadorkist");
  EXPECT_EQ(party.zone_state[0], 3);

  // Both words write the same two messages, so the zone is the line before last and the position
  // the last.
  for (const char* word : {"gontrevu", "whereami"}) {
    say(word);
    EXPECT_EQ(last_line(2), "You are in Zone 0, Dunmarrow.") << word;
    EXPECT_EQ(last_line(), "  PC location: X = 17, Y = 42.") << word;
  }
}

TEST_F(TextEntryCodes, WordsThatHelpThePartyMembers) {
  creature_record& main = creatures[0];
  creature_record& creation = creatures[2];
  creation.type = 44;
  creation.attitude = 1;
  creatures[5].type = 44;  // a dead member is left alone
  creatures[5].health = -5;
  // Both members are hurt, to show that the healing and the other party words do not stop at the
  // main character.
  for (creature_record* c : {&main, &creation}) {
    c->health = 10;
    c->max_health = 90;
  }
  say("tribusolk");
  EXPECT_EQ(main.health, 90);
  EXPECT_EQ(creation.health, 90);
  EXPECT_EQ(creatures[5].health, -5);
  say("marvokint");
  for (int16_t status : {0, 1, 8}) EXPECT_EQ(main.status_levels[status], 10) << status;
  main.energy = 0;
  // With room up to 300, ending at 200 shows that the word adds a fixed amount and does not fill
  // the energy up.
  main.max_energy = 300;
  say("quondelfib");
  EXPECT_EQ(main.energy, 200);
  // Just a gain is required, so the size of the award can change without breaking this test.
  const uint16_t experience = main.experience;
  say("zobrint");
  EXPECT_GT(main.experience, experience);
}

// The word does not move the party at once: it records zone 3 and entrance 3 as pending. It also
// sets the half of the world map back to 0.
TEST_F(TextEntryCodes, TheLeaveWordGoesHomeFromADungeon) {
  campaign.world_zones[0].on_world_map = -1;
  party.world_map_half = 1;
  say("bludvarn");
  EXPECT_EQ(pending_zone, 3);
  EXPECT_EQ(pending_zone_entrance, 3);
  EXPECT_EQ(party.world_map_half, 0);
  EXPECT_EQ(last_line(), "Leave Zone: When in a dungeon, this code returns you to the Foundry.");
}

// The code prompt through the keys, as a player uses it: Shift+D, the
// letters of the word, Return.
struct TextEntryKeys : TextEntryCodes {
  // Key input starts after the rest is set up, and TearDown stops it before the rest is taken
  // down.
  void SetUp() override {
    TextEntryCodes::SetUp();
    start_key_input();
  }
  void TearDown() override {
    stop_key_input();
    TextEntryCodes::TearDown();
  }
  static void press(std::initializer_list<int> down) { press_keys(down); }
};

TEST_F(TextEntryKeys, ShiftDOpensThePromptUnlessCodesAreOff) {
  party.coins = 0;
  set_default_settings(settings);
  press({VK_LSHIFT, 'D'});
  ASSERT_EQ(game_mode, mode_text_entry);
  EXPECT_EQ(text_entry_kind, text_entry_code_prompt);
  // Key codes for letters are those of the capitals, so 's' becomes 'S'. Pressed without Shift,
  // the key still types a small letter, which the code word needs.
  for (const char* p = "skrendu"; *p; p++) press({*p - 'a' + 'A'});
  press({VK_RETURN});
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(party.coins, 500);

  // With codes switched off the same keys open nothing and leave a message instead, whose last
  // line is checked below.
  settings.cheat_codes_off = 1;
  press({VK_LSHIFT, 'D'});
  EXPECT_EQ(game_mode, 0);
  EXPECT_FALSE(window_open(window_text_entry));
  EXPECT_EQ(last_line(), "support page.");
}

TEST_F(TextEntryKeys, EscapeCancelsAndTypedCapitalsMatchNothing) {
  party.coins = 0;
  set_default_settings(settings);
  press({VK_LSHIFT, 'D'});
  press({VK_LSHIFT, 'S'});
  for (const char* p = "krendu"; *p; p++) press({*p - 'a' + 'A'});
  char shown[20];
  get_text_field_text(name_entry_field, shown, sizeof shown);
  // The D that opened the prompt must not end up in the field, and Shift must reach it as a
  // capital S.
  EXPECT_STREQ(shown, "Skrendu");
  press({VK_ESCAPE});
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(party.coins, 0);
}

// Compares the sale window, with 7 typed over the offered 12, against a stored picture. The
// interface pictures and font have to be loaded before drawing and are freed once the comparison
// is done.
TEST_F(TextEntry, TheWindowDrawsAsItShould) {
  load_interface_pictures_and_font();
  creature_record& main = hero();
  init_item(main.items[20], 255, false, 12);
  game_mode = mode_inventory;
  anim_cycle = 0;  // the cursor shown
  open_text_entry(game_mode, text_entry_sell_amount, 20);
  type("7");
  begin_test_frame();
  draw_screen_windows();
  end_test_frame();
  compare_with_golden("screen_text_entry");
  free_interface_pictures();
}

}  // namespace

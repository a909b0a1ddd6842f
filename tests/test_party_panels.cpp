// The roster header and the party panels: where their icons, names and bars
// go, what each click on them does, and which source pixels a drawn panel shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game_window.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/damage.h"
#include "draw/interface_pictures.h"
#include "tests/draw_test_support.h"
#include "ui/character_creation.h"
#include "ui/inventory_screen.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/party_panels.h"
#include "ui/play_input.h"
#include "ui/window_slots.h"

namespace {

// Fixture for the click and layout tests. The code under test works on globals, so each test
// starts from a 1024 by 768 screen with two members: slot 0 with attitude 0, which makes it the
// main character, and slot 1 with attitude 1, the creation. Nobody is active or selected, no item
// is carried and the message area is empty.
class PartyPanels : public ::testing::Test {
 protected:
  // All creatures are reset, not just the party slots, so nothing left in a higher number can leak
  // in. The creation's attitude has to be set after make_member, which puts it back to 0. Clearing
  // next_text_line together with the message area makes the next message land in text_lines[0],
  // where the tests read it.
  void SetUp() override {
    SetRect(&screen_rect, 0, 0, 1024, 768);
    for (creature_record& c : creatures) reset_creature(c);
    make_member(0, "Aldra");
    make_member(1, "Grub");
    creatures[1].attitude = 1;
    party = party_record();
    carried_item = item_record();
    screen_mode = screen_exploring;
    game_mode = mode_none;
    active_char = -1;
    clear_selection();
    clear_message_area();
    next_text_line = 0;
  }
  // An open statistics screen has to be closed while game_mode still says it is open, so this
  // check comes before the mode is reset. Only the party slots are emptied here: a test that fills
  // a higher number resets that creature itself.
  void TearDown() override {
    if (game_mode == mode_skill_points) close_character_screen(1);
    for (int i = 0; i < party_slot_count; i++) reset_creature(creatures[i]);
    carried_item = item_record();
    clear_selection();
    screen_mode = screen_title;
    game_mode = mode_none;
    active_char = -1;
  }
  // Builds a member from a reset record, so a second call for the same slot drops everything set
  // before, including its attitude and status levels. strncpy fills the rest of a short name with
  // zeros.
  static void make_member(int16_t n, const char* name) {
    creature_record& c = creatures[n];
    reset_creature(c);
    c.number = n;
    c.type = 45;
    c.attitude = 0;
    std::strncpy(c.name, name, creature_name_length - 1);
  }
  // Returns a message line without its trailing spaces. For a line of spaces alone
  // find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is the empty string that
  // the tables use for "no message".
  static std::string line(int i) {
    std::string text = text_lines[i];
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // Type 3 serves as a marker: the tests count it in the packs to see where a carried item went.
  static item_record an_item() {
    item_record item;
    item.item_type = 3;
    return item;
  }
};

// The corner cases fix the toggle at x 3 to 15 and y 5 to 17, both ends included. The move button
// takes 110 to 124 across, so 125 already misses it. A click that meets neither button is still
// consumed, and a move is refused in any of the other modes tried, with that mode left as it was.
TEST_F(PartyPanels, HeaderClicks) {
  struct header_case {
    int x, y;
    int16_t mode_before;
    int16_t shown_after, mode_after;
    const char* message;  // "" none
  } cases[] = {
      {3, 5, mode_none, 0, mode_none, ""},  // the toggle's corners
      {15, 17, mode_none, 0, mode_none, ""},
      {16, 5, mode_none, 1, mode_none, ""},  // just right of the toggle
      {3, 18, mode_none, 1, mode_none, ""},  // just below it
      {60, 8, mode_none, 1, mode_none, ""},  // neither button
      {110, 3, mode_none, 1, mode_roster_follows_pointer,
       "Move Roster Window: Click where you would like to place the roster window."},
      {124, 13, mode_none, 1, mode_roster_follows_pointer,
       "Move Roster Window: Click where you would like to place the roster window."},
      {125, 3, mode_none, 1, mode_none, ""},
      {110, 3, mode_inventory, 1, mode_inventory, "Move Roster Window: Finish what you're doing first."},
      {110, 3, mode_target_friend, 1, mode_target_friend, "Move Roster Window: Finish what you're doing first."},
  };
  for (const header_case& c : cases) {
    // Each case starts with a visible roster and an empty first line, because the case before may
    // have hidden the one and written the other.
    party.roster_shown = 1;
    game_mode = c.mode_before;
    clear_message_area();
    next_text_line = 0;
    EXPECT_TRUE(click_roster_header(c.x, c.y)) << c.x << "," << c.y;
    EXPECT_EQ(party.roster_shown, c.shown_after) << c.x << "," << c.y;
    EXPECT_EQ(game_mode, c.mode_after) << c.x << "," << c.y;
    EXPECT_EQ(line(0), c.message) << c.x << "," << c.y;
    if (*c.message) {
      EXPECT_EQ(text_line_kinds[0], message_warning);
    }
  }
  // The table covers hiding alone, since its cases start with the roster shown. This click tests
  // the other direction.
  party.roster_shown = 0;
  click_roster_header(5, 10);
  EXPECT_EQ(party.roster_shown, 1) << "the toggle shows a hidden roster again";
}

// The same header, now reached through the window list. The point 5 right and 8 down from its
// corner lies inside the toggle. While the roster follows the pointer the click must come back as
// not taken, so that it can place the roster instead of toggling it.
TEST_F(PartyPanels, HeaderTakesClicksThroughTheWindowsUnlessItFollowsThePointer) {
  // SetUp replaced the party record, so the automap's place is set before the windows are built
  // and laid out: 1024 - 276 = 748.
  party.map_window_x = static_cast<int16_t>(screen_rect.right - 276);  // the automap's place in a new game
  init_screen_windows();
  layout_screen_windows();
  const RECT header = get_window_rect(window_roster_header);
  EXPECT_TRUE(click_screen_windows(static_cast<int16_t>(header.left + 5), static_cast<int16_t>(header.top + 8)));
  EXPECT_EQ(party.roster_shown, 0);
  EXPECT_TRUE(alt_click_screen_windows(static_cast<int16_t>(header.left + 5), static_cast<int16_t>(header.top + 8)));
  EXPECT_EQ(party.roster_shown, 1) << "a right click on the toggle works as a left one";
  game_mode = mode_roster_follows_pointer;
  EXPECT_FALSE(click_screen_windows(static_cast<int16_t>(header.left + 5), static_cast<int16_t>(header.top + 8)));
  EXPECT_EQ(party.roster_shown, 1);
}

// The large panel goes with the main character, not with slot 0. A panel's window number is its
// slot plus one, so slot 1 is window 2 and slot 2 is window 3. With slot 0 empty, the creation's
// panel starts where the main one ends.
TEST_F(PartyPanels, TheMainCharactersPanelIsTheLargeOneWhereverItsSlot) {
  reset_creature(creatures[0]);
  make_member(2, "Three");
  creatures[1].attitude = 0;  // slot 1 now holds the main character
  creatures[2].attitude = 1;
  init_screen_windows();
  layout_screen_windows();
  const RECT main_panel = get_window_rect(2);
  const RECT creation = get_window_rect(3);
  EXPECT_EQ(main_panel.right - main_panel.left, main_char_panel_width);
  EXPECT_EQ(main_panel.bottom - main_panel.top, main_char_panel_height);
  EXPECT_EQ(creation.right - creation.left, creation_panel_width);
  EXPECT_EQ(creation.top, main_panel.bottom);
}

// Icon cells run down in columns of four, 20 pixels each, starting 3 below the panel's top, in
// coordinates relative to the panel. Cell 5 beside a panel 119 wide is column 1, row 1: x 119 + 20
// = 139, y 3 + 20 = 23. On the right half the columns grow leftwards from the panel, so cell 4
// starts at -40.
TEST_F(PartyPanels, IconCellsAndNameSides) {
  struct cell_case {
    int left, width, cell;
    RECT expected;
  } cells[] = {
      {20, 130, 0, {130, 3, 150, 23}},    {20, 130, 3, {130, 63, 150, 83}},
      {20, 130, 4, {150, 3, 170, 23}},    {20, 119, 5, {139, 23, 159, 43}},
      {511, 119, 0, {119, 3, 139, 23}},   {512, 130, 0, {-20, 3, 0, 23}},  // half the screen: the left side
      {900, 130, 4, {-40, 3, -20, 23}},   {900, 130, 7, {-40, 63, -20, 83}},
  };
  for (const cell_case& c : cells) {
    const RECT window = {c.left, 40, c.left + c.width, 120};
    const RECT got = status_icon_cell(window, c.cell);
    EXPECT_TRUE(EqualRect(&got, &c.expected)) << c.left << " cell " << c.cell << ": " << got.left << "," << got.top;
  }
  struct name_case {
    int left, right;
    RECT expected;
  } names[] = {
      {382, 512, {512, 70, 712, 134}},  // a right edge at half the screen: the name on the right
      {383, 513, {283, 70, 383, 134}},
      {20, 150, {150, 70, 350, 134}},
  };
  // Names use screen coordinates and are placed by the panel's right edge, while the icons go by
  // its left edge. The name starts 30 below the panel's top. It is 200 wide on the right side but
  // 100 on the left: 383 - 100 = 283.
  for (const name_case& n : names) {
    const RECT got = panel_name_rect({n.left, 40, n.right, 134});
    EXPECT_TRUE(EqualRect(&got, &n.expected)) << n.right << ": " << got.left << "," << got.right;
  }
}

// The fill is value * height / maximum, cut down to whole pixels and held between 0 and the
// height: 45 of 90 in 81 pixels is 40.5, so 40, and 1 of 90 is 0.9, so 0. A maximum of zero or
// less gives an empty bar, not a division by zero.
TEST_F(PartyPanels, BarFillAndActionPointText) {
  struct bar_case {
    int value, maximum, height, filled;
  } bars[] = {{90, 90, 81, 81}, {45, 90, 81, 40}, {1, 90, 81, 0},   {-5, 90, 81, 0},
              {200, 90, 81, 81}, {10, 0, 81, 0},  {10, -3, 70, 0}, {4, 4, 70, 70}};
  for (const bar_case& b : bars)
    EXPECT_EQ(bar_fill_height(b.value, b.maximum, b.height), b.filled) << b.value << "/" << b.maximum;
  // Action points are stored in thousandths and cut to whole points, so 9999 shows as 9. The main
  // panel differs in one range: a positive remainder below 1000 shows as 1 there, while the
  // creation's panel shows 0. Negative amounts show as 0.
  struct ap_case {
    int16_t stored;
    bool main_panel;
    const char* text;
  } points[] = {{500, true, "AP: 1"},   {500, false, "AP: 0"},  {0, true, "AP: 0"},     {0, false, "AP: 0"},
                {1000, true, "AP: 1"},  {1000, false, "AP: 1"}, {1001, true, "AP: 1"},  {9999, true, "AP: 9"},
                {-500, true, "AP: 0"},  {12000, false, "AP: 12"}};
  for (const ap_case& p : points) {
    char text[32];
    format_action_points(p.stored, p.main_panel, text, sizeof text);
    EXPECT_STREQ(text, p.text) << p.stored << (p.main_panel ? " main" : " creation");
  }
}

// Status numbers and icon numbers differ, and the sign of a level can pick the icon: status 0
// gives icon 6 at -2 and icon 5 at 2. The list follows a fixed order, not the order of the status
// numbers, which is why status 11 comes first with icon 9.
TEST_F(PartyPanels, StatusIconsInTheirFixedOrder) {
  int16_t icons[status_icon_slots];
  EXPECT_EQ(list_status_icons(0, icons), 0);
  creature_record& c = creatures[0];
  c.status_levels[22] = 3;   // decay, last in the order
  c.status_levels[11] = 1;   // first
  c.status_levels[0] = -2;   // cursed before blessed
  c.status_levels[8] = -1;   // the weakened shield after the shield
  c.status_levels[4] = 5;    // no icon
  c.status_levels[21] = 5;
  c.status_levels[23] = 5;
  const int16_t expected[] = {9, 6, 11, 22};
  // The count is asserted, not just expected, because a shorter list would leave the entries read
  // below unset.
  ASSERT_EQ(list_status_icons(0, icons), 4);
  for (int k = 0; k < 4; k++) EXPECT_EQ(icons[k], expected[k]) << k;
  c.status_levels[0] = 2;
  c.status_levels[1] = -1;
  // The list is now 9, 5, 1, 11, 22: status 0 has changed its icon but kept its place, and status
  // 1 comes in right after it.
  ASSERT_EQ(list_status_icons(0, icons), 5);
  EXPECT_EQ(icons[1], 5);
  EXPECT_EQ(icons[2], 1);
  // The party's aura shows on every member, not on a creature outside the party.
  party.party_aura_type = 9;
  // Member 1 has no status levels of its own, so the single icon 24 can come from the party's aura
  // alone. get_status_level reports the aura as level 1 for a member, not as its 2 rounds.
  party.party_aura_rounds = 2;
  ASSERT_EQ(list_status_icons(1, icons), 1);
  EXPECT_EQ(icons[0], 24);
  EXPECT_EQ(get_status_level(creatures[1], 9), 1);
  make_member(20, "Outsider");
  EXPECT_EQ(get_status_level(creatures[20], 9), 0);
  // Status numbers 24 and -1 read as level 0.
  EXPECT_EQ(get_status_level(creatures[0], 24), 0);
  EXPECT_EQ(get_status_level(creatures[0], -1), 0);
  EXPECT_EQ(list_status_icons(9, icons), 0) << "only party slots have panels";
  // TearDown clears the party slots and not this one.
  reset_creature(creatures[20]);
}

// A carried item goes before everything else a panel click can do. The points lie on buttons on
// purpose: the main statistics button, then the creation's statistics button and its control. The
// last click stands for a key, with key 0, where -1 marks a mouse click.
TEST_F(PartyPanels, CarriedItemGoesToTheMainCharacterFromAnyPanel) {
  const struct {
    int member, x, y, key;
  } clicks[] = {{0, 20, 70, -1}, {1, 15, 60, -1}, {1, 10, 30, -1}, {1, 0, 0, 0}};
  for (const auto& k : clicks) {
    carried_item = an_item();
    EXPECT_TRUE(click_char_panel(k.x, k.y, k.member, k.key));
    EXPECT_FALSE(item_exists(carried_item)) << k.member;
    EXPECT_EQ(game_mode, mode_none) << "the statistics button was not pressed";
    EXPECT_EQ(creatures[1].is_inactive, 0) << "the control was not pressed";
  }
  int held = 0;
  for (const item_record& item : creatures[0].items) held += item.item_type == 3;
  // One item for each of the four clicks, all with the main character, although three of them were
  // made on the creation's panel.
  EXPECT_EQ(held, 4);
  for (const item_record& item : creatures[1].items) EXPECT_NE(item.item_type, 3);
  // Filling the slots from 14 up is enough to make the pack full; the slots below are left as they
  // are and do not take the item.
  for (int slot = 14; slot < creature_item_count; slot++) creatures[0].items[slot] = an_item();
  carried_item = an_item();
  clear_message_area();
  next_text_line = 0;
  click_char_panel(50, 50, 1, -1);
  EXPECT_TRUE(item_exists(carried_item)) << "a full pack leaves the item on the pointer";
  EXPECT_EQ(line(0), "Get Item: Your pack is full.");
  EXPECT_EQ(text_line_kinds[0], message_warning);
}

// Each refusal is consumed, writes its message and leaves mode and selection alone. The points
// include the inventory button's corners, (9, 36) and (32, 59). Inventory is refused during
// another mode, and in combat while someone else is active. Inventory refusals carry message kind
// 1 and the statistics ones kind 0.
TEST_F(PartyPanels, ButtonsAndTheirRefusals) {
  struct button_case {
    int member, x, y;
    int16_t screen, mode_before;
    int16_t active;
    const char* message;
    int16_t message_kind;
  } cases[] = {
      {0, 9, 36, screen_exploring, mode_target_friend, -1, "Inventory: Finish what you're doing first.", 1},
      {0, 32, 59, screen_combat, mode_none, 1, "Inventory: Your main character must be active to see inventory.", 1},
      {0, 9, 65, screen_exploring, mode_inventory, -1, "See Statistics: Finish what you're doing first.", 0},
      {1, 8, 53, screen_exploring, mode_journal, -1, "See Statistics: Finish what you're doing first.", 0},
  };
  for (const button_case& c : cases) {
    screen_mode = c.screen;
    game_mode = c.mode_before;
    active_char = c.active;
    clear_message_area();
    next_text_line = 0;
    EXPECT_TRUE(click_char_panel(c.x, c.y, c.member, -1));
    EXPECT_EQ(line(0), c.message);
    EXPECT_EQ(text_line_kinds[0], c.message_kind) << c.message;
    EXPECT_EQ(game_mode, c.mode_before) << c.message;
    EXPECT_EQ(count_selected(), 0) << "a refused button selects nobody";
  }
  screen_mode = screen_exploring;
  game_mode = mode_none;
  active_char = -1;
  // With nothing pending the same statistics button opens the screen. A right edge other than 0
  // shows that its window has been given a place. TearDown closes it again.
  click_char_panel(20, 80, 0, -1);
  EXPECT_EQ(game_mode, mode_skill_points) << "the main character's statistics";
  EXPECT_NE(get_window_rect(window_character).right, 0);
}

// Follows one click handler through its choices, so the steps build on each other's state. The
// creation's control reaches from (3, 25) to (30, 52), and the first two clicks test those
// corners.
TEST_F(PartyPanels, ControlKeysTargetingAndSelection) {
  // The creation's control switches it off and on again.
  click_char_panel(3, 25, 1, -1);
  EXPECT_EQ(creatures[1].is_inactive, 1);
  click_char_panel(30, 52, 1, -1);
  EXPECT_EQ(creatures[1].is_inactive, 0);
  // The main character's panel has no control there: the click selects.
  click_char_panel(3, 25, 0, -1);
  EXPECT_TRUE(is_selected(0));
  EXPECT_EQ(count_selected(), 1);
  // A key never meets a button: the inactive creation is woken and selected.
  creatures[1].is_inactive = 1;
  // The point is on the control, but key 0 makes the buttons not count. Waking alone would not
  // prove this, as the control would wake the creation too; the selection does. Selecting one
  // member also drops the one selected before.
  click_char_panel(3, 25, 1, 0);
  EXPECT_EQ(creatures[1].is_inactive, 0);
  EXPECT_TRUE(is_selected(1));
  EXPECT_FALSE(is_selected(0));
  click_char_panel(9, 65, 0, 0);
  EXPECT_EQ(game_mode, mode_none) << "a key does not press the statistics button";
  EXPECT_TRUE(is_selected(0));
  // A pending item or ability takes the clicked member as its target.
  game_mode = mode_target_friend;
  clear_selection();
  // Choosing a target ends the mode and must not also select the member. With nobody active, the
  // target is stored on the main character, creature 0.
  click_char_panel(60, 40, 1, 0);
  EXPECT_EQ(creatures[0].friend_target, 1);
  EXPECT_EQ(game_mode, mode_none);
  EXPECT_EQ(count_selected(), 0);
  // Slots outside the party or empty are consumed and change nothing.
  for (int member : {-1, 8, 5}) EXPECT_TRUE(click_char_panel(50, 50, member, -1)) << member;
  EXPECT_EQ(count_selected(), 0);
}

// A right click opens the statistics when no mode is running and no item is carried; otherwise it
// is consumed without effect. It also needs a main character, so with both attitudes at 1 nothing
// opens.
TEST_F(PartyPanels, RightClicks) {
  game_mode = mode_inventory;
  EXPECT_TRUE(alt_click_char_panel(0, 0, 0, -1));
  EXPECT_EQ(game_mode, mode_inventory);
  game_mode = mode_none;
  carried_item = an_item();
  EXPECT_TRUE(alt_click_char_panel(0, 0, 0, -1));
  EXPECT_EQ(game_mode, mode_none);
  carried_item = item_record();
  EXPECT_TRUE(alt_click_char_panel(200, 200, 0, -1));
  EXPECT_EQ(game_mode, mode_skill_points) << "anywhere on the panel, no rectangle tested";
  close_character_screen(1);
  creatures[0].attitude = 1;  // no main character left
  EXPECT_TRUE(alt_click_char_panel(0, 0, 1, -1));
  EXPECT_EQ(game_mode, mode_none);
}

// Drawn with pictures whose pixels name their own place.
class PartyPanelsDrawing : public PartyPanels {
 protected:
  // Each pixel of these pictures encodes its own coordinates, so a pixel in the drawn frame tells
  // which source pixel was copied there. The fixture owns them, and the globals point to them only
  // while a test runs.
  source_map_picture roster;
  source_map_picture bars;
  ptk_picture* kept_roster = nullptr;
  ptk_picture* kept_interface = nullptr;
  // The game's pictures are kept and swapped for the test ones. Labels are switched off so that no
  // name is drawn over the pixels being checked.
  void SetUp() override {
    open_draw_test_window();
    PartyPanels::SetUp();
    kept_roster = roster_graphic;
    kept_interface = interface_graphic;
    roster_graphic = roster.art.picture;
    interface_graphic = bars.art.picture;
    show_button_labels = false;
  }
  // The globals must get their old pictures back before the fixture's own are destroyed, or they
  // would point to dead objects.
  void TearDown() override {
    roster_graphic = kept_roster;
    interface_graphic = kept_interface;
    PartyPanels::TearDown();
  }
};

// The panel is copied from source (1, 18), so its last pixel is (1 + 129, 18 + 93). The bars span
// rows 42 to 122 and empty from the top: 40 filled rows start at 42 + 81 - 40 = 83, and the source
// moves down by the same 41 rows, from 94 to 135.
TEST_F(PartyPanelsDrawing, MainCharacterPanelPixels) {
  creature_record& c = creatures[0];
  c.max_health = 90;
  c.shown_health = 45;  // 40 of 81 pixels
  c.max_energy = 20;
  c.shown_energy = 30;  // above the maximum: full
  c.max_essence = 10;
  c.shown_essence = -4;
  // Status 11 shows icon 9 and status 2 shows icon 7, in list order.
  c.status_levels[11] = 1;
  c.status_levels[2] = 1;
  begin_test_frame();
  draw_main_char_panel(0, {20, 37, 150, 131});
  end_test_frame();
  expect_source(20, 37, 1, 18);       // the background's corner
  expect_source(149, 130, 130, 111);  // and its last pixel
  expect_source(116, 83, 239, 135);  // the filled health: its bottom 40 rows
  expect_source(116, 122, 239, 174);
  expect_source(125, 42, 249, 94);  // energy full to the top
  expect_source(125, 122, 249, 174);
  // Icons to the right of the panel: cell 0 then cell 1 below it.
  expect_source(150, 40, 127, 22);   // icon 9
  expect_source(169, 59, 146, 41);
  expect_source(150, 60, 85, 22);    // icon 7
  // A source x of -1 means that no picture pixel was drawn at this place.
  EXPECT_EQ(source_at(150, 80).x, -1) << "no third icon";
  EXPECT_EQ(source_at(170, 40).x, -1) << "no second column";
}

// The creation's panel has its own background at source (1, 112). Its left edge, 800, is past half
// the screen, so the icons go to its left. The mark at (3, 25) in the panel covers the area of its
// control and comes from 29 pixels further right in the source once the creation is inactive.
TEST_F(PartyPanelsDrawing, CreationPanelPixelsOnTheRightOfTheScreen) {
  creature_record& c = creatures[1];
  c.max_health = 70;
  c.shown_health = 70;
  c.max_energy = 0;
  c.shown_energy = 5;
  c.status_levels[17] = 2;
  const RECT window = {800, 100, 919, 183};
  begin_test_frame();
  draw_creation_panel(1, window);
  end_test_frame();
  expect_source(800, 100, 1, 112);
  expect_source(918, 182, 119, 194);
  expect_source(803, 125, 237, 176);  // the active mark
  expect_source(830, 152, 264, 203);
  expect_source(892, 105, 209, 94);   // a full health bar
  expect_source(780, 103, 106, 1);    // icon 3 on the left side: cell 0 at x -20
  c.is_inactive = 1;
  begin_test_frame();
  draw_creation_panel(1, window);
  end_test_frame();
  expect_source(803, 125, 266, 176);
}

TEST_F(PartyPanelsDrawing, ActionPointsOnlyForTheActivePlayerCharacterInCombat) {
  creatures[0].action_points = 4000;
  // A font picture of solid white: every glyph draws as a block.
  test_picture white(1024, 480, std::vector<uint32_t>(1024 * 480, 0xFFFFFF));
  ptk_picture* kept_font = font_picture;
  // White is a local, so the old font has to be put back before the test ends.
  font_picture = white.picture;
  const RECT window = {20, 37, 150, 131};
  // Redraws the panel with the current globals and looks for a pixel in the text box that is not
  // the background pixel belonging there. For example, (28, 45) should show source (9, 26). One
  // difference is enough to count as text.
  auto drawn_at_text = [&]() {
    begin_test_frame();
    draw_main_char_panel(0, window);
    end_test_frame();
    // Outlined text changes pixels of the background in the action point box,
    // left of the portrait's frame.
    for (int y = 45; y < 77; y++)
      for (int x = 28; x < 56; x++) {
        const source_point p = source_at(x, y);
        if (p.x != x - 20 + 1 || p.y != y - 37 + 18) return true;
      }
    return false;
  };
  EXPECT_FALSE(drawn_at_text()) << "exploring";
  screen_mode = screen_combat;
  active_char = 1;
  EXPECT_FALSE(drawn_at_text()) << "another member is active";
  active_char = 0;
  EXPECT_TRUE(drawn_at_text());
  font_picture = kept_font;
}

// The selection tint is checked on one background pixel: its red byte, the high one, stays the
// same, and its blue byte, the low one, gets smaller.
TEST_F(PartyPanelsDrawing, SelectedPanelTurnsRedAndNamesShowWithTheLabels) {
  const RECT window = {20, 37, 150, 131};
  begin_test_frame();
  draw_main_char_panel(0, window);
  end_test_frame();
  const uint32_t plain = frame_pixel(25, 42);
  select_char(0);
  // An assertion that fails leaves the test at once, so this one stands before the font is swapped
  // and not between the swap and its undoing.
  ASSERT_TRUE(is_selected(0));
  begin_test_frame();
  draw_main_char_panel(0, window);
  end_test_frame();
  const uint32_t selected = frame_pixel(25, 42);
  EXPECT_EQ(selected >> 16, plain >> 16) << "red stays";
  EXPECT_LT(selected & 0xFF, plain & 0xFF) << "blue halves";
  // The name: to the right of a panel in the left half, only with the labels shown.
  test_picture white(1024, 480, std::vector<uint32_t>(1024 * 480, 0xFFFFFF));
  ptk_picture* kept_font = font_picture;
  font_picture = white.picture;
  // Counts lit pixels in the name's rectangle: from the panel's right edge, 200 wide, starting 30
  // below its top. Status icons would be drawn in the same area, so the count of 0 without labels
  // relies on the member having none.
  auto name_pixels = [&]() {
    begin_test_frame();
    draw_main_char_panel(0, window);
    end_test_frame();
    int lit = 0;
    for (int y = window.top + 30; y < window.bottom; y++)
      for (int x = window.right; x < window.right + 200; x++) lit += frame_pixel(x, y) != 0;
    return lit;
  };
  EXPECT_EQ(name_pixels(), 0);
  show_button_labels = true;
  EXPECT_GT(name_pixels(), 0);
  show_button_labels = false;
  font_picture = kept_font;
}

// Window 2 belongs to slot 1, the creation, so its corner shows the creation background at (1,
// 112).
TEST_F(PartyPanelsDrawing, WindowsDrawTheRosterExceptInACutScene) {
  init_screen_windows();
  layout_screen_windows();
  const RECT header = get_window_rect(window_roster_header);
  const RECT panel = get_window_rect(2);
  begin_test_frame();
  draw_screen_windows();
  end_test_frame();
  expect_source(header.left, header.top, 1, 1);
  expect_source(panel.left, panel.top, 1, 112);
  cutscene_mode = 1;
  begin_test_frame();
  draw_screen_windows();
  end_test_frame();
  // The fixture does not reset this flag, so it is cleared before the checks. The frame has
  // already been drawn by then.
  cutscene_mode = 0;
  EXPECT_EQ(source_at(header.left, header.top).x, -1);
  EXPECT_EQ(source_at(panel.left, panel.top).x, -1);
}

}  // namespace

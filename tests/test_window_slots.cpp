// The window slots: popups placed and freed, the fixed windows laid out, clicks
// offered topmost first, and the timers restarted when a screen closes.
#include <gtest/gtest.h>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/timers.h"
#include "creatures/creature_record.h"
#include "draw_test_support.h"
#include "platform/headless.h"
#include "ui/action_bar.h"
#include "ui/message_area.h"
#include "ui/scroll_bar.h"
#include "ui/window_slots.h"

namespace {

// Tests the four edges one by one. A failed EXPECT_TRUE on it prints only false, so the actual
// edges must be looked up in a debugger.
bool same_rect(const RECT& a, int left, int top, int right, int bottom) {
  return a.left == left && a.top == top && a.right == right && a.bottom == bottom;
}

// The tests work on the global slots, party and creatures. SetUp therefore gives each one a 1024
// by 768 screen, freshly set slots and no creatures, and TearDown clears popups, mode and message
// scroll bar so nothing leaks into the next test.
struct WindowSlots : ::testing::Test {
  void SetUp() override {
    open_draw_test_window();
    SetRect(&screen_rect, 0, 0, 1024, 768);
    init_screen_windows();
    game_mode = 0;
    screen_mode = screen_exploring;
    party = party_record();
    for (creature_record& c : creatures) construct_creature(c);
  }
  void TearDown() override {
    init_screen_windows();
    game_mode = 0;
    screen_mode = screen_title;
    init_scroll_bar(message_scroll_bar);
  }
};

TEST_F(WindowSlots, FixedWindowsHoldTheirSlotsAndTheRestAreFree) {
  for (int i = 0; i < window_slot_count; i++) {
    const window_slot_record& slot = screen_window_slots[i];
    // Id and slot number agree for 0 to 8, 10 and 11, but slot 12 holds id 15. Slot 15 is a
    // different thing: the first place for popups. Slots 9, 13 and 14 start out free.
    const int16_t expected = i <= 8 ? i : i == 10 ? 10 : i == 11 ? 11 : i == 12 ? 15 : -1;
    EXPECT_EQ(slot.id, expected) << i;
    EXPECT_EQ(slot.active, 0) << i;
  }
}

TEST_F(WindowSlots, PopupsAreCentredInTheFirstFreeSlotFrom15) {
  open_popup_window(window_inventory, large_screen_width, large_screen_height, 0, 0);
  open_popup_window(window_item_info, medium_screen_width, medium_screen_height, 0, 0);
  EXPECT_EQ(screen_window_slots[15].id, window_inventory);
  EXPECT_EQ(screen_window_slots[16].id, window_item_info);
  EXPECT_EQ(screen_window_slots[16].active, 1);
  // The large size is 658 by 682, so left is (1024 - 658) / 2 = 183 and top is (768 - 682) / 2 =
  // 43. The medium one, 446 by 464, gives 289 and 152 the same way.
  EXPECT_TRUE(same_rect(get_window_rect(window_inventory), 183, 43, 841, 725));
  EXPECT_TRUE(same_rect(get_window_rect(window_item_info), 289, 152, 735, 616));
  // An odd leftover truncates, and the offset moves the whole window.
  open_popup_window(window_how_many, 365, 225, 5, -3);
  // (1024 - 365) / 2 is 329.5 and (768 - 225) / 2 is 271.5; both lose the half before the offset
  // is added.
  EXPECT_TRUE(same_rect(get_window_rect(window_how_many), 329 + 5, 271 - 3, 694 + 5, 496 - 3));

  // Closing resets id and active only, so a leftover rect is no sign that a window is open.
  close_window(window_inventory);
  EXPECT_EQ(screen_window_slots[15].id, -1);
  EXPECT_EQ(screen_window_slots[15].active, 0);
  EXPECT_TRUE(same_rect(screen_window_slots[15].rect, 183, 43, 841, 725)) << "the rect is left as it was";
  open_popup_window(window_confirm, small_screen_width, small_screen_height, 0, 0);
  // Slots 16 and 17 are still held here, so the search must start again from 15 each time instead
  // of going on after the last slot used.
  EXPECT_EQ(screen_window_slots[15].id, window_confirm) << "a freed slot is taken again first";
}

TEST_F(WindowSlots, NoFreeSlotPlacesNothingAndAnUnheldIdHasAnEmptyRect) {
  // Made-up distinct ids fill the popup slots to the last one, which leaves none for the journal.
  for (int i = first_popup_slot; i < window_slot_count; i++) open_popup_window(100 + i, 10, 10, 0, 0);
  open_popup_window(window_journal, large_screen_width, large_screen_height, 0, 0);
  // A popup that found no slot and one that was never opened both read as four zeros.
  EXPECT_TRUE(same_rect(get_window_rect(window_journal), 0, 0, 0, 0));
  EXPECT_TRUE(same_rect(get_window_rect(window_world_map), 0, 0, 0, 0));
  // An id held twice is freed everywhere.
  init_screen_windows();
  // Opening does not look for an id that is already held, so the second call takes slot 16.
  // Closing has to go through the slots to the end, or that copy would stay.
  open_popup_window(window_talk, 10, 10, 0, 0);
  open_popup_window(window_talk, 10, 10, 0, 0);
  close_window(window_talk);
  EXPECT_EQ(screen_window_slots[15].id, -1);
  EXPECT_EQ(screen_window_slots[16].id, -1);
}

TEST_F(WindowSlots, ActionBarAndMessageScrollBarOn1024Wide) {
  layout_screen_windows();
  // The bar is 956 wide and centred: (1024 - 956) / 2 = 34. The scroll bar hangs off the window's
  // left edge, 34 + 786 = 820, which is why the 1280 wide screen below gives 162 + 786.
  EXPECT_TRUE(same_rect(get_window_rect(window_action_bar), 34, 585, 990, 748));
  EXPECT_EQ(message_scroll_bar.bar_rect.left, 820);
  EXPECT_EQ(message_scroll_bar.bar_rect.top, 590);
  EXPECT_EQ(message_scroll_bar.bar_rect.bottom, 692);
  EXPECT_EQ(message_scroll_bar.position, 54);
  // Later frames only move the bar's rect: the position stays where the player put it.
  set_scroll_bar_position(message_scroll_bar, 20);
  SetRect(&screen_rect, 0, 0, 1280, 1024);
  layout_screen_windows();
  EXPECT_EQ(message_scroll_bar.position, 20);
  EXPECT_EQ(message_scroll_bar.bar_rect.left, 162 + 786);
  EXPECT_EQ(message_scroll_bar.up_rect.left, 820) << "the arrows keep their place";
}

TEST_F(WindowSlots, RosterHeaderStopsAtTheRightEdge) {
  party.roster_x = 2000;
  layout_screen_windows();
  // The header is 130 wide, so 894 is the last left edge that fits. The limit is also written back
  // to party.roster_x, so the stored place does not stay at 2000.
  EXPECT_EQ(get_window_rect(window_roster_header).left, 1024 - 130);
  EXPECT_EQ(party.roster_x, 1024 - 130);
  game_mode = mode_roster_follows_pointer;
  ptk_headless_set_mouse(2000, 300);
  layout_screen_windows();
  // Under the pointer the limit is 140 from the right edge, not 130, while y is taken from the
  // pointer as it is.
  EXPECT_EQ(party.roster_x, 1024 - 140);
  EXPECT_EQ(party.roster_y, 300);
}

TEST_F(WindowSlots, PartyPanelsStackUnderTheRosterHeader) {
  // A non-zero type is what makes a creature present; slot 1 is left empty on purpose to test the
  // gap.
  creatures[0].type = 1;
  creatures[2].type = 1;
  party.roster_x = 20;
  party.roster_y = 20;
  layout_screen_windows();
  // Creature n has window id n + 1. The first panel starts 17 below the header's top, 20 + 17 =
  // 37.
  EXPECT_TRUE(same_rect(get_window_rect(1), 20, 37, 150, 131));
  EXPECT_EQ(screen_window_slots[2].active, 0) << "no creature in slot 1";
  // The missing creature takes no room: this panel starts at 131, where the first one ends.
  EXPECT_TRUE(same_rect(get_window_rect(3), 20, 131, 139, 214));
  party.roster_shown = 0;
  layout_screen_windows();
  EXPECT_EQ(screen_window_slots[1].active, 0);
  // The title screen hides every fixed window.
  party.roster_shown = 1;
  screen_mode = screen_title;
  layout_screen_windows();
  for (int i = 0; i <= 12; i++) EXPECT_EQ(screen_window_slots[i].active, 0) << i;
}

TEST_F(WindowSlots, MapFrameAndAutomap) {
  party.map_window_x = 700;
  party.map_window_y = 20;
  layout_screen_windows();
  // The frame is a strip 17 high and the automap a 256 by 256 square directly below it, from 37 to
  // 293.
  EXPECT_TRUE(same_rect(get_window_rect(window_map_frame), 700, 20, 956, 37));
  EXPECT_TRUE(same_rect(get_window_rect(window_automap), 700, 37, 956, 293));
  EXPECT_EQ(screen_window_slots[11].active, 1);
  game_mode = mode_map_follows_pointer;
  layout_screen_windows();
  EXPECT_EQ(screen_window_slots[11].active, 0);
}

// While the map frame follows the pointer a click on it is refused outright:
// the window below it (here the action bar, moved under it) never sees it.
TEST_F(WindowSlots, FollowingPointerRefusesFixedWindowClicks) {
  layout_screen_windows();
  const RECT bar = message_scroll_bar.bar_rect;
  // Higher slots are offered a click first, so from slot 12 the action bar would get it before the
  // frame in slot 10. In slot 9 it comes after.
  screen_window_slots[9] = screen_window_slots[12];
  screen_window_slots[12] = window_slot_record();
  window_slot_record& frame = screen_window_slots[10];
  // Laid over the scroll bar, the frame shares the clicked point with the action bar.
  frame.rect = bar;
  frame.active = 1;
  // This point is on the down arrow, where one accepted click moves the position by exactly one.
  // The position thus tells whether the bar got the click.
  const int16_t x = static_cast<int16_t>(bar.left + 5), y = static_cast<int16_t>(bar.bottom - 5);
  set_scroll_bar_position(message_scroll_bar, 30);
  game_mode = mode_map_follows_pointer;
  EXPECT_FALSE(click_screen_windows(x, y));
  EXPECT_EQ(message_scroll_bar.position, 30);
  EXPECT_TRUE(alt_click_screen_windows(x, y)) << "a right click is refused by the roster header alone";
  // The step from 30 to 31 shows that the right click went past the frame to the bar below.
  EXPECT_EQ(message_scroll_bar.position, 31);
  game_mode = 0;
  EXPECT_TRUE(click_screen_windows(x, y)) << "the map frame takes every click of its own";
  EXPECT_EQ(message_scroll_bar.position, 31);
}

// A popup that is not in its own game_mode refuses the click, and no window
// below it gets it; one in its mode takes it, even on a spot no button covers.
TEST_F(WindowSlots, PopupTakesClicksOnlyInItsOwnMode) {
  layout_screen_windows();
  const RECT bar = message_scroll_bar.bar_rect;
  const int16_t x = static_cast<int16_t>(bar.left + 5), y = static_cast<int16_t>(bar.bottom - 5);
  // As large as the screen, the popup covers the arrow point whatever the layout.
  open_popup_window(window_save_load, 1024, 768, 0, 0);
  set_scroll_bar_position(message_scroll_bar, 30);
  game_mode = mode_choice;
  EXPECT_FALSE(click_screen_windows(x, y));
  EXPECT_EQ(message_scroll_bar.position, 30) << "the scroll bar beneath saw nothing";
  game_mode = mode_load;
  EXPECT_TRUE(click_screen_windows(x, y));
  EXPECT_EQ(message_scroll_bar.position, 30);
  set_scroll_bar_position(message_scroll_bar, 31);
  EXPECT_FALSE(click_screen_windows(-5, -5));
  // A hidden window takes nothing.
  screen_window_slots[15].active = 0;
  // The slot still holds its id and game_mode is still mode_load, so active alone decides that the
  // click goes through to the arrow, 31 to 32.
  EXPECT_TRUE(click_screen_windows(x, y));
  EXPECT_EQ(message_scroll_bar.position, 32);
}

TEST_F(WindowSlots, TalkWindowClosesWhenTheTalkIsOver) {
  open_popup_window(window_talk, large_screen_width, large_screen_height, 0, 0);
  game_mode = mode_talk;
  // Drawing is what closes the window: the slot is kept while the mode is mode_talk and freed by
  // the first draw after it ends.
  draw_screen_windows();
  EXPECT_EQ(screen_window_slots[15].id, window_talk);
  game_mode = 0;
  draw_screen_windows();
  EXPECT_EQ(screen_window_slots[15].id, -1);
}

TEST_F(WindowSlots, ScreenTablesFromTheirFormulas) {
  // Set to a non-zero value so that the last check proves the init calls clear it.
  button_press_flash[3] = 30;
  init_screen_rects();
  init_button_rects();
  EXPECT_TRUE(same_rect(item_slot_rects[0], 108, 239, 150, 281));
  // The index is 14 slots, then rows of 12: third row, twelfth column, entry 49.
  EXPECT_TRUE(same_rect(item_slot_rects[14 + 12 * 2 + 11], 540, 530, 582, 572));
  EXPECT_TRUE(same_rect(item_slot_rects[61], 540, 282, 582, 324));
  // This lies in the lower left corner of item_slot_rects[0], one pixel in from its left and
  // bottom edges.
  EXPECT_TRUE(same_rect(item_use_rects[0], 109, 267, 122, 280));
  EXPECT_TRUE(same_rect(creation_type_rects[14][1], 553, 539, 572, 558));
  EXPECT_TRUE(same_rect(skill_row_rects[27][1], 310, 486, 520, 508));
  EXPECT_TRUE(same_rect(character_line_rects[0], 134, 72, 384, 91));
  EXPECT_TRUE(same_rect(stats_skill_rects[68], 417, 531, 587, 553));
  EXPECT_TRUE(same_rect(choice_button_rects[9], 94 + 140 + 34, 226, 144 + 140 + 34, 276));
  EXPECT_TRUE(same_rect(save_info_rects[2], 52, 127, 252, 141));
  EXPECT_TRUE(same_rect(save_slot_rects[19][1], 339, 562, 623, 582));
  EXPECT_TRUE(same_rect(shop_row_rects[23][4], 547, 525, 585, 543));
  EXPECT_TRUE(same_rect(spell_button_rects[39], 347, 461, 507, 478));
  EXPECT_TRUE(same_rect(keyboard_row_rects[53], 332, 554, 587, 572));
  EXPECT_TRUE(same_rect(action_button_rects[8], 521, 108, 571, 158));
  EXPECT_TRUE(same_rect(action_button_rects[15], 889, 108, 939, 158));
  EXPECT_EQ(button_press_flash[3], 0);
}

TEST_F(WindowSlots, TimersRestartFromNowAndNeverNearTheWrap) {
  creatures[3].type = 1;
  // Both creatures get the same stale time, but only number 3 has a type, so only its timers may
  // change. Its particle 1 has no kind and must stay 0 too.
  creatures[3].anim.next_due = 5;
  creatures[3].particles[2].kind = 4;
  creatures[4].anim.next_due = 5;  // no creature: left alone
  ptk_headless_set_clock(500000);
  reset_all_timers();
  EXPECT_EQ(now_ms, 500000u);
  EXPECT_EQ(frame_deadline, 500000u);
  EXPECT_EQ(missile_step_deadline, 500016u);
  EXPECT_EQ(anim_deadline, 500032u);
  EXPECT_EQ(vision_deadline, 500250u);
  EXPECT_EQ(second_deadline, 501000u);
  // Deadlines are spread out so that they do not all fall due together: 129 * 1000 / 130 puts this
  // creature 992 ms ahead, and the last object checked is 1993 ms ahead of its 2000.
  EXPECT_EQ(creature_deadlines[129], 500000u + 129 * 1000 / 130);
  EXPECT_EQ(object_deadlines[299], 500000u + 299 * 2000 / 300);
  EXPECT_EQ(creatures[3].anim.next_due, 500000);
  EXPECT_EQ(creatures[3].particles[2].next_due, 500000);
  EXPECT_EQ(creatures[3].particles[1].next_due, 0);
  EXPECT_EQ(creatures[4].anim.next_due, 5);
  // This is 26 ms before a 32-bit count wraps. Adding 32 would give 6, a deadline far behind the
  // clock, so the reset has to count from 0 instead.
  ptk_headless_set_clock(4294967270u);
  reset_all_timers();
  EXPECT_EQ(now_ms, 0u);
  EXPECT_EQ(anim_deadline, 32u);
  ptk_headless_set_clock(2000000);
  reset_all_timers();
}

TEST_F(WindowSlots, ScrollBarArrowsAndPaging) {
  // With 60 lines and 6 shown the last position is 60 - 6 = 54, where the bar starts.
  place_scroll_bar(message_scroll_bar, 0, 100, 100, 102, 60, 6, 54);
  // The down arrow at the end asks for a new place, sounds and answers true, then stays.
  EXPECT_TRUE(click_scroll_bar(message_scroll_bar, 105, 195));
  EXPECT_EQ(message_scroll_bar.position, 54);
  set_scroll_bar_position(message_scroll_bar, 0);
  EXPECT_TRUE(click_scroll_bar(message_scroll_bar, 105, 105));
  EXPECT_EQ(message_scroll_bar.position, 0);
  set_scroll_bar_position(message_scroll_bar, 10);
  // A click on the track beyond the thumb moves five, one less than the six lines shown, so one
  // line stays in view.
  EXPECT_TRUE(click_scroll_bar(message_scroll_bar, 105, 180));
  EXPECT_EQ(message_scroll_bar.position, 15);
  set_scroll_bar_position(message_scroll_bar, 10);
  EXPECT_TRUE(click_scroll_bar(message_scroll_bar, 105, 116));
  EXPECT_EQ(message_scroll_bar.position, 5);
  EXPECT_FALSE(click_scroll_bar(message_scroll_bar, 90, 150)) << "outside the bar";
  // Six lines in six places leave nothing to scroll, and the arrow that answered true above now
  // answers false.
  place_scroll_bar(message_scroll_bar, 0, 100, 100, 102, 6, 6, 0);
  EXPECT_FALSE(click_scroll_bar(message_scroll_bar, 105, 195)) << "the lines fit";
}

}  // namespace

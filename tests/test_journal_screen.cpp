/*
 * Drives the journal window as a player would, by opening it, clicking at points and pressing
 * keys, and reads the outcome from its global lists, detail text and selection. Opening or
 * changing the tab rebuilds the list and the detail, whereas data changed directly needs an
 * explicit rebuild before clicks see it. The last test also draws frames, to follow how the
 * picture of an instruction topic is loaded and released.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/journal.h"
#include "core/party.h"
#include "draw/pictures.h"
#include "draw_test_support.h"
#include "talk_screen_support.h"
#include "ui/journal_screen.h"

namespace {

struct JournalScreen : talk_world {
  // Clicks the middle of the rectangle and passes -1 as the key, so the handler sees a click
  // alone.
  static void click(const RECT& r) {
    handle_journal_click(static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2),
                         -1);
  }
  static void click_tab(int16_t tab) {
    // Indexed by tab number. The entry for tab 2 is blank, so this helper can't be used to reach
    // that tab.
    const RECT labels[4] = {{371, 54, 427, 67}, {463, 40, 519, 68}, {0, 0, 0, 0}, {554, 40, 610, 68}};
    click(labels[tab]);
  }
};

// The instructions may be opened from the title screen, other tabs may not. A refused call must
// leave the mode unchanged, and a repeated one must not open a second window.
TEST_F(JournalScreen, OpensOnlyInPlayExceptForTheInstructions) {
  game_mode = mode_talk;
  open_journal(game_mode, journal_tab_quests);
  EXPECT_EQ(game_mode, mode_talk);
  EXPECT_EQ(slots_holding(window_journal), 0);
  game_mode = 0;
  screen_mode = screen_title;
  open_journal(0, journal_tab_quests);
  EXPECT_EQ(game_mode, 0);
  open_journal(0, journal_tab_instructions);
  EXPECT_EQ(game_mode, mode_journal);
  open_journal(game_mode, journal_tab_instructions);  // its own window is open
  EXPECT_EQ(slots_holding(window_journal), 1);
  // Key 100 closes the window, and the mode from before it opened comes back.
  handle_journal_click(0, 0, 100);
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(slots_holding(window_journal), 0);
}

// A quest a script adds is listed with its description; a finished one is not.
TEST_F(JournalScreen, CurrentQuestsAreTheNewAndKnownOnes) {
  script_test::loaded_script zone(
      "beginzonescript; body; beginstate init_state; toggle_quest(2, 1); toggle_quest(1, 3); break;",
      script_kind_zone, -1);
  script_test::run_script(zone.script);
  open_journal(0, journal_tab_quests);
  ASSERT_EQ(quest_count_listed, 1);
  EXPECT_EQ(quest_list[0], 2);
  EXPECT_STREQ(journal_lines[0], "The Old Fort");
  EXPECT_STREQ(journal_lines[1], "");
  EXPECT_STREQ(journal_detail[0], "The Old Fort");
  EXPECT_STREQ(journal_detail[1], "The old fort on the hill has been taken by something. Drive it out.");
  EXPECT_EQ(journal_scroll_bar.total_lines, 1);
}

TEST_F(JournalScreen, SpecialItemsAreOneToFiftyNineWithTheirCounts) {
  party.special_items[0] = 3;  // no item: never listed
  party.special_items[1] = 1;
  party.special_items[2] = 2;
  party.special_items[59] = 1;
  open_journal(0, journal_tab_quests);
  click_tab(journal_tab_special_items);
  EXPECT_EQ(journal_tab, journal_tab_special_items);
  ASSERT_EQ(special_item_count_listed, 3);
  EXPECT_EQ(special_item_list[0], 1);
  EXPECT_EQ(special_item_list[2], 59);
  EXPECT_STREQ(journal_lines[0], "Binder's Seal");
  EXPECT_STREQ(journal_lines[1], "Gate Key (2)");
  EXPECT_STREQ(journal_detail[1], "A heavy seal of black stone, given to those the binders trust.");
}

// Deleting leaves a gap instead of moving later entries up, so the selection stays at 150 and
// shows nothing. Each tab remembers its own selection while another is open.
TEST_F(JournalScreen, TheSelectionOutlivesATabChangeAndDeletionEmptiesItsSlot) {
  // 151 entries make 150 the last index, far beyond the first lines of the list.
  for (int i = 0; i < 151; ++i) {
    const std::string name = "Entry " + std::to_string(i);
    add_journal_entry(name.c_str(), "Recorded in Hamlet:", "a line", "", "", "", "", "", "", "");
  }
  party.special_items[1] = 1;
  open_journal(0, journal_tab_entries);
  select_journal_line(150);
  EXPECT_STREQ(journal_detail[0], "Entry 150");
  click_tab(journal_tab_special_items);
  EXPECT_STREQ(journal_detail[0], "");
  click_tab(journal_tab_entries);
  EXPECT_STREQ(journal_detail[0], "Entry 150");
  EXPECT_STREQ(journal_lines[0], "Entry 0");
  click(RECT{242, 604, 288, 618});  // Delete
  EXPECT_EQ(journal[150], nullptr);
  EXPECT_EQ(journal_selected, 150);
  EXPECT_STREQ(journal_detail[0], "");
  EXPECT_EQ(count_journal_entries(), 150);
}

TEST_F(JournalScreen, ARowClickSelectsOnlyALineWithText) {
  add_journal_entry("Only entry", "", "", "", "", "", "", "", "", "");
  open_journal(0, journal_tab_entries);
  click(journal_row_rects[3]);  // a free slot
  EXPECT_EQ(journal_selected, 0);
  delete_journal_entry(0);
  // The entry was removed behind the window's back, so the row text must be rebuilt before the
  // click can find the row empty.
  build_journal_list();
  click(journal_row_rects[0]);
  EXPECT_EQ(journal_selected, 0);
  EXPECT_STREQ(journal_detail[0], "");
}

// A topic picture that fails to load is asked for once per selection, not
// on every frame.
TEST_F(JournalScreen, AMissingTopicPictureIsTriedOncePerSelection) {
  open_draw_test_window();
  test_game_folder pictures;
  open_journal(0, journal_tab_instructions);
  ASSERT_EQ(journal_selected, 0);  // topic 0 shows picture 165
  const RECT window = get_window_rect(window_journal);
  begin_test_frame();
  draw_journal(window);
  end_test_frame();
  // Taken after the first frame, so pictures loaded by ordinary drawing are already counted and
  // later differences come from the topic picture.
  const int32_t live = live_picture_count();
  // The file appears only now. The next frame must still not load it, because the failure is
  // remembered until a line is selected again, even the same one.
  pictures.png("Graphics Core", "G165.png", 20, 30);
  begin_test_frame();
  draw_journal(window);
  end_test_frame();
  EXPECT_EQ(live_picture_count(), live);
  select_journal_line(0);
  begin_test_frame();
  draw_journal(window);
  end_test_frame();
  EXPECT_EQ(live_picture_count(), live + 1);
  close_journal();
  EXPECT_EQ(live_picture_count(), live);
  // The memory of failed loads outlives the window, so it is cleared for the tests that follow.
  forget_failed_pictures();
}

}  // namespace

// The statistics screen on the headless backend: opening, its keys, the
// way to the character screen and back, and the descriptions of abilities.
#include <cstring>
#include <string>

#include "character_screen_support.h"
#include "core/text_tables.h"
#include "platform/headless.h"
#include "platform/windows_calls.h"
#include "ui/play_input.h"
#include "ui/stats_screen.h"

namespace {

// Both buttons have the same place, one on each screen. Which one is hit depends on the handler
// called: stats_click for the statistics screen, click_in for the character screen.
const RECT see_edit = {44, 554, 214, 572};
const RECT see_abilities = {44, 554, 214, 572};

struct StatsScreen : character_screen_test {
  // Clicks the middle of the rectangle; -1 means that no key was pressed.
  static void stats_click(const RECT& r) {
    handle_stats_click(static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2),
                       -1);
  }
  // Finds the button that shows a statistic, or -1 if there is none. The result is used directly
  // as an index, so callers must pass a statistic that has a button.
  static int button_of(int16_t stat) {
    for (int j = 0; j < stats_button_count; j++)
      if (stats_button_stats[j] == stat) return j;
    return -1;
  }
};

TEST_F(StatsScreen, OpensOnlyForAMainCharacterWithNoWindowOpen) {
  screen_mode = screen_exploring;
  open_stats_screen(0);
  EXPECT_FALSE(window_open(window_stats)) << "no main character";
  make_main_character(0, 44);
  // The global mode is set as well as the argument, as it would be with the inventory really open.
  game_mode = mode_inventory;
  open_stats_screen(mode_inventory);
  EXPECT_FALSE(window_open(window_stats)) << "another window is open";
  game_mode = mode_none;
  open_stats_screen(mode_none);
  EXPECT_TRUE(window_open(window_stats));
  EXPECT_EQ(game_mode, mode_stats);
  char expected[256];
  // Entry 200 of text table 3 is the help shown before any ability is clicked. Abilities use entry
  // 100 + statistic, so statistic 80 shows entry 180.
  text(expected, 3, 200);
  EXPECT_STREQ(character_help_text, expected);
}

TEST_F(StatsScreen, EveryWayOutGivesBackTheModeAndChangesNothing) {
  creature_record& c = make_main_character(0, 44);
  // A full copy, because c refers to the live record that the screen works on.
  const creature_record before = c;
  for (int16_t key : {100, 101}) {
    SCOPED_TRACE(key);
    open_stats_screen(mode_none);
    ASSERT_EQ(game_mode, mode_stats);
    handle_stats_click(0, 0, key);
    EXPECT_EQ(game_mode, mode_none);
    EXPECT_FALSE(window_open(window_stats));
  }
  // The screen's timers restart; what it shows stays as it was.
  EXPECT_EQ(std::memcmp(before.statistics, c.statistics, sizeof c.statistics), 0);
  EXPECT_EQ(std::memcmp(before.stat_gains, c.stat_gains, sizeof c.stat_gains), 0);
  EXPECT_EQ(before.skill_points, c.skill_points);
  EXPECT_EQ(before.essence, c.essence);
}

TEST_F(StatsScreen, TheTwoScreensLeadToEachOtherLeavingNoWindowBehind) {
  make_main_character(0, 44);
  open_character_screen(mode_none, 1);
  // The second round shows that a full circle leads back to the same state, with no window left
  // over from the first.
  for (int round = 0; round < 2; round++) {
    click_in(see_abilities);
    EXPECT_EQ(game_mode, mode_stats);
    EXPECT_TRUE(window_open(window_stats));
    EXPECT_FALSE(window_open(window_character));
    stats_click(see_edit);
    EXPECT_EQ(game_mode, mode_skill_points);
    EXPECT_TRUE(window_open(window_character));
    EXPECT_FALSE(window_open(window_stats));
  }
  close_character_screen(1);
  // The mode given at the very first opening survives all the changes between the two screens.
  EXPECT_EQ(game_mode, mode_none);
}

TEST_F(StatsScreen, AbilitiesShowTheirDescriptionAndLabelsDoNothing) {
  creature_record& c = make_main_character(0, 44);
  c.statistics[52] = 0;  // a spell not known is described all the same
  open_stats_screen(mode_none);
  char expected[256];
  for (int16_t stat : {80, 94, 40, 52, 79}) {
    SCOPED_TRACE(stat);
    stats_click(stats_skill_rects[button_of(stat)]);
    text(expected, 3, 100 + stat);
    EXPECT_STREQ(character_help_text, expected);
  }
  // Copied into a string because character_help_text is a buffer that a later click could
  // overwrite.
  const std::string shown = character_help_text;
  // These rectangles are labels and not abilities, so the last description must stay.
  for (int label : {0, 7, 23, 58, 20})
    stats_click(stats_skill_rects[label]);
  EXPECT_EQ(shown, character_help_text);
  EXPECT_EQ(game_mode, mode_stats);
}

TEST_F(StatsScreen, EscapeAndReturnCloseItFromThePlayersKeys) {
  make_main_character(0, 44);
  ptk_headless_release_all_keys();
  handle_play_input();  // the first poll only reads what is held
  for (int key : {VK_ESCAPE, VK_RETURN}) {
    open_stats_screen(mode_none);
    ASSERT_EQ(game_mode, mode_stats);
    ptk_headless_set_key(key, true);
    handle_play_input();
    // The release has to be seen by a poll, so that the next key counts as newly pressed.
    ptk_headless_release_all_keys();
    handle_play_input();
    EXPECT_EQ(game_mode, mode_none) << key;
    EXPECT_FALSE(window_open(window_stats)) << key;
  }
}

}  // namespace

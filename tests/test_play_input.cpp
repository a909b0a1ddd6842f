// The play input: clicks from presses and releases, the long-pause rule, and
// the hard-wired keys and messages of exploring and combat.
#include <gtest/gtest.h>

#include <string>

#include "core/main_loop.h"
#include "core/settings.h"
#include "core/game_window.h"
#include "platform/headless.h"
#include "platform/ptk.h"
#include "platform/windows_calls.h"
#include "ui/key_state.h"
#include "ui/message_area.h"
#include "ui/play_input.h"

namespace {

// Runs handle_play_input against a headless keyboard and mouse. The input code works from one poll
// to the next, so SetUp clears held keys, buttons, press flags and messages, then polls once with
// nothing down to give the tests a known earlier state. These are globals that outlive a test, so
// TearDown lets the keys go and returns to the title screen.
class PlayInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ptk_select_headless(true);
    // The library keeps one window; an earlier test may have deleted it.
    game_window = ptk_current_window();
    ptk_headless_release_all_keys();
    ptk_headless_set_mouse_button(0, false);
    ptk_headless_set_mouse_button(1, false);
    reset_key_state();
    set_default_settings(settings);
    clear_message_area();
    next_text_line = 0;
    left_pressed = right_pressed = 0;
    long_pause_flag = 0;
    quickload_warned = 0;
    cutscene_mode = 0;
    screen_mode = screen_exploring;
    game_mode = 0;
    handle_play_input();  // the first poll
  }
  void TearDown() override {
    ptk_headless_release_all_keys();
    ptk_headless_set_mouse_button(0, false);
    reset_key_state();
    screen_mode = screen_title;
    game_mode = 0;
  }
  // One input call with exactly these keys down.
  void keys(std::initializer_list<int> down) {
    // Earlier keys go up first, so the set is exact. The second poll, with nothing down, lets a
    // following call with the same key count as a new press, as the two F4 presses of the
    // quickload test need.
    ptk_headless_release_all_keys();
    for (int key : down) ptk_headless_set_key(key, true);
    handle_play_input();
    ptk_headless_release_all_keys();
    handle_play_input();
  }
  void left_drag(int x0, int y0, int x1, int y1) {
    // Press and release fall in separate polls. The pointer reaches the second point as the button
    // goes up, so no poll sees it there with the button still down.
    ptk_headless_set_mouse(x0, y0);
    ptk_headless_set_mouse_button(0, true);
    handle_play_input();
    ptk_headless_set_mouse(x1, y1);
    ptk_headless_set_mouse_button(0, false);
    handle_play_input();
  }
  static std::string line(int i) {
    std::string text = text_lines[i];
    // Drops the padding at the end. On a line of spaces alone find_last_not_of gives npos, npos +
    // 1 wraps to 0 and the result is empty.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

// While the roster header follows the pointer (mode 32) a click only drops it,
// which shows when a press and its release made a click.
TEST_F(PlayInput, AClickNeedsTheReleaseWithin30Pixels) {
  // The limit counts on each axis by itself and includes 30: (-30, 30) is a click though the
  // points lie about 42 pixels apart, while 31 on one axis is too far.
  struct drag_case {
    int dx, dy;
    bool click;
  } cases[] = {{0, 0, true}, {30, 0, true}, {-30, 30, true}, {31, 0, false}, {0, -31, false}};
  for (const drag_case& c : cases) {
    game_mode = 32;
    left_drag(500, 300, 500 + c.dx, 300 + c.dy);
    EXPECT_EQ(game_mode == 0, c.click) << c.dx << "," << c.dy;
    EXPECT_EQ(left_pressed, 0);
  }
}

TEST_F(PlayInput, APressAcrossALongPauseIsDroppedUntilReleased) {
  game_mode = 32;
  long_pause_flag = 1;
  ptk_headless_set_mouse(200, 200);
  ptk_headless_set_mouse_button(0, true);
  handle_play_input();
  EXPECT_EQ(left_pressed, 0);
  ptk_headless_set_mouse_button(0, false);
  handle_play_input();
  EXPECT_EQ(long_pause_flag, 0);
  // The release had no recorded press to pair with, so it made no click; it just ended the pause.
  EXPECT_EQ(game_mode, 32);
  left_drag(200, 200, 200, 200);
  EXPECT_EQ(game_mode, 0);
}

TEST_F(PlayInput, TheRightButtonIgnoresTheLongPause) {
  long_pause_flag = 1;
  ptk_headless_set_mouse(10, 10);
  ptk_headless_set_mouse_button(1, true);
  handle_play_input();
  EXPECT_EQ(right_pressed, 1);
  EXPECT_EQ(right_press_x, 10);
  ptk_headless_set_mouse_button(1, false);
  handle_play_input();
  EXPECT_EQ(right_pressed, 0);
}

TEST_F(PlayInput, EscapeCancelsATargetingMode) {
  game_mode = 3;
  keys({VK_ESCAPE});
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(line(0), "Action cancelled.");
  EXPECT_EQ(next_text_line, 1);  // the game menu is not asked for from mode 3
}

TEST_F(PlayInput, QuickLoadWarnsOnceThenLooksForTheQuicksave) {
  // Function key codes run on from VK_F1, so + 3 is F4 and + 2 further down is F3.
  keys({VK_F1 + 3});
  EXPECT_EQ(quickload_warned, 1);
  EXPECT_EQ(line(0), "Load Quicksave: This will cause you to lose your progress.");
  EXPECT_EQ(line(1), "  Press F4 again to load your Quicksave game.");
  keys({VK_F1 + 3});
  EXPECT_EQ(line(2), "Quicksave: Nothing in quicksave slot. Press F3 to quicksave game.");
}

TEST_F(PlayInput, QuicksaveIsRefusedInCombat) {
  screen_mode = screen_combat;
  keys({VK_F1 + 2});
  EXPECT_EQ(line(0), "Can't Quicksave during combat.");
}

TEST_F(PlayInput, TheCodePromptNeedsCheatCodesOn) {
  settings.cheat_codes_off = 1;
  keys({VK_LSHIFT, 'D'});
  // An ASSERT, since the lines read next mean nothing unless three were written. The same count
  // later shows that the cut-scene added none.
  ASSERT_EQ(next_text_line, 3);
  EXPECT_EQ(line(0), "Cheat codes have been deactivated. To learn how to turn them back on,");
  EXPECT_EQ(line(2), "support page.");
  cutscene_mode = 1;  // nothing at all during a cut-scene
  keys({VK_LSHIFT, 'D'});
  EXPECT_EQ(next_text_line, 3);
}

TEST_F(PlayInput, ControlHoldsBackShortcutsAndQuitsOnTheTitle) {
  screen_mode = screen_combat;
  keys({VK_LCONTROL, VK_F1 + 2});  // Control + F3 is no quicksave
  EXPECT_EQ(next_text_line, 0);
  screen_mode = screen_title;
  quit_flag = 0;
  keys({VK_RCONTROL, 'Q'});
  EXPECT_EQ(quit_flag, 1);
  quit_flag = 0;
}

TEST_F(PlayInput, TabShowsTheLabelsOnlyOverTheMap) {
  // Tab is set by hand because keys() would release it and poll again before the check.
  ptk_headless_set_key(VK_TAB, true);
  handle_play_input();
  EXPECT_TRUE(show_button_labels);
  game_mode = 10;
  handle_play_input();
  EXPECT_FALSE(show_button_labels);
  game_mode = 0;
  screen_mode = screen_title;
  handle_play_input();
  EXPECT_FALSE(show_button_labels);
}

}  // namespace

/*
 * Runs the program's real start-up, main loop and shut-down, and checks the settings file, the
 * screen size, the message boxes and the exit texts they leave behind. Each test prepares its
 * conditions first, such as a settings file, display modes, queued dialog clicks or a clock value,
 * because start_up reads them while it runs. The fixture gives each test a new home folder and
 * resets the global state that start-up and shut-down share. Message boxes are gathered in one
 * growing log, so a test notes its length beforehand and looks only at what was added.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/program_kind.h"
#include "core/settings.h"
#include "core/startup.h"
#include "draw/fatal_error.h"
#include "draw/pictures.h"
#include "platform/dialog.h"
#include "platform/headless.h"
#include "platform/ptk.h"
#include "program_resources.h"
#include "test_platform_support.h"
#include "ui/message_area.h"

namespace {

const module_record gl_module{kestrival5_resource_text};

// A whole start-up and stop on the headless backend, with the user's folders in
// a fresh temporary home.
struct startup_fixture : ::testing::Test {
  std::string home;

  void SetUp() override {
    // mkdtemp writes the real name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kv5_startup_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    home = pattern;
    // The settings path is built from home, so the environment has to lead start-up to the same
    // place and away from the real user's folders.
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    ptk_select_headless(true);
    ptk_headless_set_clock(2000000);
    // The pictures the build drew, so that start-up and the title screen find theirs.
    ptk_set_program_folder(KV5_BUILD_DIR "/game");
    // There is only one window object, and a window left open by an earlier test would make
    // start_up fail.
    platform_test::close_shared_window();
    const ptk_display_mode modes[] = {{1024, 768, 32, 60}, {1280, 1024, 32, 60}};
    ptk_headless_set_display_modes(modes, 2, 0);
    // Clicks left in the queue by an earlier test would otherwise answer this test's dialog.
    dialog_clear_headless_clicks();
    settings = settings_record();
    quit_flag = 0;
    force_16_bit = 0;
    failed_pict_loads = 0;
    // A text of up to 3 characters opens no exit box, so "x" means that no error is kept.
    std::strcpy(exit_error_text, "x");
  }
  void TearDown() override {
    platform_test::close_shared_window();
    quit_flag = 0;
    std::strcpy(exit_error_text, "x");
    std::filesystem::remove_all(home);
  }
  std::string settings_path() const {
    return home + "/Documents/Harrowind Software/Kestrival 5 Saved Games/Kestrival5Settings.dat";
  }
  // The file is the bare bytes of the record, with no header, which is why the first-run test can
  // compare its size with sizeof(settings_record).
  void write_settings(const settings_record& record) const {
    std::filesystem::create_directories(home + "/Documents/Harrowind Software/Kestrival 5 Saved Games");
    FILE* f = std::fopen(settings_path().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(&record, sizeof record, 1, f);
    std::fclose(f);
  }
  // Settings that skip the dialog: a 1024 x 768 window.
  void write_start_in_this_mode_settings() const {
    settings_record record;
    set_default_settings(record);
    record.always_start_in_mode = 1;
    record.windowed = 1;
    record.screen_width = 1024;
    record.screen_height = 768;
    write_settings(record);
  }
  // A missing file gives back an unfilled record without failing the test. Callers notice it only
  // through the values they compare.
  settings_record read_settings() const {
    settings_record record;
    FILE* f = std::fopen(settings_path().c_str(), "rb");
    if (!f) return record;
    EXPECT_EQ(std::fread(&record, sizeof record, 1, f), 1u);
    std::fclose(f);
    return record;
  }
  // The log is never cleared here. With a length taken before the step under test, substr leaves
  // just the boxes shown since then.
  static std::string boxes_since(size_t from) { return std::string(ptk_message_box_log()).substr(from); }
};

TEST_F(startup_fixture, first_run_writes_the_defaults_and_asks_for_the_screen_size) {
  // The count runs on across tests in the process, so only the difference of one is checked.
  const int shown = dialog_shown_count();
  ASSERT_TRUE(start_up(&gl_module));
  EXPECT_EQ(dialog_shown_count(), shown + 1);
  EXPECT_EQ(std::filesystem::file_size(settings_path()), sizeof(settings_record));
  const settings_record saved = read_settings();
  EXPECT_EQ(saved.screen_width, 1024);
  EXPECT_EQ(saved.screen_height, 768);
  EXPECT_EQ(saved.always_start_in_mode, 0);
  EXPECT_EQ(screen_mode, screen_title);
  EXPECT_EQ(screen_rect.right, 1024);
  EXPECT_EQ(screen_rect.bottom, 768);
  EXPECT_EQ(screen_inset_rect.left, 5);
  // The inset is 5 pixels on each side: 768 - 5 = 763.
  EXPECT_EQ(screen_inset_rect.bottom, 763);
}

TEST_F(startup_fixture, random_seed_is_the_tick_count_low_half_with_its_sign) {
  // The low half is 0x8765, or 34661, which as a signed 16-bit number is -30875. Seeding with that
  // value must give the same state as start-up did, so the state is saved before seed_random
  // replaces it.
  ptk_headless_set_clock(0x12348765u);
  ASSERT_TRUE(start_up(&gl_module));
  const uint32_t after_start = random_state;
  seed_random(static_cast<int16_t>(0x8765));
  EXPECT_EQ(after_start, random_state);
  EXPECT_EQ(windows_xp_or_later, 1);  // saved games under the Documents folder
}

TEST_F(startup_fixture, start_in_this_mode_never_opens_the_dialog_nor_rewrites_the_file) {
  write_start_in_this_mode_settings();
  // The file is given an old time, so that any rewrite during start-up would show as a newer
  // st_mtime.
  utimbuf old_time{1000000000, 1000000000};
  ASSERT_EQ(utime(settings_path().c_str(), &old_time), 0);
  const int shown = dialog_shown_count();
  ASSERT_TRUE(start_up(&gl_module));
  EXPECT_EQ(dialog_shown_count(), shown);
  struct stat st;
  ASSERT_EQ(stat(settings_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mtime, 1000000000);
  // In a window on a 1024 x 768 desktop: limited to 924 x 648, then raised to the minimum.
  EXPECT_EQ(screen_rect.right, 1000);
  EXPECT_EQ(screen_rect.bottom, 730);
}

TEST_F(startup_fixture, choices_in_the_dialog_are_saved_before_the_window_opens) {
  // The dialog runs inside start_up, so its clicks are queued beforehand. Together these two turn
  // on windowed and always_start_in_mode.
  dialog_queue_headless_click(20);
  dialog_queue_headless_click(21);
  ASSERT_TRUE(start_up(&gl_module));
  const settings_record saved = read_settings();
  EXPECT_EQ(saved.windowed, 1);
  EXPECT_EQ(saved.always_start_in_mode, 1);
}

TEST_F(startup_fixture, close_request_on_the_title_screen_ends_the_run_and_saves_the_settings) {
  ASSERT_TRUE(start_up(&gl_module));
  for (int i = 0; i < 20; i++) main_loop_step();
  EXPECT_EQ(quit_flag, 0);
  // Changed after start-up, so the 2 can reach the file only if the settings are written again on
  // the way out.
  settings.scroll_speed = 2;
  const size_t boxes = std::strlen(ptk_message_box_log());
  // Has to come before run_main_loop, which would otherwise have no reason to return.
  ptk_headless_request_quit();
  run_main_loop();
  EXPECT_EQ(quit_flag, 1);
  shut_down();
  EXPECT_EQ(read_settings().scroll_speed, 2);
  EXPECT_EQ(boxes_since(boxes), "");  // no fatal error: no box
}

TEST_F(startup_fixture, kept_fatal_error_reaches_the_exit_box_first_one_only) {
  ASSERT_TRUE(start_up(&gl_module));
  const size_t boxes = std::strlen(ptk_message_box_log());
  // Only the first text is kept. No quit is requested here, so the error itself must also end the
  // main loop.
  fatal_error("Couldn't open campaign file.");
  fatal_error("Load zone error: Couldn't read zone.");
  run_main_loop();
  shut_down();
  const std::string shown = boxes_since(boxes);
  EXPECT_NE(shown.find("Kestrival 5 Error"), std::string::npos);
  EXPECT_NE(shown.find("Couldn't open campaign file."), std::string::npos);
  EXPECT_EQ(shown.find("Couldn't read zone"), std::string::npos);
}

TEST_F(startup_fixture, exit_box_shows_a_kept_text_longer_than_3_characters) {
  // The cases sit on both sides of the limit: "abc" with 3 characters shows nothing, "abcd" with 4
  // shows "Kestrival 5 Error: abcd".
  struct {
    const char* kept;
    bool shown;
  } cases[] = {{"x", false}, {"", false}, {"abc", false}, {"abcd", true}, {"Error 20.", true}};
  for (auto& c : cases) {
    std::strcpy(exit_error_text, c.kept);
    const size_t boxes = std::strlen(ptk_message_box_log());
    show_exit_error();
    const std::string shown = boxes_since(boxes);
    EXPECT_EQ(shown, c.shown ? std::string("Kestrival 5 Error: ") + c.kept + "\n" : "") << c.kept;
  }
}

TEST_F(startup_fixture, too_many_failed_pictures_end_with_the_graphics_text) {
  ASSERT_TRUE(start_up(&gl_module));
  const size_t boxes = std::strlen(ptk_message_box_log());
  // Set after start-up, so that loading real pictures does not disturb the count that shut_down
  // looks at.
  failed_pict_loads = 10;
  shut_down();
  EXPECT_NE(boxes_since(boxes).find("unable to load any of the graphics"), std::string::npos);
}

TEST_F(startup_fixture, quit_in_the_dialog_ends_start_up_without_a_window) {
  // Click 2 is the dialog's quit button. Leaving this way is no error, so the log must stay as it
  // was.
  dialog_queue_headless_click(2);
  const size_t boxes = std::strlen(ptk_message_box_log());
  EXPECT_FALSE(start_up(&gl_module));
  EXPECT_EQ(game_window, nullptr);
  EXPECT_EQ(boxes_since(boxes), "");
}

TEST_F(startup_fixture, no_usable_display_mode_ends_start_up_with_its_text) {
  const ptk_display_mode modes[] = {{800, 600, 32, 60}};
  ptk_headless_set_display_modes(modes, 1, 0);
  const size_t boxes = std::strlen(ptk_message_box_log());
  EXPECT_FALSE(start_up(&gl_module));
  EXPECT_NE(boxes_since(boxes).find("requires a resolution of at least 1024 x 768"), std::string::npos);
}

TEST_F(startup_fixture, window_that_cannot_be_made_stops_with_a_clear_error) {
  // The one window object already holds a window: both attempts are refused.
  ptk_window* taken = ptk_create_window_object(ptk_renderer_software);
  ASSERT_TRUE(ptk_window_create(taken, 640, 480, -1, true, "taken"));
  const size_t boxes = std::strlen(ptk_message_box_log());
  EXPECT_FALSE(start_up(&gl_module));
  EXPECT_NE(boxes_since(boxes).find("unable to open its game window"), std::string::npos);
  // start_up made no window of its own, so the one taken here is put in game_window, where the
  // clean-up can find it.
  game_window = taken;
}

TEST_F(startup_fixture, colour_depth_of_the_settings_and_forced_16_bits) {
  // Depth 1 asks for low colour by itself. Depth 2 does not, unless the display offers nothing but
  // 16-bit modes.
  struct {
    int16_t depth;
    bool only_16_bit_modes;
    bool low_colour;
  } cases[] = {{0, false, false}, {1, false, true}, {2, false, false}, {2, true, true}};
  for (auto& c : cases) {
    // Each row needs its own home and no open window, so the fixture's steps are called by hand.
    // The framework's own TearDown still follows the last row and finds the folder already gone,
    // which remove_all accepts.
    SetUp();
    if (c.only_16_bit_modes) {
      const ptk_display_mode modes[] = {{1024, 768, 16, 60}};
      ptk_headless_set_display_modes(modes, 1, 0);
    }
    settings_record record;
    set_default_settings(record);
    record.color_depth = c.depth;
    // Forced 16 bits come from the dialog step, which runs only when asked for.
    record.always_start_in_mode = c.only_16_bit_modes ? 0 : 1;
    write_settings(record);
    // Cleared for each row, or the true from an earlier row could pass for this row's result.
    low_colour_mode = false;
    ASSERT_TRUE(start_up(&gl_module));
    EXPECT_EQ(low_colour_mode, c.low_colour) << c.depth;
    TearDown();
  }
}

// The OpenGL program on a display without accelerated OpenGL (Mesa's software
// rasteriser under SDL's off-screen driver) gives its advice after start-up.
TEST_F(startup_fixture, unaccelerated_display_gives_the_fast_graphics_advice) {
  // SDL and Mesa read these variables when they start, so they are set before the headless backend
  // is left.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  setenv("LP_NUM_THREADS", "0", 1);
  ptk_select_headless(false);
  directx_build = false;
  write_start_in_this_mode_settings();
  ASSERT_TRUE(start_up(&gl_module));
  if (ptk_window_graphics_acceleration_failed(game_window) <= 0) GTEST_SKIP() << "accelerated OpenGL here";
  const char* const advice[] = {
      "Kestrival 5 was unable to initialize graphics acceleration.",
      "The game may play slowly. If you have problems, select Play In Fast",
      "Graphics Mode from the resolution window when you run the game.",
  };
  // text_lines is a ring and next_text_line is the place to be written next, so the newest three
  // lines lie just before it. Adding message_line_count keeps the remainder from going negative:
  // with next_text_line 1 and N lines, the places are N - 2, N - 1 and 0.
  const int first = (next_text_line + message_line_count - 3) % message_line_count;
  for (int i = 0; i < 3; i++) {
    const int at = (first + i) % message_line_count;
    EXPECT_EQ(std::string(text_lines[at]).substr(0, std::strlen(advice[i])), advice[i]);
    EXPECT_EQ(text_line_kinds[at], message_warning);
  }
  // The window belongs to the real SDL backend, so it is deleted before the headless one is
  // selected again for TearDown.
  ptk_window_delete(game_window);
  game_window = nullptr;
  ptk_select_headless(true);
}

}  // namespace

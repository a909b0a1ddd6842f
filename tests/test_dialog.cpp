/*
 * Drives the screen-resolution dialog on the headless platform and checks what it leaves behind. A
 * made-up list of display modes is filtered by collect_display_modes, the dialog shows the result
 * as lines, and simulated clicks then change settings or quit_flag. Those are globals, so the
 * fixture resets them before each test. Modes and settings have to be in place before the dialog
 * opens, because that is when they are read. The last two tests need no dialog: they check window
 * size limits and rectangle arithmetic.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/settings.h"
#include "draw/fatal_error.h"
#include "draw/pictures.h"
#include "platform/dialog.h"
#include "platform/headless.h"
#include "program_resources.h"

namespace {

// At namespace scope because app_instance keeps the address of gl_module after a test's fixture is
// gone.
const module_record gl_module{kestrival5_resource_text};
const module_record dx_module{kestrival5_dx_resource_text};

struct dialog_fixture : ::testing::Test {
  HWND dialog = nullptr;

  void SetUp() override {
    ptk_select_headless(true);
    set_modes({{1024, 768, 32, 60}, {1280, 1024, 32, 60}, {1600, 1200, 32, 60}}, 0);
    settings = settings_record();
    settings.screen_width = 1024;
    settings.screen_height = 768;
    quit_flag = 0;
    force_16_bit = 0;
    low_colour_mode = false;
    // A marker replaces any earlier error, so the message the no-usable-mode test finds must come
    // from its own call.
    std::strcpy(exit_error_text, "x");
    app_instance = &gl_module;
  }
  void TearDown() override {
    // A test that destroys its dialog must open another or set the handle to null, or it would be
    // destroyed a second time here.
    if (dialog) dialog_destroy(dialog);
    quit_flag = 0;
    std::strcpy(exit_error_text, "x");
  }
  // current is an index into modes, counted from 0.
  static void set_modes(std::vector<ptk_display_mode> modes, int current) {
    ptk_headless_set_display_modes(modes.data(), static_cast<int>(modes.size()), current);
  }
  // Collects the modes afresh, so set_modes must come first. The old handle is overwritten without
  // being destroyed, which is left to the caller. A failed ASSERT leaves only this helper, not the
  // test that called it.
  void open(const module_record& module = gl_module) {
    collect_display_modes(32);
    dialog = dialog_create_windowless(&module, MAKEINTRESOURCEW(resolution_dialog_id), resolution_dialog_proc, 0);
    ASSERT_NE(dialog, nullptr);
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    const LRESULT n = SendDlgItemMessageW(dialog, 10, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; i++) {
      WCHAR wide[64];
      SendDlgItemMessageW(dialog, 10, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide));
      std::string s;
      // Cutting each character to a char loses nothing, as the lines hold just digits, spaces and
      // an x.
      for (const WCHAR* p = wide; *p; p++) s.push_back(static_cast<char>(*p));
      out.push_back(s);
    }
    return out;
  }
  LRESULT selected() const { return SendDlgItemMessageW(dialog, 10, LB_GETCURSEL, 0, 0); }
};

TEST_F(dialog_fixture, ok_with_no_line_selected_takes_the_first) {
  settings.screen_width = 1600;
  settings.screen_height = 1200;
  open();
  EXPECT_EQ(selected(), 2);
  SendDlgItemMessageW(dialog, 10, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(selected(), LB_ERR);
  dialog_click(dialog, 1);
  EXPECT_TRUE(dialog_has_ended(dialog));
  EXPECT_EQ(settings.screen_width, 1024);
  EXPECT_EQ(settings.screen_height, 768);
  EXPECT_EQ(quit_flag, 0);
}

TEST_F(dialog_fixture, chosen_line_becomes_the_screen_size) {
  open();
  // The third argument picks a row of the list, counted from 0: row 1 is 1280 x 1024. The size is
  // checked after OK, control 1.
  dialog_click(dialog, 10, 1);
  dialog_click(dialog, 1);
  EXPECT_EQ(settings.screen_width, 1280);
  EXPECT_EQ(settings.screen_height, 1024);
}

TEST_F(dialog_fixture, one_line_per_size_whatever_the_refresh_rate) {
  // The current mode is index 2, 1024 x 768 at 60 Hz, so its size leads the list although 1280 x
  // 1024 was given first. The 75 and 85 Hz entries add no lines.
  set_modes({{1280, 1024, 32, 60}, {1280, 1024, 32, 75}, {1024, 768, 32, 60}, {1024, 768, 32, 85}}, 2);
  open();
  EXPECT_EQ(lines(), (std::vector<std::string>{"1024 x 768", "1280 x 1024"}));
}

TEST_F(dialog_fixture, modes_of_other_depths_and_small_sizes_are_left_out) {
  // Each rejected mode fails in its own way: 800 x 600 is too small both ways, the second has 16
  // bits, 700 is below 768 high and 1000 is below 1024 wide. Index 0 is the current mode, so being
  // current does not save a small size.
  set_modes({{800, 600, 32, 60}, {1024, 768, 16, 60}, {1024, 700, 32, 60}, {1152, 864, 32, 60}, {1000, 800, 32, 60}}, 0);
  open();
  EXPECT_EQ(lines(), (std::vector<std::string>{"1152 x 864"}));
}

TEST_F(dialog_fixture, current_mode_first_then_at_most_49_others) {
  std::vector<ptk_display_mode> modes;
  for (int i = 0; i < 60; i++) modes.push_back({1024 + 8 * i, 768, 32, 60});
  // Mode 30 moves to entry 0, which shifts modes 0 to 29 into entries 1 to 30. From entry 31 on,
  // index and mode number agree again, and mode 49 fills the last of the 50 entries.
  set_modes(modes, 30);
  EXPECT_TRUE(collect_display_modes(32));
  ASSERT_EQ(display_mode_count, 50);
  EXPECT_EQ(display_modes[0].dmPelsWidth, 1024u + 8 * 30);
  EXPECT_EQ(display_modes[1].dmPelsWidth, 1024u);
  EXPECT_EQ(display_modes[31].dmPelsWidth, 1024u + 8 * 31);  // the current mode is not listed twice
  EXPECT_EQ(display_modes[49].dmPelsWidth, 1024u + 8 * 49);
}

TEST_F(dialog_fixture, list_selects_the_settings_size_else_the_first) {
  settings.screen_width = 1280;
  settings.screen_height = 1024;
  open();
  EXPECT_EQ(selected(), 1);
  dialog_destroy(dialog);
  // No mode has this size, so the selection falls back to row 0.
  settings.screen_width = 1440;
  settings.screen_height = 900;
  open();
  EXPECT_EQ(selected(), 0);
}

TEST_F(dialog_fixture, check_boxes_follow_the_settings_and_are_stored_on_ok) {
  struct {
    int16_t windowed, always, fast;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  for (auto& c : cases) {
    settings.windowed = c.windowed;
    settings.always_start_in_mode = c.always;
    settings.fast_graphics = c.fast;
    // Neither of the values OK may store, 0 or 1, so a depth left untouched would show up as 2.
    settings.color_depth = 2;
    open();
    EXPECT_EQ(IsDlgButtonChecked(dialog, 20), static_cast<UINT>(c.windowed));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 21), static_cast<UINT>(c.always));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 22), static_cast<UINT>(c.fast));
    // Boxes 20 and 21 are flipped and 22 is left alone, so the case 1, 0, 0 must be stored as 0,
    // 1, 0.
    dialog_click(dialog, 20);
    dialog_click(dialog, 21);
    dialog_click(dialog, 1);
    EXPECT_EQ(settings.windowed, 1 - c.windowed);
    EXPECT_EQ(settings.always_start_in_mode, 1 - c.always);
    EXPECT_EQ(settings.fast_graphics, c.fast);
    // The colour depth follows the fast-graphics box: 16 bits, or the display's own.
    EXPECT_EQ(settings.color_depth, c.fast);
    dialog_destroy(dialog);
    dialog = nullptr;
  }
}

TEST_F(dialog_fixture, fast_graphics_box_sets_and_clears_16_bit_colour) {
  open();
  dialog_click(dialog, 22);
  dialog_click(dialog, 1);
  EXPECT_EQ(settings.fast_graphics, 1);
  EXPECT_EQ(settings.color_depth, 1);
  // Opening again shows that the box is filled from the stored setting, and gives the way back
  // from 16 bits to the display's own depth.
  dialog_destroy(dialog);
  open();
  EXPECT_EQ(IsDlgButtonChecked(dialog, 22), static_cast<UINT>(BST_CHECKED));
  dialog_click(dialog, 22);
  dialog_click(dialog, 1);
  EXPECT_EQ(settings.fast_graphics, 0);
  EXPECT_EQ(settings.color_depth, 0);
}

TEST_F(dialog_fixture, quit_ends_the_dialog_and_asks_the_program_to_stop) {
  open();
  // Row 2 is 1600 x 1200. The width must still be 1024 afterwards, since quitting drops the
  // choice.
  dialog_click(dialog, 10, 2);
  dialog_click(dialog, 2);
  EXPECT_TRUE(dialog_has_ended(dialog));
  EXPECT_EQ(dialog_result(dialog), 2);
  EXPECT_EQ(quit_flag, 1);
  EXPECT_EQ(settings.screen_width, 1024);
}

TEST_F(dialog_fixture, both_programs_have_every_control) {
  for (const module_record* m : {&gl_module, &dx_module}) {
    open(*m);
    for (int id : {1, 2, 3, 4, 5, 10, 20, 21, 22}) EXPECT_NE(GetDlgItem(dialog, id), nullptr) << id;
    EXPECT_EQ(GetDlgItem(dialog, 6), nullptr);
    dialog_destroy(dialog);
    dialog = nullptr;
  }
}

TEST_F(dialog_fixture, damaged_or_missing_resources_fail_cleanly) {
  // Three ways to fail: a letter where the list box needs a number, a quoted text that never
  // closes, and a well-formed dialog with the number 911 when 910 is asked for. Each must give -1,
  // the failure result of DialogBoxParamW, as must a null module.
  const module_record damaged{"dialog 910 235 351 \"Box\"\nlistbox 10 15 x 173 118 \"\"\n"};
  const module_record unterminated{"dialog 910 235 351 \"Box\"\nltext 3 7 7 221 11 \"no end\n"};
  const module_record other{"dialog 911 235 351 \"Box\"\n"};
  for (const module_record* m : {&damaged, &unterminated, &other}) {
    EXPECT_EQ(DialogBoxParamW(m, MAKEINTRESOURCEW(910), nullptr, resolution_dialog_proc, 0), -1);
  }
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(910), nullptr, resolution_dialog_proc, 0), -1);
}

TEST_F(dialog_fixture, headless_dialog_makes_the_queued_clicks_then_presses_ok) {
  collect_display_modes(32);
  // Queued beforehand because DialogBoxParamW does not return until the dialog has ended. The
  // result 1 is the OK button's id.
  dialog_queue_headless_click(20);
  // Earlier tests may have shown dialogs too, so the count is compared with this starting value.
  const int shown = dialog_shown_count();
  EXPECT_EQ(DialogBoxParamW(&gl_module, MAKEINTRESOURCEW(910), nullptr, resolution_dialog_proc, 0), 1);
  EXPECT_EQ(dialog_shown_count(), shown + 1);
  EXPECT_EQ(settings.windowed, 1);
}

TEST_F(dialog_fixture, only_16_bit_modes_force_16_bit_colour) {
  // Nothing here has 32 bits, yet both modes end up in the list, with force_16_bit raised from the
  // 0 of SetUp.
  set_modes({{1024, 768, 16, 60}, {1280, 1024, 16, 60}}, 0);
  ask_screen_resolution();
  EXPECT_EQ(force_16_bit, 1);
  EXPECT_EQ(display_mode_count, 2);
  EXPECT_EQ(quit_flag, 0);
}

TEST_F(dialog_fixture, no_usable_mode_keeps_the_resolution_error) {
  set_modes({{800, 600, 32, 60}, {640, 480, 16, 60}}, 0);
  ask_screen_resolution();
  EXPECT_EQ(display_mode_count, 0);
  EXPECT_EQ(quit_flag, 1);
  EXPECT_NE(std::strstr(exit_error_text, "requires a resolution of at least 1024 x 768"), nullptr);
}

TEST(dialog_windowed_size, limited_by_the_desktop_then_raised_to_the_minimum) {
  struct {
    int desktop_w, desktop_h, w, h, want_w, want_h;
  } cases[] = {
      {1024, 768, 1024, 768, 1000, 730},   {1920, 1080, 1280, 1024, 1280, 960},
      {1920, 1200, 1920, 1200, 1820, 1080}, {1280, 1024, 800, 600, 1000, 730},
      {2560, 1440, 1024, 768, 1024, 768},
  };
  for (auto& c : cases) {
    int w = c.w, h = c.h;
    // The expected sizes fit a limit of the desktop less 100 across and 120 down, then a minimum
    // of 1000 x 730. On a 1024 x 768 desktop the limit gives 924 x 648, which the minimum raises
    // to 1000 x 730, so the minimum wins over the limit.
    limit_windowed_size(c.desktop_w, c.desktop_h, &w, &h);
    EXPECT_EQ(w, c.want_w) << c.desktop_w << "x" << c.desktop_h;
    EXPECT_EQ(h, c.want_h) << c.desktop_w << "x" << c.desktop_h;
  }
}

TEST(dialog_rects, shrink_and_intersect) {
  RECT r{10, 20, 110, 220};
  // Every edge moves inwards, so the width falls by twice 5, from 100 to 90, and the height by
  // twice 7, from 200 to 186.
  shrink_rect(&r, 5, 7);
  EXPECT_EQ(r.left, 15);
  EXPECT_EQ(r.top, 27);
  EXPECT_EQ(r.right, 105);
  EXPECT_EQ(r.bottom, 213);
  RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, c{10, 0, 20, 10}, out;
  EXPECT_TRUE(intersect_rect_raw(&a, &b, &out));
  EXPECT_EQ(out.left, 5);
  EXPECT_EQ(out.bottom, 10);
  EXPECT_FALSE(intersect_rect_raw(&a, &c, &out));  // edges that only touch
}

}  // namespace

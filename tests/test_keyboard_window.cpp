// The keyboard shortcut window on the headless backend: where it opens, keys
// typed for a waiting row, Restore Defaults, the settings file written only on
// OK, and keys that two commands would share.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "character_screen_support.h"
#include "key_press_support.h"
#include "core/folders.h"
#include "core/settings.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "platform/headless.h"
#include "screen_art_support.h"
#include "platform/windows_calls.h"
#include "test_globals.h"
#include "test_records_folders.h"
#include "ui/confirm_dialog.h"
#include "ui/key_state.h"
#include "ui/keyboard_window.h"
#include "ui/play_input.h"

namespace {

KV5_TEST_GLOBAL(edited_shortcut_keys);
KV5_TEST_GLOBAL(edited_shortcut_modifiers);
KV5_TEST_GLOBAL(selected_shortcut_command);

constexpr int attack_row = 20;
constexpr int16_t code_x = 24;

struct KeyboardWindow : character_screen_test {
  void SetUp() override {
    character_screen_test::SetUp();
    set_default_settings(settings);
    screen_mode = screen_exploring;
    game_mode = 0;
    start_key_input();
  }
  void TearDown() override {
    close_window(window_keyboard);
    stop_key_input();
    character_screen_test::TearDown();
  }
  static void press(std::initializer_list<int> down) { press_keys(down); }
  static void click_row(int row) {
    const RECT& r = keyboard_row_rects[row];
    handle_keyboard_window_click(static_cast<int16_t>(r.left + 5), static_cast<int16_t>((r.top + r.bottom) / 2), -1);
  }
  static void click_in(const RECT& r) {
    handle_keyboard_window_click(static_cast<int16_t>((r.left + r.right) / 2),
                                 static_cast<int16_t>((r.top + r.bottom) / 2), -1);
  }
};

// Closing always gives back mode 0, so the window opens over nothing else.
TEST_F(KeyboardWindow, OpensOnlyOverNoOtherWindow) {
  const struct {
    int16_t screen, mode;
    bool opens;
  } cases[] = {
      {screen_exploring, 0, true}, {screen_combat, 0, true},           {screen_title, 0, true},
      {screen_world_map, 0, false}, {screen_exploring, mode_inventory, false},
      {screen_exploring, mode_choice, false}, {screen_exploring, mode_target_any, false},
      {screen_title, mode_new_character, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen << " mode " << c.mode);
    screen_mode = c.screen;
    game_mode = c.mode;
    open_keyboard_window();
    EXPECT_EQ(window_open(window_keyboard), c.opens);
    EXPECT_EQ(game_mode, c.opens ? mode_keyboard : c.mode);
    if (!c.opens) continue;
    game_mode = 0;  // even with the mode let go, its own window keeps it shut
    open_keyboard_window();
    EXPECT_EQ(game_mode, 0);
    game_mode = mode_keyboard;
    close_keyboard_window(true);
    EXPECT_FALSE(window_open(window_keyboard));
  }
}

TEST_F(KeyboardWindow, TheGameMenuAndThePreferencesOpenIt) {
  temporary_home home;  // the preferences write their file on the way
  init_folders();
  open_game_menu();
  handle_game_menu_click(0, 0, 106, 0);
  EXPECT_EQ(game_mode, mode_keyboard);
  EXPECT_TRUE(window_open(window_keyboard));
  press({VK_ESCAPE});
  EXPECT_EQ(game_mode, 0);
  open_choice_dialog(0, 0);
  choice_click_in(choice_row_rects[10]);
  EXPECT_FALSE(window_open(window_choice));
  EXPECT_EQ(game_mode, mode_keyboard);
  EXPECT_TRUE(window_open(window_keyboard));
}

TEST_F(KeyboardWindow, EditsReachTheSettingsAndTheirFileOnlyOnOk) {
  temporary_home home;
  init_folders();
  char path[1024];
  get_settings_path(path, sizeof path);
  ASSERT_TRUE(save_settings(&settings, false));
  // An hour back, so a new write shows whatever the clock's grain.
  const auto written = std::filesystem::last_write_time(path) - std::chrono::hours(1);
  const struct {
    const char* how;
    int key;  // the closing key, or 0 for the button
    bool kept;
  } closes[] = {{"Cancel", 0, false}, {"Escape", VK_ESCAPE, false}, {"OK", 1, true}, {"Return", VK_RETURN, true}};
  for (const auto& c : closes) {
    SCOPED_TRACE(c.how);
    set_default_settings(settings);
    ASSERT_TRUE(save_settings(&settings, false));
    std::filesystem::last_write_time(path, written);
    open_keyboard_window();
    click_row(attack_row);
    EXPECT_EQ(selected_shortcut_command, attack_row);
    press({'X'});
    EXPECT_EQ(selected_shortcut_command, -1);
    EXPECT_EQ(edited_shortcut_keys[attack_row], code_x);
    EXPECT_EQ(settings.shortcut_keys[attack_row], 0) << "the settings wait for OK";
    if (c.key == 0)
      click_in(large_screen_rects[2]);
    else if (c.key == 1)
      click_in(large_screen_rects[1]);
    else
      press({c.key});
    EXPECT_EQ(game_mode, 0);
    EXPECT_FALSE(window_open(window_keyboard));
    EXPECT_EQ(settings.shortcut_keys[attack_row], c.kept ? code_x : 0);
    settings_record read;
    ASSERT_TRUE(load_settings(&read, false));
    EXPECT_EQ(read.shortcut_keys[attack_row], c.kept ? code_x : 0);
    EXPECT_EQ(std::filesystem::last_write_time(path) != written, c.kept) << "the file is written on OK alone";
  }
}

TEST_F(KeyboardWindow, AWaitingRowTakesTheFirstKeyWithItsModifier) {
  const struct {
    std::initializer_list<int> keys;
    int16_t code, modifier;  // stored; code -1: refused, the row still waits
  } cases[] = {
      {{'X'}, code_x, 0},
      {{VK_LSHIFT, 'X'}, code_x, 1},
      {{VK_LCONTROL, 'X'}, code_x, 2},
      {{VK_LMENU, VK_F1 + 1}, 51, 3},
      {{VK_NUMPAD0 + 7}, 36, 0},
      {{VK_LSHIFT, 'D'}, -1, 0},
      {{VK_LCONTROL, 'O'}, -1, 0},
      {{VK_LCONTROL, 'S'}, -1, 0},
      {{VK_RCONTROL, 'Q'}, -1, 0},
      {{'D'}, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " modifier " << c.modifier);
    game_mode = 0;
    open_keyboard_window();
    edited_shortcut_keys[attack_row] = 81;
    click_row(attack_row);
    press(c.keys);
    EXPECT_EQ(game_mode, mode_keyboard) << "no file key and no other window";
    if (c.code < 0) {
      EXPECT_EQ(selected_shortcut_command, attack_row);
      EXPECT_EQ(edited_shortcut_keys[attack_row], 81);
    } else {
      EXPECT_EQ(selected_shortcut_command, -1);
      EXPECT_EQ(edited_shortcut_keys[attack_row], c.code);
      EXPECT_EQ(edited_shortcut_modifiers[attack_row], c.modifier);
    }
    close_keyboard_window(true);
  }
}

TEST_F(KeyboardWindow, EscapeAndASecondRowClickTakeAShortcutAway) {
  open_keyboard_window();
  click_row(1);
  press({VK_ESCAPE});  // Battle Spell loses b, the window stays
  EXPECT_EQ(game_mode, mode_keyboard);
  EXPECT_EQ(edited_shortcut_keys[1], 0);
  EXPECT_EQ(selected_shortcut_command, -1);
  click_row(2);
  click_row(5);  // a second row click clears the waiting row; the clicked one does not wait
  EXPECT_EQ(edited_shortcut_keys[2], 0);
  EXPECT_EQ(edited_shortcut_keys[5], 7);
  EXPECT_EQ(selected_shortcut_command, -1);
  for (int row : {50, 51, 52}) {
    click_row(row);
    EXPECT_EQ(selected_shortcut_command, -1) << row;
  }
  press({VK_ESCAPE});  // browsing: Cancel, and both removals go
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(settings.shortcut_keys[1], 2);
  EXPECT_EQ(settings.shortcut_keys[2], 13);
}

TEST_F(KeyboardWindow, ReturnWhileARowWaitsKeepsItsEarlierKey) {
  temporary_home home;
  init_folders();
  open_keyboard_window();
  click_row(48);
  press({VK_RETURN});
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(settings.shortcut_keys[48], 9);
}

TEST_F(KeyboardWindow, RestoreDefaultsPutsBackTheStandardKeysButToggleCreations) {
  for (int row = 0; row < shortcut_count; row++) {
    settings.shortcut_keys[row] = 87;
    settings.shortcut_modifiers[row] = 3;
  }
  const settings_record before = settings;
  open_keyboard_window();
  click_row(keyboard_restore_row);
  settings_record defaults;
  set_default_settings(defaults);
  for (int row = 0; row < keyboard_row_count; row++) {
    SCOPED_TRACE(row);
    EXPECT_EQ(edited_shortcut_keys[row], row == 49 ? 0 : defaults.shortcut_keys[row]);
    EXPECT_EQ(edited_shortcut_modifiers[row], row == 49 ? 0 : defaults.shortcut_modifiers[row]);
  }
  for (int row = keyboard_row_count; row < shortcut_count; row++) EXPECT_EQ(edited_shortcut_keys[row], 87) << row;
  EXPECT_EQ(edited_shortcut_keys[attack_row], 0) << "Attack has no standard key";
  click_in(large_screen_rects[2]);
  EXPECT_EQ(std::memcmp(&before, &settings, sizeof settings), 0) << "Cancel after Restore Defaults keeps everything";
}

// Attack starts with no key of its own on a first start, like the other
// commands of the action bar's buttons; the player can give it one.
TEST(KeyboardDefaults, AttackStartsWithoutAKey) {
  settings_record defaults;
  set_default_settings(defaults);
  EXPECT_EQ(defaults.shortcut_keys[attack_row], 0);
  EXPECT_EQ(defaults.shortcut_modifiers[attack_row], 0);
}

TEST(KeyboardClashes, OnlyKeysThatActAtOneMomentClash) {
  settings_record defaults;
  set_default_settings(defaults);
  for (int row = 0; row < shortcut_count; row++)
    EXPECT_EQ(find_shortcut_clash(defaults.shortcut_keys, defaults.shortcut_modifiers, row), -1)
        << "the standard keys clash at row " << row;
  const struct {
    int row;
    int16_t code, modifier;
    int16_t clash;  // the row it then shares its key with, -1 none
  } cases[] = {
      {2, 2, 0, 1},     // Mental Spell on b, Battle Spell's key
      {2, 2, 1, -1},    // Shift+b is another key
      {36, 13, 0, -1},  // Select Key B on m: it acts only inside the screens
      {20, 81, 0, 25},  // Attack on Space, Wait's key in combat
      {0, 6, 0, 7},     // Make Creation on f, Start Combat's key while exploring
      {21, 6, 0, 8},    // Switch Weapon on f, End Combat's key in combat
      {6, 0, 0, -1},    // no key shares nothing
      {26, 2, 0, 1},    // Select Char 1 on b
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    settings_record s = defaults;
    s.shortcut_keys[c.row] = c.code;
    s.shortcut_modifiers[c.row] = c.modifier;
    EXPECT_EQ(find_shortcut_clash(s.shortcut_keys, s.shortcut_modifiers, c.row), c.clash);
    if (c.clash >= 0) {
      EXPECT_EQ(find_shortcut_clash(s.shortcut_keys, s.shortcut_modifiers, c.clash), c.row);
    }
  }
}

TEST_F(KeyboardWindow, TheWindowDrawsAClashAsItShould) {
  load_interface_pictures_and_font();
  open_keyboard_window();
  click_row(2);
  press({'B'});  // Mental Spell takes Battle Spell's b
  begin_test_frame();
  draw_screen_windows();
  end_test_frame();
  compare_with_golden("screen_keyboard_clash");
  click_row(7);  // and a row waiting for its key
  begin_test_frame();
  draw_screen_windows();
  end_test_frame();
  compare_with_golden("screen_keyboard_waiting");
  free_interface_pictures();
}

}  // namespace

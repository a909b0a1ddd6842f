/*
 * Checks which folder the saves and settings go to, and how the 366-byte settings record is
 * written, read back and repaired. Each test makes a temporary_home, sets windows_xp_or_later and
 * then calls init_folders, which leaves its choice in the globals use_saves_folder and
 * saves_base_folder. The path functions follow those globals, so the order matters: a path asked
 * for earlier would reflect the previous choice. The later tests share a fixture that does this
 * setup with a fixed display mode, then compare the file's raw bytes with the record in memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "core/folders.h"
#include "core/settings.h"
#include "platform/file_commit.h"
#include "platform/headless.h"
#include "test_records_folders.h"
#include "test_records_support.h"

namespace fs = std::filesystem;

TEST(SettingsFolders, DocumentsOnNewerWindows) {
  temporary_home home;
  windows_xp_or_later = 1;
  init_folders();
  EXPECT_EQ(use_saves_folder, 1);
  EXPECT_EQ(fs::path(saves_base_folder), home.root / "home" / "Documents");
  // Joining an empty name adds a trailing separator, and path comparison takes notice of it, so
  // game_files_folder must end in one.
  EXPECT_EQ(fs::path(game_files_folder), home.game_files() / "");
  // Slots 0 and 19 are the two ends of the range of save folders made at start.
  for (int slot : {0, 19}) EXPECT_TRUE(fs::is_directory(home.documents_saves() / ("Save" + std::to_string(slot))));
  char path[700];
  // With the saves folder in use, a slot's file goes inside the slot's own folder, here
  // Save18/data.
  get_save_file_path(path, sizeof path, 18, "data");
  EXPECT_EQ(fs::path(path), home.documents_saves() / "Save18" / "data");
  get_settings_path(path, sizeof path);
  EXPECT_EQ(fs::path(path), home.documents_saves() / "Kestrival5Settings.dat");
  // A second start finds every folder already made.
  init_folders();
  EXPECT_EQ(use_saves_folder, 1);
}

TEST(SettingsFolders, ApplicationDataOnOlderWindows) {
  temporary_home home;
  windows_xp_or_later = 0;
  init_folders();
  EXPECT_EQ(use_saves_folder, 1);
  EXPECT_EQ(fs::path(saves_base_folder), home.root / "xdg");
  EXPECT_TRUE(fs::is_directory(home.app_data_saves() / "Save19"));
  // Documents is neither used nor made on this route, so nothing stray is left in the home folder.
  EXPECT_FALSE(fs::exists(home.root / "home" / "Documents"));
}

// A fresh account: neither ~/.local nor the data folder exists yet. Every
// missing folder of the path is made, so the saves do not fall back into the
// game files folder.
TEST(SettingsFolders, ApplicationDataMakesEveryMissingFolder) {
  struct data_case {
    const char* name;
    bool xdg_set;
  };
  for (const data_case& c : {data_case{"home fallback", false}, data_case{"XDG_DATA_HOME", true}}) {
    SCOPED_TRACE(c.name);
    temporary_home home;
    // The data folder is XDG_DATA_HOME when that is set and ~/.local/share otherwise. Both paths
    // here have several levels missing, so making only the last folder would fail.
    fs::path data = c.xdg_set ? home.root / "deep" / "er" / "data" : home.root / "home" / ".local" / "share";
    if (c.xdg_set)
      setenv("XDG_DATA_HOME", data.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    windows_xp_or_later = 0;
    init_folders();
    EXPECT_EQ(use_saves_folder, 1);
    EXPECT_EQ(fs::path(saves_base_folder), data);
    EXPECT_TRUE(fs::is_directory(data / "Harrowind Software" / "Kestrival 5 Saved Games" / "Save19"));
    char path[700];
    get_settings_path(path, sizeof path);
    EXPECT_EQ(fs::path(path), data / "Harrowind Software" / "Kestrival 5 Saved Games" / "Kestrival5Settings.dat");
  }
}

// A file in the way of an outer folder still ends in the game files folder.
TEST(SettingsFolders, GameFilesFolderWhenAnOuterDataFolderIsAFile) {
  temporary_home home;
  // With XDG_DATA_HOME unset the path has to run through ~/.local, where the plain file stops any
  // folder from being made beneath it.
  unsetenv("XDG_DATA_HOME");
  std::ofstream(home.root / "home" / ".local") << "in the way";
  windows_xp_or_later = 0;
  init_folders();
  EXPECT_EQ(use_saves_folder, 0);
}

TEST(SettingsFolders, ApplicationDataWhenDocumentsCannotBeFound) {
  temporary_home home;
  // A file named Documents rules out the first choice. The saves then go to the application data
  // folder, the one older Windows uses, before the game files folder is considered.
  std::ofstream(home.root / "home" / "Documents") << "a file where the folder should be";
  windows_xp_or_later = 1;
  init_folders();
  EXPECT_EQ(use_saves_folder, 1);
  EXPECT_EQ(fs::path(saves_base_folder), home.root / "xdg");
  EXPECT_TRUE(fs::is_directory(home.app_data_saves() / "Save0"));
}

// The slot folders are made in rising order and the work stops at the first that fails: Save6
// exists, Save7 is blocked by a file, and Save8 is never made. One missing slot is enough to give
// up the saves folder as a whole, so use_saves_folder ends at 0.
TEST(SettingsFolders, GameFilesFolderWhenASaveFolderCannotBeMade) {
  temporary_home home;
  fs::create_directories(home.documents_saves());
  std::ofstream(home.documents_saves() / "Save7") << "in the way";
  windows_xp_or_later = 1;
  init_folders();
  EXPECT_EQ(use_saves_folder, 0);
  EXPECT_TRUE(fs::is_directory(home.documents_saves() / "Save6"));
  EXPECT_FALSE(fs::exists(home.documents_saves() / "Save8"));
  char path[700];
  get_settings_path(path, sizeof path);
  EXPECT_EQ(fs::path(path), home.game_files() / "Kestrival5Settings.dat");
  // Without a saves folder there are no slot folders either, so slot and name run together into
  // one file name, Save3header.
  get_save_file_path(path, sizeof path, 3, "header");
  EXPECT_EQ(fs::path(path), home.game_files() / "Save3header");
}

// With both variables unset there is no base to build a saves path on, and init_folders must
// settle for the game files folder.
TEST(SettingsFolders, GameFilesFolderWithNoHome) {
  temporary_home home;
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  windows_xp_or_later = 1;
  init_folders();
  EXPECT_EQ(use_saves_folder, 0);
}

namespace {

// Gives each test its own home with the folders already chosen, so that file() names the path the
// settings code uses.
struct Settings : ::testing::Test {
  temporary_home home;
  void SetUp() override {
    windows_xp_or_later = 1;
    init_folders();
    ptk_select_headless(true);
    // The one display mode offered is 1280 x 1024, which is where the default screen size in these
    // tests comes from.
    ptk_display_mode mode{1280, 1024, 32, 60};
    ptk_headless_set_display_modes(&mode, 1, 0);
  }
  // The display mode list outlives the fixture, so a 1024 x 768 mode replaces the one set above
  // before other tests run.
  void TearDown() override {
    ptk_display_mode mode{1024, 768, 32, 60};
    ptk_headless_set_display_modes(&mode, 1, 0);
  }
  fs::path file() const { return home.documents_saves() / "Kestrival5Settings.dat"; }
  // Reads the file afresh on each call. A missing file gives an empty vector, so a size check also
  // shows that the file exists.
  std::vector<char> bytes() const {
    std::ifstream in(file(), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }
  // Goes round save_settings and replaces the whole file, which lets a test plant a record that is
  // too short or holds bad values.
  void write(const void* data, size_t size) const {
    std::ofstream(file(), std::ios::binary).write(static_cast<const char*>(data), size);
  }
};

}  // namespace

TEST_F(Settings, FirstRunWritesTheDefaults) {
  settings = settings_record();
  // The level starts at 0 so that the 2 expected below can only come from init_settings.
  settings.sound_level = 0;
  init_settings();
  EXPECT_EQ(bytes().size(), 366u);
  EXPECT_EQ(settings.screen_width, 1280);
  EXPECT_EQ(settings.screen_height, 1024);
  EXPECT_EQ(settings.windowed, 0);
  EXPECT_EQ(settings.always_start_in_mode, 0);
  EXPECT_EQ(settings.sound_level, 2);
  EXPECT_EQ(settings.difficulty_setting, 1);
  EXPECT_EQ(settings.format_mark, 1);
  EXPECT_EQ(settings.system_volume, 5);
  struct shortcut_case {
    int row;
    int16_t key, modifier;
  };
  const shortcut_case cases[] = {{0, 0, 0},   {1, 2, 0},   {8, 6, 0},   {9, 54, 0},  {16, 61, 0}, {18, 50, 0},
                                 {22, 3, 1},  {25, 81, 0}, {26, 30, 0}, {33, 37, 0}, {34, 39, 0}, {35, 1, 0},
                                 {46, 12, 0}, {47, 80, 1}, {48, 9, 0},  {49, 72, 0}, {50, 0, 0},  {79, 0, 0}};
  for (const shortcut_case& c : cases) {
    EXPECT_EQ(settings.shortcut_keys[c.row], c.key) << "row " << c.row;
    EXPECT_EQ(settings.shortcut_modifiers[c.row], c.modifier) << "row " << c.row;
  }
}

TEST_F(Settings, EveryDefaultShortcutRow) {
  // Key code per row 0-49; rows 50-79 have no command and stay 0.
  const int16_t keys[50] = {0,  2,  13, 12, 8,  7,  0,  6,  6,  54, 55, 56, 57, 58, 59, 60, 61,
                            0,  50, 0,  0,  23, 3,  52, 53, 81, 30, 31, 32, 33, 34, 35, 36, 37,
                            39, 1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 80, 9,  72};
  settings_record record;
  set_default_settings(record);
  for (int row = 0; row < shortcut_count; row++) {
    SCOPED_TRACE(row);
    EXPECT_EQ(record.shortcut_keys[row], row < 50 ? keys[row] : 0);
    // Only Select Spell (c) and Character Info (/) take Shift.
    EXPECT_EQ(record.shortcut_modifiers[row], row == 22 || row == 47 ? 1 : 0);
  }
  // Everything from offset 4 to 42 but the listed defaults is 0.
  const int16_t* shorts = reinterpret_cast<const int16_t*>(&record);
  // The record is read as 16-bit values, so byte offset 24 is shorts[12], the screen width, and 26
  // the height. Checking by offset holds the file layout in place: a field moved or inserted would
  // shift these values even if every name still worked.
  for (int at = 4; at <= 42; at += 2) {
    int16_t expected = at == 4 ? 2 : at == 6 ? 1 : at == 24 ? record.screen_width : at == 26 ? record.screen_height : 0;
    EXPECT_EQ(shorts[at / 2], expected) << "offset " << at;
  }
  EXPECT_EQ(shorts[0], 1);
  // The last value starts at 364 and its two bytes end the record at 366, the file size expected
  // elsewhere.
  EXPECT_EQ(shorts[364 / 2], 5);
}

TEST_F(Settings, RoundTripGivesTheSameBytes) {
  settings_record written;
  set_default_settings(written);
  written.scroll_speed = 2;
  written.windowed = 1;
  written.shortcut_keys[60] = 0;
  written.shortcut_keys[5] = 86;
  written.shortcut_modifiers[5] = 2;
  // Even a field named as unused has to survive, since the whole record is compared byte by byte.
  written.unused_22 = 1234;
  ASSERT_TRUE(save_settings(&written, false));
  std::vector<char> first = bytes();
  ASSERT_EQ(first.size(), 366u);
  EXPECT_EQ(std::memcmp(first.data(), &written, 366), 0);
  settings_record read;
  ASSERT_TRUE(load_settings(&read, false));
  EXPECT_EQ(std::memcmp(&read, &written, 366), 0);
  // init_settings checks ranges after loading, so this also shows that key 86, modifier 2 and the
  // other changed values pass unaltered.
  init_settings();
  EXPECT_EQ(std::memcmp(&settings, &written, 366), 0);
}

TEST_F(Settings, ShortFileCountsAsMissing) {
  settings_record record;
  set_default_settings(record);
  record.sound_level = 0;
  // One byte short of 366 is enough for the file to be refused. The sound level of 0 in it would
  // show up below if any part had been used; instead init_settings takes the defaults and writes a
  // full file.
  write(&record, 365);
  settings_record read;
  EXPECT_FALSE(load_settings(&read, false));
  init_settings();
  EXPECT_EQ(settings.sound_level, 2);
  EXPECT_EQ(bytes().size(), 366u);
}

// Bad values are replaced one by one and the good ones beside them stay: scroll speed 1 and key 20
// in row 6 come through, while key 500 in row 3 returns to 12 and modifier 9 in row 4 to 0.
TEST_F(Settings, OutOfRangeValuesFallBackToTheirDefaults) {
  settings_record record;
  set_default_settings(record);
  record.sound_level = 7;
  record.scroll_speed = 1;
  record.screen_width = 20000;
  // The height falls back together with the width: 20000 x 900 becomes 1280 x 1024, not 1280 x
  // 900.
  record.screen_height = 900;
  record.color_depth = -1;
  record.shortcut_keys[3] = 500;
  record.shortcut_modifiers[4] = 9;
  record.shortcut_keys[6] = 20;
  write(&record, sizeof record);
  init_settings();
  EXPECT_EQ(settings.sound_level, 2);
  EXPECT_EQ(settings.scroll_speed, 1);
  EXPECT_EQ(settings.screen_width, 1280);
  EXPECT_EQ(settings.screen_height, 1024);
  EXPECT_EQ(settings.color_depth, 0);
  EXPECT_EQ(settings.shortcut_keys[3], 12);
  EXPECT_EQ(settings.shortcut_keys[4], 8);
  EXPECT_EQ(settings.shortcut_modifiers[4], 0);
  EXPECT_EQ(settings.shortcut_keys[6], 20);
}

TEST_F(Settings, AWriteFailureIsReported) {
  fs::remove_all(home.documents_saves());
  // A plain file now stands where the folder was, so no settings file can be created under it. The
  // failure has to show in three places: the return value, the error stream and the message lines.
  std::ofstream(home.documents_saves()) << "not a folder";
  message_watch watch;
  testing::internal::CaptureStderr();
  settings_record record;
  EXPECT_FALSE(save_settings(&record, false));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Couldn't write the settings file"), std::string::npos);
  EXPECT_EQ(watch.lines(), std::vector<std::string>{"Error: Couldn't write the settings file."});
}

TEST_F(Settings, AWriteCutOffAtAnyStepKeepsTheOldFileWhole) {
  settings_record old_record;
  set_default_settings(old_record);
  old_record.scroll_speed = 1;
  ASSERT_TRUE(save_settings(&old_record, false));
  const std::vector<char> old_bytes = bytes();
  settings_record new_record = old_record;
  new_record.scroll_speed = 2;
  message_watch watch;
  testing::internal::CaptureStderr();
  // Creating the new file, writing it, flushing it, renaming it over the old.
  for (int32_t step = 0; step < 4; ++step) {
    // The fault is set for this one save and cleared with -1 straight after. The old bytes can
    // only survive all four steps if the new data goes to a separate file and takes the old name
    // last.
    platform_set_file_fault(step, true);
    save_settings(&new_record, false);
    platform_set_file_fault(-1, false);
    EXPECT_TRUE(bytes() == old_bytes) << step;
  }
  testing::internal::GetCapturedStderr();
  // A save without a fault must still succeed after the four cut-off ones, so whatever they left
  // behind may not block it.
  ASSERT_TRUE(save_settings(&new_record, false));
  ASSERT_EQ(bytes().size(), 366u);
  EXPECT_EQ(std::memcmp(bytes().data(), &new_record, 366), 0);
}

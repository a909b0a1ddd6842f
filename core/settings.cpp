#include "core/settings.h"

#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/folders.h"
#include "draw/sound.h"
#include "platform/windows_calls.h"
#include "ui/message_area.h"

settings_record settings;
int16_t startup_system_volume = 5;

struct default_shortcut {
  int row;
  int16_t key;
  int16_t modifier;
};

// Rows not listed have no shortcut; rows 50-79 have no command at all.
// Attack (row 20) starts with none, like Make Creation, Journal, Save/Quit
// Window and Change Formation: its action-bar button serves it until the
// player gives it a key in the keyboard window.
static const default_shortcut default_shortcuts[] = {
    {1, 2, 0},   {2, 13, 0},  {3, 12, 0},  {4, 8, 0},   {5, 7, 0},   {7, 6, 0},   {8, 6, 0},
    {9, 54, 0},  {10, 55, 0}, {11, 56, 0}, {12, 57, 0}, {13, 58, 0}, {14, 59, 0}, {15, 60, 0},
    {16, 61, 0}, {18, 50, 0}, {21, 23, 0}, {22, 3, 1},  {23, 52, 0}, {24, 53, 0}, {25, 81, 0},
    {26, 30, 0}, {27, 31, 0}, {28, 32, 0}, {29, 33, 0}, {30, 34, 0}, {31, 35, 0}, {32, 36, 0},
    {33, 37, 0}, {34, 39, 0}, {35, 1, 0},  {36, 2, 0},  {37, 3, 0},  {38, 4, 0},  {39, 5, 0},
    {40, 6, 0},  {41, 7, 0},  {42, 8, 0},  {43, 9, 0},  {44, 10, 0}, {45, 11, 0}, {46, 12, 0},
    {47, 80, 1}, {48, 9, 0},  {49, 72, 0},
};

static void desktop_size(int16_t& width, int16_t& height) {
  RECT desktop;
  // With no display to ask, the smallest screen the game plays on.
  if (!GetWindowRect(GetDesktopWindow(), &desktop)) SetRect(&desktop, 0, 0, 1024, 768);
  width = static_cast<int16_t>(desktop.right - desktop.left);
  height = static_cast<int16_t>(desktop.bottom - desktop.top);
}

void set_default_shortcuts(int16_t (&keys)[shortcut_count], int16_t (&modifiers)[shortcut_count]) {
  for (int row = 0; row < shortcut_count; row++) keys[row] = modifiers[row] = 0;
  for (const default_shortcut& s : default_shortcuts) {
    keys[s.row] = s.key;
    modifiers[s.row] = s.modifier;
  }
}

static void set_defaults_but_screen_size(settings_record& record) {
  record = settings_record();
  set_default_shortcuts(record.shortcut_keys, record.shortcut_modifiers);
}

void set_default_settings(settings_record& record) {
  set_defaults_but_screen_size(record);
  desktop_size(record.screen_width, record.screen_height);
}

void get_settings_path(char* path, int size) {
  const char* s = path_separator;
  if (use_saves_folder)
    std::snprintf(path, size, "%s%sHarrowind Software%sKestrival 5 Saved Games%sKestrival5Settings.dat",
                  saves_base_folder, s, s, s);
  else
    std::snprintf(path, size, "%sKestrival5Settings.dat", game_files_folder);
}

bool load_settings(settings_record* record, bool) {
  char path[folder_path_length + 96];
  get_settings_path(path, sizeof path);
  FILE* file = open_game_file(path, "rb");
  if (file == nullptr) return false;
  settings_record read;
  int32_t count = sizeof(settings_record);
  bool ok = read_file_bytes(file, &count, &read) == 0;
  close_file(file);
  if (ok) *record = read;
  return ok;
}

// Written beside the old file and put in place only when whole, so that a
// failed or interrupted write keeps the old settings.
bool save_settings(settings_record* record, bool) {
  char path[folder_path_length + 96];
  get_settings_path(path, sizeof path);
  FILE* file = create_new_file(path);
  bool created = file != nullptr;
  bool ok = created;
  if (ok) {
    int32_t count = sizeof(settings_record);
    ok = write_file_bytes(file, &count, record) == 0;
    ok = finish_new_file(file) && ok;
    ok = ok && put_new_file_in_place(path);
  }
  if (!ok) {
    char leftover[sizeof path + new_file_suffix_length];
    new_file_path(leftover, sizeof leftover, path);
    remove_game_file(leftover);
    // The line waits in the message area until it is shown; standard error
    // has it at once, for the start-up before any window exists.
    std::fprintf(stderr, "Error: Couldn't write the settings file %s\n", path);
    print_line("Error: Couldn't write the settings file.", message_warning);
  }
  return created;
}

static bool in_range(int16_t value, int lo, int hi) { return value >= lo && value <= hi; }

// Levels, the screen size and the shortcut table's key codes read from a file
// fall back to their defaults when out of range (the size as a pair, a
// shortcut with its modifier). The on/off values count any value above 0.
void check_settings_ranges(settings_record& record) {
  settings_record defaults;
  set_defaults_but_screen_size(defaults);
  auto keep = [](int16_t& value, int lo, int hi, int16_t fallback) {
    if (!in_range(value, lo, hi)) value = fallback;
  };
  keep(record.sound_level, 0, 2, defaults.sound_level);
  keep(record.difficulty_setting, 0, 3, defaults.difficulty_setting);
  keep(record.scroll_speed, 0, 2, defaults.scroll_speed);
  keep(record.color_depth, 0, 2, defaults.color_depth);
  if (!in_range(record.screen_width, min_screen_width, max_screen_size) ||
      !in_range(record.screen_height, min_screen_height, max_screen_size)) {
    desktop_size(record.screen_width, record.screen_height);
  }
  for (int row = 0; row < shortcut_count; row++) {
    if (!in_range(record.shortcut_keys[row], 0, max_game_key_code) ||
        !in_range(record.shortcut_modifiers[row], 0, 4)) {
      record.shortcut_keys[row] = defaults.shortcut_keys[row];
      record.shortcut_modifiers[row] = defaults.shortcut_modifiers[row];
    }
  }
}

void init_settings() {
  if (load_settings(&settings, false)) {
    check_settings_ranges(settings);
    set_system_volume(settings.system_volume);
  } else {
    set_default_settings(settings);
    get_system_volume(&settings.system_volume);
    save_settings(&settings, false);
  }
  get_system_volume(&startup_system_volume);
}

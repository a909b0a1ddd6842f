// The settings file: preferences, screen size and modes, keyboard shortcuts.
// The record is the whole file, 366 little-endian bytes.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int shortcut_count = 80;
constexpr int max_game_key_code = 87;  // Esc; 0 is no key
// A screen size read from the file outside these falls back to the desktop's.
constexpr int min_screen_width = 640;
constexpr int min_screen_height = 480;
constexpr int max_screen_size = 16384;

struct settings_record {
  int16_t format_mark = 1;  // written 1, ignored when read
  int16_t unused_2 = 0;
  int16_t sound_level = 2;  // 0 off, 1 quiet, 2 normal
  int16_t difficulty_setting = 1;  // 0..3, cycled with the party's difficulty
  int16_t always_start_in_mode = 0;  // 0 ask at start, 1 use the current setting
  int16_t unused_10 = 0;
  int16_t unused_12 = 0;
  int16_t unused_14 = 0;
  int16_t cheat_codes_off = 0;  // above 0 refuses the code prompt
  int16_t background_sounds_off = 0;
  int16_t scroll_speed = 0;  // 0 normal, 1 fast, 2 slow
  int16_t unused_22 = 0;
  int16_t screen_width = 0;   // pixels; the desktop's by default
  int16_t screen_height = 0;
  int16_t windowed = 0;  // 0 full screen, 1 in a window
  int16_t fast_graphics = 0;  // 1: extras not drawn
  int16_t unused_32 = 0;
  int16_t color_depth = 0;  // 0 the display's, 1 always 16 bit, 2 always 32 bit
  int16_t unused_36[4] = {};
  int16_t shortcut_keys[shortcut_count] = {};       // game key codes, 0 none
  int16_t shortcut_modifiers[shortcut_count] = {};  // 0 none, 1 Shift, 2 Control, 3 Alt, 4 Command
  int16_t system_volume = 5;
};
static_assert(sizeof(settings_record) == 366);
static_assert(offsetof(settings_record, sound_level) == 4);
static_assert(offsetof(settings_record, difficulty_setting) == 6);
static_assert(offsetof(settings_record, always_start_in_mode) == 8);
static_assert(offsetof(settings_record, cheat_codes_off) == 16);
static_assert(offsetof(settings_record, background_sounds_off) == 18);
static_assert(offsetof(settings_record, scroll_speed) == 20);
static_assert(offsetof(settings_record, screen_width) == 24);
static_assert(offsetof(settings_record, screen_height) == 26);
static_assert(offsetof(settings_record, windowed) == 28);
static_assert(offsetof(settings_record, fast_graphics) == 30);
static_assert(offsetof(settings_record, color_depth) == 34);
static_assert(offsetof(settings_record, shortcut_keys) == 44);
static_assert(offsetof(settings_record, shortcut_modifiers) == 204);
static_assert(offsetof(settings_record, system_volume) == 364);

extern settings_record settings;
// The system volume as it was at start-up, for the exit (not in the file).
extern int16_t startup_system_volume;

// Every default of the file, with the desktop's size for the screen.
void set_default_settings(settings_record& record);
// The first-run shortcut table: every one of the 80 rows, 0 where a row has none.
void set_default_shortcuts(int16_t (&keys)[shortcut_count], int16_t (&modifiers)[shortcut_count]);
// Values of a file read back that lie outside their ranges take their defaults.
void check_settings_ranges(settings_record& record);
void init_settings();
// The flag is not read. False when the file is missing or shorter than 366 bytes.
bool load_settings(settings_record* record, bool flag);
// False only when the file cannot be created.
bool save_settings(settings_record* record, bool flag);
// The settings file's full path for the current folders.
void get_settings_path(char* path, int size);

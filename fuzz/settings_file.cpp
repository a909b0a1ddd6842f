// The settings file as outside input: whatever it holds, the settings in
// force afterwards lie within their ranges.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "core/folders.h"
#include "core/settings.h"
#include "fuzz/game_files_folder.h"
#include "platform/headless.h"

// The fuzzer calls the entry point once per input in one process, so the guard keeps the folder
// and the headless switch to the first call.
static void set_up_folder() {
  static bool done = false;
  if (done) return;
  done = true;
  ptk_select_headless(true);
  use_temporary_game_files_folder("settings");
  use_saves_folder = 0;
}

// Aborting is how a broken range reaches the fuzzer, which reports the crash together with the
// input that led to it.
static void in_range(int value, int lo, int hi) {
  if (value < lo || value > hi) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  set_up_folder();
  char path[folder_path_length + 96];
  get_settings_path(path, sizeof path);
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  // Closing flushes the buffered bytes to disk, so it has to come before init_settings reads the
  // file back.
  std::fclose(file);

  init_settings();
  in_range(settings.sound_level, 0, 2);
  in_range(settings.difficulty_setting, 0, 3);
  in_range(settings.scroll_speed, 0, 2);
  in_range(settings.color_depth, 0, 2);
  in_range(settings.screen_width, min_screen_width, max_screen_size);
  in_range(settings.screen_height, min_screen_height, max_screen_size);
  // Each shortcut row holds a key code and a modifier from 0 to 4, and both are checked.
  for (int row = 0; row < shortcut_count; row++) {
    in_range(settings.shortcut_keys[row], 0, max_game_key_code);
    in_range(settings.shortcut_modifiers[row], 0, 4);
  }
  return 0;
}

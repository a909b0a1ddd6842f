// The whole game from start-up, headless, in this process: for a child
// process of a test or for a benchmark, since the game's records are the
// process's own and are never put back.
#pragma once
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "core/journal.h"
#include "core/main_loop.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/program_kind.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/stored_items.h"
#include "core/items.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "draw/fatal_error.h"
#include "platform/dialog.h"
#include "platform/headless.h"
#include "platform/input_log.h"
#include "platform/ptk.h"
#include "platform/windows_calls.h"
#include "program_resources.h"

namespace whole_game {

inline std::string replay_log_path(const char* name) {
  return std::string(KV5_SOURCE_DIR) + "/tests/replays/" + name + ".log";
}

// A fresh folder under /tmp; the caller removes it.
inline std::string make_temp_folder(const char* what) {
  std::string pattern = std::string("/tmp/kv5_") + what + "_XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

inline void remove_folder(const std::string& folder) {
  if (folder.empty() || folder.rfind("/tmp/kv5_", 0) != 0) return;
  const std::string command = "rm -rf '" + folder + "'";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", folder.c_str());
}

// The game as `Kestrival 5 DX` starts it (the renderer of the golden
// frames), its user folders in home, the game files the build made. The
// screen-size dialog of a first start takes its default answer, as the
// whole-program check's Return does. With opengl, `Kestrival 5` instead, in
// an off-screen window of SDL's, with settings that skip the dialog (which
// would wait for a player). It plays full screen at 1024 x 768, as the DX
// run does: a window on that desktop is made smaller, and a log's clicks
// would then land elsewhere.
inline bool start_game(const std::string& home, bool opengl = false) {
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  ptk_select_headless(!opengl);
  ptk_set_program_folder(KV5_BUILD_DIR "/game");
  // The game files folder is found beside the current folder, as the programs start from theirs.
  if (chdir(KV5_BUILD_DIR "/game") != 0) return false;
  dialog_clear_headless_clicks();
  directx_build = !opengl;
  if (opengl) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string folder = home + "/Documents/Harrowind Software/Kestrival 5 Saved Games";
    const std::string command = "mkdir -p '" + folder + "'";
    if (std::system(command.c_str()) != 0) return false;
    settings_record record;
    set_default_settings(record);
    record.always_start_in_mode = 1;
    record.windowed = 0;
    record.screen_width = 1024;
    record.screen_height = 768;
    FILE* f = std::fopen((folder + "/Kestrival5Settings.dat").c_str(), "wb");
    if (!f || std::fwrite(&record, sizeof record, 1, f) != 1) return false;
    std::fclose(f);
  }
  static const module_record dx_module{kestrival5_dx_resource_text};
  static const module_record gl_module{kestrival5_resource_text};
  return start_up(opengl ? &gl_module : &dx_module);
}

// One main-loop step as the program runs it; after_step sees the world
// between steps. False once the game quit.
inline bool run_step(const std::function<void()>& after_step) {
  main_loop_step();
  if (after_step) after_step();
  if (quit_flag) return false;
  sleep_until_next_deadline();
  return true;
}

// Plays the log from start-up to its end line; the frames of its frame lines
// go to frames_folder. False with the reason in error.
inline bool play_log(const std::string& log, const std::string& home, const std::string& frames_folder,
                     std::string& error, const std::function<void()>& after_step = {}, bool opengl = false) {
  char text[200] = {};
  if (!ptk_replay_start(log.c_str(), frames_folder.c_str(), text, sizeof text)) {
    error = text;
    return false;
  }
  if (!start_game(home, opengl)) {
    error = "start-up ended early";
    return false;
  }
  const uint32_t start = GetTickCount();
  // A minute past the end is a game that stopped taking its time from the log.
  const uint32_t limit = ptk_replay_length_ms() + 60000;
  while (!ptk_replay_ended()) {
    if (!run_step(after_step)) {
      error = "the game quit before the log ended, " + std::to_string(GetTickCount() - start) +
              " ms after the start (" + exit_error_text + ")";
      return false;
    }
    if (GetTickCount() - start > limit) {
      error = "the log never ended";
      return false;
    }
  }
  return true;
}

// FNV-1a over the bytes of the game's saved records: two runs of one log
// must agree on every one.
inline uint64_t records_digest() {
  uint64_t h = 1469598103934665603ull;
  auto add = [&h](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  add(&party, sizeof party);
  add(creatures, sizeof creatures);
  add(objects, sizeof objects);
  add(ground_items, sizeof ground_items);
  add(stored_zone_items, sizeof stored_zone_items);
  add(&loaded_zone, sizeof loaded_zone);
  return h;
}

// Runs fn in a child process; its exit status (0 when fn answered true).
inline int in_child(const std::function<bool()>& fn) {
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid == 0) {
    const bool ok = fn();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(ok ? 0 : 1);
  }
  if (pid < 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline std::string read_file(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

inline void write_file(const std::string& path, const std::string& text) {
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

}  // namespace whole_game

// The fuzz targets that read from the game files folder point it, once, at a
// temporary folder of their own that is removed when the run ends.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "core/folders.h"

inline void use_temporary_game_files_folder(const char* name) {
  static bool done = false;
  if (done) return;
  done = true;
  char pattern[256];
  std::snprintf(pattern, sizeof pattern, "/tmp/kv5_fuzz_%s_XXXXXX", name);
  const char* folder = mkdtemp(pattern);
  if (folder == nullptr) std::abort();
  std::snprintf(game_files_folder, sizeof game_files_folder, "%s/", folder);
  static std::filesystem::path made = folder;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(made, ignored);
  });
}

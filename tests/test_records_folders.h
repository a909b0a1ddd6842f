// A temporary home folder for the folder and settings tests: HOME and
// XDG_DATA_HOME point into it and the working folder is inside it.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/folders.h"
#include "core/main_loop.h"

// Builds a scratch folder tree and points the process at it for as long as the object lives. The
// member initialisers run before the constructor body, so they record the working folder, the
// environment and the folder globals while these still have their old values; the destructor puts
// them back. All of this is process-wide state, so nested objects have to be destroyed in reverse
// order.
struct temporary_home {
  std::filesystem::path root;
  std::filesystem::path old_cwd = std::filesystem::current_path();
  std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  std::string old_xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  // Tells an unset variable from an empty one, since old_xdg is an empty string in both cases.
  bool had_xdg = std::getenv("XDG_DATA_HOME") != nullptr;
  std::string old_game_files = game_files_folder;
  std::string old_saves_base = saves_base_folder;
  char old_use_saves = use_saves_folder;
  char old_xp = windows_xp_or_later;

  temporary_home() {
    char pattern[] = "/tmp/kv5_home_XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "game" / "Kestrival 5 Files");
    std::filesystem::current_path(root / "game");
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    std::filesystem::create_directories(root / "home");
  }
  ~temporary_home() {
    // Leaves the tree before it is deleted further down.
    std::filesystem::current_path(old_cwd);
    setenv("HOME", old_home.c_str(), 1);
    if (had_xdg)
      setenv("XDG_DATA_HOME", old_xdg.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    // With an error_code a failed deletion is reported here instead of thrown out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    windows_xp_or_later = old_xp;
    std::snprintf(game_files_folder, sizeof game_files_folder, "%s", old_game_files.c_str());
    std::snprintf(saves_base_folder, sizeof saves_base_folder, "%s", old_saves_base.c_str());
    use_saves_folder = old_use_saves;
  }
  std::filesystem::path documents_saves() const {
    return root / "home" / "Documents" / "Harrowind Software" / "Kestrival 5 Saved Games";
  }
  std::filesystem::path app_data_saves() const {
    return root / "xdg" / "Harrowind Software" / "Kestrival 5 Saved Games";
  }
  std::filesystem::path game_files() const { return root / "game" / "Kestrival 5 Files"; }
};

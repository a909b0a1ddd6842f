#include "core/folders.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/main_loop.h"
#include "platform/windows_calls.h"

// This system's separator: the game's paths are real paths here, so files,
// folders and the messages that name them agree.
char path_separator[2] = "/";
char game_files_folder[folder_path_length];
char saves_base_folder[261];
char use_saves_folder = 1;

// "Already exists" counts as made only for a folder: a file of that name
// would fail every save put into it.
static bool make_folder(const char* path) {
  WCHAR wide[folder_path_length];
  if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, folder_path_length) <= 0) return false;
  if (CreateDirectoryW(wide, nullptr)) return true;
  std::error_code error;
  return GetLastError() == ERROR_ALREADY_EXISTS && std::filesystem::is_directory(path, error);
}

void create_save_folders() {
  const char* s = path_separator;
  char path[folder_path_length];
  std::snprintf(path, sizeof path, "%s%sHarrowind Software", saves_base_folder, s);
  bool ok = make_folder(path);
  if (ok) {
    std::snprintf(path, sizeof path, "%s%sHarrowind Software%sKestrival 5 Saved Games", saves_base_folder, s, s);
    ok = make_folder(path);
  }
  for (int slot = 0; ok && slot < save_slot_count; slot++) {
    std::snprintf(path, sizeof path, "%s%sHarrowind Software%sKestrival 5 Saved Games%sSave%d", saves_base_folder,
                  s, s, s, slot);
    ok = make_folder(path);
  }
  if (!ok) use_saves_folder = 0;
}

// Makes every missing folder of the path, outermost first: a fresh account
// may have no ~/.local yet when ~/.local/share is asked for.
static bool make_folder_path(const char* path) {
  char part[sizeof saves_base_folder];
  size_t length = std::strlen(path);
  if (length == 0 || length >= sizeof part) return false;
  std::memcpy(part, path, length + 1);
  for (size_t i = 1; i < length; i++) {
    if (part[i] != path_separator[0] || part[i - 1] == path_separator[0]) continue;
    part[i] = 0;
    bool made = make_folder(part);
    part[i] = path_separator[0];
    if (!made) return false;
  }
  return make_folder(part);
}

// A shell folder found by either call becomes saves_base_folder. On Windows
// such a folder always exists; here it is made when missing.
static bool take_base_folder(const WCHAR* wide) {
  char base[sizeof saves_base_folder];
  if (WideCharToMultiByte(CP_ACP, 0, wide, -1, base, sizeof base, nullptr, nullptr) <= 0) return false;
  if (base[0] == 0 || !make_folder_path(base)) return false;
  std::memcpy(saves_base_folder, base, sizeof base);
  return true;
}

void init_folders() {
  std::strcpy(path_separator, "/");
  WCHAR wide[MAX_PATH + 1] = {};
  char current[MAX_PATH * 4 + 1] = {};
  DWORD n = GetCurrentDirectoryW(MAX_PATH + 1, wide);
  if (n > 0 && n <= MAX_PATH) WideCharToMultiByte(CP_ACP, 0, wide, -1, current, sizeof current, nullptr, nullptr);
  std::snprintf(game_files_folder, sizeof game_files_folder, "%s%sKestrival 5 Files%s", current, path_separator,
                path_separator);

  use_saves_folder = 1;
  saves_base_folder[0] = 0;
  bool found = false;
  if (windows_xp_or_later) {
    ITEMIDLIST* list = nullptr;
    WCHAR documents[MAX_PATH + 1] = {};
    if (SHGetFolderLocation(nullptr, CSIDL_PERSONAL, nullptr, 0, &list) == S_OK &&
        SHGetPathFromIDListW(list, documents) && take_base_folder(documents)) {
      found = true;
      create_save_folders();
    }
    CoTaskMemFree(list);
  }
  if (!found) {
    WCHAR app_data[MAX_PATH + 1] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, app_data) == S_OK &&
        take_base_folder(app_data))
      create_save_folders();
    else
      use_saves_folder = 0;
  }
}

void get_save_file_path(char* path, int size, int slot, const char* file) {
  const char* s = path_separator;
  if (use_saves_folder)
    std::snprintf(path, size, "%s%sHarrowind Software%sKestrival 5 Saved Games%sSave%d%s%s", saves_base_folder, s, s,
                  s, slot, s, file);
  else
    std::snprintf(path, size, "%sSave%d%s", game_files_folder, slot, file);
}

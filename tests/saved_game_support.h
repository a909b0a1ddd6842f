// Helpers of the saved-game tests: a fresh saves folder, the bytes of a
// slot's files, and a snapshot of the records a saved game replaces.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/automap.h"
#include "core/folders.h"
#include "core/items.h"
#include "core/journal.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/stored_items.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "creatures/sfx.h"
#include "platform/file_commit.h"
#include "script/script_instances.h"

namespace save_test {

// Points the saved games at a fresh temporary folder with its twenty slots.
struct saves_folder {
  std::filesystem::path root;
  char saved_base[sizeof saves_base_folder] = {};
  char saved_use = 1;
  saves_folder() {
    std::memcpy(saved_base, saves_base_folder, sizeof saved_base);
    saved_use = use_saves_folder;
    char pattern[] = "/tmp/kv5_saves_XXXXXX";
    root = mkdtemp(pattern);
    std::snprintf(saves_base_folder, sizeof saves_base_folder, "%s", root.c_str());
    use_saves_folder = 1;
    create_save_folders();
    platform_set_file_fault(-1, false);
  }
  ~saves_folder() {
    platform_set_file_fault(-1, false);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::memcpy(saves_base_folder, saved_base, sizeof saved_base);
    use_saves_folder = saved_use;
  }
  std::string path(int slot, const char* file) const {
    char p[folder_path_length + 96];
    get_save_file_path(p, sizeof p, slot, file);
    return p;
  }
  std::string bytes(int slot, const char* file) const {
    std::string out;
    FILE* f = std::fopen(path(slot, file).c_str(), "rb");
    if (!f) return out;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    std::fclose(f);
    return out;
  }
  void write(int slot, const char* file, const std::string& data) const {
    FILE* f = std::fopen(path(slot, file).c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  bool present(int slot, const char* file) const { return std::filesystem::exists(path(slot, file)); }
};

template <typename T>
void append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Every record a loaded game replaces, and the script instances by address.
inline std::string game_snapshot() {
  std::string s;
  append(s, party);
  append(s, creatures);
  append(s, objects);
  append(s, active_sfx);
  append(s, ground_items);
  append(s, loaded_zone);
  append(s, automap_store);
  append(s, stored_zone_items);
  append(s, creature_ais);
  append(s, object_ais);
  append(s, zone_ai);
  append(s, zone_dialogue_ai);
  append(s, journal);
  return s;
}

}  // namespace save_test

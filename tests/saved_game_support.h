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
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/saved_games.h"
#include "core/zone_entry.h"
#include "creatures/creature_table.h"
#include "draw/fatal_error.h"
#include "draw/pictures.h"
#include "platform/headless.h"
#include "script_test_support.h"
#include "tests/demo_campaign_fixture.h"
#include "tests/draw_test_support.h"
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
  // The whole array is copied rather than just its text, so the destructor's memcpy of the same
  // size restores every byte.
  char saved_base[sizeof saves_base_folder] = {};
  char saved_use = 1;
  saves_folder() {
    std::memcpy(saved_base, saves_base_folder, sizeof saved_base);
    saved_use = use_saves_folder;
    // mkdtemp writes the chosen name over the six X's, so the pattern has to be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/kv5_saves_XXXXXX";
    root = mkdtemp(pattern);
    std::snprintf(saves_base_folder, sizeof saves_base_folder, "%s", root.c_str());
    // The folder and this switch are both set before create_save_folders runs; the destructor puts
    // back the values read above.
    use_saves_folder = 1;
    create_save_folders();
    platform_set_file_fault(-1, false);
  }
  ~saves_folder() {
    // Repeats the constructor's call, so that a file fault set up by a test does not last into the
    // next one.
    platform_set_file_fault(-1, false);
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, which would end the
    // program from inside a destructor.
    std::filesystem::remove_all(root, ignored);
    std::memcpy(saves_base_folder, saved_base, sizeof saved_base);
    use_saves_folder = saved_use;
  }
  std::string path(int slot, const char* file) const {
    char p[folder_path_length + 96];
    get_save_file_path(p, sizeof p, slot, file);
    return p;
  }
  // A file that cannot be opened gives an empty string, just as an empty file does; present()
  // tells the two apart. A file of 70000 bytes arrives as one piece of 65536 and one of 4464.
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
  // Replaces the file's whole content. The length comes from data.size(), so zero bytes inside the
  // data are written too.
  void write(int slot, const char* file, const std::string& data) const {
    FILE* f = std::fopen(path(slot, file).c_str(), "wb");
    std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
  }
  bool present(int slot, const char* file) const { return std::filesystem::exists(path(slot, file)); }
};

// Adds the object's raw bytes, padding included; a pointer member contributes its address and not
// what it points to.
template <typename T>
void append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Every record a loaded game replaces, and the script instances by address.
inline std::string game_snapshot() {
  // The records follow one another without separators, so two snapshots are comparable only
  // because the order and sizes are fixed.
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

constexpr uint32_t play_start_ms = 50000;

// A game in the demo's first zone: the main character and a creation, the
// saved games in a fresh folder, the clock and the local time fixed.
struct demo_game : demo_campaign_fixture {
  // Built before SetUp and destroyed after TearDown, so the temporary folder is there for both.
  saves_folder saves;

  void SetUp() override {
    use_generated_art();
    // Cleared before the base set-up, so that pictures an earlier test failed to load do not count
    // against this one.
    failed_pict_loads = 0;
    forget_failed_pictures();
    demo_campaign_fixture::SetUp();
    ptk_headless_set_clock(play_start_ms);
    ptk_headless_set_local_time(2026, 7, 5, 14, 5, 0);
    SetRect(&screen_rect, 0, 0, 1024, 768);
    clear_journal();
    clear_stored_zone_items();
    clear_automap_store();
    // A failed ASSERT leaves SetUp at once; the test body is then skipped, but TearDown still
    // runs.
    ASSERT_TRUE(create_summoned_creature(-1, -1, 0, 0, 0));
    ASSERT_TRUE(create_summoned_creature(-1, -1, 0, 1, 1));
    for (int16_t j = 0; j < object_count; ++j) objects[j].number = j;
    enter_zone(0, 1);
    // The base SetUp left "x" here, so any other text means an error was recorded since then.
    ASSERT_STREQ(exit_error_text, "x");
    screen_mode = screen_exploring;
    game_mode = 0;
    fill_save_header();
    // Comes last, so printed() finds only lines written by the test itself and none from entering
    // the zone.
    script_test::reset_messages();
  }
  void TearDown() override {
    clear_journal();
    free_save_headers();
    failed_pict_loads = 0;
    forget_failed_pictures();
    demo_campaign_fixture::TearDown();
    // The base fixture sets screen_mode in its SetUp but does not put it back.
    screen_mode = screen_title;
    game_mode = 0;
  }

  // Matches whole lines only. Trailing blanks are already cut from the messages, so a wanted text
  // ending in a blank is never found.
  static bool printed(const std::string& wanted) {
    for (const std::string& line : script_test::messages())
      if (line == wanted) return true;
    return false;
  }
};

}  // namespace save_test

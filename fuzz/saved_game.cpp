// The saved-game loader as outside input. The first byte of the input picks
// one of a slot's four files (header, data, items, journal, by its value
// modulo 4): below 4 the rest of the input takes the file's place; from 4 on,
// the next four bytes give an offset and the rest is written over a sound
// file there, so that records deep in the 3 MB data file are reached. The
// other files are sound. Whatever the bytes, the loader answers with its own
// error or a game whose checked numbers lie in range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/folders.h"
#include "core/journal.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "core/saved_games.h"
#include "core/stored_items.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "fuzz/game_files_folder.h"
#include "platform/headless.h"
#include "script/script_instances.h"

namespace {

const char* const files[4] = {"header", "data", "items", "journal"};
char sound[4][folder_path_length + 96];

// A fresh game saved once into slot 1; each run copies it into slot 0.
void set_up() {
  static bool done = false;
  if (done) return;
  done = true;
  ptk_select_headless(true);
  use_temporary_game_files_folder("saved_game");
  use_saves_folder = 0;
  screen_mode = screen_exploring;
  for (int16_t n = 0; n < creature_count; ++n) creatures[n].number = n;
  fill_save_header();
  add_journal_entry("A", "B", "", "", "", "", "", "", "", "");
  if (!save_game("Sound", 1)) std::abort();
  for (int f = 0; f < 4; ++f) get_save_file_path(sound[f], sizeof sound[f], 1, files[f]);
}

void copy_file(const char* from, const char* to) {
  FILE* in = std::fopen(from, "rb");
  FILE* out = std::fopen(to, "wb");
  if (!in || !out) std::abort();
  static char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, out);
  std::fclose(in);
  std::fclose(out);
}

void in_range(int value, int lo, int hi) {
  if (value < lo || value > hi) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  set_up();
  if (size < 1) return 0;
  const int chosen = data[0] % 4;
  const bool patch = (data[0] & 4) != 0;
  if (patch && size < 5) return 0;
  for (int f = 0; f < 4; ++f) {
    char path[folder_path_length + 96];
    get_save_file_path(path, sizeof path, 0, files[f]);
    if (f != chosen || patch) copy_file(sound[f], path);
    if (f != chosen) continue;
    FILE* out = std::fopen(path, patch ? "r+b" : "wb");
    if (!out) continue;  // a patch of the journal of a game without one
    const uint8_t* bytes = data + 1;
    size_t count = size - 1;
    if (patch) {
      uint32_t offset;
      std::memcpy(&offset, data + 1, 4);
      std::fseek(out, 0, SEEK_END);
      const long length = std::ftell(out);
      std::fseek(out, length > 0 ? static_cast<long>(offset % static_cast<uint32_t>(length)) : 0, SEEK_SET);
      bytes += 4;
      count -= 4;
    }
    std::fwrite(bytes, 1, count, out);
    std::fclose(out);
  }
  if (!read_saved_game(0)) return 0;
  free_all_ais();
  install_saved_game();
  const save_header_record& header = loaded_save_header();
  if (!std::memchr(header.description, 0, sizeof header.description)) std::abort();
  in_range(party.current_zone_num, 0, max_zones - 1);
  for (const creature_record& c : creatures) {
    in_range(c.type, -1, 255);
    in_range(c.route_index, -1, creature_route_length - 1);
    if (!std::memchr(c.name, 0, sizeof c.name)) std::abort();
    for (const item_record& item : c.items) in_range(item.item_type, -1, 499);
  }
  for (const auto& zone : stored_zone_items)
    for (const item_record& item : zone) in_range(item.item_type, -1, 499);
  if (std::strlen(loaded_zone.name) >= zone_name_length) std::abort();
  free_all_ais();
  return 0;
}

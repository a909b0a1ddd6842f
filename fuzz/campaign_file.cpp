// The campaign data file as outside input: any bytes must give the game's own
// errors or a zone whose texts end inside their fields, never a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <initializer_list>

#include <unistd.h>

#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/main_loop.h"
#include "core/zone.h"
#include "draw/fatal_error.h"
#include "fuzz/game_files_folder.h"

static void set_up_folder() { use_temporary_game_files_folder("campaign"); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  set_up_folder();
  char path[folder_path_length + 32];
  get_campaign_file_path(path, sizeof path);
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  // These globals outlast a call, so they are set anew for each input; a quit raised by one would
  // otherwise still stand for the next.
  std::strcpy(exit_error_text, "x");
  quit_flag = 0;
  read_campaign_header();
  // A length that reaches the field's size means there is no terminator inside the field.
  if (std::strlen(campaign.scenario_name) >= sizeof campaign.scenario_name) std::abort();
  if (campaign.zone_count < 0 || campaign.zone_count > max_zones) std::abort();
  for (const world_zone_entry_record& entry : campaign.world_zones)
    for (int16_t neighbour : entry.neighbours)
      if (neighbour < -1 || neighbour >= max_zones) std::abort();

  // Bytes 2560 and 2561 of the input also serve as a zone number, which may be negative or far out
  // of range. Shorter input leaves it at 0.
  int16_t zone = 0;
  if (size >= 2562) std::memcpy(&zone, data + 2560, 2);
  for (int16_t z : {int16_t(0), int16_t(1), zone}) {
    // A refused zone is a valid outcome; the checks below apply to zones that did load.
    if (!read_zone(z)) continue;
    if (std::strlen(loaded_zone.name) >= zone_name_length) std::abort();
    if (std::strlen(loaded_zone.script_name) >= zone_script_name_length) std::abort();
    for (const auto& note : loaded_zone.automap_note_texts)
      if (std::strlen(note) >= automap_note_length) std::abort();
    for (const creature_placement_record& p : loaded_zone.creature_placements)
      if (p.creature_type >= 256 || p.attitude_index < 0 || p.attitude_index > 5) std::abort();
    for (const item_placement_record& p : loaded_zone.item_placements)
      if (p.item_type >= 500) std::abort();
    // The boundary comes from the loaded zone, so these lookups run on edges the input can choose.
    // Their results are dropped: what matters is that they return.
    const short_rect& b = loaded_zone.walking_boundary;
    is_outside_zone_tiles(b.left + 1, b.top + 1);
    is_zone_edge_tile(b.right, b.bottom);
    find_zone_exit_touching(b.left * 256, b.top * 256, b.right * 256, b.bottom * 256);
    set_floor(loaded_zone.floor_grid[0][0], loaded_zone.terrain_grid[0][0], 3);
  }
  return 0;
}

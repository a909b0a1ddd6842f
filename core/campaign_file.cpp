/*
 * Reads the campaign record and single zones from fixed places in the data file. Each call opens
 * the file, seeks if needed, reads one block and closes it again, so no handle or position is
 * shared between calls. Whole records go through a static scratch copy and are checked there
 * before they replace campaign or loaded_zone. read_zone adds only the fatal error to
 * read_zone_record.
 */
#include "core/campaign_file.h"

#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/folders.h"
#include "core/zone.h"
#include "draw/fatal_error.h"

void get_campaign_file_path(char* path, int size) {
  std::snprintf(path, size, "%saKV5ScenData.dat", game_files_folder);
}

void read_campaign_header() {
  char path[folder_path_length + 32];
  get_campaign_file_path(path, sizeof path);
  FILE* file = open_game_file(path, "rb");
  if (file == nullptr) {
    fatal_error("Couldn't open campaign file.");
    return;
  }
  static campaign_record scratch;
  int32_t count = campaign_header_size;
  int16_t failed = read_file_bytes(file, &count, &scratch);
  close_file(file);
  if (failed) {
    fatal_error("Couldn't read from campaign file.");
    return;
  }
  check_campaign_record(scratch);
  campaign = scratch;
}

bool read_zone_name(int16_t zone, char* name, int size) {
  if (size <= 0) return false;
  // Emptied before anything can fail, so the caller can show the name whatever the result.
  name[0] = 0;
  if (zone < 0 || zone >= max_zones) return false;
  char path[folder_path_length + 32];
  get_campaign_file_path(path, sizeof path);
  FILE* file = open_game_file(path, "rb");
  if (file == nullptr) return false;
  char text[zone_name_length] = {};
  // The name is the first zone_name_length bytes of the zone's block.
  move_file_position(file, 1, campaign_header_size + zone * campaign_zone_size);
  int32_t count = zone_name_length;
  const int16_t failed = read_file_bytes(file, &count, text);
  close_file(file);
  if (failed) return false;
  // The file's bytes need not hold a terminator, and snprintf below relies on one.
  text[zone_name_length - 1] = 0;
  std::snprintf(name, size, "%s", text);
  return true;
}

const char* read_zone_record(int16_t zone) {
  if (zone < 0 || zone >= max_zones) return "Load zone error: Couldn't read zone.";
  char path[folder_path_length + 32];
  get_campaign_file_path(path, sizeof path);
  FILE* file = open_game_file(path, "rb");
  if (file == nullptr) return "Couldn't open campaign file.";
  // Read aside first: a short read must not leave a half-replaced zone.
  static zone_record scratch;
  // Zone 3 starts at 2560 + 3 * 52088 = 158824.
  move_file_position(file, 1, campaign_header_size + zone * campaign_zone_size);
  int32_t count = campaign_zone_size;
  int16_t failed = read_file_bytes(file, &count, &scratch);
  close_file(file);
  if (failed) return "Load zone error: Couldn't read zone.";
  // Checked while still in scratch, so loaded_zone only receives a record that has been through
  // the check.
  check_zone_record(scratch);
  std::memcpy(&loaded_zone, &scratch, sizeof loaded_zone);
  return nullptr;
}

bool read_zone(int16_t zone, int16_t /*flag*/) {
  const char* failure = read_zone_record(zone);
  if (failure) fatal_error(failure);
  return failure == nullptr;
}

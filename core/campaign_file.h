// Reading the campaign data file "aKV5ScenData.dat" in the game files folder:
// a 2560-byte campaign_record, then zone z at 2560 + z x 52088.
#pragma once
#include <cstdint>

constexpr int32_t campaign_header_size = 2560;
constexpr int32_t campaign_zone_size = 52088;

// Failures go to fatal_error.
void read_campaign_header();
// Reads zone 0..99 into loaded_zone. True when it was read; on any failure
// loaded_zone is left as it was and the failure goes to fatal_error.
bool read_zone(int16_t zone, int16_t flag = 0);
// The same read without the fatal error: null when read, else the failure's
// text, loaded_zone left as it was.
const char* read_zone_record(int16_t zone);
void get_campaign_file_path(char* path, int size);
// Only the name of zone 0..99, for showing it: loaded_zone is not touched and
// a failure is no error (the name is empty).
bool read_zone_name(int16_t zone, char* name, int size);

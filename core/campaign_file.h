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
void get_campaign_file_path(char* path, int size);

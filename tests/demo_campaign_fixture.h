// Tests on the demo campaign as the build lays it out: the game files folder
// points at the built scenario, whose data scripts and campaign header are
// read; the party and creatures start empty. Put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_table.h"
#include "ui/window_slots.h"
#include "creatures/creature_record.h"
#include "draw/fatal_error.h"
#include "platform/headless.h"
#include "platform/ptk.h"
#include "script/data_scripts.h"
#include "script/script_instances.h"

struct demo_campaign_fixture : ::testing::Test {
  char saved_folder[folder_path_length] = {};

  void SetUp() override {
    ptk_select_headless(true);
    // The built art, whatever a test before chose: screen boxes (and so the
    // heights that particles and missiles draw from) come from the pictures.
    ptk_set_program_folder(KV5_BUILD_DIR "/game");
    std::memcpy(saved_folder, game_files_folder, sizeof saved_folder);
    std::snprintf(game_files_folder, folder_path_length, "%s/", KV5_BUILD_DIR "/game/Kestrival 5 Files");
    // The pictures too, whatever folder a test before left the library in:
    // sheets that fail to load count toward the game's giving up.
    ptk_set_program_folder(KV5_BUILD_DIR "/game");
    construct_scen_library();
    construct_scen_library_2();
    forget_scenario_data();
    load_scenario_data();
    campaign = campaign_record();
    read_campaign_header();
    party = party_record{};
    for (creature_record& c : creatures) construct_creature(c);
    for (int n = 0; n < creature_count; ++n) creatures[n].number = static_cast<int16_t>(n);
    screen_mode = 10;
    std::strcpy(exit_error_text, "x");
    quit_flag = 0;
  }
  void TearDown() override {
    free_all_ais();
    construct_scen_library();
    construct_scen_library_2();
    forget_scenario_data();
    std::memcpy(game_files_folder, saved_folder, sizeof saved_folder);
    std::strcpy(exit_error_text, "x");
    quit_flag = 0;
    ptk_select_headless(false);
  }
};

// A main character alone in the demo zone `zone`, arrived by `entrance`, on a
// 1024 x 768 screen with no window open: where the demo's play tests start.
inline void enter_demo_zone_alone(int16_t zone, int16_t entrance) {
  reset_party();
  SetRect(&screen_rect, 0, 0, 1024, 768);
  init_screen_windows();
  init_screen_rects();
  ASSERT_TRUE(create_summoned_creature(-1, -1, 0, 0, 0));
  enter_zone(zone, entrance);
  screen_mode = screen_exploring;
  game_mode = mode_none;
}

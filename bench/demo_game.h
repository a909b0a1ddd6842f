// The demo scenario as a new game for the benchmarks of a zone's scenes: the
// game's records loaded as at the start of play, in a headless 1024 x 768
// window of the software renderer, and the steps those benchmarks time.
#pragma once
#include <cstdio>

#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/movement.h"
#include "core/numbers.h"
#include "core/projection.h"
#include "core/vision.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/missiles.h"
#include "draw/anim_state.h"
#include "draw/draw_list.h"
#include "draw/frame.h"
#include "draw/map_view.h"
#include "platform/headless.h"
#include "platform/ptk.h"
#include "script/data_scripts.h"
#include "ui/window_slots.h"

// The game in `program_folder`, whose "Kestrival 5 Files" folder is
// `files_folder`, with a party of `party_size`: the main character and the
// companions after it. False when there is no window.
inline bool start_demo_game(const char* program_folder, const char* files_folder, const char* title,
                            int party_size) {
  ptk_select_headless(true);
  ptk_set_program_folder(program_folder);
  SetRect(&screen_rect, 0, 0, 1024, 768);
  game_window = ptk_create_window_object(ptk_renderer_software);
  if (!ptk_window_create(game_window, 1024, 768, -1, true, title)) return false;
  std::snprintf(game_files_folder, folder_path_length, "%s/", files_folder);
  load_scenario_data();
  read_campaign_header();
  init_angle_tables();
  seed_random(30);
  now_ms = 1000000;
  create_summoned_creature(-1, -1, 44, 0, 0);
  for (int16_t n = 1; n < party_size; n++) create_summoned_creature(-1, -1, 20, n, 1);
  return true;
}

// The view on the main character, and what the party sees from there.
inline void centre_on_party() {
  compute_screen_center();
  const location at = creatures[0].position.point;
  center_view_on(at.x, at.y);
  view_center_tile = fine_to_tile(view_center.x, view_center.y);
  update_party_vision();
}

inline void draw_one_frame() {
  ptk_window_set_view(game_window, 0, 0, 0, 1, true);
  draw_game_area();
  ptk_window_flip(game_window, false, false);
}

// A combat world step: two missile steps, the animations, movement and the
// draw list.
inline void world_step() {
  now_ms += 16;
  update_missiles();
  now_ms += 16;
  update_missiles();
  animate_all(now_ms);
  update_movement();
  build_draw_list();
}

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/projection.h"
#include "core/scenario_library.h"
#include "core/start_play.h"
#include "core/timers.h"
#include "core/world_update.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "ui/map_clicks.h"
#include "ui/play_input.h"
#include "draw/fatal_error.h"
#include "draw/labels.h"
#include "draw/pictures.h"
#include "draw_test_support.h"
#include "ui/message_area.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "draw/map_view.h"
#include "platform/headless.h"
#include "platform/windows_calls.h"
#include "script/data_scripts.h"
#include "ui/key_state.h"
#include "ui/window_slots.h"

namespace {

constexpr uint32_t start_ms = 7000000;
constexpr uint32_t later = start_ms + 5000;  // a deadline well ahead: not due

struct play_world_update : ::testing::Test {
  void SetUp() override {
    ptk_select_headless(true);
    ptk_headless_set_clock(start_ms);
    ptk_headless_set_mouse(512, 384);  // away from the edges that scroll
    SetRect(&screen_rect, 0, 0, 1024, 768);
    construct_scen_library_2();
    for (auto& c : creatures) reset_creature(c);
    // As the run's first start of play numbered them: later starts keep them.
    for (int16_t n = 0; n < creature_count; n++) creatures[n].number = n;
    reset_all_objects();
    for (int16_t j = 0; j < object_count; j++) objects[j].number = j;
    party = party_record();
    screen_mode = screen_exploring;
    game_mode = 0;
    cutscene_mode = 0;
    active_char = -1;
    pending_zone = -1;
    update_vision_now = 0;
    quit_flag = 0;
    now_ms = start_ms;
    for (auto& d : creature_deadlines) d = later;
    for (auto& d : object_deadlines) d = later;
    last_creature_deadline = last_object_deadline = start_ms;
    world_step_deadline = missile_step_deadline = scroll_deadline = vision_deadline = later;
    for (auto& k : key_state) k = 0;
    view_center = {4096, 4096};
    view_center_iso = map_to_iso(4096, 4096);
  }
  void TearDown() override {
    for (auto& c : creatures) reset_creature(c);
    reset_all_objects();
    construct_scen_library_2();
    party = party_record();
    for (auto& k : key_state) k = 0;
    screen_mode = screen_title;
    game_mode = 0;
    pending_zone = -1;
    update_vision_now = 0;
    quit_flag = 0;
    std::strcpy(exit_error_text, "x");
    loaded_zone = zone_record();
  }
  static void place_creature(int16_t n, int x, int y, int16_t attitude = 10) {
    creatures[n].type = 1;
    creatures[n].attitude = attitude;
    place_map_position(creatures[n].position, x, y, 128, 128, 32, 32);
  }
  // An object of the given class (the ones digit of its type's ob_object_type).
  static void place_object(int16_t j, int16_t cls, int x, int y) {
    const int16_t type = static_cast<int16_t>(10 + cls);
    scen_library_2.object_types[type].ob_object_type = static_cast<int16_t>(20 + cls);
    objects[j].object_type = type;
    place_map_position(objects[j].map_position, x, y, 256, 256, 32, 32);
  }
};

TEST_F(play_world_update, object_class_is_the_ones_digit_of_the_type) {
  place_object(3, 4, 1000, 1000);
  EXPECT_EQ(object_class(3), 4);
  scen_library_2.object_types[14].ob_object_type = 17;
  EXPECT_EQ(object_class(3), 7);
  EXPECT_EQ(object_class(4), 0);    // empty slot
  EXPECT_EQ(object_class(-1), 0);
  EXPECT_EQ(object_class(300), 0);
  objects[3].object_type = 400;  // a damaged type number names no type
  EXPECT_EQ(object_class(3), 0);
}

TEST_F(play_world_update, spaced_deadline_keeps_timers_apart) {
  const struct {
    uint32_t deadline, last, gap, result;
  } cases[] = {
      {2000, 1000, 7, 2000},   // far after the last one
      {1000, 1000, 7, 1007},   // together with it
      {1006, 1000, 7, 1007},   // less than the gap after it
      {1007, 1000, 7, 1007},
      {999, 1000, 7, 1007},    // before it: after it too, so a batch spreads out
      {1000, 3001, 7, 1000},   // more than the window before it (a shorter period): kept
      {3, 4294967294u, 6, 4},  // across the wrap of the tick count
  };
  for (auto& c : cases) {
    uint32_t last = c.last;
    EXPECT_EQ(spaced_deadline(c.deadline, last, c.gap), c.result) << c.deadline << " " << c.last;
    EXPECT_EQ(last, c.result);
  }
}

TEST_F(play_world_update, creatures_due_together_get_deadlines_7_ms_apart) {
  for (int16_t n : {8, 9, 10}) {
    place_creature(n, 2000 + 512 * (n - 8), 2000);
    creature_deadlines[n] = start_ms - 10;
  }
  update_world();
  EXPECT_EQ(creature_deadlines[8], start_ms + 1000);
  EXPECT_EQ(creature_deadlines[9], start_ms + 1007);
  EXPECT_EQ(creature_deadlines[10], start_ms + 1014);
  EXPECT_EQ(last_creature_deadline, start_ms + 1014);
  EXPECT_EQ(creature_deadlines[11], later);  // an empty slot has no turn
}

TEST_F(play_world_update, next_creature_deadline_spreads_a_burst) {
  const struct {
    uint32_t last, result;
  } cases[] = {
      {start_ms, start_ms + 1000},
      {start_ms + 1000, start_ms + 1007},
      {start_ms + 1003, start_ms + 1010},
      {start_ms + 1500, start_ms + 1507},  // the tenth of a burst still goes after the ninth
      {start_ms + 993, start_ms + 1000},
      {start_ms - 60000, start_ms + 1000},  // long ago
      {start_ms + 10000, start_ms + 1000},  // stale
  };
  for (auto& c : cases) {
    last_creature_deadline = c.last;
    EXPECT_EQ(next_creature_deadline(start_ms), c.result) << c.last - start_ms;
    EXPECT_EQ(last_creature_deadline, c.result);
  }
}

TEST_F(play_world_update, the_main_characters_turn_keeps_the_party_tick) {
  const struct {
    int16_t tick_before;
    int16_t rounds_after;  // the party aura counts down on every fourth tick
  } cases[] = {{2, 5}, {3, 4}, {9999, 4}};
  for (auto& c : cases) {
    place_creature(0, 2000, 2000, 0);
    place_creature(8, 6000, 6000);
    creature_deadlines[0] = creature_deadlines[8] = start_ms - 1;
    party.party_tick = c.tick_before;
    party.party_aura_type = 9;
    party.party_aura_rounds = 5;
    update_world();
    // Only the main character's turn advances the tick.
    EXPECT_EQ(party.party_tick, (c.tick_before + 1) % 10000) << c.tick_before;
    EXPECT_EQ(party.party_aura_rounds, c.rounds_after) << c.tick_before;
    EXPECT_EQ(creature_deadlines[8], creature_deadlines[0] + 7);
  }
}

TEST_F(play_world_update, the_main_character_in_an_exit_strip_tries_to_leave_each_turn) {
  // Tile strips top, left, bottom, right; a tile (x, y) inside each.
  const struct {
    short_rect strip;
    int tile_x, tile_y;
  } exits[4] = {{{0, 10, 1, 20}, 12, 0},
                {{10, 0, 20, 1}, 0, 12},
                {{62, 10, 63, 20}, 12, 62},
                {{10, 62, 20, 63}, 62, 12}};
  for (int e = 0; e < 4; e++) {
    loaded_zone = zone_record();
    loaded_zone.edge_exits[e] = exits[e].strip;
    party.current_zone_num = 0;
    campaign.world_zones[0].neighbours[e] = 1;  // an exit that leads somewhere
    for (auto& c : creatures) reset_creature(c);
    place_creature(0, exits[e].tile_x * 256, exits[e].tile_y * 256, 0);
    place_creature(1, 40 * 256, 40 * 256, 1);  // a creation far off keeps the party in
    clear_message_area();
    now_ms = start_ms;
    last_creature_deadline = start_ms;
    creature_deadlines[0] = start_ms;
    creature_deadlines[1] = later;
    update_world();
    now_ms = start_ms + 1000;
    update_world();
    int refusals = 0;
    for (auto& line : text_lines) refusals += std::strncmp(line, "Leave Zone:", 11) == 0;
    EXPECT_EQ(refusals, 2) << "exit " << e;
  }
}

TEST_F(play_world_update, creature_turns_wait_in_combat_and_in_targeting_modes) {
  const struct {
    int16_t screen, mode;
  } cases[] = {{screen_combat, 0}, {screen_exploring, 2}, {screen_exploring, 7}};
  for (auto& c : cases) {
    place_creature(8, 2000, 2000);
    creature_deadlines[8] = start_ms - 10;
    screen_mode = c.screen;
    game_mode = c.mode;
    update_world();
    EXPECT_EQ(creature_deadlines[8], start_ms - 10) << c.screen << " " << c.mode;
  }
}

TEST_F(play_world_update, object_timers_by_class_mode_and_nearness) {
  const struct {
    int16_t cls, screen;
    bool creature_near;
    uint32_t deadline;  // after the update; start_ms - 10 when it did not run
  } cases[] = {
      {4, screen_combat, false, start_ms + 2000},
      {4, screen_combat, true, start_ms + 500},
      {4, screen_exploring, false, start_ms + 2000},
      {2, screen_combat, false, start_ms - 10},
      {2, screen_exploring, false, start_ms + 2000},
      {2, screen_exploring, true, start_ms + 2000},  // no faster timer for class 2
      {3, screen_exploring, true, start_ms + 500},
      {3, screen_combat, true, start_ms - 10},
      {1, screen_exploring, false, start_ms - 10},  // only on the world step
      {5, screen_exploring, false, start_ms - 10},  // no timed runs
      {0, screen_exploring, false, start_ms - 10},
  };
  for (auto& c : cases) {
    reset_all_objects();
    for (auto& cr : creatures) reset_creature(cr);
    place_object(5, c.cls, 4096, 4096);
    // Within 4 tiles of the object's centre, or 10 tiles away.
    place_creature(8, c.creature_near ? 4096 + 3 * 256 : 4096 + 10 * 256, 4096);
    object_deadlines[5] = start_ms - 10;
    last_object_deadline = start_ms;
    screen_mode = c.screen;
    update_world();
    EXPECT_EQ(object_deadlines[5], c.deadline) << c.cls << " " << c.screen << " " << c.creature_near;
  }
}

TEST_F(play_world_update, objects_due_together_get_deadlines_6_ms_apart) {
  place_object(1, 4, 1000, 1000);
  place_object(2, 4, 9000, 9000);
  object_deadlines[1] = object_deadlines[2] = start_ms - 1;
  update_world();
  EXPECT_EQ(object_deadlines[1], start_ms + 2000);
  EXPECT_EQ(object_deadlines[2], start_ms + 2006);
}

TEST_F(play_world_update, world_step_objects_run_on_a_message_or_a_creature_at_hand) {
  const struct {
    int16_t cls, message;
    uint32_t deadline;
    int creature_tiles;  // distance of the one creature from the object's centre
    uint32_t after;
  } cases[] = {
      {1, 3, later, 10, start_ms + 2000},  // a pending message runs it at once
      {3, 0, later, 10, start_ms + 2000},
      {1, -1, later, 0, later},            // no message, not due
      {1, -1, start_ms - 1, 10, start_ms - 1},  // due, nobody at hand
      {1, -1, start_ms - 1, 0, start_ms + 2000},
      {2, 3, later, 0, later},  // not a world-step class
  };
  for (auto& c : cases) {
    reset_all_objects();
    for (auto& cr : creatures) reset_creature(cr);
    place_object(7, c.cls, 4096, 4096);
    objects[7].script_message = c.message;
    object_deadlines[7] = c.deadline;
    place_creature(8, 4096 + c.creature_tiles * 256, 4096 + 128);
    screen_mode = screen_combat;  // keeps the one-second pass of class 3 out of it
    world_step_deadline = start_ms;
    last_object_deadline = start_ms;
    update_world();
    EXPECT_EQ(object_deadlines[7], c.after) << c.cls << " " << c.message;
  }
}

TEST_F(play_world_update, a_world_step_backlog_runs_three_steps_then_restarts) {
  const struct {
    uint32_t behind;  // ms the step deadline lies behind now
    uint32_t after;
  } cases[] = {
      {320, start_ms + 32},  // ten steps behind: three run, the rest is dropped
      {96, start_ms + 32},
      {40, start_ms + 24},   // two steps run
      {0, start_ms + 32},
  };
  for (auto& c : cases) {
    world_step_deadline = start_ms - c.behind;
    update_world();
    EXPECT_EQ(world_step_deadline, c.after) << c.behind;
  }
}

TEST_F(play_world_update, the_missile_step_runs_once_per_update) {
  missile_step_deadline = start_ms - 1000;
  update_world();
  EXPECT_EQ(missile_step_deadline, start_ms + 16);
  now_ms = start_ms + 15;
  update_world();
  EXPECT_EQ(missile_step_deadline, start_ms + 16);
  now_ms = start_ms + 16;
  update_world();
  EXPECT_EQ(missile_step_deadline, start_ms + 32);
}

TEST_F(play_world_update, a_pending_zone_change_ends_the_update) {
  pending_zone = 0;
  pending_zone_entrance = 1;
  world_step_deadline = missile_step_deadline = scroll_deadline = vision_deadline = start_ms - 1;
  game_mode = 3;
  update_world();
  EXPECT_EQ(pending_zone, -1);
  EXPECT_EQ(screen_mode, screen_exploring);
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(update_vision_now, 1);
  EXPECT_EQ(world_step_deadline, start_ms - 1);
  EXPECT_EQ(missile_step_deadline, start_ms - 1);
  EXPECT_EQ(scroll_deadline, start_ms - 1);
  EXPECT_EQ(vision_deadline, start_ms - 1);
  EXPECT_EQ(view_center_tile.x, view_center.x / 256);
  EXPECT_EQ(view_center_tile.y, view_center.y / 256);

  // The next update does the vision at once, due or not.
  vision_deadline = later;
  world_step_deadline = later;
  update_world();
  EXPECT_EQ(update_vision_now, 0);
  EXPECT_EQ(vision_deadline, start_ms + 250);
}

TEST_F(play_world_update, the_world_map_ends_the_update_within_its_step) {
  screen_mode = screen_world_map;
  world_step_deadline = missile_step_deadline = vision_deadline = start_ms - 1;
  update_world();
  EXPECT_EQ(world_step_deadline, start_ms - 1);
  EXPECT_EQ(missile_step_deadline, start_ms - 1);
  EXPECT_EQ(vision_deadline, start_ms - 1);
}

TEST_F(play_world_update, vision_every_250_ms) {
  vision_deadline = start_ms;
  update_world();
  EXPECT_EQ(vision_deadline, start_ms + 250);
  now_ms = start_ms + 249;
  update_world();
  EXPECT_EQ(vision_deadline, start_ms + 250);
}

TEST_F(play_world_update, arrow_keys_scroll_only_when_the_player_may_look_around) {
  const struct {
    int16_t screen, mode, active;
    char cutscene;
    bool scrolls;
  } cases[] = {
      {screen_exploring, 0, -1, 0, true},
      {screen_exploring, 5, -1, 0, true},
      {screen_exploring, 6, -1, 0, false},
      {screen_exploring, 0, -1, 1, false},
      {screen_combat, 0, 3, 0, true},
      {screen_combat, 0, 9, 0, false},  // a creature outside the party has the turn
  };
  for (auto& c : cases) {
    screen_mode = c.screen;
    game_mode = c.mode;
    active_char = c.active;
    cutscene_mode = c.cutscene;
    view_center = {4096, 4096};
    view_center_iso = map_to_iso(4096, 4096);
    key_state[256 + VK_RIGHT] = 0x8000;
    scroll_deadline = start_ms;
    update_world();
    EXPECT_EQ(view_center_iso.x != map_to_iso(4096, 4096).x, c.scrolls) << c.screen << " " << c.mode;
    EXPECT_EQ(scroll_deadline, start_ms + 32);
  }
  cutscene_mode = 0;
}

TEST_F(play_world_update, who_takes_orders) {
  place_creature(0, 1000, 1000, 0);
  place_creature(1, 2000, 1000, 1);
  place_creature(2, 3000, 1000, 2);
  place_creature(20, 4000, 1000, 1);
  place_creature(21, 5000, 1000, 10);
  screen_mode = screen_exploring;
  EXPECT_TRUE(is_player_controlled(0));
  EXPECT_TRUE(is_player_controlled(1));
  EXPECT_TRUE(is_player_controlled(2));
  EXPECT_TRUE(is_player_controlled(20));
  EXPECT_FALSE(is_player_controlled(21));
  EXPECT_FALSE(is_player_controlled(30));  // empty
  EXPECT_FALSE(is_player_controlled(-1));
  screen_mode = screen_combat;
  EXPECT_TRUE(is_player_controlled(0));
  EXPECT_FALSE(is_player_controlled(1));  // a creation with too little Intelligence bought
  creatures[1].bought_levels[2] = 2;
  EXPECT_TRUE(is_player_controlled(1));
  creatures[1].status_levels[5] = 1;  // charmed
  EXPECT_FALSE(is_player_controlled(1));
  EXPECT_FALSE(is_player_controlled(2));
  EXPECT_TRUE(is_player_controlled(20));
  creatures[20].anim.type = 6;  // being created
  EXPECT_FALSE(is_player_controlled(20));
}

struct play_start_playing : play_world_update {};

TEST_F(play_start_playing, a_new_game_starts_with_the_main_character_alone) {
  place_creature(0, 2000, 2000, 0);
  creatures[0].health = 1;
  creatures[0].max_health = 90;
  place_creature(3, 2500, 2000, 1);
  place_creature(40, 3000, 3000);
  party.coins = 7;
  screen_mode = screen_title;
  game_mode = 5;
  start_playing(0);
  EXPECT_EQ(party.coins, 100);
  EXPECT_TRUE(creature_exists(creatures[0]));
  EXPECT_EQ(creatures[0].health, creatures[0].max_health);
  for (int n = 1; n < creature_count; n++) EXPECT_FALSE(creature_exists(creatures[n])) << n;
  EXPECT_EQ(screen_mode, screen_exploring);
  EXPECT_EQ(game_mode, 0);
  for (int16_t n : {0, 77, 129}) EXPECT_EQ(creatures[n].number, n);
  for (int16_t j : {0, 150, 299}) EXPECT_EQ(objects[j].number, j);
  EXPECT_EQ(frame_deadline, start_ms);
  EXPECT_EQ(scroll_deadline, start_ms);
  EXPECT_EQ(std::strncmp(tutorial_hint_text, "Welcome to Kestrival 5!", 23), 0);
  EXPECT_EQ(tutorial_hint_tile.x, creatures[0].position.tile.x);
  EXPECT_EQ(tutorial_hint_tile.y, creatures[0].position.tile.y);
  EXPECT_EQ(tutorial_hint_range, 2);
}

TEST_F(play_start_playing, a_loaded_game_is_left_to_the_loader) {
  place_creature(0, 2000, 2000, 0);
  place_creature(3, 2500, 2000, 1);
  party.coins = 7;
  screen_mode = screen_title;
  start_playing(1);
  EXPECT_EQ(party.coins, 7);
  EXPECT_TRUE(creature_exists(creatures[3]));
  EXPECT_EQ(screen_mode, screen_title);
}

// Play in the campaign the build makes.
struct play_demo_world : play_world_update {
  char saved_folder[folder_path_length] = {};
  void SetUp() override {
    play_world_update::SetUp();
    use_generated_art();
    std::memcpy(saved_folder, game_files_folder, sizeof saved_folder);
    std::snprintf(game_files_folder, folder_path_length, "%s/", KV5_BUILD_DIR "/game/Kestrival 5 Files");
    construct_scen_library();
    forget_scenario_data();
    load_scenario_data();
    read_campaign_header();
    place_creature(0, 2000, 2000, 0);
    creatures[0].type = 46;
    start_playing(0);
    now_ms = GetTickCount();
  }
  void TearDown() override {
    construct_scen_library();
    construct_scen_library_2();
    forget_scenario_data();
    std::memcpy(game_files_folder, saved_folder, sizeof saved_folder);
    failed_pict_loads = 0;
    forget_failed_pictures();
    play_world_update::TearDown();
  }
};

TEST_F(play_demo_world, a_pending_zone_is_entered_on_the_next_world_step) {
  ASSERT_EQ(quit_flag, 0) << exit_error_text;
  ASSERT_EQ(party.current_zone_num, 0);
  pending_zone = 1;
  pending_zone_entrance = 0;
  world_step_deadline = now_ms;
  update_world();
  EXPECT_EQ(quit_flag, 0);
  EXPECT_EQ(party.current_zone_num, 1);
  EXPECT_EQ(pending_zone, -1);
  EXPECT_EQ(update_vision_now, 1);
  EXPECT_TRUE(creature_exists(creatures[0]));
}

}  // namespace

// Object timers due together leave the one-second pass 6 ms apart each, not
// in pairs; a near creature's 500 ms timer is not put behind the 2000 ms ones.
TEST_F(play_world_update, object_timers_due_together_spread_6_ms_apart) {
  for (int16_t j = 0; j < 4; j++) {
    place_object(j, 2, 1000 + 600 * j, 1000);
    object_deadlines[j] = start_ms - 5;
  }
  update_world();
  for (int16_t j = 0; j < 4; j++) EXPECT_EQ(object_deadlines[j], start_ms + 2000 + 6 * j) << j;
  uint32_t last = start_ms + 2018;
  EXPECT_EQ(spaced_deadline(start_ms + 500, last, 6, 500), start_ms + 500);
}

// An exit taken on the one-second tick ends the update: no later creature of
// the old zone has its turn against what comes next.
TEST_F(play_world_update, a_zone_change_on_the_second_tick_ends_the_update) {
  loaded_zone = zone_record();
  loaded_zone.edge_exits[0] = short_rect{0, 10, 1, 20};  // top, left, bottom, right
  party.current_zone_num = 0;
  campaign.world_zones[0].neighbours[0] = 1;  // the world map opens over the update
  place_creature(0, 12 * 256, 0, 0);
  place_creature(9, 30 * 256, 30 * 256);
  now_ms = start_ms;
  last_creature_deadline = start_ms;
  creature_deadlines[0] = start_ms;
  creature_deadlines[9] = start_ms;
  scroll_deadline = vision_deadline = start_ms;
  update_world();
  EXPECT_EQ(screen_mode, screen_world_map);
  EXPECT_EQ(creature_deadlines[9], start_ms) << "a creature of the old zone took its turn";
  EXPECT_EQ(scroll_deadline, start_ms) << "the rest of the update ran";
  close_window(window_world_map);
}

// An exit that leads to no zone does nothing at all: no leaving bookkeeping,
// no message, whatever the party does in the strip.
TEST_F(play_world_update, an_exit_to_no_zone_does_nothing) {
  loaded_zone = zone_record();
  party.current_zone_num = 0;
  campaign.world_zones[0].neighbours[2] = -1;
  place_creature(0, 12 * 256, 62 * 256, 0);
  party.zone_state[0] = 2;
  clear_message_area();
  const int16_t first_free = next_text_line;
  EXPECT_FALSE(try_leave_zone(2));
  EXPECT_EQ(party.zone_state[0], 2) << "the zone was marked as left";
  EXPECT_EQ(next_text_line, first_free) << "something was printed";
  EXPECT_FALSE(try_leave_zone(2)) << "nor the second time in the strip";
  EXPECT_EQ(next_text_line, first_free);
}

// A drag on the map starts the rubber band in the running game: the world
// update's view step starts it once the pointer is 32 pixels from the press.
TEST_F(play_world_update, a_drag_on_the_map_starts_the_rubber_band) {
  place_creature(0, 4096, 4096, 0);
  left_pressed = 1;
  mouse_press_x = 300;
  mouse_press_y = 300;
  drag_rect_active = false;
  ptk_headless_set_mouse(331, 300);
  scroll_deadline = now_ms;
  update_world();
  EXPECT_FALSE(drag_rect_active) << "31 pixels is no band yet";
  ptk_headless_set_mouse(340, 350);
  scroll_deadline = now_ms;
  update_world();
  EXPECT_TRUE(drag_rect_active);
  EXPECT_EQ(drag_rect.right, 340);
  EXPECT_EQ(drag_rect.bottom, 350);
  left_pressed = 0;
  drag_rect_active = false;
}

// A drag that begins on a window (the action bar's message log, its scroll
// bar) is no rubber band: letting go keeps the selection. The same drag begun
// on the map makes one, and its release selects what the band holds.
TEST_F(play_world_update, a_drag_begun_on_a_window_starts_no_rubber_band) {
  init_screen_windows();
  init_screen_rects();
  layout_screen_windows();
  RECT bar = {-1, -1, -1, -1};
  for (const window_slot_record& slot : screen_window_slots)
    if (slot.id == window_action_bar && slot.active) bar = slot.rect;
  ASSERT_GT(bar.right, bar.left) << "no action bar";
  place_creature(0, 4096, 4096, 0);
  long_pause_flag = 0;
  const struct {
    int x, y;
    bool band;
  } cases[] = {{bar.left + 300, bar.top + 60, false}, {300, 300, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.band ? "on the map" : "on the action bar");
    clear_selection();
    select_char(0);
    ptk_headless_set_mouse(c.x, c.y);
    ptk_headless_set_mouse_button(0, true);
    handle_play_input();
    ptk_headless_set_mouse(c.x + 40, c.y - 40);
    scroll_deadline = now_ms;
    update_world();
    EXPECT_EQ(drag_rect_active, c.band);
    ptk_headless_set_mouse_button(0, false);
    handle_play_input();
    EXPECT_FALSE(drag_rect_active);
    EXPECT_EQ(is_selected(0), !c.band) << "the creature lies outside both bands";
  }
}

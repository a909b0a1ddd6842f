#include <gtest/gtest.h>

#include <cstdint>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/party.h"
#include "core/timers.h"
#include "creatures/creature_record.h"
#include "draw/sound.h"
#include "platform/headless.h"
#include "platform/ptk_internal.h"
#include "platform/ptk.h"
#include "platform/windows_calls.h"
#include "test_platform_support.h"
#include "ui/key_state.h"
#include "ui/window_slots.h"

namespace {

TEST(main_loop_tick_reached, deadlines_against_now) {
  struct {
    uint32_t now, deadline;
    bool due;
  } cases[] = {
      {0, always_due, true},
      {123456, always_due, true},
      {4294967295u, always_due, true},
      {100000, 100000 + 8193, true},   // more than 8192 ms ahead: left behind by a wrap
      {100000, 100000 + 8192, false},  // exactly 8192 ahead is still to come
      {100000, 100001, false},
      {100000, 100000, true},
      {100000, 99999, true},
      {0, 0, true},  // a deadline of 0 is due for every now
      {1, 0, true},
      {4294967295u, 0, true},
      {4294959104u, 0, true},
      // Early in the system's uptime: a read of the rule in plain unsigned
      // arithmetic would call these due and the catch-up loops would never end.
      {100, 132, false},
      {5000, 6000, false},
      {7000, 8191, false},
      // Across the wrap of the tick count.
      {4294967280u, 16, false},
      {4294967280u, 4294967295u, false},
      {16, 4294967280u, true},
      {20, 16, true},
  };
  for (auto& c : cases) EXPECT_EQ(tick_reached(c.now, c.deadline), c.due) << c.now << " " << c.deadline;
}

struct main_loop_fixture : ::testing::Test {
  void SetUp() override {
    ptk_select_headless(true);
    ptk_headless_set_clock(5000000);
    platform_test::close_shared_window();
    // The title's intro pictures are tried once a run: give them the real art.
    ptk_set_program_folder(KV5_BUILD_DIR "/game");
    game_window = ptk_create_window_object(ptk_renderer_software);
    ASSERT_TRUE(ptk_window_create(game_window, 1024, 768, -1, true, "test"));
    SetRect(&screen_rect, 0, 0, 1024, 768);
    screen_mode = screen_title;
    game_mode = 0;
    quit_flag = 0;
    now_ms = GetTickCount();
    restart_deadlines(now_ms);
  }
  void TearDown() override {
    platform_test::close_shared_window();
    party = party_record();
  }
  static void restart_deadlines(uint32_t now) {
    frame_deadline = now;
    anim_deadline = now + 32;
    second_deadline = now + 1000;
  }
};

TEST_F(main_loop_fixture, wait_ms_busy_waits_on_the_tick_count) {
  const uint32_t start = GetTickCount();
  wait_ms(0);
  EXPECT_LE(GetTickCount() - start, 1u);
  wait_ms(2000);
  EXPECT_GE(GetTickCount() - start, 2000u);
  wait_ms(-5);  // a negative count does not wait for 49 days
}

TEST_F(main_loop_fixture, stopwatch_counts_across_the_wrap) {
  ptk_headless_set_clock(4294967000u);
  start_stopwatch();
  ptk_headless_advance_clock(600);
  EXPECT_GE(read_stopwatch(), 600u);
  EXPECT_LT(read_stopwatch(), 610u);
}

TEST_F(main_loop_fixture, ten_second_stall_runs_312_animation_ticks_and_one_second_tick) {
  main_loop_step();
  restart_deadlines(now_ms);
  const uint32_t anim_start = anim_deadline;
  const int16_t cycle_start = anim_cycle;
  ambient_cooldown = 30;
  long_pause_flag = 0;
  // Held through the stall, the button keeps the play input from clearing the flag.
  ptk_headless_set_mouse_button(0, true);
  ptk_headless_advance_clock(10000);
  main_loop_step();
  ptk_headless_set_mouse_button(0, false);
  const uint32_t ticks = (anim_deadline - anim_start) / 32;
  EXPECT_GE(ticks, 312u);
  EXPECT_LE(ticks, 313u);
  EXPECT_EQ(anim_cycle, static_cast<int16_t>((cycle_start + 4 * ticks) % 256));
  EXPECT_EQ(ambient_cooldown, 29);  // the one-second work ran once
  EXPECT_FALSE(tick_reached(now_ms, second_deadline));
  EXPECT_EQ(long_pause_flag, 1);
}

TEST_F(main_loop_fixture, loop_steps_early_in_the_uptime_end) {
  ptk_headless_set_clock(40);
  now_ms = GetTickCount();
  restart_deadlines(now_ms);
  for (int i = 0; i < 50; i++) main_loop_step();
  EXPECT_LT(GetTickCount(), 1000u);
}

TEST_F(main_loop_fixture, loop_runs_across_the_wrap_of_the_tick_count) {
  ptk_headless_set_clock(4294967295u - 100);
  now_ms = GetTickCount();
  restart_deadlines(now_ms);
  uint32_t ticks = 0;
  for (int i = 0; i < 20; i++) {
    const uint32_t before = anim_deadline;
    ptk_headless_advance_clock(16);
    main_loop_step();
    ticks += (anim_deadline - before) / 32;
  }
  EXPECT_GE(ticks, 9u);
  EXPECT_LE(ticks, 11u);
}

TEST_F(main_loop_fixture, frames_are_5_ms_apart) {
  main_loop_step();
  const uint32_t after_frame = now_ms;
  EXPECT_EQ(frame_deadline, after_frame + 5);
  main_loop_step();
  EXPECT_EQ(frame_deadline, after_frame + 5);  // not due again yet
  ptk_headless_advance_clock(5);
  main_loop_step();
  EXPECT_EQ(frame_deadline, now_ms + 5);
}

// The frame deadline still comes every 5 ms, but a picture that cannot have
// changed is not drawn again: only the animation tick, timed work and input
// bring a new frame, each in the step after it.
TEST_F(main_loop_fixture, unchanged_frames_are_not_drawn_again) {
  auto frames_after_step = [](uint32_t advance) {
    const uint32_t before = platform_frame_number();
    ptk_headless_advance_clock(advance);
    main_loop_step();
    EXPECT_FALSE(tick_reached(now_ms, frame_deadline));  // the deadline is kept either way
    return platform_frame_number() - before;
  };
  ptk_headless_set_mouse(300, 300);
  frames_after_step(0);
  frames_after_step(5);  // settles what the first steps did
  anim_deadline = now_ms + 1000;
  second_deadline = now_ms + 1000;
  EXPECT_EQ(frames_after_step(5), 0u);
  EXPECT_EQ(frames_after_step(5), 0u);

  ptk_headless_set_mouse(310, 300);  // the pointer moved: seen by this step
  EXPECT_EQ(frames_after_step(5), 0u);
  EXPECT_EQ(frames_after_step(5), 1u);  // and drawn at the next due frame
  EXPECT_EQ(frames_after_step(5), 0u);

  ptk_headless_set_key('A', true);
  frames_after_step(5);
  EXPECT_EQ(frames_after_step(5), 1u);
  ptk_headless_set_key('A', false);
  frames_after_step(5);
  EXPECT_EQ(frames_after_step(5), 1u);
  EXPECT_EQ(frames_after_step(5), 0u);

  anim_deadline = now_ms + 5;  // the animation tick runs in this step
  EXPECT_EQ(frames_after_step(5), 1u);
  anim_deadline = now_ms + 1000;
  EXPECT_EQ(frames_after_step(1), 0u);  // not due: 5 ms after the last frame

  frame_wanted = true;  // anyone may ask for the next frame
  EXPECT_EQ(frames_after_step(5), 1u);

  // While the world runs, the animation tick's changes wait for the next
  // world step's frame, or at most 32 ms after the last frame.
  construct_creature(creatures[0]);  // a main character, or the game would be over
  creatures[0].type = 0;
  creatures[0].attitude = 0;
  screen_mode = screen_exploring;
  world_step_deadline = missile_step_deadline = scroll_deadline = vision_deadline = now_ms + 5000;
  for (auto& d : creature_deadlines) d = now_ms + 5000;
  for (auto& d : object_deadlines) d = now_ms + 5000;
  frames_after_step(5);
  anim_deadline = now_ms + 5;
  EXPECT_EQ(frames_after_step(5), 0u);
  world_step_deadline = now_ms + 5;
  EXPECT_EQ(frames_after_step(5), 1u);
  anim_deadline = now_ms + 5;
  EXPECT_EQ(frames_after_step(5), 0u);
  anim_deadline = now_ms + 1000;
  world_step_deadline = now_ms + 5000;
  EXPECT_EQ(frames_after_step(20), 0u);
  EXPECT_EQ(frames_after_step(20), 1u);
  screen_mode = screen_title;
  construct_creature(creatures[0]);
  reset_key_state();
}

TEST(main_loop_world_steps, at_most_three_per_update) {
  struct {
    int32_t behind;  // how far the deadline lies behind now, ms
    int steps;
    int32_t deadline_after;  // relative to now
  } cases[] = {
      {-10, 0, 10},   // not due
      {0, 1, 32},     // due now: one step
      {40, 2, 24},    // two steps caught up
      {1000, 3, 32},  // a backlog: three steps, then the rest is dropped
  };
  const uint32_t now = 777777;
  for (auto& c : cases) {
    world_step_deadline = now - c.behind;
    int n = 0;
    while (world_step_due(now, n)) {
      world_step_deadline += 32;
      n++;
    }
    finish_world_steps(now, n);
    EXPECT_EQ(n, c.steps) << c.behind;
    EXPECT_EQ(static_cast<int32_t>(world_step_deadline - now), c.deadline_after) << c.behind;
  }
}

TEST(main_loop_anim_pulse, rises_then_falls_over_one_cycle) {
  for (int16_t c = 0; c < 256; c += 4) {
    const int16_t want = c < 128 ? static_cast<int16_t>(2 * c) : static_cast<int16_t>(255 - 2 * (c - 128));
    EXPECT_EQ(compute_anim_pulse(c), want) << c;
  }
  EXPECT_EQ(compute_anim_pulse(124), 248);
  EXPECT_EQ(compute_anim_pulse(128), 255);
  EXPECT_EQ(compute_anim_pulse(252), 7);
}

TEST(main_loop_modes, tests_of_the_current_mode) {
  struct {
    int16_t screen, game;
    bool combat, explore, talk, no_window, blocked;
  } cases[] = {
      {0, 0, false, false, false, false, false},  {10, 0, false, true, false, true, false},
      {15, 0, true, false, false, true, false},   {10, 3, false, true, false, false, false},
      {10, 10, false, true, false, false, true},  {15, 18, true, false, true, false, true},
      {20, 0, false, false, false, false, true},  {0, 18, false, false, true, false, false},
      {10, 9, false, true, false, false, false},
  };
  for (auto& c : cases) {
    screen_mode = c.screen;
    game_mode = c.game;
    EXPECT_EQ(in_combat(), c.combat) << c.screen << "/" << c.game;
    EXPECT_EQ(exploring(), c.explore) << c.screen << "/" << c.game;
    EXPECT_EQ(talking(), c.talk) << c.screen << "/" << c.game;
    EXPECT_EQ(no_window_open(), c.no_window) << c.screen << "/" << c.game;
    EXPECT_EQ(map_input_blocked(), c.blocked) << c.screen << "/" << c.game;
  }
  screen_mode = game_mode = 0;
}

TEST_F(main_loop_fixture, close_request_by_mode) {
  struct {
    int16_t screen, game;
    bool quits;
  } cases[] = {{0, 0, true}, {10, 10, false}, {15, 20, false}, {20, 0, false}, {10, 0, false}, {15, 0, false}};
  for (auto& c : cases) {
    screen_mode = c.screen;
    game_mode = c.game;
    quit_flag = 0;
    ptk_headless_request_quit();
    main_loop_step();
    EXPECT_EQ(quit_flag != 0, c.quits) << c.screen << "/" << c.game;
    EXPECT_FALSE(ptk_window_quit_requested(game_window));
  }
}

TEST_F(main_loop_fixture, a_lost_main_character_opens_the_death_slideshow) {
  construct_creature(creatures[0]);
  for (int16_t screen : {int16_t(10), int16_t(15)}) {
    party = party_record();
    close_window(window_slideshow);
    screen_mode = screen;
    game_mode = 0;
    main_loop_step();
    EXPECT_EQ(game_mode, 28) << screen;
  }
}

TEST_F(main_loop_fixture, end_of_game_by_flag) {
  struct {
    int16_t screen, game, flag;
    int16_t game_mode_after;  // 28: the slideshow opened
    bool waited;
  } cases[] = {
      {10, 0, 0, 0, false},   {10, 0, 1, 28, true},   {10, 0, 4, 28, true},  {10, 0, 5, 28, true},
      {10, 0, 6, 0, false},   {10, 0, 9, 0, false},   {10, 0, 11, 28, true}, {10, 0, 13, 28, true},
      {10, 0, 14, 0, false},  {10, 0, -3, 0, false},
      {15, 0, 2, 28, true},   // in combat as well
      {10, 3, 1, 28, true},   // a pointer mode does not block the map
      {10, 10, 1, 10, false}, // a window over the map holds the ending back
      {15, 18, 3, 18, false}, {0, 0, 1, 0, false},  {20, 0, 1, 0, false},
  };
  // The flag's endings need a main character: without one the death slideshow opens.
  construct_creature(creatures[0]);
  creatures[0].type = 0;
  creatures[0].attitude = 0;
  for (auto& c : cases) {
    party = party_record();
    close_window(window_slideshow);  // the last case's show
    screen_mode = c.screen;
    game_mode = c.game;
    set_sdf(100, 26, c.flag);
    const uint32_t start = GetTickCount();
    main_loop_step();
    main_loop_step();
    EXPECT_EQ(game_mode, c.game_mode_after) << c.screen << "/" << c.game << " flag " << c.flag;
    // Two seconds once for an ending; never for a value that selects none.
    const uint32_t took = GetTickCount() - start;
    if (c.waited) {
      EXPECT_GE(took, 2000u) << c.flag;
      EXPECT_LT(took, 4000u) << c.flag;
    } else {
      EXPECT_LT(took, 2000u) << c.flag;
    }
  }
  construct_creature(creatures[0]);
}

TEST(main_loop_endings, slideshow_kind_of_each_flag) {
  const int16_t want[15] = {-1, 5, 6, 7, 20, 8, -1, -1, -1, -1, 21, 21, 21, 21, -1};
  for (int16_t f = 0; f < 15; f++) EXPECT_EQ(ending_slideshow_kind(f), want[f]) << f;
  EXPECT_EQ(ending_slideshow_kind(-1), -1);
}

TEST_F(main_loop_fixture, two_flags_force_the_final_ending) {
  screen_mode = screen_exploring;
  set_sdf(100, 11, 1);
  set_sdf(60, 3, 1);
  set_sdf(100, 26, 2);
  const uint32_t start = GetTickCount();
  main_loop_step();
  EXPECT_EQ(get_sdf(100, 26), 5);
  EXPECT_EQ(game_mode, 28);
  EXPECT_GE(GetTickCount() - start, 2000u);
}

}  // namespace

namespace {

// Between steps the loop sleeps until its nearest deadline still ahead: on
// the title screen that is the frame, 5 ms after the last one; the world's
// deadlines count only while the world update runs.
TEST_F(main_loop_fixture, sleeps_until_the_nearest_deadline_ahead) {
  main_loop_step();  // draws a frame: the next is due 5 ms on
  EXPECT_EQ(ms_until_next_deadline(), frame_deadline - now_ms);
  const uint32_t before = GetTickCount();
  sleep_until_next_deadline();
  EXPECT_TRUE(tick_reached(GetTickCount(), frame_deadline));
  EXPECT_LE(GetTickCount() - before, 6u);

  const struct {
    int16_t screen, mode;
    uint32_t frame, anim, second, world;
    uint32_t expected;
  } cases[] = {
      {screen_title, 0, 5, 32, 1000, 2, 5},         // the world does not run on the title
      {screen_exploring, 0, 5, 32, 1000, 2, 2},     // a world step comes first
      {screen_exploring, 19, 5, 32, 1000, 2, 5},    // the game menu holds the world
      {screen_title, 0, 0, 32, 1000, 2, 32},        // a frame already due is the step's to run
      {screen_title, 0, 9000, 9000, 9000, 2, 0},    // past the window of tick_reached: due
  };
  for (const auto& c : cases) {
    screen_mode = c.screen;
    game_mode = c.mode;
    for (auto& d : creature_deadlines) d = now_ms - 1;  // due: not a reason to wake
    for (auto& d : object_deadlines) d = now_ms - 1;
    frame_deadline = now_ms + c.frame;
    anim_deadline = now_ms + c.anim;
    second_deadline = now_ms + c.second;
    world_step_deadline = missile_step_deadline = scroll_deadline = vision_deadline = now_ms + c.world;
    EXPECT_EQ(ms_until_next_deadline(), c.expected) << c.screen << " " << c.mode << " " << c.frame;
  }
  screen_mode = screen_title;
  game_mode = 0;
}

}  // namespace

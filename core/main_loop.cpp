#include "core/main_loop.h"

#include <cstring>
#include <initializer_list>

#include "core/game_window.h"
#include "core/modes.h"
#include "core/party.h"
#include "core/timers.h"
#include "core/world_update.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_table.h"
#include "draw/frame.h"
#include "draw/screen_particles.h"
#include "draw/sound.h"
#include "draw/world_animation.h"
#include "platform/ptk.h"
#include "platform/windows_calls.h"
#include "ui/confirm_dialog.h"
#include "ui/key_state.h"
#include "ui/play_input.h"
#include "ui/slideshow.h"
#include "ui/title_screen.h"

char quit_flag = 0;
int16_t screen_mode = 0;
int16_t game_mode = 0;
uint32_t now_ms = 0;
char long_pause_flag = 0;
char cutscene_mode = 0;
int16_t anim_cycle = 0;
int16_t anim_pulse = 0;
HINSTANCE app_instance = nullptr;
char windows_xp_or_later = 0;
bool frame_wanted = true;

namespace {

// The mouse and the keys as the last loop step left them.
struct input_seen {
  int x = -1, y = -1;
  bool left = false, right = false;
  uint16_t keys[256] = {};
};
input_seen last_input;

bool input_changed() {
  input_seen now;
  now.x = ptk_get_mouse_x();
  now.y = ptk_get_mouse_y();
  now.left = ptk_get_mouse_left_button();
  now.right = ptk_get_mouse_right_button();
  std::memcpy(now.keys, key_state + 256, sizeof now.keys);
  const bool changed = now.x != last_input.x || now.y != last_input.y || now.left != last_input.left ||
                       now.right != last_input.right || std::memcmp(now.keys, last_input.keys, sizeof now.keys) != 0;
  last_input = now;
  return changed;
}

// An animation tick ran since the last frame was drawn, and when that was.
bool anim_tick_unshown = false;
uint32_t last_frame_ms = 0;

// A computer-controlled creature decides and acts on any loop step; the
// player's own turn changes the picture only through input and timed work.
bool combat_waits_for_player() { return char_ok(active_char) && is_player_controlled(active_char); }

}  // namespace

int16_t compute_anim_pulse(int16_t cycle) {
  return static_cast<int16_t>(cycle < 128 ? 2 * cycle : 511 - 2 * cycle);
}

void read_tick_count_now() {
  const uint32_t now = get_tick_count();
  if (now - now_ms > 1000) long_pause_flag = 1;
  now_ms = now;
}

void pump_window_event() { ptk_window_step(game_window); }

void handle_window_quit() {
  ptk_window_set_quit_requested(game_window, false);
  if (in_combat() && no_window_open())
    open_confirm_dialog(game_mode, confirm_quit_in_combat);
  else if (exploring() && no_window_open())
    open_confirm_dialog(game_mode, confirm_save_before_quitting);
  else if (screen_mode < screen_exploring)
    quit_flag = 1;
}

bool player_may_act() { return !(in_combat() && actions_in_progress()); }

// The slideshow that flag (100, 26) selects; -1 for the values that select none.
int16_t ending_slideshow_kind(int16_t flag) {
  switch (flag) {
    case 1:
      return 5;
    case 2:
      return 6;
    case 3:
      return 7;
    case 4:
      return 20;
    case 5:
      return 8;
    case 10:
    case 11:
    case 12:
    case 13:
      return 21;
    default:
      return -1;
  }
}

// Step 8 of the loop; true when an ending or death slideshow opened.
static bool test_end_of_game() {
  if (get_sdf(100, 11) != 0 && get_sdf(60, 3) != 0) set_sdf(100, 26, 5);
  if (!(exploring() || in_combat()) || map_input_blocked()) return false;
  const int16_t ending = ending_slideshow_kind(get_sdf(100, 26));
  // A flag value that selects no slideshow counts as no ending: otherwise the two
  // second wait would repeat on every step with no screen to leave it.
  const bool lost = main_character_missing();
  if (ending < 0 && !lost) return false;
  stop_ambient_sounds();
  wait_ms(2000);
  if (ending >= 0) {
    play_sound(162);
    start_slideshow(ending);
  } else {
    start_slideshow(4);
  }
  return true;
}

void main_loop_step() {
  pump_window_event();
  read_tick_count_now();
  const bool world_runs =
      (screen_mode == screen_exploring || screen_mode == screen_combat) && game_mode >= 0 && game_mode <= 7;

  if (screen_mode == screen_title) {
    if (tick_reached(now_ms, anim_deadline) && game_mode == 0) animate_title_screen();
  } else if (screen_mode == screen_exploring) {
    if (game_mode >= 0 && game_mode <= 7 && update_world()) frame_wanted = true;
  } else if (screen_mode == screen_combat) {
    if (game_mode >= 0 && game_mode <= 7) {
      if (update_world()) frame_wanted = true;
      combat_step();
      if (!combat_waits_for_player()) frame_wanted = true;
    }
  }

  while (tick_reached(now_ms, anim_deadline)) {
    anim_cycle = static_cast<int16_t>((anim_cycle + 4) % 256);
    anim_pulse = compute_anim_pulse(anim_cycle);
    run_animation_tick();
    update_screen_particles();
    anim_deadline += 32;
    anim_tick_unshown = true;
  }

  if (tick_reached(now_ms, second_deadline)) {
    run_second_tick();
    tick_ambient_cooldown();
    update_mouse_outside_flag();
    second_deadline = now_ms + 1000;
    frame_wanted = true;
  }

  choose_ambient_sound();

  if (tick_reached(now_ms, frame_deadline)) {
    // While the world runs, its next step (every 32 ms, on a phase of its
    // own) draws what the animation tick changed, so the two do not make a
    // frame each; never later than 32 ms after the last frame.
    const bool anim_due = anim_tick_unshown && (!world_runs || now_ms - last_frame_ms >= 32);
    if (frame_wanted || anim_due) {
      frame_wanted = false;
      anim_tick_unshown = false;
      draw_frame();
      last_frame_ms = now_ms;
      read_tick_count_now();
    }
    frame_deadline = now_ms + 5;
  }

  if (test_end_of_game())
    frame_wanted = true;
  else if (player_may_act())
    handle_play_input();

  if (ptk_window_quit_requested(game_window)) {
    handle_window_quit();
    frame_wanted = true;
  }
  // What the input did shows in the next frame.
  if (input_changed()) frame_wanted = true;
}

// Milliseconds until the deadline when it lies ahead within the window
// tick_reached counts as ahead; 0 otherwise.
static uint32_t ahead_of_now(uint32_t deadline) {
  if (deadline == always_due || deadline == 0) return 0;
  const uint32_t ahead = deadline - now_ms;
  return ahead >= 1 && ahead <= 8192 ? ahead : 0;
}

static void nearer(uint32_t& wait, uint32_t deadline) {
  const uint32_t ahead = ahead_of_now(deadline);
  if (ahead > 0 && (wait == 0 || ahead < wait)) wait = ahead;
}

uint32_t ms_until_next_deadline() {
  uint32_t wait = 0;
  nearer(wait, frame_deadline);
  nearer(wait, anim_deadline);
  nearer(wait, second_deadline);
  const bool world_runs =
      (screen_mode == screen_exploring || screen_mode == screen_combat) && game_mode >= 0 && game_mode <= 7;
  if (world_runs) {
    for (uint32_t d : {world_step_deadline, missile_step_deadline, scroll_deadline, vision_deadline}) nearer(wait, d);
    for (uint32_t d : creature_deadlines) nearer(wait, d);
    for (uint32_t d : object_deadlines) nearer(wait, d);
  }
  return wait;
}

void sleep_until_next_deadline() {
  read_tick_count_now();
  const uint32_t wait = ms_until_next_deadline();
  if (wait > 0) Sleep(wait);
}

void ignore_value(int) {}

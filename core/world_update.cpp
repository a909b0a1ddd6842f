#include "core/world_update.h"

#include "core/blockage.h"
#include "core/groups.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/movement.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/projection.h"
#include "core/scenario_library.h"
#include "core/timers.h"
#include "core/vision.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/missiles.h"
#include "draw/anim_state.h"
#include "draw/draw_list.h"
#include "draw/ground_marks.h"
#include "draw/map_view.h"
#include "draw/world_animation.h"
#include "draw/sound.h"
#include "platform/windows_calls.h"
#include "script/script_instances.h"
#include "ui/key_state.h"
#include "ui/map_clicks.h"
#include "ui/play_input.h"
#include "ui/window_slots.h"

void (*world_step_watch)() = nullptr;
char update_vision_now = 0;
int16_t pending_zone = -1;
int16_t pending_zone_entrance = 0;

int16_t object_class(int16_t object) {
  if (object < 0 || object >= object_count || !object_exists(objects[object])) return 0;
  const int16_t type = objects[object].object_type;
  if (type < 0 || type >= scen_type_count) return 0;
  return static_cast<int16_t>(scen_library_2.object_types[type].ob_object_type % 10);
}

uint32_t spaced_deadline(uint32_t deadline, uint32_t& last, uint32_t gap, uint32_t window) {
  // Timers due together each go gap after the one set before: a deadline up
  // to `window` before the last one goes after it too (else every third of a
  // batch would fall back beside the first); one further back, such as a
  // shorter period's, keeps its time. Signed, across the wrap too.
  const int32_t after_last = static_cast<int32_t>(deadline - last);
  if (after_last < static_cast<int32_t>(gap) && after_last > -static_cast<int32_t>(window)) deadline = last + gap;
  last = deadline;
  return deadline;
}

uint32_t next_creature_deadline(uint32_t now) {
  uint32_t deadline = now + 1000;
  // Every creature waits one second, so the turns that fell due together would
  // all come back at once: each new deadline goes at least 7 ms after the one
  // set before it. A last deadline more than 8192 ms ahead is stale.
  const int32_t after_last = static_cast<int32_t>(deadline - last_creature_deadline);
  if (after_last < 7 && after_last > -8192) deadline = last_creature_deadline + 7;
  last_creature_deadline = deadline;
  return deadline;
}

static bool creature_near_object(int16_t object, int16_t tiles) {
  return find_nearest_creature_from_object(objects[object], tiles, nullptr, 0, false) >= 0;
}

static void run_timed_object(int16_t object, int16_t cls) {
  run_object_ai(object);
  uint32_t period = 2000;
  if ((cls == 3 || cls == 4) && creature_near_object(object, 4)) period = 500;
  object_deadlines[object] = spaced_deadline(now_ms + period, last_object_deadline, 6, period);
}

static void run_creature_turn(int16_t n) {
  reset_party_group();
  const int16_t mc = get_main_character();
  creature_record& c = creatures[n];
  if (n == mc) advance_tick();
  if (tick_is_multiple_of(4)) {
    if (n == mc) tick_party_aura();
    run_creature_upkeep(c);
  }
  if (n >= party_slot_count || !is_player_controlled(n)) {
    if (creature_ais[n] || n < party_slot_count)
      run_creature_ai(n);
    else
      take_default_turn(n);
  }
  if (n < party_slot_count && char_ok(n) && creatures[n].status_levels[status_charmed] > 0)
    run_creation_turn(n);
  if (n == mc) {
    check_random_spawns();
    run_zone_ai();
    send_home_departing_companions();
    apply_walk_damage();
    const RECT& box = creatures[mc].position.box;
    const int16_t exit = find_zone_exit_touching(box.left, box.top, box.right, box.bottom);
    if (exit >= 0 && try_leave_zone(exit)) return;  // the new zone sets its own deadlines
  }
  creature_deadlines[n] = next_creature_deadline(now_ms);
}

// False when a turn took the party out of the zone: the update ends there.
static bool run_creature_turns() {
  const uint32_t entries = zone_entry_count;
  for (int16_t n = 0; n < creature_count; n++) {
    if (!creature_exists(creatures[n]) || !tick_reached(now_ms, creature_deadlines[n])) continue;
    // A due turn waits, still due, until exploring resumes with no window open.
    if (!exploring() || !no_window_open()) continue;
    run_creature_turn(n);
    if (zone_entry_count != entries || screen_mode == screen_world_map) return false;
  }
  return true;
}

static void run_object_timers() {
  for (int16_t j = 0; j < object_count; j++) {
    if (!object_exists(objects[j]) || !tick_reached(now_ms, object_deadlines[j])) continue;
    const int16_t cls = object_class(j);
    const bool may_run = cls == 4 || ((cls == 2 || cls == 3) && exploring());
    if (may_run) run_timed_object(j, cls);
  }
}

static void run_world_step_objects() {
  for (int16_t j = 0; j < object_count; j++) {
    if (!object_exists(objects[j])) continue;
    const int16_t cls = object_class(j);
    if (cls != 1 && cls != 3) continue;
    if (objects[j].script_message >= 0 ||
        (tick_reached(now_ms, object_deadlines[j]) && creature_near_object(j, 1)))
      run_timed_object(j, cls);
  }
}

static void change_to_pending_zone() {
  prepare_leave_zone(0);
  enter_zone(pending_zone, pending_zone_entrance);
  note_interface_change();
  update_vision_now = 1;
  view_center_tile.x = view_center.x / 256;
  view_center_tile.y = view_center.y / 256;
  screen_mode = screen_exploring;
  game_mode = mode_none;
  select_whole_party(0);
  pending_zone = -1;
}

// Steps 3 to 6 of the update; false when the update must end at once.
static bool run_world_steps(bool& ran) {
  int steps = 0;
  const uint32_t entries = zone_entry_count;
  while (world_step_due(now_ms, steps)) {
    run_world_step_objects();
    play_queued_sounds();
    animate_all(now_ms);
    animate_world();
    update_movement();
    if (screen_mode == screen_world_map || zone_entry_count != entries) return false;
    finish_pending_action();
    if (pending_zone >= 0) {
      change_to_pending_zone();
      return false;
    }
    world_step_deadline += 32;
    ran = true;
    update_thing_under_pointer();
    steps++;
    age_all_ground_marks();
    if (world_step_watch) world_step_watch();
  }
  finish_world_steps(now_ms, steps);
  return true;
}

// A missile someone fired, or one that carries an ability. Ambient and
// weather particles (missiles with neither) are small and slow: they show
// with the next world step, at most 32 ms on, and do not call for a frame of
// their own every 16 ms.
static bool fired_missile_in_flight() {
  for (const missile_record& m : missiles)
    if (missile_exists(m) && (m.shooter >= 0 || m.ability >= 0)) return true;
  return false;
}

// True when a fired missile was in flight, so the picture moved.
static bool run_missile_step() {
  bool moved = false;
  for (int steps = 0; steps < 3 && tick_reached(now_ms, missile_step_deadline); steps++) {
    moved = moved || fired_missile_in_flight();
    update_missiles();
    missile_step_deadline = now_ms + 16;
  }
  return moved;
}

static bool arrow_keys_scroll() {
  if (game_mode < 0 || game_mode > 5 || cutscene_mode) return false;
  return !in_combat() || (active_char >= 0 && active_char < party_slot_count);
}

static bool same_rect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// True when the view scrolled or the rubber band changed.
static bool run_view_step(bool& ran) {
  if (!tick_reached(now_ms, scroll_deadline)) return false;
  const location view_before = view_center;
  const bool band_before = drag_rect_active;
  const RECT rect_before = drag_rect;
  // While the left button is held the band starts (after 32 pixels) and follows.
  if (left_pressed || drag_rect_active) update_drag_rect();
  scroll_view_at_screen_edge();
  if (arrow_keys_scroll()) {
    if (key_held(VK_UP)) scroll_view(0, -24);
    if (key_held(VK_LEFT)) scroll_view(-36, 0);
    if (key_held(VK_DOWN)) scroll_view(0, 24);
    if (key_held(VK_RIGHT)) scroll_view(36, 0);
  }
  scroll_deadline = now_ms + 32;
  ran = true;
  return view_center.x != view_before.x || view_center.y != view_before.y || drag_rect_active != band_before ||
         (drag_rect_active && !same_rect(drag_rect, rect_before));
}

bool update_world() {
  bool ran = false;
  if (!run_creature_turns()) return true;
  run_object_timers();
  if (!run_world_steps(ran)) return true;
  // A world step animates and moves things; a view step alone changes the
  // picture only when the view or the band moved.
  bool changed = ran;
  if (run_missile_step()) changed = true;
  if (run_view_step(ran)) changed = true;
  if (tick_reached(now_ms, vision_deadline) || update_vision_now) {
    update_vision_now = 0;
    update_party_vision();
    vision_deadline = now_ms + 250;
    ran = true;
    changed = true;
  }
  if (ran) {
    build_draw_list();
    update_dirty_blockage();
  }
  return changed;
}

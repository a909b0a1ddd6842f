/*
 * Moves a creature's animation on by one step and turns what it reaches into events: a blow
 * landing at its launch frame, a dead creature removed, a walk ordered again after a pause.
 * update_creature_action drives this; it checks slot, target and distance, advances the animation,
 * then branches on the type that was playing before the advance. The action state and the
 * animation record are shared by all these steps and must stay in agreement. Attacking can empty
 * the creature's slot, so the slot is tested again afterwards. The remaining functions answer
 * questions about sight, boxes and slots, or set facings, walks and destinations.
 */
#include "creatures/actions.h"

#include "core/blockage.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/path_finder.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/move_orders.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "creatures/attacks.h"
#include "creatures/awareness.h"
#include "creatures/creature_particles.h"
#include "creatures/damage.h"
#include "draw/anim_state.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"

namespace {

constexpr int stop_distance = 4096;  // map units from the nearest party member
constexpr int16_t attack_sight_tiles = 6;
constexpr int16_t wait_retry_limit = 8;

// A pending attack goes on while the target is seen within six tiles.
bool sees_target_for_attack(const creature_record& c) {
  // The sign is tested first, so the sight call is not reached with the -1 that stands for no
  // target.
  return c.target >= 0 && can_creature_see_thing(c, c.target, attack_sight_tiles, false);
}

void attack_again(int16_t creature) {
  if (creature == get_main_character())
    perform_player_attack(creature);
  else
    perform_ai_attack(creature);
}

// The frame of the pose on which the attack lands: the attack slot's launch
// step, frame 1 for the kinds that act at once, held inside the pose so that
// it is always reached.
int16_t launch_frame(const creature_record& c) {
  const ability_type_record* a = ability_of(c.number_of_ability_being_used);
  int16_t step = 1;
  if (a == nullptr || (a->ab_abil_type != 11 && a->ab_abil_type != 22)) {
    if (c.attack_in_use >= 0 && c.attack_in_use < 3)
      step = creature_type_of(c).cr_abil[c.attack_in_use].step_of_launch;
  }
  // In mode 1 the pose counts twice its frames. With 5 frames the last is 9 in mode 1 and 4
  // otherwise, so a launch step of 7 stays 7 or is cut to 4.
  const int16_t last = int16_t((c.anim.mode == 1 ? 2 : 1) * c.anim.frame_count - 1);
  if (step > last) step = last;
  // Applied after the upper bound, so a one-frame pose, whose last frame is 0, still gives 1.
  // end_finished_animation resolves an attack left pending when such a pose ends.
  if (step < 1) step = 1;
  return step;
}

// The attack pose: true when the step must end here.
bool step_attack_pose(creature_record& c, int16_t old_frame) {
  // A pose without an attack slot only loses its state; false lets the caller go on and finish the
  // animation normally.
  if (c.attack_in_use < 0) {
    c.action_state = 0;
    return false;
  }
  if (ability_in_use(c) == nullptr) {
    c.action_state = 0;
    return true;
  }
  // Several updates can fall on one frame. Asking for a change of frame makes the blow land once,
  // on arrival at the launch frame.
  if (c.anim.frame != old_frame && c.anim.frame == launch_frame(c)) resolve_attack_action(c.number);
  return false;
}

// A wait has ended: the walk is ordered again.
void resume_after_wait(creature_record& c) {
  const int16_t n = c.number;
  if (!goal_in_use(c.goals[0])) return;
  shortcut_route(n);
  bool ordered = false;
  // An attacker heads for its target, which may have moved during the wait, and not for the stored
  // goals.
  if (is_attack_action_state(c.action_state)) {
    ordered = move_next_to_target(n, c.target);
  } else {
    // The walk is ordered to the furthest goal, the last slot in use: goals in slots 0, 1 and 3
    // give slot 3.
    int last = -1;
    for (int k = 0; k < creature_route_length; k++)
      if (goal_in_use(c.goals[k])) last = k;
    if (last >= 0) {
      // The order may rewrite the goals and the retry count, so the goal is copied and the count
      // put back. Otherwise a blocked walk could lose its tally and wait without end.
      const int16_t retries = c.move_retries;
      const location goal = c.goals[last];
      ordered = order_creature_move(n, goal.x, goal.y, 1, 1, 1, -1);
      c.move_retries = retries;
    }
  }
  if (ordered) return;
  const bool player = is_player_controlled(n);
  // The limit is compared with the count before the increment. Starting from 0, a player's
  // creature waits again after nine failures and gives up on the tenth; others give up on the
  // first.
  const int16_t before = c.move_retries;
  if (player) c.move_retries++;
  if (!player || before > wait_retry_limit) {
    reset_anim_to_idle(c.anim);
    c.action_state = 0;
    c.move_retries = 0;
  } else {
    // One frame of 400 ms. When it runs out, type 11 leads back to resume_after_wait for the next
    // try.
    start_anim(c.anim, now_ms, 11, 1, 0, 0, 400);
  }
}

// Decides what follows an animation that has run out. The type is the one playing before the
// advance, passed in because the record may hold another by now.
void end_finished_animation(creature_record& c, int16_t type) {
  const int16_t n = c.number;
  // A special animation's end must not lose the walk it held back.
  const bool held_walk = c.action_state == 13;
  switch (type) {
    case 5:
      // Returns at once, since the slot may be empty after the removal and the walk check below
      // must not run on it.
      remove_dead_creature(c, false);
      return;
    case 6:
    case 8:
      reset_anim_to_idle(c.anim);
      c.action_state = 0;
      break;
    case 11:
      resume_after_wait(c);
      break;
    default:
      if (type == 3 && c.attack_in_use >= 0 && c.number_of_ability_being_used >= 0)
        resolve_attack_action(n);  // a pose that ended before its launch frame
      if (is_attack_action_state(c.action_state)) {
        if (sees_target_for_attack(c)) attack_again(n);
      } else {
        reset_anim_to_idle(c.anim);
        if (type == 3 || type == 4) {
          c.action_state = 0;
          c.last_action_end = int32_t(now_ms);
        }
      }
      break;
  }
  // The case for type 8 has already cleared state 13, so held_walk, read before the switch, is
  // what lets the walk toward the first goal resume.
  if (!char_ok(n) || (!held_walk && c.action_state != 13)) return;
  c.action_state = 0;
  if (goal_in_use(c.goals[0])) order_creature_move(n, c.goals[0].x, c.goals[0].y, 1, 1, 1, -1);
}

}  // namespace

bool is_attack_action_state(int16_t s) { return s == 3 || s == 4 || s == 11; }
bool is_use_object_action_state(int16_t s) { return s == 5 || s == 6 || s == 12; }
bool is_approach_creature_action_state(int16_t s) { return s == 7 || s == 8 || s == 15 || s == 16; }
bool is_route_walk_action_state(int16_t s) { return s == 2 || s == 4 || s == 6 || s == 8; }

bool is_acting(int16_t creature) {
  if (!char_ok(creature)) return false;
  const int16_t state = creatures[creature].action_state;
  // States 11 and above fall outside: a creature with a pending attack or in a special animation
  // is not acting here, though has_action_state is true for it.
  return state >= 1 && state <= 10;
}

bool has_action_state(int16_t creature) {
  return char_ok(creature) && creatures[creature].action_state != 0;
}

void update_creature_action(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  // A vanished target is dropped before anything else, so the sight tests below see -1 and not a
  // stale number.
  if (c.target >= 0 && !target_number_exists(c.target)) c.target = -1;
  // Far from the party nothing acts; a death already under way still ends.
  if (c.act_at_dist == 0 && c.anim.type != 5 &&
      distance_to_nearest_party_member(c.position.point.x, c.position.point.y) > stop_distance) {
    stop_creature_action(creature);
    return;
  }
  // Frame and type are read before the advance changes them; the launch test needs the old frame
  // and the branches need the old type.
  const int16_t old_frame = c.anim.frame;
  const int16_t type = c.anim.type;
  const bool finished = advance_anim(c.anim, now_ms);
  if (type == 0) {
    // Death starts from the idle animation, so a creature struck down in mid-pose finishes that
    // pose first. Health of exactly 0 does not start it.
    if (c.health < 0) {
      kill_creature(c);
      return;
    }
    if (!is_attack_action_state(c.action_state)) return;
    if (sees_target_for_attack(c))
      attack_again(creature);
    else
      c.action_state = 0;
  } else if (type == 3) {
    if (step_attack_pose(c, old_frame)) return;
  }
  // Resolving the blow may have emptied this slot, for example by damage thrown back at the
  // attacker.
  if (!char_ok(creature)) return;
  if (finished) {
    end_finished_animation(c, type);
    return;
  }
  // A creature walking to attack strikes as soon as it sees its target within range, without
  // waiting for the walk animation to end.
  if (type != 0 && (c.action_state == 3 || c.action_state == 4) && sees_target_for_attack(c))
    attack_again(creature);
}

void run_creature_animation(int16_t creature, int16_t n, int16_t mode, int16_t ms_per_step) {
  if (!char_ok(creature) || n < 0 || n >= 10) return;
  creature_record& c = creatures[creature];
  const int16_t tmpl = get_creature_graphic_template(c);
  if (tmpl < 0 || tmpl >= scen_type_count) return;
  const int16_t frames = scen_library.graphic_templates[tmpl].tmp_num_icons[n];
  if (frames <= 0) return;
  // The goals are left untouched, so the interrupted walk can be ordered again when this animation
  // ends.
  c.action_state = 13;
  start_anim(c.anim, now_ms, 8, frames, n, mode, ms_per_step);
}

void face_point(int16_t creature, int32_t x, int32_t y) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  location centre = get_box_center(c.position);
  if (same_point(centre.x, centre.y, x, y)) return;
  int d = direction_between(centre.x, centre.y, x, y);
  // The mask keeps the index within the 64 directions: 64 reads entry 0.
  c.facing = facing_of_direction[d & 63];
}

void stop_creature_action(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  c.action_state = 0;
  reset_anim_to_idle(c.anim);
  c.anim.settling = 0;
}

void start_walk_animation(int16_t creature, int16_t type) {
  if (!char_ok(creature)) return;
  // A faster walker gets shorter steps: speed 10 gives 34, so 204 ms. Speeds up to 9 are held at
  // 216 ms and speeds from 23 at 54 ms.
  int16_t v = clamp_short(9, 36, int16_t(54 - 2 * get_creature_walk_speed(creature)));
  start_anim(creatures[creature].anim, now_ms, type, 10, 1, 0, int16_t(6 * v));
}

void snap_creature_to_grid(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  location p = c.position.point;
  snap_location(p);
  location at = c.position.point;
  if (same_point(p.x, p.y, at.x, at.y) || max_axis_distance(p.x, p.y, at.x, at.y) >= 64) return;
  int16_t w = 64, h = 64;
  get_creature_footprint(creature, &w, &h);
  // The flag is set just for the test and the move, and its old value returns whether or not the
  // creature moved.
  int16_t old_ignore = c.ignore_collision;
  c.ignore_collision = 1;
  if (can_box_move_straight(at.x, at.y, p.x, p.y, w, h, 1)) {
    move_map_position_to(c.position, p.x, p.y);
    // The box is read after the move. Widening it by 128 on each side also covers the ground just
    // left, less than 64 away.
    RECT area = c.position.box;
    InflateRect(&area, 128, 128);
    rebuild_blockage_cells(area);
  }
  c.ignore_collision = old_ignore;
}

void set_creature_destination(int16_t creature, int32_t x, int32_t y) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  c.destination = location{x, y};
  snap_location(c.destination);
  // The whole route is emptied before the first slot is filled, so no waypoint of an earlier walk
  // can follow the new destination.
  for (int i = 0; i < creature_route_length; i++) {
    set_location_none(c.route[i]);
    set_location_none(c.goals[i]);
  }
  c.goals[0] = c.destination;
  c.route[0] = c.goals[0];
}

bool can_see_point(int16_t creature, int32_t x, int32_t y) {
  if (!char_ok(creature)) return false;
  location from = get_box_center(creatures[creature].position);
  return !is_segment_blocked(from.x, from.y, x, y, 0, 0);
}

bool can_see_rect(int16_t creature, const RECT& rect) {
  location to = rect_center(rect);
  return can_see_point(creature, to.x, to.y);
}

int16_t get_creature_width(int16_t creature) {
  if (!char_ok(creature)) return 0;
  return int16_t(rect_width(creatures[creature].position.box));
}

bool can_see_char(int16_t creature, int16_t other) {
  // A number outside the table is reported as an error, while an empty slot inside it is an
  // ordinary false.
  if (other < 0 || other >= creature_count) {
    print_line("Error: Character num out of range in can_see_char.", message_warning);
    return false;
  }
  if (!char_ok(other)) return false;
  return can_see_rect(creature, creatures[other].position.box);
}

bool is_main_character(int16_t creature) {
  return char_ok(creature) && creature == get_main_character();
}

bool is_party_creation(int16_t creature) {
  return char_ok(creature) && creature < party_slot_count && creature != get_main_character();
}

RECT get_target_box(int16_t creature) {
  RECT none = {0, 0, 0, 0};
  if (!char_ok(creature)) return none;
  const int16_t t = creatures[creature].target;
  if (!target_number_exists(t)) return none;
  return get_target_rect(t);
}

bool target_exists(int16_t creature) {
  return char_ok(creature) && target_number_exists(creatures[creature].target);
}

int16_t get_creature_slot(const creature_record* creature) {
  for (int16_t n = 0; n < creature_count; n++)
    if (&creatures[n] == creature) return n;
  return -1;
}

namespace {

// An aura is three hovering particles of one kind, shown while its statuses last.
void show_aura(int16_t creature, int16_t kind, bool shown) {
  // Particles are added or removed just when the wanted state differs from the present one, so
  // repeated calls do not pile up auras.
  const bool present = creature_has_particles_of_kind(creature, 1, kind);
  if (shown && !present)
    for (int i = 0; i < 3; i++) add_particle_pattern(creature, kind, 8, 1, 0);
  if (!shown && present) remove_creature_particles_of_kind(creature, 1, kind);
}

}  // namespace

void update_status_auras(int16_t creature) {
  if (!char_ok(creature)) return;
  const creature_record& c = creatures[creature];
  auto level = [&](int16_t status) { return get_status_level(c, status); };
  show_aura(creature, 8, level(status_terrified) > 0 || level(status_dazed) > 0);
  show_aura(creature, 13, level(status_charmed) > 0);
  // This aura and the next are independent: blessed at 3 with hasted at -2 shows both at once.
  show_aura(creature, 15, level(status_blessed) > 0 || level(status_hasted) > 0 || level(status_shielded) > 0);
  show_aura(creature, 14, level(status_blessed) < 0 || level(status_hasted) < 0 || level(status_shielded) < 0);
}

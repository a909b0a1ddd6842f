#include "creatures/actions.h"

#include "core/blockage.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/path_finder.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/move_orders.h"
#include "draw/anim_state.h"

void face_point(int16_t creature, int32_t x, int32_t y) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  location centre = get_box_center(c.position);
  if (same_point(centre.x, centre.y, x, y)) return;
  int d = direction_between(centre.x, centre.y, x, y);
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
  int16_t old_ignore = c.ignore_collision;
  c.ignore_collision = 1;
  if (can_box_move_straight(at.x, at.y, p.x, p.y, w, h, 1)) {
    move_map_position_to(c.position, p.x, p.y);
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

bool is_acting(int16_t creature) {
  if (!char_ok(creature)) return false;
  const int16_t state = creatures[creature].action_state;
  return state >= 1 && state <= 10;
}

bool can_see_char(int16_t creature, int16_t other) {
  if (!char_ok(other)) return false;
  return can_see_rect(creature, creatures[other].position.box);
}


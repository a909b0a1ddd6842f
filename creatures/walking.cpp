/*
 * Moves a walking creature one step at a time along its route. step_creature_movement either lands
 * on a near waypoint or calls step_toward_waypoint, which handles blockers by swapping, sliding,
 * planning again or waiting. A reached waypoint leads to go_on_along_route, and a finished leg to
 * finish_leg, which starts the next goal or stops. Blocked tries are counted in move_retries,
 * shared by these steps. Blockage cells are rebuilt after movement so later searches see the new
 * position, and in combat each real step costs action points.
 */
#include "creatures/walking.h"

#include <algorithm>
#include <cstdlib>

#include "core/blockage.h"
#include "core/geometry.h"
#include "core/modes.h"
#include "core/path_finder.h"
#include "creatures/actions.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/move_orders.h"
#include "draw/anim_state.h"
#include "draw/ground_marks.h"
#include "draw/ground_marks.h"
#include "ui/message_area.h"

namespace {

// Also the least that must be exceeded to go on: a creature in combat with 140 or fewer left has
// its walk ended.
constexpr int16_t step_cost = 140;  // thousandths of an action point
constexpr int16_t retry_limit = 8;

// Tests each axis on its own, so the area is a square: points 5 apart on both axes are within 5.
bool within(location a, location b, int n) {
  return std::abs(a.x - b.x) <= n && std::abs(a.y - b.y) <= n;
}

bool is_planned_route_state(int16_t state) {
  return state == 2 || state == 4 || state == 6 || state == 8;
}

// Continued order toward goals[0].
bool continue_order(int16_t creature, int16_t mode) {
  return order_creature_move(creature, 0, 0, 1, mode, 0, -1);
}

// Counting before waiting is what bounds the waits: callers stop asking once move_retries reaches
// their limit.
void retry_later(int16_t creature) {
  creatures[creature].move_retries++;
  start_walk_wait(creature);
}

// Ends the walk for lack of action points. The destination becomes the present position, so no
// waypoint is left to head for, and the points left over are dropped.
void end_combat_walk(int16_t creature) {
  creature_record& c = creatures[creature];
  c.arrival_facing = -1;
  set_creature_destination(creature, c.position.point.x, c.position.point.y);
  snap_creature_to_grid(creature);
  stop_creature_action(creature);
  c.action_points = 0;
}

void stop_walking(int16_t creature) {
  creature_record& c = creatures[creature];
  clear_goals(creature);
  reset_anim_to_idle(c.anim);
  c.action_state = arrived_walk_state(creature);
  // Less than one whole action point is discarded on arrival in combat: 999 left becomes 0, while
  // 1000 is kept.
  if (c.action_state == 0 && in_combat() && c.action_points < 1000) c.action_points = 0;
  set_motion_speed(c.position, 0);
  // A facing requested for the arrival overrides the walking direction; a negative value means
  // none was requested.
  if (c.arrival_facing >= 0) c.facing = c.arrival_facing;
  c.move_retries = 0;
  remove_creature_ground_marks(creature);
}

// Step 5: a step toward a waypoint that is more than a step away. True when
// the waypoint counts as reached; leg_finished is raised when it gave up.
bool step_toward_waypoint(int16_t creature, int16_t step, bool& leg_finished) {
  creature_record& c = creatures[creature];
  int16_t w = 64, h = 64;
  get_creature_footprint(creature, &w, &h);
  bool reached = false;
  // Aimed afresh at each step, because a slide or a swap may have taken the creature off its
  // earlier line.
  aim_at_point(c.position, c.destination.x, c.destination.y, c.position.speed);
  int16_t who = -1;
  RECT moved = get_moved_rect(c.position);
  if (is_box_free(moved, &who, 1)) {
    move_rect_to(c.position, moved.left, moved.top);
  } else {
    bool handled = false;
    // A blocker that is not a live creature leaves this false, so swapping and sliding are skipped
    // and a new route is tried at once.
    bool by_creature = who >= 0 && who < creature_count && char_ok(who);
    if (by_creature) {
      const location dest = c.destination;
      // Swapping needs both to be player-controlled and the other to stand nearer the destination.
      // When both are moving, only the lower number may start it, which keeps them from swapping
      // back and forth.
      if ((creature < who || !is_creature_moving(who)) &&
          get_distance(creatures[who].position.point, dest) < get_distance(c.position.point, dest) &&
          is_player_controlled(creature) && is_player_controlled(who)) {
        handled = swap_creature_places(creature, who);
      } else {
        // Tries the axis with the longer way to go first, then the other.
        int16_t first = std::abs(dest.x - c.position.point.x) > std::abs(dest.y - c.position.point.y)
                            ? int16_t(0)
                            : int16_t(1);
        handled = slide_creature_along_axis(creature, first) ||
                  slide_creature_along_axis(creature, int16_t(1 - first));
      }
    }
    // Last resorts in order: plan a new route, wait if player-controlled with retries left, else
    // settle on the grid and report the leg as over.
    if (!handled && !continue_order(creature, 2)) {
      if (is_player_controlled(creature) && c.move_retries < retry_limit) {
        retry_later(creature);
      } else {
        snap_creature_to_grid(creature);
        reached = true;
        leg_finished = true;
      }
    }
  }
  // Half a step is close enough. The destination is the footprint's corner, so half the width and
  // height are added to centre the box; if that exact spot is taken, the waypoint still counts as
  // reached.
  if (within(c.destination, c.position.point, step / 2)) {
    RECT box = c.position.box;
    center_rect_at(box, c.destination.x + w / 2, c.destination.y + h / 2);
    if (is_box_free(box, nullptr, 1)) move_rect_to(c.position, box.left, box.top);
    reached = true;
  }
  return reached;
}

// Step 9: on to the next waypoint of a planned route; true when the leg is over.
bool go_on_along_route(int16_t creature) {
  creature_record& c = creatures[creature];
  if (!is_planned_route_state(c.action_state) || c.move_retries >= retry_limit) return true;
  // The stored route is used up at its last entry, so a longer way needs a new order; the leg is
  // over only if that is refused.
  if (c.route_index >= creature_route_length - 1) return !continue_order(creature, 1);
  // An unused entry marks the route's end. Within 256 of the goal that is good enough; farther
  // off, a new order is tried, and a player-controlled creature may wait while its retries are at
  // most 4.
  if (!goal_in_use(c.route[c.route_index + 1])) {
    if (within(c.position.point, c.goals[0], 256)) return true;
    if (continue_order(creature, 0)) return false;
    if (!is_player_controlled(creature) || c.move_retries > 4) return true;
    retry_later(creature);
    return false;
  }
  c.route_index++;
  const location next = c.route[c.route_index];
  // Walks straight to the waypoint when it can, else asks for a new route; only when both fail
  // does it wait or give up.
  if (take_next_waypoint(creature, next.x, next.y) || continue_order(creature, 1)) return false;
  if (!is_player_controlled(creature)) return true;
  retry_later(creature);
  return false;
}

// Step 10: the next leg, or the stop.
void finish_leg(int16_t creature) {
  creature_record& c = creatures[creature];
  // A second goal means another leg is queued. Once its order is accepted the retries start again
  // from 0, so trouble on one leg does not use up the next one's tries.
  if (goal_in_use(c.goals[1]) && c.move_retries < retry_limit) {
    shortcut_route(creature);
    if (continue_order(creature, 1)) {
      c.move_retries = 0;
      return;
    }
    if (is_player_controlled(creature)) {
      // Out of combat the creature waits with its goals kept; in combat it does not wait, so the
      // player is told and the walk stops.
      if (!in_combat()) {
        start_walk_wait(creature);
        return;
      }
      print_line("Move: Your route is blocked.", message_warning);
    }
  }
  stop_walking(creature);
}

}  // namespace

void refresh_passability_around(int16_t creature) {
  if (!char_ok(creature)) return;
  RECT area = creatures[creature].position.box;
  // The margin of 128 on each side also takes in the ground just left, whose cells would otherwise
  // still show the creature there.
  InflateRect(&area, 128, 128);
  rebuild_blockage_cells(area);
}

// On failure nothing is changed, so the caller can still try another order from the old
// destination.
bool take_next_waypoint(int16_t creature, int32_t x, int32_t y) {
  if (!can_walk_straight_to(creature, x, y, 0)) return false;
  creature_record& c = creatures[creature];
  c.destination = location{x, y};
  // The mask keeps the direction within 0 to 63 for the facing table below.
  int d = direction_between(c.position.point, c.destination) & 63;
  set_motion_direction(c.position, d);
  c.facing = facing_of_direction[d];
  return true;
}

// Moves along x for axis 0, else y, by up to one step of speed. It changes the position only when
// the new place is both nearer the destination and free.
bool slide_creature_along_axis(int16_t creature, int16_t axis) {
  if (!char_ok(creature)) return false;
  creature_record& c = creatures[creature];
  const location at = c.position.point;
  const location dest = c.destination;
  RECT box = c.position.box;
  int32_t from = axis == 0 ? at.x : at.y;
  int32_t to = axis == 0 ? dest.x : dest.y;
  int32_t sign = to > from ? 1 : to < from ? -1 : 0;
  int32_t edge = from + sign * c.position.speed;
  // Stops level with the destination instead of passing it: from 100 toward 110 at speed 16, the
  // edge is 110.
  if ((sign > 0 && edge > to) || (sign < 0 && edge < to)) edge = to;
  if (axis == 0)
    OffsetRect(&box, edge - box.left, 0);
  else
    OffsetRect(&box, 0, edge - box.top);
  // Also refuses when the creature is already level on this axis, since then nothing came nearer.
  if (get_distance(box.left, box.top, dest.x, dest.y) >= get_distance(at, dest)) return false;
  if (!is_box_free(box, nullptr, 1)) return false;
  move_rect_to(c.position, box.left, box.top);
  return true;
}

namespace {

// The footprint of `who` with its corner at p is free of blockers and of
// every creature but the two that swap.
bool swap_spot_free(int16_t who, int16_t other, location p) {
  int16_t w = 64, h = 64;
  get_creature_footprint(who, &w, &h);
  const RECT box = {p.x, p.y, p.x + w, p.y + h};
  if (!is_box_free(box, nullptr, 0)) return false;
  creature_record& a = creatures[who];
  creature_record& b = creatures[other];
  // Both flags are saved and put back, since the walking creature already has its own set during a
  // step.
  const int16_t old_a = a.ignore_collision, old_b = b.ignore_collision;
  a.ignore_collision = b.ignore_collision = 1;
  const bool taken = find_creature_in_box(box);
  a.ignore_collision = old_a;
  b.ignore_collision = old_b;
  return !taken;
}

}  // namespace

bool swap_creature_places(int16_t creature, int16_t other) {
  if (!char_ok(other) || !char_ok(creature)) return false;
  creature_record& c = creatures[creature];
  creature_record& o = creatures[other];
  // Two creatures of different sizes change places only where both fit.
  if (!swap_spot_free(creature, other, o.position.point) ||
      !swap_spot_free(other, creature, c.position.point))
    return false;
  // Copied before anything moves: the points are needed for the exchange, the boxes for rebuilding
  // the cells at both old places.
  RECT own_box = c.position.box;
  RECT other_box = o.position.box;
  const location own_point = c.position.point;
  const location other_point = o.position.point;
  // Parked far away first, so the two never occupy the same place while the other moves in.
  move_map_position_to(c.position, 16384, 16384);
  move_map_position_to(o.position, own_point.x, own_point.y);
  move_map_position_to(c.position, other_point.x, other_point.y);
  int16_t old_ignore = c.ignore_collision;
  // Cleared so that the walker counts as an obstacle while the other settles on the grid, then
  // restored for the step still in progress.
  c.ignore_collision = 0;
  snap_creature_to_grid(other);
  c.ignore_collision = old_ignore;
  InflateRect(&own_box, 64, 64);
  InflateRect(&other_box, 64, 64);
  rebuild_blockage_cells(own_box);
  rebuild_blockage_cells(other_box);
  return true;
}

void relocate_creature(int16_t creature, int32_t x, int32_t y, int32_t fx, int32_t fy) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  // Turns before moving, so the facing is taken from the old position. Both the old and the new
  // box are marked before one update, which frees the first and blocks the second.
  face_point(creature, fx, fy);
  mark_blockage_dirty(c.position.box);
  move_map_position_to(c.position, x, y);
  mark_blockage_dirty(c.position.box);
  update_dirty_blockage();
}

void step_creature_movement(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  if (in_combat() && c.action_points <= step_cost) {
    end_combat_walk(creature);
    return;
  }
  // Only states 1 to 10 with animation type 1 are walking; in any other state the call does
  // nothing.
  if (c.action_state < 1 || c.action_state > 10 || c.anim.type != 1) return;
  const location started_at = c.position.point;
  // The larger part of the motion on either axis, used as the distance at which a waypoint counts
  // as near.
  const int16_t step = int16_t(std::max(std::abs(c.position.step_x), std::abs(c.position.step_y)));
  // Keeps the walker from being found as its own obstacle during the searches below; it must be
  // cleared again before the route is continued.
  c.ignore_collision = 1;
  bool reached = false;
  bool leg_finished = false;
  if (within(c.destination, c.position.point, step)) {
    int16_t w = 64, h = 64;
    get_creature_footprint(creature, &w, &h);
    // Near the waypoint, the exact spot is taken only if the way is clear. It counts as reached
    // either way, so an occupied waypoint does not hold the creature up.
    if (can_box_move_straight(c.position.point.x, c.position.point.y, c.destination.x,
                              c.destination.y, w, h, 1)) {
      move_map_position_to(c.position, c.destination.x, c.destination.y);
      refresh_passability_around(creature);
    }
    reached = true;
  } else {
    reached = step_toward_waypoint(creature, step, leg_finished);
  }
  c.ignore_collision = 0;
  // With another goal queued, a player-controlled creature may cut the corner: within 256 of the
  // current goal the leg is over.
  if (is_player_controlled(creature) && goal_in_use(c.goals[1]) &&
      within(c.position.point, c.goals[0], 256)) {
    reached = true;
    leg_finished = true;
  }
  if (reached) {
    // Runs even when the leg is already marked finished; its result can only add to leg_finished,
    // not clear it.
    if (go_on_along_route(creature)) leg_finished = true;
    if (leg_finished) finish_leg(creature);
  }
  refresh_passability_around(creature);
  // A step is paid for only when the creature moved: a wait or a blocked
  // step costs nothing.
  if (in_combat() && !same_point(started_at.x, started_at.y, c.position.point.x, c.position.point.y)) {
    spend_action_points(creature, step_cost);
    if (c.action_points <= step_cost) end_combat_walk(creature);
  }
}

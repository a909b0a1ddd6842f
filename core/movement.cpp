/*
 * Turns a click on the map into walking orders and then carries out the walks. move_selection
 * gathers the movers and finds room for the leader; a lone mover is ordered directly, while a
 * group is spread over formation spots by move_group. update_movement steps the walking creatures
 * and compares each box before and after, so exits, areas and harmful objects react to entering
 * them and not to standing in them. finish_pending_action takes up whatever the main character was
 * walking to.
 */
#include "core/movement.h"

#include <cstdio>

#include "core/blockage.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/path_finder.h"
#include "core/vision.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/actions.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/move_orders.h"
#include "creatures/walking.h"
#include "draw/ground_marks.h"
#include "draw/map_view.h"
#include "script/script_instances.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/talk_screen.h"

namespace {

constexpr int mover_capacity = 20;
constexpr int formation_spot_count = 12;
// An along value of -6 thus puts a spot 288 units behind the destination.
constexpr int formation_unit = 48;  // map units per step of the table

struct formation_spot {
  int8_t along;   // toward the destination; negative behind it
  int8_t across;
};

// Spot 0 is the destination itself and goes to the first mover.
const formation_spot formation_spots[4][formation_spot_count] = {
    // A widening wedge behind the leader.
    {{0, 0}, {-6, -3}, {-6, 3}, {-12, 0}, {-12, -6}, {-12, 6}, {-18, 3}, {-18, -3}, {-18, -9},
     {-18, 9}, {-20, -3}, {-30, 3}},
    // A single file, the last four in pairs beside it.
    {{0, 0}, {-5, 0}, {-10, 0}, {-15, 0}, {-20, 0}, {-25, 0}, {-30, 0}, {-35, 0}, {-10, 5},
     {-10, -5}, {-15, 5}, {-15, -5}},
    // A line across the destination with ranks behind.
    {{0, 0}, {0, -6}, {0, 6}, {-6, 0}, {-12, 0}, {-6, 6}, {-6, -6}, {-18, 0}, {-12, 6},
     {-12, -6}, {-18, -6}, {-18, 6}},
    // A block around the destination with one spot ahead.
    {{0, 0}, {6, 0}, {0, -6}, {0, 6}, {-6, 0}, {6, -6}, {6, 6}, {-6, 6}, {-6, -6}, {-12, 0},
     {-12, -6}, {-12, 6}}};

constexpr int16_t status_charmed = 5;
constexpr int16_t status_terrified = 7;
constexpr int16_t status_dazed = 17;

const char cannot_get_there[] = "Move: Can't get there from where you are.";

// In combat only the active creature moves. Otherwise the movers come in table order, and the
// first one becomes the leader whose size and position shape the whole order.
int16_t collect_movers(int16_t* movers) {
  int16_t count = 0;
  if (in_combat()) {
    if (char_ok(active_char)) movers[count++] = active_char;
    return count;
  }
  for (int16_t n = 0; n < creature_count && count < mover_capacity; n++) {
    if (!char_ok(n) || !is_player_controlled(n) || !is_selected(n)) continue;
    stop_creature_action(n);
    movers[count++] = n;
  }
  return count;
}

// The cells under each box are rebuilt so that they follow the new flag. move_group sets the flag
// before it tests spots and clears it at its end; a return added in between would leave it set.
void set_movers_ignored(const int16_t* movers, int16_t count, int16_t ignore) {
  for (int16_t i = 0; i < count; i++) {
    creature_record& c = creatures[movers[i]];
    c.ignore_collision = ignore;
    rebuild_blockage_cells(c.position.box);
  }
}

// Where the leader's view of the destination opens, along a cell route.
location open_view_point(location ref, location dest, int16_t w, int16_t h) {
  // The leader's own position serves when the view is clear, when the destination is more than
  // 3072 units (12 tiles) away, or when no route is found.
  if (!is_segment_blocked(ref.x, ref.y, dest.x, dest.y, 0, 0, int16_t(w / 2), int16_t(h / 2)) ||
      max_axis_distance(ref.x, ref.y, dest.x, dest.y) > 3072)
    return ref;
  if (!find_path(ref.x, ref.y, dest.x, dest.y, int16_t(w / 64), int16_t(h / 64),
                 passability_static_plane))
    return ref;
  const int n = path_count;
  if (n < 2) return ref;
  // With 30 cells the search starts at index 25 and tests 25 to 27; if none has a clear view, cell
  // 25 stays the reference. A route of 2 to 5 cells takes index n - 2 untested.
  int j = n >= 6 ? n * 5 / 6 : n - 2;
  ref = path_buffer[j];
  while (j < n - 2 &&
         is_segment_blocked(dest.x, dest.y, path_buffer[j].x, path_buffer[j].y, 0, 0, 32, 32))
    j++;
  if (j < n - 2) ref = path_buffer[j];
  return ref;
}

// A spot must lie inside the walking boundary, be in clear line from spot 0 and have a free
// 64-unit square. The result for spot 0 is never read, so the first mover to get an order is aimed
// at the destination regardless.
bool spot_dropped(location spot0, location spot) {
  if (!in_walking_boundary(spot.x, spot.y)) return true;
  if (is_segment_blocked(spot0.x, spot0.y, spot.x, spot.y, 1, 0, 32, 32)) return true;
  RECT square{spot.x, spot.y, spot.x + 64, spot.y + 64};
  return !is_box_free(square, nullptr, 1);
}

// Returns k itself when no usable spot follows, so a group larger than the formation keeps aiming
// at the last one.
int next_spot_after(const bool* dropped, int k) {
  for (int n = k + 1; n < formation_spot_count; n++)
    if (!dropped[n]) return n;
  return k;
}

void move_group(const int16_t* movers, int16_t count, location dest) {
  set_movers_ignored(movers, count, 1);
  int16_t w = 64, h = 64;
  get_creature_footprint(movers[0], &w, &h);
  // Taking the direction from a point near the end of the route turns the formation the way the
  // group arrives, even when the leader starts behind a wall.
  location ref = open_view_point(creatures[movers[0]].position.point, dest, w, h);
  // The single file replaces the reference with a point straight behind the destination, so the
  // file runs along one of the facing directions.
  if (party.formation == 1) {
    int16_t code = direction_to_facing[direction_between(ref, dest) & 63];
    ref = step_in_direction(dest.x, dest.y, code, -20);
  }
  const int16_t formation = int16_t(clamp_short(0, 3, party.formation));
  location spots[formation_spot_count];
  bool dropped[formation_spot_count];
  for (int k = 0; k < formation_spot_count; k++) {
    const formation_spot& f = formation_spots[formation][k];
    spots[k] = offset_point_along_ray(ref.x, ref.y, dest.x, dest.y, formation_unit * f.along,
                                      formation_unit * f.across);
    snap_location(spots[k]);
    dropped[k] = spot_dropped(spots[0], spots[k]);
  }
  const int16_t facing = facing_of_direction[direction_between(ref, dest) & 63];

  int next = 0;
  for (int16_t i = 0; i < count; i++) {
    const int16_t n = movers[i];
    creature_record& c = creatures[n];
    // A creature skipped here takes no spot, because next does not advance.
    if (get_status_level(c, status_charmed) > 0 || get_status_level(c, status_terrified) > 0 ||
        get_status_level(c, status_dazed) > 0)
      continue;
    // A box 64 wide gives 0 and one 128 wide gives 64, which shifts a larger creature's target
    // toward smaller x and y by its extra cells.
    const int32_t o = 64 * ((rect_width(c.position.box) - 64) / 64);
    location target{spots[next].x - o, spots[next].y - o};
    // A creature already on its spot gets no walk that could turn it, so its facing is set
    // directly, and it still uses up the spot.
    bool there = target.x == c.position.point.x && target.y == c.position.point.y;
    if (there) c.facing = facing;
    make_ground_mark_for_creature(n, target.x, target.y, walk_circle_mark, 32);
    if (there || order_creature_move(n, target.x, target.y, 1, 1, 1, facing)) {
      next = next_spot_after(dropped, next);
      continue;
    }
    // Only usable spots count toward the three failures. next stays where it is, so the following
    // mover first tries the spot this one could not get.
    int failures = 0;
    for (int k = next + 1; k < formation_spot_count && failures < 3; k++) {
      if (dropped[k]) continue;
      if (order_creature_move(n, spots[k].x - o, spots[k].y - o, 1, 1, 1, facing)) break;
      failures++;
    }
  }
  set_movers_ignored(movers, count, 0);
}

bool entered(const RECT& old_box, const RECT& new_box, const RECT& area) {
  return !rects_overlap(old_box, area) && rects_overlap(new_box, area);
}

// False when an area fired and the movement pass must end.
bool fire_party_triggers(int16_t n, const RECT& old_box, const RECT& new_box) {
  // Areas come before objects, and the first one entered ends the pass: creatures later in the
  // table wait for the next update.
  for (int k = 0; k < zone_area_count; k++) {
    const int16_t action = loaded_zone.area_actions[k];
    if (action < 0 || !entered(old_box, new_box, short_rect_to_map_rect(loaded_zone.areas[k])))
      continue;
    // Action 107 runs state 7, while 0 to 99 opens a talk under the zone's name.
    if (action >= 100) {
      run_zone_ai_state(int16_t(action % 100));
    } else {
      char name[zone_name_length + 1];
      // The precision limits the read to the field's length, so a name that fills it without a
      // terminator is still copied correctly.
      std::snprintf(name, sizeof name, "%.*s", zone_name_length, loaded_zone.name);
      start_talk(game_mode, name, -1, -1, action, false);
    }
    return false;
  }
  for (int16_t k = 0; k < object_count; k++) {
    const object_record& o = objects[k];
    if (!object_exists(o) || o.walk_damage == 0 || !entered(old_box, new_box, o.map_position.box))
      continue;
    int16_t damage = 0;
    for (int d = 0; d < o.walk_damage; d++) damage = int16_t(damage + random_range(1, 1, 6));
    damage_creature(creatures[n], damage, 1, 0, false, true);
    // Only the first harmful object entered hurts, so overlapping ones do not add up within a
    // step.
    break;
  }
  return true;
}

// Creatures the player cannot watch cover their ground quickly in combat.
// The extra steps end with the walk, so an arrived creature pays no more
// action points for them.
void hurry_unwatched(int16_t n) {
  for (int k = 0; k < 12; k++) {
    // The state is read again each round because the previous step may have ended the walk.
    const int16_t state = creatures[n].action_state;
    if (state < 1 || state > 10) return;
    const location at = creatures[n].position.point;
    if (party_can_see_char(n) &&
        distance_to_nearest_party_member(at.x, at.y) <= 256 * get_view_radius_tiles())
      return;
    step_creature_movement(n);
  }
}

}  // namespace

void set_formation(int16_t formation) {
  party.formation = formation < 0 ? 0 : formation > 3 ? 3 : formation;
  add_message("New formation.");
}

void move_selection(int32_t x, int32_t y) {
  // This comes before collect_movers, which stops running actions, so a click on an unexplored
  // tile interrupts nobody.
  if (!is_tile_explored(x >> 8, y >> 8)) return;
  int16_t movers[mover_capacity];
  const int16_t count = collect_movers(movers);
  if (count == 0) return;
  location dest{x, y};
  snap_location(dest);
  if (!in_walking_boundary(dest.x, dest.y)) return;
  const int16_t leader = movers[0];
  const int cells = rect_width(creatures[leader].position.box) / 64;
  bool room = false;
  // A leader two cells wide tries four positions: the destination, then 64 less in y, in x, and in
  // both. dest changes only as room is set, which ends both loops, so each offset counts from the
  // snapped point.
  for (int i = 0; i < cells && !room; i++) {
    for (int j = 0; j < cells && !room; j++) {
      if (!can_creature_stand_at(leader, dest.x - 64 * i, dest.y - 64 * j)) continue;
      dest = location{dest.x - 64 * i, dest.y - 64 * j};
      room = true;
    }
  }
  if (!room) return;
  if (count > 1) {
    move_group(movers, count, dest);
    return;
  }
  make_ground_mark_for_creature(leader, dest.x, dest.y, walk_circle_mark, 32);
  if (!order_creature_move(leader, dest.x, dest.y, 0, in_combat() ? 2 : 1, 1, -1))
    print_line(cannot_get_there, message_warning);
}

void update_movement() {
  if (get_main_character() < 0) return;
  for (int16_t n = 0; n < creature_count; n++) {
    if (!char_ok(n)) continue;
    creature_record& c = creatures[n];
    if (c.action_state < 1 || c.action_state > 10) continue;
    // This must be a copy taken before the step, since c refers to the live record that the step
    // changes.
    const RECT old_box = c.position.box;
    step_creature_movement(n);
    const RECT new_box = c.position.box;
    if (n == get_main_character()) {
      // One exit at most, and nothing more of the old zone once it is left.
      for (int16_t e = 0; e < zone_exit_count; e++)
        if (entered(old_box, new_box, short_rect_to_map_rect(loaded_zone.edge_exits[e])) && try_leave_zone(e))
          return;
    }
    // Only creatures in the party slots set off areas and harmful objects; others walk through
    // them without effect.
    if (n < party_slot_count && !fire_party_triggers(n, old_box, new_box)) return;
    if (in_combat()) hurry_unwatched(n);
  }
}

void finish_pending_action() {
  const int16_t m = get_main_character();
  if (m < 0) return;
  // A reference, so the second test below sees any state that the first call has set.
  const creature_record& c = creatures[m];
  if (c.action_state == 5 || c.action_state == 6 || c.action_state == 12)
    approach_and_use_object(m, int16_t(c.friend_target % 1000), -1);
  // The walk keeps what it goes to in friend_target; target is whom it fights.
  if (c.action_state == 7 || c.action_state == 8 || c.action_state == 15 || c.action_state == 16)
    approach_creature(m, c.friend_target, c.action_state);
}

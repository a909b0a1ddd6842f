/*
 * Plans a creature's walk in layers: goals holds the legs of an order, route the waypoints toward
 * goals[0], and destination the point being walked to. order_creature_move saves that state, lets
 * give_order try a straight line, a cell route or navigation points, and puts the old state back
 * on a refusal. plan_creature_route thins a cell path to points joined by clear straight lines,
 * and start_walking sets the creature moving. follow_path fills goals itself and continues the
 * order. Both searches answer through the shared path_buffer and path_count, so a result must be
 * copied before the next search.
 */
#include "creatures/move_orders.h"

#include <algorithm>
#include <iterator>

#include "core/blockage.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/path_finder.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/actions.h"
#include "creatures/awareness.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"

int16_t path_failures = 0;

namespace {

constexpr int16_t retry_limit = 8;
// Bounds plan_creature_route twice: line tests plus waypoints while the path is thinned, and
// passes while duplicates are removed. Past it the plan fails instead of running on.
constexpr int pulling_limit = 100;

// Sets ignore_collision for the lifetime of the guard so the creature does
// not block its own tests.
struct ignoring_self {
  creature_record& c;
  // The value from before the guard, so guards may nest and an early return still restores it.
  int16_t old;
  explicit ignoring_self(creature_record& creature) : c(creature), old(creature.ignore_collision) {
    c.ignore_collision = 1;
  }
  ~ignoring_self() { c.ignore_collision = old; }
};

bool same(location a, location b) { return a.x == b.x && a.y == b.y; }

// A square test that includes its edge: a point n away on both axes still passes.
bool within(location a, location b, int n) {
  return std::abs(a.x - b.x) <= n && std::abs(a.y - b.y) <= n;
}

// Later entries move down over j, and the freed last entry is marked unused so that the list still
// ends.
void drop_route_entry(creature_record& c, int j) {
  for (int k = j; k + 1 < creature_route_length; k++) c.route[k] = c.route[k + 1];
  set_location_none(c.route[creature_route_length - 1]);
}

// Of the eight points one footprint width around (x, y), the standing
// point nearest the creature; false when there is none.
bool nearest_neighbour_spot(int16_t creature, location& goal) {
  // The 64 stays when get_creature_footprint writes nothing, as for a type out of range. The other
  // callers preset it for the same reason.
  int16_t w = 64;
  get_creature_footprint(creature, &w, nullptr);
  const location at = creatures[creature].position.point;
  bool found = false;
  location best = goal;
  int best_distance = 0;
  for (int16_t d = 0; d < 8; d++) {
    location p = step_in_direction(goal.x, goal.y, d, w);
    if (!can_creature_stand_at(creature, p.x, p.y)) continue;
    int distance = max_axis_distance(p.x, p.y, at.x, at.y);
    // Strictly smaller, so the first direction wins a tie. best began as goal, so goal is
    // unchanged when no spot fits.
    if (!found || distance < best_distance) {
      best = p;
      best_distance = distance;
      found = true;
    }
  }
  goal = best;
  return found;
}

// Expects destination to be set already, either to the goal itself or to the first waypoint of a
// route.
void start_walking(int16_t creature) {
  creature_record& c = creatures[creature];
  int d = direction_between(c.position.point, c.destination);
  c.facing = facing_of_direction[d & 63];
  // A walk that is already playing is left alone, so a change of destination does not start it
  // over.
  if (c.anim.type != 1) start_walk_animation(creature, 1);
  aim_at_point(c.position, c.destination.x, c.destination.y, get_creature_walk_speed(creature));
}

// Legs over the navigation points for goals the cell search cannot reach. A
// continued order keeps the legs after goals[0] behind the new ones.
bool order_over_nav_points(int16_t creature, location goal, int16_t mode, int16_t base,
                           bool continued) {
  creature_record& c = creatures[creature];
  const location at = c.position.point;
  if (!find_nav_route(at.x, at.y, goal.x, goal.y, creature < party_slot_count ? 1 : 0)) return false;
  location rest[creature_route_length];
  int rest_count = 0;
  // Set aside before clear_goals wipes them. goals[0] is left out because goal stands in for it.
  if (continued)
    for (int k = 1; k < creature_route_length && goal_in_use(c.goals[k]); k++) rest[rest_count++] = c.goals[k];
  clear_goals(creature);
  int n = std::min<int>(path_count, creature_route_length);
  for (int k = 0; k < n; k++) c.goals[k] = path_buffer[k];
  // The goal follows the legs: after two legs in a longer list it is goals[2]. When the legs fill
  // the list, it replaces the last one, so the walk still ends at the goal.
  int end = std::min(n, creature_route_length - 1);
  c.goals[end] = goal;
  for (int k = 0; k < rest_count && end + 1 < creature_route_length; k++) c.goals[++end] = rest[k];
  // When the old legs do not all fit, the last of them still takes the final entry, so a continued
  // order ends where it did before.
  if (rest_count > 0) c.goals[creature_route_length - 1 < end ? creature_route_length - 1 : end] =
      rest[rest_count - 1];
  // Skips a detour to the first leg when the second is within 2048 units on both axes and the way
  // to it is clear. Creatures on the way are not counted.
  if (goal_in_use(c.goals[1]) && within(c.goals[1], at, 2048) &&
      can_walk_straight_to(creature, c.goals[1].x, c.goals[1].y, 0))
    drop_first_goal(creature);
  if (within(c.goals[0], at, 128)) shortcut_route(creature);
  // Only the leg to goals[0] is planned now. goals has been rewritten by this point, so a failure
  // here relies on order_creature_move to bring the old list back.
  if (!plan_creature_route(creature, c.goals[0].x, c.goals[0].y, mode == 2)) return false;
  c.action_state = int16_t(base + 1);
  c.destination = c.route[0];
  return true;
}

}  // namespace

bool goal_in_use(const location& goal) { return goal.x >= 0; }

void clear_goals(int16_t creature) {
  for (location& g : creatures[creature].goals) set_location_none(g);
}

void drop_first_goal(int16_t creature) {
  creature_record& c = creatures[creature];
  for (int k = 0; k + 1 < creature_route_length; k++) c.goals[k] = c.goals[k + 1];
  set_location_none(c.goals[creature_route_length - 1]);
}

// Walk states come in pairs, a straight walk on the base and a planned route one above it: 3 and
// 4, 5 and 6, 7 and 8. The states left by arrived_walk_state lead back to their own pair, so 16
// gives 7 and the next order stays in that group. Everything else, the postponed order of state 13
// included, gives 1.
int16_t base_walk_state(int16_t state) {
  switch (state) {
    case 3: case 4: case 11: return 3;
    case 5: case 6: case 12: return 5;
    case 7: case 8: case 15: case 16: return 7;
    default: return 1;
  }
}

// A plain walk, state 1 or 2, ends in 0. The pair 7 and 8 ends in 16 while an ability number is
// set and in 15 otherwise.
int16_t arrived_walk_state(int16_t creature) {
  const creature_record& c = creatures[creature];
  switch (c.action_state) {
    case 3: case 4: return 11;
    case 5: case 6: return 12;
    case 7: case 8: return c.number_of_ability_being_used >= 0 ? 16 : 15;
    default: return 0;
  }
}

void start_walk_wait(int16_t creature) {
  start_anim(creatures[creature].anim, now_ms, 11, 1, 0, 0, 500);
}

void get_creature_footprint(int16_t creature, int16_t* width, int16_t* height,
                            int16_t* screen_width, int16_t* screen_height) {
  if (!char_ok(creature)) return;
  const creature_record& c = creatures[creature];
  if (c.type >= scen_type_count) return;
  const creature_type_record& t = scen_library.creature_types[c.type];
  if (width != nullptr) *width = t.cr_size[0];
  if (height != nullptr) *height = t.cr_size[1];
  if (screen_width != nullptr) *screen_width = static_cast<int16_t>(rect_width(c.position.screen_box));
  if (screen_height != nullptr)
    *screen_height = static_cast<int16_t>(rect_height(c.position.screen_box));
}

bool can_creature_stand_at(int16_t creature, int32_t x, int32_t y) {
  if (!char_ok(creature)) return false;
  int16_t w = 64, h = 64;
  get_creature_footprint(creature, &w, &h);
  RECT box = {x, y, x + w, y + h};
  if (!is_box_free(box, nullptr, 0)) return false;
  creature_record& c = creatures[creature];
  // A spot close by overlaps the creature's own box, so it is hidden from this one test, and the
  // old value is put back at once.
  int16_t old_ignore = c.ignore_collision;
  c.ignore_collision = 1;
  bool overlapped = find_creature_in_box(box);
  c.ignore_collision = old_ignore;
  return !overlapped;
}

int16_t get_creature_walk_speed(int16_t creature) {
  if (!char_ok(creature)) return 0;
  int16_t speed = creatures[creature].walk_speed;
  return in_combat() ? int16_t(speed * 2) : speed;
}

bool can_walk_straight_to(int16_t creature, int32_t x, int32_t y, char check_creatures) {
  if (!char_ok(creature)) return false;
  creature_record& c = creatures[creature];
  int16_t w = 64, h = 64;
  get_creature_footprint(creature, &w, &h);
  ignoring_self guard(c);
  return can_box_move_straight(c.position.point.x, c.position.point.y, x, y, w, h, check_creatures);
}

namespace {

// The order's part of the record, kept so that a refused order leaves the
// old one exactly as it was.
struct order_snapshot {
  location goals[creature_route_length];
  location route[creature_route_length];
  location destination;
  int16_t route_index, arrival_facing, move_retries, action_state;
};

void take_snapshot(const creature_record& c, order_snapshot& s) {
  std::copy(std::begin(c.goals), std::end(c.goals), s.goals);
  std::copy(std::begin(c.route), std::end(c.route), s.route);
  s.destination = c.destination;
  s.route_index = c.route_index;
  s.arrival_facing = c.arrival_facing;
  s.move_retries = c.move_retries;
  s.action_state = c.action_state;
}

void put_back(creature_record& c, const order_snapshot& s, bool new_order) {
  std::copy(std::begin(s.goals), std::end(s.goals), c.goals);
  std::copy(std::begin(s.route), std::end(s.route), c.route);
  c.destination = s.destination;
  c.route_index = s.route_index;
  c.arrival_facing = s.arrival_facing;
  c.action_state = s.action_state;
  // A failed plan of a continued order counts as a retry of that order.
  if (new_order) c.move_retries = s.move_retries;
}

// The cell search answers only for goals within 35 cells on both axes.
constexpr int16_t plannable_cells = 35;

// Compares whole cells of 64 units: x 100 is in cell 1 and x 2400 in cell 37, which is 36 apart
// and too far.
bool within_cell_search(location from, location goal) {
  return max_axis_distance(from.x / 64, from.y / 64, goal.x / 64, goal.y / 64) <= plannable_cells;
}

bool give_order(int16_t creature, int32_t x, int32_t y, char try_neighbours, int16_t mode,
                char new_order, int16_t arrival_facing);

}  // namespace

bool order_creature_move(int16_t creature, int32_t x, int32_t y, char try_neighbours, int16_t mode,
                         char new_order, int16_t arrival_facing) {
  if (!char_ok(creature)) return false;
  creature_record& c = creatures[creature];
  if (c.health < 0 || c.walk_speed <= 0) return false;
  // An attack being played is not cut short. The goal is only noted and state 13 set; the order is
  // accepted although nothing has been tested or planned, and a later call with new_order 0 can
  // take it from goals[0].
  if (new_order == 1 && is_anim_attack(c.anim)) {
    c.goals[0] = location{x, y};
    c.action_state = 13;
    return true;
  }
  order_snapshot before;
  take_snapshot(c, before);
  if (give_order(creature, x, y, try_neighbours, mode, new_order, arrival_facing)) return true;
  // plan_creature_route and order_over_nav_points may have cleared or half filled the lists before
  // they failed.
  put_back(c, before, new_order == 1);
  return false;
}

namespace {

bool give_order(int16_t creature, int32_t x, int32_t y, char try_neighbours, int16_t mode,
                char new_order, int16_t arrival_facing) {
  creature_record& c = creatures[creature];
  const int16_t base = base_walk_state(c.action_state);
  // In combat the straight walk below is therefore skipped, whatever mode was asked for, and
  // routes go around creatures.
  if (in_combat()) mode = 2;
  if (new_order == 1) {
    clear_goals(creature);
    c.goals[0] = location{x, y};
    c.move_retries = 0;
    c.arrival_facing = arrival_facing < 0 ? int16_t(-1) : arrival_facing;
  } else {
    if (!goal_in_use(c.goals[0])) return false;
    x = c.goals[0].x;
    y = c.goals[0].y;
  }
  location goal{x, y};
  // Standing on the goal already is a refusal too, so false does not have to mean that the way is
  // blocked.
  if (same(goal, c.position.point)) return false;
  // From here goal may be a spot beside the one asked for. goals[0] keeps the requested point
  // unless the navigation points rewrite the list.
  if (!can_creature_stand_at(creature, goal.x, goal.y)) {
    if (try_neighbours != 1 || !nearest_neighbour_spot(creature, goal)) return false;
  }
  const location at = c.position.point;
  bool started = false;
  if (max_axis_distance(goal.x, goal.y, at.x, at.y) <= 2560) {
    // A new order leaves creatures on the line out of the test. A continued one counts them, so in
    // mode 1 it turns to a planned route when one stands in the way.
    if (mode <= 1 && can_walk_straight_to(creature, goal.x, goal.y, new_order == 0 ? 1 : 0)) {
      c.action_state = base;
      c.destination = goal;
      started = true;
    } else if (mode == 0) {
      return false;
    } else if (!within_cell_search(at, goal)) {
      // Beyond the cell search: the navigation points below.
    } else if (plan_creature_route(creature, goal.x, goal.y, mode == 2)) {
      c.action_state = int16_t(base + 1);
      c.destination = c.route[0];
      started = true;
    } else if (new_order == 0) {
      // A failed search has already added one to move_retries and the wait adds another. Starting
      // from 0, the count is 2, 4, 6 and 8 after four waits, and the next failed search is
      // refused. The state is set as if a route existed, and the wait animation replaces the walk.
      if (is_player_controlled(creature) && c.move_retries < retry_limit && exploring()) {
        c.action_state = int16_t(base + 1);
        start_walk_wait(creature);
        c.move_retries++;
        return true;
      }
      return false;
    }
  }
  if (!started) {
    // A continued order may take the navigation points only for a goal the
    // cell search cannot reach; nearer ones have already failed above.
    if (new_order == 0 && within_cell_search(at, goal)) return false;
    if (!order_over_nav_points(creature, goal, mode, base, new_order == 0)) return false;
  }
  start_walking(creature);
  return true;
}

}  // namespace

bool plan_creature_route(int16_t creature, int32_t x, int32_t y, char with_creatures) {
  if (!char_ok(creature)) return false;
  creature_record& c = creatures[creature];
  int16_t w = 64, h = 64;
  get_creature_footprint(creature, &w, &h);
  const int16_t cw = int16_t(w / 64), ch = int16_t(h / 64);
  // A negative x marks an unused goal, so it can never be a target.
  if (x < 0) return false;
  bool found = false;
  {
    // The cells under the creature are rebuilt while it is ignored, otherwise its own body would
    // block the start of the search. The guard has to end before the second rebuild, which puts
    // the body back for everyone else.
    ignoring_self guard(c);
    rebuild_blockage_cells(c.position.box);
    found = find_path(c.position.point.x, c.position.point.y, x, y, cw, ch,
                      with_creatures ? passability_full_plane : passability_static_plane);
  }
  rebuild_blockage_cells(c.position.box);
  if (!found) {
    c.move_retries++;
    path_failures++;
    return false;
  }
  // A path of fewer than two points leads nowhere. This refusal does not count as a retry.
  if (path_count < 2) return false;

  ignoring_self guard(c);
  for (location& r : c.route) set_location_none(r);
  location from = c.position.point;
  // The path may begin with the creature's own position, which is no waypoint.
  int k = same(path_buffer[0], from) ? 1 : 0;
  int j = 0;
  int work = 0;
  // From each kept point, i runs ahead while the footprint can go straight there, and the last
  // point reached becomes the next waypoint. If points 1 to 3 are clear from the start but 4 is
  // not, route[0] is point 3 and the test goes on from there. When even the next point fails, max
  // keeps it, so the path still advances. The last route entry stays unused as the end mark.
  while (k < path_count && j < creature_route_length - 1) {
    int i = k;
    while (i < path_count && can_box_move_straight(from.x, from.y, path_buffer[i].x,
                                                   path_buffer[i].y, int16_t(64 * cw),
                                                   int16_t(64 * ch), with_creatures)) {
      i++;
      if (++work > pulling_limit) return false;
    }
    k = std::max(k, i - 1);
    if (k < path_count) {
      c.route[j] = path_buffer[k];
      from = path_buffer[k];
      j++;
      k++;
      if (++work > pulling_limit) return false;
    }
  }
  // Removing an entry can bring two more equal neighbours together, so the passes repeat until one
  // finds nothing.
  for (int passes = 0;; passes++) {
    if (passes > pulling_limit) return false;
    bool removed = false;
    for (int n = 0; n < creature_route_length - 1; n++) {
      if (goal_in_use(c.route[n]) && same(c.route[n], c.route[n + 1])) {
        drop_route_entry(c, n + 1);
        removed = true;
      }
    }
    if (!removed) break;
  }
  c.route_index = 0;
  c.destination = c.route[0];
  return true;
}

// Changes goals only; route and destination still belong to the old first goal until the caller
// plans again. Both steps need a second goal, so the last one is never dropped.
void shortcut_route(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  const location at = c.position.point;
  if (goal_in_use(c.goals[1]) && within(c.goals[0], at, 512)) drop_first_goal(creature);
  if (!goal_in_use(c.goals[1])) return;
  // Never skips ahead to a goal that is farther away than the current one.
  if (get_approx_distance(at, c.goals[1]) > get_approx_distance(at, c.goals[0])) return;
  // The creature's own footprint must get there, not just its sight.
  if (can_walk_straight_to(creature, c.goals[1].x, c.goals[1].y, 0)) drop_first_goal(creature);
}

bool follow_path(int16_t creature, int16_t p, char looping) {
  if (p < 0 || p >= zone_path_count || !char_ok(creature)) return true;
  const zone_path_record& path = loaded_zone.paths[p];
  const int16_t n = count_path_points(path);
  if (n <= 0) return true;
  creature_record& c = creatures[creature];
  // States 1 to 10 count as busy, so the goals of a walk under way are not replaced.
  if (c.action_state >= 1 && c.action_state <= 10) return false;
  const location at = c.position.point;
  int16_t chosen = -1;
  int best = 0;
  for (int16_t i = 0; i < n; i++) {
    location q = get_path_point(path, i);
    if (!can_see_point(creature, q.x, q.y)) continue;
    int distance = get_approx_distance(at, q);
    // A single run adds the path still to be walked, which favours points near the end: 300 away
    // with 1000 to go loses to 900 away with 100 to go. A looping run simply takes the nearest
    // visible point.
    if (!looping) {
      if (distance > 1536) continue;
      distance += get_path_length_from(path, i);
    }
    if (chosen < 0 || distance <= best) {
      chosen = i;
      best = distance;
    }
  }
  // No point qualifies, so the creature heads for the start of the path. If even that is refused,
  // the path is reported as done.
  if (chosen < 0) {
    location first = get_path_point(path, 0);
    return !order_creature_move(creature, first.x, first.y, 1, 2, 1, 0);
  }
  // Close enough counts as reached, and the next point is taken. The remainder wraps to point 0,
  // which only a looping run can need.
  if (get_approx_distance(at, get_path_point(path, chosen)) <= 256) {
    if (!looping && chosen == n - 1) return true;
    chosen = int16_t((chosen + 1) % n);
  }
  clear_goals(creature);
  int g = 0;
  for (int16_t i = chosen; i < n; i++) c.goals[g++] = get_path_point(path, i);
  // The first points are added again when three entries are free, so the walk runs on past the end
  // of the loop.
  if (looping && creature_route_length - g >= 3)
    for (int16_t i = 0; i < std::min<int16_t>(n, 3); i++) c.goals[g++] = get_path_point(path, i);
  // new_order 0 makes the order read goals[0] and ignore the zeros. On a refusal the snapshot,
  // taken after goals was filled, leaves the path points in place for the second attempt below.
  if (order_creature_move(creature, 0, 0, 1, 2, 0, -1)) return false;
  location spot;
  // Replaces a blocked path point with a free spot near it and tries mode 1, whose planned routes
  // ignore creatures outside combat.
  if (find_free_spot_near(c.goals[0].x, c.goals[0].y, at.x, at.y, 1, 3, get_creature_width(creature),
                          spot)) {
    c.goals[0] = spot;
    order_creature_move(creature, 0, 0, 1, 1, 0, -1);
  }
  return false;
}

void wander_nearby(int16_t creature) {
  if (!char_ok(creature) || creatures[creature].action_state != 0) return;
  const location at = creatures[creature].position.point;
  for (int t = 0; t < 3; t++) {
    // The radius shrinks with each attempt: 4 to 6, then 3 to 5, then 2 to 4.
    int16_t r = int16_t(random_range(1, 4, 6) - t);
    location spot;
    if (find_free_spot_near(at.x, at.y, 0, 0, r, 3, get_creature_width(creature), spot) &&
        order_creature_move(creature, spot.x, spot.y, 0, 1, 1, -1))
      return;
  }
}

bool move_to_spot_near(int16_t creature, int32_t x, int32_t y, int16_t radius) {
  if (!char_ok(creature)) return false;
  const int16_t state = creatures[creature].action_state;
  // Besides idle, only the group of state 7 may be given a new spot; base_walk_state then keeps
  // the creature in that group. Any other state is reported as busy.
  if (state != 0 && state != 7 && state != 8 && state != 15 && state != 16) return true;
  const location at = creatures[creature].position.point;
  for (int t = 0; t < 3; t++) {
    location spot;
    if (find_free_spot_near(x, y, at.x, at.y, radius, 4, get_creature_width(creature), spot) &&
        order_creature_move(creature, spot.x, spot.y, 0, 1, 1, -1))
      return true;
  }
  return false;
}

// The path finder as it was before its open and closed lists got an index
// and a heap: flat lists searched in full for every node, the lowest total
// cost found by a walk over the open list. Kept, unchanged in what it
// decides, as the reference that the game's search must match route for
// route (tests/test_path_finder.cpp) and beat (bench/path_finder.cpp).
// Writes path_buffer and path_count like the game's search.
#pragma once
#include <algorithm>
#include <cstdlib>

#include "core/blockage.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/path_finder.h"
#include "core/vision.h"
#include "core/zone.h"

namespace path_reference {
namespace {

// Both searches share these lists, so each begins with clear_search and two cannot run at once.
// Only the first count nodes are in use.
inline path_node_list_record open_list;
inline path_node_list_record closed_list;

constexpr int accepted_node_limit = 10000;
constexpr int trace_step_limit = 100;

bool same(location a, location b) { return a.x == b.x && a.y == b.y; }

// Fills the gap with the last node, so order is lost and indices found earlier may no longer hold.
// The order matters to the result: run_search takes the first of equally cheap nodes, so another
// way of removing could give other routes.
void remove_node(path_node_list_record& list, int i) {
  list.count--;
  list.nodes[i] = list.nodes[list.count];
}

int find_node(const path_node_list_record& list, location at) {
  for (int i = 0; i < list.count; i++)
    if (same(list.nodes[i].node_loc, at)) return i;
  return -1;
}

void clear_search() {
  open_list.count = 0;
  closed_list.count = 0;
  path_count = 0;
}

// What the two searches do differently.
struct search_rules {
  // In a navigation search a location holds the point's index in x and 0 in y, which lets same and
  // find_node serve both kinds of search.
  bool cells = true;  // cell search, else navigation points
  location goal;
  int16_t step = 1;
  int16_t cost_limit = 32;  // whole cells
  RECT boundary{};          // cells, right and bottom excluded
  int16_t w = 1, h = 1, plane = 1;
  char explored_only = 0;
};

location nav_tile(int32_t point) { return loaded_zone.nav_points[point].where; }

// Must use the same units as the costs from neighbour_of: 16 to a cell for cells, the plain
// distance between tiles for navigation points.
int16_t estimate_of(const search_rules& rules, location at) {
  if (!rules.cells)
    return int16_t(get_approx_distance(nav_tile(at.x), nav_tile(rules.goal.x)));
  if (max_axis_distance(at.x, at.y, rules.goal.x, rules.goal.y) < rules.step) return 0;
  return int16_t(16 * get_approx_distance(at, rules.goal));
}

bool goal_reached(const search_rules& rules, location at) {
  if (!rules.cells) return at.x == rules.goal.x;
  return max_axis_distance(at.x, at.y, rules.goal.x, rules.goal.y) < rules.step;
}

// The block swept by the footprint stepping from one cell to the next.
bool step_blocked(const search_rules& rules, location from, location to) {
  // Covers the footprint at both ends of the step. A 2 x 2 footprint going from (4, 4) to (6, 4)
  // spans x from 4 to 8 and y from 4 to 6, so the cell jumped over is tested too.
  int16_t x1 = int16_t(std::min(to.x, from.x));
  int16_t y1 = int16_t(std::min(to.y, from.y));
  int16_t x2 = int16_t(std::max(from.x + rules.w, to.x + rules.w));
  int16_t y2 = int16_t(std::max(from.y + rules.h, to.y + rules.h));
  return any_passability_cell_blocked(x1, y1, int16_t(x2 - x1), int16_t(y2 - y1), rules.plane);
}

// The neighbour k of a node, false when there is none.
bool neighbour_of(const search_rules& rules, const path_node_record& current, int k,
                  location& at, int16_t& cost) {
  // A cell always has all eight neighbours here; acceptable then refuses those over the cost
  // limit, outside the boundary or blocked.
  if (rules.cells) {
    at = step_in_direction(current.node_loc.x, current.node_loc.y, int16_t(k), rules.step);
    int16_t straight = int16_t(16 * rules.step);
    // Odd directions go along both axes, so their length comes from distance_table; straight is 16
    // for single steps and 32 for double ones.
    cost = (k & 1) ? int16_t(distance_table[straight][straight]) : straight;
    return true;
  }
  int16_t link = loaded_zone.nav_points[current.node_loc.x].links[k];
  // An unused or out-of-range link is passed over, and the remaining links are still tried.
  if (link < 0 || link >= nav_point_count) return false;
  location tile = nav_tile(link);
  if (rules.explored_only && !is_tile_explored(tile.x, tile.y)) return false;
  at = location{link, 0};
  cost = int16_t(get_approx_distance(nav_tile(current.node_loc.x), tile));
  return true;
}

bool acceptable(const search_rules& rules, const path_node_record& current, location at,
                int16_t cost_so_far) {
  if (rules.cells) {
    // Costs are in sixteenths of a cell: with a limit of 32, 511 >> 4 = 31 passes and 512 >> 4 =
    // 32 does not.
    if ((cost_so_far >> 4) >= rules.cost_limit) return false;
    if (!point_in_rect(at.x, at.y, rules.boundary)) return false;
    if (step_blocked(rules, current.node_loc, at)) return false;
  }
  int i = find_node(open_list, at);
  // Only a strictly cheaper known node refuses the new one. If a cell is known at cost 64 and
  // reached again at 64, the later arrival wins and changes its parent. Turning < into <= would
  // change which routes are found.
  if (i >= 0 && open_list.nodes[i].cost_so_far < cost_so_far) return false;
  i = find_node(closed_list, at);
  if (i >= 0 && closed_list.nodes[i].cost_so_far < cost_so_far) return false;
  return true;
}

// Follows the parents back from the node that reached the goal; the route
// goes into path_buffer start end first, still in nodes.
bool trace_route(const path_node_record& last, location start) {
  // path_trace is filled from index 1, goal end first, and n is the index of the latest entry.
  int n = 1;
  path_trace[1] = last.node_loc;
  location tracing = last.parent_loc;
  for (;;) {
    // Also ends the walk if the parents should lead round in a circle.
    if (++n > trace_step_limit) return false;
    if (same(tracing, start)) {
      path_trace[n] = start;
      break;
    }
    // A parent was closed when it was expanded, but a later arrival at equal or lower cost may
    // have moved it back to the open list, so both are searched.
    int i = find_node(closed_list, tracing);
    const path_node_record* node = nullptr;
    if (i >= 0) {
      node = &closed_list.nodes[i];
    } else {
      i = find_node(open_list, tracing);
      if (i < 0) return false;
      node = &open_list.nodes[i];
    }
    path_trace[n] = tracing;
    tracing = node->parent_loc;
  }
  if (n > path_buffer_length) return false;
  // Turns the order round: with n = 3, entries 3, 2, 1 of path_trace become 0, 1, 2 of
  // path_buffer.
  for (int k = 0; k < n; k++) path_buffer[k] = path_trace[n - k];
  path_count = int16_t(n);
  return true;
}

bool run_search(const search_rules& rules, location start) {
  path_node_record first;
  first.node_loc = start;
  // The start is its own parent. trace_route stops by comparing with the start location, not by
  // looking for a missing parent.
  first.parent_loc = start;
  first.estimate = estimate_of(rules, start);
  first.total_cost = first.estimate;
  open_list.nodes[0] = first;
  open_list.count = 1;
  int accepted = 0;
  while (open_list.count > 0) {
    // Tested once per expanded node, so the count may end slightly above the limit.
    if (accepted >= accepted_node_limit) return false;
    int best = 0;
    // The strict < keeps the earliest of equal totals, which makes the choice depend on list
    // order.
    for (int i = 1; i < open_list.count; i++)
      if (open_list.nodes[i].total_cost < open_list.nodes[best].total_cost) best = i;
    // A copy, because remove_node overwrites this slot and the pushes below reuse the list.
    path_node_record current = open_list.nodes[best];
    remove_node(open_list, best);
    // The goal is tested when a node is taken out, not when it is added, so a cheaper way to it
    // still in the open list can come first.
    if (goal_reached(rules, current.node_loc)) {
      if (!trace_route(current, start)) return false;
      return true;
    }
    for (int k = 0; k < 8; k++) {
      location at;
      int16_t step_cost = 0;
      if (!neighbour_of(rules, current, k, at, step_cost)) continue;
      int16_t cost_so_far = int16_t(current.cost_so_far + step_cost);
      if (!acceptable(rules, current, at, cost_so_far)) continue;
      accepted++;
      path_node_record node;
      node.node_loc = at;
      node.parent_loc = current.node_loc;
      node.cost_so_far = cost_so_far;
      node.estimate = estimate_of(rules, at);
      node.total_cost = int16_t(cost_so_far + node.estimate);
      // Takes the location off the closed list so that it is in one list only and gets expanded
      // again with its new cost.
      for (int i = find_node(closed_list, at); i >= 0; i = find_node(closed_list, at))
        remove_node(closed_list, i);
      // A full open list ends the whole search, even when the new node would only have replaced an
      // entry.
      if (open_list.count >= path_list_length) return false;
      // An entry for the same location is overwritten in its place, so the open list holds each
      // location once.
      int open = find_node(open_list, at);
      if (open >= 0)
        open_list.nodes[open] = node;
      else
        open_list.nodes[open_list.count++] = node;
    }
    if (closed_list.count >= path_list_length) {
      if (open_list.count < path_list_length)
        open_list.nodes[open_list.count++] = current;
      return false;
    }
    // Only now, after its neighbours are done, does the node join the closed list; while being
    // expanded it is in neither.
    closed_list.nodes[closed_list.count++] = current;
  }
  return false;
}

}  // namespace

// On true, path_buffer holds path_count points in map units, start first. On false, path_count is
// 0, by clear_search or by the resets further down.
inline bool find_path(int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y, int16_t w,
               int16_t h, int16_t plane) {
  clear_search();
  search_rules rules;
  rules.w = w;
  rules.h = h;
  rules.plane = plane;
  const short_rect& b = loaded_zone.walking_boundary;
  // The boundary counts in fours of cells and includes its last ones; 31 * 4 + 4 = 128 is the
  // first cell outside.
  SetRect(&rules.boundary, b.left * 4, b.top * 4, b.right * 4 + 4, b.bottom * 4 + 4);

  location start{start_x / 64, start_y / 64};
  // Tests whether the footprint can get from its exact position to the corner of its cell; if not,
  // the corner one cell further on both axes is tried before giving up.
  if (!can_box_move_straight(start_x, start_y, start.x * 64, start.y * 64, int16_t(64 * w),
                             int16_t(64 * h), 1)) {
    start.x++;
    start.y++;
    if (!can_box_move_straight(start_x, start_y, start.x * 64, start.y * 64, int16_t(64 * w),
                               int16_t(64 * h), 1))
      return false;
  }
  location goal{goal_x / 64, goal_y / 64};
  rules.goal = goal;
  if (!in_walking_boundary(goal.x * 64, goal.y * 64)) return false;
  auto blocked = [plane](int32_t cx, int32_t cy) {
    return is_passability_cell_blocked(int16_t(cx), int16_t(cy), plane);
  };
  if (blocked(goal.x, goal.y)) return false;
  if (blocked(goal.x - 1, goal.y) && blocked(goal.x, goal.y - 1) && blocked(goal.x + 1, goal.y) &&
      blocked(goal.x, goal.y + 1))
    return false;

  int16_t d = max_axis_distance(goal.x, goal.y, start.x, start.y);
  // Near goals get single steps, with a wider range in combat. Beyond that, double steps need
  // fewer nodes for the distance, and the cost limit rises from 32 to 48 cells.
  if (d <= 4 || (in_combat() && d <= 6)) {
    rules.step = 1;
    rules.cost_limit = 32;
  } else {
    rules.step = 2;
    rules.cost_limit = 48;
  }
  if (d >= 36) return false;
  if (same(goal, start)) {
    path_buffer[0] = location{goal.x * 64, goal.y * 64};
    path_count = 1;
    return true;
  }
  // The search never tests the start cell itself, only the steps away from it, so a blocked start
  // is first moved to a free neighbour.
  if (any_passability_cell_blocked(int16_t(start.x), int16_t(start.y), w, h, plane)) {
    bool found = false;
    for (int16_t k = 0; k < 8 && !found; k++) {
      location next = step_in_direction(start.x, start.y, k, 1);
      if (any_passability_cell_blocked(int16_t(next.x), int16_t(next.y), w, h, plane)) continue;
      start = next;
      found = true;
    }
    if (!found) return false;
  }
  if (!run_search(rules, start)) {
    path_count = 0;
    return false;
  }
  location last = path_buffer[path_count - 1];
  // After double steps the last cell may only lie beside the goal, so the goal is added, if the
  // buffer still has room.
  if (!same(last, goal)) {
    if (path_count >= path_buffer_length) {
      path_count = 0;
      return false;
    }
    path_buffer[path_count++] = goal;
  }
  for (int k = 0; k < path_count; k++) {
    path_buffer[k].x *= 64;
    path_buffer[k].y *= 64;
  }
  return true;
}

// Routes over navigation points instead of cells: each end is replaced by its nearest point, and
// the result leads from point to point, without the exact start and goal.
inline bool find_nav_route(int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y,
                    int16_t explored_only) {
  clear_search();
  if (cutscene_mode) explored_only = 0;
  // A negative index means that no point was found for that end, and then there is no route.
  int16_t a = nearest_nav_point(start_x, start_y, char(explored_only));
  int16_t b = nearest_nav_point(goal_x, goal_y, char(explored_only));
  if (a < 0 || b < 0) return false;
  if (a != b) {
    search_rules rules;
    rules.cells = false;
    rules.goal = location{b, 0};
    rules.explored_only = char(explored_only);
    if (!run_search(rules, location{a, 0})) {
      path_count = 0;
      return false;
    }
  } else {
    // Both ends share one point, so the route is that point alone and no search is run.
    path_buffer[0] = location{b, 0};
    path_count = 1;
  }
  for (int k = 0; k < path_count; k++) {
    location tile = nav_tile(path_buffer[k].x);
    // A tile is 256 map units wide and the point lies 64 units into it: tile 5 gives 256 * 5 + 64
    // = 1344.
    path_buffer[k] = location{256 * tile.x + 64, 256 * tile.y + 64};
  }
  return true;
}

}  // namespace path_reference

#include "core/path_finder.h"

#include <algorithm>
#include <cstdlib>

#include "core/blockage.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/vision.h"
#include "core/zone.h"

// Directions 0-4 and 60-63 point toward smaller y: step code 0, facing 7.
const uint8_t direction_to_facing[64] = {
    0, 0, 0, 0, 0,                    // 0-4
    1, 1, 1, 1, 1, 1, 1,              // 5-11
    2, 2, 2, 2, 2, 2, 2, 2, 2,        // 12-20
    3, 3, 3, 3, 3, 3, 3,              // 21-27
    4, 4, 4, 4, 4, 4, 4, 4, 4,        // 28-36
    5, 5, 5, 5, 5, 5, 5,              // 37-43
    6, 6, 6, 6, 6, 6, 6, 6, 6,        // 44-52
    7, 7, 7, 7, 7, 7, 7,              // 53-59
    0, 0, 0, 0};                      // 60-63

const uint8_t facing_of_direction[64] = {
    7, 7, 7, 7, 7,
    0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2,
    3, 3, 3, 3, 3, 3, 3, 3, 3,
    4, 4, 4, 4, 4, 4, 4,
    5, 5, 5, 5, 5, 5, 5, 5, 5,
    6, 6, 6, 6, 6, 6, 6,
    7, 7, 7, 7};

path_node_list_record path_open_list;
path_node_list_record path_closed_list;
location path_trace[path_trace_length];
location path_buffer[path_buffer_length];
int16_t path_count = 0;

namespace {

constexpr int accepted_node_limit = 10000;
constexpr int trace_step_limit = 100;

bool same(location a, location b) { return a.x == b.x && a.y == b.y; }

// The open and closed lists keep the order rules of flat lists, on which the
// choice among equal routes rests: a new node goes last, a better one takes
// the old one's slot, a removed node's slot gets the last node, and the next
// node searched is the first slot of the lowest total cost. Two aids make
// each step cheap: an index from node to slot, and a heap of the open slots
// ordered by (total cost, slot), which picks that same first slot.
// A cell search stays within 48 cells of its start (its cost limit), so the
// index covers the 128 x 128 cells round the start; a place outside it, or a
// navigation point past 127 x 128, is searched for in full.
constexpr int index_side = 128;
struct node_slots {
  uint16_t search = 0;  // stale unless this is the current search
  int16_t open = -1;
  int16_t closed = -1;
};
node_slots node_index[index_side * index_side];
uint16_t search_number = 0;
// A navigation point linked to itself is closed while it is open again, and
// can be closed twice: from then on the closed list is searched in full.
bool closed_has_copies = false;
uint32_t open_heap[path_list_length];  // keys of the open slots
int16_t heap_place[path_list_length];  // where each open slot sits in open_heap
bool cell_keys = true;
location index_origin;

// Called for every neighbour of every node: kept inline.
[[gnu::always_inline]] inline int key_of(location at) {
  if (!cell_keys) return at.y == 0 && uint32_t(at.x) < uint32_t(index_side * index_side) ? at.x : -1;
  uint32_t x = uint32_t(at.x - index_origin.x), y = uint32_t(at.y - index_origin.y);
  if (x >= uint32_t(index_side) || y >= uint32_t(index_side)) return -1;
  return int(x * index_side + y);
}

void new_search(bool cells, location start) {
  cell_keys = cells;
  index_origin = location{start.x - index_side / 2, start.y - index_side / 2};
  closed_has_copies = false;
  if (++search_number == 0) {
    for (node_slots& n : node_index) n.search = 0;
    search_number = 1;
  }
}

// The slots of a place in this search; null when it has no index entry.
[[gnu::always_inline]] inline node_slots* slots_of(location at) {
  int k = key_of(at);
  if (k < 0) return nullptr;
  node_slots& n = node_index[k];
  if (n.search != search_number) n = node_slots{search_number, -1, -1};
  return &n;
}

int find_in(const path_node_list_record& list, location at) {
  for (int i = 0; i < list.count; i++)
    if (same(list.nodes[i].node_loc, at)) return i;
  return -1;
}

int find_open(location at) {
  node_slots* n = slots_of(at);
  return n ? n->open : find_in(path_open_list, at);
}

int find_closed(location at) {
  node_slots* n = slots_of(at);
  return n && !closed_has_copies ? n->closed : find_in(path_closed_list, at);
}

int open_heap_count = 0;

// A heap entry: total cost above, slot below, so that one comparison orders both.
uint32_t heap_key(int16_t slot) {
  return uint32_t(path_open_list.nodes[slot].total_cost + 32768) << 16 | uint16_t(slot);
}

void heap_put(int at, uint32_t key) {
  open_heap[at] = key;
  heap_place[key & 0xFFFF] = int16_t(at);
}

void heap_up(int at, uint32_t key) {
  while (at > 0) {
    int parent = (at - 1) / 2;
    if (open_heap[parent] <= key) break;
    heap_put(at, open_heap[parent]);
    at = parent;
  }
  heap_put(at, key);
}

void heap_pop() {
  uint32_t key = open_heap[--open_heap_count];
  int at = 0;
  for (;;) {
    int child = 2 * at + 1;
    if (child >= open_heap_count) break;
    if (child + 1 < open_heap_count && open_heap[child + 1] < open_heap[child]) child++;
    if (key <= open_heap[child]) break;
    heap_put(at, open_heap[child]);
    at = child;
  }
  if (open_heap_count > 0) heap_put(at, key);
}

void open_add(const path_node_record& node) {
  int16_t slot = path_open_list.count++;
  path_open_list.nodes[slot] = node;
  if (node_slots* n = slots_of(node.node_loc)) n->open = slot;
  heap_up(open_heap_count++, heap_key(slot));
}

// A node of the same place whose cost is no higher: its total is no higher either.
void open_replace(int16_t slot, const path_node_record& node) {
  path_open_list.nodes[slot] = node;
  heap_up(heap_place[slot], heap_key(slot));
}

// Takes out the node of the lowest total, the first of them by slot.
path_node_record open_take_best() {
  int16_t slot = int16_t(open_heap[0] & 0xFFFF);
  path_node_record best = path_open_list.nodes[slot];
  heap_pop();
  if (node_slots* n = slots_of(best.node_loc)) n->open = -1;
  int16_t last = --path_open_list.count;
  if (slot == last) return best;
  path_open_list.nodes[slot] = path_open_list.nodes[last];
  if (node_slots* n = slots_of(path_open_list.nodes[slot].node_loc)) n->open = slot;
  // The last node's key only fell: the same total at a lower slot.
  heap_up(heap_place[last], heap_key(slot));
  return best;
}

void closed_add(const path_node_record& node) {
  int16_t slot = path_closed_list.count++;
  path_closed_list.nodes[slot] = node;
  if (node_slots* n = slots_of(node.node_loc)) {
    if (n->closed >= 0) closed_has_copies = true;
    n->closed = slot;
  }
}

void closed_remove(int16_t slot) {
  if (node_slots* n = slots_of(path_closed_list.nodes[slot].node_loc)) n->closed = -1;
  int16_t last = --path_closed_list.count;
  if (slot == last) return;
  path_closed_list.nodes[slot] = path_closed_list.nodes[last];
  if (node_slots* n = slots_of(path_closed_list.nodes[slot].node_loc)) n->closed = slot;
}

void clear_search() {
  path_open_list.count = 0;
  path_closed_list.count = 0;
  open_heap_count = 0;
  path_count = 0;
}

// What the two searches do differently.
struct search_rules {
  bool cells = true;  // cell search, else navigation points
  location goal;
  int16_t step = 1;
  int16_t cost_limit = 32;  // whole cells
  RECT boundary{};          // cells, right and bottom excluded
  int16_t w = 1, h = 1, plane = 1;
  char explored_only = 0;
};

location nav_tile(int32_t point) { return loaded_zone.nav_points[point].where; }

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

// The block swept by the footprint stepping from one cell to the next. Inside
// the grid its cells are read a byte of eight columns at a time.
bool step_blocked(const search_rules& rules, location from, location to) {
  int32_t x1 = std::min(to.x, from.x), y1 = std::min(to.y, from.y);
  int32_t x2 = std::max(from.x, to.x) + rules.w, y2 = std::max(from.y, to.y) + rules.h;
  if (x1 < 0 || y1 < 0 || x2 > passability_cells || y2 > passability_cells)
    return any_passability_cell_blocked(int16_t(x1), int16_t(y1), int16_t(x2 - x1), int16_t(y2 - y1), rules.plane);
  const uint8_t* plane = passability_grid[rules.plane != 0 ? passability_static_plane : passability_full_plane];
  // Bits n..7 of a byte, and bits 0..n-1: the first column keeps the bits
  // from x1 on, the last those below x2.
  static constexpr uint8_t from_bit[8] = {0xFF, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80};
  static constexpr uint8_t below_bit[9] = {0x00, 0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};
  const int32_t first = x1 / 8, last = (x2 - 1) / 8;
  for (int32_t column = first; column <= last; column++) {
    uint8_t mask = column == first ? from_bit[x1 & 7] : 0xFF;
    if (column == last) mask &= below_bit[x2 - last * 8];
    const uint8_t* bytes = plane + column * passability_cells;
    for (int32_t y = y1; y < y2; y++)
      if (bytes[y] & mask) return true;
  }
  return false;
}

// The neighbour k of a node, false when there is none.
bool neighbour_of(const search_rules& rules, const path_node_record& current, int k,
                  location& at, int16_t& cost) {
  if (rules.cells) {
    at = step_in_direction(current.node_loc.x, current.node_loc.y, int16_t(k), rules.step);
    int16_t straight = int16_t(16 * rules.step);
    cost = (k & 1) ? int16_t(distance_table[straight][straight]) : straight;
    return true;
  }
  int16_t link = loaded_zone.nav_points[current.node_loc.x].links[k];
  if (link < 0 || link >= nav_point_count) return false;
  location tile = nav_tile(link);
  if (rules.explored_only && !is_tile_explored(tile.x, tile.y)) return false;
  at = location{link, 0};
  cost = int16_t(get_approx_distance(nav_tile(current.node_loc.x), tile));
  return true;
}

// Follows the parents back from the node that reached the goal; the route
// goes into path_buffer start end first, still in nodes.
bool trace_route(const path_node_record& last, location start) {
  int n = 1;
  path_trace[1] = last.node_loc;
  location tracing = last.parent_loc;
  for (;;) {
    if (++n > trace_step_limit) return false;
    if (same(tracing, start)) {
      path_trace[n] = start;
      break;
    }
    int i = find_closed(tracing);
    const path_node_record* node = nullptr;
    if (i >= 0) {
      node = &path_closed_list.nodes[i];
    } else {
      i = find_open(tracing);
      if (i < 0) return false;
      node = &path_open_list.nodes[i];
    }
    path_trace[n] = tracing;
    tracing = node->parent_loc;
  }
  if (n > path_buffer_length) return false;
  for (int k = 0; k < n; k++) path_buffer[k] = path_trace[n - k];
  path_count = int16_t(n);
  return true;
}

bool run_search(const search_rules& rules, location start) {
  new_search(rules.cells, start);
  path_node_record first;
  first.node_loc = start;
  first.parent_loc = start;
  first.estimate = estimate_of(rules, start);
  first.total_cost = first.estimate;
  open_add(first);
  int accepted = 0;
  while (path_open_list.count > 0) {
    if (accepted >= accepted_node_limit) return false;
    path_node_record current = open_take_best();
    if (goal_reached(rules, current.node_loc)) {
      if (!trace_route(current, start)) return false;
      return true;
    }
    for (int k = 0; k < 8; k++) {
      location at;
      int16_t step_cost = 0;
      if (!neighbour_of(rules, current, k, at, step_cost)) continue;
      int16_t cost_so_far = int16_t(current.cost_so_far + step_cost);
      if (rules.cells &&
          ((cost_so_far >> 4) >= rules.cost_limit || at.x < rules.boundary.left || at.x >= rules.boundary.right ||
           at.y < rules.boundary.top || at.y >= rules.boundary.bottom))
        continue;
      // The lists before the sweep: most neighbours are already reached more cheaply.
      node_slots* slots = slots_of(at);
      int open = slots ? slots->open : find_in(path_open_list, at);
      if (open >= 0 && path_open_list.nodes[open].cost_so_far < cost_so_far) continue;
      int closed = slots && !closed_has_copies ? slots->closed : find_in(path_closed_list, at);
      if (closed >= 0 && path_closed_list.nodes[closed].cost_so_far < cost_so_far) continue;
      if (rules.cells && step_blocked(rules, current.node_loc, at)) continue;
      accepted++;
      path_node_record node;
      node.node_loc = at;
      node.parent_loc = current.node_loc;
      node.cost_so_far = cost_so_far;
      node.estimate = estimate_of(rules, at);
      node.total_cost = int16_t(cost_so_far + node.estimate);
      for (; closed >= 0; closed = find_closed(at)) closed_remove(int16_t(closed));
      if (path_open_list.count >= path_list_length) return false;
      if (open >= 0)
        open_replace(int16_t(open), node);
      else
        open_add(node);
    }
    if (path_closed_list.count >= path_list_length) {
      if (path_open_list.count < path_list_length)
        path_open_list.nodes[path_open_list.count++] = current;
      return false;
    }
    closed_add(current);
  }
  return false;
}

}  // namespace

void clear_path_node(path_node_record& node) { node = path_node_record(); }

location step_in_direction(int32_t x, int32_t y, int16_t d, int32_t n) {
  static const int8_t step_x[8] = {0, -1, -1, -1, 0, 1, 1, 1};
  static const int8_t step_y[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  location l{x, y};
  if (d < 0 || d > 7) return l;
  l.x += step_x[d] * n;
  l.y += step_y[d] * n;
  return l;
}

bool find_path(int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y, int16_t w,
               int16_t h, int16_t plane) {
  clear_search();
  search_rules rules;
  rules.w = w;
  rules.h = h;
  rules.plane = plane;
  const short_rect& b = loaded_zone.walking_boundary;
  SetRect(&rules.boundary, b.left * 4, b.top * 4, b.right * 4 + 4, b.bottom * 4 + 4);

  location start{start_x / 64, start_y / 64};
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

int16_t nearest_nav_point(int32_t x, int32_t y, char explored_only) {
  location t = fine_to_tile(x, y);
  for (int16_t mode = 1; mode >= 0; mode--) {
    int16_t best = -1;
    int best_distance = 0;
    for (int16_t n = 0; n < nav_point_count; n++) {
      const nav_point_record& p = loaded_zone.nav_points[n];
      if (p.in_use <= 0) continue;
      if (max_axis_distance(p.where.x, p.where.y, t.x, t.y) > 8) continue;
      if (explored_only && !is_tile_explored(p.where.x, p.where.y)) continue;
      if (is_segment_blocked(256 * p.where.x + 128, 256 * p.where.y + 128, x, y, mode, 0)) continue;
      int distance = get_distance(p.where, t);
      if (best < 0 || distance < best_distance) {
        best = n;
        best_distance = distance;
      }
    }
    if (best >= 0) return best;
  }
  return -1;
}

bool find_nav_route(int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y,
                    int16_t explored_only) {
  clear_search();
  if (cutscene_mode) explored_only = 0;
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
    path_buffer[0] = location{b, 0};
    path_count = 1;
  }
  for (int k = 0; k < path_count; k++) {
    location tile = nav_tile(path_buffer[k].x);
    path_buffer[k] = location{256 * tile.x + 64, 256 * tile.y + 64};
  }
  return true;
}

// The cell path finder on random grids, near goals (2-10 cells, single steps
// for most) and far ones (11-35 cells, double steps), three ways on the same
// requests: the game's search (game), the flat-list search it replaced
// (flat_list_reference, bench/path_finder_reference.h, which finds the very
// same routes), and a textbook A* over a binary heap with a cost table and a
// closed flag per cell (binary_heap_reference) under the same rules: steps,
// costs, estimate, cost limit, walking boundary, footprint sweep and goal
// test. Ratios: game time over each reference's.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <algorithm>
#include <vector>

#include "bench/path_finder_reference.h"
#include "bench/path_grids.h"
#include "core/geometry.h"
#include "core/path_finder.h"
#include "core/scenario_library.h"

namespace {

// ---- The textbook search -------------------------------------------------

constexpr int side = 272;
// A record counts only while its search stamp equals textbook_search. Raising that number makes
// all 272 * 272 = 73984 records stale at once, so a new search need not clear the table.
struct cell_state {
  uint32_t search = 0;
  int16_t cost = 0;
  bool closed = false;
  location parent;
};
cell_state cell_states[side * side];
uint32_t textbook_search = 0;
using queued = std::pair<int, int>;  // total cost, cell key
std::vector<queued> open;  // a binary heap, lowest total on top; its storage is kept between searches

// The pop in textbook_search_cells undoes this with / and %: cell (3, 5) gives 3 * 272 + 5 = 821,
// and 821 / 272 = 3, rest 5. That works only for cells that pass key_ok.
int key(location c) { return c.x * side + c.y; }
bool key_ok(location c) { return c.x >= 0 && c.y >= 0 && c.x < side && c.y < side; }

// Resets a stale record on first touch. The cost starts at INT16_MAX so that the first real cost
// is lower, and the parent starts as the cell itself.
cell_state& state_of(location c) {
  cell_state& s = cell_states[key(c)];
  if (s.search != textbook_search) s = cell_state{textbook_search, INT16_MAX, false, c};
  return s;
}

// The footprint's sweep from one cell to the next, read as the game's search
// reads it: a byte of eight columns at a time inside the grid.
bool sweep_blocked(location from, location to, int16_t w, int16_t h, int16_t plane) {
  // The box that holds the footprint at both ends, far edges excluded. A 1 x 1 footprint going
  // from (10, 10) to (12, 12) gives 10 to 13 on both axes, so nine cells are tested.
  int32_t x1 = std::min(to.x, from.x), y1 = std::min(to.y, from.y);
  int32_t x2 = std::max(from.x, to.x) + w, y2 = std::max(from.y, to.y) + h;
  // The byte reads below index the grid directly, so a box that sticks out of it must go to the
  // shared function instead.
  if (x1 < 0 || y1 < 0 || x2 > passability_cells || y2 > passability_cells)
    return any_passability_cell_blocked(int16_t(x1), int16_t(y1), int16_t(x2 - x1), int16_t(y2 - y1), plane);
  const uint8_t* grid = passability_grid[plane != 0 ? passability_static_plane : passability_full_plane];
  // from_bit keeps the columns from x1 on in the first byte, below_bit those before x2 in the
  // last. For x1 = 6 and x2 = 9 the masks are 0xC0 (cells 6 and 7) and 0x01 (cell 8). When both
  // ends fall in one byte, both masks apply to it.
  static constexpr uint8_t from_bit[8] = {0xFF, 0xFE, 0xFC, 0xF8, 0xF0, 0xE0, 0xC0, 0x80};
  static constexpr uint8_t below_bit[9] = {0x00, 0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF};
  const int32_t first = x1 / 8, last = (x2 - 1) / 8;
  for (int32_t column = first; column <= last; column++) {
    uint8_t mask = column == first ? from_bit[x1 & 7] : 0xFF;
    // The index runs from 1 to 8, as last comes from x2 - 1; that is why below_bit has nine
    // entries.
    if (column == last) mask &= below_bit[x2 - last * 8];
    const uint8_t* bytes = grid + column * passability_cells;
    for (int32_t y = y1; y < y2; y++)
      if (bytes[y] & mask) return true;
  }
  return false;
}

// Leaves the route in path_buffer, start first and still in cells; textbook_find_path turns it
// into map units. On false, the caller must not use path_buffer.
bool textbook_search_cells(location start, location goal, int16_t step, int16_t cost_limit, const RECT& boundary,
                           int16_t w, int16_t h, int16_t plane) {
  textbook_search++;
  auto estimate = [&](location at) {
    // Zero exactly where the goal test below succeeds. The factor 16 matches the step costs, where
    // a straight step of one cell costs 16.
    if (max_axis_distance(at.x, at.y, goal.x, goal.y) < step) return 0;
    return 16 * get_approx_distance(at, goal);
  };
  const std::greater<queued> later;
  open.clear();
  if (!key_ok(start)) return false;
  state_of(start).cost = 0;
  open.push_back({estimate(start), key(start)});
  int accepted = 0;
  bool found = false;
  location last{};
  // The limit is looked at once per popped entry, so the last node expanded may take accepted a
  // little past 10000.
  while (!open.empty() && accepted < 10000) {
    // With std::greater the lowest pair moves to the back; equal totals go by the lower cell key.
    std::pop_heap(open.begin(), open.end(), later);
    location at{open.back().second / side, open.back().second % side};
    open.pop_back();
    cell_state& here = state_of(at);
    // A cell whose cost was lowered is in the heap more than once. The cheapest entry comes out
    // first and closes it, and the older ones are dropped here.
    if (here.closed) continue;
    here.closed = true;
    // With double steps a cell next to the goal is enough, since a step of two can pass over the
    // goal itself. With single steps only the goal cell passes.
    if (max_axis_distance(at.x, at.y, goal.x, goal.y) < step) {
      found = true;
      last = at;
      break;
    }
    for (int k = 0; k < 8; k++) {
      location next = step_in_direction(at.x, at.y, int16_t(k), step);
      int16_t straight = int16_t(16 * step);
      // Odd directions move along both axes and take their cost from distance_table; even ones
      // cost 16 or 32.
      int16_t cost = int16_t(here.cost + ((k & 1) ? distance_table[straight][straight] : straight));
      // The shift turns the cost back into whole cells: with a limit of 32, a cost of 511 gives 31
      // and passes, 512 gives 32 and is refused.
      if ((cost >> 4) >= cost_limit || next.x < boundary.left || next.x >= boundary.right || next.y < boundary.top ||
          next.y >= boundary.bottom)
        continue;
      if (sweep_blocked(at, next, w, h, plane)) continue;
      // state_of indexes the table without a check, so cells outside it must be dropped first.
      if (!key_ok(next)) continue;
      cell_state& there = state_of(next);
      // Equal costs keep the earlier parent and closed cells stay closed, unlike in
      // path_reference, where an equal cost replaces the known node.
      if (there.closed || there.cost <= cost) continue;
      there.cost = cost;
      there.parent = at;
      accepted++;
      open.push_back({cost + estimate(next), key(next)});
      std::push_heap(open.begin(), open.end(), later);
    }
  }
  if (!found) return false;
  int n = 0;
  location trace[path_buffer_length];
  // Runs from the goal end back to the start, so the copy below turns the order round.
  for (location at = last;; at = state_of(at).parent) {
    if (n >= path_buffer_length) return false;
    trace[n++] = at;
    if (at.x == start.x && at.y == start.y) break;
  }
  for (int k = 0; k < n; k++) path_buffer[k] = trace[n - 1 - k];
  path_count = int16_t(n);
  return true;
}

// find_path's own set-up around the textbook search.
bool textbook_find_path(int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y, int16_t w, int16_t h,
                        int16_t plane) {
  path_count = 0;
  RECT boundary;
  const short_rect& b = loaded_zone.walking_boundary;
  // The boundary is in units of four cells with its right and bottom included; the added 4 makes
  // those edges exclusive, so 0 to 31 becomes cells 0 to 128.
  SetRect(&boundary, b.left * 4, b.top * 4, b.right * 4 + 4, b.bottom * 4 + 4);
  location start{start_x / 64, start_y / 64};
  // The start is rounded down to a cell corner, which the footprint must be able to reach in a
  // straight line. Failing that, the next corner on both axes is tried: x = 130 tries 128, then
  // 192.
  if (!can_box_move_straight(start_x, start_y, start.x * 64, start.y * 64, int16_t(64 * w), int16_t(64 * h), 1)) {
    start.x++;
    start.y++;
    if (!can_box_move_straight(start_x, start_y, start.x * 64, start.y * 64, int16_t(64 * w), int16_t(64 * h), 1))
      return false;
  }
  location goal{goal_x / 64, goal_y / 64};
  if (!in_walking_boundary(goal.x * 64, goal.y * 64)) return false;
  auto blocked = [plane](int32_t cx, int32_t cy) { return is_passability_cell_blocked(int16_t(cx), int16_t(cy), plane); };
  if (blocked(goal.x, goal.y)) return false;
  // A goal closed in on its four sides is given up before any search; diagonal neighbours do not
  // count.
  if (blocked(goal.x - 1, goal.y) && blocked(goal.x, goal.y - 1) && blocked(goal.x + 1, goal.y) &&
      blocked(goal.x, goal.y + 1))
    return false;
  int16_t d = max_axis_distance(goal.x, goal.y, start.x, start.y);
  bool single = d <= 4 || (in_combat() && d <= 6);
  if (d >= 36) return false;
  if (goal.x == start.x && goal.y == start.y) {
    path_buffer[0] = location{goal.x * 64, goal.y * 64};
    path_count = 1;
    return true;
  }
  // A footprint that does not fit at the start cell begins from the first of the eight neighbours
  // where it does.
  if (any_passability_cell_blocked(int16_t(start.x), int16_t(start.y), w, h, plane)) {
    bool moved = false;
    for (int16_t k = 0; k < 8 && !moved; k++) {
      location next = step_in_direction(start.x, start.y, k, 1);
      if (any_passability_cell_blocked(int16_t(next.x), int16_t(next.y), w, h, plane)) continue;
      start = next;
      moved = true;
    }
    if (!moved) return false;
  }
  if (!textbook_search_cells(start, goal, int16_t(single ? 1 : 2), int16_t(single ? 32 : 48), boundary, w, h,
                             plane)) {
    path_count = 0;
    return false;
  }
  location last = path_buffer[path_count - 1];
  // Happens only after double steps, which may end beside the goal; the goal cell is then added as
  // the last point.
  if (last.x != goal.x || last.y != goal.y) {
    if (path_count >= path_buffer_length) return false;
    path_buffer[path_count++] = goal;
  }
  for (int k = 0; k < path_count; k++) path_buffer[k] = location{path_buffer[k].x * 64, path_buffer[k].y * 64};
  return true;
}

// ---- The work ------------------------------------------------------------

constexpr int grid_count = 16;
constexpr int requests_per_grid = 32;

// Entries with the same index belong together: requests[g] is run on grids[g].
struct work {
  std::vector<std::vector<uint8_t>> grids;
  std::vector<std::vector<path_grids::route_request>> requests;
};

// Builds the grids and requests for a distance range once and keeps them, under keys such as 210
// for 2 to 10 and 1135 for 11 to 35. The reference returned holds only until a call adds another
// range, as the vector may then move its elements.
const work& work_of(int nearest, int farthest) {
  static std::vector<std::pair<int, work>> made;
  for (auto& m : made)
    if (m.first == nearest * 100 + farthest) return m.second;
  init_angle_tables();
  construct_scen_library();
  construct_scen_library_2();
  clear_blockage_arrays();
  work w;
  for (uint32_t seed = 1; seed <= grid_count; seed++) {
    path_grids::draw_grid(seed);
    // draw_grid writes into the global grid, so its bytes are copied out before the next seed
    // overwrites them.
    w.grids.emplace_back(reinterpret_cast<uint8_t*>(passability_grid),
                         reinterpret_cast<uint8_t*>(passability_grid) + sizeof passability_grid);
    w.requests.push_back(path_grids::requests(seed, requests_per_grid, nearest, farthest));
  }
  made.emplace_back(nearest * 100 + farthest, std::move(w));
  return made.back().second;
}

template <typename Search>
void run(benchmark::State& state, Search search) {
  const work& w = work_of(int(state.range(0)), int(state.range(1)));
  int found = 0;
  for (auto _ : state) {
    for (size_t g = 0; g < w.grids.size(); g++) {
      state.PauseTiming();
      std::memcpy(passability_grid, w.grids[g].data(), sizeof passability_grid);
      // work keeps only the passability bytes, so the boundary is set here for each grid, the same
      // one for all.
      init_short_rect(loaded_zone.walking_boundary, 0, 0, 31, 31);
      state.ResumeTiming();
      for (const path_grids::route_request& r : w.requests[g])
        found += search(r.start_x, r.start_y, r.goal_x, r.goal_y, r.w, r.h, r.plane);
    }
  }
  // Routes found in one pass over all 16 * 32 = 512 requests, which lets the searches be compared
  // by result as well as by time.
  state.counters["routes_found"] = benchmark::Counter(double(found) / double(state.iterations()));
  state.SetItemsProcessed(int64_t(state.iterations()) * grid_count * requests_per_grid);
}

void game(benchmark::State& state) { run(state, find_path); }
void flat_list_reference(benchmark::State& state) { run(state, path_reference::find_path); }
void binary_heap_reference(benchmark::State& state) { run(state, textbook_find_path); }

// The two ranges are the nearest and farthest goal distance in cells; 35 is the largest that the d
// >= 36 test lets through.
BENCHMARK(game)->Args({2, 10})->Args({11, 35});
BENCHMARK(flat_list_reference)->Args({2, 10})->Args({11, 35});
BENCHMARK(binary_heap_reference)->Args({2, 10})->Args({11, 35});

}  // namespace

BENCHMARK_MAIN();

// The path finder: an A* search over the 64-unit cells of the passability
// grid for short routes, and the same search over the zone's navigation
// points for long ones. Both write the route found into path_buffer, which
// the caller copies at once; no state is kept between searches.
#pragma once
#include <cstdint>

#include "core/geometry.h"

// One node of a search: a cell (cx, cy), or (navigation point, 0).
struct path_node_record {
  location node_loc;
  location parent_loc;  // the start node is its own parent
  int16_t estimate = 0;
  int16_t cost_so_far = 0;  // sixteenths of a cell, or tiles for navigation points
  int16_t total_cost = 0;
  int16_t unused = 0;
};
void clear_path_node(path_node_record& node);

constexpr int path_list_length = 640;
constexpr int path_trace_length = 102;
constexpr int path_buffer_length = 64;

// Unordered; removing an entry moves the last one into its slot.
struct path_node_list_record {
  path_node_record nodes[path_list_length];
  int16_t count = 0;
};

extern path_node_list_record path_open_list;
extern path_node_list_record path_closed_list;
extern location path_trace[path_trace_length];  // from 1, goal end first
extern location path_buffer[path_buffer_length];  // map units, start end first
extern int16_t path_count;

// The step code d of step_in_direction that points the same way as direction d.
extern const uint8_t direction_to_facing[64];
// A creature's facing 0..7 toward direction d.
extern const uint8_t facing_of_direction[64];

// (x, y) moved n map units along compass step d: 0 toward smaller y, 2 toward
// smaller x, 4 toward larger y, 6 toward larger x, odd d diagonal. Any other
// d leaves the point where it is.
location step_in_direction(int32_t x, int32_t y, int16_t d, int32_t n);

// start is the top-left corner of the footprint in map units, w and h the
// footprint in cells; plane 1 static (walls and objects), 0 full (creatures
// too). On success path_buffer holds cell corners from the start cell to the
// goal cell.
bool find_path(int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y, int16_t w,
               int16_t h, int16_t plane);
// On success path_buffer holds one point per navigation point, at
// (256 tx + 64, 256 ty + 64) of its tile, nearest the start first.
bool find_nav_route(int32_t start_x, int32_t start_y, int32_t goal_x, int32_t goal_y,
                    int16_t explored_only);
// The nearest navigation point within 8 tiles that can be walked to in a
// straight line, else one that can be seen; -1 when none.
int16_t nearest_nav_point(int32_t x, int32_t y, char explored_only);

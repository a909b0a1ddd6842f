// Map geometry shared by every subsystem: points, map positions, directions.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/windows_types.h"

// A point in map units (256 to a tile) or in screen pixels.
struct location {
  int32_t x = 0;
  int32_t y = 0;
};
static_assert(sizeof(location) == 8);

// Where a thing stands on the map; part of every saved creature, object,
// item, missile, effect and ground mark, so its layout is a file format.
struct map_position_record {
  location point;       // top-left corner of box
  location tile;        // point >> 8, rounding toward minus infinity
  int16_t speed = 0;    // map units per motion step
  int16_t step_x = 0;
  int16_t step_y = 0;
  int16_t direction = 0;  // 0..63
  RECT box;
  RECT screen_box;
};
static_assert(sizeof(map_position_record) == 56);
static_assert(offsetof(map_position_record, tile) == 8);
static_assert(offsetof(map_position_record, speed) == 16);
static_assert(offsetof(map_position_record, direction) == 22);
static_assert(offsetof(map_position_record, box) == 24);
static_assert(offsetof(map_position_record, screen_box) == 40);

// ---------------------------------------------------------------------------
// Points. Setters and offsets cut their values to signed 16 bits: every map
// and screen coordinate of the game fits.

void clear_location(location& l);
void construct_location(location& l);
void init_location(location& l, int x, int y);
void set_location(location& l, int x, int y);
void set_location_none(location& l);  // (-1, -1)
void set_location_zero(location& l);
void offset_location(location& l, int dx, int dy);
void snap_location(location& l);  // down to a multiple of 64 (one movement cell)
bool same_point(int x1, int y1, int x2, int y2);

// ---------------------------------------------------------------------------
// Distances.

int get_distance(int x1, int y1, int x2, int y2);         // Euclidean, rounded down
int get_approx_distance(int x1, int y1, int x2, int y2);  // from distance_table, no root
int16_t max_axis_distance(int x1, int y1, int x2, int y2);
inline int get_distance(location a, location b) { return get_distance(a.x, a.y, b.x, b.y); }
inline int get_approx_distance(location a, location b) {
  return get_approx_distance(a.x, a.y, b.x, b.y);
}

// ---------------------------------------------------------------------------
// Rectangles. Empty when top >= bottom or right <= left; right and bottom are
// exclusive for point tests.

int rect_width(const RECT& r);
int rect_height(const RECT& r);
RECT rect_to_origin(const RECT& r);
bool rect_is_empty(const RECT& r);
bool rects_overlap(const RECT& a, const RECT& b);  // touching edges do not overlap
bool rects_intersect(const RECT& a, const RECT& b);
RECT intersect_rect(const RECT& a, const RECT& b);  // (0, 0, 0, 0) when they do not meet
RECT union_rect(const RECT& a, const RECT& b);      // an empty input is ignored
bool rect_inside(const RECT& a, const RECT& b);     // a inside b, edges included
int16_t rect_gap(const RECT& a, const RECT& b);     // larger axis gap, 0 when overlapping
bool join_adjacent_rects(const RECT& a, const RECT& b, RECT& out);
void center_rect_at(RECT& r, int x, int y);
location rect_center(const RECT& r);
void center_rect_in_rect(RECT& r, const RECT& bounds);
void keep_rect_inside(RECT& r, int left, int top, int right, int bottom);
void keep_rect_inside(RECT& r, const RECT& bounds);
bool rect_on_screen(const RECT& r);
// Alignments 0..7 go round the anchor from above toward the left: above,
// above left, left, below left, below, below right, right, above right.
// Any other alignment leaves it at the anchor's top-left corner.
RECT place_rect_at_anchor(const RECT& anchor, int w, int h, int alignment, int gap);
// True when the thing on map box r1 stands in front of the one on r2 and so
// is drawn after it.
bool spans_overlap(const RECT& r1, const RECT& r2);
bool segment_crosses_rect(int x1, int y1, int x2, int y2, const RECT& r);
// The end point moved `along` the ray from (x1, y1) to (x2, y2) and `across` it.
location offset_point_along_ray(int x1, int y1, int x2, int y2, int along, int across);
bool value_between(int a, int b, int c);  // c between a and b in either order, ends included
bool ranges_overlap(int a, int b, int c, int d);
void clamp_point_to_rect(location& p, int left, int top, int right, int bottom);
void shift_rect(RECT& r, int n);
RECT inset_rect_quarter(int left, int top, int right, int bottom);

// ---------------------------------------------------------------------------
// Tiles (256 map units) and point tests.

location fine_to_tile(int x, int y);
location tile_to_fine_center(int tx, int ty);
RECT tile_rect_of_tile(int tx, int ty);
RECT tile_rect_of_fine_point(int x, int y);
bool point_in_rect(int x, int y, const RECT& r);
bool point_in_rect_inclusive(int x, int y, const RECT& r);
bool packed_point_in_rect(uint32_t p, int left, int top, int right, int bottom);  // x low, y high
bool in_walking_boundary(int x, int y);
bool tile_outside_missile_area(int tx, int ty);

// ---------------------------------------------------------------------------
// Map positions. Every placement and move keeps box's top-left corner at
// point and tile at the tile of point.

void init_map_position(map_position_record& m);
void place_map_position(map_position_record& m, int x, int y, int box_w, int box_h,
                        int picture_w, int picture_h);
void move_map_position_by(map_position_record& m, int dx, int dy);
void move_map_position_to(map_position_record& m, int x, int y);
void move_rect_to(map_position_record& m, int x, int y);
void set_motion_speed(map_position_record& m, int speed);
void set_motion_direction(map_position_record& m, int direction);
void aim_at_point(map_position_record& m, int x, int y, int speed);
RECT get_moved_rect(const map_position_record& m);
location get_box_center(const map_position_record& m);
int get_box_height(const map_position_record& m);

// ---------------------------------------------------------------------------
// Directions: 64, 5.625 degrees apart; 0 toward smaller y, 16 smaller x,
// 32 larger y, 48 larger x.

extern double half_pi;
extern double pi;
extern double direction_angle[64];  // radians
extern double direction_start[64];  // where each direction's sector begins, radians
extern double direction_cos[64];
extern double direction_sin[64];
extern double degree_sin[360];
extern double degree_cos[360];
extern uint8_t distance_table[128][128];  // [i][j] = floor(sqrt(i*i + j*j))

void init_angle_tables();  // once at start-up, before anything else here
double degrees_to_radians(double degrees);
// Steps 4 and 5 of direction_between: the sector holding angle a (radians, 0..2 pi).
int direction_of_angle(double a);
int direction_between(int x1, int y1, int x2, int y2);
inline int direction_between(location a, location b) {
  return direction_between(a.x, a.y, b.x, b.y);
}
// A direction outside 0..63 is taken modulo 64.
void offset_by_direction(int distance, int direction, int16_t& dx, int16_t& dy);

// ---------------------------------------------------------------------------
// Target numbers: 0..129 a creature slot, 1000..1299 object slot n - 1000,
// anything else nothing.

bool target_number_exists(int n);
location get_target_location(int n);
int get_target_height(int n);
RECT get_target_rect(int n);
RECT get_target_screen_rect(int n);

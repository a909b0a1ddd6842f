/*
 * Does the integer geometry of the map: distances, rectangle arithmetic, tile conversion, moving
 * things about and turning offsets into one of 64 directions. Directions, motion steps and
 * approximate distances depend on tables that init_angle_tables fills, so it has to run before
 * they are used. A placed thing is moved through move_map_position_by, which keeps its point,
 * tile, map box and screen box in agreement, while changes of speed or direction recompute its
 * step through offset_by_direction. Target numbers are resolved by target_position, and the
 * lookups at the end differ in whether they also ask that the slot be in use.
 */
#include "core/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/game_window.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/projection.h"
#include "core/zone.h"
#include "creatures/creature_record.h"

// The constant zeros here are set before any run-time initializer, so they cannot wipe out the
// values that init_angle_tables stores during static initialization.
double half_pi = 0;
double pi = 0;
double direction_angle[64];
double direction_start[64];
double direction_cos[64];
double direction_sin[64];
double degree_sin[360];
double degree_cos[360];
// The largest entry, for (127, 127), is 179, so every distance fits in a byte.
uint8_t distance_table[128][128];

// ---------------------------------------------------------------------------
// Points

void clear_location(location& l) { l.x = l.y = 0; }
void construct_location(location& l) { clear_location(l); }

// Values outside the signed 16-bit range wrap: 40000 is stored as -25536.
void init_location(location& l, int x, int y) {
  l.x = int16_t(x);
  l.y = int16_t(y);
}

void set_location(location& l, int x, int y) { init_location(l, x, y); }
void set_location_none(location& l) { l.x = l.y = -1; }
void set_location_zero(location& l) { clear_location(l); }

// Only the offsets are cut to 16 bits. The sums are kept in the 32-bit fields, so repeated offsets
// can carry a point past the 16-bit range.
void offset_location(location& l, int dx, int dy) {
  l.x += int16_t(dx);
  l.y += int16_t(dy);
}

// Clearing the low six bits rounds toward minus infinity on both sides of zero: 100 becomes 64 and
// -1 becomes -64.
void snap_location(location& l) {
  l.x &= ~63;
  l.y &= ~63;
}

bool same_point(int x1, int y1, int x2, int y2) { return x1 == x2 && y1 == y2; }

// ---------------------------------------------------------------------------
// Distances

int get_distance(int x1, int y1, int x2, int y2) {
  // Widened so that far-apart points cannot overflow the sum of squares.
  const int64_t dx = int64_t(x1) - x2, dy = int64_t(y1) - y2;
  // The squares are taken in double because a difference near 2^32 would overflow even 64 bits
  // when squared.
  const double d = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
  // The limit is tested before the cast, since converting a double too large for int is undefined.
  return d >= double(INT32_MAX) ? INT32_MAX : int(d);
}

// Halves both differences together until each can index distance_table, then scales the entry back
// up by the same power of two. For differences 300 and 400, two halvings give 75 and 100, the
// table holds 125, and 125 << 2 is 500. Bits lost in halving make other results slightly low: 129
// and 0 give 128.
int get_approx_distance(int x1, int y1, int x2, int y2) {
  uint32_t dx = uint32_t(std::llabs(int64_t(x1) - x2));
  uint32_t dy = uint32_t(std::llabs(int64_t(y1) - y2));
  int n = 0;
  while (dx >= 128) {
    dx >>= 1;
    dy >>= 1;
    n++;
  }
  // By now dx is below 128 and further halving only shrinks it, so both indexes are in range after
  // this loop.
  while (dy >= 128) {
    dx >>= 1;
    dy >>= 1;
    n++;
  }
  // Shifted in 64 bits because n can reach 25, and 179 << 25 no longer fits in an int.
  const int64_t d = int64_t(distance_table[dx][dy]) << n;
  return d > INT32_MAX ? INT32_MAX : int(d);
}

// Wide, and at most 32767: points read from a file may lie anywhere.
int16_t max_axis_distance(int x1, int y1, int x2, int y2) {
  const int64_t d = std::max(std::llabs(int64_t(x2) - x1), std::llabs(int64_t(y2) - y1));
  return d > INT16_MAX ? int16_t(INT16_MAX) : int16_t(d);
}

// ---------------------------------------------------------------------------
// Rectangles

static RECT make_rect(int left, int top, int right, int bottom) {
  RECT r;
  SetRect(&r, left, top, right, bottom);
  return r;
}

int rect_width(const RECT& r) { return r.right - r.left; }
int rect_height(const RECT& r) { return r.bottom - r.top; }
RECT rect_to_origin(const RECT& r) { return make_rect(0, 0, rect_width(r), rect_height(r)); }
bool rect_is_empty(const RECT& r) { return r.top >= r.bottom || r.right <= r.left; }

// Compares edges only, so an empty rectangle strictly inside the other still counts as
// overlapping, for example x 5..5 within 0..10. rects_intersect differs there, as IntersectRect
// reports no intersection for an empty rectangle.
bool rects_overlap(const RECT& a, const RECT& b) {
  return a.right > b.left && a.left < b.right && a.top < b.bottom && a.bottom > b.top;
}

bool rects_intersect(const RECT& a, const RECT& b) {
  RECT out;
  return IntersectRect(&out, &a, &b) != FALSE;
}

RECT intersect_rect(const RECT& a, const RECT& b) {
  RECT out;
  IntersectRect(&out, &a, &b);
  return out;
}

RECT union_rect(const RECT& a, const RECT& b) {
  RECT out;
  UnionRect(&out, &a, &b);
  return out;
}

bool rect_inside(const RECT& a, const RECT& b) {
  return a.left >= b.left && a.top >= b.top && a.bottom <= b.bottom && a.right <= b.right;
}

// Takes the larger of the horizontal and vertical gaps, not the diagonal distance: 20 apart in x
// and 5 apart in y gives 20. Rectangles that merely touch pass the overlap test but still yield 0.
int16_t rect_gap(const RECT& a, const RECT& b) {
  if (rects_overlap(a, b)) return 0;
  int g = 0;
  if (b.left >= a.right) g = std::max(g, b.left - a.right);
  if (a.left >= b.right) g = std::max(g, a.left - b.right);
  if (a.top >= b.bottom) g = std::max(g, a.top - b.bottom);
  if (b.top >= a.bottom) g = std::max(g, b.top - a.bottom);
  return int16_t(g);
}

// Joins two rectangles only when they share a whole edge, so that the result covers exactly their
// two areas. On failure out is left untouched. The result is built in a local copy, so out may be
// the same object as a or b.
bool join_adjacent_rects(const RECT& a, const RECT& b, RECT& out) {
  const bool same_rows = a.top == b.top && a.bottom == b.bottom;
  const bool same_columns = a.left == b.left && a.right == b.right;
  RECT joined = a;
  if (a.right == b.left && same_rows) {
    joined.right = b.right;
  } else if (a.left == b.right && same_rows) {
    joined.left = b.left;
  } else if (a.bottom == b.top && same_columns) {
    joined.bottom = b.bottom;
  } else if (a.top == b.bottom && same_columns) {
    joined.top = b.top;
  } else {
    return false;
  }
  out = joined;
  return true;
}

// With an odd size the spare unit falls to the right or bottom: width 5 centred at x 10 covers
// 8..13.
void center_rect_at(RECT& r, int x, int y) {
  const int w = int16_t(rect_width(r)), h = int16_t(rect_height(r));
  const int left = x - w / 2, top = y - h / 2;
  r = make_rect(left, top, left + w, top + h);
}

// The shift rounds toward minus infinity, so edges -3 and 0 have their centre at -2. init_location
// then cuts the result to 16 bits.
location rect_center(const RECT& r) {
  location c;
  init_location(c, (r.left + r.right) >> 1, (r.top + r.bottom) >> 1);
  return c;
}

// A rectangle larger than the bounds sticks out on both sides: width 10 in bounds 0..4 ends up at
// -3..7.
void center_rect_in_rect(RECT& r, const RECT& bounds) {
  const int w = int16_t(rect_width(r)), h = int16_t(rect_height(r));
  const int left = bounds.left + (rect_width(bounds) - w) / 2;
  const int top = bounds.top + (rect_height(bounds) - h) / 2;
  r = make_rect(left, top, left + w, top + h);
}

void keep_rect_inside(RECT& r, int left, int top, int right, int bottom) {
  // Left before right and top before bottom: a rectangle larger than the
  // bounds ends flush with their right and bottom edges.
  if (r.left < left) OffsetRect(&r, left - r.left, 0);
  if (r.right > right) OffsetRect(&r, right - r.right, 0);
  if (r.top < top) OffsetRect(&r, 0, top - r.top);
  if (r.bottom > bottom) OffsetRect(&r, 0, bottom - r.bottom);
}

void keep_rect_inside(RECT& r, const RECT& bounds) {
  keep_rect_inside(r, bounds.left, bounds.top, bounds.right, bounds.bottom);
}

bool rect_on_screen(const RECT& r) { return rects_overlap(r, screen_rect); }

// dx and dy lead from the anchor's top-left corner to the new rectangle's. For anchor (100, 100,
// 150, 120), size 30 x 10, alignment 3 and gap 5 they are -35 and 25, giving (65, 125, 95, 135),
// which is 5 clear of the anchor on both axes.
RECT place_rect_at_anchor(const RECT& anchor, int w, int h, int alignment, int gap) {
  const int aw = rect_width(anchor), ah = rect_height(anchor);
  int dx = 0, dy = 0;
  switch (alignment) {
    case 0: dx = -gap;     dy = -h - gap; break;  // above
    case 1: dx = -w - gap; dy = -h - gap; break;  // above left
    case 2: dx = -w - gap; dy = 0;        break;  // left
    case 3: dx = -w - gap; dy = ah + gap; break;  // below left
    case 4: dx = 0;        dy = ah + gap; break;  // below
    case 5: dx = aw + gap; dy = ah + gap; break;  // below right
    case 6: dx = aw + gap; dy = 0;        break;  // right
    case 7: dx = aw + gap; dy = -h - gap; break;  // above right
    default: break;
  }
  const int left = anchor.left + dx, top = anchor.top + dy;
  return make_rect(left, top, left + w, top + h);
}

bool spans_overlap(const RECT& r1, const RECT& r2) {
  // Screen columns come from x - y; the two boxes' column spans must meet.
  if (r1.left - r1.bottom >= r2.right - r2.top || r2.left - r2.bottom >= r1.right - r1.top)
    return false;
  // Boxes apart on one axis are ordered by it, the one at larger y or x being in front. The y and
  // x tests cannot contradict each other: r1 past r2 in y but before it in x would mean the column
  // spans do not meet, and that case has already returned.
  if (r1.top >= r2.bottom) return true;
  if (r2.top >= r1.bottom) return false;
  if (r1.left >= r2.right) return true;
  if (r2.left >= r1.right) return false;
  // Boxes that overlap on both axes are ordered by the x + y of their centres. On a tie neither is
  // in front, whichever way round the two are passed.
  const int16_t depth1 = int16_t((r1.left + r1.right) / 2 + (r1.top + r1.bottom) / 2);
  const int16_t depth2 = int16_t((r2.left + r2.right) / 2 + (r2.top + r2.bottom) / 2);
  return depth1 > depth2;
}

bool value_between(int a, int b, int c) {
  return (a <= c && c <= b) || (b <= c && c <= a);
}

// Each range may be given in either order. The strict comparisons mean that ranges sharing just an
// end, such as 0..5 and 5..9, do not overlap.
bool ranges_overlap(int a, int b, int c, int d) {
  const int lo1 = std::min(a, b), hi1 = std::max(a, b);
  const int lo2 = std::min(c, d), hi2 = std::max(c, d);
  return lo1 < hi2 && lo2 < hi1;
}

// Works from cheap tests to costly ones: reject when both ends lie beyond the same side, accept
// when either end is inside, then look for a crossing with each of the four edges.
bool segment_crosses_rect(int x1, int y1, int x2, int y2, const RECT& r) {
  if (rect_is_empty(r)) return false;
  if ((x1 < r.left && x2 < r.left) || (y1 < r.top && y2 < r.top) ||
      (x1 >= r.right && x2 >= r.right) || (y1 >= r.bottom && y2 >= r.bottom))
    return false;
  if (point_in_rect(x1, y1, r) || point_in_rect(x2, y2, r)) return true;
  // Vertical and horizontal segments are settled here because the projections below divide by x2 -
  // x1 and y2 - y1, which must not be zero.
  if (x1 == x2) {
    if (x1 < r.left || x1 >= r.right) return false;
    return ranges_overlap(y1, y2, r.top, r.bottom);
  }
  if (y1 == y2) {
    if (y1 < r.top || y1 >= r.bottom) return false;
    return ranges_overlap(x1, x2, r.left, r.right);
  }
  // The edge tests take right - 1 and bottom - 1 to decide whether the segment
  // reaches an edge, but project onto right and bottom themselves.
  if (value_between(x1, x2, r.left)) {
    // Finds the segment's y at the edge by proportion: from (0, 0) to (100, 50) with the left edge
    // at 40, y is 50 * 40 / 100 = 20, a hit if the rectangle's rows include 20.
    const int y = y1 + (y2 - y1) * (r.left - x1) / (x2 - x1);
    if (r.top <= y && y < r.bottom) return true;
  }
  if (value_between(x1, x2, r.right - 1)) {
    const int y = y1 + (y2 - y1) * (r.right - x1) / (x2 - x1);
    if (r.top <= y && y < r.bottom) return true;
  }
  if (value_between(y1, y2, r.top)) {
    const int x = x1 + (x2 - x1) * (r.top - y1) / (y2 - y1);
    if (r.left <= x && x < r.right) return true;
  }
  if (value_between(y1, y2, r.bottom - 1)) {
    const int x = x1 + (x2 - x1) * (r.bottom - y1) / (y2 - y1);
    if (r.left <= x && x < r.right) return true;
  }
  return false;
}

// Scales the ray, and the ray turned a quarter, to the wanted lengths and adds both to the end
// point. From (0, 0) to (30, 40) the length is 50, so along 10 adds (6, 8) and across 10 adds (8,
// -6). A ray of no length has no direction, and the end comes back unchanged.
location offset_point_along_ray(int x1, int y1, int x2, int y2, int along, int across) {
  location end;
  end.x = x2;
  end.y = y2;
  if ((x1 == x2 && y1 == y2) || (along == 0 && across == 0)) return end;
  const int ray_x = int16_t(x2 - x1), ray_y = int16_t(y2 - y1);
  const int across_x = ray_y, across_y = int16_t(-ray_x);
  const int len = int16_t(get_distance(0, 0, ray_x, ray_y));
  // Different points can still give a zero ray, since a difference of exactly 65536 is cut to 0
  // above. This keeps the divisions below from dividing by zero.
  if (len == 0) return end;
  end.x += int16_t((along * ray_x + across * across_x) / len);
  end.y += int16_t((along * ray_y + across * across_y) / len);
  return end;
}

// right and bottom are exclusive, so the largest results are right - 1 and bottom - 1. These are
// applied last and win if the bounds are empty.
void clamp_point_to_rect(location& p, int left, int top, int right, int bottom) {
  if (p.x < left) p.x = left;
  if (p.y < top) p.y = top;
  if (p.x >= right) p.x = right - 1;
  if (p.y >= bottom) p.y = bottom - 1;
}

// Scales by 2 to the power n, with negative n scaling down and 0 changing nothing. n has to stay
// within -31..31, as a longer shift of a 32-bit value is undefined.
void shift_rect(RECT& r, int n) {
  if (n > 0) {
    // Shift as unsigned so that negative edges move like the 32-bit registers do.
    r.left = int32_t(uint32_t(r.left) << n);
    r.top = int32_t(uint32_t(r.top) << n);
    r.right = int32_t(uint32_t(r.right) << n);
    r.bottom = int32_t(uint32_t(r.bottom) << n);
  } else if (n < 0) {
    r.left >>= -n;
    r.top >>= -n;
    r.right >>= -n;
    r.bottom >>= -n;
  }
}

// Leaves about the middle half of each axis. The quarter is rounded toward zero, so 0..10 becomes
// 2..8.
RECT inset_rect_quarter(int left, int top, int right, int bottom) {
  const int e = (right - left) / 4, f = (bottom - top) / 4;
  return make_rect(left + e, top + f, right - e, bottom - f);
}

// ---------------------------------------------------------------------------
// Tiles and point tests

location fine_to_tile(int x, int y) {
  location t;
  // A shift rather than a division, so that x -1 falls in tile -1 instead of tile 0.
  t.x = x >> 8;
  t.y = y >> 8;
  return t;
}

location tile_to_fine_center(int tx, int ty) {
  location p;
  p.x = 256 * tx + 128;
  p.y = 256 * ty + 128;
  return p;
}

RECT tile_rect_of_tile(int tx, int ty) {
  return make_rect(256 * tx, 256 * ty, 256 * tx + 256, 256 * ty + 256);
}

RECT tile_rect_of_fine_point(int x, int y) { return tile_rect_of_tile(x / 256, y / 256); }

bool point_in_rect(int x, int y, const RECT& r) {
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

bool point_in_rect_inclusive(int x, int y, const RECT& r) {
  return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

// The casts to int16_t restore the sign of each half: 0xFFFF0005 is the point (5, -1).
bool packed_point_in_rect(uint32_t p, int left, int top, int right, int bottom) {
  return point_in_rect(int16_t(p & 0xffff), int16_t(p >> 16), make_rect(left, top, right, bottom));
}

bool in_walking_boundary(int x, int y) {
  return point_in_rect(x, y, short_rect_to_map_rect(loaded_zone.walking_boundary));
}

// Tiles 1..62 on both axes are inside; the outermost ring of 0 and 63 already counts as outside.
bool tile_outside_missile_area(int tx, int ty) { return tx <= 0 || ty <= 0 || tx >= 63 || ty >= 63; }

// ---------------------------------------------------------------------------
// Map positions

void init_map_position(map_position_record& m) { m = map_position_record(); }

// Puts the thing at rest at (x, y) but leaves its direction as it was. The picture size given here
// lives on only as the size of screen_box, which later moves read back from there.
void place_map_position(map_position_record& m, int x, int y, int box_w, int box_h,
                        int picture_w, int picture_h) {
  m.point.x = x;
  m.point.y = y;
  m.tile = fine_to_tile(x, y);
  m.speed = m.step_x = m.step_y = 0;
  m.box = make_rect(x, y, x + box_w, y + box_h);
  m.screen_box = get_sprite_screen_rect(m.box, picture_w, picture_h);
}

void move_map_position_by(map_position_record& m, int dx, int dy) {
  m.point.x += dx;
  m.point.y += dy;
  m.tile = fine_to_tile(m.point.x, m.point.y);
  OffsetRect(&m.box, dx, dy);
  // The picture size is read before screen_box is overwritten with the box's outline below, as it
  // is stored nowhere else in the record.
  const int w = rect_width(m.screen_box), h = rect_height(m.screen_box);
  // Brings the box back to the point if the two had drifted apart, so a move also repairs their
  // agreement.
  if (m.box.left != m.point.x || m.box.top != m.point.y)
    OffsetRect(&m.box, m.point.x - m.box.left, m.point.y - m.box.top);
  // The picture keeps its size, stands on the bottom of the box's screen
  // outline and is centred across it.
  m.screen_box = map_rect_to_screen_rect(m.box);
  // With an outline 64 wide and a picture 40 wide, left moves by 32 - 20 = 12, which leaves 12
  // free on each side.
  m.screen_box.top = m.screen_box.bottom - h;
  m.screen_box.left += (rect_width(m.screen_box) >> 1) - (w >> 1);
  m.screen_box.right = m.screen_box.left + w;
}

void move_map_position_to(map_position_record& m, int x, int y) {
  move_map_position_by(m, x - m.point.x, y - m.point.y);
}

// Measures the move from the box's corner instead of the point. The two agree as long as the box
// stands at its point.
void move_rect_to(map_position_record& m, int x, int y) {
  move_map_position_by(m, x - m.box.left, y - m.box.top);
}

// The step depends on both speed and direction, so this and set_motion_direction each recompute it
// from the other's stored value. They can therefore be called in either order.
void set_motion_speed(map_position_record& m, int speed) {
  m.speed = int16_t(speed);
  offset_by_direction(m.speed, m.direction, m.step_x, m.step_y);
}

void set_motion_direction(map_position_record& m, int direction) {
  m.direction = int16_t(direction);
  offset_by_direction(m.speed, m.direction, m.step_x, m.step_y);
}

void aim_at_point(map_position_record& m, int x, int y, int speed) {
  set_motion_direction(m, direction_between(m.point.x, m.point.y, x, y));
  set_motion_speed(m, speed);
  // The last step lands on the target instead of passing it.
  const int16_t left_x = int16_t(x - m.point.x), left_y = int16_t(y - m.point.y);
  // Each axis is limited separately: a step of 10 with 4 left becomes 4. If the thing already
  // stands on the target, nothing is left on either axis and the step becomes zero.
  if (abs_short(m.step_x) > abs_short(left_x)) m.step_x = left_x;
  if (abs_short(m.step_y) > abs_short(left_y)) m.step_y = left_y;
}

RECT get_moved_rect(const map_position_record& m) {
  RECT r = m.box;
  OffsetRect(&r, m.step_x, m.step_y);
  return r;
}

location get_box_center(const map_position_record& m) { return rect_center(m.box); }
int get_box_height(const map_position_record& m) { return rect_height(m.screen_box); }

// ---------------------------------------------------------------------------
// Directions

double degrees_to_radians(double degrees) {
  while (degrees >= 360) degrees -= 360;
  while (degrees < 0) degrees += 360;
  return degrees * pi / 180;
}

void init_angle_tables() {
  half_pi = std::acos(0.0);
  // Has to be set before the loops, because degrees_to_radians multiplies by it.
  pi = 2 * half_pi;
  for (int d = 0; d < 64; d++) {
    // Direction 0 is at 90 degrees and the angle grows by 5.625 per direction: 16 is at 180,
    // pointing to smaller x, and 48 is at 360, which is reduced to 0.
    direction_angle[d] = degrees_to_radians(d * 5.625 + 90);
    // Each sector begins half a step before its direction, so the direction lies in the middle:
    // sector 16 runs from 177.1875 to 182.8125 degrees.
    direction_start[d] = degrees_to_radians(d * 5.625 + 90 - 2.8125);
    direction_cos[d] = std::cos(direction_angle[d]);
    direction_sin[d] = std::sin(direction_angle[d]);
  }
  for (int deg = 0; deg < 360; deg++) {
    degree_sin[deg] = std::sin(degrees_to_radians(deg));
    degree_cos[deg] = std::cos(degrees_to_radians(deg));
  }
  for (int i = 0; i < 128; i++)
    for (int j = 0; j < 128; j++) distance_table[i][j] = uint8_t(get_distance(0, 0, i, j));
}

// Start-up builds the tables again; building them here too means no caller
// (a tool, a test) ever reads them unbuilt.
[[maybe_unused]] static const bool angle_tables_built = (init_angle_tables(), true);

// Expects an angle already brought into 0..2 pi. The reduced starts rise with the index except
// between 47 and 49, where they pass through 0: sector 48 runs from 357.1875 up to 2.8125 degrees.
int direction_of_angle(double a) {
  // On a boundary the first matching sector, the lower index, wins.
  for (int i = 0; i < 63; i++)
    if (direction_start[i] <= a && a <= direction_start[i + 1]) return i;
  // Sector 48 wraps through 0 degrees and so never matches above.
  if (direction_start[63] <= a && a <= direction_start[0]) return 63;
  return 48;
}

// Axis-aligned offsets are answered directly, which also keeps dx from being zero in the division.
// Two equal points give direction 0. dy is negated because y grows downward while angles grow
// counterclockwise: from (0, 0) to (100, -100) the angle is 45 degrees, which is direction 56.
int direction_between(int x1, int y1, int x2, int y2) {
  if (x1 == x2) return y1 < y2 ? 32 : 0;
  if (y1 == y2) return x1 < x2 ? 48 : 16;
  const double dx = double(x2) - x1, dy = double(y2) - y1;
  double a = std::atan(-dy / dx);
  // atan only covers the half with positive dx. Towards (-100, -100) it gives -45 degrees, and
  // adding pi makes that 135, which is direction 8.
  if (dx < 0) a += pi;
  while (a < 0) a += 2 * pi;
  while (a >= 2 * pi) a -= 2 * pi;
  return direction_of_angle(a);
}

void offset_by_direction(int distance, int direction, int16_t& dx, int16_t& dy) {
  // The mask also folds negative numbers, so -1 becomes 63 and 64 becomes 0.
  const int d = int16_t(direction) & 63;
  const double s = int16_t(distance);
  dx = int16_t(round_to_int(s * direction_cos[d]));
  // Negated because y grows downward: direction 0 has sine 1, so 10 units give a dy of -10.
  dy = int16_t(round_to_int(-s * direction_sin[d]));
}

// ---------------------------------------------------------------------------
// Target numbers

namespace {

// The thing a target number names, or nothing. Only the range is checked;
// whether the slot is in use is up to each lookup.
const map_position_record* target_position(int n, bool* in_use) {
  // in_use is set on every path, so a caller may read it even when no record is returned, as
  // target_number_exists does.
  if (n >= 0 && n < creature_count) {
    *in_use = creature_exists(creatures[n]);
    return &creatures[n].position;
  }
  if (n >= 1000 && n < 1000 + object_count) {
    // Object numbers are offset by 1000, so 1005 is objects[5].
    const object_record& o = objects[n - 1000];
    *in_use = object_exists(o);
    return &o.map_position;
  }
  *in_use = false;
  return nullptr;
}

}  // namespace

bool target_number_exists(int n) {
  bool in_use;
  target_position(n, &in_use);
  // An object must also be unbroken, which creatures have no counterpart for. in_use being true
  // already shows that the index is in range.
  if (n >= 1000 && in_use) return objects[n - 1000].broken == 0;
  return in_use;
}

// The location, height and screen rectangle read whatever the slot holds, in
// use or not, as the callers expect.
location get_target_location(int n) {
  bool in_use;
  const map_position_record* m = target_position(n, &in_use);
  return m ? m->point : location();
}

// Measures the picture on the screen, not the depth of the map box.
int get_target_height(int n) {
  bool in_use;
  const map_position_record* m = target_position(n, &in_use);
  return m ? rect_height(m->screen_box) : 0;
}

// Unlike the other position lookups, this one wants the slot in use. Otherwise it returns an
// all-zero rectangle, which rect_is_empty reports as empty.
RECT get_target_rect(int n) {
  bool in_use;
  const map_position_record* m = target_position(n, &in_use);
  return m && in_use ? m->box : RECT();
}

RECT get_target_screen_rect(int n) {
  bool in_use;
  const map_position_record* m = target_position(n, &in_use);
  return m ? m->screen_box : RECT();
}

/*
 * Runs a fixed pool of particles that circle a screen point while their radius changes. The burst
 * functions claim free slots and fill them through setup_screen_particle; update_screen_particles
 * then ages and moves them, and draw_screen_particles paints them from the two particle pictures.
 * A kind below 0 marks a free slot, which is how the stages agree on what is alive. Update and
 * draw both leave a particle with a negative age in place, so a burst can be spread over time.
 */
#include "draw/screen_particles.h"

#include <cmath>

#include "core/geometry.h"
#include "core/numbers.h"
#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"
#include "draw/particles.h"

screen_particle_record screen_particles[screen_particle_count];

void construct_screen_particle(screen_particle_record& p) { p.kind = -1; }
void clear_screen_particle(screen_particle_record& p) { p.kind = -1; }
void remove_screen_particle(screen_particle_record& p) { p.kind = -1; }
bool screen_particle_exists(const screen_particle_record& p) { return p.kind >= 0; }
void set_screen_particle_flags(screen_particle_record& p, int16_t flags) { p.flags = flags; }

void setup_screen_particle(screen_particle_record& p, int32_t x, int32_t y, int16_t kind, int16_t angle,
                           int16_t radius, int16_t radius_speed, int16_t turn_speed, int16_t life, int16_t age) {
  p.kind = kind;
  p.flags = 0;
  p.x = x;
  p.y = y;
  p.angle = angle;
  p.radius = radius;
  p.radius_speed = radius_speed;
  p.turn_speed = turn_speed;
  p.life = life;
  p.age = age;
  if (radius_speed < 0 && radius >= 0) {
    // Steps until the radius would pass zero: radius 100 at speed -30 gives 3, so a life of 50 is
    // cut to 3. The sign test before it also keeps the division away from zero.
    int reach = radius / -radius_speed;
    if (reach < p.life) p.life = static_cast<int16_t>(reach);
  }
}

void update_screen_particle(screen_particle_record& p) {
  if (!screen_particle_exists(p)) return;
  // Wraps before the 16-bit age can overflow. A life of 30000 or more is therefore never exceeded,
  // and such a particle does not end by age.
  p.age = static_cast<int16_t>(p.age >= 30000 ? 0 : p.age + 1);
  if (p.age > p.life) {
    remove_screen_particle(p);
    return;
  }
  // While the age is negative only the age moves; radius and angle keep their starting values.
  if (p.age < 0) return;
  p.radius = static_cast<int16_t>(p.radius + p.radius_speed);
  // Added as int, then folded into 0..3599, so a backward turn from 20 by -70 ends at 3550.
  int angle = p.angle + p.turn_speed;
  while (angle < 0) angle += 3600;
  p.angle = static_cast<int16_t>(angle % 3600);
  // A delayed particle also moves at age 0, one step more than one started at age 0, so the life
  // limit alone would let its radius go negative.
  if (p.radius_speed < 0 && p.radius <= 0) remove_screen_particle(p);
}

void update_screen_particles() {
  for (screen_particle_record& p : screen_particles) update_screen_particle(p);
}

void clear_screen_particles() {
  for (screen_particle_record& p : screen_particles) clear_screen_particle(p);
}

namespace {

// Kinds from 2000 up are 40 x 40 cells of particle_graphic by the sparkle rule.
RECT screen_source_cell(int16_t kind, int16_t age) {
  RECT from{0, 0, 0, 0};
  if (kind < 1000) {
    if (!particle_source_cell(kind, age, from)) return {0, 0, 0, 0};
    return from;
  }
  // Cells are 40 pixels with a 1-pixel gap, ten to a row: kind 2013 is row 1, column 3, so its
  // cell starts at (124, 42) and ends at (164, 82).
  int k = kind % 1000, row = k / 10, column = k % 10;
  return {1 + 41 * column, 1 + 41 * row, 41 + 41 * column, 41 + 41 * row};
}

float share_of_life(const screen_particle_record& p) {
  // A life of 0 counts as fully used, which avoids dividing by zero.
  return p.life > 0 ? static_cast<float>(p.age) / p.life : 1.0f;
}

}  // namespace

void draw_screen_particle(const screen_particle_record& p) {
  if (!screen_particle_exists(p) || p.age < 0 || p.radius < 0) return;
  RECT from = screen_source_cell(p.kind, p.age);
  if (IsRectEmpty(&from)) return;  // kinds 25..999 have no picture
  int degrees = (p.angle / 10) % 360;
  if (degrees < 0) degrees += 360;
  // The radius is in tenths, so the offset is divided by 10 after truncation: 57 at cosine 1 moves
  // 5 pixels, and at cosine -1 it moves -5.
  int px = p.x + static_cast<int>(std::trunc(p.radius * degree_cos[degrees])) / 10;
  int py = p.y + static_cast<int>(std::trunc(p.radius * degree_sin[degrees])) / 10;
  int d = p.kind < 1000 ? 12 : 40;
  RECT to{px - d / 2, py - d / 2, px + d - d / 2, py + d - d / 2};
  if (p.flags & 1) {
    // Four degrees a step, a full turn every 90 steps.
    set_draw_angle(static_cast<float>((p.age * 4) % 360));
    // Both rectangles lose 2 pixels on every side, so the scale stays the same: a 40-pixel cell
    // draws as 36.
    InflateRect(&from, -2, -2);
    InflateRect(&to, -2, -2);
  }
  // At age 10 of a life of 40, growing gives 0.25 and shrinking 0.75.
  if (p.flags & 2) set_draw_zoom(share_of_life(p));
  if (p.flags & 4) set_draw_zoom(1 - share_of_life(p));
  if (p.flags & 8) {
    // Fades over the last 20 steps only: with 5 left the alpha is 0.25.
    int left = p.life - p.age;
    set_draw_alpha(left >= 0 && left < 20 ? left / 20.0f : 1.0f);
  }
  if (p.flags & 16) set_draw_alpha(p.age >= 20 ? 1.0f : p.age / 20.0f);
  bool sparkle = p.kind >= 1000 && p.kind < 2000;
  draw_graphic(sparkle ? sparkle_graphic : particle_graphic, from, to, 1, 0, 0);
  // The angle, zoom and alpha set above belong to this particle and must not carry over to the
  // next drawing.
  reset_draw_state();
}

void draw_screen_particles() {
  for (const screen_particle_record& p : screen_particles) draw_screen_particle(p);
}

namespace {

screen_particle_record* first_free_screen_particle() {
  for (screen_particle_record& p : screen_particles)
    if (!screen_particle_exists(p)) return &p;
  return nullptr;
}

// The delay becomes a starting age between -delay and 0, which update_screen_particle counts up to
// the start.
int16_t delayed_age(int16_t delay) { return delay != 0 ? static_cast<int16_t>(-random_range(1, 0, delay)) : 0; }

}  // namespace

void burst_screen_particles_at(int32_t x, int32_t y, int16_t radius, int16_t kind, int16_t radius_speed,
                               int16_t turn_speed, int16_t life, int16_t delay, int16_t count, int16_t flags) {
  for (int i = 0; i < count; ++i) {
    screen_particle_record* p = first_free_screen_particle();
    if (!p) return;
    int16_t angle = random_range(1, 0, 3599);
    int16_t age = delayed_age(delay);
    setup_screen_particle(*p, x, y, kind, angle, radius, radius_speed, turn_speed, life, age);
    // Must follow the setup, which zeroes the flags.
    set_screen_particle_flags(*p, flags);
  }
}

void burst_screen_particles_at_offset(const RECT& window, int32_t x, int32_t y, int16_t radius, int16_t kind,
                                      int16_t radius_speed, int16_t turn_speed, int16_t life, int16_t delay,
                                      int16_t count, int16_t flags) {
  burst_screen_particles_at(window.left + x, window.top + y, radius, kind, radius_speed, turn_speed, life, delay,
                            count, flags);
}

void burst_screen_particles_in_rect(const RECT& rect, int16_t kind, int16_t radius_speed, int16_t turn_speed,
                                    int16_t life, int16_t delay, int16_t count, int16_t flags) {
  for (int i = 0; i < count; ++i) {
    screen_particle_record* p = first_free_screen_particle();
    if (!p) return;
    int32_t x = random_range(1, rect.left, rect.right);
    int32_t y = random_range(1, rect.top, rect.bottom);
    int16_t angle = random_range(1, 0, 3599);
    int16_t age = delayed_age(delay);
    // With radius 0 a positive speed spreads the particle outward from its point, while a negative
    // one gives it a life of 0 and it ends as soon as it starts.
    setup_screen_particle(*p, x, y, kind, angle, 0, radius_speed, turn_speed, life, age);
    set_screen_particle_flags(*p, flags);
  }
}

void burst_screen_particles_in_rect_at(int32_t window_left, int32_t window_top, const RECT& rect, int16_t kind,
                                       int16_t radius_speed, int16_t turn_speed, int16_t life, int16_t delay,
                                       int16_t count, int16_t flags) {
  RECT moved = rect;
  OffsetRect(&moved, window_left, window_top);
  burst_screen_particles_in_rect(moved, kind, radius_speed, turn_speed, life, delay, count, flags);
}

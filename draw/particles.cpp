/*
 * Runs and draws small effects around an owner, each held in a plain record whose kind is negative
 * while the slot is free. Setup fills the record, updates advance it by one 32-millisecond step at
 * a time, and drawing only reads it. The kind picks both the source picture and the way it is
 * placed: below 2000 it circles the owner, from 2000 to 3999 it is a tall picture in two halves.
 * An owner needs two draw calls, one with behind set to 1 and one without, to show everything.
 */
#include "draw/particles.h"

#include <cmath>

#include "core/game_window.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/projection.h"
#include "core/timers.h"
#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"

// Pictures in each kind's row of the sheet. An entry must not be 0, because the age is divided by
// it to find the column.
const int16_t particle_frames[particle_frame_kinds] = {8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,
                                                       8,  15, 15, 15, 15, 12, 12, 12, 6,  6,  6,  6};

// Only kind marks a slot as free; the other fields keep old values until setup_particle overwrites
// them all.
void construct_particle(particle_record& p) { p.kind = -1; }
void clear_particle(particle_record& p) { p.kind = -1; }
void remove_particle(particle_record& p) { p.kind = -1; }
bool particle_exists(const particle_record& p) { return p.kind >= 0; }

// Angle, height and the two speeds come in whole units and are stored in tenths, so a height of 20
// becomes 200; the accelerations are stored as given. An age of -10 delays the start by ten steps.
// Flags are cleared here, so set_particle_flags must come afterwards.
void setup_particle(particle_record& p, int16_t kind, int16_t angle, int16_t height, int16_t turn_speed,
                    int16_t rise_speed, int16_t life, int16_t age, int16_t repeats, int16_t motion,
                    int16_t turn_accel, int16_t rise_accel) {
  p.motion = motion;
  p.flags = 0;
  p.kind = kind;
  p.angle = static_cast<int16_t>(angle * 10);
  p.height = static_cast<int16_t>(height * 10);
  p.turn_speed = static_cast<int16_t>(turn_speed * 10);
  p.rise_speed = static_cast<int16_t>(rise_speed * 10);
  p.life = life;
  p.age = age;
  p.repeats = repeats;
  p.turn_accel = turn_accel;
  p.rise_accel = rise_accel;
  p.start_time = static_cast<int32_t>(now_ms);
  p.next_due = static_cast<int32_t>(now_ms + 32);
}

void set_particle_flags(particle_record& p, int16_t flags) { p.flags = flags; }

namespace {

int16_t abs16(int16_t v) { return static_cast<int16_t>(v < 0 ? -v : v); }

// A hovering particle is steered back into its band of heights and turning speeds.
void steer_hovering(particle_record& p) {
  // The resting band is 200..250, or 20 to 25 pixels; inside it the acceleration is kept unless it
  // is 0, so the particle goes on bobbing.
  if (p.height < 200)
    p.rise_accel = random_range(1, 1, 2);
  else if (p.height > 250)
    p.rise_accel = static_cast<int16_t>(-random_range(1, 1, 2));
  else if (p.rise_accel == 0)
    p.rise_accel = 2;
  // Far outside the band the speed loses a quarter each step, 60 becoming 45; past 20 or 400 its
  // direction is forced back.
  if (p.height < 75 || p.height > 350) p.rise_speed = static_cast<int16_t>(p.rise_speed * 3 / 4);
  if (p.height < 20) p.rise_speed = abs16(p.rise_speed);
  if (p.height > 400) p.rise_speed = static_cast<int16_t>(-abs16(p.rise_speed));
  if (p.turn_speed > 50)
    p.turn_accel = static_cast<int16_t>(-random_range(1, 1, 2));
  else if (p.turn_speed < -50)
    p.turn_accel = random_range(1, 1, 2);
  else if (p.turn_accel == 0)
    p.turn_accel = 2;
}

}  // namespace

void update_particle(particle_record& p) {
  if (!particle_exists(p) || !tick_reached(now_ms, static_cast<uint32_t>(p.next_due))) return;
  // The next step is counted from the last due time, not from now, so late calls catch up one step
  // each. Unsigned arithmetic lets the clock wrap.
  p.next_due = static_cast<int32_t>(static_cast<uint32_t>(p.next_due) + 32);
  // Going back to 0 at 30000 keeps the age of a lasting particle within 16 bits.
  p.age = static_cast<int16_t>(p.age >= 30000 ? 0 : p.age + 1);
  // Only plain particles end; a hovering one ignores life and stays until it is removed.
  if (p.motion == 0 && p.life < p.age) {
    if (p.repeats <= 0) {
      remove_particle(p);
      return;
    }
    p.age = 0;
    // A repeat takes back a life's worth of rise at the current speed: life 50 at speed 10 lowers
    // it by 500, or 50 pixels.
    p.height = static_cast<int16_t>(p.height - p.life * p.rise_speed);
    p.repeats--;
  }
  if (p.age < 0) return;
  if (p.motion == 1) steer_hovering(p);
  if (p.age % 4 == 0) {
    p.rise_speed = static_cast<int16_t>(p.rise_speed + p.rise_accel);
    p.turn_speed = static_cast<int16_t>(p.turn_speed + p.turn_accel);
  }
  p.height = static_cast<int16_t>(p.height + p.rise_speed);
  int angle = (p.angle + p.turn_speed) % 3600;
  // The remainder of a negative number is negative: 20 - 50 gives -30, which becomes 3570.
  if (angle < 0) angle += 3600;
  p.angle = static_cast<int16_t>(angle);
}

// Kind 15 at age 17 shows column 17 % 15 = 2, so left is 27 and top 196. Kind 1023 is row 2,
// column 3 of the larger cells. On false, from is left unset and must not be used.
bool particle_source_cell(int16_t kind, int16_t age, RECT& from) {
  if (kind < 0) return false;
  int a = age < 0 ? 0 : age;
  if (kind < particle_frame_kinds) {
    int column = a % particle_frames[kind];
    from = {1 + 13 * column, 1 + 13 * kind, 13 + 13 * column, 13 + 13 * kind};
    return true;
  }
  if (kind < 1000) return false;  // no pictures of their own: nothing drawn
  int k = kind % 1000;
  if (kind < 2000) {
    int row = k / 10, column = k % 10;
    from = {1 + 41 * column, 1 + 41 * row, 41 + 41 * column, 41 + 41 * row};
    return true;
  }
  if (kind < 3000) {
    from = {101 * k + 1, 51, 101 * k + 101, 101};
    return true;
  }
  if (kind < 4000) {
    // Each of the 8 frames lasts four steps, a cycle of 32.
    int f = (a / 4) % 8;
    from = {101 * f + 1, 101 * k + 151, 101 * f + 101, 101 * k + 201};
    return true;
  }
  return false;
}

namespace {

// The last 20 steps of a life fade out; a particle with no life left to count
// (a lasting one) stays at full strength.
float fade_out_alpha(const particle_record& p) {
  int left = p.life - p.age;
  return left >= 0 && left < 20 ? left / 20.0f : 1.0f;
}

float life_share(const particle_record& p) { return p.life > 0 ? static_cast<float>(p.age) / p.life : 1.0f; }

void draw_two_part(const particle_record& p, int16_t behind, const RECT& s, RECT from) {
  int cx = (s.left + s.right) / 2;
  RECT to{cx - 50, 0, cx + 50, s.bottom + 28};
  to.top = to.bottom - (from.bottom - from.top);
  OffsetRect(&to, 0, -(p.height / 10));
  if (behind == 1) {
    OffsetRect(&from, 0, -50);
    OffsetRect(&to, 0, -50);
  }
  set_draw_alpha(fade_out_alpha(p));
  draw_graphic(effects_graphic, from, to, 1, 6, 0);
}

// The circle is computed around the owner's box before projection; height is then taken off in
// screen pixels. The angle is brought into 0..359 first because it indexes the sine and cosine
// tables.
void draw_orbiting(const particle_record& p, const RECT& b, RECT from) {
  int degrees = p.angle / 10;
  if (degrees < 0 || degrees >= 360) degrees = ((degrees % 360) + 360) % 360;
  int r = (b.right - b.left) / 2 + 32;
  int x = (b.left + b.right) / 2 + static_cast<int>(std::trunc(r * degree_cos[degrees]));
  int y = (b.top + b.bottom) / 2 + static_cast<int>(std::trunc(r * degree_sin[degrees]));
  int size = p.kind < 1000 ? 12 : 40;
  RECT to = get_sprite_screen_rect(x + 4, y + 4, x + 8, y + 8, size, size);
  OffsetRect(&to, 0, -(p.height / 10));
  if (p.kind >= 1000) OffsetRect(&to, 0, 22);
  if (p.flags & 1) {
    // Four degrees a step, a full turn in 90 steps.
    set_draw_angle(static_cast<float>((p.age * 4) % 360));
    InflateRect(&from, -2, -2);
    InflateRect(&to, -2, -2);
  }
  if (p.flags & 2) set_draw_zoom(life_share(p));
  if (p.flags & 4) set_draw_zoom(1 - life_share(p));
  if (p.flags & 8) set_draw_alpha(fade_out_alpha(p));
  if (p.flags & 16) set_draw_alpha(p.age >= 20 ? 1.0f : p.age / 20.0f);
  draw_graphic(p.kind < 1000 ? particle_graphic : sparkle_graphic, from, to, 1, 0, 0);
}

}  // namespace

void draw_particle(const particle_record& p, int16_t behind, const RECT& owner_box, const RECT& owner_screen) {
  if (!particle_exists(p) || p.age < 0 || p.height < 0 || p.kind >= 4000) return;
  RECT from;
  if (!particle_source_cell(p.kind, p.age, from)) return;
  if (p.kind >= 2000) {
    draw_two_part(p, behind, owner_screen, from);
  } else {
    // Angles from 180 degrees up belong to the pass behind the owner and the rest to the one in
    // front, so a circling particle is drawn in just one of them.
    bool far_half = p.angle >= 1800;
    if (far_half != (behind == 1)) return;
    draw_orbiting(p, owner_box, from);
  }
  // Alpha, angle and zoom set for this particle would otherwise carry over to the next picture
  // drawn.
  reset_draw_state();
}

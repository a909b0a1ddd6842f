// The interface sparkles, in screen pixels: a pool of 500 in memory only,
// stepped on the 32 ms animation tick and drawn near the end of every frame.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct screen_particle_record {
  int16_t kind = -1;  // as the creature particles' kinds; -1 free
  int16_t flags = 0;  // 1 spin, 2 grow, 4 shrink, 8 fade out, 16 fade in
  int32_t x = 0;      // centre of its circle
  int32_t y = 0;
  int16_t radius = 0;        // tenths of a pixel
  int16_t radius_speed = 0;  // a step
  int16_t angle = 0;         // tenths of a degree
  int16_t turn_speed = 0;
  int16_t life = 0;  // steps
  int16_t age = 0;   // negative: not started yet
};

constexpr int screen_particle_count = 500;
extern screen_particle_record screen_particles[screen_particle_count];

void construct_screen_particle(screen_particle_record& p);
void clear_screen_particle(screen_particle_record& p);
void remove_screen_particle(screen_particle_record& p);
bool screen_particle_exists(const screen_particle_record& p);
void set_screen_particle_flags(screen_particle_record& p, int16_t flags);
// A shrinking circle ends by the time it reaches its centre.
void setup_screen_particle(screen_particle_record& p, int32_t x, int32_t y, int16_t kind, int16_t angle,
                           int16_t radius, int16_t radius_speed, int16_t turn_speed, int16_t life, int16_t age);
void update_screen_particle(screen_particle_record& p);
void update_screen_particles();
void clear_screen_particles();
void draw_screen_particle(const screen_particle_record& p);
void draw_screen_particles();

// count particles around (x, y), each at a random angle, started over the
// next 0..delay ticks; a full pool drops the rest.
void burst_screen_particles_at(int32_t x, int32_t y, int16_t radius, int16_t kind, int16_t radius_speed,
                               int16_t turn_speed, int16_t life, int16_t delay, int16_t count, int16_t flags);
void burst_screen_particles_at_offset(const RECT& window, int32_t x, int32_t y, int16_t radius, int16_t kind,
                                      int16_t radius_speed, int16_t turn_speed, int16_t life, int16_t delay,
                                      int16_t count, int16_t flags);
// count particles at random points of the rectangle, radius 0.
void burst_screen_particles_in_rect(const RECT& rect, int16_t kind, int16_t radius_speed, int16_t turn_speed,
                                    int16_t life, int16_t delay, int16_t count, int16_t flags);
void burst_screen_particles_in_rect_at(int32_t window_left, int32_t window_top, const RECT& rect, int16_t kind,
                                       int16_t radius_speed, int16_t turn_speed, int16_t life, int16_t delay,
                                       int16_t count, int16_t flags);

// One particle circling, rising or hovering around a creature (objects carry
// 30 more that are only cleared). Saved with its owner.
#pragma once
#include <cstddef>
#include <cstdint>

struct particle_record {
  int16_t kind = -1;  // -1 free; /1000 picks the picture family
  int16_t motion = 0;  // 0 plain, 1 hovering
  int16_t flags = 0;   // 1 spin, 2 grow, 4 shrink, 8 fade out, 16 fade in
  int16_t angle = 0;   // tenths of a degree, 0..3599
  int16_t height = 0;  // tenths of a pixel
  int16_t turn_accel = 0;
  int16_t turn_speed = 0;  // tenths of a degree a step
  int16_t rise_accel = 0;
  int16_t rise_speed = 0;  // tenths of a pixel a step
  int16_t life = 0;        // steps
  int16_t repeats = 0;
  int16_t age = 0;  // negative: not started yet
  int32_t start_time = 0;
  int32_t next_due = 0;
};
static_assert(sizeof(particle_record) == 32);
static_assert(offsetof(particle_record, life) == 18);
static_assert(offsetof(particle_record, age) == 22);
static_assert(offsetof(particle_record, start_time) == 24);
static_assert(offsetof(particle_record, next_due) == 28);

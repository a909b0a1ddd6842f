// Everything that flies or hangs in the air a while: arrows, bolts, sprays,
// smoke and weather. The zone's 120 missiles are part of the saved game; a
// slot is in use while its type is 0 or more.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/geometry.h"

constexpr int missile_count = 120;

struct missile_record {
  int16_t type = -1;     // projectile type 0..255; -1 free
  int16_t ability = -1;  // applied at the impact; -1 none
  int16_t damage = 0;    // dice handed to the ability (its level)
  int16_t frame = 0;     // below 0: 16 ms steps to wait before showing
  int16_t steps = 0;     // 16 ms steps flown
  int16_t target = -1;
  location target_point;
  int16_t facing = 0;  // 0..7; spirals: angle in degrees; falling: 0..359
  int16_t hit_chance = 0;  // percent
  map_position_record position;
  uint32_t launch_time = 0;
  location start_point;
  int16_t height = 0;  // pixels above the ground at the launch
  int16_t rise = 0;    // pixels over the flight
  // The creature that fired it, -1 none: the impact's attacker, so that
  // retaliation, experience and provocation go to the shooter. Every launch
  // sets it; a free slot keeps the 0 of the saved image.
  int16_t shooter = 0;
  int16_t unused_98 = 0;
  int16_t unused_100 = 0;
  int16_t unused_102 = 0;
};
static_assert(sizeof(missile_record) == 104);
static_assert(offsetof(missile_record, target) == 10);
static_assert(offsetof(missile_record, target_point) == 12);
static_assert(offsetof(missile_record, facing) == 20);
static_assert(offsetof(missile_record, hit_chance) == 22);
static_assert(offsetof(missile_record, position) == 24);
static_assert(offsetof(missile_record, launch_time) == 80);
static_assert(offsetof(missile_record, start_point) == 84);
static_assert(offsetof(missile_record, height) == 92);
static_assert(offsetof(missile_record, rise) == 94);
static_assert(offsetof(missile_record, shooter) == 96);

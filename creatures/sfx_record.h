// A special effect playing on the map, a text bubble (type 1000) or a rising
// damage number (type 1001). The zone's 500 slots are part of the saved game.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/geometry.h"

constexpr int sfx_count = 500;
constexpr int sfx_text_length = 40;
constexpr int16_t sfx_type_text_bubble = 1000;
constexpr int16_t sfx_type_floating_text = 1001;

struct sfx_record {
  int16_t type = -1;   // effect type 0..255, 1000, 1001; -1 free
  int16_t owner = -1;  // target number of the creature or object
  map_position_record position;
  char text[sfx_text_length] = {};
  uint32_t next_step_time = 0;
  int16_t step = 0;  // below 0: not begun
  int16_t mode = 0;
  int16_t height = 0;  // pixels above the box
  int16_t unused_110 = 0;
  int16_t unused_112 = 0;
  int16_t unused_114 = 0;
};
static_assert(sizeof(sfx_record) == 116);
static_assert(offsetof(sfx_record, position) == 4);
static_assert(offsetof(sfx_record, text) == 60);
static_assert(offsetof(sfx_record, next_step_time) == 100);
static_assert(offsetof(sfx_record, step) == 104);
static_assert(offsetof(sfx_record, mode) == 106);
static_assert(offsetof(sfx_record, height) == 108);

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

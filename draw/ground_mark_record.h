// A mark drawn flat on the floor: the walk circle of a move order or the stain
// of a dead creature. The zone's 150 marks are part of the saved game.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/geometry.h"

struct ground_mark_record {
  int16_t kind = -1;  // -1 free, 2 walk circle, 10..16 stain k - 10
  int16_t owner = -1;  // creature slot
  map_position_record position;
  int16_t timer = 0;  // steps left
  int16_t padding = 0;
};
static_assert(sizeof(ground_mark_record) == 64);
static_assert(offsetof(ground_mark_record, position) == 4);
static_assert(offsetof(ground_mark_record, timer) == 60);

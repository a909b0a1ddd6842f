// One item: in a creature's inventory, on the ground of the zone or stored for
// a zone left behind. Saved whole in all three places.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/geometry.h"

// Bits of item_record::flags; bits 3-7 hold the bounce countdown 0..31.
constexpr uint8_t item_flag_property = 1;
constexpr uint8_t item_flag_hidden = 2;
constexpr uint8_t item_flag_marked = 4;
constexpr int item_bounce_shift = 3;

struct item_record {
  int16_t item_type = -1;  // 0..499; -1 empty slot
  int16_t unused_2 = 0;
  map_position_record position;
  int16_t charges = 0;  // charges left, or the amount of a counted item
  uint8_t flags = 0;
  uint8_t augment = 0;  // forge enhancement 1..10, 0 none
};
static_assert(sizeof(item_record) == 64);
static_assert(offsetof(item_record, position) == 4);
static_assert(offsetof(item_record, charges) == 60);
static_assert(offsetof(item_record, flags) == 62);
static_assert(offsetof(item_record, augment) == 63);

/*
 * Keeps one bit per explored tile for each of 100 zones, copying between that store and the live
 * explored map for whichever zone party.current_zone_num names at the call.
 */
#include "core/automap.h"

#include <cstring>

#include "core/party.h"
#include "core/vision.h"

uint8_t automap_store[100][automap_block_size];

void construct_automap_store() { clear_automap_store(); }

void clear_automap_store() { std::memset(automap_store, 0, sizeof automap_store); }

// The current zone's block, or none when the zone number is out of range.
static uint8_t* current_block() {
  int16_t zone = party.current_zone_num;
  if (zone < 0 || zone >= 100) return nullptr;
  return automap_store[zone];
}

static bool tile_ok(int32_t x, int32_t y) { return x >= 0 && x < 64 && y >= 0 && y < 64; }

bool automap_store_bit(int32_t x, int32_t y) {
  uint8_t* block = current_block();
  if (block == nullptr || !tile_ok(x, y)) return false;
  // Eight x columns share a byte: x = 13, y = 5 is bit 5 of byte 69, and the last tile needs byte
  // 511.
  return (block[(x / 8) * 64 + y] & (1 << (x % 8))) != 0;
}

void set_automap_store_bit(int32_t x, int32_t y) {
  uint8_t* block = current_block();
  if (block == nullptr || !tile_ok(x, y)) return;
  block[(x / 8) * 64 + y] |= static_cast<uint8_t>(1 << (x % 8));
}


// Only adds bits, so tiles stored earlier survive; a zone number out of range stores nothing.
void store_automap() {
  for (int32_t x = 0; x < 64; x++)
    for (int32_t y = 0; y < 64; y++)
      if (is_tile_explored(x, y)) set_automap_store_bit(x, y);
}

// Unmarks nothing: tiles already explored in the live map stay so.
void restore_automap() {
  for (int32_t x = 0; x < 64; x++)
    for (int32_t y = 0; y < 64; y++)
      if (automap_store_bit(x, y)) mark_tile_explored(x, y);
}

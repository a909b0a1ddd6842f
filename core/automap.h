// The explored tiles of every zone, kept so that a zone's automap is still
// known when the party comes back. Saved whole with the game.
#pragma once
#include <cstdint>

constexpr int automap_block_size = 512;

// Bit of tile (x, y): byte (x / 8) * 64 + y of the zone's block, mask 1 << (x % 8).
extern uint8_t automap_store[100][automap_block_size];

void construct_automap_store();
void clear_automap_store();
// Tile (x, y) of the current zone; a tile outside 0..63 is never stored.
bool automap_store_bit(int32_t x, int32_t y);
void set_automap_store_bit(int32_t x, int32_t y);
void store_automap();
void restore_automap();

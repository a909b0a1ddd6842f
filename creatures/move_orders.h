// Creature move orders: where a creature's footprint fits.
#pragma once
#include <cstdint>

// The type's footprint in map units and, when asked, the size of the
// creature's screen box. Nothing for an empty slot.
void get_creature_footprint(int16_t creature, int16_t* width, int16_t* height,
                            int16_t* screen_width = nullptr, int16_t* screen_height = nullptr);
// True when the footprint with its top-left corner at (x, y) is free of
// movement blockers and of every other creature.
bool can_creature_stand_at(int16_t creature, int32_t x, int32_t y);

// One creature's walk, world step by world step: moving toward the current
// waypoint, swapping with party members, sliding past creatures, re-planning
// and waiting, then the next waypoint, the next leg, and the stop.
#pragma once
#include <cstdint>

void step_creature_movement(int16_t creature);
// Heads for (x, y) when it can walk there in a straight line.
bool take_next_waypoint(int16_t creature, int32_t x, int32_t y);
// Axis 0 x, 1 y; true when the creature moved along that axis only.
bool slide_creature_along_axis(int16_t creature, int16_t axis);
// False, nothing moved, when either footprint does not fit at the other's place.
bool swap_creature_places(int16_t creature, int16_t other);
// The passability cells around its box (grown by 128) rebuilt.
void refresh_passability_around(int16_t creature);
// At once to (x, y), facing (fx, fy); the blockage of both places rebuilt.
void relocate_creature(int16_t creature, int32_t x, int32_t y, int32_t fx, int32_t fy);

// What creatures notice, and the computer's turns.
#pragma once
#include <cstdint>

// Walking (animation types 1, 2 or 11).
bool is_creature_moving(int16_t creature);

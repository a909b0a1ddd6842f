// Creature inventory and equipment.
#pragma once
#include <cstdint>

// 0 unburdened, 1 burdened, 2 and above too heavy to fight or cast.
int16_t get_encumbrance(int16_t creature);

// Group moves and the per-tick movement of the walking creatures.
#pragma once
#include <cstdint>

// The party's formation for group moves, 0..3 (clamped), announced in the message area.
void set_formation(int16_t formation);

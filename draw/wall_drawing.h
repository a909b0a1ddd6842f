// Walls and the other terrain drawn among the things of the map.
#pragma once
#include <cstdint>

constexpr int wall_style_count = 12;

// The graphic template of a zone's wall style 0..11; -1 (no picture) for any
// other style.
int16_t wall_style_template(int16_t style);

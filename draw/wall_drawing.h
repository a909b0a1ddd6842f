// Walls and the other terrain drawn among the things of the map.
#pragma once
#include <cstdint>

constexpr int wall_style_count = 12;

// The graphic template of a zone's wall style 0..11; -1 (no picture) for any
// other style.
int16_t wall_style_template(int16_t style);

// False when the tile's sheet can be neither found nor loaded: that wall is
// left out of this frame.
bool draw_wall(int x, int y);
// The shape a wall tile is drawn with after the cut-back by unexplored ground.
int wall_shape_drawn(int x, int y);

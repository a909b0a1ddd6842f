// Walls and other terrain of a tile, drawn in the draw list's order.
#pragma once

// False when the tile's sheet can be neither found nor loaded: the caller
// ends the pass for this frame.
bool draw_wall(int x, int y);
// The shape a wall tile is drawn with after the cut-back by unexplored ground.
int wall_shape_drawn(int x, int y);

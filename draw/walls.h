// Walls and other terrain of a tile, drawn in the draw list's order.
#pragma once

// False when the tile's sheet can be neither found nor loaded: the caller
// ends the pass for this frame.
bool draw_wall(int x, int y);

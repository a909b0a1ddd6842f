// The map view: the map point at the screen centre, its moves, and the floor
// layer that every map frame starts with.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

// Tiles drawn on each side of view_center_tile: 13 for a 1024-pixel window.
int16_t get_view_radius_tiles();
// No bounds: zone entry, loading, the automap and scripts place the view freely.
void center_view_on(int a, int b);
// Moves the view by screen pixels; refused whole when the centre would leave
// 256..16128 on either axis.
void scroll_view(int dx, int dy);
// Scrolls while the pointer rests within 16 pixels of a window edge.
void scroll_view_at_screen_edge();
// The floor cell's screen rectangle of a tile, as the draw list uses it.
RECT get_tile_screen_rect(int x, int y);
void draw_floor_tiles();
// Edge pieces of one tile toward unexplored neighbours: pass 0 the far sides, 1 the near.
void draw_unexplored_edges(int x, int y, const RECT& to_rect, int pass);

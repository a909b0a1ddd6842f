// The map view: its centre, scrolling and the floor layer.
#pragma once
#include <cstdint>

void draw_floor_tiles();
// Moves the view by a screen offset in pixels; a move that would take either
// coordinate of view_center outside 256-16128 is refused whole.
void scroll_view(int16_t dx, int16_t dy);
// Scrolls while the pointer lies within 16 pixels of an edge of the game window.
void scroll_view_at_screen_edge();

// The map view: its centre, scrolling and the floor layer.
#pragma once

// The view centre becomes map point (a, b), each cut to 16 bits; no bounds.
void center_view_on(int a, int b);
void draw_floor_tiles();

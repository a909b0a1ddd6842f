// The isometric view: map points to screen pixels and back. Signed 32-bit
// integer arithmetic throughout; every division truncates toward zero at the
// place it is written, and that order is part of the result.
#pragma once

#include "core/geometry.h"

// Not saved: rebuilt on entering a zone and after loading.
extern location screen_center;     // pixel at the middle of the play area
extern location view_center;       // map point shown at screen_center
extern location view_center_iso;   // map_to_iso of view_center, kept with it
extern location view_center_tile;  // fine_to_tile of view_center

// One tile step along map x is 42 pixels right and 28 down; along y, 42 left and 28 down.
location map_to_iso(int a, int b);
// The point and the view centre are projected apart, never their difference.
location map_to_screen(int a, int b);
// Starts from view_center itself, so a round trip can land a few units away.
location screen_to_map(int sx, int sy);
// Bounding screen rectangle of the diamond outline of a map rectangle.
RECT map_rect_to_screen_rect(int left, int top, int right, int bottom);
RECT map_rect_to_screen_rect(const RECT& map_rect);
// A w x h picture standing on the box's front corner (right, bottom); an odd
// width loses one pixel.
RECT get_sprite_screen_rect(int left, int top, int right, int bottom, int w, int h);
RECT get_sprite_screen_rect(const RECT& map_rect, int w, int h);

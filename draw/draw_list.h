// The depth-sorted draw list of the map view.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

// Set when more things were near the view than the list holds.
extern bool draw_list_overflowed;

void draw_map_things();

// Source rectangles of the glows in glow_picture, by glow size; size 1 is empty
// and size 5 is the dark oval drawn under creatures.
extern const RECT glow_rects[6];
// Glow `size` centred on the rectangle, tinted for this one copy; nothing in
// fast graphics mode.
void draw_glow_sprite(RECT rect, int16_t size, float alpha, int16_t r, int16_t g, int16_t b);

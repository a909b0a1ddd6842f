// Whole image files as 32-bit pixels, for the content tools and the frame
// checks: 0xAARRGGBB, rows top first.
#pragma once
#include <cstdint>

// Writes an RGB PNG (the alpha byte is dropped: the game's pictures are keyed
// on a colour).
bool ptk_write_png(const char* path, const uint32_t* argb, int width, int height);
// Reads any picture file the game reads into pixels (at most capacity of them);
// false for a missing or damaged file or one larger than capacity.
bool ptk_read_image(const char* path, uint32_t* pixels, int capacity, int* width, int* height);

// Recolouring of sprite sheets while they load: one sheet serves many
// creatures and items in different colours.
#pragma once
#include <cstdint>

// Recolour flag bits; bits above 0x400 are ignored.
enum : uint16_t {
  recolour_swap_red_blue = 0x001,
  recolour_swap_green_blue = 0x002,
  recolour_swap_red_green = 0x004,
  recolour_grey_alt = 0x008,  // the same as recolour_grey
  recolour_darken = 0x010,
  recolour_brighten = 0x020,
  recolour_invert = 0x040,
  recolour_grey = 0x080,
  recolour_brighten_red = 0x100,
  recolour_brighten_green = 0x200,
  recolour_brighten_blue = 0x400,
};

struct recolour_tables_record {
  uint8_t darken[256];
  uint8_t brighten[256];
  uint8_t invert[256];
};

// Built on the first use and kept for the run.
const recolour_tables_record& recolour_tables();

// Recolours one pixel in place; pure white is never touched.
void recolour_pixel(uint8_t& r, uint8_t& g, uint8_t& b, uint16_t flags);

// Recolours count pixels of 8-bit R, G, B, A in memory order (alpha is left
// alone: the colour key is tested afterwards by the loader).
void recolour_rgba_pixels(uint8_t* rgba, int64_t count, uint16_t flags);

// Hands recolour_rgba_pixels to the platform's recolouring load; done before
// the first recoloured load.
void install_recolouring();

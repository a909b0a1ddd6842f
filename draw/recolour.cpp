/*
 * Changes the red, green and blue of pixels through lookup tables picked by flag bits. The
 * platform's picture load calls recolour_callback, which checks the buffer and passes it on to
 * recolour_pixel one pixel at a time. The tables are shared by all calls and filled by the first.
 */
#include "draw/recolour.h"

#include <utility>

#include "platform/ptk.h"

const recolour_tables_record& recolour_tables() {
  static recolour_tables_record tables;
  static bool built = false;
  if (!built) {
    for (int x = 0; x < 256; x++) {
      tables.darken[x] = static_cast<uint8_t>(x * 7 / 10);
      int bright = x * 14 / 10;
      // Capped at 254 so that brightening cannot make a channel full and turn a pixel into the
      // white key: 183 gives 256, stored as 254.
      tables.brighten[x] = static_cast<uint8_t>(bright >= 255 ? 254 : bright);
      tables.invert[x] = static_cast<uint8_t>(254 - x);
    }
    // A full channel keeps its value under darken and brighten and turns 0
    // under invert, so nearly-white highlights stay put.
    tables.darken[255] = 255;
    tables.brighten[255] = 255;
    tables.invert[255] = 0;
    built = true;
  }
  return tables;
}

void recolour_pixel(uint8_t& r, uint8_t& g, uint8_t& b, uint16_t flags) {
  if (r == 255 && g == 255 && b == 255) return;  // the white colour key
  const recolour_tables_record& t = recolour_tables();
  if (flags & recolour_grey_alt) flags |= recolour_grey;
  // Each step works on the result of the one before, so order matters: 200 darkened is 140, then
  // brightened 196.
  if (flags & recolour_darken) {
    r = t.darken[r];
    g = t.darken[g];
    b = t.darken[b];
  }
  if (flags & recolour_brighten) {
    r = t.brighten[r];
    g = t.brighten[g];
    b = t.brighten[b];
  }
  if (flags & recolour_invert) {
    r = t.invert[r];
    g = t.invert[g];
    b = t.invert[b];
  }
  if (flags & recolour_grey) {
    uint8_t v = static_cast<uint8_t>(r / 4 + g / 2 + b / 4);
    r = g = b = v;
  }
  if (flags & recolour_brighten_red) r = t.brighten[r];
  if (flags & recolour_brighten_green) g = t.brighten[g];
  if (flags & recolour_brighten_blue) b = t.brighten[b];
  // The swaps chain: with all three set, (1, 2, 3) becomes (3, 2, 1), (3, 1, 2), then (1, 3, 2).
  if (flags & recolour_swap_red_blue) std::swap(r, b);
  if (flags & recolour_swap_green_blue) std::swap(g, b);
  if (flags & recolour_swap_red_green) std::swap(r, g);
}

void recolour_rgba_pixels(uint8_t* rgba, int64_t count, uint16_t flags) {
  for (int64_t i = 0; i < count; i++) {
    uint8_t* p = rgba + i * 4;
    recolour_pixel(p[0], p[1], p[2], flags);
  }
}

static void recolour_callback(uint8_t* rgba, int width, int height, int flags) {
  if (!rgba || width <= 0 || height <= 0) return;
  recolour_rgba_pixels(rgba, static_cast<int64_t>(width) * height, static_cast<uint16_t>(flags));
}

// Set at every call: setting it again costs nothing, and whatever replaced it
// meanwhile does not stay.
void install_recolouring() { ptk_set_recolour_function(&recolour_callback); }

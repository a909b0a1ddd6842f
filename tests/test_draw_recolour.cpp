#include <gtest/gtest.h>

#include "draw/recolour.h"

namespace {

struct recolour_case {
  uint8_t r, g, b;
  uint16_t flags;
  uint8_t want_r, want_g, want_b;
};

TEST(DrawRecolour, PixelsByFlags) {
  const recolour_case cases[] = {
      {100, 50, 200, 0x000, 100, 50, 200},
      {100, 50, 200, 0x010, 70, 35, 140},
      {100, 50, 200, 0x020, 140, 70, 254},
      {100, 50, 200, 0x040, 154, 204, 54},
      {100, 50, 200, 0x080, 100, 100, 100},
      {100, 50, 200, 0x008, 100, 100, 100},
      {100, 50, 200, 0x088, 100, 100, 100},
      {100, 50, 200, 0x001, 200, 50, 100},
      {100, 50, 200, 0x002, 100, 200, 50},
      {100, 50, 200, 0x004, 50, 100, 200},
      // Darkened first, swapped afterwards.
      {100, 50, 200, 0x011, 140, 35, 70},
      // The three swaps in their order: red-blue, then green-blue, then red-green.
      {10, 20, 30, 0x007, 10, 30, 20},
      {100, 50, 200, 0x100, 140, 50, 200},
      {100, 50, 200, 0x200, 100, 70, 200},
      {100, 50, 200, 0x400, 100, 50, 254},
      // A full channel keeps 255 under darken and brighten and loses it under invert.
      {255, 0, 100, 0x010, 255, 0, 70},
      {255, 0, 100, 0x020, 255, 0, 140},
      {255, 0, 100, 0x040, 0, 254, 154},
      // Bits above 0x400 do nothing.
      {100, 50, 200, 0xF800, 100, 50, 200},
      // Black keyed fonts inverted turn (254, 254, 254): no longer the key.
      {0, 0, 0, 0x040, 254, 254, 254},
  };
  for (const recolour_case& c : cases) {
    uint8_t r = c.r, g = c.g, b = c.b;
    recolour_pixel(r, g, b, c.flags);
    EXPECT_EQ(r, c.want_r) << "flags " << c.flags;
    EXPECT_EQ(g, c.want_g) << "flags " << c.flags;
    EXPECT_EQ(b, c.want_b) << "flags " << c.flags;
  }
}

TEST(DrawRecolour, PureWhiteIsNeverTouched) {
  for (uint32_t flags = 0; flags < 0x800; flags++) {
    uint8_t r = 255, g = 255, b = 255;
    recolour_pixel(r, g, b, static_cast<uint16_t>(flags));
    ASSERT_EQ(r, 255);
    ASSERT_EQ(g, 255);
    ASSERT_EQ(b, 255);
  }
}

TEST(DrawRecolour, TablesAtTheirEnds) {
  const recolour_tables_record& t = recolour_tables();
  EXPECT_EQ(t.brighten[181], 253);
  EXPECT_EQ(t.brighten[182], 254);
  EXPECT_EQ(t.brighten[183], 254);  // 256 is held at 254
  EXPECT_EQ(t.brighten[254], 254);
  EXPECT_EQ(t.darken[254], 177);
  EXPECT_EQ(t.invert[0], 254);
  EXPECT_EQ(t.invert[255], 0);
}

TEST(DrawRecolour, RgbaRowsKeepTheirAlpha) {
  uint8_t pixels[8] = {100, 50, 200, 7, 255, 255, 255, 9};
  recolour_rgba_pixels(pixels, 2, 0x001);
  const uint8_t want[8] = {200, 50, 100, 7, 255, 255, 255, 9};
  for (int i = 0; i < 8; i++) EXPECT_EQ(pixels[i], want[i]) << i;
}

}  // namespace

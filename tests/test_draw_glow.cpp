// Glows: a size outside the table draws nothing, and fast graphics leave them out.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "draw/draw_layer.h"
#include "draw/draw_list.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw_test_support.h"

namespace {

int lit_pixels() {
  int lit = 0;
  for (int y = 0; y < 768; y++)
    for (int x = 0; x < 1024; x++) lit += frame_pixel(x, y) != 0;
  return lit;
}

TEST(DrawGlow, OnlySizesOfTheTableDraw) {
  open_draw_test_window();
  use_generated_art();
  settings = settings_record();
  if (!glow_picture) {
    ASSERT_TRUE(load_pict(glow_picture, 135, 0));
  }
  const RECT where = {400, 300, 600, 500};
  const struct {
    int16_t size;
    int16_t fast;
    bool drawn;
  } cases[] = {{0, 0, true}, {1, 0, false}, {3, 0, true}, {6, 0, false}, {9, 0, false}, {-1, 0, false}, {3, 1, false}};
  for (const auto& c : cases) {
    settings.fast_graphics = c.fast;
    begin_test_frame();
    draw_glow_sprite(where, c.size, 1, 0, 0, 0);
    end_test_frame();
    EXPECT_EQ(lit_pixels() > 0, c.drawn) << c.size << " " << c.fast;
  }
  settings.fast_graphics = 0;
}

}  // namespace

// Whole frames from the software renderer compared exactly with the pictures
// in tests/golden. To accept a change on purpose, run the checks with
// KV5_REGENERATE_GOLDEN=1 and commit the rewritten pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw_test_support.h"
#include "ui/message_area.h"
#include "ui/message_area_draw.h"
#include "ui/scroll_bar_draw.h"

namespace {

// Two whole frames are drawn into the test window, and each goes to compare_with_golden under its
// own picture name. The first covers text in its sizes, alignments, shadow styles and fading; the
// second covers frames, the edge strip and the message area. The fixture selects generated art,
// resets the draw state and reloads both shared pictures, since leftovers from another test could
// change pixels. Drawing lies between begin_test_frame and end_test_frame, and the comparison
// comes after both.
class DrawGolden : public ::testing::Test {
 protected:
  void SetUp() override {
    open_draw_test_window();
    use_generated_art();
    reset_draw_state();
    free_pict(font_picture);
    free_pict(interface_graphic);
    ASSERT_TRUE(load_pict(font_picture, 250, 0));
    ASSERT_TRUE(load_pict(interface_graphic, 133, 0));
  }
  void TearDown() override {
    free_pict(font_picture);
    free_pict(interface_graphic);
  }
};

TEST_F(DrawGolden, TextInEachFont) {
  begin_test_frame();
  // The five sizes stand 34 pixels apart, from y 10 to y 146, which leaves y at 180 for the symbol
  // line and 210 for the blocks below it.
  const int16_t sizes[] = {12, 14, 15, 16, 24};
  int y = 10;
  for (int16_t size : sizes) {
    char line[96];
    snprintf(line, sizeof line, "Size %d: The quick brown fox jumps over 13 lazy dogs!", size);
    draw_text({10, y, 1010, y + 40}, line, 2, size, 31, 31, 31);
    y += 34;
  }
  draw_text({10, y, 1010, y + 40}, "0123456789 !@#$%^&*()`~.-_+[{]}\\|;:'\",<>/?=", 2, 12, 31, 28, 20);
  y += 30;
  draw_text({10, y, 300, y + 200},
            "Wrapped text runs on to the next line when a word would cross the edge.|"
            "A bar breaks the line.",
            0, 14, 26, 31, 26);
  draw_text({320, y, 620, y + 120}, "Centred", 1, 24, 31, 20, 10);
  frame_rect(320, y, 620, y + 120, 10, 10, 10, 1);
  // Boxes 80 wide on a step of 90 put the styles at x 640, 730, 820 and 910.
  for (int16_t style = 0; style < 4; style++) {
    fill_rect({640 + style * 90, y, 720 + style * 90, y + 30}, 12, 12, 16, 1);
    draw_text_shadowed({640 + style * 90, y, 720 + style * 90, y + 30}, "Style", 1, 16, style);
  }
  set_draw_alpha(0.5f);
  draw_text({640, y + 60, 1000, y + 90}, "Half faded text", 2, 16, 31, 31, 31);
  reset_draw_state();
  end_test_frame();
  compare_with_golden("draw_text_fonts");
}

TEST_F(DrawGolden, InterfaceFramePieces) {
  // Lines printed by an earlier test would show up in the picture, so the area is emptied first.
  clear_message_area();
  print_line("Welcome to Kestrival 5.");
  print_line("Error: a warning line.", message_warning);
  print_line("A notice.", message_notice);
  print_line("Debug Nums: 1 2 3 4", message_debug);
  place_scroll_bar(message_scroll_bar, 0, 250, 8, 96, 60, 6, 0);
  set_scroll_bar_position(message_scroll_bar, 10000);
  begin_test_frame();
  RECT screen = {0, 0, 1024, 768};
  draw_box_frame(screen, {40, 40, 300, 200}, 1);
  draw_box_frame(screen, {340, 40, 420, 60}, 0.5f);
  draw_heavy_box_frame(screen, {460, 40, 700, 260}, 1);
  draw_frame_edge_strip(screen, {40, 240, 400, 250}, 1);
  RECT bar = {40, 300, 997, 464};
  fill_rect(bar, 6, 6, 8, 1);
  draw_message_area(bar);
  // Coming last at half alpha, this border blends over whatever already lies beneath it.
  draw_heavy_box_frame(screen, screen, 0.5f);
  end_test_frame();
  compare_with_golden("draw_interface_frames");
}

}  // namespace

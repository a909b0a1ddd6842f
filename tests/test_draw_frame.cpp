/*
 * Draws whole frames into the headless window and reads pixels back to check the screen frame,
 * labels, help bubbles, the drag rectangle and the title screen. Pictures come from generated art,
 * so expected pixels can be computed instead of stored. Two tests of the message area draw nothing
 * and check which lines a scroll position selects. The picture slots, screen_mode and
 * directx_build are globals shared between tests, so tests that load interface pictures free them
 * again. The last test loads from a folder that lacks one picture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/main_loop.h"
#include "core/program_kind.h"
#include "draw/draw_layer.h"
#include "draw/frame.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw/sheet_cache.h"
#include "draw_test_support.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/message_area_draw.h"
#include "ui/title_screen.h"
#include "core/game_window.h"
#include "draw/labels.h"
#include "ui/play_input.h"
#include "core/modes.h"

namespace {

class DrawFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    open_draw_test_window();
    use_generated_art();
    // Emptied first, so that picture 133 comes from the generated art and not from an earlier
    // test.
    free_pict(interface_graphic);
    ASSERT_TRUE(load_pict(interface_graphic, 133, 0));
    drag_rect_active = false;
  }
  void TearDown() override {
    free_pict(interface_graphic);
    screen_mode = screen_title;
    drag_rect_active = false;
  }
};

TEST_F(DrawFrame, HeavyFrameOnlyWhilePlayingTheMap) {
  const struct {
    int16_t mode;
    bool framed;
  } cases[] = {{screen_title, false}, {screen_exploring, true}, {screen_combat, true},
               {screen_world_map, false}};
  for (const auto& c : cases) {
    screen_mode = c.mode;
    draw_frame();
    // The two points lie one pixel inside opposite corners of the 1024 x 768 screen, where the
    // frame's border falls; in the other modes they must stay black.
    EXPECT_EQ(frame_pixel(1, 1) != 0, c.framed) << c.mode;
    EXPECT_EQ(frame_pixel(1022, 766) != 0, c.framed) << c.mode;
  }
}

TEST_F(DrawFrame, TheScreenFrameIsDrawnOpaque) {
  // Over the map the frame shows its own pixels, not half of them over the
  // world: nothing of the map shows through its top edge.
  screen_mode = screen_exploring;
  draw_frame();
  for (int x : {100, 500, 900}) {
    // For x 500 the distance from 12 is 488, and 488 % 94 is 18, so the pixel must equal column
    // 382 of picture 133. Rows match one to one.
    const int along = (x - 12) % 94;  // the top edge repeats a 94-pixel piece from x 12
    for (int y : {2, 6, 10}) EXPECT_EQ(frame_pixel(x, y), generated_picture_pixel(133, 364 + along, y)) << x << ", " << y;
  }
}

// The compass words (Tab held) and a help bubble at the screen's left edge are
// drawn over the frame, not hidden under it.
TEST_F(DrawFrame, LabelsAndBubblesShowOverTheFrame) {
  if (!font_picture) load_font_picture();
  ASSERT_NE(font_picture, nullptr);
  screen_mode = screen_exploring;
  game_mode = 0;
  clear_help_bubbles();
  // Copies the pixels out, because the next draw_frame replaces them and the frames are compared
  // later.
  auto frame_copy = [] {
    draw_frame();
    const uint32_t* p = ptk_frame_pixels();
    return std::vector<uint32_t>(p, p + 1024 * 768);
  };
  // Counts differing pixels within r, right and bottom edges excluded. The mask leaves out the top
  // byte, which holds no colour.
  auto differ_in = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, RECT r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
      for (int x = r.left; x < r.right; x++) n += (a[y * 1024 + x] & 0xFFFFFF) != (b[y * 1024 + x] & 0xFFFFFF);
    return n;
  };
  show_button_labels = false;
  const std::vector<uint32_t> plain = frame_copy();
  show_button_labels = true;
  const std::vector<uint32_t> labelled = frame_copy();
  // Off again before the bubble is drawn, so that the bubble frame differs from the plain one by
  // the bubble alone.
  show_button_labels = false;
  EXPECT_GT(differ_in(plain, labelled, {0, 0, 60, 12}), 0) << "West, at the top left";
  EXPECT_GT(differ_in(plain, labelled, {964, 0, 1024, 12}), 0) << "North, at the top right";
  screen_inset_rect = screen_rect;
  InflateRect(&screen_inset_rect, -5, -5);
  // The given rectangle starts 50 pixels left of the screen. The check looks at columns 0 to 11,
  // which the screen frame covers, so a bubble drawn under the frame would leave no difference
  // there.
  set_help_bubble(screen_rect, 0, {0, 0, 0, 0}, {-50, 300, 150, 400}, -1, "Wide words at the edge");
  const std::vector<uint32_t> bubble = frame_copy();
  clear_help_bubbles();
  EXPECT_GT(differ_in(plain, bubble, {0, 300, 12, 330}), 0) << "the bubble's first letters";
}

TEST_F(DrawFrame, RubberBandWhileDragging) {
  screen_mode = screen_exploring;
  drag_rect_active = true;
  SetRect(&drag_rect, 100, 100, 200, 150);
  draw_frame();
  // Row 120 is away from the corners, so x 100 hits just the left edge. The low byte must be
  // bright on that edge and faint inside, between 41 and 59, while x 99, one pixel outside, stays
  // black.
  uint32_t edge = frame_pixel(100, 120);
  uint32_t inside = frame_pixel(150, 120);
  EXPECT_GT(edge & 0xFF, 200u);
  EXPECT_GT(inside & 0xFF, 40u);
  EXPECT_LT(inside & 0xFF, 60u);
  EXPECT_EQ(frame_pixel(99, 120), 0u);
}

TEST_F(DrawFrame, PendingFlushRunsBeforeDrawing) {
  // A single draw_frame has to clear the request.
  request_sheet_flush(false);
  draw_frame();
  EXPECT_FALSE(sheet_flush_pending());
}

TEST(DrawMessageArea, ScrollPositionsChooseTheLines) {
  clear_message_area();
  // The next message goes to slot 20, so the newest six are 14 to 19. Each step up from position
  // 54 moves the view back one line: position 1 is 53 steps up, 14 - 53 = -39, which wraps round
  // the ring of 60 to 21.
  next_text_line = 20;
  const struct {
    int16_t position, first, count;
  } cases[] = {
      {54, 14, 6},  // the newest six
      {53, 13, 6}, {1, 20 - 53 - 6 + 60, 6},
      {0, 20 - 53 - 6 + 60, 6},  // the top shows what one step below it shows
  };
  for (const auto& c : cases) {
    message_view_record view = visible_message_lines(c.position);
    EXPECT_EQ(view.first, c.first) << c.position;
    EXPECT_EQ(view.count, c.count) << c.position;
  }
}

TEST(DrawMessageArea, TheOldestLineOfAFullRingIsNeverShown) {
  clear_message_area();
  // Slot 0 is written next, so in a full ring it holds the oldest line. Position 1 starts at slot
  // 1, and position 0 must not go one further back.
  next_text_line = 0;
  for (int16_t position = 0; position <= 54; position++) {
    message_view_record view = visible_message_lines(position);
    for (int i = 0; i < view.count; i++) {
      // The view may run past the end of the ring, so the sum is wrapped before it is compared.
      EXPECT_NE((view.first + i) % message_line_count, 0) << position;
    }
  }
}

}  // namespace

namespace {

// Start-up's pictures from the generated art, then a title frame, in each
// program's picture order.
TEST(DrawProgramFrame, TitleFrameFromTheGeneratedArt) {
  open_draw_test_window();
  // Freed before and after: the tests that follow draw with their own pictures.
  auto free_interface = [] {
    for (ptk_picture** slot :
         {&roster_graphic, &map_frame_graphic, &button_bar_graphic, &dialog_graphic, &cursor_graphic,
          &interface_graphic, &particle_graphic, &effects_graphic, &sparkle_graphic, &edge_graphic,
          &floor_animation_graphic, &glow_picture, &font_picture, &title_buttons_picture,
          &title_background_picture, &title_zap_picture, &small_screen_background, &medium_screen_background,
          &large_screen_background})
      free_pict(*slot);
  };
  for (bool dx : {false, true}) {
    directx_build = dx;
    use_generated_art();
    // Emptied on each pass, so the second program cannot pass the test with pictures loaded for
    // the first.
    free_interface();
    failed_pict_loads = 0;
    EXPECT_TRUE(load_interface_graphics()) << dx;
    load_font_picture();
    ASSERT_NE(font_picture, nullptr);
    enter_title_screen();
    // Jumps to the end of the intro, so one frame is enough to show the buttons.
    title_counter = title_counter_end;
    draw_frame();
    // The title picture with its buttons, past the intro.
    EXPECT_NE(frame_pixel(256, 256), 0u) << dx;
    // The area spans 30 rows of 224 pixels, 6720 in all. Asking for just over 100 lit ones shows
    // that something is drawn without fixing its exact look.
    int lit = 0;
    for (int y = 370; y < 400; y++)
      for (int x = 400; x < 624; x++) lit += frame_pixel(x, y) != 0;
    EXPECT_GT(lit, 100) << dx;
    EXPECT_EQ(failed_pict_loads, 0);
  }
  // Later tests expect empty slots and the default program, so both are put back.
  free_interface();
  directx_build = false;
}

}  // namespace

namespace {

// One missing interface picture leaves only its own slot empty.
TEST(DrawProgramFrame, AMissingInterfacePictureLeavesOnlyItsSlotEmpty) {
  open_draw_test_window();
  directx_build = false;
  ptk_picture** slots[] = {&roster_graphic,   &map_frame_graphic, &button_bar_graphic, &dialog_graphic,
                           &cursor_graphic,   &interface_graphic, &particle_graphic,   &effects_graphic,
                           &sparkle_graphic,  &edge_graphic,      &floor_animation_graphic, &glow_picture};
  for (ptk_picture** slot : slots) free_pict(*slot);
  {
    test_game_folder folder;
    // Eleven files for twelve slots.
    const int numbers[] = {262, 261, 132, 136, 133, 134, 300, 301, 302, 305, 135};  // no 260
    for (int n : numbers) folder.png("Graphics Core", ("G" + std::to_string(n) + ".png").c_str(), 4, 4);
    failed_pict_loads = 0;
    // Failures noted by earlier tests would distort this one. The same two resets after the block
    // keep this test's own failure from reaching later ones.
    forget_failed_pictures();
    EXPECT_FALSE(load_interface_graphics());
    EXPECT_EQ(button_bar_graphic, nullptr);
    // The load reports false, yet the other slots must be filled, so it has to carry on past the
    // picture it cannot find.
    for (ptk_picture** slot : slots)
      if (slot != &button_bar_graphic) {
        EXPECT_NE(*slot, nullptr);
      }
    for (ptk_picture** slot : slots) free_pict(*slot);
  }
  failed_pict_loads = 0;
  forget_failed_pictures();
}

}  // namespace

// Which sheet column a creature's animation shows; the debug label over a creature.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_window.h"
#include "creatures/creature_record.h"
#include "draw/creature_drawing.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw_test_support.h"
#include "ui/message_area_draw.h"

namespace {

TEST(CreatureDrawing, FrameColumns) {
  creature_record c;
  // Idle with 4 frames runs there and back: 0 1 2 3 3 2 1 0.
  const int16_t idle[8] = {0, 1, 2, 3, 3, 2, 1, 0};
  for (int f = 0; f < 8; ++f) {
    c.anim.type = 0;
    c.anim.frame = static_cast<int16_t>(f);
    EXPECT_EQ(creature_frame_column(c, 4, false), idle[f]) << f;
  }
  EXPECT_EQ(creature_frame_column(c, 4, true), 2);  // the dazed pose
  // An attack in mode 1 of 5 frames runs 0..4, then 4..0.
  c.anim.type = 3;
  c.anim.mode = 1;
  c.anim.frame_count = 5;
  const int16_t there_and_back[10] = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0};
  for (int f = 0; f < 10; ++f) {
    c.anim.frame = static_cast<int16_t>(f);
    EXPECT_EQ(creature_frame_column(c, 5, false), there_and_back[f]) << f;
  }
  c.anim.mode = 2;  // backward
  c.anim.frame = 0;
  EXPECT_EQ(creature_frame_column(c, 5, false), 4);
  c.anim.settling = 1;
  c.anim.settle_frame = 7;
  EXPECT_EQ(creature_frame_column(c, 5, false), 2);
  c.anim.settling = 0;
  EXPECT_EQ(creature_frame_column(c, 0, false), 0);  // no frames in the sheet
}

// The four numbers of the debug label, one line each from the top of the
// creature's screen box, only while that box lies wholly on the screen.
TEST(CreatureDrawing, DebugLabelLinesOnlyWhenWhollyOnScreen) {
  open_draw_test_window();
  use_generated_art();
  if (!font_picture) load_font_picture();
  ASSERT_NE(font_picture, nullptr);
  creature_record c;
  c.type = 0;
  c.number = 12;
  c.action_state = 3;
  c.anim.type = 5;
  c.target = 1004;
  c.position.screen_box = {300, 200, 360, 280};
  begin_test_frame();
  draw_creature_debug_label(c);
  const uint32_t* drawn = end_test_frame();
  const std::vector<uint32_t> label(drawn, drawn + 1024 * 768);
  begin_test_frame();
  const char* const lines[4] = {"Num = 12", "Act = 3", "Type = 5", "Targ = 1004"};
  for (int i = 0; i < 4; i++) draw_text({300, 200 + 13 * i, 360, 213 + 13 * i}, lines[i], 2, 9, 31, 31, 31);
  const uint32_t* expected = end_test_frame();
  int lit = 0;
  for (int i = 0; i < 1024 * 768; i++) lit += (label[i] & 0xFFFFFF) != 0;
  EXPECT_GT(lit, 0);
  EXPECT_TRUE(std::equal(label.begin(), label.end(), expected));
  for (const RECT box : {RECT{-5, 200, 55, 280}, RECT{1000, 700, 1060, 780}}) {
    c.position.screen_box = box;
    begin_test_frame();
    draw_creature_debug_label(c);
    const uint32_t* none = end_test_frame();
    int any = 0;
    for (int i = 0; i < 1024 * 768; i++) any += (none[i] & 0xFFFFFF) != 0;
    EXPECT_EQ(any, 0) << box.left;
  }
}

}  // namespace

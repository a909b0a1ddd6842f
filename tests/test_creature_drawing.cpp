// Which sheet column a creature's animation shows.
#include <gtest/gtest.h>

#include "creatures/creature_record.h"
#include "draw/creature_drawing.h"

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

}  // namespace

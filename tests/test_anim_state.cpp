/*
 * Checks the animation clock by starting records with start_anim and stepping them with
 * advance_anim at chosen times, so no real time passes. A call before the next step is due changes
 * nothing, and a true answer means that the animation has ended. The cases cover how an
 * interrupted walk settles before the next animation begins, which types end and at what frame,
 * and what happens with no frames at all.
 */
#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "draw/anim_state.h"

namespace {

anim_state_record walking_at(int16_t frame) {
  anim_state_record a;
  init_anim_state(a);
  start_anim(a, 0, 1, 10, 1, 0, 60);
  a.frame = frame;
  return a;
}

TEST(AnimState, InterruptedWalkSettlesToAStandingFrame) {
  struct row {
    int16_t from;
    int16_t after_50, after_110;
  };
  // The ten-frame walk rests at frames 0 and 5, and settling goes to the nearer one: 3 steps up
  // through 4 to 5, 2 steps down to 0, and 8 goes through 9 and wraps to 0.
  const row rows[] = {{3, 4, 5}, {2, 1, 0}, {8, 9, 0}, {7, 6, 5}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.from);
    now_ms = 1000;
    anim_state_record a = walking_at(r.from);
    start_anim(a, 1000, 3, 6, 3, 0, 100);
    ASSERT_EQ(a.settling, 1);
    EXPECT_FALSE(advance_anim(a, 1049));
    EXPECT_EQ(a.settle_frame, r.from);
    EXPECT_FALSE(advance_anim(a, 1050));
    EXPECT_EQ(a.settle_frame, r.after_50);
    EXPECT_FALSE(advance_anim(a, 1110));
    EXPECT_EQ(a.settle_frame, r.after_110);
    EXPECT_EQ(a.frame, 0);
    EXPECT_FALSE(advance_anim(a, 1170));
    EXPECT_EQ(a.settling, 0);
    EXPECT_EQ(a.frame, 0);
    // The call before this one used its step to finish settling. The new animation's first 100 ms
    // ran out at 1100, so a second call at the same time moves it to frame 1.
    EXPECT_FALSE(advance_anim(a, 1170));
    EXPECT_EQ(a.frame, 1);
  }
}

TEST(AnimState, WalkAtARestFrameDoesNotSettle) {
  const int16_t frames[] = {0, 5};
  for (int16_t f : frames) {
    SCOPED_TRACE(f);
    anim_state_record a = walking_at(f);
    start_anim(a, 0, 3, 6, 3, 0, 100);
    EXPECT_EQ(a.settling, 0);
  }
}

TEST(AnimState, EndsByType) {
  struct row {
    int16_t type, frames, mode;
    int calls_to_end;  // calls 100 ms apart until advance_anim answers true
    int16_t frame_at_end;
  };
  // Mode 1 doubles the count, so type 3 with 4 frames runs 0 to 7 and answers true on call 8. Type
  // 6 ends at frame 8 although it has 20 frames.
  const row rows[] = {
      {3, 4, 1, 8, 7},  // counts 0..7, reports at 7
      {8, 4, 0, 4, 3},
      {5, 6, 0, 6, 6},  // the counter stays past the last frame
      {7, 3, 1, 6, 6},
      {6, 20, 0, 9, 8},
      {11, 1, 0, 1, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.type);
    anim_state_record a;
    init_anim_state(a);
    start_anim(a, 0, r.type, r.frames, 0, r.mode, 100);
    int calls = 0;
    // The limit of 50 calls turns an animation that doesn't end into a failed count instead of a
    // hang.
    bool ended = false;
    while (!ended && calls < 50) ended = advance_anim(a, static_cast<uint32_t>(100 * ++calls));
    EXPECT_EQ(calls, r.calls_to_end);
    EXPECT_EQ(a.frame, r.frame_at_end);
  }
}

TEST(AnimState, IdleAndWalkNeverEndAndALateCallTakesOneStep) {
  anim_state_record a;
  init_anim_state(a);
  start_anim(a, 0, 0, 1000, 0, 0, 120);
  for (int i = 1; i < 20; i++) EXPECT_FALSE(advance_anim(a, static_cast<uint32_t>(120 * i)));
  start_anim(a, 0, 1, 10, 1, 0, 60);
  // Over eighty steps of 60 ms have gone by, yet the frame moves by one: missed steps are not
  // caught up.
  EXPECT_FALSE(advance_anim(a, 5000));
  EXPECT_EQ(a.frame, 1);
  start_anim(a, 0, 1, 4, 1, 1, 10);
  for (int i = 1; i <= 8; i++) advance_anim(a, static_cast<uint32_t>(10 * i));
  EXPECT_EQ(a.frame, 0);  // mode 1 counts 0..7 and wraps
}

TEST(AnimState, NoFramesStaysAtTheFirst) {
  anim_state_record a;
  init_anim_state(a);
  start_anim(a, 0, 1, 0, 1, 0, 10);
  EXPECT_FALSE(advance_anim(a, 10));
  EXPECT_EQ(a.frame, 0);
}

TEST(AnimState, AnAnimationThatEndsByItsFramesButHasNoneEndsAtOnce) {
  for (int16_t type : {3, 5, 7, 8}) {
    for (int16_t mode : {0, 1}) {
      anim_state_record a;
      init_anim_state(a);
      start_anim(a, 0, type, 0, 2, mode, 100);
      // The answer is true at time 0, before the first 100 ms step is due.
      EXPECT_TRUE(advance_anim(a, 0)) << type << " mode " << mode;
      EXPECT_EQ(a.done, 1) << type;
    }
  }
}

TEST(AnimState, PauseEndsOnTheFirstCallAfterItsTime) {
  anim_state_record a;
  init_anim_state(a);
  start_anim(a, 0, 11, 1, 0, 0, 500);
  EXPECT_FALSE(advance_anim(a, 499));
  EXPECT_TRUE(advance_anim(a, 500));
  EXPECT_EQ(a.done, 1);
}

}  // namespace

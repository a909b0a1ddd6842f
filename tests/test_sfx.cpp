/*
 * Checks the timed effects in active_sfx from start to release. start_sfx fills a free slot and
 * sets its first due time from now_ms; update_sfx, given a time, moves a due effect on one step
 * and frees the slot when its steps run out. Types up to 255 index the sfx table, 1000 is a text
 * bubble and 1001 a damage number. Owners such as 4 are creatures, and 1007 is object 7. The
 * tables, creatures, objects and clock are globals, so the fixture builds them before each test
 * and resets them afterwards.
 */
#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "core/object_drawing.h"
#include "core/objects.h"
#include "core/scenario_library.h"
#include "creatures/creature_record.h"
#include "creatures/sfx.h"
#include "ui/message_area.h"

namespace {

struct sfx_fixture : ::testing::Test {
  void SetUp() override {
    construct_scen_library();
    construct_scen_library_2();
    clear_all_sfx();
    now_ms = 500;
    // Type 2 shows sheet 1 of template 3: 8 frames of 40 x 50, one each 70 ms. Most expected
    // numbers below come from these. The libraries must be constructed first, since that would
    // wipe these entries.
    graphic_template_record& g = scen_library.graphic_templates[3];
    g.tmp_icon_width = 40;
    g.tmp_icon_height = 50;
    g.tmp_num_icons[1] = 8;
    sfx_type_record& t = scen_library_2.sfx_types[2];
    t.sfx_graphic.template_num = 3;
    t.sfx_graphic.sheet = 1;
    t.sfx_ms_per_step = 70;
  }
  void TearDown() override {
    construct_scen_library();
    construct_scen_library_2();
    clear_all_sfx();
    // The tests change this creature and this object, and both outlive a single test.
    construct_creature(creatures[4]);
    construct_object(objects[7]);
  }
};

// Steps until the slot is free, one call each `ms` from the start time.
int steps_until_gone(sfx_record& sfx, uint32_t start, uint32_t ms, int16_t* heights = nullptr) {
  int calls = 0;
  // The limit of 100 keeps an effect that never ends from hanging the test; the count then comes
  // out wrong instead.
  while (sfx_exists(sfx) && calls < 100) {
    calls++;
    update_sfx(sfx, start + ms * static_cast<uint32_t>(calls));
    // Heights are taken after the step, so heights[0] follows the first step and is not the
    // starting height. The array needs room for four.
    if (heights && calls <= 4) heights[calls - 1] = sfx.height;
  }
  return calls;
}

TEST_F(sfx_fixture, SfxEffectStartsWithItsTypesPaceAndHeight) {
  struct row {
    int16_t mode, height;
  };
  // Only modes 2 and 3 add to the given height of 5: 8 x 50 / 6 is 66 in whole numbers, which
  // makes 71.
  const row rows[] = {{0, 5}, {1, 5}, {2, 71}, {3, 71}, {4, 5}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.mode);
    clear_all_sfx();
    start_sfx(active_sfx[0], 2, -1, 1000, 2000, -2, "", 5, r.mode);
    EXPECT_EQ(active_sfx[0].height, r.height);  // 8 frames: 8 x 50 / 6 higher
    EXPECT_EQ(active_sfx[0].step, -2);
    // The first step is due one pace after now_ms, 500 + 70, and a negative starting step does not
    // push it back.
    EXPECT_EQ(active_sfx[0].next_step_time, 570u);
    EXPECT_EQ(active_sfx[0].position.point.x, 1000);
    EXPECT_EQ(rect_width(active_sfx[0].position.box), 64);
    EXPECT_EQ(rect_height(active_sfx[0].position.screen_box), 50);
  }
}

TEST_F(sfx_fixture, SfxTypeOutsideTheTableReadsNothing) {
  const int16_t types[] = {-5, 256, 999};
  for (int16_t t : types) {
    SCOPED_TRACE(t);
    clear_all_sfx();
    // Mode 2 would work out its lift from the type's frame count, so a height of 0 shows that no
    // table entry was read. The slot is taken all the same, and the first update lets it go.
    start_sfx(active_sfx[0], t, -1, 0, 0, 0, "", 0, 2);
    EXPECT_EQ(active_sfx[0].height, 0);
    update_sfx(active_sfx[0], 1000);
    EXPECT_FALSE(sfx_exists(active_sfx[0]));
  }
}

TEST_F(sfx_fixture, SfxABusySlotIsLeftAlone) {
  start_sfx(active_sfx[0], 2, -1, 0, 0, 0, "", 0, 0);
  // The second start is dropped without a trace: slot 0 keeps type 2, and the next free slot is 1.
  start_sfx(active_sfx[0], 1000, -1, 64, 64, 0, "hi", 0, 0);
  EXPECT_EQ(active_sfx[0].type, 2);
  EXPECT_EQ(find_free_sfx(), 1);
}

TEST_F(sfx_fixture, SfxOwnersGetTheirAttachedFlag) {
  struct row {
    int16_t owner, kept;
  };
  // A number that names no creature or object, such as 130 or 1300, is stored as -1, no owner.
  const row rows[] = {{4, 4}, {1007, 1007}, {130, -1}, {999, -1}, {1300, -1}, {-5, -1}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.owner);
    clear_all_sfx();
    start_sfx(active_sfx[0], 2, r.owner, 0, 0, 0, "", 0, 0);
    EXPECT_EQ(active_sfx[0].owner, r.kept);
  }
  // The flags are still up although later rows cleared every slot: clear_all_sfx does not lower
  // them.
  EXPECT_EQ(creatures[4].has_attached_sfx, 1);
  EXPECT_EQ(objects[7].has_attached_effects, 1);
}

// The object's drawing draws what is attached to it: its flag stays up while
// it has an effect to draw, and drops on the first drawing that finds none.
TEST_F(sfx_fixture, SfxAttachedToAnObjectAreDrawnWithIt) {
  object_record& o = objects[7];
  o.object_type = 0;
  o.number = 7;
  o.map_position.box = {600, 600, 664, 664};
  const RECT behind = {100, 100, 164, 164};
  const RECT in_front = {610, 610, 674, 674};
  for (const RECT& where : {behind, in_front}) {
    SCOPED_TRACE(where.left);
    clear_all_sfx();
    start_sfx(active_sfx[3], 2, 1007, 0, 0, 0, "", 0, 0);
    // The box is set by hand after the start, which placed the effect at 0, 0.
    active_sfx[3].position.box = where;
    // The third argument picks the side: true draws what lies behind the object's box, false what
    // lies in front. One of these two calls therefore draws the effect and the other finds
    // nothing.
    EXPECT_TRUE(draw_attached_sfx(1007, o.map_position.box, where.left == behind.left, false));
    EXPECT_FALSE(draw_attached_sfx(1007, o.map_position.box, where.left != behind.left, false));
    draw_object(o, 0);
    EXPECT_EQ(o.has_attached_effects, 1) << "drawn, so kept";
  }
  clear_all_sfx();
  // The bubble is still active when the flag drops at the end. The flag tells only whether the
  // object's own drawing has something to draw.
  start_sfx(active_sfx[0], 1000, 1007, 0, 0, 0, "hello", 10, 0);
  EXPECT_FALSE(draw_attached_sfx(1007, o.map_position.box, false, false)) << "bubbles go with the draw list";
  draw_object(o, 1);
  EXPECT_EQ(o.has_attached_effects, 1) << "the plain drawing leaves the flag";
  draw_object(o, 0);
  EXPECT_EQ(o.has_attached_effects, 0) << "nothing of its own left to draw";
}

TEST_F(sfx_fixture, SfxDamageNumbersQueueSevenStepsApart) {
  // All three belong to creature 4, so each waits 7 steps behind the one before: 0, -7, -14. The
  // number for creature 5 joins no queue and starts at 0.
  for (int i = 0; i < 3; i++) start_sfx(active_sfx[i], 1001, 4, 256, 256, 0, "12", 15, 1);
  start_sfx(active_sfx[3], 1001, 5, 256, 256, 0, "3", 15, 1);
  EXPECT_EQ(active_sfx[0].step, 0);
  EXPECT_EQ(active_sfx[1].step, -7);
  EXPECT_EQ(active_sfx[2].step, -14);
  EXPECT_EQ(active_sfx[3].step, 0);
  EXPECT_EQ(active_sfx[0].position.point.x, 384);
  // Damage numbers step each 32 ms, so the first is due at 500 + 32.
  EXPECT_EQ(active_sfx[0].next_step_time, 532u);
  EXPECT_STREQ(active_sfx[0].text, "12");
  EXPECT_EQ(steps_until_gone(active_sfx[2], 532, 32), 26);  // 14 waiting, 12 shown
}

TEST_F(sfx_fixture, SfxTextIsCutToThirtyNineCharacters) {
  // The text has 43 characters; the 40th, a 9, is the first to be lost.
  start_sfx(active_sfx[0], 1000, -1, 0, 0, 0, "0123456789012345678901234567890123456789xyz", 10, 0);
  EXPECT_EQ(std::string(active_sfx[0].text), "012345678901234567890123456789012345678");
}

TEST_F(sfx_fixture, SfxRemovalByOwnerAndType) {
  start_sfx(active_sfx[0], 1000, 4, 0, 0, 0, "a", 0, 0);
  start_sfx(active_sfx[1], 2, 4, 0, 0, 0, "", 0, 0);
  start_sfx(active_sfx[2], 1000, 1007, 0, 0, 0, "b", 0, 0);
  // Owner and type must both match. Slot 1 has the owner but another type, slot 2 the type but
  // another owner, and both stay.
  remove_sfx_of_owner(4, 1000);
  EXPECT_FALSE(sfx_exists(active_sfx[0]));
  EXPECT_TRUE(is_sfx_not_text_bubble(active_sfx[1]));
  EXPECT_FALSE(is_sfx_not_text_bubble(active_sfx[2]));
  clear_all_sfx();
  EXPECT_EQ(find_free_sfx(), 0);
}

TEST_F(sfx_fixture, SfxLifetimes) {
  struct row {
    const char* name;
    int16_t type, step, mode;
    uint32_t ms;
    int calls;
  };
  // The call count is the distance from the starting step to the last: 6 frames from step -2 take
  // 8 calls. The damage number would take 19 from step -7, but start_sfx sets its step from the
  // queue, which is empty, so it takes 12.
  const row rows[] = {
      {"6 frames, shown 0..5, gone at step 6", 6, 0, 0, 100, 6},
      {"held back two steps", 6, -2, 0, 100, 8},
      {"text bubble: 12 steps", 1000, 0, 0, 80, 12},
      {"damage number alone starts at once", 1001, -7, 1, 32, 12},
      {"a type without frames is let go", 9, 0, 0, 100, 1},
  };
  scen_library.graphic_templates[3].tmp_num_icons[4] = 6;
  // Type 6 copies type 2 and so stays on template 3; only its sheet and pace differ, giving it 6
  // frames at 100 ms.
  scen_library_2.sfx_types[6] = scen_library_2.sfx_types[2];
  scen_library_2.sfx_types[6].sfx_graphic.sheet = 4;
  scen_library_2.sfx_types[6].sfx_ms_per_step = 100;
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    clear_all_sfx();
    now_ms = 1000;
    start_sfx(active_sfx[0], r.type, -1, 0, 0, r.step, "x", 0, r.mode);
    EXPECT_EQ(steps_until_gone(active_sfx[0], 1000, r.ms), r.calls);
  }
}

TEST_F(sfx_fixture, SfxNotYetDueDoesNotStep) {
  now_ms = 1000;
  start_sfx(active_sfx[0], 2, -1, 0, 0, 0, "", 0, 0);
  // Due times count from the exact millisecond: 1000 + 70 is 1070, so 1069 does nothing.
  update_sfx(active_sfx[0], 1069);
  EXPECT_EQ(active_sfx[0].step, 0);
  update_sfx(active_sfx[0], 1070);
  EXPECT_EQ(active_sfx[0].step, 1);
  EXPECT_EQ(active_sfx[0].next_step_time, 1140u);
}

TEST_F(sfx_fixture, SfxRisingAndFallingByMode) {
  struct row {
    int16_t mode;
    int16_t heights[4];
  };
  // 8 frames: modes 2 and 3 start 66 higher and fall 10 a step.
  const row rows[] = {
      {0, {5, 5, 5, 5}}, {1, {8, 11, 14, 17}}, {2, {61, 51, 41, 31}}, {3, {61, 51, 41, 31}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.mode);
    clear_all_sfx();
    now_ms = 0;
    start_sfx(active_sfx[0], 2, -1, 0, 0, 0, "", 5, r.mode);
    int16_t heights[4] = {};
    steps_until_gone(active_sfx[0], 0, 70, heights);
    for (int i = 0; i < 4; i++) EXPECT_EQ(heights[i], r.heights[i]);
  }
}

TEST_F(sfx_fixture, SfxOnlyEffectsWithAnActionHoldUpCombat) {
  // Only a table type with this value set counts. Type 2 leaves it unset and, like the bubble and
  // the damage number, holds nothing up.
  scen_library_2.sfx_types[4].sfx_sfx_effect = 1;
  start_sfx(active_sfx[0], 1000, -1, 0, 0, 0, "hm", 0, 0);
  start_sfx(active_sfx[1], 1001, -1, 0, 0, 0, "3", 0, 0);
  start_sfx(active_sfx[2], 2, -1, 0, 0, 0, "", 0, 0);
  EXPECT_FALSE(any_effect_sfx_active());
  start_sfx(active_sfx[3], 4, -1, 0, 0, 0, "", 0, 0);
  EXPECT_TRUE(any_effect_sfx_active());
}

TEST_F(sfx_fixture, SfxScreenBoxRisesByItsHeight) {
  start_sfx(active_sfx[0], 2, -1, 640, 640, 0, "", 12, 0);
  map_position_record moved = active_sfx[0].position;
  // The copy, moved by nothing, is the measure for the ground position. The effect's box must
  // stand 12 above it, which on screen means a smaller top, with the same left edge.
  move_map_position_by(moved, 0, 0);
  update_sfx_screen_rect(active_sfx[0]);
  EXPECT_EQ(active_sfx[0].position.screen_box.top, moved.screen_box.top - 12);
  EXPECT_EQ(active_sfx[0].position.screen_box.left, moved.screen_box.left);
}

// Object 7: a 64 x 64 box at (1024, 2048) with a picture 40 high.
TEST_F(sfx_fixture, SfxOnAThingStartOneStepApart) {
  construct_object(objects[7]);
  objects[7].number = 7;
  objects[7].object_type = 0;
  place_map_position(objects[7].map_position, 1024, 2048, 64, 64, 30, 40);
  // The count of 3 fills slots 0 to 2 with steps 0, -1 and -2, so the effects follow each other.
  make_sfx_on_thing(1007, 2, 3, 1);
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(active_sfx[i].type, 2);
    EXPECT_EQ(active_sfx[i].owner, 1007);
    EXPECT_EQ(active_sfx[i].step, -i);
    EXPECT_EQ(active_sfx[i].mode, 1);
    EXPECT_EQ(active_sfx[i].height, 0);  // a mode above 0 starts at the box
    // Scattered back from the far corner (1088, 2112) by at most 128 on each axis.
    EXPECT_LE(active_sfx[i].position.point.x, 1088);
    EXPECT_GE(active_sfx[i].position.point.x, 1088 - 128);
    EXPECT_LE(active_sfx[i].position.point.y, 2112);
    EXPECT_GE(active_sfx[i].position.point.y, 2112 - 128);
  }
  EXPECT_FALSE(sfx_exists(active_sfx[3]));
  clear_all_sfx();
  // A single effect in mode 0 is not scattered: its x is exactly 1024 + 64.
  make_sfx_on_thing(1007, 2, 1, 0);
  EXPECT_EQ(active_sfx[0].height, 30);  // three quarters of the picture
  EXPECT_EQ(active_sfx[0].position.point.x, 1088);
  clear_all_sfx();
  // The stack rises 8 for each effect, at heights 28, 36 and 44.
  make_sfx_stack_on_thing(1007, 2, 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(active_sfx[i].height, 8 * i + 28);
    EXPECT_EQ(active_sfx[i].mode, 1);
    EXPECT_EQ(active_sfx[i].step, -i);
  }
}

// A thing that does not exist is passed over silently, while a type outside 0 to 255 writes a
// warning. In both cases no slot is taken.
TEST_F(sfx_fixture, SfxOnAThingRefusesNothingAndBadTypes) {
  clear_message_area();
  next_text_line = 0;
  make_sfx_on_thing(1008, 2, 2, 0);  // empty object slot
  make_sfx_on_thing(20, 2, 2, 0);    // empty creature slot
  make_sfx_on_thing(500, 2, 2, 0);   // no thing at all
  EXPECT_EQ(find_free_sfx(), 0);
  EXPECT_EQ(next_text_line, 0);
  construct_object(objects[7]);
  objects[7].object_type = 0;
  const int16_t bad[] = {-1, 256};
  for (int16_t t : bad) {
    next_text_line = 0;
    make_sfx_stack_on_thing(1007, t, 2);
    make_sfx_on_thing(1007, t, 2, 0);
    // Two calls give two lines: the warning comes once per call, not once for each of the 2
    // effects asked for.
    EXPECT_EQ(next_text_line, 2);
    EXPECT_EQ(std::string(text_lines[0]).substr(0, 38), "Error: Tried to make sfx out of range.");
    EXPECT_EQ(text_line_kinds[0], message_warning);
  }
  EXPECT_EQ(find_free_sfx(), 0);
}

}  // namespace

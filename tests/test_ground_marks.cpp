// Ground marks as a table: one mark per owner, a full table, ageing of walk
// circles and stains, the kinds that get no mark, and the draw list's layer
// with its thinning after an overflow.
#include <gtest/gtest.h>

#include "core/game_window.h"
#include "core/projection.h"
#include "core/vision.h"
#include "creature_test_support.h"
#include "draw/draw_list.h"
#include "draw/ground_marks.h"
#include "draw/map_view.h"

namespace {

// Each test begins with an empty mark table, so the first mark made lands in slot 0 and the second
// in slot 1, and the tests index those slots directly. Marks are made for a creature or placed
// outright, aged or removed, and then read back from the table. The last test also builds the draw
// list and looks the marks up by key.
struct GroundMarks : creature_world {
  void SetUp() override {
    creature_world::SetUp();
    clear_ground_marks();
  }
  // The overflow flag and the visible grid are globals that the draw list test sets, so they are
  // put back here before the base class takes its world down.
  void TearDown() override {
    clear_ground_marks();
    draw_list_overflowed = false;
    clear_visible_grid();
    creature_world::TearDown();
  }
  // Existence is checked first, so an owner number left in a freed slot is not counted.
  static int marks_of(int16_t owner) {
    int n = 0;
    for (const ground_mark_record& m : ground_marks) n += ground_mark_exists(m) && m.owner == owner;
    return n;
  }
};

TEST_F(GroundMarks, ASecondOrderReplacesTheWalkCircle) {
  occupy(3, 0, 0, "Ann");
  make_ground_mark_for_creature(3, 1000, 1000, walk_circle_mark, 32);
  make_ground_mark_for_creature(3, 2000, 1200, walk_circle_mark, 32);
  EXPECT_EQ(marks_of(3), 1);
  EXPECT_EQ(ground_marks[0].position.point.x, 2000);
  EXPECT_EQ(ground_marks[0].position.box.right - ground_marks[0].position.box.left, 64)
      << "as wide as the creature's box is high";
  EXPECT_EQ(ground_marks[0].timer, 32);
  make_ground_mark_for_creature(4, 2000, 1200, walk_circle_mark, 32);  // an empty slot
  EXPECT_EQ(marks_of(4), 0);
}

TEST_F(GroundMarks, AFullTableTakesNoNewMarkButFreesTheOwnersFirst) {
  RECT size{0, 0, 64, 64};
  // The owners run from 20 to 109, so owner 5 has no mark of its own to free and finds the table
  // full.
  for (int i = 0; i < ground_mark_count; ++i)
    create_ground_mark(ground_marks[i], 12, 500, 500, size, static_cast<int16_t>(20 + i % 90), 8);
  place_ground_mark(walk_circle_mark, 800, 800, size, 5, 32);
  EXPECT_EQ(marks_of(5), 0) << "no slot free: nothing made";
  // Owner 20 has slots 0 and 90; both are freed and the new mark takes slot 0.
  place_ground_mark(walk_circle_mark, 800, 800, size, 20, 32);
  EXPECT_EQ(marks_of(20), 1);
  EXPECT_EQ(ground_marks[0].kind, walk_circle_mark);
  EXPECT_FALSE(ground_mark_exists(ground_marks[90]));
}

TEST_F(GroundMarks, CirclesAgeAwayAndStainsStay) {
  RECT size{0, 0, 64, 64};
  place_ground_mark(walk_circle_mark, 800, 800, size, 1, 32);
  place_ground_mark(13, 900, 900, size, 2, 8);
  // A timer of 32 is down to 1 after 31 steps and the circle goes on the 32nd. The stain's 8 has
  // run out by then and holds at 0.
  for (int i = 0; i < 31; ++i) age_all_ground_marks();
  EXPECT_TRUE(ground_mark_exists(ground_marks[0]));
  EXPECT_EQ(ground_marks[1].timer, 0);
  age_all_ground_marks();
  EXPECT_FALSE(ground_mark_exists(ground_marks[0]));
  for (int i = 0; i < 100; ++i) age_all_ground_marks();
  EXPECT_TRUE(ground_mark_exists(ground_marks[1]));
  remove_creature_ground_marks(2);
  EXPECT_FALSE(ground_mark_exists(ground_marks[1]));
}

TEST_F(GroundMarks, OnlyCirclesAndTheSevenStainsAreMade) {
  RECT size{0, 0, 64, 64};
  const struct {
    int16_t kind;
    bool made;
  } cases[] = {{2, true}, {10, true}, {16, true}, {17, false}, {9, false}, {0, false}, {-1, false}};
  // The cases take both ends of the stain range, 10 and 16, and their neighbours 9 and 17.
  for (const auto& c : cases) {
    clear_ground_marks();
    place_ground_mark(c.kind, 800, 800, size, 1, 8);
    EXPECT_EQ(ground_mark_exists(ground_marks[0]), c.made) << c.kind;
  }
  clear_ground_marks();
  place_ground_mark(10, 800, 800, size, 1, 8);
  // The kind must be refused before the owner's old mark is freed, or owner 1 would end with none.
  place_ground_mark(17, 800, 800, size, 1, 8);
  EXPECT_EQ(marks_of(1), 1) << "a kind with no picture leaves the owner's mark alone";
}

TEST_F(GroundMarks, ListedOnLayerFourAndThinnedToCirclesAfterAnOverflow) {
  SetRect(&screen_rect, 0, 0, 1024, 768);
  screen_center = {512, 384};
  center_view_on(4096, 4096);
  view_center_tile = {16, 16};
  // 4096 is paired with tile 16, which makes 256 units a tile. The marks then lie in tiles 15 and
  // 16, inside the visible block of 10 to 21.
  for (int x = 10; x < 22; ++x)
    for (int y = 10; y < 22; ++y) visible_grid[x][y] = 2;
  RECT size{0, 0, 64, 64};
  place_ground_mark(walk_circle_mark, 4000, 4000, size, 1, 32);
  place_ground_mark(11, 4200, 4100, size, 2, 8);
  // Gives the layer of the first entry with this key, or -1 if it is not listed. A mark's key here
  // is 12000 plus its slot.
  auto listed = [](int32_t key) {
    for (int i = 0; i < draw_list_count; ++i)
      if (draw_list_keys[i] == key) return draw_list_layers[i];
    return -1;
  };
  build_draw_list();
  EXPECT_EQ(listed(12000), 4);
  EXPECT_EQ(listed(12001), 4);
  // Setting the flag by hand acts as an overflow in the build before; the next build then leaves
  // out the stain in slot 1.
  draw_list_overflowed = true;
  build_draw_list();
  EXPECT_EQ(listed(12000), 4);
  EXPECT_EQ(listed(12001), -1);
}

}  // namespace

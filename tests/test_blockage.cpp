/*
 * Checks what stops movement and sight in a zone, in the two forms the game keeps. Walls and
 * objects are stored as rectangles in lists per region, one list for movement and one for sight,
 * and box and segment tests read these together with the creatures' current boxes. A coarser grid
 * of cells holds the same answer in a static plane and in a full plane that adds creatures. Both
 * are derived data: a test changes the tiles, objects or creatures, rebuilds, and then asks. A
 * tile is 256 units, a cell 64, and a region 8 by 8 tiles, or 2048 units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/blockage.h"
#include "core/zone.h"
#include "tests/blockage_test_support.h"

namespace {

using namespace blockage_test;

struct BlockageTest : world_fixture {};

bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// Looks for the rectangle anywhere in the list of region (i, j), so tests that use it do not
// depend on the order in which a rebuild adds entries.
bool list_holds(int list, int i, int j, const RECT& r) {
  for (int n = 0; n < list_count(list, i, j); n++)
    if (same(blocker_lists[list][i][j][n], r)) return true;
  return false;
}

TEST_F(BlockageTest, WallTilesSharingAWholeEdgeJoin) {
  draw_map(1, 1, {"###",
                  "...",
                  "#.#"});
  rebuild_whole_zone();
  // Tiles 1 to 3 of the top row become one rectangle from 1 * 256 = 256 to 4 * 256 = 1024.
  // Together with the two single walls below, that makes the count of 3.
  EXPECT_TRUE(list_holds(blocker_movement_list, 0, 0, rect(256, 256, 1024, 512)));
  EXPECT_TRUE(list_holds(blocker_sight_list, 0, 0, rect(256, 256, 1024, 512)));
  // Tiles (1, 3) and (3, 3) do not touch.
  EXPECT_EQ(list_count(blocker_movement_list, 0, 0), 3);
}

TEST_F(BlockageTest, RectanglesMeetingOnlyPartlyStayApart) {
  terrain_type_record& half = scen_library.terrain_types[9];
  // This blocker fills the upper half of its tile. It meets the wall at x 768 along 128 of the
  // wall's 256 units, and one rectangle around both would also block the empty half. Type 2 stops
  // movement alone, so the sight list holds just the wall.
  half.tr_block_rect1 = rect(0, 0, 256, 128);
  half.tr_blockage_type1 = 2;
  loaded_zone.terrain_grid[2][2] = wall_terrain;
  loaded_zone.terrain_grid[3][2] = 9;
  rebuild_whole_zone();
  EXPECT_EQ(list_count(blocker_movement_list, 0, 0), 2);
  EXPECT_EQ(list_count(blocker_sight_list, 0, 0), 1);
}

TEST_F(BlockageTest, BlockageTypesChooseTheLists) {
  draw_map(2, 2, {"m.s"});
  rebuild_whole_zone();
  const RECT on_m = rect(2 * 256 + 10, 2 * 256 + 10, 2 * 256 + 50, 2 * 256 + 50);
  const RECT on_s = rect(4 * 256 + 10, 2 * 256 + 10, 4 * 256 + 50, 2 * 256 + 50);
  EXPECT_FALSE(is_box_free(on_m, nullptr, 0));
  EXPECT_TRUE(is_box_free(on_s, nullptr, 0));
  // Segments across each floor, from one side to the other.
  const int y = 2 * 256 + 128;
  // The fifth argument picks the lists: 0 asks about sight, 1 about movement, and 2 about either.
  // The m floor therefore stops the segment with 1 but not with 0, and the s floor the other way
  // round.
  EXPECT_FALSE(is_segment_blocked(2 * 256 - 100, y, 3 * 256 + 100, y, 0, 0));
  EXPECT_TRUE(is_segment_blocked(2 * 256 - 100, y, 3 * 256 + 100, y, 1, 0));
  EXPECT_TRUE(is_segment_blocked(4 * 256 - 100, y, 5 * 256 + 100, y, 0, 0));
  EXPECT_FALSE(is_segment_blocked(4 * 256 - 100, y, 5 * 256 + 100, y, 1, 0));
  EXPECT_TRUE(is_segment_blocked(4 * 256 - 100, y, 5 * 256 + 100, y, 2, 0));
}

TEST_F(BlockageTest, BoxTouchingAWallEdgeIsFree) {
  draw_map(4, 4, {"#"});
  rebuild_whole_zone();
  // The wall covers 1024 to 1280. A box whose right edge is 1024, or whose top is 1280, merely
  // touches it; a right edge of 1025 overlaps by one unit and is refused. Without this rule
  // nothing could stand flush against a wall.
  EXPECT_TRUE(is_box_free(rect(1024 - 64, 1024, 1024, 1088), nullptr, 0));
  EXPECT_TRUE(is_box_free(rect(1024, 1280, 1088, 1344), nullptr, 0));
  EXPECT_FALSE(is_box_free(rect(1024 - 64, 1024, 1025, 1088), nullptr, 0));
}

TEST_F(BlockageTest, BoxOutsideTheZoneIsFreeAndTheEdgeIsTested) {
  draw_map(0, 0, {"#"});
  rebuild_whole_zone();
  EXPECT_TRUE(is_box_free(rect(-200, -200, -100, -100), nullptr, 1));
  EXPECT_TRUE(is_box_free(rect(20000, 100, 20100, 200), nullptr, 1));
  // Part of this box lies outside the zone, but its last 10 units reach into tile (0, 0), so the
  // part inside still has to be tested.
  EXPECT_FALSE(is_box_free(rect(-200, -200, 10, 10), nullptr, 1));
  // A segment from outside the zone meets the wall of the edge region.
  EXPECT_TRUE(is_segment_blocked(-300, 128, 300, 128, 0, 0));
}

TEST_F(BlockageTest, SegmentEndsAndLength) {
  draw_map(4, 4, {"#"});
  rebuild_whole_zone();
  // A segment of no length counts as clear even inside a wall.
  EXPECT_FALSE(is_segment_blocked(1100, 1100, 1100, 1100, 2, 1));  // inside the wall
  EXPECT_FALSE(is_segment_blocked(5000, 5000, 5000 + 4095, 5000, 2, 1));
  // Length alone blocks from 4096 units on, although the ground here is empty; 4095 is the longest
  // horizontal reach that passes.
  EXPECT_TRUE(is_segment_blocked(5000, 5000, 5000 + 4096, 5000, 2, 1));
  // The displacement moves both ends: a clear segment moved onto the wall.
  EXPECT_FALSE(is_segment_blocked(700, 700, 900, 700, 1, 0));
  // With 300 and 400 added, the line runs from (1000, 1100) to (1200, 1100) and enters the wall at
  // x 1024.
  EXPECT_TRUE(is_segment_blocked(700, 700, 900, 700, 1, 0, 300, 400));
}

TEST_F(BlockageTest, WhoBlocksNamesTheWallTheObjectOrTheCreature) {
  draw_map(4, 4, {"#"});
  place_object(7, 20, rect(3000, 3000, 3128, 3064), 3);
  place_creature(12, 5000, 5000);
  rebuild_whole_zone();
  // The result names the blocker: -1 for a wall, 1000 plus the index for an object (7 gives 1007),
  // and the slot for a creature. A free box leaves the variable untouched, so the 99 set
  // beforehand survives; callers must not read it after a true result.
  struct {
    RECT box;
    int16_t check_creatures;
    bool free;
    int16_t who;
  } cases[] = {
      {rect(1030, 1030, 1060, 1060), 1, false, -1},
      {rect(3100, 3010, 3140, 3050), 1, false, 1007},
      {rect(5010, 5010, 5020, 5020), 1, false, 12},
      {rect(5010, 5010, 5020, 5020), 0, true, 99},
      {rect(6000, 6000, 6064, 6064), 1, true, 99},
  };
  for (const auto& c : cases) {
    int16_t who = 99;
    EXPECT_EQ(is_box_free(c.box, &who, c.check_creatures), c.free) << c.box.left;
    EXPECT_EQ(who, c.who) << c.box.left;
  }
}

TEST_F(BlockageTest, ObjectsBlockWithTheirBoxWhileTheirFlagIsSet) {
  place_object(0, 20, rect(1000, 1000, 1064, 1064), 2);  // movement only
  place_object(1, 21, rect(2000, 1000, 2064, 1064), 1);  // sight only
  place_object(2, 22, rect(3000, 1000, 3064, 1064), 3);
  // The flag on the object itself overrides its type: with blocking 0 it stops neither walkers nor
  // sight, even though the type blocks both.
  objects[2].blocking = 0;
  place_object(3, 20, rect(4000, 1000, 4064, 1064), 3);
  objects[3].object_type = 300;  // a damaged saved game: no such type, so it blocks nothing
  rebuild_whole_zone();
  EXPECT_TRUE(is_box_free(rect(4010, 1010, 4020, 1020), nullptr, 0));
  EXPECT_FALSE(is_box_free(rect(1010, 1010, 1020, 1020), nullptr, 0));
  EXPECT_TRUE(is_box_free(rect(2010, 1010, 2020, 1020), nullptr, 0));
  EXPECT_TRUE(is_segment_blocked(2032, 900, 2032, 1100, 0, 0));
  EXPECT_TRUE(is_box_free(rect(3010, 1010, 3020, 1020), nullptr, 0));
  EXPECT_FALSE(is_segment_blocked(3032, 900, 3032, 1100, 2, 0));
}

TEST_F(BlockageTest, ObjectBoxesAreAppendedWholeAndNeverMerged) {
  draw_map(1, 1, {"#"});
  place_object(0, 20, rect(512, 256, 768, 512), 3);  // beside the wall, sharing its edge
  rebuild_whole_zone();
  // Two wall tiles placed like this would have joined into one rectangle. The object stays a
  // separate entry and follows the wall, at index 1.
  EXPECT_EQ(list_count(blocker_movement_list, 0, 0), 2);
  EXPECT_TRUE(same(blocker_lists[blocker_movement_list][0][0][1], rect(512, 256, 768, 512)));
  // An object across a region border is in both regions' lists.
  place_object(1, 20, rect(2000, 100, 2100, 164), 2);
  rebuild_whole_zone();
  EXPECT_TRUE(list_holds(blocker_movement_list, 0, 0, rect(2000, 100, 2100, 164)));
  EXPECT_TRUE(list_holds(blocker_movement_list, 1, 0, rect(2000, 100, 2100, 164)));
}

// A region whose every tile holds rectangles that cannot join keeps them all,
// and the objects after them: nothing of a full region is walkable or
// see-through by being left off its list.
TEST_F(BlockageTest, AFullRegionKeepsEveryRectangleInTileOrder) {
  // The four small rectangles of a tile lie apart from one another and from those of the next
  // tile, so nothing can be merged. Two have type 2 (movement) and two type 3 (movement and
  // sight).
  floor_type_record& dot = scen_library.floor_types[40];
  dot.fl_block_rect1 = rect(10, 10, 20, 20);
  dot.fl_blockage_type1 = 2;
  dot.fl_block_rect2 = rect(10, 100, 20, 110);
  dot.fl_blockage_type2 = 3;
  terrain_type_record& post = scen_library.terrain_types[41];
  post.tr_block_rect1 = rect(100, 100, 110, 110);
  post.tr_blockage_type1 = 2;
  post.tr_block_rect2 = rect(100, 10, 110, 20);
  post.tr_blockage_type2 = 3;
  for (int x = 0; x < 8; x++)
    for (int y = 0; y < 8; y++) {
      loaded_zone.floor_grid[x][y] = 40;
      loaded_zone.terrain_grid[x][y] = 41;
    }
  place_object(0, 20, rect(600, 600, 664, 664), 2);
  rebuild_whole_zone();
  // Movement gets 4 rectangles from each of the 64 tiles plus the object, 257 in all. Sight gets
  // the two type 3 rectangles per tile, 128, and no object, because that has type 2.
  EXPECT_EQ(list_count(blocker_movement_list, 0, 0), 4 * 64 + 1);
  EXPECT_EQ(list_count(blocker_sight_list, 0, 0), 2 * 64);
  const RECT* list = blocker_lists[blocker_movement_list][0][0];
  EXPECT_TRUE(same(list[0], rect(10, 10, 20, 20)));
  EXPECT_TRUE(same(list[1], rect(10, 100, 20, 110)));
  EXPECT_TRUE(same(list[4 * 64], rect(600, 600, 664, 664))) << "the object comes last";
  // Tile (5, 0), the last tile and the object all stop walkers.
  EXPECT_FALSE(is_box_free(rect(5 * 256 + 10, 10, 5 * 256 + 20, 20), nullptr, 0));
  EXPECT_FALSE(is_box_free(rect(7 * 256 + 100, 7 * 256 + 100, 7 * 256 + 110, 7 * 256 + 110), nullptr, 0));
  // The posts of tile (2, 2) end at 622, so a box starting at 640 can be stopped by nothing but
  // the object.
  EXPECT_FALSE(is_box_free(rect(640, 640, 660, 660), nullptr, 0));
  EXPECT_TRUE(is_segment_blocked(7 * 256 + 95, 7 * 256 + 15, 7 * 256 + 115, 7 * 256 + 15, 0, 0));
}

TEST_F(BlockageTest, CreaturesMarkOnlyTheFullPlane) {
  draw_map(2, 0, {"#"});
  place_creature(9, 1000, 64);
  rebuild_whole_zone();
  // The wall on tile (2, 0) covers cells 8 to 11 across and 0 to 3 down. The creature's box from x
  // 1000 to 1064 touches cells 15 and 16 of row 1 and ends at y 128, so row 2 stays clear. Cells
  // off the grid count as blocked in both planes, unlike boxes outside the zone, which are free.
  struct {
    int cx, cy;
    bool full, fixed;
  } cases[] = {
      {8, 0, true, true},   {11, 3, true, true},  {12, 0, false, false},
      {15, 1, true, false}, {16, 1, true, false}, {16, 2, false, false},
      {-1, 0, true, true},  {0, 256, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_passability_cell_blocked(int16_t(c.cx), int16_t(c.cy), 0), c.full)
        << c.cx << "," << c.cy;
    EXPECT_EQ(is_passability_cell_blocked(int16_t(c.cx), int16_t(c.cy), 1), c.fixed)
        << c.cx << "," << c.cy;
  }
  EXPECT_FALSE(any_passability_cell_blocked(12, 0, 2, 2, 1));
  EXPECT_TRUE(any_passability_cell_blocked(9, 0, 2, 2, 1));
  // Cells 254 and 255 are on the grid and 256 is not, so the block counts as blocked without any
  // wall near it.
  EXPECT_TRUE(any_passability_cell_blocked(254, 10, 3, 1, 1));
}

TEST_F(BlockageTest, IgnoredCreatureIsNotFoundAndIsRebuiltAway) {
  place_creature(20, 4000, 4000);
  rebuild_whole_zone();
  const RECT box = creatures[20].position.box;
  int16_t who = -1;
  EXPECT_TRUE(find_creature_in_box(box, &who));
  EXPECT_EQ(who, 20);
  EXPECT_TRUE(is_passability_cell_blocked(62, 62, 0));
  EXPECT_TRUE(is_segment_blocked(3900, 4032, 4200, 4032, 0, 1));

  creatures[20].ignore_collision = 1;
  EXPECT_FALSE(find_creature_in_box(box));
  EXPECT_TRUE(is_box_free(box, nullptr, 1));
  EXPECT_FALSE(is_segment_blocked(3900, 4032, 4200, 4032, 0, 1));
  // Box and segment tests look at the creature itself and follow the flag at once. The grid is a
  // stored result and needs its cells rebuilt before it agrees.
  rebuild_blockage_cells(box);
  EXPECT_FALSE(is_passability_cell_blocked(62, 62, 0));

  // A dying creature whose slot is in use still blocks.
  creatures[20].ignore_collision = 0;
  creatures[20].health = -5;
  EXPECT_TRUE(find_creature_in_box(box));
}

TEST_F(BlockageTest, DirtyAreasAreJoinedAndRebuiltOnce) {
  rebuild_whole_zone();
  loaded_zone.terrain_grid[3][3] = wall_terrain;
  loaded_zone.terrain_grid[20][20] = wall_terrain;
  // The tiles were written directly into the grid, which marks nothing, so this call has no work
  // and the new wall does not block yet.
  update_dirty_blockage();  // nothing marked
  EXPECT_TRUE(is_box_free(tile_rect_of_tile(3, 3), nullptr, 0));
  mark_blockage_dirty(tile_rect_of_tile(3, 3));
  mark_blockage_dirty(tile_rect_of_tile(20, 20));
  // The two marks grow into the one rectangle that encloses both tiles, from 3 * 256 = 768 to 21 *
  // 256 = 5376, including all the ground between them.
  EXPECT_TRUE(same(blockage_dirty_rect, rect(768, 768, 21 * 256, 21 * 256)));
  update_dirty_blockage();
  EXPECT_FALSE(blockage_dirty);
  EXPECT_FALSE(is_box_free(tile_rect_of_tile(3, 3), nullptr, 0));
  EXPECT_FALSE(is_box_free(tile_rect_of_tile(20, 20), nullptr, 0));
  EXPECT_TRUE(is_passability_cell_blocked(80, 80, 1));
}

TEST_F(BlockageTest, AnAreaEndingOnARegionEdgeRebuildsTheNextRegion) {
  rebuild_whole_zone();
  // Tile 8 starts at x 2048, exactly where the rebuilt area ends. The region to the right is
  // included even though the area merely touches its edge.
  loaded_zone.terrain_grid[8][0] = wall_terrain;
  rebuild_blockage_rects(rect(0, 0, 2048, 256));
  EXPECT_EQ(list_count(blocker_movement_list, 1, 0), 1);
  // Wholly outside the zone: nothing is rebuilt.
  loaded_zone.terrain_grid[9][0] = wall_terrain;
  rebuild_blockage_rects(rect(-500, -500, -1, -1));
  EXPECT_EQ(list_count(blocker_movement_list, 1, 0), 1);
}

TEST_F(BlockageTest, TileChangesRebuildTheirBlockage) {
  rebuild_whole_zone();
  // The setter refreshes rectangles and cells itself, so no rebuild call follows. Tile 6 begins at
  // cell 6 * 4 = 24.
  set_terrain(6, 6, wall_terrain);
  EXPECT_FALSE(is_box_free(tile_rect_of_tile(6, 6), nullptr, 0));
  EXPECT_TRUE(is_passability_cell_blocked(24, 24, 1));
  set_terrain(6, 6, 0);
  set_floor(6, 6, movement_floor);
  EXPECT_FALSE(is_box_free(tile_rect_of_tile(6, 6), nullptr, 0));
  // The movement floor stops the walker but not sight, so the line through the middle of the tile
  // stays clear.
  EXPECT_FALSE(is_segment_blocked(1500, 1664, 1800, 1664, 0, 0));
  set_floor(6, 6, 0);
  EXPECT_TRUE(is_box_free(tile_rect_of_tile(6, 6), nullptr, 0));
  EXPECT_FALSE(is_passability_cell_blocked(24, 24, 1));
}

TEST_F(BlockageTest, StraightMovesFollowCornersAndCentre) {
  draw_map(4, 0, {"#"});
  rebuild_whole_zone();
  // A 128-wide box sliding down past the wall at x 1024..1280.
  EXPECT_TRUE(can_box_move_straight(800, 0, 800, 600, 128, 128, 0));
  // The far corner is followed at x + 127: 897 + 127 = 1024 meets the wall, while 896 + 127 = 1023
  // slides past.
  EXPECT_FALSE(can_box_move_straight(897, 0, 897, 600, 128, 128, 0));  // right edge at 1024
  EXPECT_TRUE(can_box_move_straight(896, 0, 896, 600, 128, 128, 0));
  EXPECT_TRUE(can_box_move_straight(1100, 100, 1100, 100, 64, 64, 0));  // no move at all
  // A thin post between the followed lines is not seen.
  place_object(0, 20, rect(3000 + 40, 1000, 3000 + 50, 1010), 2);
  rebuild_whole_zone();
  // Corners run down x 3000 and 3127 and the centre down 3064, so the post at 3040 to 3050 falls
  // between them. Moved 24 units left, the centre runs at 3040 and hits it. Obstacles narrower
  // than these gaps can be missed.
  EXPECT_TRUE(can_box_move_straight(3000, 800, 3000, 1200, 128, 128, 0));
  EXPECT_FALSE(can_box_move_straight(3000 - 24, 800, 3000 - 24, 1200, 128, 128, 0));
  // Creatures count only when asked.
  place_creature(30, 6000, 6300);
  EXPECT_TRUE(can_box_move_straight(6000, 6000, 6000, 6600, 64, 64, 0));
  EXPECT_FALSE(can_box_move_straight(6000, 6000, 6000, 6600, 64, 64, 1));
}

TEST_F(BlockageTest, SettersKeepToTheGrid) {
  set_passability_cell(300, 5, 0);
  set_passability_cell(-1, 5, 0);
  // The last argument is not a plane number. Given 1, the cell is marked in the full plane alone,
  // as for a creature; given 0, it is marked in the static plane as well.
  set_passability_cell(5, 5, 1);
  EXPECT_TRUE(is_passability_cell_blocked(5, 5, 0));
  EXPECT_FALSE(is_passability_cell_blocked(5, 5, 1));
  set_passability_cell(5, 5, 0);
  EXPECT_TRUE(is_passability_cell_blocked(5, 5, 1));
  // Cell (5, 5) is bit 5 of entry 5. Comparing the whole entry also shows that the two calls
  // outside the grid left no other bit in it.
  EXPECT_EQ(passability_grid[1][0 * 256 + 5], 1 << 5);
  clear_passability_cell(5, 5);
  EXPECT_FALSE(is_passability_cell_blocked(5, 5, 0));
  EXPECT_FALSE(is_passability_cell_blocked(5, 5, 1));
  rebuild_blockage_cells(rect(-300, -300, 100, 100));  // reaches past the zone's corner
  EXPECT_FALSE(is_passability_cell_blocked(0, 0, 0));
}

}  // namespace

// The grid a rebuild leaves, cell by cell, against what it means: a cell is
// blocked in the static plane when a wall or object meets it, and in the full
// plane also when a colliding creature's box does. Random walls, objects and
// creatures of every size (some ignored, some past the zone's edge), over
// the whole zone and over partial areas rebuilt after the creatures moved.
TEST_F(BlockageTest, RebuiltCellsMeanWhatTheyAreTestedFor) {
  // The fixed seed gives the same layout on every run, so a failure can be repeated.
  std::mt19937 random(5);
  for (int x = 0; x < 64; x++)
    for (int y = 0; y < 64; y++)
      if (random() % 9 == 0) loaded_zone.terrain_grid[x][y] = wall_terrain;
  for (int n = 0; n < 20; n++) {
    int x = int(random() % 16000), y = int(random() % 16000);
    place_object(n, 3, rect(x, y, x + 20 + int(random() % 300), y + 20 + int(random() % 300)), 2);
  }
  auto scatter_creatures = [&] {
    for (int n = 0; n < creature_count; n++) {
      // About a third of the slots are left empty with type -1, and a tenth of the creatures
      // ignore collision. Corners run from -200 to 16399, so some boxes cross the zone's edge at
      // 16384.
      creatures[n].type = random() % 3 == 0 ? int16_t(-1) : int16_t(0);
      creatures[n].ignore_collision = random() % 10 == 0;
      int size = 16 + int(random() % 200);
      place_map_position(creatures[n].position, int(random() % 16600) - 200, int(random() % 16600) - 200, size,
                         size, 0, 0);
    }
  };
  auto expect_cells_as_tested = [](const RECT& area) {
    // The cell that holds the right or bottom edge is checked too, and the range is clamped to the
    // 256 by 256 grid.
    for (int cx = std::max(0, int(area.left / 64)); cx <= std::min(255, int(area.right / 64)); cx++)
      for (int cy = std::max(0, int(area.top / 64)); cy <= std::min(255, int(area.bottom / 64)); cy++) {
        RECT cell = rect(cx * 64, cy * 64, cx * 64 + 64, cy * 64 + 64);
        // The box test serves as the reference because it works from the rectangles and the
        // creatures' present positions, not from the cells. A failed ASSERT leaves just this
        // lambda, so a call reports its first mismatch.
        ASSERT_EQ(is_passability_cell_blocked(int16_t(cx), int16_t(cy), passability_static_plane),
                  !is_box_free(cell, nullptr, 0))
            << cx << ", " << cy;
        ASSERT_EQ(is_passability_cell_blocked(int16_t(cx), int16_t(cy), passability_full_plane),
                  !is_box_free(cell, nullptr, 1))
            << cx << ", " << cy;
      }
  };
  scatter_creatures();
  rebuild_whole_zone();
  expect_cells_as_tested(whole_zone_rect);
  for (int round = 0; round < 6; round++) {
    // The creatures move everywhere but one area is rebuilt. Cells outside it may still describe
    // old positions, so the comparison keeps to that area, cut to the zone. Walls and objects stay
    // put, which is why their lists need no rebuild.
    scatter_creatures();
    int x = int(random() % 16000) - 500, y = int(random() % 16000) - 500;
    RECT area = rect(x, y, x + int(random() % 3000), y + int(random() % 3000));
    rebuild_blockage_cells(area);
    expect_cells_as_tested(intersect_rect(area, whole_zone_rect));
  }
}

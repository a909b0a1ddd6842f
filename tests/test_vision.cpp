/*
 * Exercises party sight and exploration, tile lighting, terrain classes, free-spot search, path
 * measuring, the automap store and item dropping. A typical test writes the global map grids,
 * places creatures or objects, calls rebuild_whole_zone so that blockage matches the map, runs
 * update_party_vision or recompute_light_grid, and only then asks its questions, because the
 * queries answer from the grids those passes fill. Grids are indexed [x][y], the map is 64 tiles a
 * side and a tile is 256 units wide. The world is global state, so the plain TEST cases that touch
 * it call reset_world themselves, while the others start from a fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/automap.h"
#include "core/blockage.h"
#include "core/items.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/vision.h"
#include "creatures/combat.h"
#include "tests/blockage_test_support.h"

namespace {

using namespace blockage_test;

struct VisionTest : world_fixture {
  // A party member's 64 x 64 box centred on the tile's centre.
  static void place_member(int n, int tx, int ty) { place_creature(n, 256 * tx + 96, 256 * ty + 96); }
};

// Tile values are 2 when the tile's centre can be seen, 1 when only a corner can, and 0 when
// neither can. With the member at 30, the pairs 42/43 and 18/17 pin the reach at 12 tiles on both
// sides, so an off-by-one in either direction fails. A tile counts as explored as soon as its
// value is above 0.
TEST_F(VisionTest, OpenGroundIsSeenTwelveTilesOnEachAxis) {
  place_member(0, 30, 30);
  rebuild_whole_zone();
  EXPECT_TRUE(update_party_vision());
  struct {
    int x, y, seen;
  } cases[] = {{30, 30, 2}, {42, 30, 2}, {43, 30, 0}, {18, 30, 2}, {17, 30, 0},
               {30, 42, 2}, {30, 43, 0}, {36, 36, 2},
               // Corner tiles lie further than a straight line may reach.
               {42, 42, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(is_tile_visible(c.x, c.y), c.seen) << c.x << "," << c.y;
    EXPECT_EQ(is_tile_explored(c.x, c.y), c.seen > 0 ? 1 : 0) << c.x << "," << c.y;
  }
}

TEST_F(VisionTest, WallsHideWhatLiesBehindThem) {
  // Column 0 of the drawing is x = 3 and row 0 is y = 0, so P stands for tile (4, 5), the wall
  // fills x = 7 from y = 0 to 10, and T is tile (10, 5). The wall is this long so that no line of
  // sight reaches T around its ends.
  draw_map(3, 0, {"....#", "....#", "....#", "....#", "....#", ".P..#..T",
                  "....#", "....#", "....#", "....#", "....#"});
  place_member(0, 4, 5);
  rebuild_whole_zone();
  update_party_vision();
  EXPECT_EQ(is_tile_visible(6, 5), 2);
  EXPECT_EQ(is_tile_visible(7, 5), 1);  // the wall itself, by its near corners
  EXPECT_EQ(is_tile_visible(10, 5), 0);
  EXPECT_EQ(is_tile_explored(10, 5), 0);
  EXPECT_EQ(can_party_member_see_tile(0, 10, 5), 0);
  EXPECT_EQ(can_party_member_see_tile(1, 6, 5), 0);  // an empty slot sees nothing
}

TEST_F(VisionTest, ATileSeenOnlyAtACornerShowsOnlyWhatAMemberSeesDirectly) {
  // A wall across the upper part of tile (7, 5): the line to the centre of
  // tile (9, 5) meets it, the line to its lower left corner passes below.
  terrain_type_record& low_wall = scen_library.terrain_types[9];
  // The rectangle is relative to the tile, so at tile (7, 5) it blocks y from 1280 to 1420. The
  // member's centre is (1408, 1408). The line to the centre of tile (9, 5) stays at y = 1408 and
  // is stopped, while one to y = 1500 is already near 1442 where it enters tile 7, and passes.
  low_wall.tr_block_rect1 = rect(0, 0, 256, 140);
  low_wall.tr_blockage_type1 = 3;
  loaded_zone.terrain_grid[7][5] = 9;
  place_member(0, 5, 5);
  rebuild_whole_zone();
  update_party_vision();
  ASSERT_EQ(is_tile_visible(9, 5), 1);
  const RECT high = rect(2400, 1376, 2464, 1440);  // behind the wall from the member
  const RECT low = rect(2400, 1468, 2464, 1532);
  // The tile's value decides first: 2 accepts a box, 0 refuses it, and only 1 leads to a direct
  // line to the box itself. That is why the same two boxes get opposite answers further down when
  // they are paired with other tiles.
  EXPECT_FALSE(is_box_seen_by_party(high, 9, 5));
  EXPECT_TRUE(is_box_seen_by_party(low, 9, 5));
  EXPECT_FALSE(is_box_visible_to_party(high, 0));
  EXPECT_TRUE(is_box_visible_to_party(low, 0));
  EXPECT_TRUE(is_box_seen_by_party(high, 6, 5));   // tile value 2
  EXPECT_FALSE(is_box_seen_by_party(low, 50, 50)); // tile value 0
  // A box off the map is refused.
  EXPECT_FALSE(is_box_visible_to_party(rect(-300, 100, -200, 200), 0));

  // Mode 1 asks for a clear line from a member's centre to a point just
  // outside one of the box's corners: the lower left one passes the wall.
  const RECT tall = rect(2400, 1376, 2464, 1500);
  // The centre of this box is at y = 1438, so the line to it enters tile 7 at about y = 1419, just
  // inside the wall that ends at 1420. Only the corner test can succeed, which makes the flag and
  // the mode the sole cause of the differing answers.
  EXPECT_FALSE(party_can_see_rect(tall, false));
  EXPECT_TRUE(party_can_see_rect(tall, true));
  EXPECT_FALSE(is_box_visible_to_party(tall, 0));
  EXPECT_TRUE(is_box_visible_to_party(tall, 1));
  EXPECT_FALSE(is_box_visible_to_party(rect(50 * 256, 50 * 256, 50 * 256 + 64, 50 * 256 + 64), 1));
  // A type of -1 empties the slot. The box and map are unchanged, so the answer turns false only
  // because no member is left to look.
  creatures[0].type = -1;
  EXPECT_FALSE(is_box_visible_to_party(tall, 1));
}

TEST_F(VisionTest, QueriesOffTheMap) {
  // The grids are written directly, without a vision pass, at the first and last valid columns. A
  // bounds check that is one too strict would lose the 2 at x = 0 or the 1 at x = 63.
  visible_grid[0][5] = 2;
  explored_grid[63][5] = 1;
  EXPECT_EQ(is_tile_visible(-1, 5), 0);
  EXPECT_EQ(is_tile_visible(64, 5), 0);
  EXPECT_EQ(is_tile_visible(0, 5), 2);
  EXPECT_EQ(is_tile_explored(64, 5), 0);
  EXPECT_EQ(is_tile_explored(63, 5), 1);
  // Off the map this query answers 1 where is_tile_explored answers 0, so callers must choose the
  // one whose edge behaviour they need.
  EXPECT_EQ(is_tile_explored_or_offmap(64, 5), 1);
  EXPECT_EQ(is_tile_explored_or_offmap(5, -1), 1);
  EXPECT_EQ(is_tile_explored_or_offmap(5, 5), 0);
  mark_tile_explored(64, 5);  // ignored
  mark_tile_explored(2, 3);
  EXPECT_EQ(is_tile_explored(2, 3), 1);
}

TEST_F(VisionTest, VisionReportsChangesAndKeepsWhatWasExplored) {
  place_member(0, 10, 10);
  rebuild_whole_zone();
  EXPECT_TRUE(update_party_vision());
  // Nothing moved since the last pass, so the result is false: it reports a change in what is
  // seen, not that something is seen.
  EXPECT_FALSE(update_party_vision());
  place_member(0, 40, 40);
  EXPECT_TRUE(update_party_vision());
  // Visibility is computed afresh on each update, while explored tiles only accumulate.
  EXPECT_EQ(is_tile_visible(10, 10), 0);
  EXPECT_EQ(is_tile_explored(10, 10), 1);
  // A creature outside the party slots sees nothing for the party.
  creatures[0].type = -1;
  place_member(8, 20, 20);
  update_party_vision();
  EXPECT_EQ(is_tile_visible(20, 20), 0);
}

TEST_F(VisionTest, DistanceToTheNearestPartyMember) {
  // 30000 is the answer when no party slot is occupied, so a caller comparing distances sees a
  // very distant party rather than an error.
  EXPECT_EQ(distance_to_nearest_party_member(100, 100), 30000);
  place_creature(9, 100, 100);  // not a party slot
  EXPECT_EQ(distance_to_nearest_party_member(100, 100), 30000);
  place_creature(2, 1000, 1200);
  place_creature(5, 3000, 300);
  // The distance is the larger of the two axis differences, not the straight line: from (900, 900)
  // to (1000, 1200) the differences are 100 and 300, giving 300 where the true length is about
  // 316.
  EXPECT_EQ(distance_to_nearest_party_member(900, 900), 300);
  EXPECT_EQ(distance_to_nearest_party_member(3100, 100), 200);
}

// ------------------------------------------------------------------ light

struct VisionLightTest : world_fixture {
  // Gives object n a 64 x 64 box centred on the tile and then its light strength. The caller still
  // has to run a recompute before the light shows in the grid.
  static void place_light(int n, int tx, int ty, int16_t light) {
    place_object(n, 30, rect(256 * tx + 96, 256 * ty + 96, 256 * tx + 160, 256 * ty + 160), 0);
    objects[n].light = light;
  }
};

TEST_F(VisionLightTest, ABrightZoneIsFullyLitWhateverTheGrid) {
  light_grid[5][5] = 0;
  EXPECT_EQ(get_tile_light_level(5, 5), 4);
  // The bright-zone answer comes before any bounds check matters, so even tiles off the map are at
  // full level 4.
  EXPECT_EQ(get_tile_light_level(-3, 70), 4);
}

TEST_F(VisionLightTest, LightsFadeWithDistanceAndAddUp) {
  loaded_zone.is_dark = 1;
  loaded_zone.base_light_grid[20][20] = 1;
  loaded_zone.base_light_grid[40][40] = 7;  // no light reaches it: clamped all the same
  loaded_zone.base_light_grid[41][40] = 255;
  place_light(0, 20, 20, 3);
  rebuild_whole_zone();
  recompute_light_grid();
  struct {
    int x, y, level;
  } cases[] = {// distances in whole tiles, rounded down
               {20, 20, 4}, {21, 20, 3}, {22, 20, 2}, {23, 20, 1}, {24, 20, 0},
               {22, 22, 2}, {23, 23, 0}, {40, 40, 4}, {41, 40, 4}};
  for (const auto& c : cases) EXPECT_EQ(get_tile_light_level(c.x, c.y), c.level) << c.x << "," << c.y;

  place_light(1, 24, 20, 1);
  recompute_light_grid();
  // The second light adds 2 on its own tile and 1 on the next. Tile (23, 20) therefore has 1 + 1,
  // and (24, 20) has 0 + 2.
  EXPECT_EQ(get_tile_light_level(23, 20), 2);
  EXPECT_EQ(get_tile_light_level(24, 20), 2);
}

TEST_F(VisionLightTest, WallsStopLight) {
  loaded_zone.is_dark = 1;
  draw_map(21, 19, {"#", "#", "#"});
  place_light(0, 20, 20, 3);
  rebuild_whole_zone();
  recompute_light_grid();
  EXPECT_EQ(get_tile_light_level(19, 20), 3);
  // Two tiles from the light this would be level 2 on open ground, so 0 can only come from the
  // wall at x = 21.
  EXPECT_EQ(get_tile_light_level(22, 20), 0);
}

TEST_F(VisionLightTest, ARectangleIsRecomputedAlone) {
  loaded_zone.is_dark = 1;
  rebuild_whole_zone();
  recompute_light_grid();
  loaded_zone.base_light_grid[2][2] = 2;
  loaded_zone.base_light_grid[5][5] = 2;
  loaded_zone.base_light_grid[0][0] = 1;
  // The rectangle starts off the map and is clipped. Tile (5, 5) lies outside it and keeps its old
  // 0 although its base light has changed, which shows that a caller must cover every tile it
  // altered.
  recompute_light_in_rect(-4, -4, 3, 3);
  EXPECT_EQ(get_tile_light_level(2, 2), 2);
  EXPECT_EQ(get_tile_light_level(0, 0), 1);
  EXPECT_EQ(get_tile_light_level(5, 5), 0);
  recompute_light_in_rect(60, 60, 90, 90);  // clipped to the map
}

TEST_F(VisionLightTest, TheMainCharactersOwnLight) {
  loaded_zone.is_dark = 1;
  light_grid[3][3] = 1;
  light_grid[4][4] = 4;
  place_creature(0, 100, 100);
  EXPECT_EQ(get_tile_light_level(3, 3), 1);
  EXPECT_EQ(get_tile_light_level(-1, 3), 0);  // off the map: dark, never read past the grid
  creatures[0].status_levels[21] = 2;
  // The character's light acts as a minimum of one more than the status level, here 3, and not as
  // an addition to the grid: the tile off the map gets 3 as well, and a tile already at 4 stays
  // there.
  EXPECT_EQ(get_tile_light_level(3, 3), 3);
  EXPECT_EQ(get_tile_light_level(64, 3), 3);
  EXPECT_EQ(get_tile_light_level(4, 4), 4);
  creatures[0].attitude = 1;  // no main character now
  EXPECT_EQ(get_tile_light_level(3, 3), 1);
}

// ------------------------------------------------------------------ terrain

TEST(VisionTerrainTest, FloorAndTerrainClasses) {
  reset_world();
  struct {
    int value;
    bool animated, wall, t77, connectable, weather;
  } cases[] = {
      {0, false, false, false, false, false},  {1, false, true, false, false, false},
      {6, true, true, false, false, false},    {11, true, true, false, false, false},
      {12, true, false, false, false, false},  {16, true, true, false, false, false},
      {21, true, true, false, false, false},   {22, false, true, false, false, false},
      {46, false, true, false, false, false},  {47, false, false, false, false, false},
      {50, false, false, false, false, true},  {51, false, true, false, false, false},
      {70, false, true, false, false, false},  {71, false, false, false, false, false},
      {77, false, false, true, false, false},  {81, false, false, true, false, false},
      {82, false, false, false, false, false}, {90, false, false, false, false, true},
      {122, false, false, false, false, true}, {123, false, false, false, false, false},
      {138, false, false, false, false, true}, {159, false, false, false, false, false},
      {162, false, false, false, false, true}, {168, false, false, false, false, true},
      {169, false, false, false, false, false}, {173, false, false, false, true, false},
      {175, false, false, false, true, false}, {176, false, false, false, false, false},
      {217, false, false, false, false, false}, {218, false, false, false, false, true},
      {254, false, false, false, false, true}, {255, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    // The same value goes into both grids, so one table serves the queries whichever grid they
    // read.
    loaded_zone.floor_grid[7][8] = uint8_t(c.value);
    loaded_zone.terrain_grid[7][8] = uint8_t(c.value);
    EXPECT_EQ(is_floor_animated(7, 8), c.animated) << c.value;
    EXPECT_EQ(is_wall_terrain(7, 8), c.wall) << c.value;
    EXPECT_EQ(is_terrain_type_77_81(7, 8), c.t77) << c.value;
    EXPECT_EQ(is_connectable_terrain(7, 8), c.connectable) << c.value;
    EXPECT_EQ(floor_blocks_weather_effects(7, 8), c.weather) << c.value;
  }
  // Off the map counts as connectable, but not as a wall or a floor that blocks weather.
  EXPECT_TRUE(is_connectable_terrain(-1, 8));
  EXPECT_TRUE(is_connectable_terrain(7, 64));
  EXPECT_FALSE(is_wall_terrain(64, 0));
  EXPECT_FALSE(floor_blocks_weather_effects(0, -1));
  reset_world();
}

TEST(VisionTerrainTest, ConnectableTerrainShapes) {
  struct {
    const char* rows[3];
    int shape;
  } cases[] = {
      {{".f.", "fff", ".f."}, 0},  // up and down come first
      {{"...", "fff", "..."}, 1}, {{".f.", "ff.", "..."}, 2}, {{"...", "ff.", ".f."}, 3},
      {{"...", ".ff", ".f."}, 4}, {{".f.", ".ff", "..."}, 5}, {{"...", ".f.", ".f."}, 6},
      {{"...", "ff.", "..."}, 9}, {{".f.", ".f.", "..."}, 8}, {{"...", ".ff", "..."}, 7},
      {{"...", ".f.", "..."}, 0},
      {{".g.", "gfg", ".g."}, 0},  // another fence type does not join
      {{".g.", "ffg", ".f."}, 3},
  };
  for (const auto& c : cases) {
    reset_world();
    draw_map(9, 9, {c.rows[0], c.rows[1], c.rows[2]});
    EXPECT_EQ(get_connectable_terrain_shape(10, 10), c.shape)
        << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
  }
  reset_world();
  draw_map(0, 4, {"ff", "ff"});
  draw_map(62, 4, {"ff", "ff"});
  // Tiles in the first and last column give 0 outright. By its neighbours (0, 5) would be a
  // right-and-up corner, shape 5, and (63, 5) a left-and-up one, shape 2.
  EXPECT_EQ(get_connectable_terrain_shape(0, 5), 0);
  EXPECT_EQ(get_connectable_terrain_shape(63, 5), 0);
  EXPECT_EQ(get_connectable_terrain_shape(1, 5), 2);  // left and up
  reset_world();
}

// ------------------------------------------------------------------ free spots

struct VisionFreeSpotTest : world_fixture {};

TEST_F(VisionFreeSpotTest, NoTriesFindNothing) {
  rebuild_whole_zone();
  location out = {5, 5};
  EXPECT_FALSE(find_free_spot_near(8000, 8000, 0, 0, 3, 0, 64, out));
  // On failure the output is left untouched, so callers must test the result before using it.
  EXPECT_EQ(out.x, 5);
  location self = find_free_spot_or_self(8000, 8000, 0, 0, 3, 0, 64);
  EXPECT_EQ(self.x, 8000);
  EXPECT_EQ(self.y, 8000);
}

TEST_F(VisionFreeSpotTest, OpenGroundGivesACellAboutTheDistanceAway) {
  rebuild_whole_zone();
  seed_random(12345);
  for (int n = 0; n < 20; n++) {
    location out;
    ASSERT_TRUE(find_free_spot_near(8000, 8000, 0, 0, 3, 1, 64, out)) << n;
    // Spots are rounded to the 64-unit grid, so the distance can stray from 3 tiles, or 768. The
    // bounds allow for that.
    EXPECT_EQ(out.x % 64, 0);
    EXPECT_EQ(out.y % 64, 0);
    const int d = get_distance(8000, 8000, out.x, out.y);
    EXPECT_GE(d, 3 * 256 - 100) << n;
    EXPECT_LE(d, 3 * 256 + 160) << n;
  }
}

TEST_F(VisionFreeSpotTest, TheSpotNearestTheReferenceWins) {
  rebuild_whole_zone();
  seed_random(777);
  location out;
  ASSERT_TRUE(find_free_spot_near(8000, 8000, 14000, 8000, 3, 60, 64, out));
  // Spots lie about 768 away in a random direction. Out of 60 tries the one nearest a reference
  // far along x should be almost straight along x, so 600 leaves some slack.
  EXPECT_GT(out.x - 8000, 600);
  ASSERT_TRUE(find_free_spot_near(8000, 8000, 8000, 2000, 3, 60, 64, out));
  EXPECT_LT(out.y - 8000, -600);
}

TEST_F(VisionFreeSpotTest, WallsCreaturesAndTheBoundaryRuleSpotsOut) {
  // The walled room around tile (31, 31): every spot 3 tiles away lies beyond its walls.
  draw_map(29, 29, {"#####", "#...#", "#...#", "#...#", "#####"});
  rebuild_whole_zone();
  seed_random(99);
  location out;
  EXPECT_FALSE(find_free_spot_near(31 * 256 + 100, 31 * 256 + 100, 0, 0, 3, 40, 64, out));
  location self = find_free_spot_or_self(31 * 256 + 100, 31 * 256 + 100, 0, 0, 3, 40, 64);
  EXPECT_EQ(self.x, 31 * 256 + 100);
  // Inside the room a spot one tile away is found.
  EXPECT_TRUE(find_free_spot_near(31 * 256 + 100, 31 * 256 + 100, 0, 0, 1, 40, 64, out));
  // The same draw with a creature standing on the spot it gave.
  seed_random(5);
  ASSERT_TRUE(find_free_spot_near(12000, 12000, 0, 0, 3, 1, 64, out));
  place_creature(40, out.x + 10, out.y + 10);
  // Reseeding repeats the draw exactly, and with a single try there is no other candidate, so the
  // failure is due to the creature alone.
  seed_random(5);
  EXPECT_FALSE(find_free_spot_near(12000, 12000, 0, 0, 3, 1, 64, out));
  // Outside the walking boundary nothing is acceptable.
  init_short_rect(loaded_zone.walking_boundary, 0, 0, 10, 10);
  EXPECT_FALSE(find_free_spot_near(8000, 8000, 0, 0, 3, 40, 64, out));
}

// ------------------------------------------------------------------ zone paths

TEST(VisionPathTest, PathQueries) {
  init_angle_tables();
  zone_path_record unused;
  for (location& p : unused.points) set_location_none(p);
  // A record not in use answers -1, which keeps it apart from one in use with no points, which
  // answers 0.
  EXPECT_EQ(count_path_points(unused), -1);
  EXPECT_EQ(get_last_path_index(unused), -1);
  EXPECT_EQ(get_path_length_from(unused, 0), -1);
  EXPECT_EQ(get_path_point(unused, 0).x, -1);

  zone_path_record empty = unused;
  empty.in_use = 1;
  EXPECT_EQ(count_path_points(empty), 0);
  EXPECT_EQ(get_path_length_from(empty, 0), 0);

  zone_path_record three = empty;
  three.points[0] = {1000, 1000};
  three.points[1] = {1000, 2000};
  three.points[2] = {3000, 2000};
  EXPECT_EQ(count_path_points(three), 3);
  EXPECT_EQ(get_last_path_index(three), 2);
  EXPECT_EQ(get_path_length_from(three, 0), 3000);
  EXPECT_EQ(get_path_length_from(three, 1), 2000);
  EXPECT_EQ(get_path_length_from(three, 2), 0);
  // A negative start is taken as the beginning of the path, whereas get_path_point answers -1 for
  // an index outside the array.
  EXPECT_EQ(get_path_length_from(three, -7), 3000);
  EXPECT_EQ(get_path_point(three, 1).y, 2000);
  EXPECT_EQ(get_path_point(three, 24).x, -1);
  EXPECT_EQ(get_path_point(three, -1).x, -1);

  zone_path_record full = empty;
  for (int n = 0; n < zone_path_point_count; n++) full.points[n] = {n % 2 ? 16000 : 0, 0};
  EXPECT_EQ(count_path_points(full), zone_path_point_count);
  // 23 legs of 16000 summed in 16 bits.
  EXPECT_EQ(get_path_length_from(full, 0), int16_t(23 * get_approx_distance(0, 0, 16000, 0)));
}

// ------------------------------------------------------------------ users

TEST_F(VisionTest, AutomapKeepsTheExploredTiles) {
  party.current_zone_num = 3;
  clear_automap_store();
  // The coordinates differ so that a store or restore that swapped x and y would be caught by the
  // (6, 5) check.
  mark_tile_explored(5, 6);
  store_automap();
  clear_explored_grid();
  restore_automap();
  EXPECT_EQ(is_tile_explored(5, 6), 1);
  EXPECT_EQ(is_tile_explored(6, 5), 0);
  clear_automap_store();
}

TEST_F(VisionTest, DroppedItemsKeepOutOfWalls) {
  for (item_record& g : ground_items) construct_item(g);
  scen_library.item_types[5].it_variety = 9;
  draw_map(2, 3, {"#"});
  rebuild_whole_zone();
  // 700, 900 rounds down to 640, 896, inside the wall, as are the next eight spots.
  ASSERT_TRUE(drop_new_item_at(5, 700, 900, false, 1));
  // The wall fills x 512 to 767 and y 768 to 1023. The eight grid spots around (640, 896) stay
  // inside it, so the search has to go two steps of 64 out, to x = 768.
  EXPECT_EQ(ground_items[0].position.point.x, 768);
  EXPECT_EQ(ground_items[0].position.point.y, 896);
  for (item_record& g : ground_items) construct_item(g);
}

}  // namespace

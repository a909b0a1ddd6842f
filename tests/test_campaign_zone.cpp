// Defaults and queries of the zone record, and the tool run as a program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/file_io.h"
#include "core/zone.h"

namespace {

// The tests share the global loaded_zone, and some write to it, so it goes back to the defaults
// before each one.
struct CampaignZone : ::testing::Test {
  void SetUp() override { init_zone_record(loaded_zone); }
};

}  // namespace

// Checks what the constructors set, apart from init_zone_record. The records are static because a
// zone is 52088 bytes, a lot for the stack.
TEST_F(CampaignZone, FreshZoneDefaults) {
  static zone_record z;
  EXPECT_STREQ(z.name, "New Zone");
  EXPECT_STREQ(z.script_name, "NullZoneSc");
  // In the order top, left, bottom, right, the same as the exits. Each lies two tiles in from its
  // strip: the top strip ends at row 6 and its entrance is at row 8, so arriving does not touch
  // the exit again.
  const location entrances[4] = {{32, 8}, {8, 32}, {32, 55}, {55, 32}};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(z.entrances[i].x, entrances[i].x);
    EXPECT_EQ(z.entrances[i].y, entrances[i].y);
  }
  EXPECT_EQ(z.area_actions[59], -1);
  EXPECT_EQ(z.automap_note_locs[0].x, -1);
  EXPECT_EQ(z.unused_locs[9].x, -1);
  EXPECT_EQ(z.nav_points[0].links[7], -1);
  EXPECT_EQ(z.creature_placements[0].attitude_index, 1);
  EXPECT_EQ(z.creature_placements[0].extra_item_1_chance, 100);
  EXPECT_EQ(z.creature_placements[0].character_id, -1);
  EXPECT_EQ(z.item_placements[0].item_type, -1);
  EXPECT_EQ(z.walking_boundary.right, 63);
  static campaign_record c;
  EXPECT_EQ(c.world_zones[42].neighbours[2], -1);
  EXPECT_EQ(c.world_zones[42].clear_rule, 0);
}

TEST_F(CampaignZone, ExitsOfTheDefaultStrips) {
  struct exit_case {
    int32_t x, y;
    int16_t exit;
  };
  // The corners decide who owns a tile. The top strip takes rows 0 to 6 at full width, the left
  // one takes columns 0 to 6 below it, and the bottom one starts at column 7: (6,57) is exit 1,
  // (7,57) exit 2.
  const exit_case cases[] = {
      {3, 6, 0},   {0, 0, 0},   {63, 6, 0},  {3, 7, 1},   {6, 57, 1},   {7, 57, 2},
      {63, 63, 2}, {57, 20, 3}, {63, 56, 3}, {32, 32, -1}, {56, 20, -1}, {7, 20, -1},
  };
  for (const exit_case& c : cases) EXPECT_EQ(find_zone_exit_at(c.x, c.y), c.exit) << c.x << "," << c.y;
  // A box must lie wholly inside the strip, which covers its edge tiles whole.
  EXPECT_EQ(find_zone_exit_touching(0, 0, 64 * 256, 7 * 256), 0);
  // Row 6 ends at pixel 7 * 256 = 1792, so a box reaching 1793 sticks out by one pixel and finds
  // no exit.
  EXPECT_EQ(find_zone_exit_touching(0, 0, 64 * 256, 7 * 256 + 1), -1);
  EXPECT_EQ(find_zone_exit_touching(57 * 256, 20 * 256, 64 * 256, 21 * 256), 3);
  EXPECT_EQ(find_zone_exit_touching(30 * 256, 30 * 256, 31 * 256, 31 * 256), -1);
}

// With the boundary at 0 to 63, tiles 1 to 62 are inside. The pixel test compares with the tiles'
// starting pixels: 63 * 256 = 16128 is outside, but pixel 1 is inside although it lies in tile 0.
// The two tests are therefore not interchangeable.
TEST_F(CampaignZone, BoundaryEdgesCountAsOutside) {
  EXPECT_TRUE(is_outside_zone_tiles(0, 10));
  EXPECT_TRUE(is_outside_zone_tiles(63, 10));
  EXPECT_FALSE(is_outside_zone_tiles(1, 10));
  EXPECT_TRUE(is_outside_zone_tiles(10, 63));
  EXPECT_TRUE(is_outside_zone_pixels(0, 5000));
  EXPECT_FALSE(is_outside_zone_pixels(1, 5000));
  EXPECT_TRUE(is_outside_zone_pixels(63 * 256, 5000));
  EXPECT_TRUE(is_zone_edge_tile(30, 3));
  EXPECT_FALSE(is_zone_edge_tile(30, 30));
}

TEST_F(CampaignZone, SetFloorAndTerrainStayInsideTheGrid) {
  set_floor(5, 6, 300);
  set_terrain(63, 0, 12);
  // A floor cell keeps the low byte only: 300 becomes 44.
  EXPECT_EQ(loaded_zone.floor_grid[5][6], 300 & 0xFF);
  EXPECT_EQ(loaded_zone.terrain_grid[63][0], 12);
  // The whole record is compared, since an index such as [0][64] would land in a neighbouring
  // column, not outside the record, and checking one cell would miss it.
  zone_record before = loaded_zone;
  for (auto xy : {std::pair{-1, 0}, std::pair{64, 0}, std::pair{0, 64}, std::pair{0, -1}}) {
    set_floor(xy.first, xy.second, 9);
    set_terrain(xy.first, xy.second, 9);
  }
  EXPECT_EQ(std::memcmp(&before, &loaded_zone, sizeof before), 0);
}

TEST(CampaignTool, WritesAFileAndRefusesABadDescription) {
  namespace fs = std::filesystem;
  const std::string tool = std::string(KV5_BUILD_DIR) + "/tools/kv5_campaign";
  if (!fs::exists(tool)) GTEST_SKIP() << "the tool is not built";
  fs::path dir = fs::temp_directory_path() / ("kv5_tool_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  // The unnamed streams close at the end of their statements, so both files are complete before
  // the tool starts.
  std::ofstream(dir / "good.txt") << "zone_count 1\nzone 0\nname Tiny\n";
  std::ofstream(dir / "bad.txt") << "zone 0\nnonsense\n";
  // The quotes keep a path with spaces as one argument.
  std::string run = "\"" + tool + "\" \"" + (dir / "good.txt").string() + "\" \"" + (dir / "out.dat").string() + "\"";
  EXPECT_EQ(std::system(run.c_str()), 0);
  EXPECT_EQ(fs::file_size(dir / "out.dat"), 2560u + 52088u);
  run = "\"" + tool + "\" \"" + (dir / "bad.txt").string() + "\" \"" + (dir / "bad.dat").string() + "\" 2>/dev/null";
  EXPECT_NE(std::system(run.c_str()), 0);
  // A description with a fault must not leave an output file behind.
  EXPECT_FALSE(fs::exists(dir / "bad.dat"));
  fs::remove_all(dir);
}

TEST(CampaignFileRoutines, BlocksMoveWholeOrReportOne) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const char data[10] = "abcdefghi";
  // The count goes in as the number of bytes wanted and comes back as the number moved. Ten
  // includes the closing zero after the nine letters.
  int32_t count = 10;
  EXPECT_EQ(write_file_bytes(file, &count, data), 0);
  EXPECT_EQ(count, 10);
  // Mode 1 counts from the start: offset 4 is 'e', and reading three bytes leaves the position at
  // 7.
  EXPECT_EQ(move_file_position(file, 1, 4), 0);
  char back[16] = {};
  count = 3;
  EXPECT_EQ(read_file_bytes(file, &count, back), 0);
  EXPECT_STREQ(back, "efg");
  // Mode 3 counts from the current position: 7 - 1 = 6, which is 'g'.
  EXPECT_EQ(move_file_position(file, 3, -1), 0);
  // Only g, h, i and the zero are left, so the read returns 1 with a count of 4, and the bytes
  // that were there are still delivered.
  count = 16;
  EXPECT_EQ(read_file_bytes(file, &count, back), 1);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(back[0], 'g');
  // Mode 2 counts from the end: 10 - 2 = 8, which is 'i'. The unknown mode 7 after it returns 0
  // and moves nothing, so 'i' is what gets read.
  EXPECT_EQ(move_file_position(file, 2, -2), 0);
  EXPECT_EQ(move_file_position(file, 7, 0), 0);
  count = 1;
  EXPECT_EQ(read_file_bytes(file, &count, back), 0);
  EXPECT_EQ(back[0], 'i');
  EXPECT_EQ(close_file(file), 0);
}

// The campaign data file: written by the description tool, read by the game.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/main_loop.h"
#include "core/zone.h"
#include "draw/fatal_error.h"
#include "test_records_folders.h"
#include "tools/kv5_campaign.h"

namespace fs = std::filesystem;

namespace {

// Returns the whole fixture text. A file that can't be opened gives an empty string and no error
// here, so the trouble first shows where the text is parsed.
std::string fixture(const char* name) {
  std::ifstream in(std::string(KV5_SOURCE_DIR) + "/tests/fixtures/campaign/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// googletest builds a new object for each test, so a test may edit description or cut the file
// without touching the next one. The globals campaign and loaded_zone outlive a test, so a check
// that must not see old values has to reset or reload them first.
struct CampaignFile : ::testing::Test {
  temporary_home home;
  campaign_description description;
  std::string path;

  // The path is asked for only after the folders are set up, and the file is written only once the
  // path is known. A failed ASSERT here makes googletest skip the test body, so no test runs
  // against a missing file. The fatal state is cleared last, so each body starts with quit_flag at
  // 0.
  void SetUp() override {
    init_folders();
    get_campaign_file_path_string();
    std::string error;
    ASSERT_TRUE(parse_campaign_description(fixture("two_zones.txt"), description, error)) << error;
    ASSERT_TRUE(write_campaign_file(description, path.c_str()));
    clear_fatal();
  }
  void get_campaign_file_path_string() {
    char p[700];
    get_campaign_file_path(p, sizeof p);
    path = p;
  }
  // "x" equals none of the messages the tests expect, so a later match proves that the call under
  // test wrote its own text rather than leaving an earlier one.
  static void clear_fatal() {
    std::strcpy(exit_error_text, "x");
    quit_flag = 0;
  }
  void truncate_to(uintmax_t size) { fs::resize_file(path, size); }
};

}  // namespace

// The file is a 2560-byte header followed by one 52088-byte block per zone, so two zones make
// 106736 bytes. Zone n begins at 2560 + n * 52088.
TEST_F(CampaignFile, ToolWritesWhatTheGameReads) {
  EXPECT_EQ(fs::file_size(path), 2560u + 2 * 52088u);
  // Back to the defaults first, so that the values checked below can only have come from the file.
  campaign = campaign_record();
  read_campaign_header();
  // memcmp covers every byte, unused fields and padding included. It also means that the fixture
  // must hold no number that would come back changed, such as a neighbour outside 0..99.
  EXPECT_EQ(std::memcmp(&campaign, &description.header, sizeof campaign), 0);
  EXPECT_STREQ(campaign.scenario_name, "Fixture Vale");
  EXPECT_EQ(campaign.zone_count, 2);
  EXPECT_EQ(campaign.world_zones[0].neighbours[3], 1);
  EXPECT_EQ(campaign.world_zones[1].on_world_map, -1);

  ASSERT_TRUE(read_zone(0));
  EXPECT_EQ(std::memcmp(&loaded_zone, description.zones[0].get(), sizeof loaded_zone), 0);
  EXPECT_EQ(quit_flag, 0);
  // A reference to the global, not a copy: once read_zone(1) runs below, z would show zone 1.
  const zone_record& z = loaded_zone;
  EXPECT_STREQ(z.name, "Fixture Meadow");
  EXPECT_EQ(z.floor_grid[12][10], 7);
  EXPECT_EQ(z.floor_grid[10][10], 1);
  EXPECT_EQ(z.floor_grid[11][11], 7);
  EXPECT_EQ(z.terrain_grid[22][22], 40);
  EXPECT_EQ(z.terrain_grid[24][20], 12);
  EXPECT_EQ(z.terrain_grid[21][21], 0);
  EXPECT_EQ(z.base_light_grid[15][15], 3);
  EXPECT_EQ(z.item_placements[0].charges, 25);
  EXPECT_EQ(z.item_placements[10].item_flags, 1);
  EXPECT_EQ(z.item_placements[10].enhancement, 4);
  EXPECT_EQ(z.item_placements[1].item_type, -1);
  // The name takes all 12 characters, so the check gives an explicit length instead of relying on
  // a closing zero.
  EXPECT_EQ(std::string(z.object_placements[0].script_name, 12), "meadowgate12");
  EXPECT_EQ(z.object_placements[0].memory_cells[2], 3);
  EXPECT_EQ(z.creature_placements[0].extra_item_2_chance, 25);
  EXPECT_EQ(z.creature_placements[0].attitude_index, 4);
  EXPECT_EQ(z.creature_placements[107].hidden_group, 3);
  EXPECT_EQ(z.entrances[3].x, 60);
  EXPECT_EQ(z.walking_boundary.right, 62);
  EXPECT_EQ(z.area_actions[0], 105);
  // Path points are in pixels, 256 to a tile: 3000 lies in tile 11. A negative x marks the end of
  // the path, here after three points.
  EXPECT_EQ(z.paths[11].points[2].x, 3000);
  EXPECT_EQ(z.paths[11].points[3].x, -1);
  EXPECT_EQ(z.nav_points[249].where.y, 41);
  EXPECT_STREQ(z.automap_note_texts[9], "Old well");
  EXPECT_EQ(z.tint_green, -2);
  EXPECT_EQ(z.crime_tolerance, 40);

  ASSERT_TRUE(read_zone(1));
  EXPECT_STREQ(loaded_zone.name, "Fixture Ford");
  EXPECT_STREQ(loaded_zone.script_name, "NullZoneSc");
}

TEST_F(CampaignFile, ZoneWrittenBackGivesTheSameBytes) {
  ASSERT_TRUE(read_zone(0));
  std::ifstream in(path, std::ios::binary);
  std::vector<char> file(std::istreambuf_iterator<char>(in), {});
  // Compares the record in memory with the raw block of zone 0, bytes 2560 to 54647. As they agree
  // byte for byte, writing the record out as it stands reproduces the block.
  EXPECT_EQ(std::memcmp(&loaded_zone, file.data() + 2560, 52088), 0);
}

TEST_F(CampaignFile, ReadingZone99ReadsTheLastBlock) {
  description.zones[99] = std::make_unique<zone_record>();
  std::strcpy(description.zones[99]->name, "Far End");
  description.zones[99]->unused_52048[19] = 4242;
  // The count, not the described zones alone, sets the length of the file. With 100 blocks it is
  // 2560 + 100 * 52088 = 5211360 bytes, and zone 99 starts at 5159272.
  description.zones_to_write = 100;
  ASSERT_TRUE(write_campaign_file(description, path.c_str()));
  EXPECT_EQ(fs::file_size(path), 5211360u);
  ASSERT_TRUE(read_zone(99));
  EXPECT_STREQ(loaded_zone.name, "Far End");
  EXPECT_EQ(loaded_zone.unused_52048[19], 4242);
}

// A refused or incomplete read must leave the previous zone whole, set the message and raise
// quit_flag. Zone 0 is loaded before each bad read, so a partly overwritten record would show.
TEST_F(CampaignFile, BadZoneReadsLeaveTheLoadedZoneAlone) {
  struct bad_case {
    int16_t zone;
    uintmax_t file_size;
    const char* error;
  };
  // A file_size of 0 leaves the file uncut. Zones -1 and 100 are outside 0..99, and zone 2 is a
  // legal number past the end of a two-zone file. The last case cuts at 55648 bytes: zone 0 is
  // still whole, but only 1000 bytes of zone 1 remain.
  const bad_case cases[] = {
      {-1, 0, "Load zone error: Couldn't read zone."},
      {100, 0, "Load zone error: Couldn't read zone."},
      {2, 0, "Load zone error: Couldn't read zone."},
      {1, 2560 + 52088 + 1000, "Load zone error: Couldn't read zone."},
  };
  for (const bad_case& c : cases) {
    SCOPED_TRACE(c.zone);
    // Written again for each case, because an earlier case may have shortened the file.
    ASSERT_TRUE(write_campaign_file(description, path.c_str()));
    if (c.file_size) truncate_to(c.file_size);
    ASSERT_TRUE(read_zone(0));
    // Cleared after the good read, so the message and the flag checked below belong to the bad
    // one.
    clear_fatal();
    EXPECT_FALSE(read_zone(c.zone));
    EXPECT_STREQ(loaded_zone.name, "Fixture Meadow");
    EXPECT_EQ(loaded_zone.floor_grid[12][10], 7);
    EXPECT_STREQ(exit_error_text, c.error);
    EXPECT_EQ(quit_flag, 1);
  }
  // Without a file the open itself fails, which has a message of its own.
  fs::remove(path);
  clear_fatal();
  EXPECT_FALSE(read_zone(0));
  EXPECT_STREQ(exit_error_text, "Couldn't open campaign file.");
}

TEST_F(CampaignFile, HeaderFailures) {
  // One byte short of the header. The name must still be the default afterwards, so a short read
  // may not leave part of the file in campaign.
  truncate_to(2559);
  campaign = campaign_record();
  read_campaign_header();
  EXPECT_STREQ(exit_error_text, "Couldn't read from campaign file.");
  EXPECT_STREQ(campaign.scenario_name, "Scenario Name");
  fs::remove(path);
  clear_fatal();
  read_campaign_header();
  EXPECT_STREQ(exit_error_text, "Couldn't open campaign file.");
  EXPECT_EQ(quit_flag, 1);
}

// The fields are filled to the last byte with no closing zero. After the read, strlen gives 19, 11
// and 39: the last character gives way to a zero, so later string calls stop inside the field.
TEST_F(CampaignFile, TextsFromTheFileEndInsideTheirFields) {
  zone_record& z = *description.zones[0];
  std::memset(z.name, 'N', sizeof z.name);
  std::memset(z.script_name, 'S', sizeof z.script_name);
  std::memset(z.automap_note_texts[4], 'T', automap_note_length);
  ASSERT_TRUE(write_campaign_file(description, path.c_str()));
  ASSERT_TRUE(read_zone(0));
  EXPECT_EQ(std::strlen(loaded_zone.name), 19u);
  EXPECT_EQ(std::strlen(loaded_zone.script_name), 11u);
  EXPECT_EQ(std::strlen(loaded_zone.automap_note_texts[4]), 39u);
}

// Parsing stops with false and a message that starts with the line number, counted from 1. The
// full text is compared, so rewording a message in the parser means changing it here too.
TEST(CampaignDescription, FaultsNameTheirLine) {
  struct fault_case {
    const char* text;
    const char* error;
  };
  // Most cases sit just past a limit: zone 100, tile 64, slot 220, exit 4, a 13-letter script. In
  // the map case the row ".x" is the fourth line, and '.' has a key while 'x' has none.
  const fault_case cases[] = {
      {"zone 100\n", "line 1: index outside 0..99"},
      {"name outside\n", "line 1: unknown word name outside a zone"},
      {"zone 0\nfill_floor 0 0 64 63 1\n", "line 2: tile outside 0..63"},
      {"zone 0\nfloor_key . 1\nmap floor\n.x\nend\n", "line 4: no key for 'x'"},
      {"zone 0\nmap floor\n", "line 2: map without end"},
      {"zone 0\nitem at=1,2\n", "line 2: missing type"},
      {"zone 0\nitem type=1\n", "line 2: missing at"},
      {"zone 0\nobject type=1 at=1,2 colour=3\n", "line 2: unknown option colour"},
      {"zone 0\ncreature type=1 at=1,2 script=thirteenchars\n", "line 2: text too long for script"},
      {"zone 0\nname A name far too long for it\n", "line 2: name too long"},
      {"zone 0\nitem type=1 at=1,2 slot=220\n", "line 2: bad slot"},
      {"zone 0\nexit 4 0 0 1 1\n", "line 2: index outside 0..3"},
      {"zone 0\nwobble 3\n", "line 2: unknown word wobble"},
  };
  for (const fault_case& c : cases) {
    // A new description for each case, so what a failed parse left behind can't affect the next.
    campaign_description d;
    std::string error;
    EXPECT_FALSE(parse_campaign_description(c.text, d, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// zone_count 3 asks for three blocks although only zone 1 is described. A zone with no description
// stays a null pointer, so check before using one. Zone 1 sets only its name and keeps the default
// bottom entrance at y 55.
TEST(CampaignDescription, UndescribedZonesKeepTheirDefaults) {
  campaign_description d;
  std::string error;
  ASSERT_TRUE(parse_campaign_description("zone_count 3\nzone 1\nname Middle\n", d, error)) << error;
  EXPECT_EQ(d.zones_to_write, 3);
  EXPECT_EQ(d.zones[0], nullptr);
  EXPECT_STREQ(d.zones[1]->name, "Middle");
  EXPECT_EQ(d.zones[1]->entrances[2].y, 55);
}

// Each limit is tried from both sides where it matters: item type 499 stays and 500 becomes -1,
// creature type 255 stays and 300 goes, link 249 stays and 250 goes. Two fields don't turn into
// -1: a zone count of 500 is cut to 100, and attitude 6 becomes the default 1.
TEST_F(CampaignFile, NumbersOutOfTheirTablesReadAsNone) {
  description.header.zone_count = 500;
  description.header.world_zones[0].neighbours[0] = 100;
  description.header.world_zones[0].neighbours[1] = -7;
  zone_record& z = *description.zones[0];
  z.item_placements[3] = item_placement_record();
  z.item_placements[3].item_type = 500;
  z.item_placements[4].item_type = 499;
  z.object_placements[5].object_type = 256;
  z.creature_placements[6].creature_type = 300;
  z.creature_placements[7].creature_type = 255;
  // A bad extra item is dropped alone; the creature carrying it stays.
  z.creature_placements[7].extra_item_1 = 32000;
  z.creature_placements[7].attitude_index = 6;
  z.nav_points[2].links[0] = 250;
  z.nav_points[2].links[1] = 249;
  ASSERT_TRUE(write_campaign_file(description, path.c_str()));
  read_campaign_header();
  EXPECT_EQ(campaign.zone_count, 100);
  EXPECT_EQ(campaign.world_zones[0].neighbours[0], -1);
  EXPECT_EQ(campaign.world_zones[0].neighbours[1], -1);
  EXPECT_EQ(campaign.world_zones[0].neighbours[3], 1);
  ASSERT_TRUE(read_zone(0));
  EXPECT_EQ(loaded_zone.item_placements[3].item_type, -1);
  EXPECT_EQ(loaded_zone.item_placements[4].item_type, 499);
  EXPECT_EQ(loaded_zone.object_placements[5].object_type, -1);
  EXPECT_EQ(loaded_zone.creature_placements[6].creature_type, -1);
  EXPECT_EQ(loaded_zone.creature_placements[7].creature_type, 255);
  EXPECT_EQ(loaded_zone.creature_placements[7].extra_item_1, -1);
  EXPECT_EQ(loaded_zone.creature_placements[7].attitude_index, 1);
  EXPECT_EQ(loaded_zone.nav_points[2].links[0], -1);
  EXPECT_EQ(loaded_zone.nav_points[2].links[1], 249);
}

// Places off the map read as none (or the side's default entrance, the whole
// zone's boundary): entering such a zone measures nothing far away.
TEST_F(CampaignFile, PlacesOffTheMapReadAsNone) {
  zone_record& z = *description.zones[0];
  z.item_placements[3].item_type = 4;
  // Placements are in pixels, and the map is 64 * 256 = 16384 wide, so 16384 is the first value
  // off it and 16383 the last one on it. Entrances, areas, exits and nav points are in tiles, 0 to
  // 63.
  z.item_placements[3].where = {16384, 100};
  z.item_placements[4].item_type = 4;
  z.item_placements[4].where = {16383, 0};
  z.object_placements[5].object_type = 2;
  z.object_placements[5].where = {-1, 50};
  z.creature_placements[6].creature_type = 2;
  z.creature_placements[6].where = {100, INT32_MIN};
  z.entrances[1] = {64, 10};
  z.entrances[2] = {63, 0};
  // The numbers run left, top, right, bottom. A right edge of 64 is one tile too far, and the area
  // loses its action.
  init_short_rect(z.areas[0], 10, 10, 64, 12);
  z.area_actions[0] = 105;
  init_short_rect(z.areas[1], 12, 10, 10, 12);  // left past right
  z.area_actions[1] = 3;
  init_short_rect(z.edge_exits[2], 0, -1, 63, 6);
  init_short_rect(z.walking_boundary, 0, 0, 70, 63);
  z.paths[1].in_use = 1;
  z.paths[1].points[0] = {500, 500};
  // Only the second point is off the map, so the path keeps its first point and ends there.
  z.paths[1].points[1] = {500, 20000};
  z.nav_points[3].in_use = 1;
  z.nav_points[3].where = {-2140471296, 3};
  z.nav_points[4].in_use = 1;
  z.nav_points[4].where = {63, 63};
  z.zone_locs[2] = {5, 99};
  z.automap_note_locs[1] = {100, 1};
  ASSERT_TRUE(write_campaign_file(description, path.c_str()));
  ASSERT_TRUE(read_zone(0));
  const zone_record& r = loaded_zone;
  EXPECT_EQ(r.item_placements[3].item_type, -1);
  EXPECT_EQ(r.item_placements[4].item_type, 4);
  EXPECT_EQ(r.object_placements[5].object_type, -1);
  EXPECT_EQ(r.creature_placements[6].creature_type, -1);
  EXPECT_EQ(r.entrances[1].x, 8);
  EXPECT_EQ(r.entrances[1].y, 32);
  EXPECT_EQ(r.entrances[2].x, 63);
  EXPECT_EQ(r.area_actions[0], -1);
  EXPECT_EQ(r.area_actions[1], -1);
  EXPECT_FALSE(point_in_short_rect(r.edge_exits[2], 0, 0));
  // The box is in pixels, in row 60 and columns 0 and 1. A none exit must stay empty in this test
  // too, not just in the tile test above.
  EXPECT_EQ(find_zone_exit_touching(100, 60 * 256, 300, 60 * 256 + 200), -1) << "the none exit touches nothing";
  EXPECT_EQ(r.walking_boundary.right, 63);
  EXPECT_EQ(r.paths[1].points[0].x, 500);
  EXPECT_LT(r.paths[1].points[1].x, 0) << "the path ends before the far point";
  EXPECT_EQ(r.nav_points[3].in_use, 0);
  EXPECT_EQ(r.nav_points[4].in_use, 1);
  EXPECT_EQ(r.zone_locs[2].x, 0);
  EXPECT_LT(r.automap_note_locs[1].x, 0);
}

// Entering and leaving zones on small fixture campaigns written with the
// campaign tool: what the zone lays out, where the party lands, weather,
// spawns, the navigation links and the bookkeeping of leaving.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/blockage.h"
#include "core/campaign_file.h"

#include <filesystem>
#include "core/folders.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/path_finder.h"
#include "core/projection.h"
#include "core/scenario_library.h"
#include "core/stored_items.h"
#include "core/vision.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/actions.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "creatures/move_orders.h"
#include "draw/fatal_error.h"
#include "draw/labels.h"
#include "platform/headless.h"
#include "script/functions.h"
#include "script/script_instances.h"
#include "script_world_fixture.h"
#include "test_records_folders.h"
#include "tools/kv5_campaign.h"
#include "ui/map_clicks.h"

namespace {

// The campaign texts in the tests spell these numbers out (type=1, a closing 5 in fill_terrain,
// type=7), so changing a constant here means changing those strings as well.
constexpr int16_t walker_type = 1;
constexpr int16_t wall_terrain = 5;
constexpr int16_t charged_item_type = 7;

// The tile corner of entrance tile (t, t) plus the game's 64 units inward.
constexpr int32_t entrance_point(int32_t t) { return t * 256 + 64; }

// The tests drive the game's real globals: the party, the creature table, ground items, the loaded
// zone and the message list. A usual test writes a campaign, adds members, enters a zone and then
// reads those globals back. Because home is a member, it is constructed before SetUp calls
// init_folders.
struct ZoneEntry : ::testing::Test {
  temporary_home home;

  // Resets the globals that tests share, so no result depends on which test ran before. The
  // library is constructed first because the wall and the charged item are then edited inside it.
  void SetUp() override {
    ptk_select_headless(true);
    init_folders();
    construct_scen_library();
    construct_scen_library_2();
    terrain_type_record& wall = scen_library.terrain_types[wall_terrain];
    // The blocking rectangle spans the full 256 by 256 units of a tile, so a wall tile leaves no
    // strip along its edge where a creature could stand.
    wall.tr_block_rect1 = {0, 0, 256, 256};
    wall.tr_blockage_type1 = 3;
    // This is the default that an item placed without a charges value takes, which
    // EnteringLaysOutThePlacements checks as 12.
    scen_library.item_types[charged_item_type].it_charges = 12;
    party = party_record{};
    for (creature_record& c : creatures) construct_creature(c);
    for (int n = 0; n < creature_count; ++n) creatures[n].number = static_cast<int16_t>(n);
    for (object_record& o : objects) reset_object(o);
    for (item_record& i : ground_items) delete_item(i);
    clear_stored_zone_items();
    screen_mode = 10;
    // "x" is a marker, not an error text. A test that still finds it afterwards knows that no
    // fatal error was recorded, and one that expects a failure compares with the full message.
    std::strcpy(exit_error_text, "x");
    quit_flag = 0;
    script_test::reset_messages();
  }
  void TearDown() override {
    free_all_ais();
    ptk_select_headless(false);
    std::strcpy(exit_error_text, "x");
    quit_flag = 0;
  }

  // The campaign file holds the description's zones; the header is read back.
  void write_campaign(const std::string& text) {
    // The text goes through the campaign tool's parser and writer to the path the game itself
    // reads, so the tests cover the file format along with zone entry. A failed ASSERT here
    // returns from this helper only; the calling test carries on.
    campaign_description d;
    std::string error;
    ASSERT_TRUE(parse_campaign_description(text, d, error)) << error;
    char path[700];
    get_campaign_file_path(path, sizeof path);
    ASSERT_TRUE(write_campaign_file(d, path));
    read_campaign_header();
  }

  // Puts a creature straight into a party slot. Attitude 0 makes it the main character and the
  // other members get 1; several tests depend on that difference. The name matters where a message
  // quotes it.
  static void add_member(int16_t slot, int16_t attitude, const char* name) {
    ASSERT_TRUE(create_summoned_creature(-1, -1, walker_type, slot, attitude));
    std::snprintf(creatures[slot].name, sizeof creatures[slot].name, "%s", name);
  }

  // Compares whole lines, so a message that the game splits over two lines has to be looked up as
  // two separate strings.
  static bool printed(const std::string& line) {
    for (const std::string& m : script_test::messages())
      if (m == line) return true;
    return false;
  }
};

}  // namespace

// First checks the zones with a fixed weather, then those that roll for it. Weather also darkens
// the zone's tint: zone 13 is written with 5 6 7 and a drop of 2, so red reads 3 and blue reads 5
// after entry.
TEST_F(ZoneEntry, ZoneKindsChooseTheWeather) {
  struct weather_case {
    int16_t zone;
    int16_t weather;
    int16_t tint_drop;
  };
  // Zones whose kind gives one weather without a roll.
  const weather_case cases[] = {{0, 3, 0}, {2, 5, 0}, {5, 1, 0}, {7, 6, 0}, {13, 2, 2}, {63, 0, 0}};
  std::string text = "zone_count 64\n";
  for (const weather_case& c : cases)
    text += "zone " + std::to_string(c.zone) + "\nname Z" + std::to_string(c.zone) + "\ntint 5 6 7\n";
  write_campaign(text);
  add_member(0, 0, "Avra");
  for (const weather_case& c : cases) {
    enter_zone(c.zone, 1);
    EXPECT_EQ(party.weather, c.weather) << c.zone;
    EXPECT_EQ(loaded_zone.tint_red, 5 - c.tint_drop) << c.zone;
    EXPECT_EQ(loaded_zone.tint_blue, 7 - c.tint_drop) << c.zone;
  }
  // Kinds 0 and 3 roll: rain darkens once, a storm once more.
  for (int16_t zone : {11, 9}) {
    // The result is random, so a single entry would show only one of the outcomes. Twenty entries
    // per zone make it likely that more than one branch below is exercised, and the checks hold
    // for whichever weather comes up.
    for (int round = 0; round < 20; ++round) {
      write_campaign("zone_count 12\nzone " + std::to_string(zone) + "\ntint 0 0 0\n");
      enter_zone(zone, 1);
      // This has to be an ASSERT: the else branch below takes anything that is not 2 to be clear
      // weather with no tint change, which is valid only for 0, 2 and 4.
      ASSERT_TRUE(party.weather == 0 || party.weather == 2 || party.weather == 4) << party.weather;
      if (party.weather == 4) {
        EXPECT_TRUE(loaded_zone.tint_green == -2 || loaded_zone.tint_green == -4);
      } else {
        EXPECT_EQ(loaded_zone.tint_green, party.weather == 2 ? -2 : 0);
      }
    }
  }
  EXPECT_EQ(zone_kinds[81], 4);
  EXPECT_EQ(zone_kinds[82], 0);
  EXPECT_EQ(zone_kinds[99], 0);
}

// One entry is checked from end to end: state left from the old zone is dropped, then items,
// creatures and objects are laid out, then the party and the view are placed. The placements mix
// explicit and missing slots, and values inside and outside the normal range.
TEST_F(ZoneEntry, EnteringLaysOutThePlacements) {
  write_campaign(
      "zone_count 2\n"
      "world_zone 1 clear_rule=1\n"
      "zone 1\n"
      "name Marrow Test\n"
      "item type=3 at=2000,2100 charges=4 flags=1 enhancement=2\n"
      "item type=7 at=3000,3000\n"
      "creature type=1 at=5000,5000 attitude_index=4 facing=2 character_id=77 cells=9,8 "
      "act_at_distance=1 slot=3\n"
      "creature type=1 at=6000,6000 attitude_index=2 facing=-1\n"
      "object type=2 at=4100,4200 cells=1,2,3 slot=5\n"
      "object type=2 at=4700,4200 broken=256\n"
      "object type=2 at=5200,4200 broken=1\n");
  add_member(0, 0, "Avra");
  party.current_zone_num = 0;
  // A selection is made in the old zone and asserted first; otherwise the later check that entry
  // clears it could pass without anything having been selected.
  select_char(0);
  ASSERT_TRUE(is_selected(0));
  item_used_on_object = 3;  // an item use still pending from the zone left
  enter_zone(1, 1);
  EXPECT_FALSE(is_selected(0));
  EXPECT_EQ(item_used_on_object, -1);

  EXPECT_EQ(party.current_zone_num, 1);
  EXPECT_EQ(party.zone_state[1], 2);  // clear_rule 1 never frees the zone
  EXPECT_TRUE(printed("Now Entering: Marrow Test."));

  ASSERT_TRUE(item_exists(ground_items[0]));
  EXPECT_EQ(ground_items[0].item_type, 3);
  EXPECT_EQ(ground_items[0].charges, 4);
  EXPECT_EQ(ground_items[0].flags, 1);
  EXPECT_EQ(ground_items[0].augment, 2);
  // Placed positions are rounded down to a multiple of 64 units: 2000 becomes 31 x 64 = 1984 and
  // 2100 becomes 32 x 64 = 2048.
  EXPECT_EQ(ground_items[0].position.point.x, 1984);
  EXPECT_EQ(ground_items[0].position.point.y, 2048);
  EXPECT_EQ(ground_items[1].charges, 12);  // 0 takes the type's charges

  // Placed creatures start at table slot 8, so slot=3 in the text lands in 8 + 3 = 11. The second
  // creature names no slot and takes placement 0, which is slot 8.
  const creature_record& c = creatures[11];
  ASSERT_TRUE(char_ok(11));
  // attitude_index is not the attitude itself but is translated on entry: index 4 gives 10 here,
  // and index 2 gives 3 for the creature in slot 8.
  EXPECT_EQ(c.attitude, 10);
  EXPECT_EQ(c.facing, 3);  // (2 x 2 + 7) mod 8
  EXPECT_EQ(c.character_id, 77);
  EXPECT_EQ(c.memory_cells[0], 9);
  EXPECT_EQ(c.memory_cells[1], 8);
  EXPECT_EQ(c.act_at_dist, 1);
  EXPECT_EQ(c.position.point.x, 4992);
  ASSERT_TRUE(char_ok(8));
  EXPECT_EQ(creatures[8].attitude, 3);
  // The same formula as above with -1: 2 x -1 + 7 = 5.
  EXPECT_EQ(creatures[8].facing, 5);  // a negative facing from the file stays 0..7

  // Objects keep their placement number as their slot with no offset, so slot=5 is objects[5],
  // while the two without a slot fill 0 and 1.
  ASSERT_TRUE(object_exists(objects[5]));
  EXPECT_EQ(objects[5].memory_cells[2], 3);
  EXPECT_EQ(objects[5].broken, 0);
  EXPECT_EQ(objects[0].broken, 0);  // only the low byte of starts_broken counts
  EXPECT_EQ(objects[1].broken, 1);

  // The party stands at entrance 1 (8, 32) and the view is centred there.
  EXPECT_EQ(creatures[0].position.point.x, entrance_point(8));
  EXPECT_EQ(creatures[0].position.point.y, entrance_point(32));
  EXPECT_EQ(view_center.x, entrance_point(8));
  EXPECT_EQ(view_center_tile.x, 8);

  // The loading tip stays as the hint at the first member's tile.
  EXPECT_GT(std::strlen(tutorial_hint_text), 0u);
  EXPECT_EQ(tutorial_hint_tile.x, 8);
  EXPECT_EQ(tutorial_hint_tile.y, 32);
  EXPECT_EQ(tutorial_hint_range, 1);
  EXPECT_EQ(tutorial_hint_fade, 0);
}

// There is no world_zone line, so the clear rule is 0 and entry alone takes the zone to state 3.
// With rule 1 the same entry stops at state 2.
TEST_F(ZoneEntry, ClearRuleZeroFreesTheZoneOnEntry) {
  write_campaign("zone_count 2\nzone 1\nname Free\n");
  add_member(0, 0, "Avra");
  enter_zone(1, 1);
  EXPECT_EQ(party.zone_state[1], 3);
}

// A valid entry comes first, so there is a current zone to keep. Entrances run from 0 to 3, which
// makes 4 the first bad one.
TEST_F(ZoneEntry, OutOfRangeZoneOrEntranceEntersNothing) {
  write_campaign("zone_count 2\nzone 1\nname Kept\n");
  add_member(0, 0, "Avra");
  enter_zone(1, 1);
  script_test::reset_messages();
  enter_zone(100, 1);
  enter_zone(-1, 1);
  enter_zone(1, 4);
  EXPECT_EQ(party.current_zone_num, 1);
  // A successful entry announces itself with a "Now Entering" line, so an empty list shows that
  // the refused calls stopped before that point and also gave no error text.
  EXPECT_TRUE(script_test::messages().empty());
}

TEST_F(ZoneEntry, ReentryLaysOutTheStoredItemsNotThePlacements) {
  write_campaign("zone_count 2\nworld_zone 1 clear_rule=1\nzone 1\nitem type=3 at=2000,2000\n");
  add_member(0, 0, "Avra");
  // State 2 marks the zone as one the party has entered before. It is set by hand so that the
  // first enter_zone here already counts as a return, with nothing stored yet.
  party.zone_state[1] = 2;
  enter_zone(1, 1);
  for (const item_record& i : ground_items) EXPECT_FALSE(item_exists(i));

  // Storage is indexed by zone, then by ground slot, and the slot survives the round trip: an item
  // stored at 17 comes back at 17, not in the first free slot.
  stored_zone_items[1][17].item_type = 9;
  stored_zone_items[1][17].charges = 5;
  enter_zone(1, 1);
  EXPECT_FALSE(item_exists(ground_items[0]));
  EXPECT_EQ(ground_items[17].item_type, 9);
  EXPECT_EQ(ground_items[17].charges, 5);
}

// A creature marked dead returns only if three things agree: the roll succeeds, the placement may
// respawn and the zone is not yet in state 3. The first case meets them all, and each later case
// breaks exactly one.
TEST_F(ZoneEntry, DeadCreaturesComeBackByTheRespawnRules) {
  struct respawn_case {
    int16_t respawn_chance;
    int16_t never_respawns;
    int16_t zone_state;
    bool back;
  };
  // The roll is 1..100 and must be below the chance: 1 never brings one back, 101 always does.
  const respawn_case cases[] = {
      {101, 0, 2, true}, {1, 0, 2, false}, {101, 1, 2, false}, {101, 0, 3, false},
  };
  add_member(0, 0, "Avra");
  for (const respawn_case& c : cases) {
    write_campaign("zone_count 2\nworld_zone 1 clear_rule=1\nzone 1\nrespawn_chance " +
                   std::to_string(c.respawn_chance) + "\ncreature type=1 at=5000,5000 never_respawns=" +
                   std::to_string(c.never_respawns) + "\n");
    party.zone_state[1] = c.zone_state;
    // The mark must be set before entry, since that is when the respawn is decided. It uses the
    // table slot, 8, and not the placement number, 0.
    set_zone_creature_dead(1, 8, 0);
    enter_zone(1, 1);
    EXPECT_EQ(char_ok(8), c.back) << c.respawn_chance << " " << c.never_respawns << " " << c.zone_state;
    // A creature that returns loses its dead mark, and one that stays away keeps it, so the next
    // entry decides again from a correct record.
    EXPECT_EQ(zone_creature_dead(1, 8), !c.back);
  }
}

// The five placements occupy slots 8 to 12 in the order written. The first three wait for a random
// group spawn and the last two for a call that names their hidden group, so entry itself creates
// none of them.
TEST_F(ZoneEntry, GroupedPlacementsWaitForTheirTurn) {
  write_campaign(
      "zone_count 2\nzone 1\n"
      "creature type=1 at=5000,5000 respawn_group=2 spawn_chance=100\n"
      "creature type=1 at=5600,5000 respawn_group=2 spawn_chance=0\n"
      "creature type=1 at=6200,5000 respawn_group=2 never_respawns=1\n"
      "creature type=1 at=7000,5000 hidden_group=3\n"
      "creature type=1 at=7600,5000 hidden_group=4\n");
  add_member(0, 0, "Avra");
  enter_zone(1, 1);
  for (int n = 8; n < 13; ++n) EXPECT_FALSE(char_ok(n)) << n;

  // Placements without a hidden group hold 0, so activating group 0 must not be taken as a request
  // to create them. The real call for group 3 then brings in slot 11 and leaves group 4 waiting in
  // slot 12.
  activate_hidden_group(0);
  activate_hidden_group(3);
  EXPECT_TRUE(char_ok(11));
  EXPECT_FALSE(char_ok(12));

  // One call in sixteen goes on; the main character has moved far each time.
  clear_visible_grid();
  for (int call = 0; call < 400 && !char_ok(8); ++call) {
    // A check that goes through moves this location to the main character's tile, so it is pushed
    // 10 tiles away again before each call. With a one in sixteen chance, 400 calls all miss with
    // a probability of about 6 in a million million.
    last_spawn_check_loc = {creatures[0].position.tile.x + 10, 0};
    check_random_spawns();
  }
  EXPECT_TRUE(char_ok(8));
  EXPECT_TRUE(char_ok(9));  // spawned with its group, whatever its own chance
  // never_respawns keeps this member out even though the rest of its group has appeared.
  EXPECT_FALSE(char_ok(10));
}

TEST_F(ZoneEntry, RandomSpawnsNeedTheMainCharacterToMoveAndTheSpotUnseen) {
  write_campaign("zone_count 2\nzone 1\ncreature type=1 at=5000,5000 respawn_group=1 spawn_chance=100\n");
  add_member(0, 0, "Avra");
  enter_zone(1, 1);
  const location here = creatures[0].position.tile;
  for (int call = 0; call < 400; ++call) {
    // Two tiles off on both axes is still too near. The distance is taken on the larger axis and
    // not summed, and the second half shows that 3 tiles on one axis is enough.
    last_spawn_check_loc = {here.x + 2, here.y - 2};
    check_random_spawns();
  }
  EXPECT_FALSE(char_ok(8));
  EXPECT_EQ(last_spawn_check_loc.x, here.x + 2);

  // Marks the placement's own tile as seen: 5000 / 256 = 19 on both axes.
  visible_grid[5000 / 256][5000 / 256] = 2;
  bool checked = false;
  for (int call = 0; call < 400; ++call) {
    last_spawn_check_loc = {here.x + 3, here.y};
    check_random_spawns();
    // The stored location jumps back to the party only when a check really took place. Recording
    // that proves the creature is absent because its spot is in view, not because every roll
    // failed.
    checked = checked || last_spawn_check_loc.x == here.x;
  }
  EXPECT_TRUE(checked);
  EXPECT_FALSE(char_ok(8));
}

TEST_F(ZoneEntry, SpawnCreatureChecksItsPlacement) {
  write_campaign("zone_count 2\nzone 1\ncreature type=1 at=5000,5000 hidden_group=1 script=Guard\n");
  add_member(0, 0, "Avra");
  enter_zone(1, 1);
  // Drops the lines printed on entry, because the message list is compared as a whole below.
  script_test::reset_messages();
  EXPECT_FALSE(spawn_creature(108, -1));
  EXPECT_FALSE(spawn_creature(-1, -1));
  EXPECT_EQ(script_test::messages(),
            (std::vector<std::string>{"Error: Creature out of range spawned.",
                                      "Error: Creature out of range spawned."}));
  // The second argument names a creature to appear beside, while -1 means the placement's own
  // point. Beside means within 128 units, half a tile, on the larger axis.
  EXPECT_TRUE(spawn_creature(0, 0));  // near the main character instead of its own point
  EXPECT_STREQ(creatures[8].script_name, "Guard");
  EXPECT_LE(max_axis_distance(creatures[8].position.point.x, creatures[8].position.point.y,
                              creatures[0].position.point.x, creatures[0].position.point.y),
            128);
  EXPECT_FALSE(spawn_creature(0, -1));  // its slot is in use
  EXPECT_FALSE(spawn_creature(1, -1));  // an empty placement makes nothing
}

// The followers line up behind the leader as seen from the entrance: the party faces smaller y, so
// the others stand at larger y. Entry also wakes an inactive member and says so.
TEST_F(ZoneEntry, EntranceTwoFormationTrailsTowardLargerY) {
  write_campaign("zone_count 2\nzone 1\nentrance 2 32 40\n");
  add_member(0, 0, "Avra");
  add_member(1, 1, "Brin");
  add_member(2, 1, "Cal");
  creatures[2].is_inactive = 1;
  enter_zone(1, 2);
  EXPECT_TRUE(printed("Cal is active again."));
  EXPECT_EQ(creatures[2].is_inactive, 0);
  const int32_t px = entrance_point(32), py = entrance_point(40);
  EXPECT_EQ(creatures[0].position.point.x, px);
  EXPECT_EQ(creatures[0].position.point.y, py);
  for (int n = 1; n < 3; ++n) {
    EXPECT_GT(creatures[n].position.point.y, py) << n;
    EXPECT_NE(creatures[n].position.point.x, px) << n;  // candidates 1 and 2 stand to either side
  }
  // The two offsets from the leader's x have opposite signs exactly when the members stand on
  // opposite sides, and then their product is negative. This avoids fixing which of them goes
  // left.
  EXPECT_LT((creatures[1].position.point.x - px) * (creatures[2].position.point.x - px), 0);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(creatures[n].facing, 7) << n;  // toward smaller y
  EXPECT_STREQ(exit_error_text, "x");
}

TEST_F(ZoneEntry, NoRoomInTheFormationTakesTheNearestFreeSpot) {
  // Only tiles (31, 32) and (32, 32) are open around entrance 1 at (32, 32):
  // candidates 0 and 2 of the formation fit, no other does; the third member
  // stands on the nearest free spot left in the open tiles.
  write_campaign(
      "zone_count 2\nzone 1\nentrance 1 32 32\n"
      "fill_terrain 0 0 63 63 5\nfill_terrain 31 32 32 32 0\n");
  add_member(0, 0, "Avra");
  add_member(1, 1, "Brin");
  add_member(2, 1, "Cal");
  // Parks the third member in tile (0, 0), well outside the open tiles, so the bounds checked
  // below cannot be met by a position left over from before.
  move_map_position_to(creatures[2].position, 100, 100);
  enter_zone(1, 1);
  EXPECT_STREQ(exit_error_text, "x");
  EXPECT_EQ(quit_flag, 0);
  EXPECT_EQ(creatures[0].position.point.x, entrance_point(32));
  EXPECT_NE(creatures[1].position.point.x, 0);
  const RECT& third = creatures[2].position.box;
  // The whole box must lie inside the two open tiles, not just its corner point: x from 31 x 256 =
  // 7936 to 33 x 256 = 8448, and y from 8192 to 8448.
  EXPECT_GE(third.left, 31 * 256);
  EXPECT_LE(third.right, 33 * 256);
  EXPECT_GE(third.top, 32 * 256);
  EXPECT_LE(third.bottom, 33 * 256);
  for (int16_t m : {int16_t(0), int16_t(1)}) EXPECT_FALSE(rects_overlap(third, creatures[m].position.box)) << m;
  // The description gives this zone no name, so the default one is announced.
  EXPECT_TRUE(printed("Now Entering: New Zone."));

  // With no free spot at all the party cannot be placed: that zone is broken.
  write_campaign("zone_count 2\nzone 1\nentrance 1 32 32\nfill_terrain 0 0 63 63 5\n");
  enter_zone(1, 1);
  // The fatal error is only recorded as text here, so the test can go on and read it.
  EXPECT_STREQ(exit_error_text, "Error! Couldn't place party when entering zone.");
}

// The distance is measured between the boxes, from the main character's right edge to the other's
// left edge. 1536 units are 6 tiles and are still allowed; one unit more is refused.
TEST_F(ZoneEntry, LeavingNeedsThePartyWithin1536) {
  write_campaign("zone_count 2\nzone 1\n");
  add_member(0, 0, "Avra");
  add_member(1, 1, "Brin");
  enter_zone(1, 1);
  // Set in memory after entry. The campaign text gives no neighbours, and the refusal is to be
  // tested on an exit that has a destination.
  campaign.world_zones[1].neighbours[0] = 0;  // the exit leads somewhere
  const std::vector<std::string> refusal = {
      "Leave Zone: You can't leave the zone until all of your creations",
      "  are standing near you."};
  struct gap_case {
    int32_t gap;
    bool refused;
  };
  for (const gap_case& c : {gap_case{1537, true}, gap_case{1536, false}}) {
    const RECT& main_box = creatures[0].position.box;
    move_map_position_to(creatures[1].position, main_box.right + c.gap, main_box.top);
    script_test::reset_messages();
    try_leave_zone(0);
    // Only the refusal is compared, in full. For the allowed gap this shows that the two refusal
    // lines are not what was printed, and says nothing about what else the call may do.
    EXPECT_EQ(script_test::messages() == refusal, c.refused) << c.gap;
  }
  creatures[0].attitude = 1;  // no main character: nothing at all
  script_test::reset_messages();
  try_leave_zone(0);
  EXPECT_TRUE(script_test::messages().empty());
}

// Leaving through exit 0 has several effects at once: a temporary companion falls apart, the
// neighbour behind the exit becomes known, the ground items are stored and the zone's own state is
// settled by its clear rule.
TEST_F(ZoneEntry, PrepareLeaveDoesTheBookkeeping) {
  write_campaign(
      "zone_count 40\n"
      "world_zone 35 neighbours=20,21,22,23 clear_rule=2\n"
      "zone 35\nitem type=3 at=3000,3000\n");
  add_member(0, 0, "Avra");
  add_member(1, 1, "Wisp");
  add_member(2, 1, "Brin");
  party.zone_state[23] = 2;  // a neighbour through another exit is known: the zone is cleared
  enter_zone(35, 1);
  // This status is what makes Wisp collapse on leaving. Brin goes without it and stays, which
  // shows that companions are not removed merely for being companions.
  creatures[1].status_levels[22] = 3;
  script_test::reset_messages();
  prepare_leave_zone(0);

  EXPECT_TRUE(printed("Wisp collapses and disintegrates."));
  EXPECT_FALSE(char_ok(1));
  EXPECT_TRUE(char_ok(2));
  EXPECT_EQ(party.zone_state[20], 1);
  EXPECT_EQ(party.zone_state[16], 1);  // the fixed reveal of zone 35's exit 0
  // Only the neighbour behind the chosen exit and the fixed reveal change, so an unrelated zone
  // stays unknown.
  EXPECT_EQ(party.zone_state[38], 0);
  EXPECT_EQ(stored_zone_items[35][0].item_type, 3);
  EXPECT_EQ(party.zone_state[35], 3);  // clear_zone frees it
}

TEST_F(ZoneEntry, PrepareLeaveKeepsZonesByTheClearRule) {
  write_campaign(
      "zone_count 12\n"
      "world_zone 10 neighbours=0,11,-1,-1 clear_rule=0\n"
      "world_zone 11 neighbours=10,-1,-1,-1 clear_rule=2\n"
      "zone 10\nzone 11\n");
  add_member(0, 0, "Avra");
  enter_zone(10, 1);
  // Entry under rule 0 has already raised the state to 3. It is put back to 2 so that the 3
  // checked below must come from leaving.
  party.zone_state[10] = 2;
  // Mode 15 is combat, in which the autosave is skipped with a message. Leaving still does the
  // rest of its work, as the state checks below show.
  screen_mode = 15;
  script_test::reset_messages();
  prepare_leave_zone(0);
  EXPECT_TRUE(printed("Autosave: Left zone in combat mode. Couldn't autosave."));
  EXPECT_EQ(party.zone_state[10], 3);
  EXPECT_EQ(party.zone_state[0], 0);  // zone 0 is never revealed as a neighbour
  // Exit 1 leads to zone 11, which goes from unknown to state 1, known but not yet entered.
  prepare_leave_zone(1);
  EXPECT_EQ(party.zone_state[11], 1);

  screen_mode = 10;
  enter_zone(11, 3);
  party.zone_state[11] = 2;
  // Under rule 2 a known neighbour clears the zone only if it lies behind some other exit. Zone 10
  // is behind exit 0, the one used, so it does not count, unlike zone 23 in the previous test.
  party.zone_state[10] = 3;
  prepare_leave_zone(0);  // the only known neighbour is the one being left through
  EXPECT_EQ(party.zone_state[11], 2);
}

// The companion is picked out by character_id and the place by zone number: in zone 45 she stays,
// in 53 she leaves. The function needs only the party and the creature table, so no campaign is
// written.
TEST_F(ZoneEntry, DepartingCompanionsGoHomeOutsideTheFens) {
  add_member(0, 0, "Avra");
  add_member(3, 1, "Tess");
  creatures[3].character_id = 895;
  party.current_zone_num = 45;
  send_home_departing_companions();
  EXPECT_TRUE(char_ok(3));
  party.current_zone_num = 53;
  send_home_departing_companions();
  EXPECT_FALSE(char_ok(3));
  EXPECT_EQ(script_test::messages(),
            (std::vector<std::string>{"Tess has orders to return to the rebel camp should",
                                      "  you leave the Fens of Aziraph."}));
}

TEST_F(ZoneEntry, HostileZoneAndFirstLivingMember) {
  EXPECT_EQ(first_living_pc(), -1);
  add_member(2, 1, "Brin");
  EXPECT_EQ(first_living_pc(), 2);
  // Turning the zone changes 0 and 3 to 10 but leaves 4, 10 and 11 alone. These creatures stand in
  // slots 8 to 12, outside the party, so even attitude 0 is turned there.
  const int16_t attitudes[] = {0, 3, 4, 10, 11};
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(create_summoned_creature(-1, -1, walker_type, static_cast<int16_t>(8 + i), attitudes[i]));
  }
  make_zone_hostile();
  const int16_t expected[] = {10, 10, 4, 10, 11};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(creatures[8 + i].attitude, expected[i]) << i;
  EXPECT_EQ(creatures[2].attitude, 1);  // the party is never turned
}

// Reaching the tolerance is enough. With a tolerance of 3, a level of 2 changes nothing, and the
// next point brings it to exactly 3 and turns the creature hostile.
TEST_F(ZoneEntry, CrimePastTheToleranceTurnsTheZone) {
  ASSERT_TRUE(create_summoned_creature(-1, -1, walker_type, 20, 2));
  party.current_zone_num = 4;
  loaded_zone.crime_tolerance = 3;
  change_crime_level(2);
  EXPECT_EQ(creatures[20].attitude, 2);
  change_crime_level(1);
  EXPECT_EQ(creatures[20].attitude, 10);
}

TEST_F(ZoneEntry, NavigationLinksReachSixTiles) {
  // Points 0 and 1, and 0 and 3, lie exactly 6 tiles apart; 1 and 2 lie 7 apart. Points 4 and 5
  // are only 3 apart, but the wall column at x = 11 crosses the line between them.
  write_campaign(
      "zone_count 2\nzone 1\n"
      "nav 0 10 10\nnav 1 16 10\nnav 2 23 10\nnav 3 10 16\nnav 4 10 30\nnav 5 13 30\n"
      "fill_terrain 11 28 11 32 5\n");
  add_member(0, 0, "Avra");
  enter_zone(1, 1);
  const nav_point_record* p = loaded_zone.nav_points;
  // Looks in one direction only, from a to b. Links are stored on both points separately, so the
  // checks ask for both directions.
  auto linked = [&](int a, int b) {
    for (int16_t l : p[a].links)
      if (l == b) return true;
    return false;
  };
  EXPECT_TRUE(linked(0, 1) && linked(1, 0));
  EXPECT_TRUE(linked(0, 3) && linked(3, 0));
  EXPECT_FALSE(linked(1, 2) || linked(2, 1));  // 7 tiles apart on one axis
  EXPECT_FALSE(linked(4, 5) || linked(5, 4));  // a wall between them
  EXPECT_EQ(p[2].links[0], -1);

  // Relinking rebuilds only the points near the tile; the others keep what they hold.
  loaded_zone.nav_points[1].links[5] = 42;
  loaded_zone.nav_points[0].links[7] = 99;
  relink_nav_points_near(10, 10, 1);
  EXPECT_EQ(p[0].links[7], -1);
  EXPECT_TRUE(linked(0, 1) && linked(0, 3));
  EXPECT_EQ(p[1].links[5], 42);
}

TEST_F(ZoneEntry, FullLinkListsTakeNoMoreButTheOtherSideStillLinks) {
  std::string text = "zone_count 2\nzone 1\n";
  // Ten points in rows of three, all within 3 tiles of one another, so each has nine neighbours
  // for a list of eight. Point 9 lands at (20, 23).
  for (int i = 0; i < 10; ++i) text += "nav " + std::to_string(i) + " " + std::to_string(20 + i % 3) + " " +
                                       std::to_string(20 + i / 3) + "\n";
  write_campaign(text);
  add_member(0, 0, "Avra");
  enter_zone(1, 1);
  const nav_point_record& first = loaded_zone.nav_points[0];
  // Lists fill in point order: point 0 takes 1 to 8 and has no room left for 9.
  for (int l = 0; l < 8; ++l) EXPECT_EQ(first.links[l], l + 1);
  const nav_point_record& last = loaded_zone.nav_points[9];
  EXPECT_EQ(last.links[0], 0);  // point 0 was full, yet 9 records its link to 0
}

TEST_F(ZoneEntry, CompassStepsAndFacing) {
  // Step directions start at smaller y and turn through smaller x: 0 is (0, -1), 2 is (-1, 0), 4
  // is (0, 1) and 6 is (1, 0). Numbers outside 0..7 give no step at all.
  const int dx[8] = {0, -1, -1, -1, 0, 1, 1, 1};
  const int dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  for (int16_t d = 0; d < 8; ++d) {
    location l = step_in_direction(1000, 2000, d, 20);
    EXPECT_EQ(l.x, 1000 + 20 * dx[d]) << d;
    EXPECT_EQ(l.y, 2000 + 20 * dy[d]) << d;
  }
  location same = step_in_direction(1000, 2000, 8, 20);
  EXPECT_EQ(same.x, 1000);
  EXPECT_EQ(step_in_direction(1000, 2000, -1, 20).y, 2000);

  add_member(0, 0, "Avra");
  move_map_position_to(creatures[0].position, 1000, 1000);  // box centre (1032, 1032)
  struct face_case {
    int32_t x, y;
    int16_t facing;
  };
  // Facings are numbered one behind the step directions: smaller y is step 0 but facing 7, and
  // smaller x is step 2 but facing 1. Mixing the two turns a creature by an eighth.
  const face_case faces[] = {{1032, 0, 7}, {0, 1032, 1}, {1032, 5000, 3}, {5000, 1032, 5},
                             {0, 0, 0},    {5000, 5000, 4}};
  for (const face_case& f : faces) {
    face_point(0, f.x, f.y);
    EXPECT_EQ(creatures[0].facing, f.facing) << f.x << "," << f.y;
  }
  // This depends on the last case in the table, which left the facing at 4. Reordering that table
  // changes the value expected here.
  face_point(0, 1032, 1032);
  EXPECT_EQ(creatures[0].facing, 4);  // its own centre leaves it as it was
}

TEST_F(ZoneEntry, StandingNeedsRoomFromWallsAndOthers) {
  write_campaign("zone_count 2\nzone 1\nfill_terrain 20 20 20 20 5\n");
  add_member(0, 0, "Avra");
  add_member(1, 1, "Brin");
  enter_zone(1, 1);
  const location own = creatures[0].position.point;
  EXPECT_TRUE(can_creature_stand_at(0, own.x, own.y));  // its own box does not block it
  const location other = creatures[1].position.point;
  // Moved only 32 units from Brin's own point, the box would still overlap hers.
  EXPECT_FALSE(can_creature_stand_at(0, other.x + 32, other.y));
  EXPECT_FALSE(can_creature_stand_at(0, 20 * 256 + 100, 20 * 256 + 100));
  EXPECT_TRUE(can_creature_stand_at(0, 25 * 256, 25 * 256));
  EXPECT_FALSE(can_creature_stand_at(50, 25 * 256, 25 * 256));  // an empty slot
  // The tests above leave the creature's collision flag at 0, so asking whether it can stand
  // somewhere does not let it walk through things later.
  EXPECT_EQ(creatures[0].ignore_collision, 0);
}

// Items are handed out when the placed creature is made, so the types and chances must be set
// before enter_zone. The type's starting items come first, then the extra items of the placement.
TEST_F(ZoneEntry, SpawnedCreaturesCarryTheirItems) {
  item_type_record* types = scen_library.item_types;
  types[20].it_variety = 1;  // cloak: straight into slot 1
  types[21].it_variety = 3;  // weapon: slot 0 is not above 0, so it goes to the pack
  types[22].it_variety = item_variety_small_usable;
  types[22].it_charges = 3;
  types[23].it_variety = 1;
  creature_type_record& t = scen_library.creature_types[walker_type];
  t.cr_start_item[0] = 20;
  t.cr_start_item[1] = 21;
  t.cr_start_item[2] = 23;
  t.cr_start_item_chance[2] = 0;  // a roll of 1..100 is never at most 0
  // Both extra items have a chance of 100, which a roll of 1..100 cannot exceed, so they are
  // certain to appear.
  write_campaign("zone_count 2\nzone 1\ncreature type=1 at=5000,5000 extra_items=22,22 chances=100,100\n");
  add_member(0, 0, "Avra");
  enter_zone(1, 1);
  const creature_record& c = creatures[8];
  ASSERT_TRUE(char_ok(8));
  EXPECT_EQ(c.items[1].item_type, 20);
  EXPECT_EQ(c.items[0].item_type, -1);
  // The pack begins at slot 14. The weapon takes it, and the first usable item goes to 15.
  EXPECT_EQ(c.items[14].item_type, 21);
  EXPECT_EQ(c.items[15].item_type, 22);
  // Two items of 3 charges each share one slot, 3 + 3 = 6, which leaves slot 16 empty.
  EXPECT_EQ(c.items[15].charges, 6);  // the second extra item joins the first stack
  EXPECT_EQ(c.items[16].item_type, -1);
}

TEST_F(ZoneEntry, GivingMoneyAndStacks) {
  scen_library.item_types[30].it_variety = item_variety_money;
  scen_library.item_types[30].it_value = 1;
  scen_library.item_types[31].it_variety = item_variety_ammunition;
  add_member(0, 0, "Avra");
  add_member(1, 1, "Brin");
  item_record coins;
  // The item is created as someone's property. The last check on Brin's copy shows that giving an
  // item removes that mark.
  init_item(coins, 30, true, 40);
  EXPECT_TRUE(give_item(creatures[0], coins));
  EXPECT_EQ(party.coins, 40);
  EXPECT_EQ(script_test::messages(), std::vector<std::string>{"You get 40 coins."});
  // The main character's coins become a number on the party, so nothing may remain in the pack as
  // well; otherwise the money would count twice.
  EXPECT_EQ(creatures[0].items[14].item_type, -1);
  EXPECT_TRUE(give_item(creatures[1], coins));  // only the main character's money goes to the party
  EXPECT_EQ(creatures[1].items[14].item_type, 30);
  EXPECT_FALSE(is_item_property(creatures[1].items[14]));

  creature_record& b = creatures[1];
  init_item(b.items[20], 31, false, 29990);
  init_item(b.items[30], 31, false, 20);
  init_item(b.items[40], 31, false, 5);
  // The 5 in slot 40 joins the first stack with room, 29990 + 5 = 29995 in slot 20, and its own
  // slot becomes empty. The 20 stays apart because 30010 is over the limit.
  merge_pack_stacks(b);
  EXPECT_EQ(b.items[20].charges, 29995);  // 29990 + 20 would pass 30000
  EXPECT_EQ(b.items[30].charges, 20);
  EXPECT_EQ(b.items[40].item_type, -1);
}

TEST_F(ZoneEntry, TheSameHintMovesWithoutFadingInAgain) {
  set_tutorial_hint("Walk west.", 3, 4, 2);
  // Stands for a hint that is already partly faded in. Repeating the same text updates its tile
  // and range but keeps this value; a different text starts again at 0.
  tutorial_hint_fade = 60;
  set_tutorial_hint("Walk west.", 9, 9, 5);
  EXPECT_EQ(tutorial_hint_fade, 60);
  EXPECT_EQ(tutorial_hint_tile.x, 9);
  EXPECT_EQ(tutorial_hint_range, 5);
  set_tutorial_hint("Walk east.", 9, 9, 5);
  EXPECT_EQ(tutorial_hint_fade, 0);
  EXPECT_STREQ(tutorial_hint_text, "Walk east.");
}

TEST_F(ZoneEntry, ScriptsSpawnSummonAndTurnTheZone) {
  write_campaign(
      "zone_count 2\nzone 1\n"
      "creature type=1 at=5000,5000 hidden_group=1\n"
      "creature type=1 at=6000,6000 hidden_group=2\n"
      "creature type=1 at=9000,9000 hidden_group=5\n");
  add_member(0, 0, "Avra");
  enter_zone(1, 1);
  script_test::reset_messages();
  // The same placement is asked for twice: the first call returns 1, and the second returns 0
  // because slot 8 is now taken. The hidden group is activated before the zone turns hostile, so
  // slot 9 is filled too.
  script_test::loaded_script zone(
      "beginzonescript;\nshort x;\nbody;\nbeginstate 0;\n"
      "  print_num(spawn_creature(0));\n  print_num(spawn_creature(0));\n"
      "  activate_hidden_group(2);\n  make_zone_hostile();\nbreak;\n",
      script_kind_zone);
  ASSERT_TRUE(zone.ok) << script_test::joined_messages();
  script_test::run_script(zone.script);
  EXPECT_EQ(script_test::messages(), (std::vector<std::string>{"Debug Value: 1", "Debug Value: 0"}));
  EXPECT_TRUE(char_ok(8));
  EXPECT_TRUE(char_ok(9));
  EXPECT_EQ(creatures[8].attitude, 10);  // index 1 gives 2, then the zone turned

  // A creature's summon puts the placement beside it.
  script_test::loaded_script summoner(
      "begincreaturescript;\nbody;\nbeginstate 0;\n  print_num(summon_creature(2));\nbreak;\n",
      script_kind_creature, 8);
  ASSERT_TRUE(summoner.ok) << script_test::joined_messages();
  script_test::run_script(summoner.script);
  ASSERT_TRUE(char_ok(10));
  EXPECT_LE(max_axis_distance(creatures[10].position.point.x, creatures[10].position.point.y,
                              creatures[8].position.point.x, creatures[8].position.point.y),
            128);
}

namespace {

// A zone that cannot be read is not entered: the running zone, its creatures
// and the party stay as they were, the game goes on, and the message area
// says why.
TEST_F(ZoneEntry, AZoneThatCannotBeReadLeavesTheRunningZone) {
  write_campaign("zone_count 3\nzone 1\nzone 2\n");
  add_member(0, 0, "Avra");
  enter_zone(1, 1);
  // A full copy is taken so that the comparison afterwards covers the whole record, not just a few
  // fields. A partly read zone would show up anywhere in it.
  const zone_record before = loaded_zone;
  const location at = creatures[0].position.point;
  char path[700];
  get_campaign_file_path(path, sizeof path);
  // Keeps the header, zones 0 and 1 and only the first 100 bytes of zone 2. The zone number is
  // still valid, so the failure comes from the read and not from the range check.
  std::filesystem::resize_file(path, campaign_header_size + 2 * campaign_zone_size + 100);
  script_test::reset_messages();
  quit_flag = 0;
  std::strcpy(exit_error_text, "x");
  enter_zone(2, 0);
  EXPECT_EQ(std::memcmp(&loaded_zone, &before, sizeof before), 0);
  EXPECT_EQ(party.current_zone_num, 1);
  EXPECT_TRUE(creature_exists(creatures[0]));
  EXPECT_EQ(creatures[0].position.point.x, at.x);
  EXPECT_STREQ(exit_error_text, "x") << "a zone that cannot be read ends nothing";
  EXPECT_TRUE(printed("Load zone error: Couldn't read zone."));
}

}  // namespace

namespace {

// Every spot of the arrival pattern taken: the party stands on the nearest
// free spots instead of the game ending.
TEST_F(ZoneEntry, ACrowdedEntrancePlacesThePartyNearby) {
  write_campaign("zone_count 2\nzone 1\n");
  add_member(0, 0, "Avra");
  add_member(1, 1, "Brin");
  add_member(2, 1, "Cade");
  enter_zone(1, 1);
  const location tile = loaded_zone.entrances[1];
  const int32_t x = tile.x * 256 + 64, y = tile.y * 256 + 64;
  const int cx = x / 64, cy = y / 64;
  // Closes a square of 29 by 29 cells of 64 units around the entrance, so the nearest open cell is
  // 15 cells away. That is why the limit checked below is 17 cells and not the size of the usual
  // formation.
  for (int dx = -14; dx <= 14; ++dx)
    for (int dy = -14; dy <= 14; ++dy) set_passability_cell(int16_t(cx + dx), int16_t(cy + dy), 0);
  std::strcpy(exit_error_text, "x");
  ASSERT_TRUE(place_party_at(x, y, 16));
  for (int16_t n = 0; n < 3; ++n) {
    const RECT& box = creatures[n].position.box;
    EXPECT_TRUE(is_box_free(box, nullptr, 0)) << n;
    EXPECT_LE(max_axis_distance(box.left, box.top, x, y), 17 * 64) << n;
    // Comparing with the members already checked covers each pair once. Without this, two members
    // sent to the same nearest free spot would go unnoticed.
    for (int16_t m = 0; m < n; ++m) EXPECT_FALSE(rects_overlap(box, creatures[m].position.box)) << n << m;
  }
}

}  // namespace

/*
 * Checks map objects through their whole life: creation from a type, change of type, damage to
 * those who walk on them, animation, picture choice, breaking and erasing. Objects, creatures,
 * effects, the zone, the blockage arrays and the clock now_ms are global, so the fixtures rebuild
 * what their tests use and put much of it back afterwards. Creation copies icons, light, health
 * and size from the type, so tests edit the type before they create the object. Later tests reach
 * the same operations through compiled scripts and read the outcome from object fields or message
 * lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/blockage.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/object_drawing.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "creatures/sfx.h"
#include "draw/draw_list.h"
#include "draw/interface_pictures.h"
#include "draw_test_support.h"
#include "script/script_instances.h"
#include "script_world_fixture.h"
#include "ui/message_area.h"

namespace {

// Object type 1 is a plain 64 x 64 chest; 2 a door 128 wide that blocks
// sight and movement; 3 the chest's size with other pictures; 4 a wider one.
struct objects_fixture : ::testing::Test {
  void SetUp() override {
    construct_scen_library();
    construct_scen_library_2();
    // The numbers are set after construction so that it can't overwrite them. They matter later:
    // an object's number picks its flag in the zone and its effect owner number.
    for (int16_t n = 0; n < object_count; n++) {
      construct_object(objects[n]);
      objects[n].number = n;
    }
    for (int16_t n = 0; n < creature_count; n++) {
      construct_creature(creatures[n]);
      creatures[n].number = n;
    }
    clear_all_sfx();
    std::memset(party.object_flags, 0, sizeof party.object_flags);
    // Broken objects are marked under the current zone, so the tests look for their marks in zone
    // 4.
    party.current_zone_num = 4;
    clear_message_area();
    next_text_line = 0;
    // Time stands still at 10000 unless a test moves it, so due times can be compared exactly.
    now_ms = 10000;

    // Picture cells are 60 x 90. Animation 2 has four frames, and no frames are given here for
    // animations other than 0 and 2.
    graphic_template_record& g = scen_library.graphic_templates[5];
    g.tmp_icon_width = 60;
    g.tmp_icon_height = 90;
    g.tmp_num_icons[0] = 1;
    g.tmp_num_icons[2] = 4;
    object_type_record& chest = scen_library_2.object_types[1];
    chest.ob_graphic.template_num = 5;
    std::strcpy(chest.ob_default_script, "chest");
    chest.ob_base_icon_num = 4;
    chest.ob_which_icon_destroyed = 6;
    chest.ob_light_level = 2;
    chest.ob_start_health = 30;
    // -1 means that breaking the chest starts no effect.
    chest.ob_effect_when_slain = -1;
    object_type_record& door = scen_library_2.object_types[2];
    // Classes 10 to 19 count as doors, so 12 makes this one.
    door.ob_object_type = 12;
    door.ob_width = 128;
    door.ob_blockage_type = 3;
    // Broken, this door goes on blocking. Tests that want it to give way set this back to 0.
    door.ob_block_move_when_destroyed = 1;
    door.ob_effect_when_slain = 7;
    // The size is left as it is, equal to the chest's, so a chest may change into this type. Type
    // 4 below is wider, to be refused.
    object_type_record& other = scen_library_2.object_types[3];
    other.ob_base_icon_num = 20;
    other.ob_which_icon_destroyed = 21;
    scen_library_2.object_types[4].ob_width = 128;
  }
  // Blockage, libraries, objects, creatures and effects are put back so that later tests in the
  // same program don't meet them.
  void TearDown() override {
    clear_blockage_arrays();
    blockage_dirty = false;
    construct_scen_library();
    construct_scen_library_2();
    reset_all_objects();
    for (creature_record& c : creatures) construct_creature(c);
    clear_all_sfx();
  }

  // The slot must be empty, since create_object refuses a busy one. Tests that reuse a slot call
  // reset_object first.
  static object_record& make(int16_t slot, int16_t type, int x = 1024, int y = 1024,
                             int16_t broken = 0, const char* script = "") {
    EXPECT_TRUE(create_object(objects[slot], type, x, y, broken, script));
    return objects[slot];
  }
  // A creature of type 0 with a 64 x 64 box whose top-left corner is (x, y).
  static creature_record& place_creature(int16_t slot, int x, int y, int16_t attitude = 0) {
    creature_record& c = creatures[slot];
    // Type 0 makes the slot count as a living map creature for the searches below.
    c.type = 0;
    c.attitude = attitude;
    place_map_position(c.position, x, y, 64, 64, 0, 0);
    return c;
  }
  static std::string last_message() {
    if (next_text_line == 0) return "";
    // next_text_line is the slot to be written next, so the newest message is one before it,
    // counted round the ring. The padding spaces at its end are then cut off.
    std::string s = text_lines[(next_text_line + message_line_count - 1) % message_line_count];
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  static int effects_in_use() {
    int n = 0;
    for (const sfx_record& s : active_sfx) n += sfx_exists(s);
    return n;
  }
};

// ---------------------------------------------------------------------------
// Doors

TEST_F(objects_fixture, ObjectsDoorTypesPairAsTheDrawingOrderExpects) {
  struct row {
    int16_t type;
    bool a, b, c, d;
  };
  // Within 120..127 each type is either a or b, and either c or d. For example 120 is b and c,
  // while 122 is a and d. The rows at 119 and 128 guard both ends of the range.
  const row rows[] = {
      {119, false, false, false, false}, {120, false, true, true, false},
      {121, false, true, false, true},   {122, true, false, false, true},
      {123, true, false, true, false},   {124, false, true, true, false},
      {125, false, true, false, true},   {126, true, false, false, true},
      {127, true, false, true, false},   {128, false, false, false, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.type);
    EXPECT_EQ(is_door_type_a(r.type), r.a);
    EXPECT_EQ(is_door_type_b(r.type), r.b);
    EXPECT_EQ(is_door_type_c(r.type), r.c);
    EXPECT_EQ(is_door_type_d(r.type), r.d);
  }
}

TEST_F(objects_fixture, ObjectsDoorClassAndSightBlocking) {
  struct row {
    int16_t class_number, blockage_type, blocking;
    bool door, blocks_sight;
  };
  // Sight is blocked by blockage types 1 and 3, and only while the object is blocking. Being a
  // door plays no part: class 9 is no door and still blocks sight.
  const row rows[] = {
      {9, 3, 1, false, true},  {10, 1, 1, true, true},  {19, 2, 1, true, false},
      {20, 0, 1, false, false}, {15, 3, 0, true, false}, {15, 4, 1, true, false},
  };
  for (const row& r : rows) {
    // The trace number packs the row's fields as digits: class 9, blockage type 3, blocking 1
    // shows as 931.
    SCOPED_TRACE(r.class_number * 100 + r.blockage_type * 10 + r.blocking);
    object_type_record& t = scen_library_2.object_types[9];
    t.ob_object_type = r.class_number;
    t.ob_blockage_type = r.blockage_type;
    reset_object(objects[0]);
    object_record& o = make(0, 9);
    // Creation worked out blocking from the type, so the row's value has to be written after it.
    o.blocking = r.blocking;
    EXPECT_EQ(is_door_object(o), r.door);
    EXPECT_EQ(object_blocks_sight(o), r.blocks_sight);
  }
  // With its slot emptied the object has no type to look up, and both questions must answer no.
  reset_object(objects[0]);
  EXPECT_FALSE(is_door_object(objects[0]));
  EXPECT_FALSE(object_blocks_sight(objects[0]));
}

TEST_F(objects_fixture, ObjectsBrokenDoorKeepsBlockingWhenItsTypeSaysSo) {
  struct row {
    int16_t blockage_type, block_when_destroyed, broken;
    int16_t blocking;
  };
  // An object blocks when its blockage type is not 0 and it is either whole or of a type that
  // blocks when destroyed. The last row shows that the second flag alone is not enough.
  const row rows[] = {
      {0, 0, 0, 0}, {3, 0, 0, 1}, {3, 0, 1, 0}, {3, 1, 1, 1}, {0, 1, 1, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.blockage_type * 100 + r.block_when_destroyed * 10 + r.broken);
    object_type_record& t = scen_library_2.object_types[9];
    t.ob_blockage_type = r.blockage_type;
    t.ob_block_move_when_destroyed = r.block_when_destroyed;
    reset_object(objects[0]);
    EXPECT_EQ(make(0, 9, 0, 0, r.broken).blocking, r.blocking);
  }
}

// ---------------------------------------------------------------------------
// Containers and other plain objects

TEST_F(objects_fixture, ObjectsCreateTakesEverythingFromItsType) {
  // The point is rounded down to a cell of 64: 1100 becomes 17 * 64 = 1088 and 1290 becomes 20 *
  // 64 = 1280. Tile x is then 1088 / 256 = 4.
  object_record& o = make(7, 1, 1100, 1290);
  EXPECT_EQ(o.object_type, 1);
  EXPECT_EQ(o.number, 7);
  EXPECT_EQ(o.map_position.point.x, 1088);
  EXPECT_EQ(o.map_position.point.y, 1280);
  EXPECT_EQ(o.map_position.tile.x, 4);
  EXPECT_EQ(rect_width(o.map_position.box), 64);
  EXPECT_EQ(rect_width(o.map_position.screen_box), 60);
  EXPECT_EQ(rect_height(o.map_position.screen_box), 90);
  // The name field holds 12 characters and may have no end mark, so it is read with its length
  // given.
  EXPECT_STREQ(std::string(o.script_name, 12).c_str(), "chest");
  EXPECT_EQ(o.base_icon, 4);
  EXPECT_EQ(o.broken_icon, 6);
  EXPECT_EQ(o.light, 2);
  EXPECT_EQ(o.health, 30);
  EXPECT_EQ(o.blocking, 0);
  EXPECT_EQ(o.glow_type, -1);
  EXPECT_EQ(o.glow_trans, 50);
  // Type 0 with a frame count of 1000 is the idle animation. Its first step falls due 120 ms after
  // creation at 10000.
  EXPECT_EQ(o.anim.type, 0);
  EXPECT_EQ(o.anim.frame_count, 1000);
  EXPECT_EQ(o.anim.next_due, 10120);
}

TEST_F(objects_fixture, ObjectsCreateRefusesBadTypesAndBusySlots) {
  // -1 and 256 are the first numbers outside the type table on either side.
  const int16_t bad_types[] = {-1, 256, 1000};
  for (int16_t t : bad_types) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(create_object(objects[3], t, 0, 0, 0, ""));
    EXPECT_FALSE(object_exists(objects[3]));
  }
  make(3, 1);
  // Type 2 is valid, so the refusal comes from the busy slot alone, and the object already there
  // must stay as it was.
  EXPECT_FALSE(create_object(objects[3], 2, 0, 0, 0, ""));
  EXPECT_EQ(objects[3].object_type, 1);
}

TEST_F(objects_fixture, ObjectsScriptNameGivenDefaultOrNone) {
  struct row {
    const char* given;
    const char* type_default;
    std::string expected;
  };
  // A name given at creation wins over the type's default, and the default wins over none. Twelve
  // characters fill the field completely, and a thirteenth is cut off.
  const row rows[] = {
      {"", "chest", "chest"},
      {"lockbox", "chest", "lockbox"},
      {"", "", ""},
      {"twelvelength", "", "twelvelength"},
      {"thirteenchars", "", "thirteenchar"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.given);
    std::strcpy(scen_library_2.object_types[1].ob_default_script, r.type_default);
    reset_object(objects[0]);
    make(0, 1, 0, 0, 0, r.given);
    // strnlen stops at 12 because a full field has no end mark to stop at.
    EXPECT_EQ(std::string(objects[0].script_name, strnlen(objects[0].script_name, 12)), r.expected);
  }
}

TEST_F(objects_fixture, ObjectsNegativePointsRoundDownToTheCellBelow) {
  // Plain integer division would turn -10 / 64 into 0. Rounding down gives -1, which is the cell
  // at -64.
  EXPECT_EQ(make(0, 1, -10, 70).map_position.point.x, -64);
  EXPECT_EQ(objects[0].map_position.point.y, 64);
}

TEST_F(objects_fixture, ObjectsResetAllEmptiesEverySlotAndKeepsNumbers) {
  make(0, 1);
  make(299, 2);
  objects[299].memory_cells[3] = 9;
  // A reset clears the memory cells and sets script_message to -1, meaning none, but each slot
  // keeps its own number.
  reset_all_objects();
  for (int16_t n = 0; n < object_count; n++) {
    EXPECT_FALSE(object_exists(objects[n]));
    EXPECT_EQ(objects[n].number, n);
  }
  EXPECT_EQ(objects[299].memory_cells[3], 0);
  EXPECT_EQ(objects[299].script_message, -1);
}

// Range 2 is two tiles, or 512 units, with the end included. Object 1 at exactly 512 hears the
// message, object 2 at 576 doesn't, and the empty slot 3 is left alone.
TEST_F(objects_fixture, ObjectsBroadcastReachesOnlyObjectsInRange) {
  make(0, 1, 1024, 1024);
  make(1, 1, 1024 + 512, 1024);
  make(2, 1, 1024 + 576, 1024);
  broadcast_object_message(1024, 1024, 2, 5);
  EXPECT_EQ(objects[0].script_message, 5);
  EXPECT_EQ(objects[1].script_message, 5);
  EXPECT_EQ(objects[2].script_message, -1);
  EXPECT_EQ(objects[3].script_message, -1);
}

TEST_F(objects_fixture, ObjectsFindInBoxTakesTheFirstOverlap) {
  make(4, 1, 1024, 1024);
  make(2, 1, 1024 + 32 * 2, 1024);
  // Object 2 spans x from 1088 to 1152 and this box starts at 1152. Sharing an edge doesn't count
  // as overlap.
  RECT touching = {1024 + 64 * 2, 1024, 1024 + 300, 1100};
  EXPECT_EQ(find_object_in_box(touching), -1);
  RECT both = {1000, 1000, 1100, 1100};
  // Both chests overlap this box, and the lower slot wins although it was filled later.
  EXPECT_EQ(find_object_in_box(both), 2);
}

TEST_F(objects_fixture, ObjectsChangeTypeOfTheSameSizeKeepsState) {
  object_record& o = make(0, 1, 1024, 1024, 1);
  o.light = 4;
  o.health = 3;
  o.blocking = 1;
  // An animation is left running so that its return to type 0 below can be seen to come from the
  // change of type.
  run_object_animation(o, 2, 0, 100);
  change_object_type(o, 3);
  // State the object gained in play survives, here broken, light, health and blocking. The two
  // icons come from the new type.
  EXPECT_EQ(o.object_type, 3);
  EXPECT_EQ(o.broken, 1);
  EXPECT_EQ(o.light, 4);
  EXPECT_EQ(o.health, 3);
  EXPECT_EQ(o.blocking, 1);
  EXPECT_EQ(o.base_icon, 20);
  EXPECT_EQ(o.broken_icon, 21);
  EXPECT_EQ(o.anim.type, 0);
}

TEST_F(objects_fixture, ObjectsChangeTypeRefusesAnotherSize) {
  object_record& o = make(0, 1);
  // Type 4 is 128 wide and the chest 64. The change is refused with a warning, and the old type
  // and icon stay.
  change_object_type(o, 4);
  EXPECT_EQ(o.object_type, 1);
  EXPECT_EQ(o.base_icon, 4);
  EXPECT_EQ(last_message(), "Error: Tried to change object to new object type with different size.");
  EXPECT_EQ(text_line_kinds[0], message_warning);
}

TEST_F(objects_fixture, ObjectsChangeTypeIgnoresEmptySlotsAndTypesOutOfRange) {
  change_object_type(objects[5], 3);
  EXPECT_FALSE(object_exists(objects[5]));
  object_record& o = make(0, 1);
  change_object_type(o, 256);
  change_object_type(o, -1);
  EXPECT_EQ(o.object_type, 1);
  // Unlike a wrong size, an empty slot or a type number outside the table is passed over without
  // any message.
  EXPECT_EQ(next_text_line, 0);
}

// ---------------------------------------------------------------------------
// Breaking and erasing

TEST_F(objects_fixture, ObjectsBreakingTwiceMakesOneEffectAndOneMark) {
  object_record& o = make(9, 2, 2048, 2048);
  // Mode 0 breaks an object but leaves it in its slot, while mode 1 erases it.
  kill_object(o, 0);
  EXPECT_EQ(o.broken, 1);
  // Type 2 still blocks when destroyed, so breaking it leaves blocking at 1.
  EXPECT_EQ(o.blocking, 1);
  ASSERT_EQ(effects_in_use(), 1);
  EXPECT_EQ(active_sfx[0].type, 7);
  // The effect is placed at a map point, 32 in from the object's corner both ways, and is not
  // attached to an owner.
  EXPECT_EQ(active_sfx[0].owner, -1);
  EXPECT_EQ(active_sfx[0].position.point.x, 2048 + 32);
  EXPECT_EQ(active_sfx[0].position.point.y, 2048 + 32);
  // The mark is kept by zone and object number, so its neighbour 8 must stay unmarked.
  EXPECT_TRUE(zone_object_flag(4, 9));
  EXPECT_FALSE(zone_object_flag(4, 8));
  // A second break rebuilds nothing: an area marked meanwhile stays waiting.
  RECT elsewhere = {0, 0, 64, 64};
  mark_blockage_dirty(elsewhere);
  kill_object(o, 0);
  EXPECT_EQ(effects_in_use(), 1);
  EXPECT_TRUE(blockage_dirty);
}

TEST_F(objects_fixture, ObjectsBreakingOutsideAKnownZoneMarksNothing) {
  // Zone 100 has no row of flags. The object breaks all the same, but no zone may receive a mark.
  party.current_zone_num = 100;
  object_record& o = make(1, 1);
  kill_object(o, 0);
  EXPECT_EQ(o.broken, 1);
  for (int zone = 0; zone < party_zone_count; zone++) EXPECT_FALSE(zone_object_flag(int16_t(zone), 1));
}

// A saved game can hold any number in object_type: nothing reads past the tables.
TEST_F(objects_fixture, ObjectsDamagedTypeNumberReadsNoTable) {
  object_record& o = make(0, 1);
  // The number is written straight into the object because create_object would refuse it. Each
  // query below has to check the range for itself before it uses the number as an index.
  o.object_type = 300;
  EXPECT_EQ(get_object_graphic_template(o), -1);
  EXPECT_FALSE(is_door_object(o));
  EXPECT_FALSE(object_blocks_sight(o));
  EXPECT_EQ(get_object_picture(o).graphic.template_num, -1);
  change_object_type(o, 3);
  EXPECT_EQ(o.object_type, 300);
  kill_object(o, 0);
  EXPECT_EQ(o.broken, 1);
  EXPECT_EQ(o.blocking, 0);
}

TEST_F(objects_fixture, ObjectsBreakingWithoutEffectOrBlocking) {
  object_record& o = make(0, 1);
  // The chest's type blocks nothing, so breaking it works out blocking afresh and turns this 1
  // back to 0.
  o.blocking = 1;
  kill_object(o, 0);
  EXPECT_EQ(o.broken, 1);
  EXPECT_EQ(o.blocking, 0);
  EXPECT_EQ(effects_in_use(), 0);
}

TEST_F(objects_fixture, ObjectsErasingABrokenObjectKeepsItsMark) {
  object_record& o = make(3, 2);
  kill_object(o, 0);
  // Erasing empties the slot but leaves the flag set by the break, which is the only trace left of
  // the object.
  kill_object(o, 1);
  EXPECT_FALSE(object_exists(o));
  EXPECT_TRUE(zone_object_flag(4, 3));
}

TEST_F(objects_fixture, ObjectsKillingLetsGoOfEffectsAimedAtIt) {
  struct row {
    int16_t mode;
  };
  // Breaking and erasing must both release the effects, so the same checks run for each mode.
  const row rows[] = {{0}, {1}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.mode);
    clear_all_sfx();
    reset_object(objects[6]);
    make(6, 1);
    // An effect's owner is 1000 plus the number for an object and the plain number for a creature.
    // Killing object 6 frees owner 1006 and must leave object 5 and creature 3 alone.
    start_sfx(active_sfx[10], 1, 1006, 0, 0, 0, "", 0, 0);
    start_sfx(active_sfx[11], 1, 1005, 0, 0, 0, "", 0, 0);
    start_sfx(active_sfx[12], 1, 3, 0, 0, 0, "", 0, 0);
    // Starting an effect with an object as owner also sets this flag on the object.
    EXPECT_EQ(objects[6].has_attached_effects, 1);
    kill_object(objects[6], r.mode);
    EXPECT_EQ(active_sfx[10].owner, -1);
    EXPECT_EQ(active_sfx[11].owner, 1005);
    EXPECT_EQ(active_sfx[12].owner, 3);
  }
}

TEST_F(objects_fixture, ObjectsKillingAnEmptySlotDoesNothing) {
  // The effect names the empty slot 2 as its owner. The call must return before it breaks, marks
  // or detaches anything.
  start_sfx(active_sfx[0], 1, 1002, 0, 0, 0, "", 0, 0);
  kill_object(objects[2], 0);
  EXPECT_EQ(objects[2].broken, 0);
  EXPECT_EQ(active_sfx[0].owner, 1002);
  EXPECT_FALSE(zone_object_flag(4, 2));
}

// A wall door of type 2 (128 x 64, blocks sight and movement) between two
// chests, on an open zone:
//   . C . D D . C .     C chest at tiles (2, 8) and (8, 8), D the door at (4..5, 8)
TEST_F(objects_fixture, ObjectsDoorBlockageFollowsItsState) {
  init_zone_record(loaded_zone);
  clear_blockage_arrays();
  make(0, 1, 2 * 256, 8 * 256);
  make(1, 1, 8 * 256, 8 * 256);
  object_record& door = make(2, 2, 4 * 256, 8 * 256);
  // Creating objects doesn't enter them in the blockage arrays by this test's reckoning, so the
  // whole zone is rebuilt before the first questions are asked.
  rebuild_blockage_rects(whole_zone_rect);
  RECT far_chest = objects[1].map_position.box;
  RECT in_door = door.map_position.box;
  EXPECT_FALSE(can_object_see_point(objects[0], far_chest));
  EXPECT_FALSE(is_box_free(in_door, nullptr, 0));

  // No rebuild is called here: set_object_blockage has to bring the arrays up to date itself, for
  // sight and movement alike.
  set_object_blockage(door, 0);  // opened
  EXPECT_TRUE(can_object_see_point(objects[0], far_chest));
  EXPECT_TRUE(is_box_free(in_door, nullptr, 0));
  set_object_blockage(door, 1);
  EXPECT_FALSE(can_object_see_point(objects[0], far_chest));

  // SetUp made this type block even when broken. The flag is cleared before the break, because
  // kill_object reads it then.
  scen_library_2.object_types[2].ob_block_move_when_destroyed = 0;
  kill_object(door, 0);  // broken to pieces: nothing left to block
  EXPECT_TRUE(can_object_see_point(objects[0], far_chest));
  EXPECT_TRUE(is_box_free(in_door, nullptr, 0));
  // Breaking rebuilt the door's area at once, so nothing is left waiting for the world update.
  EXPECT_FALSE(blockage_dirty);
}

TEST_F(objects_fixture, ObjectsErasedDoorAndTypeChangeRebuildTheirArea) {
  init_zone_record(loaded_zone);
  clear_blockage_arrays();
  object_record& door = make(2, 2, 4 * 256, 8 * 256);
  make(3, 2, 10 * 256, 8 * 256);
  rebuild_blockage_rects(whole_zone_rect);
  kill_object(door, 1);
  // The erased object's box can still be read here, and its place must be free straight after the
  // call.
  EXPECT_TRUE(is_box_free(door.map_position.box, nullptr, 0));

  // A type of the same size that lets everything through waits for the
  // world update's rebuild.
  scen_library_2.object_types[8] = scen_library_2.object_types[2];
  scen_library_2.object_types[8].ob_blockage_type = 0;
  change_object_type(objects[3], 8);
  EXPECT_TRUE(blockage_dirty);
  // Between the change and the update the old blockage still holds, so code that asks in that gap
  // gets the old answer.
  EXPECT_FALSE(is_box_free(objects[3].map_position.box, nullptr, 0));
  update_dirty_blockage();
  EXPECT_TRUE(is_box_free(objects[3].map_position.box, nullptr, 0));
}

// ---------------------------------------------------------------------------
// Walk damage

TEST_F(objects_fixture, ObjectsPartyMemberOnObjectByTheCentreOfItsBox) {
  make(0, 1, 1024, 1024);
  struct row {
    int16_t member;
    int x, y;
    bool on;
  };
  // The creature's centre is 32 in from its corner. At x = 992 the centre is 1024, on the chest's
  // left edge, which counts as on it. At 1056 the centre is 1088, the right edge, which doesn't.
  const row rows[] = {
      {0, 1024, 1024, true},       {1, 1024 - 32, 1024, true}, {2, 1024 - 33, 1024, false},
      {3, 1024 + 31, 1024 + 31, true}, {4, 1024 + 32, 1024, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.member);
    place_creature(r.member, r.x, r.y);
    EXPECT_EQ(is_party_member_on_object(r.member, 0), r.on);
  }
  // The refusals are, in turn: a member not on the map, an empty object slot, two numbers outside
  // the members 0..7, and an object number past the last slot, 299.
  EXPECT_FALSE(is_party_member_on_object(5, 0));
  EXPECT_FALSE(is_party_member_on_object(0, 1));
  EXPECT_FALSE(is_party_member_on_object(8, 0));
  EXPECT_FALSE(is_party_member_on_object(-1, 0));
  EXPECT_FALSE(is_party_member_on_object(0, 300));
}

// The dice rolled by one call of apply_walk_damage, told by how far the random
// state moved: every roll draws once per die. The members stand there dying
// (health below 0), so the damage itself draws nothing.
static int dice_rolled_by_walk_damage() {
  seed_random(77);
  uint32_t start = random_state;
  apply_walk_damage();
  uint32_t after = random_state;
  // The generator is wound back to the start and stepped until it meets the state the call left.
  // The number of steps is the number of dice.
  random_state = start;
  // walk_damage is an 8-bit number, so 255 dice is the most one roll can ask for. A result of -1
  // means that no count matched.
  for (int dice = 0; dice <= 255; dice++) {
    if (random_state == after) return dice;
    random_draw();
  }
  return -1;
}

TEST_F(objects_fixture, ObjectsWalkDamageHurtsOneMemberAtMost) {
  struct row {
    const char* name;
    uint8_t damage_a, damage_b;
    int a_members, b_members;  // members 0..7 standing on object 3 (a) and 5 (b), as bits
    int dice;
  };
  // walk_damage is the number of dice. 0x6 is members 1 and 2, and two dice rather than four show
  // that one was hurt. In the third row member 7 on object 3 is hurt before member 0 on object 5,
  // so object order counts before member order.
  const row rows[] = {
      {"nobody standing", 2, 3, 0, 0, 0},
      {"two on one object", 2, 0, 0x6, 0, 2},
      {"first object in slot order wins", 4, 3, 0x80, 0x1, 4},
      {"harmless object passed over", 0, 3, 0x1, 0x2, 3},
      {"no damage anywhere", 0, 0, 0x1, 0x2, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    reset_all_objects();
    // Creatures are rebuilt so that members placed for the previous row no longer stand on an
    // object.
    for (creature_record& c : creatures) construct_creature(c);
    make(3, 1, 1024, 1024).walk_damage = r.damage_a;
    make(5, 1, 4096, 4096).walk_damage = r.damage_b;
    for (int16_t m = 0; m < 8; m++) {
      if (r.a_members & (1 << m)) place_creature(m, 1024, 1024, 1).health = -1;
      if (r.b_members & (1 << m)) place_creature(m, 4096, 4096, 1).health = -1;
    }
    EXPECT_EQ(dice_rolled_by_walk_damage(), r.dice);
  }
}

// ---------------------------------------------------------------------------
// Nearest creature

TEST_F(objects_fixture, ObjectsNearestCreatureByKind) {
  make(0, 1, 1024, 1024);  // centre (1056, 1056)
  place_creature(2, 1056 + 1024, 1056, 0);   // 4 tiles, party side
  place_creature(40, 1056 + 512, 1056, 12);  // 2 tiles, hostile
  place_creature(41, 1056 + 768, 1056, 4);   // 3 tiles, nobody's enemy
  struct row {
    int16_t kind;
    int16_t expected;
    int16_t distance;
  };
  // In this layout kinds 0, 2, 3 and 4 find the hostile creature 40, while 1 and 5 find creature 2
  // on the party's side. Unknown kinds find nobody: the result is -1 and the distance 30000.
  const row rows[] = {
      {0, 40, 2}, {3, 40, 2}, {4, 40, 2}, {1, 2, 4}, {2, 40, 2}, {5, 2, 4}, {6, -1, 30000},
      {-1, -1, 30000},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.kind);
    // The distance is returned in whole tiles. It starts at 0 so that the 30000 for nobody found
    // must come from the call.
    int16_t d = 0;
    EXPECT_EQ(find_nearest_creature_from_object(objects[0], -1, &d, r.kind, false), r.expected);
    EXPECT_EQ(d, r.distance);
  }
}

TEST_F(objects_fixture, ObjectsNearestCreatureWithinRange) {
  make(0, 1, 1024, 1024);
  place_creature(20, 1056 + 768, 1056, 12);
  struct row {
    int16_t range;
    int16_t expected;
  };
  // The creature is 3 tiles away. Range 3 includes it and range 2 doesn't, while -1 sets no limit.
  const row rows[] = {{-1, 20}, {0, -1}, {2, -1}, {3, 20}, {10, 20}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.range);
    EXPECT_EQ(find_nearest_creature_from_object(objects[0], r.range, nullptr, 0, false),
              r.expected);
  }
}

TEST_F(objects_fixture, ObjectsNearestCreatureFirstInSlotOrderUnlessVeryClose) {
  make(0, 1, 1024, 1024);
  place_creature(10, 1056 + 300, 1056);
  place_creature(11, 1056 + 300, 1056);
  // Creatures 10 and 11 are equally far, and the lower slot keeps the place.
  EXPECT_EQ(find_nearest_creature_from_object(objects[0], -1, nullptr, 0, false), 10);
  // Within 63 map units of the centre the last one in slot order wins.
  place_creature(12, 1056 + 20, 1056);
  place_creature(13, 1056, 1056 + 40);
  // Creature 12 is nearer than 13, yet 13 wins by coming later within the close distance. Creature
  // 14 is outside it and farther off, so it doesn't take over.
  place_creature(14, 1056 + 100, 1056);
  EXPECT_EQ(find_nearest_creature_from_object(objects[0], -1, nullptr, 0, false), 13);
}

TEST_F(objects_fixture, ObjectsNearestCreatureWithSightStopsAtAClosedDoor) {
  init_zone_record(loaded_zone);
  clear_blockage_arrays();
  // The height is set before the door is made, since creation takes the box from the type.
  scen_library_2.object_types[2].ob_height = 256;  // the door fills its tiles
  make(0, 1, 2 * 256, 8 * 256);
  object_record& door = make(2, 2, 4 * 256, 8 * 256);
  place_creature(30, 8 * 256, 8 * 256, 12);
  rebuild_blockage_rects(whole_zone_rect);
  // Without the sight test the door makes no difference, which shows that the next line fails
  // through sight and not through distance.
  EXPECT_EQ(find_nearest_creature_from_object(objects[0], -1, nullptr, 0, false), 30);
  EXPECT_EQ(find_nearest_creature_from_object(objects[0], -1, nullptr, 0, true), -1);
  set_object_blockage(door, 0);
  EXPECT_EQ(find_nearest_creature_from_object(objects[0], -1, nullptr, 0, true), 30);
}

// ---------------------------------------------------------------------------
// Tools, animations and screen boxes

TEST_F(objects_fixture, ObjectsToolsNeededAgainstTheMainCharactersSkill) {
  object_record& o = make(0, 1);
  EXPECT_EQ(get_tools_needed(o), 0);  // no main character
  place_creature(0, 0, 0, 0);
  struct row {
    int16_t skill, needed, expected;
  };
  // The rows fit needed / skill rounded down: 7 / 2 gives 3 and 3 / 2 gives 1. With skill 0 the
  // need is doubled, from 3 to 6, and a skill that reaches the need costs no tools.
  const row rows[] = {{0, 3, 6}, {2, 3, 1}, {3, 3, 0}, {5, 3, 0}, {1, 7, 7}, {2, 7, 3}, {0, 0, 0}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.skill * 100 + r.needed);
    // Statistic 21 of creature 0 is the skill that get_tools_needed compares with the object.
    creatures[0].statistics[21] = r.skill;
    o.tools_needed = r.needed;
    EXPECT_EQ(get_tools_needed(o), r.expected);
  }
}

TEST_F(objects_fixture, ObjectsAnimationRunsAndReturnsToIdle) {
  object_record& o = make(0, 1);
  run_object_animation(o, 2, 0, 100);
  EXPECT_TRUE(is_animating_object(o));
  // Type 8 marks an animation started by run_object_animation. Which one it is stands in sequence,
  // and the frame count comes from the picture template.
  EXPECT_EQ(o.anim.type, 8);
  EXPECT_EQ(o.anim.frame_count, 4);
  EXPECT_EQ(o.anim.sequence, 2);
  for (int step = 1; step <= 3; step++) {
    now_ms = 10000 + 100 * step;
    advance_object_anim(o);
    EXPECT_EQ(o.anim.frame, step);
  }
  // One more millisecond after the last frame is enough: the next call ends the animation and sets
  // the idle one again.
  now_ms += 1;
  advance_object_anim(o);
  EXPECT_FALSE(is_animating_object(o));
  EXPECT_EQ(o.anim.frame_count, 1000);
}

TEST_F(objects_fixture, ObjectsReverseAnimationPlaysOnlyTheWayBack) {
  object_record& o = make(0, 1);
  run_reverse_object_animation(o, 2, 50);
  EXPECT_EQ(o.anim.mode, 1);
  // Mode 1 plays there and back, so with four frames 0..3 go out and 4..7 come back. Starting at 4
  // leaves only the way back.
  EXPECT_EQ(o.anim.frame, 4);
  int steps = 0;
  // The limit of 20 makes an animation that doesn't end fail the test instead of hanging it.
  while (is_animating_object(o) && steps < 20) {
    now_ms += 50;
    advance_object_anim(o);
    steps++;
  }
  EXPECT_EQ(steps, 4);  // frames 5, 6, 7 and the end
}

TEST_F(objects_fixture, ObjectsMissingAnimationIsRefused) {
  object_record& o = make(0, 1);
  const int16_t missing[] = {1, 3, 9, 10, -1};
  for (int16_t n : missing) {
    SCOPED_TRACE(n);
    // The message position goes back to 0 for each number, so the message read below belongs to
    // this call.
    next_text_line = 0;
    run_object_animation(o, n, 0, 100);
    EXPECT_EQ(o.anim.type, 0);
    EXPECT_EQ(last_message(), "Error: Non-existant object animation called.");
  }
}

TEST_F(objects_fixture, ObjectsScreenBoxRisesForTallBoxesAndTakesTheTypeOffset) {
  object_type_record& t = scen_library_2.object_types[1];
  t.ob_height = 256;
  t.ob_in_space_offset.x = 3;
  t.ob_in_space_offset.y = -4;
  object_record& o = make(0, 1, 1024, 1024);
  map_position_record moved = o.map_position;
  // Moving a copy by nothing works out its screen box afresh. That gives the place before the
  // object's own rise and offset are added.
  move_map_position_by(moved, 0, 0);
  RECT placed = moved.screen_box;
  update_object_screen_rect(o);
  // (256 * 56) >> 8 is 56, under the picture's 90 pixels: no rise.
  EXPECT_EQ(o.map_position.screen_box.left, placed.left + 3);
  EXPECT_EQ(o.map_position.screen_box.top, placed.top - 4);
  scen_library.graphic_templates[5].tmp_icon_height = 20;
  reset_object(o);
  make(0, 1, 1024, 1024);
  moved = o.map_position;
  move_map_position_by(moved, 0, 0);
  placed = moved.screen_box;
  update_object_screen_rect(o);
  // The picture is now 20 high and the box rises 56, so the picture goes up by (56 - 20) / 2 = 18.
  // The type's offset of -4 is added to that.
  EXPECT_EQ(o.map_position.screen_box.top, placed.top - 18 - 4);
  EXPECT_EQ(rect_height(o.map_position.screen_box), 20);
}

TEST_F(objects_fixture, ObjectsWallDoorsTakeTheZonesWallStyle) {
  init_zone_record(loaded_zone);
  loaded_zone.wall_style_a = 2;
  loaded_zone.wall_colour_a = 5;
  loaded_zone.wall_style_b = 6;
  loaded_zone.wall_colour_b = 7;
  struct row {
    int16_t type, template_num;
    int16_t graphic_template, coloradj;
  };
  // Types 120..123 use wall style a and 124..127 style b, but only if their own template is 20.
  // Style 2 then gives template 22 and style 6 gives 52, each with the zone's wall colour. Types
  // 119 and 128 and the row with template 21 keep their own picture.
  const row rows[] = {
      {120, 20, 22, 5}, {123, 20, 22, 5}, {124, 20, 52, 7}, {125, 20, 52, 7}, {127, 20, 52, 7},
      {119, 20, 20, 3}, {128, 20, 20, 3}, {125, 21, 21, 3},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.type * 100 + r.template_num);
    object_type_record& t = scen_library_2.object_types[r.type];
    t.ob_graphic.template_num = r.template_num;
    t.ob_graphic.coloradj = 3;
    reset_object(objects[0]);
    object_picture p = get_object_picture(make(0, r.type));
    EXPECT_EQ(p.graphic.template_num, r.graphic_template);
    EXPECT_EQ(p.graphic.coloradj, r.coloradj);
  }
  loaded_zone.wall_style_b = 12;  // outside the style table: the type's own picture
  scen_library_2.object_types[125].ob_graphic.template_num = 20;
  reset_object(objects[0]);
  object_picture own = get_object_picture(make(0, 125));
  EXPECT_EQ(own.graphic.template_num, 20);
  EXPECT_EQ(own.graphic.coloradj, 3);
}

TEST_F(objects_fixture, ObjectsPictureCellIdleAndAnimating) {
  init_zone_record(loaded_zone);
  loaded_zone.ground_style = 3;
  graphic_template_record& g = scen_library.graphic_templates[5];
  // Three cells against the four frames in the rows below make the last frame wrap: frame 3 shows
  // cell 3 % 3 = 0.
  g.tmp_num_icons[2] = 3;  // animation 2 has three cells in the picture
  struct row {
    const char* name;
    int16_t type, steps, reverse, broken;
    int16_t anim_type, frame_count, sequence, mode, frame;
    int16_t cell;
  };
  // Idle cells start at icon 4: frame 7 of three steps gives 4 + 7 % 3 = 5. Swinging, frames 0..5
  // add 0, 1, 2, 2, 1, 0. Broken, frame 9 of two steps gives 6 + 1 = 7. Going back in mode 1,
  // frame 5 of four shows 7 - 5 = 2, and backward frame 0 starts at 3, which wraps to 0.
  const row rows[] = {
      {"idle, one step", 1, 1, 0, 0, 0, 1000, 2, 0, 7, 4},
      {"idle, three steps", 1, 3, 0, 0, 0, 1000, 2, 0, 7, 5},
      {"idle swinging forward", 1, 3, 1, 0, 0, 1000, 2, 0, 2, 6},
      {"idle swinging back", 1, 3, 1, 0, 0, 1000, 2, 0, 3, 6},
      {"idle swinging back further", 1, 3, 1, 0, 0, 1000, 2, 0, 5, 4},
      {"broken, its own steps", 1, 3, 0, 1, 0, 1000, 2, 0, 9, 7},
      {"ground style piece 173", 173, 1, 0, 0, 0, 1000, 2, 0, 0, 6},
      {"ground style piece 174", 174, 1, 0, 1, 0, 1000, 2, 0, 0, 7},
      {"animating forward", 1, 1, 0, 0, 8, 4, 2, 0, 2, 2},
      {"forward, wrapped to the picture", 1, 1, 0, 0, 8, 4, 2, 0, 3, 0},
      {"there and back, going back", 1, 1, 0, 0, 8, 4, 2, 1, 5, 2},
      {"there and back, going out", 1, 1, 0, 0, 8, 4, 2, 1, 1, 1},
      {"backward", 1, 1, 0, 0, 8, 4, 2, 2, 0, 0},
      {"backward, second frame", 1, 1, 0, 0, 8, 4, 2, 2, 1, 2},
      {"animation the picture has no cells for", 1, 1, 0, 0, 8, 4, 3, 0, 2, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    object_type_record& t = scen_library_2.object_types[r.type];
    t.ob_graphic.template_num = 5;
    t.ob_base_icon_num = 4;
    t.ob_which_icon_destroyed = 6;
    t.ob_num_anim_steps = r.steps;
    t.ob_num_anim_steps_destroyed = 2;
    t.ob_anim_in_reverse = r.reverse;
    reset_object(objects[0]);
    object_record& o = make(0, r.type, 0, 0, r.broken);
    // Idle rows keep the animation that creation gave them. The frame is then written directly, so
    // no time has to pass.
    if (r.anim_type) start_anim(o.anim, now_ms, r.anim_type, r.frame_count, r.sequence, r.mode, 100);
    o.anim.frame = r.frame;
    object_picture p = get_object_picture(o);
    EXPECT_EQ(p.cell, r.cell);
    // While animating, the sequence number picks the sheet; the idle picture comes from sheet 0.
    // Sequence 3 has no cells, and its cell must be 0 without a division by zero.
    EXPECT_EQ(p.graphic.sheet, r.anim_type ? r.sequence : 0);
  }
}

TEST_F(objects_fixture, ObjectsOneSheetTemplatesPutAnimationsInRows) {
  scen_library.graphic_templates[5].tmp_all_in_one_sheet = 1;
  object_record& o = make(0, 1);
  run_object_animation(o, 2, 0, 100);
  object_picture p = get_object_picture(o);
  // With one sheet for everything the animation number goes to the row instead, and the sheet
  // stays 0.
  EXPECT_EQ(p.graphic.sheet, 0);
  EXPECT_EQ(p.row, 2);
  EXPECT_EQ(get_object_picture(objects[1]).graphic.template_num, -1);  // empty slot
}

TEST_F(objects_fixture, ObjectsTintFromLightAndZone) {
  init_zone_record(loaded_zone);
  loaded_zone.tint_red = 2;
  loaded_zone.tint_green = -1;
  loaded_zone.tint_blue = 0;
  clear_visible_grid();
  clear_explored_grid();
  // The object's corner is in tile (5, 6), the grid cell that the rows switch on and off.
  object_record& o = make(0, 1, 5 * 256, 6 * 256);
  int16_t tint[3];
  struct row {
    uint8_t visible, explored;
    int16_t red;
  };
  // A zone that is not dark is fully lit (level 4): 2 x 4 - 8 adds nothing.
  const row rows[] = {{1, 1, 2}, {0, 0, 2}, {0, 1, -7}, {1, 0, 2}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.visible * 10 + r.explored);
    visible_grid[5][6] = r.visible;
    explored_grid[5][6] = r.explored;
    get_object_tint(o, tint);
    // The zone's tints are 2, -1 and 0, so green stays 3 below red and blue 2 below it whatever
    // the light adds.
    EXPECT_EQ(tint[0], r.red);
    EXPECT_EQ(tint[1], r.red - 3);
    EXPECT_EQ(tint[2], r.red - 2);
  }
  // TearDown doesn't touch these two grids, so the test empties them itself.
  clear_visible_grid();
  clear_explored_grid();
}

TEST_F(objects_fixture, ObjectsSmallQueries) {
  object_record& o = make(0, 1, 0, 0);
  EXPECT_FALSE(can_target_object(o));
  // damage_object takes nothing from an object's health. Objects break through kill_object.
  damage_object(o, 50);
  EXPECT_EQ(o.health, 30);
  EXPECT_EQ(get_object_graphic_template(o), 5);
  EXPECT_FALSE(is_object_off_map(o));
  // The coordinate is written directly, past the rounding done at creation. An empty slot is not
  // reported as off the map.
  o.map_position.point.x = 20001;
  EXPECT_TRUE(is_object_off_map(o));
  o.map_position.point.x = -1;
  EXPECT_TRUE(is_object_off_map(o));
  EXPECT_FALSE(is_object_off_map(objects[1]));
  EXPECT_TRUE(object_present(o));
  EXPECT_FALSE(object_present(objects[1]));
}

}  // namespace

namespace {

using script_test::loaded_script;

TEST_F(objects_fixture, ObjectsScriptRunsInTheSamePassItsAnimationEnds) {
  loaded_script script("beginobjectscript; body; beginstate 0; set_state(5); break;",
                       script_kind_object, 3);
  ASSERT_TRUE(script.ok);
  place_creature(0, 0, 0, 0);  // scripts run only while there is a main character
  object_record& o = make(3, 1);
  o.act_at_dist = 1;
  object_ais[3] = &script.script;
  run_object_animation(o, 2, 0, 100);
  for (int step = 1; step <= 4; step++) {
    now_ms = 10000 + 100 * step;
    animate_all(now_ms);
    // The script waits while the animation plays. The fourth call, at 10400, first ends the
    // animation and then runs the script, so state 5 shows in that same pass.
    EXPECT_EQ(o.script_state, step < 4 ? 0 : 5);
  }
  EXPECT_FALSE(is_animating_object(o));
  // The table points at a script local to this test, so the entry is emptied before that script is
  // destroyed.
  object_ais[3] = nullptr;
}

}  // namespace

namespace {

using script_test::loaded_script;

// Object 3 of the small script world, made from a chest type with two
// animations; object 5 a second one.
struct objects_script_fixture : ::testing::Test {
  void SetUp() override {
    script_test::set_up_world();
    construct_scen_library();
    construct_scen_library_2();
    // Animation 1 gets three frames, which is also the frame at which its reversed run begins.
    scen_library.graphic_templates[5].tmp_num_icons[1] = 3;
    scen_library_2.object_types[1].ob_graphic.template_num = 5;
    scen_library_2.object_types[1].ob_effect_when_slain = -1;
    for (int16_t n = 0; n < object_count; n++) objects[n].number = n;
    // The slot is emptied first because create_object refuses one already in use.
    reset_object(objects[3]);
    create_object(objects[3], 1, 1024, 1024, 0, "");
    create_object(objects[5], 1, 1024 + 512, 1024, 0, "");
    create_object(objects[6], 1, 1024 + 1024, 1024, 0, "");
  }
  void TearDown() override {
    construct_scen_library();
    construct_scen_library_2();
    reset_all_objects();
  }
  // Puts the body into state 0 of a small script, compiles it for the given owner and runs it
  // once. The messages are cleared after compiling, so the list returned holds only what the run
  // printed.
  static std::vector<std::string> run(const std::string& body, int16_t kind = script_kind_object,
                                      int16_t owner = 3) {
    const char* head = kind == script_kind_object ? "beginobjectscript; body; beginstate 0; "
                                                  : "begincreaturescript; body; beginstate 0; ";
    loaded_script script(head + body + " break;", kind, owner);
    EXPECT_TRUE(script.ok) << body;
    script_test::reset_messages();
    script_test::run_script(script.script);
    return script_test::messages();
  }
};

TEST_F(objects_script_fixture, ObjectsProceduresSetTheirFields) {
  // -1 means the object that runs the script, and set_obj_act_at_dist takes -3 as that object too.
  // The statements run in order, so the icon is set to 12 before the shift by 2 makes it 14.
  EXPECT_TRUE(run("give_object_message(5, 7); set_object_icon(-1, 12); set_object_destroyed_icon(5, 13);"
                  " set_walk_damage(300); set_obj_tool_difficulty(-1, 4); set_obj_act_at_dist(-3, 1);"
                  " set_memory_cell(2, -5); set_memory_cell(9, 8); shift_graphic(2);"
                  " shift_destroyed_graphic(-1);")
                  .empty());
  const object_record& o = objects[3];
  EXPECT_EQ(objects[5].script_message, 7);
  EXPECT_EQ(o.base_icon, 14);
  EXPECT_EQ(o.broken_icon, 0);
  EXPECT_EQ(objects[5].broken_icon, 13);
  EXPECT_EQ(o.walk_damage, 44);  // the low 8 bits of 300
  EXPECT_EQ(o.tools_needed, 4);
  EXPECT_EQ(o.act_at_dist, 1);
  // A negative value is stored as 0.
  EXPECT_EQ(o.memory_cells[2], 0);
  EXPECT_EQ(o.memory_cells[9], 8);
}

TEST_F(objects_script_fixture, ObjectsProceduresReachTheObjectOperations) {
  // Range 2 reaches the sender itself and object 5, exactly 2 tiles away.
  run("run_object_animation(1, 0, 90); broadcast_object_message(2, 4); kill_object(6, 1);");
  EXPECT_EQ(objects[3].anim.type, 8);
  EXPECT_EQ(objects[3].anim.ms_per_step, 90);
  EXPECT_EQ(objects[3].script_message, 4);
  EXPECT_EQ(objects[5].script_message, 4);
  EXPECT_FALSE(object_exists(objects[6]));
  run("kill_object(-1, 0); set_object_blockage(5, 0); run_reverse_object_animation(1, 40);");
  EXPECT_EQ(objects[3].broken, 1);
  EXPECT_EQ(objects[5].blocking, 0);
  // The reversed run starts at frame 3, the first frame of the way back for three frames.
  EXPECT_EQ(objects[3].anim.frame, 3);
  EXPECT_EQ(objects[3].anim.ms_per_step, 40);
  // Types 1 and 4 both have the default size in this fixture, so the change is allowed and prints
  // nothing.
  EXPECT_EQ(run("change_object_type(-1, 4);"), std::vector<std::string>{});
  EXPECT_EQ(objects[3].object_type, 4);
}

TEST_F(objects_script_fixture, ObjectsSparklesAndBubblesFromScripts) {
  clear_all_sfx();
  scen_library_2.sfx_types[2].sfx_graphic.template_num = 5;
  run("run_sparkles_on_object(-1, 2, 2, 1); create_text_bubble(\"Creak.\"); create_text_bubble(\"Thud.\");");
  // The first call starts two effects, in slots 0 and 1, and both bubbles then use slot 2. Their
  // owner 1003 is object 3.
  EXPECT_EQ(active_sfx[0].owner, 1003);
  EXPECT_EQ(active_sfx[0].type, 2);
  EXPECT_EQ(active_sfx[1].step, -1);
  // The second bubble took the place of the first.
  ASSERT_EQ(active_sfx[2].type, sfx_type_text_bubble);
  EXPECT_STREQ(active_sfx[2].text, "Thud.");
  EXPECT_EQ(active_sfx[2].owner, 1003);
  EXPECT_EQ(active_sfx[2].height, 30);
  // A free slot 3 shows that the second bubble replaced the first and did not take a slot of its
  // own.
  EXPECT_FALSE(sfx_exists(active_sfx[3]));
  run("run_sparkles_on_object(5, 2, 1, 1);");
  EXPECT_EQ(active_sfx[3].owner, 1005);
  clear_all_sfx();
}

TEST_F(objects_script_fixture, ObjectsProceduresRefuseBadObjectsAndOwners) {
  const std::string error = "test.txt Error: Procedure call error in line 1.";
  struct row {
    const char* body;
    int16_t kind;
  };
  // Objects end at 299, and -2 doesn't stand for the script's own object here. Memory cells run
  // from 0 to 9. The creature rows call procedures that need an object as owner, either directly
  // or through -1.
  const row rows[] = {
      {"give_object_message(300, 1);", script_kind_object},
      {"kill_object(-2, 0);", script_kind_object},
      {"set_memory_cell(10, 1);", script_kind_object},
      {"set_walk_damage(2);", script_kind_creature},
      {"run_object_animation(1, 0, 90);", script_kind_creature},
      {"run_sparkles_on_object(-1, 2, 1, 0);", script_kind_creature},
      {"run_sparkles_on_object(300, 2, 1, 0);", script_kind_object},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.body);
    std::vector<std::string> lines = run(r.body, r.kind, r.kind == script_kind_object ? 3 : 8);
    ASSERT_FALSE(lines.empty());
    // The error is looked for in the last line, so lines printed before it don't matter.
    EXPECT_EQ(lines.back(), error);
  }
  // The refused kill_object must not have fallen back on the script's own object.
  EXPECT_EQ(objects[3].broken, 0);
}

}  // namespace

namespace {

// Each expression is printed by print_num, whose line shows its value.
TEST_F(objects_script_fixture, ObjectsFunctionsReadObjects) {
  // Object 5 needs 3 and the main character's skill is set to 2, so the tools needed come to 3 / 2
  // = 1.
  objects[5].tools_needed = 3;
  objects[3].memory_cells[4] = 21;
  creatures[0].statistics[21] = 2;
  place_map_position(creatures[8].position, 1024 + 256, 1024, 64, 64, 0, 0);
  // The running animation is what makes am_i_doing_action answer 1.
  run_object_animation(objects[3], 1, 0, 100);
  struct row {
    const char* expression;
    const char* line;
  };
  // Slot 7 is empty and gives -1, and so does the party search with its range of 1. Both therefore
  // show a line without a number.
  const row rows[] = {
      {"object_type(-1)", "Debug Value: 1"},
      {"object_type(5)", "Debug Value: 1"},
      {"object_type(7)", "Debug Value:"},  // negatives print no number
      {"get_obj_tool_difficulty(5)", "Debug Value: 3"},
      {"get_obj_num_tools_needed(5)", "Debug Value: 1"},
      {"get_memory_cell(4)", "Debug Value: 21"},
      {"am_i_doing_action", "Debug Value: 1"},
      {"get_nearest_char(-1)", "Debug Value: 8"},
      {"get_nearest_evil_char(3)", "Debug Value: 8"},
      {"get_nearest_party_char(1)", "Debug Value:"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.expression);
    std::vector<std::string> lines = run(std::string("print_num(") + r.expression + ");");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], r.line);
  }
}

TEST_F(objects_script_fixture, ObjectsFunctionsRefuseBadArguments) {
  const std::string error = "test.txt Error: Function call error (unary) in line 1.";
  struct row {
    const char* expression;
    int16_t kind;
  };
  const row rows[] = {
      {"object_type(300)", script_kind_object},
      {"object_type(-2)", script_kind_object},
      {"object_type(-1)", script_kind_creature},
      {"get_memory_cell(10)", script_kind_object},
      {"get_obj_tool_difficulty(-5)", script_kind_object},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.expression);
    std::vector<std::string> lines =
        run(std::string("print_num(") + r.expression + ");", r.kind, r.kind == script_kind_object ? 3 : 8);
    ASSERT_FALSE(lines.empty());
    // Only the first line is compared, since the statement around the failed function may print
    // after it.
    EXPECT_EQ(lines[0], error);
  }
}

// ---------------------------------------------------------------------------
// The maintainer's label

TEST(ObjectsDebugLabel, NumberAtTheTopOnlyWhenTheBoxIsWhollyOnScreen) {
  open_draw_test_window();
  // A font picture of solid white: every glyph drawn shows as a block.
  test_picture white(1024, 480, std::vector<uint32_t>(1024 * 480, 0xFFFFFF));
  ptk_picture* kept = font_picture;
  // font_picture is global and the white picture is local to this test, so the old pointer is kept
  // and put back at the end.
  font_picture = white.picture;
  struct {
    RECT box;
    bool drawn;
  } cases[] = {
      {{100, 200, 180, 300}, true},
      {{0, 0, 1024, 768}, true},       // the whole window, edges included
      {{-10, 200, 70, 300}, false},    // over the left edge
      {{980, 700, 1060, 800}, false},  // over the bottom right corner
  };
  for (const auto& c : cases) {
    object_record o;
    construct_object(o);
    o.number = 27;
    o.map_position.screen_box = c.box;
    begin_test_frame();
    draw_object_debug_label(o);
    end_test_frame();
    int in_line = 0, above = 0;
    // The box is cut to the 1024 x 768 window, so pixels are read only where the frame has any.
    const int left = std::max<int>(c.box.left, 0), right = std::min<int>(c.box.right, 1024);
    const int top = std::max<int>(c.box.top, 0);
    for (int x = left; x < right; x++) {
      // The label may light only the 9 rows from the top of the box, and the 20 rows above must
      // stay black.
      for (int y = top; y < top + 9 && y < 768; y++) in_line += frame_pixel(x, y) != 0;
      for (int y = std::max(top - 20, 0); y < top; y++) above += frame_pixel(x, y) != 0;
    }
    EXPECT_EQ(in_line > 0, c.drawn) << c.box.left << "," << c.box.top;
    EXPECT_EQ(above, 0) << c.box.left << "," << c.box.top;
  }

  // The map view labels the objects it draws only in its debug-label mode.
  scen_library_2.object_types[1].ob_graphic.template_num = -1;  // no picture to load
  ASSERT_TRUE(create_object(objects[5], 1, 1024, 1024, 0, ""));
  objects[5].number = 5;
  objects[5].map_position.screen_box = RECT{300, 200, 380, 300};
  // Every key is set to -1 first, so object 5, whose key is 9000 plus its number, is the only
  // thing in the draw list.
  for (int32_t& key : draw_list_keys) key = -1;
  draw_list_keys[0] = 9000 + 5;
  // Draws one frame of the map's things and tells whether anything lit the label's strip. The
  // object has no picture, so light there can only be the label.
  auto label_drawn = [&] {
    begin_test_frame();
    draw_map_things();
    end_test_frame();
    int lit = 0;
    for (int x = 300; x < 380; x++)
      for (int y = 200; y < 209; y++) lit += frame_pixel(x, y) != 0;
    return lit > 0;
  };
  debug_labels_shown = 0;
  EXPECT_FALSE(label_drawn());
  debug_labels_shown = 1;
  EXPECT_TRUE(label_drawn());
  font_picture = kept;
}

}  // namespace

// A creature's sight of a thing: the target must exist, lie within the range
// in tiles, be an enemy when asked, and no sight blocker may cut the line.
#include <gtest/gtest.h>

#include "core/blockage.h"
#include "core/objects.h"
#include "creatures/awareness.h"
#include "creatures/creature_record.h"

namespace {

class CreatureSight : public ::testing::Test {
 protected:
  void SetUp() override {
    for (creature_record& c : creatures) reset_creature(c);
    for (object_record& o : objects) o = object_record();
    clear_blockage_arrays();
    make(0, 0, 10, 10);
    make(1, 1, 12, 10);   // a friend two tiles east
    make(9, 10, 15, 10);  // an enemy five tiles east
    objects[2].object_type = 0;
    place_map_position(objects[2].map_position, 10 * 256, 13 * 256, 64, 64, 48, 64);
  }
  void TearDown() override {
    for (creature_record& c : creatures) reset_creature(c);
    for (object_record& o : objects) o = object_record();
    clear_blockage_arrays();
  }
  static void make(int n, int16_t attitude, int tile_x, int tile_y) {
    creature_record& c = creatures[n];
    c.type = 45;
    c.number = static_cast<int16_t>(n);
    c.attitude = attitude;
    c.health = 5;
    place_map_position(c.position, tile_x * 256, tile_y * 256, 64, 64, 48, 64);
  }
};

TEST_F(CreatureSight, TargetRangeAndSide) {
  const struct {
    int target;
    int16_t range;
    bool enemy_only, seen;
  } cases[] = {
      {9, 8, true, true},     {9, 5, true, true},   {9, 4, false, false},  // 5 tiles away
      {9, -1, true, true},    {1, 8, false, true},  {1, 8, true, false},   // a friend is no enemy
      {1002, 8, true, true},                                                // objects always are
      {1003, -1, false, false}, {50, -1, false, false},                    // empty slots
      {-1, -1, false, false}, {500, -1, false, false}, {1300, -1, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(can_creature_see_thing(creatures[0], c.target, c.range, c.enemy_only), c.seen)
        << c.target << " in " << c.range;
}

TEST_F(CreatureSight, SightBlockersCutTheLineButMovementBlockersDoNot) {
  const RECT wall = {13 * 256, 9 * 256, 13 * 256 + 32, 12 * 256};
  blocker_lists[blocker_movement_list][1][1][0] = wall;
  EXPECT_TRUE(can_creature_see_thing(creatures[0], 9, 8, true));
  blocker_lists[blocker_sight_list][1][1][0] = wall;
  EXPECT_FALSE(can_creature_see_thing(creatures[0], 9, 8, true));
  EXPECT_TRUE(can_creature_see_thing(creatures[0], 1, 8, false));  // the friend stands before it
}

}  // namespace

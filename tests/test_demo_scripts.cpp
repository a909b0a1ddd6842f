// The demo's zone scripts at work on the built campaign: the hollow's barred
// door and its lever, the ember shard's quest, and the wood's long trail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objects.h"
#include "core/projection.h"
#include "core/zone_entry.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "script_test_support.h"
#include "tests/demo_campaign_fixture.h"

namespace {

using lines = std::vector<std::string>;

constexpr int16_t use_state = 100;
constexpr int16_t hollow_door = 5;
constexpr int16_t hollow_lever = 6;

struct DemoScripts : demo_campaign_fixture {
  void SetUp() override {
    demo_campaign_fixture::SetUp();
    for (int16_t n = 0; n < object_count; ++n) objects[n].number = n;  // as the start of play numbers them
    for (int16_t n = 0; n < 2; ++n) ASSERT_TRUE(create_summoned_creature(-1, -1, 0, n, n == 0 ? 0 : 1));
  }
  static lines after(void (*action)()) {
    script_test::reset_messages();
    action();
    return script_test::messages();
  }
};

TEST_F(DemoScripts, TheLeverOpensTheBarredDoorAndTheViewGoesToIt) {
  enter_zone(2, 0);
  const object_record& door = objects[hollow_door];
  ASSERT_TRUE(object_exists(door));
  ASSERT_TRUE(is_door_object(objects[hollow_lever]));  // worked from the map
  EXPECT_EQ(after([] { run_object_ai_state(hollow_door, use_state); }),
            lines{"The door is barred from the far side. It will not move."});
  EXPECT_EQ(door.broken, 0);
  EXPECT_NE(door.blocking, 0);
  EXPECT_EQ(after([] { run_object_ai_state(hollow_lever, use_state); }),
            lines{"You pull the lever. Far off, stone grinds on stone."});
  EXPECT_EQ(get_sdf(21, 1), 1);
  EXPECT_EQ(door.broken, 1);
  EXPECT_EQ(door.blocking, 0);
  EXPECT_EQ(view_center.x, 32 * 256 + 128);
  EXPECT_EQ(view_center.y, 30 * 256 + 128);
  EXPECT_EQ(after([] { run_object_ai_state(hollow_lever, use_state); }), lines{"The lever will not move again."});
  // The door stays open when the party comes back.
  enter_zone(2, 0);
  EXPECT_EQ(objects[hollow_door].broken, 1);
}

TEST_F(DemoScripts, FindingTheEmberShardStartsItsQuestOnce) {
  enter_zone(2, 0);
  EXPECT_TRUE(after(run_zone_ai).empty());
  ASSERT_TRUE(give_item_of_type(creatures[0], 385));
  EXPECT_EQ(after(run_zone_ai), (lines{"The shard is warm in your hand, and glows like a coal.",
                                       "A new quest has been added to your list.",
                                       "  (To see your quest list, press the Journal button.)"}));
  EXPECT_EQ(get_sdf(21, 0), 1);
  EXPECT_EQ(party.quest_state[3], 2);
  EXPECT_TRUE(after(run_zone_ai).empty());
}

TEST_F(DemoScripts, TheTrailDownToTheHollowCostsADayAndAHalfOnce) {
  enter_zone(1, 1);
  const int16_t day = party.current_day;
  EXPECT_EQ(after([] { run_zone_ai_state(5); }),
            lines{"The trail winds down and round. It is dusk before you see the hollow."});
  EXPECT_EQ(party.current_day, day + 15);
  EXPECT_TRUE(after([] { run_zone_ai_state(5); }).empty());
  EXPECT_EQ(party.current_day, day + 15);
}

}  // namespace

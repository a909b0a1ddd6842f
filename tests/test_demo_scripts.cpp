// The demo's zone scripts at work on the built campaign: the hollow's barred
// door and its lever, the ember shard's quest, and the wood's long trail.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/objects.h"
#include "core/projection.h"
#include "core/zone_entry.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "script/functions.h"
#include "script_test_support.h"
#include "tests/demo_campaign_fixture.h"

namespace {

using lines = std::vector<std::string>;

constexpr int16_t use_state = 100;
constexpr int16_t hollow_door = 5;
constexpr int16_t hollow_lever = 6;
constexpr int16_t vault_door = 7;
constexpr int16_t unlock_state = 101;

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

// The vault door: locked to a hand without the key; the old key in a pack or an
// unlocking spell of strength 2 opens it for good.
TEST_F(DemoScripts, TheVaultDoorOpensToTheOldKeyOrAStrongEnoughSpell) {
  struct opener_case {
    const char* name;
    bool key;
    int16_t state;
    int16_t strength;
    const char* said;
    bool opens;
  };
  const opener_case cases[] = {
      {"bare hand", false, use_state, 0, "The door is locked.", false},
      {"the old key", true, use_state, 0, "The old key turns stiffly in the lock, and the door swings open.", true},
      {"a weak spell", false, unlock_state, 1, "The lock is too stiff for that spell.", false},
      {"a strong spell", false, unlock_state, 2, "The lock springs open, and the door swings wide.", true},
  };
  for (const opener_case& c : cases) {
    SCOPED_TRACE(c.name);
    party = party_record{};
    for (item_record& it : creatures[0].items) it = item_record{};
    enter_zone(2, 0);
    ASSERT_TRUE(object_exists(objects[vault_door]));
    ASSERT_TRUE(is_door_object(objects[vault_door]));
    if (c.key) {
      ASSERT_TRUE(give_item_of_type(creatures[0], 274));
    }
    current_unlock_strength = c.strength;
    static int16_t state = 0;
    state = c.state;
    EXPECT_EQ(after([] { run_object_ai_state(vault_door, state); }), lines{c.said});
    EXPECT_EQ(objects[vault_door].broken, c.opens ? 1 : 0);
    EXPECT_EQ(get_sdf(21, 3), c.opens ? 1 : 0);
    if (c.opens) {
      EXPECT_TRUE(after([] { run_object_ai_state(vault_door, state); }).empty());
    }
  }
  current_unlock_strength = 0;
}

TEST_F(DemoScripts, TheVaultGivesTheEmberHeartOnce) {
  enter_zone(2, 0);
  EXPECT_EQ(after([] { run_zone_ai_state(5); }),
            (lines{"On a plinth of black stone lies the Ember Heart, beating with a slow red light.",
                   "You gain an item: Ember Heart."}));
  EXPECT_EQ(party.special_items[4], 1);
  EXPECT_TRUE(after([] { run_zone_ai_state(5); }).empty());
  EXPECT_EQ(party.special_items[4], 1);
}

// Every script the demo ships: CR LF line ends, and entering each zone loads
// its zone, dialogue, creature and object scripts with no failure reported.
TEST_F(DemoScripts, EveryScriptIsCrLfAndLoadsWithNoFailure) {
  const std::string folder = KV5_BUILD_DIR "/game/Kestrival 5 Files/Scripts/";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::FILE* f = std::fopen(entry.path().c_str(), "rb");
    ASSERT_NE(f, nullptr) << entry.path();
    int previous = 0, c = 0, line = 1;
    while ((c = std::fgetc(f)) != EOF) {
      if (c == '\n') {
        EXPECT_EQ(previous, '\r') << entry.path().filename() << " line " << line;
        ++line;
      }
      previous = c;
    }
    std::fclose(f);
  }
  for (int16_t zone = 0; zone < campaign.zone_count; ++zone) {
    SCOPED_TRACE(zone);
    script_test::reset_messages();
    enter_zone(zone, 0);
    for (const std::string& message : script_test::messages()) {
      EXPECT_EQ(message.find("failure"), std::string::npos) << message;
      EXPECT_EQ(message.rfind("Error", 0), std::string::npos) << message;
    }
  }
}

}  // namespace

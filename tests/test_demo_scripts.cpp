// The demo's zone scripts at work on the built campaign: the hollow's barred
// door and its lever, the ember shard's quest, the wood's long trail, and the
// ambush on the trail south with its goblin scout who runs when hurt.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "core/objects.h"
#include "core/projection.h"
#include "core/zone_entry.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/timers.h"
#include "core/vision.h"
#include "core/world_update.h"
#include "draw/map_view.h"
#include "platform/headless.h"
#include "ui/map_clicks.h"
#include "ui/play_input.h"
#include "ui/shop_screen.h"
#include "ui/window_slots.h"
#include "core/groups.h"
#include "creatures/actions.h"
#include "creatures/creature_table.h"
#include "creatures/sfx.h"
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
constexpr int16_t old_key = 275;  // lies by the chest in the hollow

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

// As a player works it: a click on the lever, and the main character walks
// up to it and pulls it through the game's own turns.
TEST_F(DemoScripts, AClickOnTheLeverSendsTheMainCharacterToPullIt) {
  enter_zone(2, 0);
  screen_mode = screen_exploring;
  game_mode = 0;
  SetRect(&screen_rect, 0, 0, 1024, 768);
  init_screen_windows();
  init_screen_rects();
  const RECT& lever = objects[hollow_lever].map_position.box;
  const location middle{(lever.left + lever.right) / 2, (lever.top + lever.bottom) / 2};
  relocate_char(0, middle.x + 512, middle.y + 256);
  relocate_char(1, middle.x + 768, middle.y + 512);
  center_view_on(middle.x, middle.y);
  ptk_headless_set_clock(5000000);
  read_tick_count_now();
  reset_all_timers();
  update_party_vision();
  clear_selection();
  select_char(0);
  const location on_screen = map_to_screen(middle.x, middle.y);
  script_test::reset_messages();
  handle_left_click(on_screen.x - 3, on_screen.y - 3);  // the game's click offset
  for (int step = 0; step < 4000 && objects[hollow_door].broken == 0; ++step) {
    ptk_headless_advance_clock(16);
    read_tick_count_now();
    update_world();
  }
  EXPECT_EQ(objects[hollow_door].broken, 1) << script_test::joined_messages();
  EXPECT_EQ(get_sdf(21, 1), 1);
  EXPECT_NE(script_test::joined_messages().find("You pull the lever. Far off, stone grinds on stone."),
            std::string::npos);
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
      ASSERT_TRUE(give_item_of_type(creatures[0], old_key));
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

// The vault's key must be earned in the hollow: neither Tobin's stall (shop 0)
// nor Ysolde's lessons (shop 3) may stock it, or it sells for a coin; and
// whatever they do stock is a defined item, never an "Unused" for nothing.
TEST_F(DemoScripts, TheOldKeyIsFoundInTheHollowNotBought) {
  ASSERT_STREQ(scen_library.item_types[old_key].it_name, "Old Key");
  ASSERT_TRUE(read_zone(2));
  bool lies_in_hollow = false;
  for (const item_placement_record& p : loaded_zone.item_placements)
    lies_in_hollow |= p.item_type == old_key;
  EXPECT_TRUE(lies_in_hollow);
  construct_party();  // every shop unopened
  fill_shop_stock();
  for (int shop : {0, 3})
    for (int i = 0; i < shop_entry_count; ++i) {
      const shop_entry_record e = decode_shop_entry(party.shop_stock[shop][i]);
      if (e.kind != 1) continue;
      EXPECT_NE(e.what, old_key) << "shop " << shop << " place " << i;
      EXPECT_STRNE(scen_library.item_types[e.what].it_name, "Unused") << "shop " << shop << " item " << e.what;
    }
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

// A sound a script plays by number must be one the sound tool made (the data
// scripts' sounds are checked with the scenario's, in test_sound.cpp).
TEST_F(DemoScripts, EverySoundAScriptPlaysIsMade) {
  const std::string folder = KV5_BUILD_DIR "/game/Kestrival 5 Files/";
  const std::regex call(R"((play_sound|pc_heard_sound|play_sound_delay|pc_heard_sound_delay)\s*\(\s*(\d+))");
  int calls = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder + "Scripts/")) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m, ++calls) {
      const std::string sound = folder + "Kestrival 5 Sounds/SND" + (*m)[2].str() + ".ogg";
      EXPECT_TRUE(std::filesystem::exists(sound)) << entry.path().filename() << ": " << (*m)[0].str();
    }
  }
  EXPECT_GT(calls, 0) << "no script plays a sound: the pattern no longer finds the calls";
}

constexpr int16_t ambush_group = 3;
constexpr int16_t first_ambusher = 28;
constexpr int16_t scout = 30;

// The party on the trail south, where the ambush lies.
void walk_party_into_the_ambush() {
  for (int16_t n = 0; n < 2; ++n) {
    location spot{32 * 256 + 64 + n * 96, 44 * 256 + 64};
    creatures[n].position.point = spot;
    creatures[n].position.tile = location{spot.x / 256, spot.y / 256};
    creatures[n].position.box = RECT{spot.x, spot.y, spot.x + 64, spot.y + 64};
  }
}

TEST_F(DemoScripts, TheTrailAmbushSpringsOnceAndComesForTheParty) {
  enter_zone(1, 1);
  for (int16_t n = first_ambusher; n <= scout; ++n) EXPECT_FALSE(char_ok(n)) << "hidden until the party comes";
  walk_party_into_the_ambush();
  EXPECT_EQ(after([] { run_zone_ai_state(6); }), lines{"Rats and a goblin burst from the trees around you!"});
  for (int16_t n = first_ambusher; n <= scout; ++n) {
    ASSERT_TRUE(char_ok(n));
    EXPECT_TRUE(char_in_group(n, ambush_group));
    EXPECT_GE(creatures[n].target, 0) << n;
    EXPECT_LT(creatures[n].target, 2) << n;
    EXPECT_EQ(creatures[n].suspicion, 16);
  }
  EXPECT_STREQ(creatures[scout].script_name, "scout");
  EXPECT_TRUE(after([] { run_zone_ai_state(6); }).empty());
  // Whole, the scout goes for the party: its default attack.
  run_creature_ai(scout);
  EXPECT_TRUE(is_attack_action_state(creatures[scout].action_state) || creatures[scout].anim.type != 0)
      << creatures[scout].action_state;
}

TEST_F(DemoScripts, TheGoblinScoutRunsFromThePartyOnceBadlyHurt) {
  enter_zone(1, 1);
  walk_party_into_the_ambush();
  run_zone_ai_state(6);
  creature_record& goblin = creatures[scout];
  stop_creature_action(scout);
  goblin.health = static_cast<int16_t>(goblin.max_health / 2 - 1);
  const location from = goblin.position.point;
  const int32_t near_before = get_distance(from, creatures[0].position.point);
  EXPECT_EQ(after([] { run_creature_ai(scout); }), lines{"Goblin Raider turns and flees!"});
  ASSERT_TRUE(is_acting(scout));
  EXPECT_GT(get_distance(goblin.destination, creatures[0].position.point), near_before);
  bool bubble = false;
  for (const sfx_record& e : active_sfx)
    bubble = bubble || (sfx_exists(e) && e.type == sfx_type_text_bubble && e.owner == scout);
  EXPECT_TRUE(bubble);
  // It says so once.
  stop_creature_action(scout);
  EXPECT_TRUE(after([] { run_creature_ai(scout); }).empty());
}

}  // namespace

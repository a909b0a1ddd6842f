// The people of Dunmarrow as the build lays them out: Maren's errand from the
// first talk to its reward, Tobin's store, Ysolde's lessons and Kell, who
// walks with the party as far as the trail down to the hollow.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/journal.h"
#include "core/party.h"
#include "core/zone_entry.h"
#include "creatures/awareness.h"
#include "creatures/creature_table.h"
#include "draw/world_animation.h"
#include "script_test_support.h"
#include "tests/demo_campaign_fixture.h"
#include "ui/choice_dialog.h"
#include "ui/journal_screen.h"
#include "ui/shop_screen.h"
#include "ui/talk_screen.h"
#include "ui/window_slots.h"

namespace {

using lines = std::vector<std::string>;

constexpr int16_t talking_state = 110;
constexpr int16_t honey_quest = 4;

struct DemoTalk : demo_campaign_fixture {
  void SetUp() override {
    demo_campaign_fixture::SetUp();
    enter_demo_zone_alone(0, 1);
    party.coins = 100;
  }
  static int16_t person(int16_t character_id) {
    for (int16_t n = first_placed_slot; n < creature_count; ++n)
      if (char_ok(n) && creatures[n].character_id == character_id) return n;
    return -1;
  }
  static void talk_to(int16_t character_id) {
    const int16_t n = person(character_id);
    ASSERT_GE(n, 0) << "nobody with the character id " << character_id;
    run_creature_ai_state(n, talking_state);
    ASSERT_EQ(game_mode, mode_talk) << script_test::joined_messages();
    talk_window_drawn = true;
  }
  static bool offered(const char* response) {
    for (const auto& r : talk_responses)
      if (std::strcmp(r, response) == 0) return true;
    return false;
  }
  static void answer(const char* response) {
    for (int16_t i = 0; i < talk_text_count; ++i)
      if (std::strcmp(talk_responses[i], response) == 0) {
        handle_talk_click(0, 0, static_cast<int16_t>(200 + i));
        return;
      }
    FAIL() << "not offered: " << response;
  }
  static void buy(int row) {
    const RECT& r = shop_row_rects[row][4];
    handle_shop_click(static_cast<int16_t>(r.left + 2), static_cast<int16_t>(r.top + 2), -1);
  }
};

TEST_F(DemoTalk, MarensErrandGoesToTheJournalAndEndsWithHerThanks) {
  talk_to(1);
  EXPECT_STREQ(talk_speaker_name, "Maren");
  EXPECT_STREQ(talk_lines[0], "An old woman looks up from her spinning.");
  EXPECT_FALSE(offered("About Tobin..."));
  answer("Is there anything I can do for you?");
  EXPECT_EQ(party.quest_state[honey_quest], 1);
  EXPECT_TRUE(offered("About Tobin..."));
  EXPECT_FALSE(offered("Is there anything I can do for you?"));
  handle_talk_click(0, 0, 101);
  ASSERT_EQ(game_mode, 0);

  run_second_tick();  // the new quest's notice
  EXPECT_EQ(game_mode, mode_choice);
  close_choice_dialog();
  open_journal(0, journal_tab_quests);
  EXPECT_STREQ(journal_lines[quest_count_listed - 1], "A Loaf and a Jar of Honey");
  close_journal();

  talk_to(2);
  answer("Maren sent me. She says you owe her a loaf and some honey.");
  answer("Show me your wares.");
  ASSERT_EQ(game_mode, mode_shop);
  buy(0);  // a Healing Draught
  EXPECT_EQ(party.coins, 85);
  EXPECT_STREQ(shop_description, "You buy an item.");
  handle_shop_click(0, 0, 100);
  ASSERT_EQ(game_mode, mode_talk);
  answer("The conversation ends.");
  ASSERT_EQ(game_mode, 0);

  talk_to(1);
  EXPECT_STREQ(talk_lines[4], "Maren nods to you. \"Back again, are you?\"");
  answer("Tobin says he will bring the honey tomorrow.");
  EXPECT_EQ(party.quest_state[honey_quest], 3);
  EXPECT_EQ(party.coins, 110);
  EXPECT_FALSE(offered("About Tobin..."));
}

// Every game starts with quest 1 known: in the demo it must send the player
// where the adventure is, east into Marrow Wood, not after a patrol no one
// in Dunmarrow ever mentions.
TEST_F(DemoTalk, TheQuestEveryGameStartsWithLeadsIntoMarrowWood) {
  construct_party();
  ASSERT_EQ(party.quest_state[1], 2);
  open_journal(0, journal_tab_quests);
  ASSERT_GE(quest_count_listed, 1);
  EXPECT_EQ(quest_list[0], 1);
  EXPECT_STREQ(journal_detail[0], "Trouble in Marrow Wood");
  std::string told;
  for (const char* line : journal_detail) told += std::string(line) + " ";
  EXPECT_NE(told.find("Dunmarrow"), std::string::npos) << told;
  EXPECT_NE(told.find("east into Marrow Wood"), std::string::npos) << told;
  close_journal();
}

TEST_F(DemoTalk, YsoldeTeachesTheFirstFlames) {
  talk_to(3);
  answer("Teach me.");
  ASSERT_EQ(game_mode, mode_shop);
  EXPECT_EQ(current_shop, 3);
  creature_record& me = creatures[get_main_character()];
  const int16_t before = me.statistics[40];
  buy(0);
  EXPECT_EQ(me.statistics[40], before + 1);
  EXPECT_EQ(party.coins, 70);
}

// The shard sends the party to the vault; the Heart brought back ends the
// adventure through the first ending's slideshow (flag 100, 26 is 1).
TEST_F(DemoTalk, YsoldeKnowsTheShardAndTheHeartEndsTheAdventure) {
  talk_to(3);
  EXPECT_FALSE(offered("I found this shard in Marrow Hollow. It glows like a coal."));
  EXPECT_FALSE(offered("I have brought you the Ember Heart."));
  handle_talk_click(0, 0, 101);

  set_sdf(21, 0, 1);  // the shard found
  talk_to(3);
  answer("I found this shard in Marrow Hollow. It glows like a coal.");
  EXPECT_STREQ(talk_lines[2], "\"The vault is locked. Find its key, or a spell to open it, and bring the Heart to me.\"");
  EXPECT_FALSE(offered("I have brought you the Ember Heart."));
  handle_talk_click(0, 0, 101);

  party.special_items[4] = 1;  // the Heart taken from the vault
  talk_to(3);
  EXPECT_FALSE(offered("I found this shard in Marrow Hollow. It glows like a coal."));
  answer("I have brought you the Ember Heart.");
  EXPECT_EQ(get_sdf(100, 26), 1);
  EXPECT_EQ(ending_slideshow_kind(get_sdf(100, 26)), 5);
  EXPECT_EQ(party.quest_state[3], 3);
}

TEST_F(DemoTalk, KellJoinsThePartyAndLeavesItAtTheTrailToTheHollow) {
  constexpr int16_t kell_id = 4;
  const int16_t kell = person(kell_id);
  ASSERT_GE(kell, 0);
  // Up to him by the way out east, as a player walks to talk.
  creature_record& me = creatures[get_main_character()];
  const location by_kell{creatures[kell].position.point.x - 128, creatures[kell].position.point.y};
  me.position.point = by_kell;
  me.position.tile = location{by_kell.x / 256, by_kell.y / 256};
  talk_to(kell_id);
  answer("Will you come with us?");
  EXPECT_EQ(get_sdf(40, 0), 1);
  EXPECT_FALSE(offered("Will you come with us?"));
  handle_talk_click(0, 0, 101);
  ASSERT_EQ(game_mode, 0);
  // His own script takes him into the first free party slot.
  script_test::reset_messages();
  run_creature_ai(kell);
  EXPECT_EQ(script_test::messages(), lines{"Kell joins your party."});
  EXPECT_FALSE(char_ok(kell));
  const int16_t slot = find_party_member_by_id(kell_id);
  ASSERT_EQ(slot, 1);
  EXPECT_EQ(creatures[slot].attitude, 1);
  EXPECT_EQ(creatures[slot].joined_party, 1);
  EXPECT_TRUE(is_player_controlled(slot));
  EXPECT_EQ(get_sdf(40, 0), 2);

  enter_zone(1, 1);
  ASSERT_EQ(find_party_member_by_id(kell_id), 1);
  script_test::reset_messages();
  run_zone_ai_state(5);
  EXPECT_EQ(script_test::messages().back(),
            "Kell stops at the top of the trail: 'This is as far as I go. Luck go with you.'");
  EXPECT_EQ(find_party_member_by_id(kell_id), -1);
  EXPECT_FALSE(char_ok(1));
  EXPECT_EQ(get_sdf(40, 0), 3);
  // Gone home: the road out of Dunmarrow has no Kell on it any more.
  enter_zone(0, 3);
  EXPECT_LT(person(kell_id), 0);
}

}  // namespace

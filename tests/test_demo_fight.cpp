// A fight in Marrow Wood played on the headless clock: the party comes near
// the pack, the monsters notice it and attack, the computer plays its side and
// the creations, the main character strikes at the nearest foe when its turn
// comes, until one side is gone. The same seed must give the same fight.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/timers.h"
#include "core/world_update.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/actions.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/missiles.h"
#include "creatures/sfx.h"
#include "draw/fatal_error.h"
#include "platform/headless.h"
#include "tests/demo_campaign_fixture.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/window_slots.h"

namespace {

struct DemoFight : demo_campaign_fixture {
  void TearDown() override {
    screen_mode = screen_exploring;
    game_mode = 0;
    active_char = -1;
    clear_all_sfx();
    clear_all_missiles();
    for (int16_t& s : selected_chars) s = -1;
    demo_campaign_fixture::TearDown();
  }
};

// The monsters that went for somebody during the fight.
bool fought[creature_count];

void note_fighters() {
  for (int16_t n = first_placed_slot; n < creature_count; n++)
    if (char_ok(n) && creatures[n].target >= 0) fought[n] = true;
}

bool fighter_left() {
  for (int16_t n = first_placed_slot; n < creature_count; n++)
    if (fought[n] && char_ok(n) && creatures[n].health >= 0) return true;
  return false;
}

bool party_left() {
  for (int16_t n = 0; n < party_slot_count; n++)
    if (char_ok(n) && creatures[n].health >= 0) return true;
  return false;
}

// The player's part: the main character attacks the nearest foe it sees, and
// ends its turn when that starts nothing.
void play_main_character_turn() {
  const int16_t main = get_main_character();
  if (!in_combat() || main < 0 || active_char != main || actions_in_progress()) return;
  if (!enemy_in_sight()) {
    request_end_combat();  // Peace: nobody is left to fight
    return;
  }
  const int16_t foe = find_nearest_visible_enemy(main, 12, nullptr);
  if (foe >= 0 && creatures[main].attacked_this_turn == 0) attack_creature(main, foe);
  if (creatures[main].anim.type == 0 && !is_acting(main)) end_creature_turn(main);
}

struct fight_result {
  std::string log;
  bool started = false, party_won = false, monsters_won = false;
  int32_t rounds = 0;
};

fight_result play_fight(uint32_t seed) {
  for (creature_record& c : creatures) construct_creature(c);
  for (int n = 0; n < creature_count; ++n) creatures[n].number = int16_t(n);
  party = party_record{};
  clear_message_area();
  ptk_headless_set_clock(9000000);
  read_tick_count_now();
  seed_random(int32_t(seed));
  create_summoned_creature(-1, -1, 44, 0, 0);
  std::snprintf(creatures[0].name, sizeof creatures[0].name, "Avra");
  for (int16_t n = 1; n <= 2; n++) {
    create_summoned_creature(-1, -1, 20, n, 1);
    creatures[n].bought_levels[2] = 0;  // they fight on their own
  }
  enter_zone(1, 1);
  screen_mode = screen_exploring;
  game_mode = 0;
  // Up the trail, a few tiles short of the pack.
  relocate_char(0, 15 * 256, 32 * 256);
  relocate_char(1, 15 * 256, 31 * 256);
  relocate_char(2, 15 * 256, 33 * 256);
  read_tick_count_now();
  reset_all_timers();
  // Seeded again once the zone is entered: the loading screen draws its
  // picture at random only when a window exists, which another test may
  // have left open.
  seed_random(int32_t(seed));

  fight_result r;
  for (bool& f : fought) f = false;
  int16_t line = next_text_line;
  for (int step = 0; step < 120000; step++) {
    ptk_headless_advance_clock(16);
    read_tick_count_now();
    update_world();
    if (in_combat()) {
      r.started = true;
      note_fighters();
      combat_step();
      play_main_character_turn();
    }
    for (; line != next_text_line; line = int16_t((line + 1) % message_line_count)) {
      std::string text(text_lines[line]);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      r.log += text + "\n";
    }
    if (!party_left() || main_character_missing()) break;
    // A monster that fled out of sight may come back: the fight is over only
    // when every monster that took part is gone.
    if (r.started && !in_combat() && !fighter_left()) break;
  }
  r.party_won = r.started && !fighter_left() && party_left();
  for (int16_t n = first_placed_slot; n < creature_count; n++)
    if (fought[n] && char_ok(n) && creatures[n].health >= 0) {
      const creature_record& c = creatures[n];
      char line[160];
      std::snprintf(line, sizeof line, "left: %d %s health %d attitude %d at %d,%d target %d terror %d\n",
                    n, c.name, c.health, c.attitude, c.position.tile.x, c.position.tile.y, c.target,
                    c.status_levels[7]);
      r.log += line;
    }
  r.monsters_won = !party_left() || main_character_missing();
  r.rounds = combat_round_count;
  return r;
}

}  // namespace

TEST_F(DemoFight, ThePackAttacksAndTheFightEndsTheSameWayTwice) {
  const fight_result first = play_fight(7);
  EXPECT_STREQ(exit_error_text, "x");
  ASSERT_TRUE(first.started) << first.log;
  EXPECT_NE(first.log.find("Combat has begun!"), std::string::npos);
  EXPECT_NE(first.log.find("Starting new round."), std::string::npos);
  EXPECT_NE(first.log.find("points of"), std::string::npos) << "somebody was hurt\n" << first.log;
  EXPECT_TRUE(first.party_won || first.monsters_won) << "one side is gone\n" << first.log;
  EXPECT_GE(first.rounds, 1);

  const fight_result second = play_fight(7);
  EXPECT_EQ(first.log, second.log);
  EXPECT_EQ(first.party_won, second.party_won);
  EXPECT_EQ(first.rounds, second.rounds);
}

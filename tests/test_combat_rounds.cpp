/*
 * Plays rounds of combat with the main character in slot 0 and monsters from slot 9 up, and checks
 * turn order, action points and the ways combat ends. start_combat fills combat_order with
 * creature slots, with -1 where there is none, and picks active_char. To reach the end of a round
 * without playing it, a test sets combat_order_pos to creature_count and calls start_new_round or
 * next_active_character. Whether the round then ends or the order repeats depends on the action
 * points left, so tests set those first.
 */
#include <gtest/gtest.h>

#include "core/modes.h"
#include "core/party.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_table.h"
#include "creatures/statistics.h"
#include "combat_test_support.h"

using combat_test::printed;
using combat_test::was_printed;

namespace {

// Monsters in a row beside the main character.
struct CombatRounds : avra_world {
  // Slot 9 stands at x and each later slot one tile further, so monsters made with the default
  // place do not overlap: slot 11 stands at 14.
  static creature_record& monster(int16_t slot, int16_t dexterity, int x = 12, int y = 10) {
    creature_record& c = stand(slot, 10, "Grub", x + slot - 9, y);
    c.statistics[stat_dexterity] = dexterity;
    c.courage = 100;
    return c;
  }
  // Gives the creature's place in this round's order, or -1 when it has none.
  static int order_index(int16_t n) {
    for (int i = 0; i < creature_count; i++)
      if (combat_order[i] == n) return i;
    return -1;
  }
};

}  // namespace

TEST_F(CombatRounds, InitiativeOrdersTheRound) {
  monster(9, 5);
  monster(10, 5);
  monster(11, 5);
  monster(12, 250);  // held to 200: it comes first instead of never
  start_combat(false);
  ASSERT_TRUE(in_combat());
  EXPECT_EQ(combat_order[0], 12);
  EXPECT_EQ(combat_order[1], 9) << "equal initiative goes in slot order";
  EXPECT_EQ(combat_order[2], 10);
  EXPECT_EQ(combat_order[3], 11);
  // Slot 0 would come before the others on equal initiative, so its place after them shows that
  // its initiative is lower.
  EXPECT_EQ(combat_order[4], 0);
  EXPECT_EQ(combat_order[5], -1);
  EXPECT_EQ(active_char, 12);
  EXPECT_EQ(get_initiative(creatures[12]), 200);
  EXPECT_TRUE(was_printed("Combat has begun! (To end combat, press the Peace button below.)"));
  EXPECT_TRUE(was_printed("Starting new round."));
}

TEST_F(CombatRounds, BudgetsAndSpending) {
  screen_mode = screen_combat;
  creature_record& c = monster(9, 0);
  // A turn starts with 8000, 1000 to a point. Each bonus point adds 1000, special ability 20 adds
  // 5000 and each stun level takes 1000. Stun 10 would give -2000 and is held to 0. The last case
  // would give 8000 + 30000 + 5000 = 43000, more than the 16-bit field can hold, and stops at
  // 32767.
  struct {
    const char* what;
    int16_t stun, bonus_aps, special;
    int16_t want;
  } budgets[] = {
      {"plain", 0, 0, 0, 8000},
      {"the type's bonus", 0, 2, 0, 10000},
      {"special ability 20", 0, 0, 20, 13000},
      {"stun 3", 3, 0, 0, 5000},
      {"stun 10", 10, 0, 0, 0},
      {"held to the field", 0, 30, 20, 32767},
  };
  for (const auto& k : budgets) {
    c.status_levels[status_stunned] = k.stun;
    scen_library.creature_types[10].cr_bonus_aps = k.bonus_aps;
    c.special_ability = k.special;
    start_creature_turn(9);
    EXPECT_EQ(c.action_points, k.want) << k.what;
    // Starting the turn uses up the whole stun, even the part of level 10 that found no points
    // left to take.
    EXPECT_EQ(c.status_levels[status_stunned], 0) << k.what;
  }
  c.action_points = 1200;
  spend_action_points(9, 500);
  EXPECT_EQ(c.action_points, 0) << "idle, less than one point left goes";
  c.action_points = 1200;
  // The same 1200 - 500 = 700 is kept this time, because the creature is in the middle of an
  // action and still needs its rest.
  c.action_state = 3;  // walking to attack
  spend_action_points(9, 500);
  EXPECT_EQ(c.action_points, 700);
  spend_action_points(9, 5000);
  EXPECT_EQ(c.action_points, 0) << "never below 0";

  // Each step of burden takes 1000, but not below 2000: 8000 - 7000 is lifted from 1000 to 2000.
  // The 1500 of the last case is already under that floor and stays as it is.
  EXPECT_EQ(encumbered_points(8000, 7), 2000);
  EXPECT_EQ(encumbered_points(8000, 1), 7000);
  EXPECT_EQ(encumbered_points(1500, 1), 1500) << "a burden never raises the points";
}

TEST_F(CombatRounds, AStunnedPartyMemberIsTold) {
  screen_mode = screen_combat;
  creature_record& main = creatures[0];
  main.status_levels[status_stunned] = 9;
  start_creature_turn(0);
  EXPECT_EQ(main.action_points, 0);
  EXPECT_TRUE(was_printed("Avra is stunned and can't act."));
}

TEST_F(CombatRounds, APartyMemberWithPointsLeftRepeatsTheOrder) {
  monster(9, 5);
  start_combat(false);
  const int32_t rounds = combat_round_count;
  creatures[0].action_points = 2000;
  combat_order_pos = creature_count;
  clear_message_area();
  // With points left in a creature of the order, the same order starts again from its first place
  // and no new round is counted.
  start_new_round();
  EXPECT_TRUE(was_printed("Combat: Some characters still have APs."));
  EXPECT_EQ(combat_order_pos, 0);
  EXPECT_EQ(combat_round_count, rounds);
}

TEST_F(CombatRounds, AMemberAddedMidRoundGetsTheNextRound) {
  monster(9, 5);
  start_combat(false);
  const int32_t rounds = combat_round_count;
  // A new creation with points of its own, in no place of the order.
  creature_record& pet = stand(1, 1, "Pyrel", 10, 11);
  pet.action_points = 4000;
  // Taking slot 0 out as well leaves no party member in the order. The pet's 4000 points are then
  // the only ones that could cause a repeat, and a repeat would not reach the pet.
  for (int i = 0; i < creature_count; i++)
    if (combat_order[i] == 0) combat_order[i] = -1;
  creatures[0].action_points = 0;
  combat_order_pos = creature_count;
  clear_message_area();
  start_new_round();
  EXPECT_FALSE(was_printed("Combat: Some characters still have APs.")) << "that would repeat forever";
  EXPECT_EQ(combat_round_count, rounds + 1);
  EXPECT_GE(order_index(1), 0);
  EXPECT_EQ(pet.action_points, 8000);
}

TEST_F(CombatRounds, SkippedAndLostTurns) {
  creature_record& dazed = monster(9, 9);
  creature_record& far = monster(10, 8, 40, 40);
  monster(11, 7);
  // Set before combat starts, because start_combat already runs through the turns that cannot be
  // used and stops at the first creature able to act.
  dazed.status_levels[status_dazed] = 3;
  start_combat(false);
  EXPECT_EQ(far.action_points, 0) << "far from the party it loses its turn";
  EXPECT_EQ(order_index(10), -1);
  EXPECT_EQ(dazed.action_points, 0) << "a dazed creature's turn ends at once";
  EXPECT_EQ(active_char, 11);
}

TEST_F(CombatRounds, ARoundNobodyCanUseNeverHangs) {
  for (int16_t n : {int16_t(9), int16_t(10)}) monster(n, 5).status_levels[status_dazed] = 40;
  // With both monsters dazed and the main character inactive, the search for the next creature
  // finds nobody and must give up by itself.
  creatures[0].is_inactive = 1;
  start_combat(false);
  EXPECT_TRUE(in_combat());
  EXPECT_EQ(active_char, -1);
  const int32_t rounds = combat_round_count;
  combat_step();  // searches again, a bounded number of rounds
  EXPECT_GT(combat_round_count, rounds);
  EXPECT_LE(combat_round_count, rounds + 4);
}

TEST_F(CombatRounds, AComputerTurnThatStartsNothingEndsAfterFiveTries) {
  creature_record& c = monster(9, 5);
  scen_library.creature_types[10].cr_abil[0].abil_num = -1;  // nothing to attack with
  start_combat(false);
  ASSERT_EQ(active_char, 9);
  // Four failed tries leave the points alone and the fifth takes them. Without that limit the
  // creature would keep its turn for good.
  for (int i = 0; i < 4; i++) run_ai_action();
  EXPECT_GT(c.action_points, 0);
  run_ai_action();
  EXPECT_EQ(c.action_points, 0);
}

TEST_F(CombatRounds, PeaceEndsCombatOnlyWithNoEnemyInSight) {
  creature_record& foe = monster(9, 5);
  start_combat(false);
  request_end_combat();
  EXPECT_TRUE(in_combat());
  EXPECT_TRUE(end_combat_requested);
  EXPECT_TRUE(was_printed("End Combat: An enemy is visible. Combat will end at the end of this round."));
  // Asking again while a request is pending withdraws it.
  request_end_combat();
  EXPECT_FALSE(end_combat_requested);
  EXPECT_TRUE(was_printed("End Combat: Cancelled. Combat will continue."));

  request_end_combat();
  combat_order_pos = creature_count;
  // Points left here would repeat the order instead of ending the round, and the request would
  // stay unanswered.
  creatures[0].action_points = 0;
  start_new_round();
  EXPECT_FALSE(in_combat()) << "the request ends combat with the round";
  EXPECT_EQ(active_char, -1);

  start_combat(false);
  // A type of -1 empties the slot, so no enemy is in sight and the request takes effect at once.
  foe.type = -1;
  request_end_combat();
  EXPECT_FALSE(in_combat());
  EXPECT_EQ(active_char, -1);
  EXPECT_TRUE(was_printed("Ending Combat Mode"));
}

TEST_F(CombatRounds, EnemyInSightAndPartyDistance) {
  creature_record& foe = monster(9, 5);
  EXPECT_TRUE(enemy_in_sight());
  EXPECT_EQ(dist_party_to_char(9), 448);  // points two tiles apart, boxes 64 wide
  // Twenty tiles of 256 less the 64 of the boxes is 5056, far past the limit.
  place_map_position(foe.position, 30 * 256, 10 * 256, 64, 64, 40, 50);
  EXPECT_FALSE(enemy_in_sight()) << "beyond 1792";
  EXPECT_EQ(dist_party_to_char(77), 32000);
  // One tile away, distance no longer hides the creature, so only its attitude can explain the
  // result.
  foe.attitude = 4;
  place_map_position(foe.position, 11 * 256, 10 * 256, 64, 64, 40, 50);
  EXPECT_FALSE(enemy_in_sight()) << "nobody's enemy";
}

TEST_F(CombatRounds, NoCreatureActsWithoutAMainCharacter) {
  monster(9, 5);
  start_combat(false);
  // Removed only after combat has begun, with a monster still present that could otherwise take
  // the turn.
  creatures[0].type = -1;
  ASSERT_TRUE(main_character_missing());
  combat_order_pos = creature_count;
  next_active_character();
  EXPECT_EQ(active_char, -1);
}

// Starting attacks: the computer's and the player's choice of attack by gap
// and sight, paying (and not paying), ammunition, volleys, rain, walking next
// to a target and provoking the attacked.
#include <gtest/gtest.h>

#include "attack_test_support.h"
#include "core/items.h"
#include "core/modes.h"
#include "creature_test_support.h"
#include "core/party.h"
#include "creatures/attacks.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/damage.h"
#include "ui/window_slots.h"

using namespace attack_test;

namespace {

struct Attacks : attack_world {
  void SetUp() override {
    attack_world::SetUp();
    screen_mode = screen_combat;
  }
  // The modes are put back before the base class clears its world, so the next test doesn't start
  // in combat or with a target prompt open.
  void TearDown() override {
    screen_mode = screen_exploring;
    game_mode = 0;
    attack_world::TearDown();
  }
  // Attacker at (2560, 2560) and target `gap` map units to its right.
  static void pair(int16_t attacker_type, int gap, int16_t attacker = 20) {
    creature_record& a = put(attacker, attacker_type, 2560, 2560, 10);
    // Enough points for more than one attack, as a strike costs 9000 in the payment test. A
    // shortage of points therefore doesn't decide the outcome of these cases.
    a.action_points = 20000;
    // Positions are the left edges of boxes 64 units wide, so the target stands at 2560 + 64 +
    // gap. A gap of 40 puts it at 2664.
    put(21, hostile_type, 2560 + 64 + gap, 2560, 3);
    a.target = 21;
  }
  static int missiles_in_flight() {
    int n = 0;
    for (const missile_record& m : missiles) n += missile_exists(m) ? 1 : 0;
    return n;
  }
};

TEST_F(Attacks, TheComputerChoosesItsAttackByTheGap) {
  // The limit for a computer's melee blow depends on what else it has. At 63 the archer already
  // prefers its missile in slot 1, while a creature with melee alone still strikes; one unit more
  // and that creature starts no attack.
  const struct {
    int16_t type;
    int gap;
    int16_t slot;  // -1: no attack started
  } cases[] = {
      {archer_type, 40, 0},  // melee reach
      {archer_type, 63, 1},  // far enough to shoot
      {hostile_type, 63, 0},  // melee only: 63 still strikes
      {hostile_type, 64, -1},
  };
  for (const auto& k : cases) {
    pair(k.type, k.gap);
    perform_ai_attack(20);
    const creature_record& a = creatures[20];
    if (k.slot < 0) {
      // Type 3 is the attack pose, so its absence shows that no attack began.
      EXPECT_NE(a.anim.type, 3) << k.gap;
    } else {
      EXPECT_EQ(a.anim.type, 3) << k.type << " at " << k.gap;
      EXPECT_EQ(a.attack_in_use, k.slot) << k.type << " at " << k.gap;
    }
  }
}

TEST_F(Attacks, ThePlayersMeleeAtGap63WalksCloser) {
  // The gap at which a computer creature with the same attacks strikes, as the table above shows.
  // The player's creature must move closer first, so the two limits have to stay separate.
  pair(hostile_type, 63, 1);
  creatures[1].attitude = 1;
  perform_player_attack(1);
  EXPECT_NE(creatures[1].anim.type, 3);
  EXPECT_TRUE(creatures[1].action_state == 3 || creatures[1].action_state == 4)
      << creatures[1].action_state;
}

TEST_F(Attacks, NothingIsPaidForAnAttackThatCannotGo) {
  ability(strike_ability).ab_energy_cost = 5;
  pair(hostile_type, 10, 1);
  creature_record& a = creatures[1];
  a.energy = 20;
  a.max_energy = 30;
  a.attitude = 1;
  a.number_of_ability_being_used = strike_ability;
  // Without a target the call must return before it takes energy or action points.
  begin_attack_action(1, 0, -1, -1);  // no target
  EXPECT_EQ(a.energy, 20);
  EXPECT_EQ(a.action_points, 20000);
  screen_mode = screen_exploring;
  // From exploring mode the first order goes into starting combat. The blow itself is not carried
  // out and has to be ordered again.
  begin_attack_action(1, 0, -1, 21);  // combat starts instead
  EXPECT_TRUE(in_combat());
  EXPECT_EQ(a.attacked_this_turn, 0);
  EXPECT_NE(a.anim.type, 3);
  // Points are set afresh so that the refusal below is measured from a known amount. The energy of
  // 3 is under the cost of 5.
  a.action_points = 20000;
  a.energy = 3;
  message_watch watch;
  begin_attack_action(1, 0, -1, 21);
  EXPECT_EQ(watch.lines().at(0), "Use Ability: Not enough spell energy.");
  EXPECT_EQ(a.action_points, 20000);
  a.energy = 20;
  // The same order with enough energy goes through and pays both costs: 20 - 5 = 15 energy and
  // 20000 - 9000 = 11000 action points.
  begin_attack_action(1, 0, -1, 21);
  EXPECT_EQ(a.energy, 15);
  EXPECT_EQ(a.action_points, 11000);
  EXPECT_EQ(a.anim.type, 3);
}

TEST_F(Attacks, AWeaponOutOfChargesReloadsOrEndsTheTurn) {
  constexpr int16_t crossbow = 40, bolts = 41;
  scen_library.item_types[crossbow].it_variety = item_variety_weapon;
  scen_library.item_types[crossbow].it_charges = 6;
  scen_library.item_types[crossbow].it_ability = arrow_ability;
  scen_library.item_types[bolts].it_variety = item_variety_ammunition;
  scen_library.item_types[bolts].it_ability = arrow_ability;
  scen_library.item_types[bolts].it_charges = 10;
  pair(archer_type, 200, 0);
  creature_record& a = creatures[0];
  a.attitude = 0;
  a.items[0] = make_test_item(crossbow);
  // The weapon starts empty, so the first shot has to reload. One unit of the ammunition stack
  // fills it to its 6 charges, and the shot takes one of them.
  a.items[0].charges = 0;
  a.items[20] = make_test_item(bolts);
  a.items[20].charges = 2;
  a.number_of_ability_being_used = arrow_ability;
  message_watch watch;
  begin_attack_action(0, 0, -1, 21);
  EXPECT_EQ(watch.lines().at(0), "Fire Weapon: You reload.");
  EXPECT_EQ(a.items[0].charges, 5) << "refilled to 6, one used at once";
  EXPECT_EQ(a.items[20].charges, 1);
  a.items[0].charges = 0;
  a.items[20] = item_record();
  a.action_points = 20000;
  // The first shot left the creature in the attack pose. Without this reset the last check would
  // fail even though no second shot was fired.
  reset_anim_to_idle(a.anim);
  // A second watch collects the messages of this attempt, so its first line is not the reload
  // message from before.
  message_watch out;
  begin_attack_action(0, 0, -1, 21);
  EXPECT_EQ(out.lines().at(0), "Fire Weapon: Out of ammo.");
  EXPECT_EQ(a.action_points, 0) << "the turn ends";
  EXPECT_NE(a.anim.type, 3);
}

TEST_F(Attacks, AVolleyFansOutOverEnemiesNearTheTarget) {
  // Three is the upper limit for the volley. The missiles go to different enemies, so a lone
  // target draws one missile and the target with two others draws three.
  ability(arrow_ability).ab_num_of_missiles = 3;
  const struct {
    int others;
    int fired;
  } cases[] = {{0, 1}, {2, 3}};
  for (const auto& k : cases) {
    clear_all_missiles();
    pair(archer_type, 600);
    creatures[20].attitude = 10;
    creatures[21].attitude = 3;
    for (int16_t i = 0; i < k.others; i++) put(int16_t(22 + i), hostile_type, 3300, 2560 + 200 * (i + 1), 3);
    creatures[20].number_of_ability_being_used = arrow_ability;
    creatures[20].attack_in_use = 1;
    fire_missile_volley(20);
    EXPECT_EQ(missiles_in_flight(), k.fired) << k.others;
    if (k.fired == 3) {
      // The first missile must face its own target point, which is the direction that the fan
      // starts from.
      const int d0 = direction_between(creatures[20].position.point, missiles[0].target_point);
      EXPECT_EQ(missiles[1].target, 22);
      EXPECT_EQ(missiles[2].target, 23);
      EXPECT_EQ(missiles[0].shooter, 20);
      EXPECT_EQ(missiles[0].position.direction, d0);
    }
    // Clears the extra enemies so that they can't draw missiles in a later pass. Their slot
    // numbers are then set again to match their places in the array.
    construct_creature(creatures[22]);
    construct_creature(creatures[23]);
    creatures[22].number = 22;
    creatures[23].number = 23;
  }
}

TEST_F(Attacks, ARainAbilityAddsEightFallingMissiles) {
  // Adding 1000 to the projectile number marks the ability as a rain. The volley sends its one
  // missile at the lone target and eight more fall, which makes 9.
  ability(arrow_ability).ab_missile_type_fired = 1000 + arrow_projectile;
  pair(archer_type, 600);
  creatures[20].number_of_ability_being_used = arrow_ability;
  creatures[20].attack_in_use = 1;
  fire_missile_volley(20);
  EXPECT_EQ(missiles_in_flight(), 9);
}

TEST_F(Attacks, WalkingNextToATargetTakesTheNearestStandableSpot) {
  creature_record& t = put(21, hostile_type, 256, 256, 3);
  (void)t;
  // Spots around the box (256, 256)-(320, 320) for a 64-wide walker, in
  // order: (256, 192), (192, 192), (192, 256), (192, 320), (256, 320),
  // (320, 320), (320, 256), (320, 192).
  creature_record& w = put(20, hostile_type, 400, 100, 10);
  // From (400, 100) the spot (320, 192) is about 122 units away, nearer than the others in the
  // list.
  ASSERT_TRUE(move_next_to_target(20, 21));
  EXPECT_EQ(w.goals[0].x, 320);
  EXPECT_EQ(w.goals[0].y, 192);
  blockage_test::place_object(0, 5, blockage_test::rect(320, 192, 384, 256), 2);
  // The object was placed directly, so the zone's walking data must be rebuilt before the spot
  // counts as blocked. The next choice is close: (256, 192) lies about 171 units away and (320,
  // 256) about 175.
  walking_test::rebuild_whole_zone();
  // Putting the walker back at its start drops the goal from the first search.
  creature_record& w2 = put(20, hostile_type, 400, 100, 10);
  ASSERT_TRUE(move_next_to_target(20, 21));
  EXPECT_EQ(w2.goals[0].x, 256) << "a spot where it cannot stand is skipped";
  EXPECT_EQ(w2.goals[0].y, 192);
}

TEST_F(Attacks, AttackingANeutralProvokesIt) {
  party.current_zone_num = 2;
  // The crime level is kept per zone, so the zone number set above decides which entry rises. The
  // attacked creature goes from attitude 2 to 10.
  party.crime_level[2] = 0;
  put(1, hostile_type, 2560, 2560, 1);
  creature_record& n = put(21, hostile_type, 2700, 2560, 2);
  provoke_attacked_creature(1, 21);
  EXPECT_EQ(party.crime_level[2], 5);
  EXPECT_EQ(n.attitude, 10);
  provoke_attacked_creature(1, 5);  // party slots are never provoked
}

TEST_F(Attacks, AbilitiesAskForTheirTargets) {
  const struct {
    int16_t kind;
    int16_t mode;
    const char* line;
  } cases[] = {
      {2, mode_target_any, "Arrow: Select target (or hit Escape to cancel)."},
      {11, mode_target_friend, "Arrow: Select friendly character (or hit Escape to cancel)."},
      {10, 0, "Arrow: Can't use this ability in Combat mode."},
  };
  // The ability's name is the prefix of the messages, so it has to be set before the lines can be
  // compared.
  std::snprintf(ability(arrow_ability).ab_name, sizeof ability(arrow_ability).ab_name, "Arrow");
  for (const auto& k : cases) {
    // The first two cases leave a targeting mode open. It is cleared so that each case starts with
    // no prompt, and the refused third one can show that the mode stays 0.
    game_mode = 0;
    ability(arrow_ability).ab_abil_type = k.kind;
    message_watch watch;
    start_using_ability(0, 1, arrow_ability, -1);
    EXPECT_EQ(game_mode, k.mode) << k.kind;
    EXPECT_EQ(watch.lines().at(0), k.line);
  }
}

TEST_F(Attacks, OffScreenFightsAreSettledAtOnce) {
  // With no tile in view, the fight counts as unseen. The attack is then worked out within the
  // call, which is why the target already names its attacker without an attack pose or a missile.
  for (auto& row : visible_grid)
    for (auto& cell : row) cell = 0;
  creature_record& a = put(20, hostile_type, 8000, 8000, 10);
  a.level = 5;
  creature_record& d = put(21, hostile_type, 8100, 8000, 12);
  d.level = 4;
  d.health = 90;
  a.target = 21;
  perform_ai_attack(20);
  EXPECT_EQ(d.act_at_dist, 1);
  EXPECT_EQ(d.last_attacker, 20);
  EXPECT_NE(a.anim.type, 3) << "no pose for a fight nobody sees";
}

}  // namespace

// Resolving attacks: the roll to hit at its bounds, parries, the attack value
// formula, each effect type, blasts and areas on a fixture zone, and an
// object as a target. Every roll comes from a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "attack_test_support.h"
#include "core/modes.h"
#include "core/party.h"
#include "creatures/attack_rolls.h"
#include "creatures/attacks.h"
#include "creatures/damage.h"
#include "script/functions.h"

using namespace attack_test;

namespace {

constexpr int16_t spell_ability = 22;

struct AttackRolls : attack_world {
  void SetUp() override {
    attack_world::SetUp();
    screen_mode = screen_combat;
  }
  void TearDown() override {
    screen_mode = screen_exploring;
    attack_world::TearDown();
  }
  // Attacker 20 with its attack slot 0 under way against 21, 40 units apart.
  static void duel(int16_t accuracy) {
    ability(strike_ability).ab_accuracy_adjust = accuracy;
    creature_record& a = put(20, hostile_type, 2560, 2560, 10);
    a.attack_in_use = 0;
    a.number_of_ability_being_used = strike_ability;
    a.target = 21;
    put(21, hostile_type, 2560 + 104, 2560, 3).health = 60;
  }
  static bool contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
};

// A chance of 1 still hits on a roll of 6 or less; 95 and more always hits.
TEST_F(AttackRolls, HitChancesAtTheirBounds) {
  const struct {
    int16_t accuracy;
    int16_t chance;
    int bound;  // hits when the roll of 1-100 is at most this
  } cases[] = {{-500, 1, 6}, {500, 95, 100}};
  for (const auto& k : cases) {
    int hits = 0, rolls_in_bound = 0;
    for (int32_t seed = 1; seed <= 200; seed++) {
      duel(k.accuracy);
      const int16_t chance = std::max<int16_t>(1, get_attack_value(20, 21, 0));
      if (k.chance == 1) {
        ASSERT_EQ(chance, 1);
      } else {
        ASSERT_GE(chance, 95);
      }
      seed_random(seed);
      const int roll = random_range(1, 1, 100);
      seed_random(seed);
      resolve_attack(20);
      const bool hit = creatures[21].health < 60;
      EXPECT_EQ(hit, roll <= k.bound) << "seed " << seed << " roll " << roll;
      hits += hit;
      rolls_in_bound += roll <= k.bound;
    }
    EXPECT_EQ(hits, rolls_in_bound);
    EXPECT_GT(hits, 0);
  }
}

TEST_F(AttackRolls, ParryIsHeldToFiftyPercent) {
  bool parried = false;
  for (int32_t seed = 1; seed <= 100 && !parried; seed++) {
    duel(500);
    creatures[21].statistics[7] = 30;
    seed_random(seed);
    message_watch watch;
    resolve_attack(20);
    parried = contains(watch.lines(), "  C21 parries the attack. (50%)");
    if (parried) {
      EXPECT_EQ(creatures[21].health, 60) << "a parried blow does nothing";
    }
  }
  EXPECT_TRUE(parried);
}

TEST_F(AttackRolls, TheAttackValueFormula) {
  set_slot(0, 0, strike_ability);
  creature_type(0).cr_abil[0].abil_level = 6;
  struct row {
    int16_t blessing;
    int16_t dice;
  };
  const row rows[] = {{0, 6}, {-3, 3}, {2, 10}};  // a curse keeps half, not 6 - 4
  for (const row& r : rows) {
    creature_record& m = put(0, 0, 2048, 2048, 0);
    m.attack_in_use = 0;
    m.number_of_ability_being_used = strike_ability;
    m.status_levels[status_blessed] = r.blessing;
    EXPECT_EQ(get_attack_value(0, 21, 1), r.dice) << r.blessing;
  }
  duel(-500);
  party.difficulty = 3;
  EXPECT_EQ(get_attack_value(20, 21, 0), 20) << "hostile attackers at difficulty 3 hit 20 at least";
  party.difficulty = 2;
  EXPECT_EQ(get_attack_value(20, 21, 0), 10);
  party.difficulty = 1;
  creatures[20].number_of_ability_being_used = -1;
  message_watch watch;
  EXPECT_EQ(get_attack_value(20, 21, 0), 0);
  EXPECT_EQ(watch.lines().at(0), "Error: number_of_ability_being_used not set.");
}

// Each effect type on a creature: what changes, level 4, effect 6 + 0 per level.
TEST_F(AttackRolls, EachEffectTypeOnACreature) {
  struct row {
    int16_t effect;
    int16_t status;  // the status that changes, -1 none
    int sign;        // +1 rises, -1 falls, 0 none
    int health;      // change of health direction
  };
  const row rows[] = {
      {0, -1, 0, -1},  {1, status_stunned, 1, 0},    {2, -1, 0, -1},
      {21, -1, 0, 1},  {22, status_poisoned, -1, 0}, {23, -1, 0, 1},
      {24, status_hasted, 1, 0}, {25, status_blessed, 1, 0}, {29, status_shielded, 1, 0},
      {32, status_poisoned, -1, 0}, {99, -1, 0, 0},
  };
  ability_type_record& a = ability(spell_ability);
  a.ab_abil_type = 11;
  a.ab_effect_base = 6;
  a.ab_effect_per_level = 0;
  a.ab_stunning_chance = -1;
  for (const row& r : rows) {
    a.ab_effect_type = r.effect;
    creature_record& d = put(21, hostile_type, 2600, 2560, 3);
    d.health = 60;
    d.status_levels[status_poisoned] = 10;
    const int16_t before = r.status >= 0 ? d.status_levels[r.status] : 0;
    apply_ability_effect(spell_ability, 4, 21, 0);
    if (r.status >= 0) {
      const int change = d.status_levels[r.status] - before;
      EXPECT_EQ(change > 0 ? 1 : change < 0 ? -1 : 0, r.sign) << "effect " << r.effect;
    }
    const int dh = d.health - 60;
    EXPECT_EQ(dh > 0 ? 1 : dh < 0 ? -1 : 0, r.health) << "effect " << r.effect;
  }
  a.ab_effect_type = 28;
  creature_record& d = put(21, hostile_type, 2600, 2560, 3);
  d.energy = 0;
  d.max_energy = 100;
  apply_ability_effect(spell_ability, 4, 21, 0);
  EXPECT_EQ(d.energy, 18) << "three times the value";
  a.ab_effect_type = 30;
  d.resistances[7] = 90;
  apply_ability_effect(spell_ability, 4, 21, 0);
  EXPECT_LE(d.status_levels[status_hasted], 0) << "a mind that resists is slowed, not charmed";
  EXPECT_EQ(d.status_levels[status_charmed], 0);
}

TEST_F(AttackRolls, HostileAbilitiesTurnHelpfulStatusesAround) {
  ability_type_record& a = ability(spell_ability);
  a.ab_effect_type = 99;
  a.ab_status_effect = status_hasted;
  a.ab_status_effect_base = 3;
  a.ab_status_effect_per_level = 1;
  for (int16_t kind : {int16_t(2), int16_t(11)}) {
    a.ab_abil_type = kind;
    creature_record& d = put(21, hostile_type, 2600, 2560, 3);
    apply_ability_effect(spell_ability, 2, 21, 0);
    const int16_t level = d.status_levels[status_hasted];
    EXPECT_TRUE(kind < 10 ? level <= -3 : level >= 3) << kind << " gives " << level;
  }
}

// The unlocking effect on an object: its strength comes from the main
// character's Mechanics, and no creature record is read for the object.
TEST_F(AttackRolls, AnObjectAsATarget) {
  ability_type_record& a = ability(spell_ability);
  a.ab_abil_type = 11;
  a.ab_effect_type = 27;
  creatures[0].statistics[21] = 7;
  blockage_test::place_object(3, 5, blockage_test::rect(2600, 2560, 2664, 2624), 0);
  current_unlock_strength = 0;
  apply_ability_effect(spell_ability, 4, 1003, 0);
  EXPECT_EQ(current_unlock_strength, 15);
  a.ab_effect_type = 0;
  apply_ability_effect(spell_ability, 4, 1003, 0);  // harm on an object
  apply_ability_effect(spell_ability, 4, 1004, 0);  // an empty object slot: nothing
}

// Areas around the user: who is seen, who is within range, who is a friend.
TEST_F(AttackRolls, AreasOnAFixtureZone) {
  walking_test::draw_map(13, 8, {"#", "#", "#"});
  walking_test::rebuild_whole_zone();
  ability_type_record& a = ability(spell_ability);
  a.ab_effect_type = 21;  // heal, so that the touched ones show
  a.ab_effect_base = 5;
  a.ab_effect_per_level = 0;
  a.ab_range = 3;
  const struct {
    int16_t kind;
    bool friend_near, enemy_near, behind_wall, far_away;
  } cases[] = {
      {22, true, false, false, false},
      {23, false, true, false, false},
      {24, true, true, false, false},
  };
  for (const auto& k : cases) {
    a.ab_abil_type = k.kind;
    creature_record& user = put(20, hostile_type, 12 * 256, 9 * 256, 10);
    user.attack_in_use = -1;
    user.number_of_ability_being_used = spell_ability;
    put(21, hostile_type, 12 * 256, 10 * 256, 10).health = 40;  // a friend beside it
    put(22, hostile_type, 11 * 256, 9 * 256, 3).health = 40;    // an enemy beside it
    put(23, hostile_type, 14 * 256, 9 * 256, 10).health = 40;   // a friend behind the wall
    put(24, hostile_type, 12 * 256, 14 * 256, 10).health = 40;  // a friend out of range
    resolve_attack(20);
    EXPECT_EQ(creatures[21].health > 40, k.friend_near) << k.kind;
    EXPECT_EQ(creatures[22].health > 40, k.enemy_near) << k.kind;
    EXPECT_EQ(creatures[23].health > 40, k.behind_wall) << k.kind;
    EXPECT_EQ(creatures[24].health > 40, k.far_away) << k.kind;
    if (k.kind == 23) {
      EXPECT_EQ(creatures[22].last_attacker, 20);
    }
  }
}

// A blast hits the attacker's enemies around the target that the target sees,
// even behind a wall from the attacker, and rains missiles on it.
TEST_F(AttackRolls, ABlastOnAFixtureZone) {
  walking_test::draw_map(14, 7, {"#", "#", "#", "#"});
  walking_test::rebuild_whole_zone();
  ability_type_record& a = ability(spell_ability);
  a.ab_abil_type = 4;
  a.ab_effect_type = 0;
  a.ab_effect_base = 5;
  a.ab_effect_per_level = 0;
  a.ab_missile_type_fired = arrow_projectile;
  scen_library_2.projectile_types[arrow_projectile].proj_flight_type = 3;
  creature_record& user = put(20, hostile_type, 12 * 256, 9 * 256, 10);
  user.number_of_ability_being_used = spell_ability;
  user.target = 21;
  put(21, hostile_type, 16 * 256, 9 * 256, 3).health = 60;  // the target
  put(22, hostile_type, 16 * 256, 10 * 256, 3).health = 60;  // its neighbour, an enemy too
  put(23, hostile_type, 16 * 256, 11 * 256, 10).health = 60;  // a friend of the attacker
  resolve_attack(20);
  EXPECT_LT(creatures[21].health, 60);
  EXPECT_LT(creatures[22].health, 60);
  EXPECT_EQ(creatures[23].health, 60);
  EXPECT_EQ(creatures[22].last_attacker, 20);
  int falling = 0;
  for (const missile_record& m : missiles) falling += missile_exists(m);
  EXPECT_GT(falling, 30);
  EXPECT_LE(falling, 50);
}

}  // namespace

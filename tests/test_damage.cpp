/*
 * Checks how a creature's record changes when it is hurt, healed, given a status, worn down by
 * upkeep or removed. Each test puts creatures into numbered slots of the world that combat_world
 * builds, calls the rule functions and then compares the record, the party or the printed lines
 * with exact values. Slot 0 holds the main character and slot 9 usually the foe. Slots and message
 * area are shared state, so a loop over a case table sets the slot up again for each case.
 */
#include <gtest/gtest.h>

#include "core/party.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "core/groups.h"
#include "creatures/statistics.h"
#include "combat_test_support.h"
#include "script/script_instances.h"

using combat_test::printed;
using combat_test::was_printed;

namespace {

struct Damage : combat_world {};

}  // namespace

// The wanted figure is the percentage of a hit that gets through, so 100 means no protection.
// Protections multiply rather than add: two pieces of 50 leave half of a half, 25, where a sum
// would leave nothing. Against magic the same 50 counts as 25 and leaves 75.
TEST_F(Damage, ProtectionPercentages) {
  item_type_record& mail = scen_library.item_types[5];
  mail.it_protection = 50;
  item_type_record& charm = scen_library.item_types[6];
  charm.it_stats_to_affect[0] = 200;
  charm.it_stats_addition[0] = 150;  // more than all: held to 100 for its step
  struct {
    const char* what;
    int16_t items[2];
    int16_t type;
    int16_t luck, strength, essence_shield;
    int16_t want;
  } cases[] = {
      {"no protection", {-1, -1}, damage_physical, 0, 0, 0, 100},
      {"armour in full", {5, -1}, damage_physical, 0, 0, 0, 50},
      {"half against magic", {5, -1}, damage_magical, 0, 0, 0, 75},
      {"none against poison", {5, -1}, damage_poison, 0, 0, 0, 100},
      {"two pieces one after the other", {5, 5}, damage_physical, 0, 0, 0, 25},
      {"luck", {-1, -1}, damage_fire, 20, 0, 0, 80},
      {"strength against stunning", {-1, -1}, damage_stunning, 0, 10, 0, 70},
      {"essence shield", {-1, -1}, damage_physical, 0, 0, 30, 80},
      {"essence shield not against poison", {-1, -1}, damage_poison, 0, 0, 30, 100},
      {"never below a tenth", {6, -1}, damage_physical, 0, 0, 0, 10},
  };
  for (const auto& k : cases) {
    creature_record& c = occupy(0, 44, 0, "Avra");
    // All ten items are emptied first, since armour left from the case before would lower this
    // figure. An item number of -1 then leaves its slot empty.
    for (int i = 0; i < 10; i++) construct_item(c.items[i]);
    for (int i = 0; i < 2; i++)
      if (k.items[i] >= 0) c.items[1 + i] = make_test_item(k.items[i]);
    c.statistics[stat_luck] = k.luck;
    c.statistics[stat_strength] = k.strength;
    c.status_levels[status_essence_shield] = k.essence_shield;
    EXPECT_EQ(get_damage_percent(c, k.type), k.want) << k.what;
  }
}

// With no protection every point gets through, so these are exact.
TEST_F(Damage, DamageByTypeSideAndStatus) {
  // Targets start with 50 health. One level of shield turns 10 points into 8 and reports 2
  // blocked; a level of -1 turns 8 into 10. Difficulty scales what the party's side takes: 10
  // doubles to 20 at difficulty 3 and 12 drops to 9 at difficulty 0, while a monster at difficulty
  // 3 still takes 10.
  struct {
    const char* what;
    int16_t attitude, difficulty, shield, amount, type;
    int16_t health_after;
    const char* line;
  } cases[] = {
      {"plain", 10, 1, 0, 10, damage_physical, 40,
       "Grub takes 10 points of physical damage. (0 blocked.)"},
      {"shielded", 10, 1, 1, 10, damage_physical, 42,
       "Grub takes 8 points of physical damage. (2 blocked.)"},
      {"weakened", 10, 1, -1, 8, damage_fire, 40,
       "Grub takes 10 points of fire damage. (0 resisted.)"},
      {"the party on torment", 1, 3, 0, 10, damage_cold, 30,
       "Grub takes 20 points of cold damage. (0 resisted.)"},
      {"the party on casual", 1, 0, 0, 12, damage_acid, 41,
       "Grub takes 9 points of acid damage. (0 resisted.)"},
      {"monsters are not scaled", 10, 3, 0, 10, damage_magical, 40,
       "Grub takes 10 points of magical damage. (0 resisted.)"},
      {"disruption hurts only its kind", 10, 1, 0, 10, damage_disruption, 50,
       "Grub takes no damage."},
  };
  for (const auto& k : cases) {
    clear_message_area();
    party.difficulty = k.difficulty;
    creature_record& c = stand(9, k.attitude, "Grub", 10, 10);
    stand(0, 0, "Avra", 11, 10);
    c.status_levels[status_shielded] = k.shield;
    damage_creature(c, k.amount, k.type, 0, false, true);
    EXPECT_EQ(c.health, k.health_after) << k.what;
    EXPECT_TRUE(was_printed(k.line)) << k.what << "\n" << printed();
  }
}

TEST_F(Damage, DeathAtZeroAndBelow) {
  stand(0, 0, "Avra", 11, 10);
  creature_record& c = stand(9, 10, "Grub", 10, 10, 10);
  damage_creature(c, 10, damage_physical, 0, false, true);
  EXPECT_FALSE(creature_exists(c)) << "exactly its health kills; without a death animation it goes at once";
  EXPECT_TRUE(was_printed("Grub takes 10 points of damage."));

  // 5 health less 10 would be -5, but an unkillable creature is held at 1 and keeps its slot.
  creature_record& tough = stand(10, 10, "Boss", 10, 12, 5);
  tough.unkillable = 1;
  damage_creature(tough, 10, damage_physical, 0, false, true);
  EXPECT_EQ(tough.health, 1);
  EXPECT_TRUE(creature_exists(tough));

  creature_record& d = stand(11, 10, "Dying", 10, 14, 30);
  // Health -1 marks a creature that is dying but still in its slot. A further hit would make it
  // -11 and lose the mark.
  d.health = -1;
  damage_creature(d, 10, damage_physical, 0, false, true);
  EXPECT_EQ(d.health, -1) << "a dying creature takes no more damage";

  clear_message_area();
  creature_record& e = stand(12, 10, "Odd", 10, 16, 30);
  damage_creature(e, 10, 12, 0, false, true);
  EXPECT_EQ(e.health, 30);
  EXPECT_TRUE(was_printed("Error: Damage type out of bounds."));
}

TEST_F(Damage, TheDeathAnimationKeepsTheCreatureUntilItEnds) {
  const int16_t t = 3;
  // Grub is built on creature type 10. Giving that type's template frames in group 3 supplies a
  // death animation, which decides between keeping the creature for a while and removing it at
  // once.
  scen_library.creature_types[10].cr_graphic.template_num = t;
  scen_library.graphic_templates[t].tmp_num_icons[3] = 6;
  stand(0, 0, "Avra", 11, 10);
  creature_record& c = stand(9, 10, "Grub", 10, 10, 10);
  selected_chars[0] = 9;
  damage_creature(c, 30, damage_physical, 0, false, true);
  EXPECT_TRUE(creature_exists(c));
  EXPECT_EQ(c.anim.type, 5);
  EXPECT_EQ(c.health, -1);
  EXPECT_FALSE(is_selected(9)) << "the dying leave the selection";
  // Healing, energy and blessings must all leave the dying mark alone; otherwise a creature could
  // come back to life in the middle of its death animation.
  heal_creature(c, 20, true);
  restore_energy_essence(c, 5, 5, true);
  add_status_effect(c, 5, status_blessed, true, 0);
  EXPECT_EQ(c.health, -1) << "a dying creature is not healed";
  EXPECT_EQ(c.status_levels[status_blessed], 0);
}

TEST_F(Damage, StunChance) {
  stand(0, 0, "Avra", 11, 10);
  int stunned_at_zero = 0, stunned_at_hundred = 0;
  // Fifty seeds give fifty different rolls, so a chance that is only close to 0 or 100 would
  // probably show. 200 health outlasts both hits, and the stun is cleared between them so that
  // each count sees one hit.
  for (int i = 0; i < 50; i++) {
    seed_random(i);
    creature_record& c = stand(9, 10, "Grub", 10, 10, 200);
    c.status_levels[status_stunned] = 0;
    damage_creature(c, 30, damage_physical, 0, false, false);
    stunned_at_zero += c.status_levels[status_stunned] > 0;
    c.status_levels[status_stunned] = 0;
    damage_creature(c, 30, damage_physical, 100, false, false);
    stunned_at_hundred += c.status_levels[status_stunned] > 0;
  }
  EXPECT_EQ(stunned_at_zero, 0) << "no stun chance never stuns";
  EXPECT_EQ(stunned_at_hundred, 50);
}

// Levels add up and are then held to a range that depends on the status: 30 and 30 stop at 40,
// charm stops at 4, and poison at 2 less 5 stops at 0. Blessed and shielded may go below 0, where
// they print as cursed and weakened. The line is printed even when a charm already at 4 doesn't
// move.
TEST_F(Damage, StatusMessagesAndLimits) {
  struct {
    const char* what;
    int16_t status, amount, strength, before;
    int16_t want;
    const char* line;
  } cases[] = {
      {"charm held at 4", status_charmed, 20, 100, 0, 4, "Grub has been charmed."},
      {"a second charm stays at 4", status_charmed, 20, 100, 4, 4, "Grub has been charmed."},
      {"lightning held at 8", status_lightning_aura, 15, 0, 0, 8,
       "Grub is surrounded by a cloud of searing lightning."},
      {"a curse", status_blessed, -3, 0, 0, -3, "Grub is cursed."},
      {"weakened", status_shielded, -2, 0, 0, -2, "Grub is weakened."},
      {"blessed", status_blessed, 5, 0, 0, 5, "Grub is blessed."},
      {"poison can't go below 0", status_poisoned, -5, 0, 2, 0, ""},
      {"one point on nothing does nothing", status_acid, 1, 0, 0, 0, ""},
      {"held to 40", status_blessed, 30, 0, 30, 40, "Grub is blessed."},
  };
  stand(0, 0, "Avra", 11, 10);
  for (const auto& k : cases) {
    clear_message_area();
    creature_record& c = stand(9, 10, "Grub", 10, 10);
    c.status_levels[k.status] = k.before;
    add_status_effect(c, k.amount, k.status, true, k.strength);
    EXPECT_EQ(c.status_levels[k.status], k.want) << k.what;
    if (*k.line) {
      EXPECT_TRUE(was_printed(k.line)) << k.what << "\n" << printed();
    }
  }
  clear_message_area();
  add_status_effect(creatures[9], 1, 24, true, 0);
  EXPECT_TRUE(was_printed("Error: Status type out of range."));
}

TEST_F(Damage, TheMainCharacterIsImmuneToMindEffects) {
  struct {
    int16_t type, status;
    const char* line;
  } cases[] = {
      {44, status_charmed, "You resist the charm effect. Lifebringers are immune."},
      {0, status_terrified, "You resist the fear effect. Rivaduz are immune."},
      {47, status_dazed, "You resist the dazing effect. Lifebringers are immune."},
  };
  for (const auto& k : cases) {
    clear_message_area();
    creature_record& c = occupy(0, k.type, 0, "Avra");
    c.health = 50;
    add_status_effect(c, 5, k.status, true, 0);
    EXPECT_EQ(c.status_levels[k.status], 0);
    EXPECT_TRUE(was_printed(k.line)) << printed();
  }
}

TEST_F(Damage, MindshieldAuraProtectsThePartyOnly) {
  creature_record& main = stand(0, 0, "Avra", 10, 10);
  main.type = 44;
  creature_record& pet = stand(1, 1, "Pyrel", 11, 10);
  // The aura is kept on the party, not on a creature, yet it covers the pet: 4 levels of charm
  // arrive as 3. The same 4 arrive whole on Grub.
  set_party_aura(status_mindshield, 5);
  add_status_effect(pet, 4, status_charmed, false, 100);
  EXPECT_EQ(pet.status_levels[status_charmed], 3) << "the aura takes a level away";

  creature_record& grub = stand(9, 10, "Grub", 12, 10);
  add_status_effect(grub, 4, status_charmed, false, 100);
  EXPECT_EQ(grub.status_levels[status_charmed], 4);

  party.party_aura_type = party.party_aura_rounds = 0;
  add_status_effect(grub, 5, status_protection_aura, false, 0);
  EXPECT_EQ(party.party_aura_type, 0) << "a monster's aura is never the party's";
  add_status_effect(pet, 5, status_protection_aura, false, 0);
  EXPECT_EQ(party.party_aura_type, status_protection_aura);
}

TEST_F(Damage, EssenceBlessingsReplaceEachOther) {
  stand(0, 0, "Avra", 11, 10);
  creature_record& c = stand(9, 10, "Grub", 10, 10);
  scen_library.creature_types[10].cr_max_health = 40;
  // The maximum is derived from the type, so it must be recomputed after the type changes. Health
  // is then filled up to it, because only a full creature can show an infusion lifting health too
  // far.
  recompute_creature_maxima(c);
  c.health = c.max_health;
  add_status_effect(c, 10, status_essence_infusion, true, 0);
  const int16_t infused_max = c.max_health;
  EXPECT_GT(infused_max, 40);
  EXPECT_LE(c.health, c.max_health);
  add_status_effect(c, 10, status_essence_infusion, true, 0);
  EXPECT_LE(c.health, c.max_health) << "a second infusion never lifts health past the maximum";

  clear_message_area();
  add_status_effect(c, 7, status_essence_armor, true, 0);
  EXPECT_TRUE(was_printed("The Essence Infusion on Grub fades away.")) << printed();
  EXPECT_TRUE(was_printed("  (Each character can only have one Essence blessing at a time.)"));
  EXPECT_EQ(c.status_levels[status_essence_infusion], 0);
  EXPECT_EQ(c.status_levels[status_essence_armor], 7);
  add_status_effect(c, 3, status_essence_armor, true, 0);
  EXPECT_EQ(c.status_levels[status_essence_armor], 3) << "the new level, not a sum";
}

TEST_F(Damage, UpkeepWearsOffAndHurts) {
  stand(0, 0, "Avra", 10, 10);
  creature_record& c = stand(9, 10, "Grub", 11, 10, 500);
  c.status_levels[status_blessed] = 3;
  c.status_levels[status_essence_shield] = 5;
  c.status_levels[status_poisoned] = 3;
  // One upkeep takes a level off both blessed and poison, and the poison hurts in the same call.
  run_creature_upkeep(c);
  EXPECT_EQ(c.status_levels[status_blessed], 2);
  EXPECT_EQ(c.status_levels[status_essence_shield], 5) << "essence blessings stay";
  EXPECT_EQ(c.status_levels[status_poisoned], 2);
  EXPECT_LT(c.health, 500);

  // Far from the party and out of its sight, poison runs out faster.
  creature_record& far = stand(10, 10, "Far", 40, 40, 500);
  // 15 falls to 4 in a single upkeep, a loss of 11 where Grub, next to the party, lost 1.
  far.status_levels[status_poisoned] = 15;
  run_creature_upkeep(far);
  EXPECT_EQ(far.status_levels[status_poisoned], 4);
}

TEST_F(Damage, DecayRemovesTheCreatureAndUpkeepStops) {
  creature_record& main = stand(0, 0, "Avra", 10, 10);
  creature_record& pet = stand(1, 1, "Pyrel", 11, 10, 5);
  // One level of decay is used up by the next upkeep, which then removes the pet. Poison and
  // regeneration are zeroed so that neither can play a part.
  pet.status_levels[status_decay] = 1;
  pet.status_levels[status_poisoned] = 0;
  pet.status_levels[status_regenerating] = 0;
  run_creature_upkeep(pet);
  EXPECT_FALSE(creature_exists(pet));
  EXPECT_TRUE(was_printed("Pyrel collapses and disintegrates.")) << printed();
  EXPECT_TRUE(creature_exists(main));
}

TEST_F(Damage, ExperienceByDeedAndLevel) {
  // The award is made as the foe is removed. An equal foe of level 4 pays 60, a boss twice that,
  // and two levels more pay 90. Summoned foes and those of attitude 3 are removed just the same
  // but pay 0.
  struct {
    const char* what;
    int16_t main_level, level, boss, summoned, attitude;
    uint16_t want;
  } cases[] = {
      {"a deed of the hero's level", 4, 4, 0, 0, 10, 60},
      {"a boss is worth more", 4, 4, 1, 0, 10, 120},
      {"a stronger foe", 4, 6, 0, 0, 10, 90},
      {"an easy foe counts as level 4", 10, 1, 0, 0, 10, 43},
      {"summoned foes give nothing", 4, 4, 0, 1, 10, 0},
      {"friends give nothing", 4, 4, 0, 0, 3, 0},
  };
  for (const auto& k : cases) {
    creature_record& main = stand(0, 0, "Avra", 10, 10);
    main.level = k.main_level;
    main.experience = 0;
    creature_record& foe = stand(9, k.attitude, "Grub", 12, 10);
    foe.level = k.level;
    foe.boss_level = k.boss;
    foe.summon_level = k.summoned;
    remove_dead_creature(foe, false);
    EXPECT_FALSE(creature_exists(foe)) << k.what;
    EXPECT_EQ(main.experience, k.want) << k.what;
  }
}

TEST_F(Damage, AwardsAreHeldToTheirRange) {
  creature_record& main = stand(0, 0, "Avra", 10, 10);
  main.level = 1;
  // Twice 30000 is 60000, past the 32767 an int16_t can hold, so a signed 16-bit sum would come
  // out negative.
  award_experience(30000, 100, false);
  EXPECT_GT(main.experience, 30000u) << "a doubled award must not wrap negative";
  main.level = 20;
  // Type and bonus bring 30000 each, and the sum must stop at 32767 rather than wrap.
  main.max_health_bonus = 30000;
  scen_library.creature_types[10].cr_max_health = 30000;
  recompute_creature_maxima(main);
  EXPECT_EQ(main.max_health, 32767);
}

TEST_F(Damage, RemovalEmptiesEveryTableOfTheSlot) {
  creature_record& main = stand(0, 0, "Avra", 10, 10);
  (void)main;
  // Grub is entered in the selection, in group 3, as the owner of an AI script and as the owner of
  // a running effect. An entry left behind would apply to the next creature that takes slot 9.
  creature_record& c = stand(9, 10, "Grub", 12, 10);
  selected_chars[0] = 9;
  add_char_to_group(9, 3);
  creature_ais[9] = new_ai_script();
  creature_ais[9]->owner = 9;
  start_sfx(active_sfx[4], 1000, 9, 0, 0, 0, "hi", 10, 0);
  remove_dead_creature(c, true);
  EXPECT_FALSE(creature_exists(c));
  EXPECT_FALSE(is_selected(9));
  EXPECT_FALSE(char_in_group(9, 3));
  EXPECT_EQ(creature_ais[9], nullptr);
  EXPECT_EQ(active_sfx[4].owner, -1);
  remove_dead_creature(c, true);  // a second removal of an empty slot does nothing
  EXPECT_FALSE(creature_exists(c));
}

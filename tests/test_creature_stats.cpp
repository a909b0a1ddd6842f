/*
 * Checks how a creature's numbers are worked out and changed: statistics with item bonuses, pool
 * maxima, level-ups, shared experience, essence cost, the displayed health and the screen box. A
 * test fills slots of the shared creatures table with occupy, writes item and creature types
 * straight into the scenario libraries, calls the function under test and compares the record
 * afterwards. Slot 0 with attitude 0 stands for the main character, and item bonuses and awards
 * depend on its being there. Since the tables are global, tests that need a clean world between
 * cases call SetUp again by hand.
 */
#include <gtest/gtest.h>

#include "draw/screen_particles.h"
#include "core/items.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/statistics.h"
#include "creature_test_support.h"

namespace {

// Adds nothing to creature_world. Googletest takes the suite name from the fixture, so a type of
// its own groups these tests as CreatureStats.
struct CreatureStats : creature_world {};

}  // namespace

TEST_F(CreatureStats, GetStatOutsideTheTableReadsOne) {
  creature_record& c = occupy(0, 44, 0, "Avra");
  // The 7 tells a real lookup from the fallback: the indexes -1 and 100, one on either side of the
  // table, must give 1, and index 0 must not.
  c.statistics[0] = 7;
  EXPECT_EQ(get_stat(c, -1), 1);
  EXPECT_EQ(get_stat(c, 100), 1);
  EXPECT_EQ(get_stat(c, 0), 7);
}

TEST_F(CreatureStats, ItemBonusesReachTheStatistic) {
  // An item bonus is a pair under one index, the statistic it touches and the amount added to it.
  item_type_record& ring = scen_library.item_types[5];
  ring.it_stats_to_affect[0] = 0;
  ring.it_stats_addition[0] = 3;
  item_type_record& curse = scen_library.item_types[6];
  curse.it_stats_to_affect[0] = 1;
  curse.it_stats_addition[0] = -10;
  // The pet arrays are separate from the wearer's own, and this pair sits at index 1, so a lookup
  // that stopped at the first pair would miss it.
  item_type_record& collar = scen_library.item_types[7];
  collar.it_pet_stats_to_affect[1] = 0;
  collar.it_pet_stats_addition[1] = 2;

  creature_record& main = occupy(0, 44, 0, "Avra");
  creature_record& pet = occupy(1, 10, 3, "Pyrel");
  main.statistics[0] = pet.statistics[0] = 5;
  main.statistics[1] = 4;

  main.items[2] = make_test_item(5);
  EXPECT_EQ(get_stat(main, 0), 8);
  // The ring is replaced, not joined, by the curse. Statistic 1 becomes 4 - 10 = -6, which must
  // come back as 0 and not as a negative number.
  main.items[2] = make_test_item(6);
  EXPECT_EQ(get_stat(main, 1), 0) << "a bonus below the statistic reads 0";

  main.items[2] = make_test_item(5);
  // Slot 20 belongs to the pack and slot 2 is worn. The second ring is ignored at first, 5 + 3 =
  // 8, and counts once the type allows it, 5 + 3 + 3 = 11.
  main.items[20] = make_test_item(5);
  EXPECT_EQ(get_stat(main, 0), 8) << "a pack item works only when its type says so";
  ring.it_abil_work_in_pack = 1;
  EXPECT_EQ(get_stat(main, 0), 11);

  // The collar is worn by the main character but raises the creation, 5 + 2 = 7. The wearer stays
  // at 11, so pet bonuses must not leak into its own statistics.
  main.items[3] = make_test_item(7);
  EXPECT_EQ(get_stat(pet, 0), 7) << "the main character's creation bonus";
  EXPECT_EQ(get_stat(main, 0), 11);

  // Attitude 3 in slot 0 leaves the table without a main character. The rings are still in place,
  // yet the bare 5 comes back.
  creatures[0].attitude = 3;  // no main character: no item counts
  EXPECT_EQ(get_stat(main, 0), 5);
}

TEST_F(CreatureStats, AugmentsAndTheContributionList) {
  item_type_record& armour = scen_library.item_types[8];
  armour.it_stats_to_affect[0] = 200;
  armour.it_stats_addition[0] = 20;
  creature_record& c = occupy(0, 44, 0, "Avra");
  // Of the three items with augment 1, those in slots 1 and 4 count and the one in slot 0 does
  // not, which gives 2. The armour's own ability in slot 0 still works.
  c.items[0] = make_test_item(8, 1);  // slot 0's augment is never counted
  c.items[1] = make_test_item(9, 1);
  c.items[4] = make_test_item(9, 1);
  c.items[5] = make_test_item(9, 2);
  EXPECT_EQ(count_equipped_augments(c, 1), 2);

  // The function returns the total and also lists the parts: 20 from the armour, then 10, which
  // matches two counted augments at 5 apiece entered as one sum. The zeroed third entry shows that
  // nothing more is written.
  int16_t list[5] = {};
  EXPECT_EQ(get_item_ability_bonus(c, 200, list, 5), 30);
  EXPECT_EQ(list[0], 20);
  EXPECT_EQ(list[1], 10);
  EXPECT_EQ(list[2], 0);
  // A list too short for the parts must not shorten the total: the sum stays 30 while just the
  // first part is stored. A null list with size 0 is accepted for callers who want the total
  // alone.
  int16_t one[1] = {};
  EXPECT_EQ(get_item_ability_bonus(c, 200, one, 1), 30);
  EXPECT_EQ(one[0], 20);
  EXPECT_EQ(get_item_ability_bonus(c, 206, nullptr, 0), 5) << "kind 2 protects from fire";
}

TEST_F(CreatureStats, AlterStatHoldsItsRange) {
  // The field count is passed on as the flag that records a raise in stat_gains; value and gains
  // are what must be found afterwards.
  struct stat_case {
    int16_t stat, start, amount;
    bool count;
    int16_t value, gains;
  };
  const stat_case cases[] = {
      {0, 1, -5, true, 1, 0},    // Strength never below 1
      {6, 29, 5, true, 30, 5},   // Quick Action held at 30, the gain counted whole
      {7, 3, -5, true, 0, 0},    // skills may reach 0
      {4, 10, 2, false, 12, 0},  // a raise not counted as a gain
      {3, 40, 1, true, 30, 1},   // a value written past 30 is pulled back
  };
  for (const stat_case& k : cases) {
    SCOPED_TRACE(testing::Message() << "stat " << k.stat << " from " << k.start);
    creature_record& c = occupy(0, 44, 0, "Avra");
    c.statistics[k.stat] = k.start;
    // Cleared by hand because the cases share slot 0 and k.gains is compared as an absolute
    // number.
    c.stat_gains[k.stat] = 0;
    alter_creature_stat(c, k.stat, k.amount, false, k.count);
    EXPECT_EQ(c.statistics[k.stat], k.value);
    EXPECT_EQ(c.stat_gains[k.stat], k.gains);
  }
}

TEST_F(CreatureStats, AlterStatAnnouncesAndRecomputes) {
  type(44).cr_max_health = 10;
  creature_record& c = occupy(0, 44, 0, "Avra");
  c.statistics[3] = 1;
  message_watch watch;
  // Four calls but two messages: a change of 0 and a statistic outside the table must stay silent.
  // The first call lifts Endurance from 1 to 3, and max_health has to follow without a separate
  // recompute.
  alter_creature_stat(c, 3, 2, true, true);
  alter_creature_stat(c, 0, -1, true, false);
  alter_creature_stat(c, 0, 0, true, false);
  alter_creature_stat(c, 100, 1, true, false);
  ASSERT_EQ(watch.lines().size(), 2u);
  EXPECT_EQ(watch.lines()[0], "Avra increases Endurance by 2.");
  EXPECT_EQ(watch.lines()[1], "Avra decreases Strength by 1.");
  EXPECT_EQ(watch.kinds()[0], message_notice);
  // Integer arithmetic, left to right: 2 x 4 x 7 / 8 is 7, so the expected maximum is 10 + 7 + 5 =
  // 22.
  EXPECT_EQ(c.max_health, 10 + 2 * 4 * 7 / 8 + 5);

  // Slot 9 was not occupied, so there is no creature to change and its statistic must stay 0.
  creature_record& empty = creatures[9];
  alter_creature_stat(empty, 0, 3, false, true);
  EXPECT_EQ(empty.statistics[0], 0);
}

TEST_F(CreatureStats, MaximaByClassLevelAndToughness) {
  struct maxima_case {
    const char* what;
    int16_t slot, type, attitude, level, endurance, intelligence, boss, difficulty;
    int16_t health, energy, essence;
  };
  // The plain monster has 10 + 5 x 10 / 2 = 35 health, and the rows after it vary one thing at a
  // time. Weak gives 35 / 2 = 17 with the fraction dropped, casual three quarters, 26, and torment
  // double, 70. Attitude 1 escapes the torment doubling while attitude 2 gets it, so the two kinds
  // of party member must not be merged.
  const maxima_case cases[] = {
      {"warrior main character", 0, 44, 0, 2, 5, 4, 0, 1, 35, 12, 10},
      {"binder main character", 0, 0, 0, 1, 3, 6, 0, 1, 20, 18, 12},
      {"envoy main character", 0, 6, 0, 3, 2, 2, 0, 1, 34, 14, 7},
      {"monster", 8, 100, 10, 4, 10, 0, 0, 1, 35, 0, 6},
      {"weak monster", 8, 100, 10, 4, 10, 0, -1, 1, 17, 0, 6},
      {"tough monster", 8, 100, 10, 4, 10, 0, 1, 1, 170, 0, 6},
      {"boss", 8, 100, 10, 4, 10, 0, 2, 1, 205, 0, 6},
      {"monster on casual", 8, 100, 10, 4, 10, 0, 0, 0, 26, 0, 6},
      {"monster on torment", 8, 100, 10, 4, 10, 0, 0, 3, 70, 0, 6},
      {"companion on torment", 2, 100, 1, 4, 10, 0, 0, 3, 35, 0, 6},
      {"creation on torment", 2, 100, 2, 4, 10, 0, 0, 3, 70, 0, 6},
      {"toughness is for monsters only", 2, 100, 2, 4, 10, 0, 2, 1, 35, 0, 6},
  };
  for (const maxima_case& k : cases) {
    SCOPED_TRACE(k.what);
    // Googletest runs SetUp once per test, so it is called here to keep one case's creatures and
    // settings out of the next.
    SetUp();
    type(k.type).cr_max_health = 10;
    party.difficulty = k.difficulty;
    // Must come before the creature under test: where k.slot is 0, the next call takes this slot
    // over with the type of the case.
    occupy(0, 44, 0, "Avra");  // a main character for the item bonuses
    creature_record& c = occupy(k.slot, k.type, k.attitude, "Someone", k.level);
    c.statistics[3] = k.endurance;
    c.statistics[2] = k.intelligence;
    c.boss_level = k.boss;
    // 1000 lies above each expected maximum, so a pool that is not cut down shows up at once, even
    // where the maximum is 0.
    c.health = c.energy = c.essence = 1000;
    recompute_creature_maxima(c);
    EXPECT_EQ(c.max_health, k.health);
    EXPECT_EQ(c.max_energy, k.energy);
    EXPECT_EQ(c.max_essence, k.essence);
    EXPECT_EQ(c.health, k.health) << "pools come down to the new maxima";
    EXPECT_EQ(c.energy, k.energy);
    EXPECT_EQ(c.essence, k.essence);
  }
}

TEST_F(CreatureStats, MaximaAddInfusionAndBonus) {
  type(100).cr_max_health = 10;
  creature_record& c = occupy(8, 100, 10, "Rat", 4);
  c.statistics[3] = 10;
  c.status_levels[status_essence_infusion] = 5;
  c.max_health_bonus = 100;
  // 20 is far below the new maximum of 35 + 4 + 5 + 25 + 100 = 169. Recomputing may lower a pool
  // but must not heal.
  c.health = 20;
  recompute_creature_maxima(c);
  EXPECT_EQ(c.max_health, 35 + 4 + 5 + 25 + 100);
  EXPECT_EQ(c.health, 20) << "health below the maximum stays";
}

TEST_F(CreatureStats, SkillPointCostByClass) {
  struct cost_case {
    int16_t type, stat, cost;
  };
  // The same statistic has a different price for different types: 9 costs 4 for type 44 and 1 for
  // type 45, and 12 costs 6 for type 48 and 3 for type 49. Statistic 100 is outside the table and
  // costs 0.
  const cost_case cases[] = {
      {44, 9, 4},  {44, 4, 1},  {44, 0, 4},  {3, 14, 5},  {45, 15, 6}, {45, 9, 1},
      {6, 19, 5},  {46, 16, 5}, {46, 7, 1},  {47, 5, 4},  {47, 18, 1}, {0, 8, 5},
      {48, 12, 6}, {48, 17, 2}, {49, 8, 5},  {49, 12, 3}, {49, 13, 3}, {100, 22, 1},
      {100, 60, 3}, {100, 100, 0},
  };
  for (const cost_case& k : cases) {
    SCOPED_TRACE(testing::Message() << "type " << k.type << " stat " << k.stat);
    creature_record& c = occupy(0, k.type, 0, "Avra");
    EXPECT_EQ(get_skill_point_cost(c, k.stat), k.cost);
  }
}

TEST_F(CreatureStats, OneLevelUpPerAward) {
  type(44).cr_max_health = 10;
  creature_record& c = occupy(0, 44, 0, "Avra", 2);
  c.statistics[3] = 4;
  recompute_creature_maxima(c);
  // Starts at full health, so that the later comparison with max_health holds only if the level-up
  // adds the growth of the maximum to health as well.
  c.health = c.max_health;
  c.experience = 2900;
  message_watch watch;
  // 2900 + 5000 = 7900 is enough for level 6, yet a single award brings one level. The awards of 1
  // below collect the rest, and four levels at 5 points come to 20.
  give_creature_experience(c, 5000);
  EXPECT_EQ(c.level, 3);
  EXPECT_EQ(c.experience, 7900);
  EXPECT_EQ(c.skill_points, 5);
  ASSERT_EQ(watch.lines().size(), 2u);
  EXPECT_EQ(watch.lines()[0], "Avra is now level 3!");
  EXPECT_EQ(watch.lines()[1], "  (You now have 5 more skill points to spend.)");
  EXPECT_EQ(c.health, c.max_health) << "healed by the growth of its maximum";
  EXPECT_EQ(party.tutorial_states[8], 1);

  give_creature_experience(c, 1);
  EXPECT_EQ(c.level, 4);
  give_creature_experience(c, 1);
  EXPECT_EQ(c.level, 5);
  give_creature_experience(c, 1);
  EXPECT_EQ(c.level, 6);
  EXPECT_EQ(c.skill_points, 20);
}

TEST_F(CreatureStats, ExperienceHeldAtItsCeiling) {
  creature_record& c = occupy(0, 44, 0, "Avra", 70);
  c.experience = 59990;
  // The sum would be 89990, so it is cut to max_experience. At level 70 even that brings no
  // further level.
  give_creature_experience(c, 30000);
  EXPECT_EQ(c.experience, max_experience);
  EXPECT_EQ(c.level, 70);
  c.experience = 10;
  // 10 - 50 would be -40. A negative amount is a legal loss and has to stop at 0.
  give_creature_experience(c, -50);
  EXPECT_EQ(c.experience, 0) << "a loss stops at 0 instead of wrapping";
  creature_record& monster = occupy(8, 100, 10, "Rat");
  give_creature_experience(monster, 50);
  EXPECT_EQ(monster.experience, 0) << "only party members gain experience";
}

TEST_F(CreatureStats, CreationLevelsUp) {
  occupy(0, 44, 0, "Avra", 5);
  creature_record& pet = occupy(1, 10, 3, "Pyrel", 1);
  pet.experience = 900;
  // Statistics 0 to 5 grow by one at this level and are recorded as gains; statistic 6 is checked
  // below to show where the growth ends.
  for (int16_t s = 0; s <= 5; s++) pet.statistics[s] = 2;
  message_watch watch;
  // 200 x 8 / 10 = 160, so 900 becomes 1060. A creation gets 2 skill points for the level where
  // the main character gets 5.
  give_creature_experience(pet, 200);
  EXPECT_EQ(pet.experience, 1060) << "a creation gets 8/10";
  EXPECT_EQ(pet.level, 2);
  EXPECT_EQ(pet.skill_points, 2);
  for (int16_t s = 0; s <= 5; s++) {
    EXPECT_EQ(pet.statistics[s], 3) << s;
    EXPECT_EQ(pet.stat_gains[s], 1) << s;
  }
  EXPECT_EQ(pet.statistics[6], 0);
  ASSERT_EQ(watch.lines().size(), 2u);
  EXPECT_EQ(watch.lines()[0], "Pyrel is now level 2!");
  EXPECT_EQ(watch.lines()[1], "  (Pyrel now has 2 more skill points to spend.)");

  pet.experience = 2000;
  // Scaling would turn 2 into 1 by integer division, so tiny awards pass whole.
  give_creature_experience(pet, 2);
  EXPECT_EQ(pet.experience, 2002) << "awards of 2 or less are not scaled";
  EXPECT_EQ(pet.level, 3);
  EXPECT_EQ(pet.statistics[0], 3) << "odd levels bring no statistics";
}

TEST_F(CreatureStats, AwardScaledByDeedAndLevel) {
  struct award_case {
    int16_t level, deed, amount, gained;
  };
  // With 60 on offer, a deed two levels below the creature pays half and one two levels above pays
  // 84. Deed 11 at level 5 and deed 4 at level 1 both give 120, double the amount. An award of 1
  // survives four levels below, where scaling could have rounded it to nothing.
  const award_case cases[] = {
      {25, 4, 60, 0},   // far too easy: nothing
      {23, 2, 60, 33},  // deed counts as 4; 8/10, then 7/10 for level 20-29
      {5, 5, 60, 60},   {5, 7, 60, 84}, {5, 11, 60, 120},
      {6, 4, 60, 30},   {1, 4, 60, 120}, {8, 4, 1, 1},
      {12, 12, 60, 54},  // level 10-19 keeps 9/10
      {0, 4, 60, 120},   // a level written as 0 counts as 1 instead of dividing by zero
  };
  for (const award_case& k : cases) {
    SCOPED_TRACE(testing::Message() << "level " << k.level << " deed " << k.deed);
    SetUp();
    creature_record& c = occupy(0, 44, 0, "Avra", k.level);
    award_experience(k.amount, k.deed, false);
    EXPECT_EQ(c.experience, k.gained);
  }
}

TEST_F(CreatureStats, AwardSharedAmongThePartyAndAnnounced) {
  creature_record& main = occupy(0, 44, 0, "Avra", 5);
  // Fills the party slots 1 to 7, so with the main character the share is at its smallest.
  for (int16_t n = 1; n < 8; n++) occupy(n, 10, 3, "Pyrel", 5);
  message_watch watch;
  // Half the award is fixed and the other half shrinks with the party: 80 gives 40 + 5 = 45, and a
  // creation keeps 45 x 8 / 10 = 36. One message appears for the whole party, with the main
  // character's figure.
  award_experience(80, 5, true);
  EXPECT_EQ(main.experience, 45) << "eight members: 40 + 40 / 8";
  EXPECT_EQ(creatures[7].experience, 36) << "then 8/10 for a creation";
  ASSERT_EQ(watch.lines().size(), 1u);
  EXPECT_EQ(watch.lines()[0], "You receive experience. (45)");

  SetUp();
  creature_record& alone = occupy(0, 44, 0, "Avra", 5);
  // Slot 3 leaves a gap after slot 0, so members have to be counted by existence and not by
  // position.
  occupy(3, 10, 3, "Pyrel", 5);
  award_experience(80, 5, false);
  EXPECT_EQ(alone.experience, 75) << "two members: 40 + 40 x 7 / 8";

  SetUp();
  occupy(1, 10, 3, "Pyrel", 5);
  award_experience(80, 5, false);
  EXPECT_EQ(creatures[1].experience, 0) << "no main character, no award";
}

TEST_F(CreatureStats, EssenceTiedUpByCreations) {
  creature_record& main = occupy(0, 44, 0, "Avra");
  creature_record& pyrel = occupy(1, 10, 3, "Pyrel");
  // Three levels in one ability cost 1, 2 and 2 on top of the base 10, so a later level can be
  // dearer than the first.
  pyrel.bought_levels[0] = 3;
  EXPECT_EQ(get_creation_essence_cost(pyrel), 10 + 1 + 2 + 2) << "what the creation screen charged";
  creature_record& howler = occupy(2, 17, 3, "Howler");
  howler.bought_levels[0] = 1;
  howler.bought_levels[1] = 1;
  // The last two terms below, 2 and 3, are the two levels bought here; the ability at index 2 was
  // not bought and adds nothing.
  howler.bought_levels[3] = 2;
  EXPECT_EQ(get_creation_essence_cost(howler), 25 + 2 + 2 + 2 + 3);
  creature_record& friend_ = occupy(3, 10, 3, "Doder");
  friend_.joined_party = 1;
  creature_record& dying = occupy(4, 10, 3, "Pyrel");
  dying.health = -1;
  occupy(5, 99, 3, "Stranger");
  EXPECT_EQ(get_creation_essence_cost(main), 0);
  EXPECT_EQ(get_creation_essence_cost(friend_), 0);
  EXPECT_EQ(get_creation_essence_cost(dying), 0);
  EXPECT_EQ(get_creation_essence_cost(creatures[5]), 0) << "a type outside the table";
  // Pyrel's 15 and Howler's 34 make 49. The joined companion, the dying creation and the unknown
  // type must all stay out of the sum.
  EXPECT_EQ(get_total_creation_cost(), 15 + 34);

  main.max_essence = 50;
  main.essence = 0;
  // Asks for 100 essence against a maximum of 50. The usable ceiling is 50 - 49 = 1, so the call
  // must stop there.
  restore_energy_essence(main, 0, 100, false);
  EXPECT_EQ(main.essence, 50 - 49) << "the creations' essence lowers the ceiling";
}

TEST_F(CreatureStats, ShownBarsStepTowardTheRealValues) {
  struct bar_case {
    int16_t shown, real, next;
  };
  // The step depends on distance and direction: 0 toward 90 moves 3, 10 toward 50 moves 2, and 90
  // toward 0 also moves 2. From 49 or 51 the bar lands on 50 without overshooting.
  const bar_case cases[] = {
      {10, 50, 12}, {49, 50, 50}, {51, 50, 50}, {90, 50, 88}, {0, 90, 3}, {90, 0, 88}, {48, 50, 50},
  };
  for (const bar_case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.shown << " toward " << k.real);
    creature_record& c = occupy(0, 44, 0, "Avra");
    c.max_health = 90;
    c.health = k.real;
    c.shown_health = k.shown;
    step_displayed_bars(c);
    EXPECT_EQ(c.shown_health, k.next);
  }
}

TEST_F(CreatureStats, FilledFromItsType) {
  creature_type_record& t = type(20);
  std::snprintf(t.cr_name, sizeof t.cr_name, "Grund");
  t.cr_base_level = 3;
  t.cr_max_health = 40;
  t.cr_max_energy = 5;
  t.cr_max_essence = 2;
  t.cr_statistic[3] = 4;
  t.cr_resistances[4] = 50;
  t.cr_walk_speed = 30;
  creature_record& c = occupy(9, 20, 10, "");
  // Leftovers written on purpose, so that the zeros checked below prove a full fill wipes them.
  c.status_levels[2] = 5;
  c.stat_gains[1] = 3;
  set_creature_from_type(c, true);
  EXPECT_STREQ(c.name, "Grund");
  EXPECT_EQ(c.level, 3);
  // With level 3 and Endurance 4 taken from the type, health is 40 + 4 x 4 / 2 = 48.
  EXPECT_EQ(c.max_health, 40 + 4 * 4 / 2);
  EXPECT_EQ(c.health, c.max_health);
  EXPECT_EQ(c.shown_health, c.max_health);
  EXPECT_EQ(c.max_essence, 2 + 6);
  EXPECT_EQ(c.resistances[4], 50);
  EXPECT_EQ(c.walk_speed, 30);
  EXPECT_EQ(c.status_levels[2], 0);
  EXPECT_EQ(c.stat_gains[1], 0);
  EXPECT_EQ(c.memory_cells[0], -1);
  EXPECT_EQ(c.route_index, -1);
  EXPECT_EQ(c.default_attack_spell, -1);
  EXPECT_EQ(c.attitude, 10) << "the attitude is the creator's";

  c.statistics[3] = 10;
  c.health = 1;
  std::snprintf(c.name, sizeof c.name, "Old Grund");
  // With false the name and statistics survive although the type still says Grund and 4, but
  // health is refilled from 1 to the maximum.
  set_creature_from_type(c, false);
  EXPECT_STREQ(c.name, "Old Grund") << "a refresh keeps what the creature became";
  EXPECT_EQ(c.statistics[3], 10);
  EXPECT_EQ(c.health, c.max_health);
}

TEST_F(CreatureStats, ScreenBoxFitsThePictureAndFacing) {
  graphic_template_record& plain = scen_library.graphic_templates[5];
  plain.tmp_icon_width = 40;
  plain.tmp_icon_height = 60;
  plain.tmp_horiz_offset = 6;
  // Template 6 directly follows the type's template 5; a melee weapon in hand selects it.
  graphic_template_record& armed = scen_library.graphic_templates[6];
  armed.tmp_icon_width = 50;
  armed.tmp_icon_height = 70;
  type(44).cr_graphic.template_num = 5;
  scen_library.item_types[3].it_ability = 12;
  scen_library_2.ability_types[12].ab_abil_type = 0;  // melee

  creature_record& c = occupy(0, 44, 0, "Avra");
  c.facing = 0;
  update_creature_screen_rect(c);
  // A copy, since the calls below rewrite the box in place. Facing 2 moves it 6 left of this
  // position and facing 6 moves it 6 right, both measured from the unshifted box and not from the
  // last one.
  const RECT straight = c.position.screen_box;
  EXPECT_EQ(rect_width(straight), 40);
  EXPECT_EQ(rect_height(straight), 60);
  c.facing = 2;
  update_creature_screen_rect(c);
  EXPECT_EQ(c.position.screen_box.left, straight.left - 6);
  EXPECT_EQ(c.position.screen_box.top, straight.top) << "repeated updates never drift";
  c.facing = 6;
  update_creature_screen_rect(c);
  EXPECT_EQ(c.position.screen_box.left, straight.left + 6);

  c.items[0] = make_test_item(3);
  c.facing = 0;
  update_creature_screen_rect(c);
  EXPECT_EQ(rect_width(c.position.screen_box), 50) << "a melee weapon shows the next template";
  EXPECT_EQ(rect_height(c.position.screen_box), 70);
  // The bottom edge is the fixed one: going from 60 to 70 high raises the top by 10 and leaves the
  // feet in place.
  EXPECT_EQ(c.position.screen_box.bottom, straight.bottom);
}

TEST_F(CreatureStats, ALevelUpSparklesOverTheMembersPanel) {
  // The particle table is global, so it is emptied before the count and again at the end, to keep
  // other tests' particles out of the 50 and these out of theirs.
  clear_screen_particles();
  type(44).cr_max_health = 10;
  creature_record& c = occupy(2, 44, 0, "Avra", 1);
  c.experience = 900;
  give_creature_experience(c, 200);
  ASSERT_EQ(c.level, 2);
  int made = 0;
  for (const screen_particle_record& p : screen_particles) {
    if (!screen_particle_exists(p)) continue;
    ++made;
    EXPECT_EQ(p.kind, 1024);
    EXPECT_EQ(p.flags, 5);
    EXPECT_GE(p.age, -15);
  }
  EXPECT_EQ(made, 50) << "two bursts of 25";
  clear_screen_particles();
}

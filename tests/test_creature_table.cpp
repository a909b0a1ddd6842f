/*
 * Exercises the creature table as a whole: summoning into slots, swapping and removing creatures,
 * party and spell queries, area healing and messages, storing a companion and relocating. The
 * fixture prepares type 30 for the summoning tests and adds a helper that puts an obstacle on an
 * exact box. Tests act on slots of the global creatures array, then look at the record and at what
 * must change with it, such as groups, sound effects, ground items, dead marks and experience.
 * Slot numbers matter throughout: low slots hold the party, and automatic summoning uses slots 116
 * to 129.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/groups.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/sfx.h"
#include "creatures/statistics.h"
#include "creature_test_support.h"

namespace {

struct CreatureTable : creature_world {
  void SetUp() override {
    // The base set-up has to run first, because the type 30 written below must be put into a world
    // that is already reset.
    creature_world::SetUp();
    clear_all_sfx();
    creature_type_record& t = type(30);
    t.cr_base_level = 5;
    t.cr_max_health = 20;
    t.cr_max_energy = 10;
    t.cr_max_essence = 5;
  }
  // A creature standing on the 64-unit box whose top-left corner is (x, y).
  static creature_record& blocker(int16_t slot, int x, int y) {
    // The position occupy gives is replaced right after, so tests can put an obstacle on exact
    // coordinates.
    creature_record& c = occupy(slot, 1, 10, "Rock");
    place_map_position(c.position, x, y, 64, 64, 40, 50);
    return c;
  }
  static int ground_count() {
    int n = 0;
    // item_exists adds 1 or 0, so empty entries between items do not matter.
    for (const item_record& g : ground_items) n += item_exists(g);
    return n;
  }
};

}  // namespace

TEST_F(CreatureTable, SummonedAtFullStrengthWithLevelGains) {
  // Slot -1 asks for the first free summon slot, and 10 is the attitude to give. The point is
  // rounded down to its cell: 1000 / 64 is 15, and 15 x 64 = 960.
  ASSERT_TRUE(create_summoned_creature(1000, 1000, 30, -1, 10));
  const creature_record& c = creatures[116];
  EXPECT_EQ(c.type, 30);
  EXPECT_EQ(c.number, 116);
  EXPECT_EQ(c.attitude, 10);
  EXPECT_EQ(c.level, 5);
  // Type 30 was given no statistics, so the 3, 3, 3 and 5 come from the gains for its five levels.
  EXPECT_EQ(c.statistics[0], 3);
  EXPECT_EQ(c.statistics[1], 3);
  EXPECT_EQ(c.statistics[2], 3);
  EXPECT_EQ(c.statistics[3], 5);
  EXPECT_EQ(c.stat_gains[3], 5);
  // The maxima already include those gains: 20 + 6 x 5 / 2 = 35 health, 10 + 18 = 28 energy and 5
  // + 18 + 6 = 29 essence. Computing them before the gains would leave them too low.
  EXPECT_EQ(c.max_health, 20 + 6 * 5 / 2);
  EXPECT_EQ(c.max_energy, 10 + 6 * 3);
  EXPECT_EQ(c.max_essence, 5 + 6 * 3 + 6);
  EXPECT_EQ(c.health, c.max_health);
  EXPECT_EQ(c.energy, c.max_energy);
  EXPECT_EQ(c.essence, c.max_essence);
  EXPECT_EQ(c.position.point.x, 960) << "snapped to the 64-unit cell";
  EXPECT_EQ(c.position.point.y, 960);
  EXPECT_EQ(c.position.box.right, 1024);
  EXPECT_EQ(c.start_location.x, 960);
  EXPECT_EQ(c.start_location.y, 960);
}

TEST_F(CreatureTable, SummoningTakesFreeSlots) {
  struct slot_case {
    const char* what;
    int16_t occupied_from, occupied_to;  // summon slots filled first
    int16_t asked, result;
  };
  // A range of 0 to -1 fills nothing. An explicit slot is taken or refused as asked, without a
  // search for another, so slot 3 works while all the summon slots are busy and fails when it is
  // busy itself.
  const slot_case cases[] = {
      {"first summon slot", 0, -1, -1, 116},
      {"next free summon slot", 116, 118, -1, 119},
      {"every summon slot busy", 116, 129, -1, -1},
      {"a free slot asked for", 116, 129, 3, 3},
      {"a busy slot asked for", 3, 3, 3, -1},
      {"a slot past the table", 0, -1, 130, -1},
  };
  for (const slot_case& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    // The obstacles stand at 8000, far from the origin, so that only slot use and not lack of room
    // decides these cases.
    for (int16_t n = k.occupied_from; n <= k.occupied_to; n++) blocker(n, 8000, 8000);
    // Copies the slot that a wrong call would most likely overwrite: 116 for a search, else the
    // slot asked for. The remainder keeps the index inside the array for the row that asks past
    // its end.
    const creature_record before = creatures[k.asked < 0 ? 116 : k.asked % creature_count];
    // The point -1, -1 means no place was given; the creature is then made with its box at the
    // origin.
    const bool made = create_summoned_creature(-1, -1, 30, k.asked, 12);
    EXPECT_EQ(made, k.result >= 0);
    if (k.result >= 0) {
      EXPECT_EQ(creatures[k.result].type, 30);
      EXPECT_EQ(creatures[k.result].number, k.result);
      EXPECT_EQ(creatures[k.result].position.box.left, 0) << "no point: the box at the origin";
      EXPECT_EQ(creatures[k.result].position.box.bottom, 64);
    } else {
      const creature_record& after = creatures[k.asked < 0 ? 116 : k.asked % creature_count];
      EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "nothing changed";
    }
  }
}

TEST_F(CreatureTable, SummoningStepsAroundWhatStandsThere) {
  blocker(8, 960, 960);
  ASSERT_TRUE(create_summoned_creature(1000, 1000, 30, -1, 10));
  EXPECT_EQ(creatures[116].position.point.x, 896) << "the first box of the ring, above";
  EXPECT_EQ(creatures[116].position.point.y, 832);

  SetUp();
  // Slots 9 and 10 cover the first two places of the ring, so the search has to go on to the
  // third, at 832, 960.
  blocker(8, 960, 960);
  blocker(9, 896, 832);
  blocker(10, 832, 832);
  ASSERT_TRUE(create_summoned_creature(1000, 1000, 30, -1, 10));
  EXPECT_EQ(creatures[116].position.point.x, 832) << "the third, to the left";
  EXPECT_EQ(creatures[116].position.point.y, 960);
}

TEST_F(CreatureTable, SummoningFailsWithNoRoom) {
  const RECT anchor = {960, 960, 1024, 1024};
  blocker(8, 960, 960);
  // Builds the ring with place_rect_at_anchor itself, 64 units from the anchor box, and blocks its
  // eight places through slots 9 to 16. Those slots are below 116, so the summon slots stay free
  // and lack of room is the reason for the failure.
  for (int16_t a = 0; a < 8; a++) {
    const RECT r = place_rect_at_anchor(anchor, 64, 64, a, 64);
    blocker(int16_t(9 + a), r.left, r.top);
  }
  EXPECT_FALSE(create_summoned_creature(1000, 1000, 30, -1, 10));
  EXPECT_FALSE(creature_exists(creatures[116]));
  EXPECT_FALSE(create_summoned_creature(1000, 1000, 256, -1, 10)) << "a type past the library";
  // Open ground and free slots, so the type -1 alone must make this fail.
  EXPECT_FALSE(create_summoned_creature(3000, 3000, -1, -1, 10));
  EXPECT_FALSE(creature_exists(creatures[116]));
}

TEST_F(CreatureTable, SwapFollowsEveryReference) {
  // Two and Five refer to each other, so the swap has to correct links inside the moved records as
  // well as those held by outsiders.
  occupy(2, 10, 3, "Two").target = 5;
  occupy(5, 17, 3, "Five").last_attacker = 2;
  occupy(20, 100, 10, "Rat").target = 2;
  creature_record& bat = occupy(30, 100, 10, "Bat");
  bat.friend_target = 5;
  bat.last_attacker = 2;
  bat.target = 7;
  // The contents trade places but number stays equal to the slot. Links to 2 become 5 and links to
  // 5 become 2 in one pass; Bat's target 7 names neither and must stay.
  swap_creature_slots(2, 5);
  EXPECT_STREQ(creatures[2].name, "Five");
  EXPECT_STREQ(creatures[5].name, "Two");
  EXPECT_EQ(creatures[2].number, 2);
  EXPECT_EQ(creatures[5].number, 5);
  EXPECT_EQ(creatures[5].target, 2) << "Two aimed at Five, who is now in slot 2";
  EXPECT_EQ(creatures[2].last_attacker, 5);
  EXPECT_EQ(creatures[20].target, 5);
  EXPECT_EQ(bat.friend_target, 2);
  EXPECT_EQ(bat.last_attacker, 5);
  EXPECT_EQ(bat.target, 7);
}

TEST_F(CreatureTable, PartyQueries) {
  EXPECT_EQ(pick_random_party_member(), -1);
  occupy(0, 44, 0, "Avra");
  EXPECT_EQ(pick_random_party_member(), 0);
  occupy(1, 10, 3, "Pyrel").character_id = 20;
  occupy(3, 10, 3, "Pyrel").character_id = 20;
  occupy(5, 17, 3, "Howler");
  // Gives the main character the same type as the two Pyrels, so four members make just two kinds,
  // 10 and 17.
  creatures[0].type = 10;
  // Slots 1 and 3 share the id 20, and the higher slot is the one returned.
  EXPECT_EQ(find_party_member_by_id(20), 3);
  EXPECT_EQ(find_party_member_by_id(21), -1);
  EXPECT_EQ(count_party_kinds(), 2);
  EXPECT_EQ(count_live_party_before(0), 0);
  // Slots 0 and 1 are live and slot 2 is empty, hence 2. An argument outside the party, such as -1
  // or 8, counts the whole party.
  EXPECT_EQ(count_live_party_before(3), 2);
  EXPECT_EQ(count_live_party_before(-1), 4);
  EXPECT_EQ(count_live_party_before(8), 4);
  const int16_t n = pick_random_party_member();
  EXPECT_TRUE(n == 0 || n == 1 || n == 3 || n == 5);

  const RECT over_three = {4096 + 3 * 256 + 10, 4100, 4096 + 3 * 256 + 20, 4110};
  EXPECT_EQ(find_creature_at_point(over_three), 3);
  // Slot 3's box is 64 wide from x = 4864, so this rectangle begins exactly on its right edge at
  // 4928. Sharing an edge is not an overlap.
  const RECT touching = {4096 + 3 * 256 + 64, 4096, 4096 + 3 * 256 + 80, 4110};
  EXPECT_EQ(find_creature_at_point(touching), -1);
}

TEST_F(CreatureTable, SpellKnowledgeAndCost) {
  ability_type_record& firebolt = scen_library_2.ability_types[3];
  firebolt.ab_energy_cost = 5;
  firebolt.ab_essence_cost = 1;
  EXPECT_FALSE(knows_spell(0)) << "no main character";
  creature_record& c = occupy(0, 44, 0, "Avra");
  // Knowledge of spell n is read from statistic 40 + n, so these lines teach spells 0 and 2.
  // Statistic 9 is the school's skill, and its value 1 is enough for spell 0 but not for spell 2.
  c.statistics[40] = 1;
  c.statistics[42] = 1;
  c.statistics[9] = 1;
  c.energy = 10;
  c.essence = 1;
  EXPECT_TRUE(knows_spell(0));
  EXPECT_TRUE(can_cast_spell(0));
  EXPECT_TRUE(knows_spell(2));
  EXPECT_FALSE(can_cast_spell(2)) << "Scorch needs Battle Magic 2";
  EXPECT_FALSE(knows_spell(1));
  EXPECT_FALSE(knows_spell(-1));
  // The table ends at spell 39, so 40 is refused like -1.
  EXPECT_FALSE(knows_spell(40));
  // One essence was exactly the price of spell 0. Taking it away blocks the cast although skill
  // and energy still suffice.
  c.essence = 0;
  EXPECT_FALSE(can_cast_spell(0));
  EXPECT_EQ(spell_table[39].ability, 130);
  EXPECT_EQ(spell_table[33].school, 18);
  EXPECT_EQ(spell_table[33].min_school, 3);
}

TEST_F(CreatureTable, AreaHealingChoosesByClass) {
  struct class_case {
    int16_t cls;
    bool friend_healed, companion_healed, foe_healed;
  };
  // Class 0 reaches attitude 0 but not the companion's 3, class 1 reaches the foe, and class 2
  // reaches both sides. An unknown class such as 5 heals nobody.
  const class_case cases[] = {
      {0, true, false, false}, {1, false, false, true}, {2, true, true, true}, {5, false, false, false},
  };
  for (const class_case& k : cases) {
    SCOPED_TRACE(testing::Message() << "class " << k.cls);
    SetUp();
    creature_record& friend_ = occupy(0, 44, 0, "Avra");
    creature_record& companion = occupy(1, 44, 3, "Doder");
    creature_record& foe = occupy(9, 100, 10, "Rat");
    creature_record& far = occupy(10, 100, 10, "Bat");
    // 12000 - 4096 = 7904 units on both axes, almost 31 tiles, so this creature is out of reach
    // for each class.
    place_map_position(far.position, 12000, 12000, 64, 64, 40, 50);
    for (creature_record* c : {&friend_, &companion, &foe, &far}) {
      // With 10 of 50 health, the 5 healed cannot run into the maximum, and 15 or 10 tells plainly
      // who was reached.
      c->max_health = 50;
      c->health = 10;
    }
    heal_nearby(4096, 4096, 12, 5, k.cls);
    EXPECT_EQ(friend_.health, k.friend_healed ? 15 : 10);
    EXPECT_EQ(companion.health, k.companion_healed ? 15 : 10);
    EXPECT_EQ(foe.health, k.foe_healed ? 15 : 10);
    EXPECT_EQ(far.health, 10);
  }
}

TEST_F(CreatureTable, BroadcastSkipsTheCreatureAtThePoint) {
  creature_record& a = occupy(8, 100, 10, "Rat");
  creature_record& b = occupy(9, 100, 11, "Bat");
  creature_record& at = occupy(10, 100, 10, "Cat");
  // The last argument is an attitude filter: -1 lets both attitudes through, while 11 in the
  // second call reaches Bat and leaves Rat with the old 7.
  broadcast_char_message(at.position.point.x, at.position.point.y, 4, 7, -1);
  EXPECT_EQ(a.script_message, 7);
  EXPECT_EQ(b.script_message, 7);
  EXPECT_EQ(at.script_message, -1);
  broadcast_char_message(at.position.point.x, at.position.point.y, 4, 9, 11);
  EXPECT_EQ(a.script_message, 7);
  EXPECT_EQ(b.script_message, 9);
}

TEST_F(CreatureTable, HealingAndRestoringStayWithinTheMaxima) {
  creature_record& c = occupy(8, 100, 10, "Rat");
  c.max_health = 30;
  c.health = 25;
  c.max_energy = 20;
  c.energy = 19;
  c.max_essence = 8;
  c.essence = 2;
  message_watch watch;
  // The message names the amount offered, not the amount gained: health goes from 25 to 30, yet
  // the line says 10. The same holds for energy, 19 to 20 with 4 reported.
  heal_creature(c, 10, true);
  // A negative amount must neither hurt nor print, and the restore of 0 and 0 below is silent too,
  // which leaves three messages.
  heal_creature(c, -5, true);
  restore_energy_essence(c, 4, 3, true);
  restore_energy_essence(c, 0, 0, true);
  EXPECT_EQ(c.health, 30);
  EXPECT_EQ(c.energy, 20);
  EXPECT_EQ(c.essence, 5);
  ASSERT_EQ(watch.lines().size(), 3u);
  EXPECT_EQ(watch.lines()[0], "Rat is healed for 10.");
  EXPECT_EQ(watch.lines()[1], "Rat gains 4 energy.");
  EXPECT_EQ(watch.lines()[2], "Rat gains 3 essence.");
  c.status_levels[3] = 4;
  // Clearing has to bring negative levels back to 0 as well as positive ones.
  c.status_levels[0] = -2;
  clear_status_effects(c);
  for (int16_t level : c.status_levels) EXPECT_EQ(level, 0);
}

TEST_F(CreatureTable, RemovingASlainFoe) {
  creature_record& main = occupy(0, 44, 0, "Avra", 5);
  creature_record& foe = occupy(10, 100, 10, "Rat", 3);
  foe.items[0] = make_test_item(4);
  foe.items[20] = make_test_item(5);
  add_char_to_group(10, 2);
  // Two effects that differ in owner, 10 and 11, show that just the dead creature's effect is
  // detached.
  start_sfx(active_sfx[4], 3, 10, 100, 100, 0, "", 0, 0);
  start_sfx(active_sfx[5], 3, 11, 100, 100, 0, "", 0, 0);
  // Set before the removal, because the dead mark is filed under the current zone.
  party.current_zone_num = 7;
  message_watch watch;
  remove_dead_creature(foe, false);
  EXPECT_FALSE(creature_exists(foe));
  EXPECT_TRUE(zone_creature_dead(7, 10));
  EXPECT_FALSE(char_in_group(10, 2));
  EXPECT_EQ(active_sfx[4].owner, -1) << "its effects play on, attached to nobody";
  EXPECT_EQ(active_sfx[5].owner, 11);
  EXPECT_EQ(ground_count(), 2) << "a slain foe drops what it carried";
  // 60 x (12 - 5) / 10 = 42, the same figure the message shows.
  EXPECT_EQ(main.experience, 60 * (3 * 4 - 5) / 10);
  ASSERT_EQ(watch.lines().size(), 1u);
  EXPECT_EQ(watch.lines()[0], "You receive experience. (42)");
}

TEST_F(CreatureTable, RemovingWhatGivesNoExperience) {
  struct removal_case {
    const char* what;
    int16_t slot, attitude, summon_level, target, last_attacker;
    int x;
    bool experience, dead_mark, drops;
  };
  // Experience, dead mark and drops are decided separately. A summoned foe leaves a mark but no
  // items. One whose target is slot 9 pays nothing unless its last attacker was a party slot, here
  // 1. At 3200 units, 12.5 tiles, the party is too far away to learn from the death, yet the item
  // still falls. Attitude 4 drops nothing, and a party member leaves no mark.
  const removal_case cases[] = {
      {"summoned by a script", 10, 10, 2, -1, -1, 4096, false, true, false},
      {"fighting someone else", 10, 10, 0, 9, -1, 4096, false, true, true},
      {"fighting someone else, struck by the party", 10, 10, 0, 9, 1, 4096, true, true, true},
      {"far from the party", 10, 10, 0, -1, -1, 4096 + 3200, false, true, true},
      {"nobody's enemy", 10, 4, 0, -1, -1, 4096, false, true, false},
      {"a party creation", 2, 3, 0, -1, -1, 4096, false, false, false},
  };
  for (const removal_case& k : cases) {
    SCOPED_TRACE(k.what);
    SetUp();
    creature_record& main = occupy(0, 44, 0, "Avra", 5);
    // Gives the value 9 in the target column a real creature that is not in the party.
    occupy(9, 100, 12, "Bat");
    creature_record& c = occupy(k.slot, 100, k.attitude, "Rat", 3);
    place_map_position(c.position, k.x, 4096, 64, 64, 40, 50);
    c.summon_level = k.summon_level;
    c.target = k.target;
    c.last_attacker = k.last_attacker;
    c.items[14] = make_test_item(4);
    remove_dead_creature(c, false);
    EXPECT_FALSE(creature_exists(c));
    EXPECT_EQ(main.experience > 0, k.experience);
    EXPECT_EQ(zone_creature_dead(0, k.slot), k.dead_mark);
    EXPECT_EQ(ground_count(), k.drops ? 1 : 0);
  }
}

TEST_F(CreatureTable, TheCompanionWhoFlees) {
  struct flee_case {
    int16_t zone;
    const char* note;
  };
  const flee_case cases[] = {
      {2, "  (You can find her here again the next time you visit Isenwood's Spire.)"},
      {5, "  (You can find her again in Isenwood's Spire where you first picked her up.)"},
  };
  for (const flee_case& k : cases) {
    SCOPED_TRACE(k.zone);
    SetUp();
    party.current_zone_num = k.zone;
    occupy(0, 44, 0, "Avra", 5);
    creature_record& reraze = occupy(3, 44, 3, "Reraze");
    // The id picks out this companion for a departure of her own: the slot is emptied as for a
    // death, but two lines are printed, and the second depends on the zone.
    reraze.character_id = 47;
    message_watch watch;
    remove_dead_creature(reraze, false);
    EXPECT_FALSE(creature_exists(reraze));
    ASSERT_EQ(watch.lines().size(), 2u);
    EXPECT_EQ(watch.lines()[0], "Reraze is heavily wounded. She flees in terror.");
    EXPECT_EQ(watch.lines()[1], k.note);
  }
}

TEST_F(CreatureTable, StoredCompanionComesBackRefreshed) {
  type(44).cr_max_health = 40;
  creature_record& doder = occupy(3, 44, 3, "Doder", 4);
  recompute_creature_maxima(doder);
  doder.health = 5;
  doder.status_levels[2] = 6;
  doder.target = 9;
  doder.experience = 3100;
  // Takes a slot and then a store index. The copy is exact, wounds and status included, so the
  // refresh must happen on the way back.
  store_doder_revar(3, 1);
  EXPECT_EQ(std::memcmp(&party.stored_companions[1], &doder, sizeof doder), 0);

  construct_creature(creatures[4]);
  creature_record& slot = creatures[4];
  // Position, facing and memory cells belong to the slot that receives the companion. They are
  // given values different from the stored ones, to show that restoring keeps them.
  place_map_position(slot.position, 2048, 2048, 64, 64, 40, 50);
  slot.facing = 6;
  slot.memory_cells[2] = 77;
  // The rest comes from the store, with number corrected to 4, the old target dropped, health
  // filled and status cleared.
  restore_doder_revar(4, 1);
  EXPECT_STREQ(slot.name, "Doder");
  EXPECT_EQ(slot.number, 4);
  EXPECT_EQ(slot.attitude, 3);
  EXPECT_EQ(slot.script_state, 2);
  EXPECT_EQ(slot.target, -1);
  EXPECT_EQ(slot.health, slot.max_health);
  EXPECT_EQ(slot.status_levels[2], 0);
  EXPECT_EQ(slot.experience, 3100) << "what it learned stays";
  EXPECT_EQ(slot.position.point.x, 2048) << "it comes back where the slot stood";
  EXPECT_EQ(slot.facing, 6);
  EXPECT_EQ(slot.memory_cells[2], 77);
  // 2 and -1 lie just outside the two stores on either side. Both calls must return without
  // touching the store or slot 3.
  store_doder_revar(3, 2);
  restore_doder_revar(3, -1);
  EXPECT_STREQ(creatures[3].name, "Doder") << "an index outside 0-1 does nothing";
}

TEST_F(CreatureTable, RelocatingNearbyOnlyStops) {
  creature_record& c = occupy(8, 100, 10, "Rat");
  c.action_state = 4;
  c.goals[0].x = 900;
  // A copy, because point itself changes once the creature moves.
  const location from = c.position.point;
  // 400 units is less than two tiles. That counts as already there: the creature keeps its place,
  // but its action and goals are reset.
  relocate_char(8, from.x + 400, from.y);
  EXPECT_EQ(c.position.point.x, from.x);
  EXPECT_EQ(c.action_state, 0);
  EXPECT_EQ(c.goals[0].x, -1);

  relocate_char(8, 1024, 1024);
  EXPECT_EQ(c.position.point.x, 1024);
  EXPECT_EQ(c.position.point.y, 1024);

  blocker(9, 3072, 3072);
  // The target box is taken, so a free place close by is used instead. It must not overlap the
  // obstacle and may lie at most 4 x 256 = 1024 units away.
  relocate_char(8, 3072, 3072);
  EXPECT_NE(c.position.point.x == 3072 && c.position.point.y == 3072, true);
  EXPECT_FALSE(rects_overlap(c.position.box, creatures[9].position.box));
  EXPECT_LE(get_distance(c.position.point.x, c.position.point.y, 3072, 3072), 4 * 256);

  // Going to a creature can never end on that creature's own box, so a free place near it is
  // needed here too, with a wider limit of 6 x 256 = 1536 units.
  telep_char_to_char(8, 9);
  EXPECT_FALSE(rects_overlap(c.position.box, creatures[9].position.box));
  EXPECT_LE(get_distance(c.position.point.x, c.position.point.y, 3072, 3072), 6 * 256);
}

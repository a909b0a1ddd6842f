/*
 * Checks how creatures notice, choose and flee opponents, and how the rest of the game refers to
 * them by slot number. A test puts creatures into chosen slots with stand, calls one rule, then
 * reads the fields it changed or the line it printed. Slot 0 is the hero. Target fields share one
 * number range: small values are creature slots, 1000 plus an index is an object, and -1 is
 * nobody. State carries over from call to call within a test, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "core/groups.h"
#include "core/party.h"
#include "creatures/actions.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_table.h"
#include "creatures/missiles.h"
#include "creatures/statistics.h"
#include "combat_test_support.h"
#include "draw/ground_marks.h"
#include "script/functions.h"
#include "script/script_instances.h"

using combat_test::printed;
using combat_test::was_printed;

namespace {

using Awareness = avra_world;

}  // namespace

// With aggression 8, each of the three calls outside combat adds 3. At 3 and 6 the answer is still
// -1; at 9 the sighting is printed and slot 0 comes back as the target.
TEST_F(Awareness, SuspicionGrowsUntilTheMonsterSeesYou) {
  creature_record& m = stand(9, 10, "Grub", 15, 10);  // five tiles east
  m.aggression = 8;
  EXPECT_EQ(get_target_with_awareness(9, 12, 1, 0, nullptr), -1);
  EXPECT_EQ(m.suspicion, 3);
  EXPECT_TRUE(was_printed("Grub starts to look suspicious.")) << printed();
  EXPECT_EQ(get_target_with_awareness(9, 12, 1, 0, nullptr), -1);
  EXPECT_EQ(m.suspicion, 6);
  EXPECT_EQ(get_target_with_awareness(9, 12, 1, 0, nullptr), 0);
  EXPECT_EQ(m.suspicion, 9);
  EXPECT_TRUE(was_printed("Grub sees you!"));

  // In combat it doubles, once a round.
  creature_record& n = stand(10, 10, "Newt", 15, 12);
  n.aggression = 8;
  screen_mode = screen_combat;
  get_target_with_awareness(10, 12, 1, 0, nullptr);
  // The first combat call adds twice the peacetime 3, hence the lower bound of 6. Asking again in
  // the same round must add nothing, or a monster that is checked several times a round would
  // notice too early.
  const int16_t once = n.suspicion;
  get_target_with_awareness(10, 12, 1, 0, nullptr);
  EXPECT_EQ(n.suspicion, once);
  EXPECT_GE(once, 6);
}

// The same cloak is worn first by the watcher and then by creature 0. The bonus has to be read
// from the one being looked at, so growth is the full 3 in the first case and 0 in the second.
TEST_F(Awareness, StealthBelongsToTheOneNoticed) {
  item_type_record& cloak = scen_library.item_types[5];
  cloak.it_stats_to_affect[0] = 215;
  cloak.it_stats_addition[0] = 20;  // 5 x 20: every point of growth is lost
  creature_record& m = stand(9, 10, "Grub", 15, 10);
  m.aggression = 8;
  m.items[1] = make_test_item(5);
  get_target_with_awareness(9, 12, 1, 0, nullptr);
  EXPECT_EQ(m.suspicion, 3) << "the watcher's own cloak hides nobody";

  // Suspicion is cleared because it would otherwise start from 3, and item type -1 empties the
  // watcher's slot so that one cloak is in play.
  m.suspicion = 0;
  m.items[1].item_type = -1;
  creatures[0].items[1] = make_test_item(5);
  get_target_with_awareness(9, 12, 1, 0, nullptr);
  EXPECT_EQ(m.suspicion, 0) << "the cloaked hero goes unnoticed";
}

TEST_F(Awareness, TheNearestFoeWinsAndTheFirstOfEquals) {
  creature_record& seer = stand(9, 10, "Grub", 20, 20);
  seer.aggression = 20;
  // Slots 1 and 2 are both two tiles from the seer, so the tie goes to the lower slot. Slot 3,
  // five tiles away, loses on distance.
  stand(1, 1, "Near", 22, 20);
  stand(2, 1, "Also", 20, 22);
  stand(3, 1, "Far", 25, 20);
  int16_t tiles = -1;
  EXPECT_EQ(find_nearest_visible_enemy(9, 12, &tiles), 1);
  EXPECT_EQ(tiles, 2);
  creature_record& touching = stand(4, 1, "Close", 20, 20);
  // Slot 4 is moved 40 units from the corner of the seer's own tile, inside the 63-unit limit, so
  // it beats slot 1 despite its higher number.
  place_map_position(touching.position, 20 * 256 + 40, 20 * 256, 64, 64, 40, 50);
  EXPECT_EQ(find_nearest_visible_enemy(9, 12, nullptr), 4) << "within 63 units it always wins";
  EXPECT_EQ(find_nearest_creature_of_kind(9, 12, nullptr, 2), -1) << "no other hostile one";
  EXPECT_EQ(find_nearest_creature_of_kind(9, 12, nullptr, 5), 4);
}

TEST_F(Awareness, TheAlarmSpreadsThroughTheGroup) {
  creature_record& a = stand(9, 3, "Guard", 20, 20);
  creature_record& b = stand(10, 3, "Guard", 22, 20);
  b.aggression = 8;
  creature_record& timid = stand(11, 3, "Clerk", 21, 21);
  timid.aggression = 2;
  creature_record& away = stand(12, 3, "Guard", 40, 20);
  away.aggression = 8;
  // Slot 10 is two tiles off with aggression 8 and takes over both target and attitude. Slot 11 is
  // nearer, but its aggression of 2 keeps it out; slot 12 is aggressive enough but twenty tiles
  // away.
  alert_creature(9, 0);
  EXPECT_EQ(a.attitude, 10) << "a friend attacked by the party turns hostile";
  EXPECT_EQ(a.target, 0);
  EXPECT_EQ(b.target, 0);
  EXPECT_EQ(b.attitude, 10);
  EXPECT_EQ(timid.target, -1);
  EXPECT_EQ(away.target, -1);
  alert_creature(9, -1);
  EXPECT_EQ(a.target, 0) << "no attacker, no change";
}

// Both creatures have courage 0 and the hero as target, so walk_speed decides which one gets
// terror level 4 and which stays at 0.
TEST_F(Awareness, MoraleAndTerror) {
  screen_mode = screen_combat;
  creature_record& brave = stand(9, 10, "Grub", 12, 10);
  brave.courage = 0;
  brave.target = 0;
  check_morale_flee(9);
  EXPECT_TRUE(was_printed("Grub flees in terror!"));
  EXPECT_EQ(brave.status_levels[status_terrified], 4);

  creature_record& rooted = stand(10, 10, "Stump", 13, 10);
  rooted.walk_speed = 0;
  rooted.courage = 0;
  rooted.target = 0;
  check_morale_flee(10);
  EXPECT_EQ(rooted.status_levels[status_terrified], 0) << "what cannot walk never flees";

  // Nowhere to step to (no walk can be planned here): it freezes and its own terror ends.
  clear_message_area();
  // Terror is set by hand, since the check above refuses it to a creature that cannot walk.
  // Freezing must cost the whole turn, so all 8000 action points go.
  rooted.status_levels[status_terrified] = 3;
  rooted.action_points = 8000;
  act_while_terrified(10);
  EXPECT_TRUE(was_printed("Stump is paralyzed with fear.")) << printed();
  EXPECT_EQ(rooted.action_points, 0);
  EXPECT_EQ(rooted.status_levels[status_terrified], 0);
}

TEST_F(Awareness, AttackSlots) {
  creature_type_record& t = scen_library.creature_types[10];
  ability_type_record* abilities = scen_library_2.ability_types;
  abilities[1].ab_abil_type = 1;  // a bow
  abilities[2].ab_abil_type = 0;  // a claw
  abilities[3].ab_abil_type = 0;
  abilities[3].ab_effect_type = 30;  // a special effect, no attack
  // Slot 0 holds the special ability, which shares ab_abil_type 0 with the claw. Only its
  // ab_effect_type sets it apart: a search by type alone would return 0 instead of 2.
  t.cr_abil[0].abil_num = 3;
  t.cr_abil[1].abil_num = 1;
  t.cr_abil[2].abil_num = 2;
  stand(9, 10, "Grub", 12, 10);
  EXPECT_EQ(find_melee_attack_slot(9), 2);
  EXPECT_EQ(find_missile_attack_slot(9), 1);
  t.cr_abil[2].abil_num = -1;
  EXPECT_EQ(find_melee_attack_slot(9), -1);
}

TEST_F(Awareness, SwappingSlotsRepointsEveryTable) {
  // These references stay bound to slots, not to creatures. After the swap, a names the slot that
  // holds "Five", which is why the checks read creatures[5] directly.
  creature_record& a = stand(2, 1, "Two", 12, 10);
  creature_record& b = stand(5, 1, "Five", 14, 10);
  creature_record& foe = stand(9, 10, "Grub", 16, 10);
  a.target = 9;
  foe.target = 2;
  foe.last_attacker = 5;
  selected_chars[0] = 2;
  add_char_to_group(5, 3);
  ai_script* script = new_ai_script();
  script->owner = 2;
  creature_ais[2] = script;
  active_char = 5;
  combat_order[0] = 2;
  combat_order[1] = 5;
  start_sfx(active_sfx[3], 1000, 2, 0, 0, 0, "hi", 10, 0);
  missiles[0].type = 0;
  missiles[0].target = 2;
  missiles[0].shooter = 5;
  ground_marks[0].kind = walk_circle_mark;
  ground_marks[0].owner = 5;

  // Every stored 2 must become 5 and every stored 5 must become 2 in a single pass over each
  // table. Replacing one after the other would turn the new values back again.
  swap_creature_slots(2, 5);
  EXPECT_EQ(creatures[5].target, 9);
  // The number field keeps naming the slot it lies in, while the name and target travel with the
  // creature.
  EXPECT_EQ(creatures[5].number, 5);
  EXPECT_EQ(std::string(creatures[5].name), "Two");
  EXPECT_EQ(foe.target, 5);
  EXPECT_EQ(foe.last_attacker, 2);
  EXPECT_EQ(selected_chars[0], 5);
  EXPECT_TRUE(char_in_group(2, 3));
  EXPECT_EQ(creature_ais[5], script);
  EXPECT_EQ(script->owner, 5);
  EXPECT_EQ(creature_ais[2], nullptr);
  EXPECT_EQ(active_char, 2);
  EXPECT_EQ(combat_order[0], 5);
  EXPECT_EQ(combat_order[1], 2);
  EXPECT_EQ(active_sfx[3].owner, 5);
  EXPECT_EQ(ground_marks[0].owner, 2);
  EXPECT_EQ(missiles[0].target, 5);
  EXPECT_EQ(missiles[0].shooter, 2);
  clear_all_missiles();

  // The script now hangs on slot 5, so it is released there. The marks and turn order are global
  // and are emptied so that they do not reach a later test.
  release_creature_ai(5);
  clear_ground_marks();
  for (int16_t& entry : combat_order) entry = -1;
  (void)b;
}

TEST_F(Awareness, WalkingUpToTalkAndToUseAnObject) {
  creature_record& main = creatures[0];
  creature_record& near = stand(9, 3, "Miller", 11, 10);
  creature_record& far = stand(10, 3, "Smith", 20, 10);
  (void)near;
  (void)far;
  EXPECT_FALSE(approach_creature(0, 9, 15)) << "within reach it talks at once";
  EXPECT_EQ(main.action_state, 0);
  EXPECT_EQ(main.friend_target, 9);

  EXPECT_TRUE(approach_creature(0, 10, 15)) << "out of reach it walks there";
  EXPECT_EQ(main.friend_target, 10);
  EXPECT_TRUE(main.action_state == 7 || main.action_state == 8) << main.action_state;
  // False also covers a slot in which no creature was placed, so the return value says whether a
  // walk began, not whether the talk took place.
  EXPECT_FALSE(approach_creature(0, 77, 15));

  // The walk to the smith has to end first, or the check for action_state 0 below would see its
  // leftover state.
  stop_creature_action(0);
  ASSERT_TRUE(create_object(objects[0], 1, 10 * 256 + 128, 10 * 256, 0, ""));
  item_used_on_object = 4;
  approach_and_use_object(0, 0, -1);
  EXPECT_EQ(main.action_state, 0) << "beside it, it is used at once";
  // Using the object spends the pending item choice: 4 becomes -1. The friend target becomes 1000,
  // which is object 0.
  EXPECT_EQ(item_used_on_object, -1);
  EXPECT_EQ(main.friend_target, 1000);

  ASSERT_TRUE(create_object(objects[1], 1, 15 * 256, 12 * 256, 0, ""));
  approach_and_use_object(0, 1, -1);
  EXPECT_EQ(main.friend_target, 1001);
  EXPECT_TRUE(main.action_state == 5 || main.action_state == 6) << main.action_state;
  approach_and_use_object(0, 5, -1);  // no such object: the walk goes on
  EXPECT_EQ(main.friend_target, 1001);
}

// A target of 1000 and above is an object: no rule may read it as a creature slot.
TEST_F(Awareness, AnObjectTargetIsNeverACreature) {
  ASSERT_TRUE(create_object(objects[5], 1, 14 * 256, 10 * 256, 0, ""));
  screen_mode = screen_combat;
  for (int16_t strategy : {int16_t(0), int16_t(1), int16_t(3), int16_t(7)}) {
    // The creature is stood up afresh for each strategy, so that a turn taken under one does not
    // colour the next. Reading 1005 as a slot would reach for a creature that is really
    // objects[5].
    creature_record& m = stand(9, 10, "Grub", 12, 10);
    m.strategy = strategy;
    m.target = 1005;
    do_attack(9);
    take_default_turn(9);
    check_morale_flee(9);
    maybe_retarget_to_attacker(9, 1005, 50);
    EXPECT_TRUE(creature_exists(m)) << strategy;
  }
  creature_record& m = creatures[9];
  m.target = 1005;
  m.last_attacker = 1005;
  // An object may be the attacker too: the creature turns hostile and keeps 1005 as its target,
  // and its removal must also cope with 1005 as last attacker.
  alert_creature(9, 1005);
  EXPECT_EQ(m.target, 1005);
  EXPECT_EQ(m.attitude, 10);
  remove_dead_creature(m, false);
  EXPECT_FALSE(creature_exists(m));
}

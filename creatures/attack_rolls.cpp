/*
 * Works out what happens when an attack, ability or used item takes effect: who is reached,
 * whether the blow hits, how strong it is and what follows. resolve_attack is the way in; it fixes
 * the level, picks a path by the ability's kind and drains the item last. Single blows run through
 * attack_roll, which asks get_attack_value once for dice and once for the chance to hit. The paths
 * meet in apply_ability_effect, which rolls the ability's own amounts and applies them. A step can
 * kill the target or the attacker, so both are looked up again between steps.
 */
#include "creatures/attack_rolls.h"

#include <cstdio>
#include <initializer_list>

#include "core/geometry.h"
#include "core/items.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/numbers.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "creatures/actions.h"
#include "creatures/attacks.h"
#include "creatures/awareness.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/inventory.h"
#include "creatures/missiles.h"
#include "creatures/sfx.h"
#include "creatures/statistics.h"
#include "draw/sound.h"
#include "script/functions.h"
#include "script/script_instances.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"

namespace {

// These values are the indexes handed to get_stat, so they must keep their numbers; statistics not
// used here are left out.
enum stat_index : int16_t {
  strength = 0,
  dexterity = 1,
  melee_skill = 4,
  missile_skill = 5,
  quick_action = 6,
  parry_skill = 7,
  spellcraft = 12,
  mechanics = 21,
  luck = 22
};

// Null for an object as well as for an empty slot, so a null result does not mean that the target
// number names nothing.
creature_record* creature_target(int16_t target) {
  return target_kind(target) == 1 && char_ok(target) ? &creatures[target] : nullptr;
}

// The item being used, or none; `missing` when one is named but gone.
item_record* item_in_use(creature_record& c, bool& missing) {
  // Two null results must be told apart: with no item named the attack goes on without one, while
  // a named item that is gone makes resolve_attack stop.
  missing = false;
  if (c.item_in_use < 0) return nullptr;
  if (c.item_in_use >= creature_item_count || !item_exists(c.items[c.item_in_use])) {
    missing = true;
    return nullptr;
  }
  return &c.items[c.item_in_use];
}

bool holds_weapon_ability(const creature_record& c) {
  return item_exists(c.items[0]) && get_item_ability(c.items[0]) >= 0;
}

void say(const char* text) { print_line(text, message_ordinary); }

void say_names(const char* a, const char* b, const char* c, const char* d) {
  char line[160];
  std::snprintf(line, sizeof line, "%s%s%s%s", a, b, c, d);
  say(line);
}

// The attack's level L.
int16_t attack_level(creature_record& c, const ability_type_record& a, const item_record* item) {
  // An item acts at its own level alone; the user's level, statistics and bought levels add
  // nothing.
  if (item != nullptr) return get_item_level(*item);
  int level = 0;
  if (c.attack_in_use >= 0 && c.attack_in_use < 3)
    level = creature_type_of(c).cr_abil[c.attack_in_use].abil_level;
  // The weapon's level takes the place of the statistics when attack slot 0 is used with something
  // in item slot 0.
  if (c.attack_in_use == 0 && item_exists(c.items[0])) {
    level += get_item_level(c.items[0]);
  } else {
    if (a.ab_stat_ability_linked_to >= 0) level += get_stat(c, a.ab_stat_ability_linked_to);
    if (a.ab_stat_for_ability_bonus >= 0) level += get_stat(c, a.ab_stat_for_ability_bonus);
    level += get_stat(c, spellcraft);
  }
  // Halves are rounded down. A party creation of level 7 with slot level 3 and 2 bought levels has
  // 3 + 3 + 2 = 8, before statistics or weapon.
  if (c.number != get_main_character()) level += c.level / 2;
  if (is_party_creation(c.number)) level += c.bought_levels[0];
  return int16_t(level);
}

void drain_used_item(creature_record& c) {
  bool missing = false;
  // The item is looked up afresh, because the effects just applied may have changed what lies in
  // its slot.
  item_record* item = item_in_use(c, missing);
  if (item == nullptr) return;
  drain_item_charge(*item);
  merge_pack_stacks(c);
}

// Kind 4: missiles rain on the target and everything hostile around it is hit.
void resolve_blast(creature_record& c, const ability_type_record& a, int16_t level) {
  const int16_t t = c.target;
  if (t < 0) return;
  creature_record* target = creature_target(t);
  if (target == nullptr) return;
  rain_missiles_around(int16_t(target->position.tile.x), int16_t(target->position.tile.y), 50,
                       int16_t(a.ab_missile_type_fired % 1000), 4);
  for (int16_t k = 0; k < creature_count; k++) {
    // An earlier pass may have killed the user or the target, and both are still needed, so all
    // three slots are tested on each pass.
    if (!char_ok(k) || !char_ok(c.number) || !char_ok(t)) continue;
    creature_record& other = creatures[k];
    // Sight and distance are measured from the target, not from the user: a creature hidden from
    // the target is spared even if the user sees it.
    if (!can_see_rect(t, other.position.box)) continue;
    if (rect_gap(other.position.box, creatures[t].position.box) > 1024) continue;
    // Attitude 4 is spared even where the enemy test would include it.
    if (other.attitude == 4 || !is_enemy_of(c, k)) continue;
    other.last_attacker = c.number;
    apply_ability_effect(c.number_of_ability_being_used, level, k, c.number);
  }
}

// Kinds 22-24: everyone seen around the user.
void resolve_area(creature_record& c, const ability_type_record& a, int16_t level) {
  const int16_t kind = a.ab_abil_type;
  const int16_t self = c.number;
  const int16_t ability = c.number_of_ability_being_used;
  // The range is turned into map units at 256 to the tile, so a range of 3 reaches 768 units
  // between the edges of the boxes.
  const int reach = a.ab_range * 256;
  const bool main = self == get_main_character();
  for (int16_t k = 0; k < creature_count; k++) {
    if (!char_ok(k) || !char_ok(self)) continue;
    creature_record& other = creatures[k];
    if (!can_see_rect(self, other.position.box)) continue;
    if (rect_gap(c.position.box, other.position.box) > reach || other.attitude == 4) continue;
    const bool enemy = is_enemy_of(c, k);
    // Kind 23 takes enemies only. Kind 22 takes those who are not enemies, and when the main
    // character uses it, also party slots that count as enemies. Kind 24 filters no one by side.
    if (kind == 23) {
      if (!enemy) continue;
      other.last_attacker = self;
    } else if (kind == 22) {
      if (enemy && !(main && k < party_slot_count)) continue;
    }
    apply_ability_effect(ability, level, k, self);
  }
  // Objects are reached by kind 24 alone. They are passed on as 1000 plus their index, so object
  // 12 is target 1012.
  if (kind != 24) return;
  for (int16_t j = 0; j < object_count; j++) {
    if (!char_ok(self) || !object_exists(objects[j])) continue;
    const map_position_record& at = objects[j].map_position;
    if (can_party_member_see_tile(self, at.tile.x, at.tile.y) <= 0) continue;
    if (rect_gap(c.position.box, at.box) > reach) continue;
    apply_ability_effect(ability, level, int16_t(1000 + j), self);
  }
}

void hurt(int16_t creature, int16_t amount, int16_t type) {
  // Dead or missing creatures and amounts of 0 or less are passed over, so callers can chain
  // several effects without testing after each.
  if (char_ok(creature) && amount > 0) damage_creature(creatures[creature], amount, type, 0, false, true);
}

void afflict(int16_t creature, int16_t amount, int16_t status, int16_t strength) {
  if (char_ok(creature)) add_status_effect(creatures[creature], amount, status, true, strength);
}

void name_line(int16_t who, const char* text) {
  if (char_ok(who)) say_names(creatures[who].name, text, "", "");
}

// Step 7: a Battle Aura charging the blow.
void battle_aura_follow_up(int16_t attacker, int16_t defender) {
  static const char* const texts[4] = {"  The essence charging this attack confuses ",
                                       "  The essence charging this attack weakens ",
                                       "  The essence charging this attack slows ",
                                       "  The essence charging this attack sickens "};
  // The texts, statuses and amounts run in parallel and one draw indexes all three: a draw of 2
  // prints the slowing text and gives status 1 an amount of -5. A change of order must be made in
  // all three.
  static const int16_t statuses[4] = {0, 8, 1, 2};
  static const int16_t amounts[4] = {-5, -5, -5, 5};
  const int16_t draw = random_range(1, 0, 3);
  const char* name = target_kind(defender) == 1 && char_ok(defender) ? creatures[defender].name : "";
  say_names(texts[draw], name, ".", "");
  if (creature_target(defender) != nullptr) afflict(defender, amounts[draw], statuses[draw], 10);
  (void)attacker;
}

// Step 8: the forge enhancement of the main character's weapon.
void weapon_enhancement(creature_record& c, int16_t defender) {
  creature_record* d = creature_target(defender);
  // Three rolls of 1 to 6, so 3 to 18. A total of 7 gives 10 damage for augment 3, where the half
  // is dropped, and 14 for augment 8.
  const int16_t v = random_range(3, 1, 6);
  switch (c.items[0].augment) {
    case 2: hurt(defender, v, 2); break;
    case 3: hurt(defender, int16_t(v * 3 / 2), 6); break;
    case 4: if (d) afflict(defender, v, status_acid, 10); break;
    // The draw has 101 values, 0 to 100, of which 30 succeed, a little under 30 percent.
    case 5: if (d && random_range(1, 0, 100) < 30) afflict(defender, -5, status_blessed, 10); break;
    case 6: if (d && random_range(1, 0, 100) < 30) afflict(defender, -3, status_hasted, 10); break;
    case 7:
      if (d && creature_type_of(*d).cr_creature_type == 1) hurt(defender, int16_t(2 * v), 3);
      break;
    case 8: hurt(defender, int16_t(2 * v), 0); break;
    // This one heals the attacker by 6 to 36 and adds no damage of its own; it works against
    // objects too, as no creature is asked for.
    case 9:
      say("Your blade drains life from its target.");
      heal_creature(c, int16_t(2 * v), false);
      break;
    default: break;
  }
}

// Step 13: what the attacker's innate special does to the one it strikes.
void attacker_special(creature_record& c, int16_t defender) {
  if (creature_target(defender) == nullptr) return;
  // The attacker's level and attack bonus set the strength of these afflictions, except for
  // special 15, which has a fixed amount of -6.
  const int16_t a = int16_t(c.level + c.attack_bonus);
  const char* dn = creatures[defender].name;
  switch (c.special_ability) {
    case 10: say_names(c.name, " drips poison into the wound.", "", ""); afflict(defender, a, 2, 0); break;
    case 11: say_names(c.name, " drips searing venom into the wound.", "", ""); afflict(defender, a, 6, 0); break;
    case 12: say_names(c.name, " overwhelms ", dn, " with terror."); afflict(defender, a, 7, 0); break;
    case 13: say_names(c.name, " clouds the mind of ", dn, "."); afflict(defender, a, 5, 0); break;
    case 15: say_names(c.name, " makes time slow down for ", dn, "."); afflict(defender, -6, 1, 0); break;
    default: break;
  }
}

// Step 14: what striking this defender does to the attacker.
void defender_special(int16_t attacker, int16_t defender) {
  creature_record* d = creature_target(defender);
  if (d == nullptr || !char_ok(attacker)) return;
  // Level and bonus are read before any damage is dealt. With a defender of level 5 and an attack
  // bonus of 2, acid and venom give 12, charm and terror 15, and spines 7 rolls of 1 to 4.
  const int16_t dl = d->level;
  const int16_t b = creatures[attacker].attack_bonus;
  switch (d->special_ability) {
    case 1: name_line(attacker, " feels confused after the blow lands."); afflict(attacker, -6, 0, 0); break;
    case 2: name_line(attacker, " feels sluggish after the blow lands."); afflict(attacker, -6, 1, 0); break;
    case 3: name_line(attacker, " is sprayed by acid from the wound."); afflict(attacker, int16_t(2 * dl + b), 6, 0); break;
    case 4: name_line(attacker, " is sprayed by venom from the wound."); afflict(attacker, int16_t(2 * dl + b), 2, 0); break;
    case 5: name_line(attacker, " loses control after touching this foe."); afflict(attacker, int16_t(dl + b + 8), 5, 0); break;
    case 6: name_line(attacker, " is filled with terror after striking the blow."); afflict(attacker, int16_t(dl + b + 8), 7, 0); break;
    case 8: name_line(attacker, " is wounded by spines."); hurt(attacker, random_range(dl + b, 1, 4), 0); break;
    default: break;
  }
}

// Kinds 0 and 1: the roll to hit and every follow-up of a blow.
void attack_roll(creature_record& c, const ability_type_record& a) {
  const int16_t self = c.number;
  const int16_t t = c.target;
  if (!target_number_exists(t)) return;
  const bool melee = a.ab_abil_type == 0;
  // Recorded before the roll, so a miss also counts as an attack on the defender.
  if (creature_record* d = creature_target(t)) d->last_attacker = self;
  // The first value is the number of dice, the second the chance in percent. Each is raised to at
  // least 1, so a weak attacker still has a small chance.
  int16_t dice = get_attack_value(self, t, 1);
  if (dice < 1) dice = 1;
  int16_t hit = get_attack_value(self, t, 0);
  if (hit < 1) hit = 1;
  // A chance of 95 or more cannot miss. Below that 5 is added: with 60 the blow lands on rolls of
  // 1 to 65.
  if (hit < 95 && random_range(1, 1, 100) > hit + 5) {
    print_formatted(c.name, " misses. (", "", "", hit, "%)");
    return;
  }
  creature_record* d = creature_target(t);
  if (melee && d != nullptr) {
    const int16_t parry = get_stat(*d, parry_skill);
    if (parry > 0) {
      // Each point of parry gives 2 percent up to 50, reached at 25 points. A full parry takes all
      // dice; a failed one still lets the same chance remove some of them.
      int16_t chance = int16_t(2 * parry);
      if (chance > 50) chance = 50;
      if (random_range(1, 0, 100) <= chance) {
        char line[96];
        std::snprintf(line, sizeof line, "  %s parries the attack. (", d->name);
        print_formatted(line, "", "", "", chance, "%)");
        dice = 0;
        play_sound(192);
      } else {
        dice = remove_by_chance(dice, chance);
      }
    }
  }
  // With no dice left the blow ends here, and none of the follow-ups below happen.
  if (dice <= 0) return;
  apply_ability_effect(c.number_of_ability_being_used, dice, t, self);
  if (!char_ok(self)) return;
  const bool weapon = self == get_main_character() && item_exists(c.items[0]);
  if (melee && get_status_level(c, 10) > 0 && random_range(1, 0, 100) < 50)
    battle_aura_follow_up(self, t);
  if (melee && weapon) weapon_enhancement(c, t);
  // The target is looked up again because the blow, the aura or the weapon may have killed it, and
  // the old pointer would then name an empty slot.
  d = creature_target(t);
  if (melee && d != nullptr) {
    // Damage thrown back at the attacker: the bonus plus as many of that number of rolls as
    // succeed, so a bonus of 4 returns 4 to 8.
    int16_t s = get_item_ability_bonus(*d, 213, nullptr, 0);
    if (s > 0) hurt(self, int16_t(s + count_rolls_at_most(s, 10)), 0);
    if (char_ok(t) && get_status_level(creatures[t], 18) > 0) hurt(self, random_range(dice, 1, 4), 0);
  }
  d = creature_target(t);
  if (!char_ok(self)) return;
  if (d != nullptr) {
    const int16_t kind = creature_type_of(*d).cr_creature_type;
    const int16_t bane = get_item_ability_bonus(c, 216, nullptr, 0);
    // Extra damage against creature types 3 and 4 only. The draining below leaves out type 4 and
    // is rolled only while the attacker is wounded.
    if ((kind == 3 || kind == 4) && bane > 0) hurt(t, int16_t(bane + count_rolls_at_most(bane, 10)), 1);
    const int16_t drain = get_item_ability_bonus(c, 217, nullptr, 0);
    if (kind != 4 && drain > 0 && c.health < c.max_health) {
      // Three rolls for each die, each success healing one point: 6 dice can restore 18 at most.
      const int16_t h = count_rolls_at_most(3 * dice, drain);
      if (h > 0) {
        say("You absorb some of your victim's life energy.");
        heal_creature(c, h, false);
      }
    }
  }
  if (melee) {
    attacker_special(c, t);
    defender_special(self, t);
  }
  d = creature_target(t);
  if (d != nullptr && char_ok(self)) {
    // Each equipped augment of kind 8 multiplies one roll of 4 to 24; without any the product is 0
    // and nothing is dealt.
    const int16_t back = int16_t(random_range(4, 1, 6) * count_equipped_augments(*d, 8));
    if (back > 0) hurt(self, back, 0);
  }
  d = creature_target(t);
  // A second swing needs a melee blow, a defender still above 0 health and an attacker who
  // survived what was thrown back.
  if (!melee || d == nullptr || d->health <= 0 || !char_ok(self)) return;
  const int16_t quick = get_stat(c, quick_action);
  // A skill of 4 gives 30, and the cap of 80 is reached at 14. Without the skill the chance is 0
  // and no draw can fall below it.
  int16_t chance = quick > 0 ? int16_t(5 * quick + 10) : int16_t(0);
  if (chance > 80) chance = 80;
  if (random_range(1, 0, 100) < chance && hit > 30) {
    say("  High speed gives a second swing!");
    // The second swing hits at 30 less and without the extra 5: a first chance of 70 becomes 40.
    // It reuses the dice left after the parry and repeats none of the follow-ups.
    if (random_range(1, 1, 100) > hit - 30)
      print_formatted(" Second attack misses. (", "", "", "", int16_t(hit - 30), "%)");
    else
      apply_ability_effect(c.number_of_ability_being_used, dice, t, self);
  }
}

}  // namespace

void resolve_attack(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  const ability_type_record* a = ability_in_use(c);
  if (a == nullptr) return;
  bool missing = false;
  const item_record* item = item_in_use(c, missing);
  // A named item that is gone cancels the whole attack, and nothing is drained.
  if (missing) return;
  const int16_t level = attack_level(c, *a, item);
  switch (a->ab_abil_type) {
    case 4: resolve_blast(c, *a, level); break;
    case 21: apply_ability_effect(c.number_of_ability_being_used, level, creature, creature); break;
    case 22: case 23: case 24: resolve_area(c, *a, level); break;
    // These kinds do not use the level computed above; attack_roll gets its dice from
    // get_attack_value.
    case 0: case 1: attack_roll(c, *a); break;
    case 10: case 11:
      // The friendly target is affected only if the ability has an effect of 20 or more or sets a
      // status; otherwise the item is still drained.
      if (a->ab_effect_type >= 20 || a->ab_status_effect >= 0)
        apply_ability_effect(c.number_of_ability_being_used, level, c.friend_target, creature);
      break;
    default: break;
  }
  // Drained last, because the level was read from the item, and only if the user outlived its own
  // attack.
  if (char_ok(creature)) drain_used_item(c);
}

int16_t get_attack_value(int16_t creature, int16_t t, int16_t what) {
  if (!char_ok(creature)) return 0;
  creature_record& c = creatures[creature];
  const ability_type_record* a = ability_in_use(c);
  if (a == nullptr) return 0;
  // With 0 the result is a chance in percent, with any other value a number of dice. Both share
  // one sum of points, and the chance is scaled from it near the end.
  const bool hit = what == 0;
  const bool main = creature == get_main_character();
  const bool hostile = c.attitude >= 10;
  const creature_record* d = creature_target(int16_t(t));
  int v = 0;
  bool missing = false;
  const item_record* item = item_in_use(c, missing);
  if (item != nullptr) {
    // Missile skill counts in full toward the chance but only half toward the dice.
    v = get_item_level(*item) + (hit ? get_stat(c, missile_skill) : get_stat(c, missile_skill) / 2);
  } else {
    if (c.attack_in_use >= 0 && c.attack_in_use < 3)
      v = creature_type_of(c).cr_abil[c.attack_in_use].abil_level;
    if (main && c.attack_in_use == 0 && holds_weapon_ability(c)) {
      const item_record& w = c.items[0];
      v += get_item_level(w);
      const int16_t variety = get_item_variety(w);
      if (variety == item_variety_weapon) {
        if (a->ab_abil_type == 0) {
          v += get_stat(c, melee_skill) + get_stat(c, strength);
          // Augment 1 helps the chance alone, by one point; augment 10 adds 6 points to chance and
          // dice alike.
          if (hit && w.augment == 1) v += 1;
          if (w.augment == 10) v += 6;
        } else {
          if (hit) v += get_stat(c, dexterity);
          v += get_stat(c, missile_skill);
        }
      } else if (variety == item_variety_missile_weapon) {
        v += get_stat(c, missile_skill);
      }
    } else {
      if (a->ab_stat_ability_linked_to >= 0) v += get_stat(c, a->ab_stat_ability_linked_to);
      if (a->ab_stat_for_ability_bonus >= 0)
        v += get_stat(c, a->ab_stat_for_ability_bonus) + get_stat(c, spellcraft);
    }
    // For a hostile creature of level 12 outside the party, at difficulty 3, this adds 6 + 6 to
    // the chance and 6 + 6 + 3 to the dice.
    if (!main) {
      v += c.level / 2;
      if (hostile && party.difficulty == 2) v += c.level / 4;
      if (hostile && party.difficulty == 3) v += c.level / 2;
      if (!hit && creature >= party_slot_count) v += c.level / 4;
    }
    if (is_party_creation(creature))
      v += c.bought_levels[0] + get_item_ability_bonus(c, 0, nullptr, 0);
  }
  if (hit) {
    v += get_item_ability_bonus(c, 202, nullptr, 0) + 2 * count_equipped_augments(c, 5);
    // Taken off before the scaling by 5, so each such augment costs the attacker up to 10 percent.
    if (d != nullptr) v -= 2 * count_equipped_augments(*d, 7);
  } else {
    v += get_item_ability_bonus(c, 203, nullptr, 0);
  }
  const int16_t blessing = get_status_level(c, status_blessed);
  const int b = blessing > 0 ? 4 : blessing < 0 ? -4 : 0;
  // A curse takes 4 points but no more than half: 20 falls to 16, while 4 falls to 2 and not to 0.
  // A blessing turns 4 into 8.
  v = v / 2 > v + b ? v / 2 : v + b;
  const int16_t blade = get_status_level(c, 16);
  if (blade > 0) v += blade;
  if (get_status_level(c, 22) > 0) v += c.level / 4 + 3;
  v += c.attack_bonus;
  if (creature < party_slot_count && party_takes_no_damage) v += 200;
  if (hostile) {
    // At level 10 the boss levels -1, 1 and 2 add 6, 3 and 5 points.
    if (c.boss_level == -1) v += c.level / 2 + 1;
    if (c.boss_level == 1) v += c.level / 4 + 1;
    if (c.boss_level == 2) v += c.level / 3 + 2;
  }
  // The dice are complete here; accuracy, luck, dexterity and encumbrance below bear on the chance
  // alone.
  if (!hit) return int16_t(v);
  // Each point is worth 5 percent. With 12 points, an accuracy of 10 and luck 3 this gives 60 + 10
  // + 6 = 76; a defender with luck 2 and dexterity 4 lowers it to 52.
  v = 5 * v + a->ab_accuracy_adjust + 2 * get_stat(c, luck);
  if (d != nullptr) {
    v -= 2 * get_stat(*d, luck) + 5 * get_stat(*d, dexterity);
    if (get_status_level(*d, status_shielded) > 0) v -= 10;
    v -= creature_type_of(*d).cr_nimbleness;
  }
  if (main) v -= 5 * get_encumbrance(creature);
  // The floors come after all deductions, so hostile creatures keep at least 10 or 20 percent at
  // the two higher difficulties, however hard the target is to hit.
  if (hostile && party.difficulty == 2 && v < 10) v = 10;
  if (hostile && party.difficulty == 3 && v < 20) v = 20;
  if (v > 32000) v = 32000;
  if (v < -32000) v = -32000;
  return int16_t(v);
}

void apply_ability_effect(int16_t ability, int16_t level, int16_t target, int16_t attacker) {
  const ability_type_record* a = ability_of(ability);
  if (a == nullptr || get_main_character() < 0 || !target_number_exists(target)) return;
  if (a->ab_number_of_effect > 0 && a->ab_impact_sfx_effect >= 0 && a->ab_graphic_type >= 1 &&
      a->ab_graphic_type <= 4 && a->ab_graphic_type != 2) {
    // Graphic types 1, 3 and 4 become modes 1, 2 and 3; type 2 was left out by the test above.
    const int16_t mode = a->ab_graphic_type == 1 ? 1 : a->ab_graphic_type == 3 ? 2 : 3;
    make_sfx_on_thing(target, a->ab_impact_sfx_effect, a->ab_number_of_effect, mode);
  }
  if (a->ab_impact_sound >= 0) play_sound(a->ab_impact_sound);
  const bool hostile = is_hostile_kind(a->ab_abil_type);
  if (a->ab_status_effect >= 0 && creature_target(target) != nullptr) {
    const int16_t p = a->ab_status_effect_per_level;
    // One roll per level, starting from 0 when the step is 1. At level 3 a step of 4 adds 3 to 12,
    // a step of 1 adds 0 to 3.
    int16_t amount = int16_t(a->ab_status_effect_base + random_range(level, p == 1 ? 0 : 1, p));
    const int16_t s = a->ab_status_effect;
    // For these three statuses the harmful direction is below zero, so a hostile ability turns its
    // amount round: 6 becomes -6.
    if ((s == 0 || s == 1 || s == 8) && hostile) amount = int16_t(-amount);
    add_status_effect(creatures[target], amount, s, true, 0);
  }
  // The status may have finished the target off, so it is tested again before the main effect.
  if (!target_number_exists(target)) return;
  // A negative base means no stun and stays -1, untouched by the level; a base of 10 at level 4
  // gives 22.
  const int16_t stun = a->ab_stunning_chance >= 0 ? int16_t(a->ab_stunning_chance + 3 * level) : int16_t(-1);
  const int16_t p = a->ab_effect_per_level;
  // A negative step lowers the value: base 20, step -3 and level 2 give 14 to 20.
  int16_t value = p >= 0 ? int16_t(a->ab_effect_base + random_range(level, p > 1 ? 1 : 0, p))
                         : int16_t(a->ab_effect_base - random_range(level, 0, -p));
  creature_record* d = creature_target(target);
  object_record* o = target_kind(target) == 2 ? &objects[target - 1000] : nullptr;
  // Effects that can also work on objects are settled here and return; the second switch is for
  // creatures only.
  switch (a->ab_effect_type) {
    case 0:
      if (d) {
        damage_creature(*d, value, a->ab_damage_type, stun, false, true);
        if (char_ok(target)) maybe_retarget_to_attacker(target, attacker, value);
      } else if (o) {
        damage_object(*o, value);
      }
      return;
    case 2:
      if (d) {
        damage_creature(*d, value, a->ab_damage_type, 0, true, true);
        if (char_ok(target)) apply_stun(*d, int16_t(value / 20), true, 0);
        if (char_ok(target)) maybe_retarget_to_attacker(target, attacker, value);
      } else if (o) {
        damage_object(*o, value);
      }
      return;
    case 27: {
      const int16_t mc = get_main_character();
      // Left in a shared variable for the object's script, so it must be set before state 101
      // runs. The main character's skill counts whoever acts: mechanics 5 at level 6 gives 17.
      current_unlock_strength = int16_t(get_stat(creatures[mc], mechanics) + 2 * level);
      if (o) run_object_ai_state(int16_t(target - 1000), 101);
      return;
    }
    default:
      break;
  }
  if (d == nullptr) return;
  switch (a->ab_effect_type) {
    case 1:
      apply_stun(*d, value, true, int16_t(5 * level));
      if (char_ok(target)) maybe_retarget_to_attacker(target, attacker, 0);
      break;
    case 3: add_status_effect(*d, value, status_charmed, true, 0); break;
    case 21: heal_creature(*d, value, true); break;
    case 22: cure_creature(*d, value, true); break;
    case 23:
      heal_creature(*d, value, true);
      cure_creature(*d, int16_t(value / 5), true);
      break;
    case 24: add_status_effect(*d, value, status_hasted, true, 0); break;
    case 25: add_status_effect(*d, value, status_blessed, true, 0); break;
    case 26:
      add_status_effect(*d, value, status_hasted, true, 0);
      add_status_effect(*d, value, status_blessed, true, 0);
      break;
    case 28: restore_energy_essence(*d, int16_t(3 * value), value, true); break;
    case 29: add_status_effect(*d, value, status_shielded, true, 0); break;
    case 30:
      // Strong resistance turns the charm into a slight slowing: 30 gives -2. Otherwise the value
      // must reach the level plus 5: at level 10, 15 charms and 14 only dazes.
      if (d->resistances[7] >= 90)
        add_status_effect(*d, int16_t(-value / 12), status_hasted, true, 0);
      else if (value >= d->level + 5)
        add_status_effect(*d, value, status_charmed, true, 0);
      else
        add_status_effect(*d, value, status_dazed, true, 0);
      break;
    case 31:
      // Only a slowing is wiped out; haste already gained stays.
      if (d->status_levels[status_hasted] < 0) d->status_levels[status_hasted] = 0;
      add_status_effect(*d, value, status_blessed, true, 0);
      add_status_effect(*d, value, status_shielded, true, 0);
      cure_creature(*d, value, true);
      // Negative amounts work against daze, charm and terror, where positive ones would add to
      // them.
      add_status_effect(*d, int16_t(-value), status_dazed, true, 0);
      add_status_effect(*d, int16_t(-value), status_charmed, true, 0);
      add_status_effect(*d, int16_t(-value), status_terrified, true, 0);
      break;
    case 32:
      cure_creature(*d, value, true);
      add_status_effect(*d, int16_t(-value), status_dazed, true, 0);
      add_status_effect(*d, int16_t(-value), status_charmed, true, 0);
      add_status_effect(*d, int16_t(-value), status_terrified, true, 0);
      // Only levels below zero are reset, so curses go while blessings already in place remain.
      for (int16_t s : {status_hasted, status_blessed, status_shielded})
        if (d->status_levels[s] < 0) d->status_levels[s] = 0;
      add_status_effect(*d, int16_t(-value), status_lightning_aura, true, 0);
      break;
    case 33: {
      static const int16_t blessings[4] = {11, 12, 15, 16};
      // One of the four statuses is drawn for each target, so creatures reached by the same
      // ability may receive different ones.
      add_status_effect(*d, value, blessings[random_range(1, 0, 3)], true, 0);
      break;
    }
    default:
      break;
  }
}

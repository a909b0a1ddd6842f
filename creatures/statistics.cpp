/*
 * Works out what a creature's numbers come to. get_stat adds item bonuses to a stored statistic,
 * and recompute_creature_maxima turns level, Endurance and Intelligence read that way into the
 * three maxima. Awards flow from award_experience, which sizes each member's share, into
 * give_creature_experience, which may raise the level and then recompute and refill. The item
 * bonuses depend on the main character's record as well as the creature's own. The creation tables
 * are parallel arrays read by one index, so their rows must stay aligned.
 */
#include "creatures/statistics.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "core/items.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/text_tables.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "draw/labels.h"
#include "draw/screen_particles.h"
#include "draw/sound.h"
#include "ui/message_area.h"
#include "ui/window_slots.h"

// The maxima formulas and skill price adjustments in this file single out these nine types; other
// types take the final else or the plain table price.
const int16_t class_types[class_type_count] = {44, 45, 46, 47, 48, 49, 0, 3, 6};

// Price before the adjustment for type in get_skill_point_cost; from index 23 on every entry is 3.
const int16_t skill_cost_table[100] = {
    4, 4, 4, 4, 2, 2, 2, 2, 3, 2, 2, 2, 4, 3, 3, 4, 3, 3, 2, 3, 2, 2, 1, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};

// The creation table: entries 2j and 2j + 1 are the basic and the better
// version of creation row j; entry 30 stands alone.
const int16_t creation_types[creation_table_size] = {
    10, 17, 70, 76, 190, 195, 238, 241, 220, 223, 20, 26, 100, 106, 150, 157,
    232, 236, 244, 247, 30, 33, 90, 96, 160, 165, 251, 254, 226, 229, 40};
const int16_t creation_essence_costs[creation_table_size] = {
    10, 25, 28, 15, 60, 90, 125, 160, 150, 220, 8, 15, 20, 30, 40, 60,
    110, 160, 125, 180, 12, 40, 25, 75, 60, 80, 140, 160, 180, 240, 15};
// Paired with creation_skill_minimums: entry 4, type 190, asks for statistic 15 at 2 or more, and
// its better version, entry 5, for 4.
const int16_t creation_skill_stats[creation_table_size] = {
    15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 16, 16, 16, 16, 16, 16,
    16, 16, 16, 16, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17, 16};
const int16_t creation_skill_minimums[creation_table_size] = {
    1, 2, 1, 3, 2, 4, 2, 5, 3, 6, 1, 2, 1, 3, 2, 4,
    2, 5, 3, 6, 1, 2, 1, 3, 2, 4, 2, 5, 3, 6, 1};
const int16_t creation_ability_stats[creation_table_size] = {
    80, 80, 81, 81, 82, 82, 83, 83, 84, 84, 85, 85, 86, 86, 87, 87,
    88, 88, 89, 89, 90, 90, 91, 91, 92, 92, 93, 93, 94, 94, 95};
// Both versions in a row share one ability statistic, so its level tells them apart: 1 opens the
// basic version, 3 the better one.
const int16_t creation_ability_minimums[creation_table_size] = {
    1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3,
    1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1};

namespace {

const int16_t level_up_sound = 145;
// Tutorial steps 9 (a level gained) and 10 (the statistics screen) keep their
// states in these entries.
const int level_up_tutorial = 8;
const int stats_screen_tutorial = 9;

bool type_is(int16_t type, std::initializer_list<int16_t> types) {
  for (int16_t t : types)
    if (t == type) return true;
  return false;
}

bool is_main_character(const creature_record& c) { return c.number == get_main_character(); }

// A creation or companion of the party, not the main character.
bool is_party_follower(const creature_record& c) {
  return c.number >= 0 && c.number < party_slot_count && !is_main_character(c);
}

// Running total that can also list its parts. Negative parts lower the total but are not listed,
// so the list may add up to more than the total. A full or null list does not stop the summing.
struct bonus_sum {
  int16_t* list;
  int16_t list_max;
  int16_t written = 0;
  int32_t total = 0;
  void add(int value) {
    total += value;
    if (value > 0 && list && written < list_max) list[written++] = int16_t(value);
  }
};

bool works_in_pack(const item_record& item) {
  return item_exists(item) && item.item_type < scen_item_type_count &&
         scen_library.item_types[item.item_type].it_abil_work_in_pack > 0;
}

// Maps an ability code to the augment kind that feeds it; 207 and 208 share kind 4, so one augment
// raises both. The -1 for other codes fails the caller's kind > 0 test.
int16_t augment_kind_for_code(int16_t code) {
  switch (code) {
    case 200: return 1;
    case 204: return 10;
    case 205: return 6;
    case 206: return 2;
    case 207:
    case 208: return 4;
    case 211: return 9;
    case 212: return 3;
    default: return -1;
  }
}

// Sums and products are taken wide and held to the field's range, so a
// large level or bonus never wraps a maximum or an award round to negative.
int16_t hold_to_short(int value) {
  return int16_t(value < -32768 ? -32768 : value > 32767 ? 32767 : value);
}

}  // namespace

// Integer division drops the fraction: 7 becomes 5 at difficulty 0 and 10 at difficulty 2.
// Difficulty 1 goes through the default unchanged.
int scale_by_difficulty(int value) {
  switch (party.difficulty) {
    case 0: return value * 3 / 4;
    case 2: return value * 3 / 2;
    case 3: return value * 2;
    default: return value;
  }
}

void alter_creature_stat(creature_record& c, int16_t stat, int16_t amount, bool announce,
                         bool count_as_gain) {
  if (!creature_exists(c) || amount == 0) return;
  if (stat < 0 || stat >= creature_stat_count) return;
  const int16_t low = stat <= stat_endurance ? 1 : 0;
  // Added as an int, so the sum is clamped before it is narrowed to the field.
  int value = c.statistics[stat] + amount;
  c.statistics[stat] = int16_t(value < low ? low : value > max_stat_value ? max_stat_value : value);
  if (amount > 0 && count_as_gain) c.stat_gains[stat] = int16_t(c.stat_gains[stat] + amount);
  if (announce) {
    char name[text_row_width];
    text(name, 3, stat + 1);
    char line[300];
    std::snprintf(line, sizeof line, "%.*s%s%s by %d.", creature_name_length, c.name,
                  amount > 0 ? " increases " : " decreases ", name, std::abs(int(amount)));
    print_line(line, message_notice);
  }
  // Done after any change, because Endurance and Intelligence feed the maxima; a caller need not
  // recompute for itself.
  recompute_creature_maxima(c);
}

// Rebuilds each maximum from the type's base value, so repeated calls do not accumulate. Pools are
// only cut down to a lower maximum, never filled up to a higher one; a caller that wants them to
// rise must heal afterwards.
void recompute_creature_maxima(creature_record& c) {
  if (!creature_exists(c)) return;
  const creature_type_record& t = creature_type_of(c);
  const int level = c.level;
  const int endurance = get_stat(c, stat_endurance);
  const int intelligence = get_stat(c, stat_intelligence);

  // The type decides the weight of Endurance: at level 3 with Endurance 4, type 0 gains 4 * 5 * 5
  // / 8 = 12, while a type outside the nine gains 4 * 4 / 2 = 8.
  int health = t.cr_max_health;
  if (type_is(c.type, {0, 47, 49}))
    health += (level + 1) * (endurance + 1) * 5 / 8;
  else if (type_is(c.type, {3, 44, 46}))
    health += (level + 1) * (endurance + 1) * 7 / 8;
  else if (type_is(c.type, {6, 45, 48}))
    health += (level + 1) * (endurance + 1) * 6 / 8;
  else
    health += (level + 1) * endurance / 2;
  if (c.status_levels[status_essence_infusion] > 0)
    health += level + c.status_levels[status_essence_infusion] + 25;
  health += c.max_health_bonus;
  // Creatures outside the party slots are scaled by boss level after the bonuses are in, so
  // max_health_bonus is halved or multiplied too. Boss level 0 changes nothing.
  if (c.number >= party_slot_count) {
    if (c.boss_level == -1) health = health / 2;
    else if (c.boss_level == 1) health = 2 * health + 100;
    else if (c.boss_level == 2) health = 3 * health + 100;
  } else if (is_main_character(c)) {
    health += 5 * level;
  }
  // Comes after the boss step, so its flat 100 is scaled as well: 50 health at boss level 2 gives
  // 250, and 375 at difficulty 2.
  if (c.attitude > 1) health = scale_by_difficulty(health);
  // However low the bonuses and statuses bring it, a creature can hold 1.
  c.max_health = hold_to_short(health < 1 ? 1 : health);
  if (c.health > c.max_health) c.health = c.max_health;

  // Types 3 and 44 have no branch of their own here and share the plain weight of 1 with the types
  // outside the nine.
  int energy = t.cr_max_energy;
  if (type_is(c.type, {0, 46, 47}))
    energy += (level + 1) * intelligence * 3 / 2;
  else if (type_is(c.type, {6, 45, 48, 49}))
    energy += (level + 1) * intelligence * 7 / 4;
  else
    energy += (level + 1) * intelligence;
  c.max_energy = hold_to_short(energy);
  if (c.energy > c.max_energy) c.energy = c.max_energy;

  // All nine class types are covered by the branches, so the extra 6 goes only to other types.
  int essence = t.cr_max_essence;
  if (type_is(c.type, {0, 47, 48}))
    essence += (level + 1) * intelligence;
  else if (type_is(c.type, {3, 46}))
    essence += (level + 1) * intelligence * 3 / 4;
  else if (type_is(c.type, {6, 44, 45, 49}))
    essence += (level + 1) * intelligence * 7 / 8;
  else
    essence += (level + 1) * intelligence + 6;
  c.max_essence = hold_to_short(essence);
  if (c.essence > c.max_essence) c.essence = c.max_essence;
}

// The table price, plus 2 for the group a type is poor at or minus 1 for the one it is good at.
// Type 44 pays 2 - 1 = 1 for statistic 4 and 2 + 2 = 4 for statistic 9. An index out of range
// costs 0.
int16_t get_skill_point_cost(const creature_record& c, int16_t stat) {
  if (stat < 0 || stat >= creature_stat_count) return 0;
  // The groups do not overlap, so at most one adjustment applies to a statistic.
  const bool weapons = stat >= 4 && stat <= 8;
  const bool magic = stat >= 9 && stat <= 14;
  const bool binding = stat >= 15 && stat <= 19;
  int cost = skill_cost_table[stat];
  if (type_is(c.type, {44, 3}))
    cost += magic ? 2 : weapons ? -1 : 0;
  else if (type_is(c.type, {45, 6}))
    cost += binding ? 2 : magic ? -1 : 0;
  else if (c.type == 46)
    cost += binding ? 2 : weapons ? -1 : 0;
  else if (type_is(c.type, {47, 0}))
    cost += weapons ? 2 : binding ? -1 : 0;
  else if (c.type == 48)
    cost += magic ? 2 : binding ? -1 : 0;
  else if (c.type == 49)
    cost += weapons ? 2 : (stat >= 9 && stat <= 12) ? -1 : 0;
  return int16_t(cost);
}

void give_creature_experience(creature_record& c, int16_t amount) {
  if (!creature_exists(c) || c.number < 0 || c.number >= party_slot_count) return;
  const bool main = is_main_character(c);
  // Followers learn at 80 percent. Awards of 1 and 2 are left whole, since the division would turn
  // 1 into 0.
  if (!main && amount > 2) amount = int16_t(amount * 8 / 10);
  // Added as an int because the field is 16 bits unsigned: a negative result becomes 0 instead of
  // wrapping to a huge total.
  int total = c.experience + amount;
  c.experience = uint16_t(total < 0 ? 0 : total > max_experience ? max_experience : total);
  // Experience is a running total that is not reset: level 5 becomes 6 at 5000. With the total
  // held at 60000, level 61 is the last this can reach.
  if (c.experience < c.level * 1000) return;

  // Kept from before the level rises, so the end of the function can hand out exactly the growth
  // in the maxima.
  const int16_t old_max_health = c.max_health, old_max_essence = c.max_essence;
  c.level++;
  if (!sound_is_playing(level_up_sound)) play_sound(level_up_sound);
  char line[120];
  std::snprintf(line, sizeof line, "%.*s is now level %d!", creature_name_length, c.name, c.level);
  print_line(line, message_notice);
  if (c.number >= 0 && c.number < party_slot_count) {
    const RECT panel = get_window_rect(static_cast<int16_t>(c.number + 1));
    burst_screen_particles_in_rect(panel, 1024, 15, -10, 32, 15, 25, 5);
    burst_screen_particles_in_rect(panel, 1024, 15, -10, 32, 15, 25, 5);
  }

  if (main) {
    c.skill_points = int16_t(c.skill_points + 5);
    if (c.level <= 4) print_line("  (You now have 5 more skill points to spend.)", message_notice);
    int16_t* states = party.tutorial_states;
    // Until the statistics screen step reaches state 2, each level-up rearms this help, so it is
    // shown again.
    if (states[stats_screen_tutorial] < 2) states[level_up_tutorial] = 0;
    if (states[level_up_tutorial] < 2) {
      clear_help_bubbles();
      states[level_up_tutorial] = 1;
      show_tutorial_help(9);
    }
  } else {
    // Tests the new level, so followers gain a point in statistics 0 to 5 on reaching 2, 4, 6 and
    // so on.
    if (c.level % 2 == 0)
      for (int16_t stat = 0; stat <= 5; stat++) alter_creature_stat(c, stat, 1, false, true);
    c.skill_points = int16_t(c.skill_points + 2);
    std::snprintf(line, sizeof line, "  (%.*s now has 2 more skill points to spend.)",
                  creature_name_length, c.name);
    print_line(line, message_notice);
  }

  // Needed even after the statistic changes above: those happen only for followers on even levels,
  // while the level itself moves the maxima each time.
  recompute_creature_maxima(c);
  // Raises the pools by as much as the maxima grew, so a wounded creature is not fully healed by a
  // level-up.
  heal_creature(c, int16_t(c.max_health - old_max_health), false);
  restore_energy_essence(c, 1000, int16_t(c.max_essence - old_max_essence), false);
}

// Scales the award by comparing the deed with the main character's level, turns it into a share by
// party size, then tapers that share by each member's own level. The share is paid to each member,
// not split between them.
void award_experience(int16_t amount, int16_t deed_level, bool announce) {
  const int16_t main = get_main_character();
  if (main < 0) return;
  // A level below 1 (written by a data script) would divide by zero.
  const int level = creatures[main].level < 1 ? 1 : creatures[main].level;
  const int deed = deed_level < 4 ? 4 : deed_level;
  // A main character 20 or more levels above the deed earns nothing for anyone. Deeds below 4
  // count as 4, so this starts at level 24 for them.
  if (level - 20 >= deed) return;
  // A harder deed pays more: 100 for a deed of 15 at level 10 becomes 150, reaching double at
  // twice the level. In the last branch the level is at most deed + 4 and deed at least 4, so 3 *
  // deed - level stays positive.
  int scaled = amount;
  if (level >= deed + 5)
    scaled = amount * 8 / 10;
  else if (deed > 2 * level)
    scaled = amount * 2;
  else if (deed > level)
    scaled = amount + amount * (deed - level) / level;
  else if (deed < level)
    scaled = amount * (3 * deed - level) / (2 * level);
  amount = hold_to_short(scaled);
  if (amount == 0) amount = 1;

  int members = 0;
  for (int n = 0; n < party_slot_count; n++)
    if (creature_exists(creatures[n])) members++;
  // Half is fixed and half shrinks with party size: for 100, two members get 50 + 43 = 93 each and
  // four get 50 + 31 = 81 each.
  int16_t share = members == 1 ? amount : int16_t(amount / 2 + (amount / 2) * (9 - members) / 8);
  if (share == 0) share = 1;

  for (int n = 0; n < party_slot_count; n++) {
    creature_record& c = creatures[n];
    if (!creature_exists(c)) continue;
    int16_t got = share;
    // Highest level is tested first, so one cut applies. Shares of 3 or less are spared so that
    // rounding does not wipe them out.
    if (got > 3) {
      if (c.level >= 35) got = int16_t(got * 5 / 10);
      else if (c.level >= 30) got = int16_t(got * 6 / 10);
      else if (c.level >= 20) got = int16_t(got * 7 / 10);
      else if (c.level >= 10) got = int16_t(got * 9 / 10);
    }
    if (got <= 0) continue;
    if (n == main && announce) {
      char line[80];
      std::snprintf(line, sizeof line, "You receive experience. (%d)", got);
      print_line(line, message_notice);
    }
    // Followers lose a further fifth inside this call: a share of 93 at level 12 is cut to 83
    // here, and a follower banks 66.
    give_creature_experience(c, got);
  }
}

// Zero for whatever ties up no essence: creatures outside the party, the main character, members
// with health below 0 and those with joined_party above 0.
int16_t get_creation_essence_cost(const creature_record& c) {
  if (!creature_exists(c) || c.number < 0 || c.number >= party_slot_count) return 0;
  if (is_main_character(c) || c.health < 0 || c.joined_party > 0) return 0;
  int base = -1;
  for (int i = 0; i < creation_table_size; i++)
    if (creation_types[i] == c.type) base = creation_essence_costs[i];
  // No window or script makes a creation of another type: it ties up nothing.
  if (base < 0) return 0;
  // Each bought level is priced separately: a type 190 creation costs 60, and three levels of one
  // statistic add 5 + 6 + 6, making 77.
  int cost = base;
  for (int16_t bought : c.bought_levels)
    for (int level = 1; level <= bought; level++) cost += creation_level_price(int16_t(base), int16_t(level));
  return hold_to_short(cost);
}

// Halving the level drops the fraction, so the price goes up by 1 at each even level: base 150
// gives 11, 12, 12, 13 for levels 1 to 4.
int16_t creation_level_price(int16_t base_cost, int16_t level) {
  return int16_t(base_cost / 15 + 1 + level / 2);
}

int16_t get_total_creation_cost() {
  int total = 0;
  for (int n = 0; n < party_slot_count; n++) total += get_creation_essence_cost(creatures[n]);
  return int16_t(total);
}

// Statistic indexes double as item ability codes, which is why stat is passed straight on. Only
// the lower end is held here, so items can carry the result above max_stat_value.
int16_t get_stat(const creature_record& c, int stat) {
  if (stat < 0 || stat >= creature_stat_count) return 1;
  int value = c.statistics[stat] + get_item_ability_bonus(c, int16_t(stat), nullptr, 0);
  return int16_t(value < 0 ? 0 : value);
}

int16_t get_item_ability_bonus(const creature_record& c, int16_t code, int16_t* list,
                               int16_t list_max) {
  const int16_t main = get_main_character();
  // Without a main character no item bonus counts, not even from the creature's own items, and
  // get_stat falls back to the stored value.
  if (main < 0) return 0;
  const creature_record& m = creatures[main];
  const bool follower = is_party_follower(c);
  bonus_sum sum{list, list_max};
  // Slots 0 to 9 count as they are; later slots count only for item types that work from the pack.
  // A follower also draws on the main character's items, through their separate pet bonus.
  for (int i = 0; i < 10; i++) sum.add(get_item_stat_bonus(c.items[i], code));
  if (follower)
    for (int i = 0; i < 10; i++) sum.add(get_item_pet_stat_bonus(m.items[i], code));
  for (int i = 10; i < creature_item_count; i++)
    if (works_in_pack(c.items[i])) sum.add(get_item_stat_bonus(c.items[i], code));
  if (follower)
    for (int i = 10; i < creature_item_count; i++)
      if (works_in_pack(m.items[i])) sum.add(get_item_pet_stat_bonus(m.items[i], code));
  const int16_t kind = augment_kind_for_code(code);
  // Each matching augment is worth 5, entered as one sum: two of them add a single list entry of
  // 10. Only the creature's own augments count, even for a follower.
  if (kind > 0) sum.add(5 * count_equipped_augments(c, kind));
  return int16_t(sum.total);
}

int16_t count_equipped_augments(const creature_record& c, int16_t kind) {
  int16_t count = 0;
  for (int i = 1; i < 10; i++)
    if (item_exists(c.items[i]) && c.items[i].augment == kind) count++;
  return count;
}

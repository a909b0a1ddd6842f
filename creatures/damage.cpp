#include "creatures/damage.h"

#include <cstdio>

#include "core/blockage.h"
#include "core/groups.h"
#include "core/items.h"
#include "core/party.h"
#include "core/vision.h"
#include "creatures/awareness.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/sfx.h"
#include "creatures/statistics.h"
#include "script/script_instances.h"
#include "ui/message_area.h"

namespace {

// The companion who flees instead of dying, and the zone where she was found.
const int16_t reraze_id = 47;
const int16_t reraze_home_zone = 2;
const int experience_range = 3072;  // map units from the party
const int16_t dead_state = 1;

void print_named(const creature_record& c, const char* format, int value) {
  char line[160];
  char rest[120];
  std::snprintf(rest, sizeof rest, format, value);
  std::snprintf(line, sizeof line, "%.*s%s", creature_name_length, c.name, rest);
  print_line(line, message_ordinary);
}

int16_t experience_worth(const creature_record& c) {
  int worth = c.level + c.attack_bonus / 4;
  if (c.boss_level == -1) worth -= 2;
  if (c.boss_level == 1) worth += 5;
  if (c.boss_level == 2) worth += 10;
  if (c.special_ability > 0) worth += 3;
  return int16_t(worth + c.max_health_bonus / 200);
}

}  // namespace

char party_takes_no_damage = 0;

void heal_creature(creature_record& c, int16_t amount, bool announce) {
  if (!creature_exists(c) || amount <= 0) return;
  if (announce) {
    // The healing sparkles (kind 1001, pattern 11) wait for the creature particles.
    print_named(c, " is healed for %d.", amount);
  }
  const int health = c.health + amount;
  c.health = int16_t(health > c.max_health ? c.max_health : health);
}

void restore_energy_essence(creature_record& c, int16_t energy, int16_t essence, bool announce) {
  if (!creature_exists(c) || (energy <= 0 && essence <= 0)) return;
  if (announce) {
    if (energy > 0) print_named(c, " gains %d energy.", energy);
    if (essence > 0) print_named(c, " gains %d essence.", essence);
    // The restoring sparkles (kind 1003, pattern 11) wait for the creature particles.
  }
  int value = c.energy + energy;
  c.energy = int16_t(value > c.max_energy ? c.max_energy : value < 0 ? 0 : value);
  int ceiling = c.max_essence;
  if (c.number == get_main_character()) ceiling -= get_total_creation_cost();
  value = c.essence + essence;
  if (value > ceiling) value = ceiling;
  c.essence = int16_t(value < 0 ? 0 : value);
}

void clear_status_effects(creature_record& c) {
  for (int16_t& level : c.status_levels) level = 0;
}

// Not built yet: statuses neither hurt, heal nor wear off.
void run_creature_upkeep(creature_record&) {}

// Not built yet: damage, statuses and the start of a death change nothing.
void damage_creature(creature_record&, int16_t, int16_t, int16_t, bool, bool) {}
void add_status_effect(creature_record&, int16_t, int16_t, bool, int16_t) {}
void kill_creature(creature_record&) {}

void remove_dead_creature(creature_record& c, bool silent) {
  if (!creature_exists(c)) return;
  if (c.character_id == reraze_id && !silent) {
    print_line("Reraze is heavily wounded. She flees in terror.", message_notice);
    print_line(party.current_zone_num == reraze_home_zone
                   ? "  (You can find her here again the next time you visit Isenwood's Spire.)"
                   : "  (You can find her again in Isenwood's Spire where you first picked her up.)",
               message_notice);
    remove_dead_creature(c, true);
    return;
  }
  if (c.number >= 0 && c.number < creature_count) run_creature_ai_state(c.number, dead_state);
  // The ground stain of the slain waits for the ground marks.

  if (is_enemy_of_main_character(c) &&
      (c.target < party_slot_count ||
       (c.last_attacker >= 0 && c.last_attacker < party_slot_count)) &&
      c.summon_level == 0 &&
      distance_to_nearest_party_member(c.position.point.x, c.position.point.y) < experience_range)
    award_experience(60, experience_worth(c), true);

  const int16_t zone = party.current_zone_num;
  if (c.number >= first_placed_slot && c.number < creature_count && zone >= 0 &&
      zone < party_zone_count)
    set_zone_creature_dead(zone, c.number, 0);

  if (c.attitude >= 10 && c.summon_level == 0)
    for (item_record& item : c.items)
      if (item_exists(item)) {
        place_item_in_zone(item, c.position.point.x, c.position.point.y, nullptr, true);
        delete_item(item);
      }

  c.type = -1;
  mark_blockage_dirty(c.position.box);
  update_dirty_blockage();
  // Dropping it from the selection waits for the selection.
  remove_char_from_all_groups(c.number);
  for (sfx_record& effect : active_sfx)
    if (sfx_exists(effect) && effect.owner == c.number) effect.owner = -1;
}

int16_t get_status_level(const creature_record& c, int16_t status) {
  if (!creature_exists(c) || status < 0 || status >= creature_status_count) return 0;
  const bool aura = status == 9 || status == 10 || status == 13 || status == 14 || status == 18 || status == 19;
  if (aura && c.number >= 0 && c.number < party_slot_count && party_aura_level(status) > 0) return 1;
  return c.status_levels[status];
}

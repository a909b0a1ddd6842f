#include "creatures/awareness.h"

#include "core/blockage.h"
#include "core/geometry.h"
#include "core/modes.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "core/scenario_library.h"

namespace {

const int16_t nobodys_enemy = 4;
const int16_t first_hostile_attitude = 10;

bool party_side(const creature_record& c) {
  const bool party = c.attitude < first_hostile_attitude;
  return c.status_levels[status_charmed] != 0 ? !party : party;
}

}  // namespace

bool is_creature_moving(int16_t creature) {
  if (creature < 0 || creature >= creature_count) return false;
  int16_t type = creatures[creature].anim.type;
  return type == 1 || type == 2 || type == 11;
}

bool is_player_controlled(int16_t creature) {
  if (creature < 0 || creature >= creature_count) return false;
  const creature_record& c = creatures[creature];
  if (!creature_exists(c) || c.anim.type == 6) return false;
  if (creature == get_main_character()) return true;
  if (in_combat()) {
    if (creature < party_slot_count &&
        (c.bought_levels[2] < 2 || c.status_levels[status_charmed] > 0 ||
         c.status_levels[status_terrified] > 0))
      return false;
    return c.attitude == 0 || c.attitude == 1;
  }
  if (exploring()) return c.attitude >= 0 && c.attitude <= 2;
  return false;
}

bool is_enemy_of(const creature_record& c, int target) {
  if (c.attitude == nobodys_enemy) return false;
  if (target >= 1000 && target < 1300) return true;
  if (target < 0 || target >= creature_count) return false;
  const creature_record& other = creatures[target];
  if (other.attitude == nobodys_enemy) return false;
  if (c.status_levels[status_charmed] == 0 && other.status_levels[status_charmed] == 0 &&
      c.attitude >= first_hostile_attitude && other.attitude >= first_hostile_attitude)
    return c.attitude != other.attitude;
  return party_side(c) != party_side(other);
}

bool is_enemy_of_main_character(const creature_record& c) {
  const int16_t main = get_main_character();
  return main >= 0 && is_enemy_of(c, main);
}

bool can_creature_see_thing(const creature_record& c, int target, int16_t range, bool enemy_only) {
  if (!target_number_exists(target)) return false;
  const location from = c.position.point;
  const location to = get_target_location(target);
  if (range >= 0 && get_approx_distance(from, to) > range * 256) return false;
  if (enemy_only && !is_enemy_of(c, target)) return false;
  const int16_t half = static_cast<int16_t>(rect_width(c.position.box) / 2);
  return !is_segment_blocked(from.x, from.y, to.x, to.y, 0, 0, half, half);
}

void clear_creature_goal(creature_record& c) {
  reset_anim_to_idle(c.anim);
  c.goals[0].x = -1;
}

// Not built yet: alarms, approaching and the attack order do nothing.
void alert_creature(int16_t, int16_t) {}
bool approach_creature(int16_t, int16_t, int16_t) { return false; }
void approach_and_use_object(int16_t, int16_t, int16_t) {}
void attack_creature(int16_t, int16_t) {}

namespace {

// The first attack of the type whose ability is no special effect (effect
// types 20-99) and whose ability type is one of the wanted kind.
int16_t find_attack_slot(int16_t creature, bool ranged) {
  if (!char_ok(creature)) return -1;
  const creature_type_record& t = creature_type_of(creatures[creature]);
  for (int16_t slot = 0; slot < 3; slot++) {
    const int16_t ability = t.cr_abil[slot].abil_num;
    if (ability < 0 || ability >= scen_type_count) continue;
    const ability_type_record& a = scen_library_2.ability_types[ability];
    if (a.ab_effect_type >= 20 && a.ab_effect_type <= 99) continue;
    const int16_t kind = a.ab_abil_type;
    if (ranged ? ((kind >= 1 && kind <= 4) || kind == 23) : kind == 0) return slot;
  }
  return -1;
}

}  // namespace

int16_t find_melee_attack_slot(int16_t creature) { return find_attack_slot(creature, false); }
int16_t find_missile_attack_slot(int16_t creature) { return find_attack_slot(creature, true); }

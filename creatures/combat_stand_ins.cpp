// Stand-ins for combat services that are being built beside the attacks:
// each does the least that lets an attack be tried. This file goes when the
// real ones arrive.
#include "core/scenario_library.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"

namespace {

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
// Stand-in: a creature without a target takes its attacker.
void maybe_retarget_to_attacker(int16_t creature, int16_t attacker, int16_t) {
  if (char_ok(creature) && char_ok(attacker) && creatures[creature].target < 0)
    creatures[creature].target = attacker;
}
// Stand-in: no cure and no stun yet.
void cure_creature(creature_record&, int16_t, bool) {}
void apply_stun(creature_record&, int16_t, bool, int16_t) {}
int16_t get_action_points(int16_t creature) {
  return char_ok(creature) ? creatures[creature].action_points : int16_t(0);
}

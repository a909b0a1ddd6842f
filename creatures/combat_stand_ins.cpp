// Stand-ins for combat services that are being built beside the attacks:
// each does the least that lets an attack be tried. This file goes when the
// real ones arrive.
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"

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

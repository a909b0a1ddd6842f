#include "creatures/awareness.h"

#include "core/modes.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"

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
        (c.bought_levels[2] < 2 || c.status_levels[5] > 0 || c.status_levels[7] > 0))
      return false;
    return c.attitude == 0 || c.attitude == 1;
  }
  if (exploring()) return c.attitude >= 0 && c.attitude <= 2;
  return false;
}

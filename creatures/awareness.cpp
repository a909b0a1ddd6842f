#include "creatures/awareness.h"

#include "creatures/creature_record.h"

bool is_creature_moving(int16_t creature) {
  if (creature < 0 || creature >= creature_count) return false;
  int16_t type = creatures[creature].anim.type;
  return type == 1 || type == 2 || type == 11;
}

#include "creatures/actions.h"

#include "core/geometry.h"
#include "core/path_finder.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/anim_state.h"

void face_point(int16_t creature, int32_t x, int32_t y) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  location centre = get_box_center(c.position);
  if (same_point(centre.x, centre.y, x, y)) return;
  int d = direction_between(centre.x, centre.y, x, y);
  c.facing = facing_of_direction[d & 63];
}

void stop_creature_action(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  c.action_state = 0;
  reset_anim_to_idle(c.anim);
  c.anim.settling = 0;
}

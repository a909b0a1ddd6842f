/*
 * Answers questions about one library record at a time from its own fields, changing nothing.
 */
#include "core/scenario_library.h"

RECT get_terrain_footprint(const terrain_type_record& t) {
  RECT r{0, 0, 256, 256};
  if (t.tr_block_rect1.right > 0) r = t.tr_block_rect1;
  // Set without the first, this rectangle joins the whole tile and so cannot narrow the footprint.
  if (t.tr_block_rect2.right > 0) {
    RECT u;
    UnionRect(&u, &r, &t.tr_block_rect2);
    r = u;
  }
  return r;
}

bool has_default_terrain_footprint(const terrain_type_record& t) {
  RECT r = get_terrain_footprint(t);
  return r.left == 0 && r.top == 0 && r.right == 256 && r.bottom == 256;
}

int16_t get_ability_range_class(const ability_type_record& a) {
  if (a.ab_abil_type < 0) return -1;
  if (a.ab_abil_type == 0) return 0;
  if (a.ab_abil_type >= 4) return 2;
  return 1;
}

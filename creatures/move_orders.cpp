#include "creatures/move_orders.h"

#include "core/blockage.h"
#include "core/scenario_library.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"

void get_creature_footprint(int16_t creature, int16_t* width, int16_t* height,
                            int16_t* screen_width, int16_t* screen_height) {
  if (!char_ok(creature)) return;
  const creature_record& c = creatures[creature];
  if (c.type >= scen_type_count) return;
  const creature_type_record& t = scen_library.creature_types[c.type];
  if (width != nullptr) *width = t.cr_size[0];
  if (height != nullptr) *height = t.cr_size[1];
  if (screen_width != nullptr) *screen_width = static_cast<int16_t>(rect_width(c.position.screen_box));
  if (screen_height != nullptr)
    *screen_height = static_cast<int16_t>(rect_height(c.position.screen_box));
}

bool can_creature_stand_at(int16_t creature, int32_t x, int32_t y) {
  if (!char_ok(creature)) return false;
  int16_t w = 64, h = 64;
  get_creature_footprint(creature, &w, &h);
  RECT box = {x, y, x + w, y + h};
  if (!is_box_free(box, nullptr, 0)) return false;
  creature_record& c = creatures[creature];
  int16_t old_ignore = c.ignore_collision;
  c.ignore_collision = 1;
  bool overlapped = find_creature_in_box(box);
  c.ignore_collision = old_ignore;
  return !overlapped;
}

// Not built yet: inventory weights; nobody is ever encumbered.
#include "creatures/inventory.h"

#include "core/items.h"
#include "creatures/creature_record.h"

int16_t get_encumbrance(int16_t) { return 0; }

int16_t count_items_of_type(const creature_record& creature, int16_t type) {
  if (type < 0) return 0;
  int count = 0;
  for (const item_record& item : creature.items)
    if (item.item_type == type) count += item.charges >= 2 ? item.charges : 1;
  return static_cast<int16_t>(count > INT16_MAX ? INT16_MAX : count);
}

int16_t get_equipped_weight(const creature_record& creature) {
  int weight = 0;
  for (int slot = 0; slot < 10; slot++) weight += get_item_total_weight(creature.items[slot]);
  return static_cast<int16_t>(weight > INT16_MAX ? INT16_MAX : weight);
}

/*
 * Resets every stored ground item, then sets its type to -1; clearing alone leaves the other
 * fields as they were.
 */
#include "core/stored_items.h"

item_record stored_zone_items[100][ground_item_count];

void construct_stored_zone_items() {
  for (auto& zone : stored_zone_items)
    for (item_record& item : zone) item = item_record();
  clear_stored_zone_items();
}

void clear_stored_zone_items() {
  for (auto& zone : stored_zone_items)
    for (item_record& item : zone) item.item_type = -1;
}

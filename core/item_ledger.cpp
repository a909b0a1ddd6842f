/*
 * Turns items into signed amounts and hands each noted change to one optional callback, skipping
 * it when unset.
 */
#include "core/item_ledger.h"

#include "core/items.h"

item_change_watch_fn item_change_watch = nullptr;

int32_t item_amount(const item_record& item) {
  if (!item_exists(item)) return 0;
  return is_quantity_item(item) ? item.charges : 1;
}

void note_item_change(int16_t type, int32_t amount, int16_t change) {
  if (item_change_watch) item_change_watch(type, amount, change);
}

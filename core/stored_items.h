// The ground items of every zone as they were when the party last left it.
// Saved whole as a saved game's "items" file.
#pragma once
#include "core/item_record.h"
#include "core/items.h"

extern item_record stored_zone_items[100][ground_item_count];

void construct_stored_zone_items();
void clear_stored_zone_items();

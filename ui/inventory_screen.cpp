// Not built yet: the inventory does not open and nothing is ever carried.
#include "ui/inventory_screen.h"

item_record carried_item;

void open_inventory_screen(location, int16_t, int16_t) {}

// Not built yet: selling from the pack sells nothing.
void sell_pack_item(int16_t, int16_t) {}

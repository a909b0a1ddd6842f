// The inventory screen and the item carried on the pointer.
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "core/item_record.h"

// The item on the pointer; its type is -1 when none is carried.
extern item_record carried_item;

// Opens the inventory with the ground around a map point.
void open_inventory_screen(location point, int16_t kind, int16_t value);
// Sells count items of the main character's pack stack in slot 0-49.
void sell_pack_item(int16_t slot, int16_t count);

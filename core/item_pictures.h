// Items drawn on the ground and as icons in the windows.
#pragma once
#include <cstdint>

#include "core/item_record.h"
#include "platform/windows_types.h"

// An item's icon in action-bar button `button`, with its count.
void draw_item_icon_small(const item_record& item, const RECT& window, int16_t button);
// An item lying on the ground.
void draw_ground_item(const item_record& item);
// The item's icon fitted into a screen rectangle, first moved inside the
// screen (the item carried on the pointer).
void draw_item_in_rect(const item_record& item, RECT rect);

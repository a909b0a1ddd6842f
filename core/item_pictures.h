// Items drawn on the ground and as icons in the windows.
#pragma once
#include <cstdint>

#include "core/item_record.h"
#include "platform/windows_types.h"

// The cell at (column, row) of a sheet of width x height cells that are
// separated, and edged, by one-pixel lines.
RECT item_picture_cell(int width, int height, int column, int row);
// How far (pixels) an item on a raised surface is spread by the quarter of
// its tile that the corner of its map box lies in.
POINT raised_item_offset(const RECT& box);
// Pixels above rest of an item dropped `bounce` steps ago (0..31).
int item_bounce_height(int bounce);

// The item's screen_box from its map point, the surface it lies on and its
// bounce; run when it is placed on the ground and when the draw list is built.
void update_item_screen_rect(item_record& item);

// An item's icon in a window: slot below 0 the item description (at 50, 50,
// with its charges); else mode 0 area cell `slot` 0-11 of the inventory, mode
// 1 row `slot` of the shop.
void draw_item_icon(const item_record& item, const RECT& window, int16_t slot, int16_t mode);
// An item's icon in inventory slot 0-49 with its count (X for none left),
// and its sale marker and price while selling, else its use gem.
void draw_item_icon_for_trade(const item_record& item, const RECT& window, int16_t slot);
// An item's icon in action-bar button `button`, with its count.
void draw_item_icon_small(const item_record& item, const RECT& window, int16_t button);
// An item lying on the ground.
void draw_ground_item(const item_record& item);
// The item's icon fitted into a screen rectangle, first moved inside the
// screen (the item carried on the pointer).
void draw_item_in_rect(const item_record& item, RECT rect);

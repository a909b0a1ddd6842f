// The item description (window 22, game_mode 23) and the how-many window
// (window 23, game_mode 12).
#pragma once
#include <cstdint>

#include "core/item_record.h"
#include "platform/windows_types.h"

// The item the description shows.
extern item_record dialog_item;
extern int16_t item_info_source;  // 0 a slot of the main character, 1 anything else
extern int16_t item_info_index;   // the slot 0-49 for source 0, else the caller's cell or row
extern int16_t item_info_saved_mode;

// Opens over whatever is open; needs a main character.
void open_item_info(item_record item, int16_t source, int16_t index);
void close_item_info();
// key -1 mouse, 100 Escape or Return, 101 the left arrow, 102 the right arrow.
void handle_item_info_click(int16_t x, int16_t y, int16_t key, int16_t hover);
void draw_item_info(RECT window);

extern int16_t how_many_slot;
extern int16_t how_many_max;
extern int16_t how_many_amount;
// Opens only with no window open, for a stack of the main character.
void open_how_many(int16_t previous_mode, int16_t slot);
// key -1 mouse, 100 OK.
void handle_how_many_click(int16_t x, int16_t y, int16_t key);
void finish_how_many();
void draw_how_many(RECT window);

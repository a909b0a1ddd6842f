// The inventory screen (window 21, game_mode 10) and the item carried on the
// pointer. It shows the main character's 50 slots (equipment 0-9 around the
// character picture, quick use 10-13, the pack 14-49) and a column of 12
// cells listing one place: the ground near the party, a container or a forge.
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "core/item_record.h"
#include "platform/windows_types.h"

// The item on the pointer; its type is -1 when none is carried.
extern item_record carried_item;

constexpr int16_t inventory_ground = 0;     // "On Ground:"
constexpr int16_t inventory_container = 1;  // "You Find:"
constexpr int16_t inventory_forge = 2;      // "On Forge:"
constexpr int nearby_item_limit = 380;
constexpr int area_cell_count = 12;
constexpr int16_t forge_help_page = 4;

extern int16_t inventory_kind;
extern location inventory_spot;
extern int16_t inventory_container_object;  // object slot; -1 none
extern int16_t sell_marking;                // non-zero while pack items can be marked for sale
extern int16_t inventory_help_page;         // 0 none, 4 the forge help
extern int16_t inventory_saved_mode;
extern char inventory_instruction_text[256];
extern char inventory_rollover_text[256];
extern int16_t nearby_items[nearby_item_limit];  // ground_items slots, -1 after the last
extern int16_t nearby_items_page;                // 0..12

// Opens over play with no window, or over the talk window, for the place at
// a map point: kind 0 the ground there, 1 the container, 2 the forge. The
// container or forge is the object the caller names; with -1 it is the first
// object whose box holds the point. With sell set the pack items can be
// marked for sale. Nothing without a main character.
void open_inventory_screen(location point, int16_t kind, int16_t sell, int16_t container = -1);
void close_inventory_screen();
void list_nearby_items();
// How many entries nearby_items holds.
int count_nearby_items();
// key -1 mouse, 1 Escape or Return, 100 + c the shortcut of area cell c;
// hover 1 for the per-frame call at the pointer (and for the keys).
void handle_inventory_click(int16_t x, int16_t y, int16_t key, int16_t hover);
void handle_inventory_right_click(int16_t x, int16_t y);
// Sells count of the main character's pack stack in slot 14-49.
void sell_pack_item(int16_t slot, int16_t count);
void animate_pack_sparkles();
void draw_inventory_screen(RECT window);
// Puts the carried item into the open container, else onto the ground at the
// main character's feet; it stays on the pointer when there is no room.
void drop_carried_item();
// With no main character the carried item goes to another member's pack or
// to the ground; it stays on the pointer when neither has room.
void keep_carried_item_without_main();
// The line that replaces the instruction when an item is taken onto the
// pointer, by kind.
const char* get_item_help_strings(int16_t kind);

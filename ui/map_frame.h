// The map frame (window 10: a 256 x 17 bar with a show/hide toggle and a move
// button) and the automap under it (window 11: the zone at 4 pixels a tile).
// Every operation takes window-relative click points and the window's screen
// rectangle for drawing.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

// Set by code words of the code prompt; whole-run, 0 at start, not saved.
extern char automap_show_all_characters;  // mark every creature, seen or not
extern char automap_show_nav_links;       // draw the navigation point links

// One class per floor type; 0 is not drawn.
extern const uint8_t automap_floor_classes[256];

// The colour of an explored tile; false when the tile draws nothing.
bool automap_tile_colour(int32_t x, int32_t y, float& r, float& g, float& b, float& alpha);

void draw_map_frame(RECT window);
bool click_map_frame(int16_t x, int16_t y);
void draw_automap_window(RECT window);
void draw_automap_marks(RECT window);
void draw_automap_party_mark(RECT window);
// key -1 for the mouse.
bool click_automap(int16_t x, int16_t y, int16_t key);
// A five-pixel plus sign at a map point (map units).
void draw_automap_dot(RECT window, int32_t map_x, int32_t map_y, float r, float g, float b);

// The roster: the header bar (window 0) and one panel per party member
// (windows 1-8, window n showing creature slot n - 1). The main character's
// panel is 130 x 94, a creation's 119 x 83; rectangles are window-relative.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

constexpr int16_t roster_header_width = 130;
constexpr int16_t roster_header_height = 17;
constexpr int16_t main_char_panel_width = 130;
constexpr int16_t main_char_panel_height = 94;
constexpr int16_t creation_panel_width = 119;
constexpr int16_t creation_panel_height = 83;
constexpr int status_icon_slots = 24;

void draw_roster_header(RECT window);
// Left and right clicks of the header; always true.
bool click_roster_header(int x, int y);

void draw_main_char_panel(int16_t creature, RECT window);
void draw_creation_panel(int16_t creature, RECT window);

// A click on the panel of party member `member`: key -1 a mouse click, a key
// code (0 or more) the keyboard's selection of that member. Always true: a
// click on a panel never reaches the map.
bool click_char_panel(int x, int y, int member, int key);
bool alt_click_char_panel(int x, int y, int member, int key);

void draw_status_icons(int16_t creature, RECT window);
void draw_status_icon(RECT window, int16_t creature, int16_t icon, int16_t cell);
void draw_panel_name(int16_t creature, RECT window);

// The icons the creature's statuses show, in drawing order; returns how many.
int list_status_icons(int16_t creature, int16_t icons[status_icon_slots]);
// Cell k of the icon grid beside the panel `window`, window-relative: to the
// right of a panel in the left half of the screen, else to its left.
RECT status_icon_cell(RECT window, int cell);
// The rectangle of the name beside the panel, in screen pixels.
RECT panel_name_rect(RECT window);
// Pixels of a bar `height` tall filled for value over maximum; a maximum of 0
// or less shows an empty bar.
int16_t bar_fill_height(int value, int maximum, int height);
// The action point line of the panel: "AP: %d", with 1 to 1000 stored points
// showing "AP: 1" on the main character's panel.
void format_action_points(int16_t stored, bool main_panel, char* out, int out_size);

// Map clicks, pointer targets and the selection.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

// The target number under the pointer: below 1000 a creature, 1000 + n object n; -1 none.
extern int16_t thing_under_pointer;
// The kind of a target number: 1 a creature slot (0-129), 2 an object slot
// (1000-1299), 0 anything else, negative numbers included.
int16_t target_kind(int target);
extern bool drag_rect_active;
extern RECT drag_rect;

// Selects every party member (the flag is passed on by callers and not read here).
void select_whole_party(int flag);
void toggle_party_inactive();
void select_chars_in_drag_rect();
void handle_map_click(int x, int y, int map_x, int map_y);
void describe_thing_at(int x, int y, int map_x, int map_y);
// Each world step: what lies under the pointer now.
void update_thing_under_pointer();
// While a rubber-band selection runs: its rectangle follows the pointer.
void update_drag_rect();
// A creature in the selection list.
bool is_selected(int16_t creature);

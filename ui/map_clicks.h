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

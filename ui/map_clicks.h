// Map clicks, pointer targets and the selection.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

// The target number under the pointer: below 1000 a creature, 1000 + n object n; -1 none.
extern int16_t thing_under_pointer;
// 1 a creature, 2 an object, 0 otherwise.
extern int16_t target_kind;
extern bool drag_rect_active;
extern RECT drag_rect;

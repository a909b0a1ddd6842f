// The game window as the drawing code sees it: the window to draw into, its
// rectangle, and whether it runs at 16-bit colour.
#pragma once

#include "platform/windows_types.h"

struct ptk_window;

ptk_window* frame_window();
RECT frame_screen_rect();
bool low_colour_window();

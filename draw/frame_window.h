// The game window as the drawing code sees it: the window to draw into and its
// rectangle.
#pragma once

#include "platform/windows_types.h"

struct ptk_window;

ptk_window* frame_window();
RECT frame_screen_rect();

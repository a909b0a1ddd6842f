#include "draw/frame_window.h"

#include "platform/ptk.h"

#if __has_include("core/game_window.h")
#include "core/game_window.h"

ptk_window* frame_window() { return game_window ? game_window : ptk_current_window(); }
RECT frame_screen_rect() { return screen_rect; }
bool low_colour_window() { return low_colour_mode != 0; }
#else
// The window creation is not in yet: the drawing code asks the platform.
ptk_window* frame_window() { return ptk_current_window(); }
RECT frame_screen_rect() {
  ptk_window* w = ptk_current_window();
  RECT r = {0, 0, w ? ptk_window_width(w) : 0, w ? ptk_window_height(w) : 0};
  return r;
}
bool low_colour_window() { return false; }
#endif

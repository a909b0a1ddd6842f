#include "draw/frame_window.h"

#include "core/game_window.h"
#include "platform/ptk.h"

// Tests may draw into a headless window made without the game's window creation.
ptk_window* frame_window() { return game_window ? game_window : ptk_current_window(); }

RECT frame_screen_rect() {
  if (game_window || !ptk_current_window()) return screen_rect;
  RECT r = {0, 0, ptk_window_width(ptk_current_window()), ptk_window_height(ptk_current_window())};
  return r;
}

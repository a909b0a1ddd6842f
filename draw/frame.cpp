// Not built yet: every frame is a cleared one.
#include "draw/frame.h"

#include "core/game_window.h"
#include "platform/ptk.h"

void draw_frame() {
  ptk_window_set_view(game_window, 0, 0, 0, 1, true);
  ptk_window_flip(game_window, true, true);
}

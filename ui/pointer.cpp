#include "ui/pointer.h"

#include "core/main_loop.h"
#include "core/modes.h"
#include "platform/ptk.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"

void handle_mouse_hover() {
  const int16_t x = static_cast<int16_t>(ptk_get_mouse_x());
  const int16_t y = static_cast<int16_t>(ptk_get_mouse_y());
  if (!no_window_open() && (exploring() || in_combat())) hover_screen_windows(x, y);
  if (screen_mode == screen_title) {
    if (game_mode == mode_none)
      handle_title_click(x, y, -1, 1);
    else if (game_mode == mode_choice)
      hover_screen_windows(x, y);
  }
}

// Not built yet: the game's own pointer; nothing is drawn.
void update_game_cursor() {}

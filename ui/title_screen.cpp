// Not built yet: the title screen is entered with its timers restarted, does not
// animate, and shows only the game's name in a heavy frame.
#include "ui/title_screen.h"

#include "core/game_window.h"
#include "core/main_loop.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "ui/window_slots.h"

void enter_title_screen() {
  screen_mode = screen_title;
  reset_all_timers();
}

void animate_title_screen() {}

void draw_title_screen() {
  RECT title = screen_rect;
  InflateRect(&title, -(title.right - title.left) / 4, -(title.bottom - title.top) / 3);
  draw_heavy_box_frame(screen_rect, title, 1);
  draw_text_shadowed(title, "Kestrival 5", 1, 24, 0);
}

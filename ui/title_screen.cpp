// Not built yet: the title screen is entered with its timers restarted and does not animate.
#include "ui/title_screen.h"

#include "core/main_loop.h"
#include "ui/window_slots.h"

void enter_title_screen() {
  screen_mode = screen_title;
  reset_all_timers();
}

void animate_title_screen() {}

// Not built yet: the window slots and screen tables; the deadlines are restarted (not
// the timers kept in the records) and the screen centre is kept. No window is laid
// out or drawn.
#include "ui/window_slots.h"

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/projection.h"
#include "core/timers.h"

void init_screen_windows() {}

void init_screen_rects() {}

void init_button_rects() {}

void init_cursors() {}

void init_script_data() {}

void reset_all_timers() {
  read_tick_count_now();
  const uint32_t now = now_ms >= 4294967264u ? 0 : now_ms;
  frame_deadline = now;
  missile_step_deadline = now + 16;
  world_step_deadline = scroll_deadline = anim_deadline = now + 32;
  vision_deadline = now + 250;
  second_deadline = now + 1000;
  for (int i = 0; i < 130; i++) creature_deadlines[i] = now + i * 1000 / 130;
  for (int j = 0; j < 300; j++) object_deadlines[j] = now + j * 2000 / 300;
  last_creature_deadline = last_object_deadline = now;
}

void note_interface_change() {}

void compute_screen_center() {
  screen_center.x = (screen_rect.left + screen_rect.right) / 2;
  screen_center.y = (screen_rect.top + screen_rect.bottom) / 2;
}

void layout_screen_windows() {}

void draw_screen_windows() {}

void shut_down_interface() {}

#include "ui/window_slots.h"

#include "draw/frame_window.h"

location screen_center;

void compute_screen_center() {
  RECT screen_rect = frame_screen_rect();
  screen_center.x = (screen_rect.left + screen_rect.right) / 2;
  screen_center.y = (screen_rect.top + screen_rect.bottom) / 2;
}

// Not built yet: the window slots come with the interface; no window is laid
// out or drawn.
void layout_screen_windows() {}
void draw_screen_windows() {}

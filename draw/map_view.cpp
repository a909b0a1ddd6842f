#include "draw/map_view.h"

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/projection.h"
#include "core/settings.h"
#include "platform/ptk.h"

// Not built yet: the floor layer comes with the map view; nothing is drawn.
void draw_floor_tiles() {}

void scroll_view(int16_t dx, int16_t dy) {
  const location old_iso = view_center_iso;
  const location old_center = view_center;
  view_center_iso.x += dx;
  view_center_iso.y += dy;
  // The inverse of the screen projection, truncating at each division in this order.
  const int32_t x = view_center_iso.x;
  const int32_t y = view_center_iso.y;
  view_center.x = ((x * 16) / 3 + (y * 16) / 2) * 4 / 7;
  view_center.y = ((-x * 16) / 3 + (y * 16) / 2) * 4 / 7;
  const int16_t cx = static_cast<int16_t>(view_center.x);
  const int16_t cy = static_cast<int16_t>(view_center.y);
  if (cx < 256 || cx > 16128 || cy < 256 || cy > 16128) {
    view_center_iso = old_iso;
    view_center = old_center;
  }
}

void scroll_view_at_screen_edge() {
  if (cutscene_mode) return;
  const int x = ptk_get_mouse_x();
  const int y = ptk_get_mouse_y();
  const int16_t s = settings.scroll_speed == 1 ? 32 : settings.scroll_speed == 2 ? 8 : 16;
  if (y < 16) scroll_view(0, static_cast<int16_t>(-s));
  if (x < 16) scroll_view(static_cast<int16_t>(-2 * s), 0);
  if (y > screen_rect.bottom - 16) scroll_view(0, s);
  if (x > screen_rect.right - 16) scroll_view(static_cast<int16_t>(2 * s), 0);
}

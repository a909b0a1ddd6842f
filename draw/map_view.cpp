#include "draw/map_view.h"

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/projection.h"
#include "core/settings.h"
#include "platform/ptk.h"

namespace {
constexpr int view_min = 256;
constexpr int view_max = 16128;  // one tile inside the far edges

bool in_view_bounds(int v) {
  int16_t s = static_cast<int16_t>(v);
  return s >= view_min && s <= view_max;
}
}  // namespace

int16_t get_view_radius_tiles() {
  int16_t width = static_cast<int16_t>(screen_rect.right - screen_rect.left);
  return static_cast<int16_t>((width / 164 * 7 + 7) / 4 + 1);
}

void center_view_on(int a, int b) {
  view_center = {static_cast<int16_t>(a), static_cast<int16_t>(b)};
  view_center_iso = map_to_iso(view_center.x, view_center.y);
}

void scroll_view(int dx, int dy) {
  location old_iso = view_center_iso;
  location old_center = view_center;
  view_center_iso.x += static_cast<int16_t>(dx);
  view_center_iso.y += static_cast<int16_t>(dy);
  int32_t X = view_center_iso.x;
  int32_t Y = view_center_iso.y;
  int32_t x = ((X * 16) / 3 + (Y * 16) / 2) * 4 / 7;
  int32_t y = ((-X * 16) / 3 + (Y * 16) / 2) * 4 / 7;
  if (!in_view_bounds(x) || !in_view_bounds(y)) {
    view_center_iso = old_iso;
    view_center = old_center;
    return;
  }
  view_center = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

void scroll_view_at_screen_edge() {
  if (cutscene_mode) return;
  int px = ptk_get_mouse_x();
  int py = ptk_get_mouse_y();
  int step = settings.scroll_speed == 1 ? 32 : settings.scroll_speed == 2 ? 8 : 16;
  if (py < 16) scroll_view(0, -step);
  if (px < 16) scroll_view(-2 * step, 0);
  if (py > screen_rect.bottom - 16) scroll_view(0, step);
  if (px > screen_rect.right - 16) scroll_view(2 * step, 0);
}

RECT get_tile_screen_rect(int x, int y) {
  RECT r = get_sprite_screen_rect(x * 256, y * 256, (x + 1) * 256, (y + 1) * 256, 82, 56);
  OffsetRect(&r, 1, 1);
  return r;
}

// Not built yet: the floor layer is drawn with the map view's next step.
void draw_floor_tiles() {}
void draw_unexplored_edges(int, int, const RECT&, int) {}

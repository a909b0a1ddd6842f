/*
 * Projects map points to isometric screen pixels and back, around a shared centre. The rectangle
 * functions all go through map_to_screen, which uses view_center_iso, while screen_to_map uses
 * view_center. Those two must change together, or drawing and picking disagree.
 */
#include "core/projection.h"

location screen_center;
location view_center;
location view_center_iso;
location view_center_tile;

location map_to_iso(int a, int b) {
  location p;
  p.x = ((a - b) * 21 / 8) / 16;
  p.y = ((a + b) * 7 / 4) / 16;
  return p;
}

location map_to_screen(int a, int b) {
  location p = map_to_iso(a, b);
  p.x += screen_center.x - view_center_iso.x;
  p.y += screen_center.y - view_center_iso.y;
  return p;
}

location screen_to_map(int sx, int sy) {
  // For a pixel 42 right and 28 below the centre, u and v are both 224 and w is -224, so the
  // result is view_center plus (256, 0), one tile along x.
  const int u = ((sx - screen_center.x) * 16) / 3;
  const int v = ((sy - screen_center.y) * 16) / 2;
  const int w = ((screen_center.x - sx) * 16) / 3;
  location p;
  p.x = ((u + v) * 4) / 7 + view_center.x;
  p.y = ((w + v) * 4) / 7 + view_center.y;
  return p;
}

RECT map_rect_to_screen_rect(int left, int top, int right, int bottom) {
  const int l = int16_t(left), t = int16_t(top), r = int16_t(right), b = int16_t(bottom);
  RECT out;
  out.left = map_to_screen(l, b).x;
  out.top = map_to_screen(l, t).y;
  out.right = map_to_screen(r, t).x;
  out.bottom = map_to_screen(r, b).y;
  return out;
}

RECT map_rect_to_screen_rect(const RECT& map_rect) {
  return map_rect_to_screen_rect(map_rect.left, map_rect.top, map_rect.right, map_rect.bottom);
}

RECT get_sprite_screen_rect(int, int, int right, int bottom, int w, int h) {
  const location p = map_to_screen(int16_t(right), int16_t(bottom));
  const int half = w >> 1;
  RECT out;
  SetRect(&out, p.x - half, p.y - h, p.x + half, p.y);
  return out;
}

RECT get_sprite_screen_rect(const RECT& map_rect, int w, int h) {
  return get_sprite_screen_rect(map_rect.left, map_rect.top, map_rect.right, map_rect.bottom, w, h);
}

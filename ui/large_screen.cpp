/*
 * Draws the frame that the large popups have in common and tests input against its two buttons.
 * The rectangles that place the icons also take the clicks, so moving an entry of
 * large_screen_rects moves picture and hit area together.
 */
#include "ui/large_screen.h"

#include "core/geometry.h"
#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "ui/window_slots.h"

namespace {
const RECT ok_source = {1, 256, 51, 306};
const RECT cancel_source = {52, 256, 102, 306};
}  // namespace

void load_large_screen_background() {
  if (!large_screen_background) load_pict(large_screen_background, picture_large_background, 0);
}

void draw_large_screen_frame(const RECT& window, int16_t title_picture, int16_t title_x, int16_t title_y) {
  const RECT whole = large_screen_rects[0];
  draw_graphic_offset(window, large_screen_background, whole, whole, 1, 0, 0);
  if (title_picture >= 0) draw_picture_at(title_picture, window.left + title_x, window.top + title_y, 1, 1);
  draw_graphic_offset(window, dialog_graphic, ok_source, large_screen_rects[1], 1, 0, 0);
  draw_graphic_offset(window, dialog_graphic, cancel_source, large_screen_rects[2], 1, 0, 0);
}

bool large_screen_ok(int16_t x, int16_t y, int16_t key) {
  // x and y are compared with the rectangle as it stands, with no window offset added, so they
  // must be relative to the window.
  return key == 100 || (key == -1 && point_in_rect(x, y, large_screen_rects[1]));
}

bool large_screen_cancel(int16_t x, int16_t y, int16_t key) {
  return key == 101 || (key == -1 && point_in_rect(x, y, large_screen_rects[2]));
}

/*
 * Paints and presents one whole frame for each call, with every box placed by a layout worked out
 * from the screen rectangle. The picture is picked at random on the first call and kept in
 * globals, so later stages show the same one until free_loading_picture clears it.
 */
#include "ui/loading_screen.h"

#include "core/game_window.h"
#include "core/numbers.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/frame.h"
#include "draw/frame_window.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/pictures.h"
#include "draw/screen_particles.h"
#include "platform/ptk.h"

ptk_picture* loading_picture = nullptr;
int16_t loading_picture_number = -1;
const int16_t loading_pics[9] = {170, 171, 172, 173, 407, 408, 409, 406, 416};

// Cuts of interface_graphic.
static const RECT background_texture_from = {160, 255, 288, 383};
static const RECT paper_texture_from = {209, 1, 273, 65};
static const RECT dark_status_bar_from = {0, 243, 300, 255};
static const RECT light_status_bar_from = {0, 231, 300, 243};

RECT rect_centred_in(int32_t width, int32_t height, RECT outer) {
  RECT r;
  int32_t left = outer.left + (outer.right - outer.left - width) / 2;
  int32_t top = outer.top + (outer.bottom - outer.top - height) / 2;
  SetRect(&r, left, top, left + width, top + height);
  return r;
}

loading_layout_record loading_screen_layout(RECT screen) {
  loading_layout_record l;
  // The 150 pixels are the 22 above the square, 13 + 64 + 15 + 12 for the gaps, tip box and bar
  // below it, and 24 left at the bottom. On a 1280 x 1024 screen the square is 874 a side from
  // (203, 22), the tip box starts at y 909, the bar at (390, 988) and the label at (698, 985).
  const int32_t side = screen.bottom - screen.top - 150;
  l.square = rect_centred_in(side, side, screen);
  // Each shift replaces the centred top with one measured from the box above, so the boxes must be
  // placed in this order.
  OffsetRect(&l.square, 0, 22 - l.square.top);

  l.tip_box = rect_centred_in(600, 64, l.square);
  OffsetRect(&l.tip_box, 0, l.square.bottom + 13 - l.tip_box.top);

  l.bar = rect_centred_in(300, 12, l.square);
  OffsetRect(&l.bar, -100, l.tip_box.bottom + 15 - l.bar.top);

  SetRect(&l.label, l.bar.right, l.bar.top, l.bar.right + 400, l.bar.bottom);
  OffsetRect(&l.label, 8, -3);
  return l;
}

// Multiplying before dividing keeps the fraction: 33 gives 9900 / 100 = 99 pixels, where dividing
// first would give 0 for anything under 100.
int16_t loading_bar_fill_width(int16_t percent) { return static_cast<int16_t>(300 * percent / 100); }

void draw_textured_screen_background(RECT screen) {
  tile_graphic(interface_graphic, background_texture_from, screen, screen, 0);
  draw_heavy_box_frame(screen, screen, 0.5f);
}

static void choose_loading_picture() {
  int16_t number = static_cast<int16_t>(225 + random_range(1, 0, 2));
  // Replaces the number above in about six draws of ten.
  if (random_range(1, 0, 100) < 60) number = loading_pics[random_range(1, 0, 8)];
  loading_picture_number = number;
  load_pict(loading_picture, number, 0);
}

void draw_loading_screen(int16_t percent, const char* status, const char* tip) {
  ptk_window* w = frame_window();
  if (!w) return;
  clear_screen_particles();
  clear_help_bubbles();
  if (!loading_picture) choose_loading_picture();

  const RECT screen = screen_rect;
  const loading_layout_record l = loading_screen_layout(screen);
  ptk_window_set_view(w, 0, 0, 0, 1, true);
  reset_draw_state();
  draw_textured_screen_background(screen);

  // The numbers from 406 up in loading_pics also pass this test, so only 170-173 get the dark grey
  // backing.
  if (loading_picture_number >= 225)
    tile_graphic(interface_graphic, paper_texture_from, l.square, l.square, 0);
  else
    fill_rect(l.square, 31, 31, 31, 1);
  if (loading_picture) {
    const RECT from = {0, 0, 800, 800};
    draw_graphic(loading_picture, from, l.square, 1, 0, 4);
  }
  frame_rect(l.square.left, l.square.top, l.square.right, l.square.bottom, 1, 2, 3, 1);

  RECT tip_frame = l.tip_box;
  InflateRect(&tip_frame, 4, 4);
  draw_box_frame(screen, tip_frame, 0.75f);
  RECT tip_text = l.tip_box;
  InflateRect(&tip_text, -4, -4);
  draw_text(tip_text, tip, 0, 14, 1, 2, 3);

  draw_graphic(interface_graphic, dark_status_bar_from, l.bar, 1, 0, 0);
  const int16_t fill = loading_bar_fill_width(percent);
  // Source and target are cut to the same width, so the light bar is uncovered rather than
  // stretched: at 50 percent both are 150 pixels wide.
  if (fill > 0) {
    RECT from = light_status_bar_from;
    from.right = from.left + fill;
    RECT to = l.bar;
    to.right = to.left + fill;
    draw_graphic(interface_graphic, from, to, 1, 0, 0);
  }
  draw_text(l.label, status, 2, 14, 1, 2, 3);
  present_frame();
}

void free_loading_picture() {
  if (loading_picture) free_pict(loading_picture);
  // draw_loading_screen takes a null pointer as the sign to choose again; left set, it would draw
  // a freed picture.
  loading_picture = nullptr;
  loading_picture_number = -1;
}

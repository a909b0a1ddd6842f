// The pointer picture (136) for the art tool: nine 32 x 32 cells, cell k at
// (33 k + 1, 1). The game draws a cell one pixel up and left of the mouse, so
// every arrow has its tip at the cell's (1, 1). Included by kv5_art.cpp after
// its canvas and picture jobs.
#pragma once

#include "ui/pointer.h"

static void draw_pointer_arrow(canvas& c, int l, int t, uint32_t body) {
  for (int y = 0; y < 18; y++) {
    const int w = y * 2 / 3 + 1;
    c.fill(l + 1, t + 1 + y, l + 1 + w, t + 2 + y, body);
    c.put(l + 1 + w, t + 1 + y, ink);
  }
  c.line(l + 1, t + 1, l + 1, t + 19, ink);
  c.line(l + 1, t + 19, l + 13, t + 19, ink);
}

static void thick_line(canvas& c, int x1, int y1, int x2, int y2, uint32_t colour) {
  c.line(x1, y1, x2, y2, colour);
  c.line(x1 + 1, y1, x2 + 1, y2, colour);
}

// A blade from the lower right toward the arrow, with its cross guard.
static void draw_pointer_sword(canvas& c, int l, int t, uint32_t blade) {
  thick_line(c, l + 14, t + 30, l + 29, t + 15, blade);
  thick_line(c, l + 16, t + 23, l + 23, t + 30, gold_dark);
  c.fill(l + 12, t + 28, l + 16, t + 32, gold_dark);
}

// A bow: its arc on the left, the string and a shaft across.
static void draw_pointer_bow(canvas& c, int l, int t, uint32_t wood) {
  for (int y = 0; y < 17; y++) {
    const int dy = y - 8;
    const int x = 18 + dy * dy / 8;
    c.fill(l + x, t + 15 + y, l + x + 2, t + 16 + y, wood);
  }
  c.line(l + 27, t + 15, l + 27, t + 31, near_white);
  thick_line(c, l + 14, t + 23, l + 30, t + 23, ink);
}

static void draw_pointer_ring(canvas& c, int l, int t, uint32_t colour, bool filled) {
  c.ellipse(l + 15, t + 15, l + 31, t + 31, colour);
  if (!filled) c.ellipse(l + 19, t + 19, l + 27, t + 27, key_white);
}

static void draw_pointer_picture(canvas& c) {
  const uint32_t red = rgb(220, 50, 40), grey = rgb(150, 150, 150), steel = rgb(200, 210, 225);
  for (int k = 0; k < cursor_kinds; k++) {
    const int l = 33 * k + 1, t = 1;
    switch (k) {
      case cursor_act:
        draw_pointer_arrow(c, l, t, gold_light);
        draw_pointer_ring(c, l, t, gold, false);
        break;
      case cursor_attack:
        draw_pointer_arrow(c, l, t, red);
        draw_pointer_sword(c, l, t, steel);
        break;
      case cursor_plain:
        draw_pointer_arrow(c, l, t, near_white);
        break;
      case cursor_cannot_stand:
        draw_pointer_arrow(c, l, t, near_white);
        draw_pointer_ring(c, l, t, red, false);
        thick_line(c, l + 18, t + 18, l + 27, t + 27, red);
        break;
      case cursor_self:
        draw_pointer_arrow(c, l, t, rgb(90, 210, 100));
        draw_pointer_ring(c, l, t, rgb(40, 150, 60), true);
        break;
      case cursor_unused:
        draw_pointer_arrow(c, l, t, grey);
        for (int y = 0; y < 8; y++) {
          c.fill(l + 16 + y, t + 16 + y, l + 31 - y, t + 17 + y, parchment_dark);
          c.fill(l + 16 + y, t + 31 - y, l + 31 - y, t + 32 - y, parchment_dark);
        }
        break;
      case cursor_out_of_reach:
        draw_pointer_arrow(c, l, t, grey);
        draw_pointer_sword(c, l, t, grey);
        break;
      case cursor_far_attack:
        draw_pointer_arrow(c, l, t, red);
        draw_pointer_bow(c, l, t, rgb(150, 100, 50));
        break;
      case cursor_far_out_of_reach:
        draw_pointer_arrow(c, l, t, grey);
        draw_pointer_bow(c, l, t, grey);
        break;
    }
  }
}

static bool write_pointer_picture(const std::string& root) {
  return write_picture_job(root, {136, 1 + 33 * cursor_kinds, 34, draw_pointer_picture});
}

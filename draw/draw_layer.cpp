/*
 * Draws pictures, filled shapes, lines and frames through ptk, using a small global draw state.
 * The alpha, zoom, angle and tint setters prepare the next copy with alpha mode 1; draw_graphic
 * puts the tint back to neutral after it, while the other three stay until changed or reset.
 * Picture copies end in draw_graphic, after optional steps that add a window's corner or clip both
 * rectangles. Fills, lines and points go through one shared primitive picture instead and take
 * their alpha as a parameter. Their colours run from 0 to 31 and are divided by 31 for ptk.
 */
#include "draw/draw_layer.h"

#include "core/geometry.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "platform/gl_read.h"
#include "platform/ptk.h"

float draw_alpha = 1;
float draw_zoom = 1;
float draw_angle = 0;
draw_tint_record draw_tint;
ptk_picture* primitive_graphic = nullptr;

// The one-entry cache of draw_picture_at.
static ptk_picture* picture_cache = nullptr;
static int16_t picture_cache_number = -1;

// Created on first use and then kept, for all fills, lines and points.
static ptk_picture* primitive() {
  if (!primitive_graphic) primitive_graphic = ptk_create_picture_object();
  return primitive_graphic;
}

void set_draw_alpha(float alpha) {
  // Out-of-range alpha is pulled into 0..1; at exactly 0 draw_graphic copies nothing.
  draw_alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
}

void set_draw_zoom(float zoom) { draw_zoom = zoom; }

void set_draw_angle(float angle) { draw_angle = angle; }

// Maps -31..31 to a factor of 0..2: -31 gives 0, which blackens the channel, 0 leaves it as it is,
// 31 doubles it.
static float tint_multiplier(int16_t v) {
  if (v < -31) v = -31;
  if (v > 31) v = 31;
  return v / 31.0f + 1.0f;
}

void set_draw_tint(int16_t r, int16_t g, int16_t b) {
  draw_tint.r = tint_multiplier(r);
  draw_tint.g = tint_multiplier(g);
  draw_tint.b = tint_multiplier(b);
}

// For callers that set alpha, zoom or angle: unlike the tint, these outlive a copy and would
// change whatever is drawn next.
void reset_draw_state() {
  draw_alpha = 1;
  draw_angle = 0;
  draw_zoom = 1;
  draw_tint = draw_tint_record();
}

void fill_rect(RECT rect, float r, float g, float b, float alpha) {
  // draw_alpha and the tint have no part in this; the alpha parameter goes to ptk unclamped.
  ptk_fill_rect(primitive(), static_cast<float>(rect.left), static_cast<float>(rect.top),
                static_cast<float>(rect.right), static_cast<float>(rect.bottom), r / 31.0f,
                g / 31.0f, b / 31.0f, alpha);
}

void fill_rect_offset(RECT window, RECT rect, float r, float g, float b, float alpha) {
  OffsetRect(&rect, window.left, window.top);
  fill_rect(rect, r, g, b, alpha);
}

void fill_rect_offset_half_alpha(RECT window, RECT rect, float r, float g, float b) {
  fill_rect_offset(window, rect, r, g, b, 0.5f);
}

void fill_rect_half_alpha(RECT rect, float r, float g, float b) { fill_rect(rect, r, g, b, 0.5f); }

static bool rect_inside_clip(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.bottom <= outer.bottom &&
         inner.right <= outer.right;
}

// Edges that merely touch do not overlap, so a rectangle ending at clip.left is dropped.
static bool rects_overlap_strictly(const RECT& a, const RECT& b) {
  return a.right > b.left && a.left < b.right && a.top < b.bottom && a.bottom > b.top;
}

static bool rect_has_area(const RECT& r) { return r.left < r.right && r.top < r.bottom; }

void fill_rect_clipped(RECT rect, RECT clip, float r, float g, float b, float alpha) {
  if (rect_inside_clip(rect, clip)) {
    fill_rect(rect, r, g, b, alpha);
    return;
  }
  if (!rects_overlap_strictly(rect, clip)) return;
  if (rect.left < clip.left) rect.left = clip.left;
  if (rect.top < clip.top) rect.top = clip.top;
  if (rect.right > clip.right) rect.right = clip.right;
  if (rect.bottom > clip.bottom) rect.bottom = clip.bottom;
  if (rect_has_area(rect)) fill_rect(rect, r, g, b, alpha);
}

// Top, bottom, left, right: the corner pixels are covered twice, so a frame
// drawn below full alpha has stronger corners.
static void frame_strips(RECT strips[4], int32_t left, int32_t top, int32_t right,
                         int32_t bottom) {
  // Right and bottom are exclusive, so the one-pixel strips lie inside the rectangle: right 10
  // puts the last column at 9.
  SetRect(&strips[0], left, top, right, top + 1);
  SetRect(&strips[1], left, bottom - 1, right, bottom);
  SetRect(&strips[2], left, top, left + 1, bottom);
  SetRect(&strips[3], right - 1, top, right, bottom);
}

void frame_rect(int32_t left, int32_t top, int32_t right, int32_t bottom, float r, float g,
                float b, float alpha) {
  RECT strips[4];
  frame_strips(strips, left, top, right, bottom);
  for (const RECT& s : strips) fill_rect(s, r, g, b, alpha);
}

void frame_rect_offset(RECT window, RECT rect, float r, float g, float b, float alpha) {
  OffsetRect(&rect, window.left, window.top);
  frame_rect(rect.left, rect.top, rect.right, rect.bottom, r, g, b, alpha);
}

void frame_rect_clipped(RECT rect, RECT clip, float r, float g, float b, float alpha) {
  RECT strips[4];
  frame_strips(strips, rect.left, rect.top, rect.right, rect.bottom);
  // Clipping strip by strip makes a side outside the clip disappear; clipping the rectangle first
  // would redraw that side along the clip's edge.
  for (const RECT& s : strips) fill_rect_clipped(s, clip, r, g, b, alpha);
}

void draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, float r, float g, float b,
               float alpha) {
  ptk_draw_line(primitive(), x1, y1, x2, y2, r / 31.0f, g / 31.0f, b / 31.0f, alpha);
}

void draw_line_offset(RECT window, int16_t x1, int16_t y1, int16_t x2, int16_t y2, float r,
                      float g, float b, float alpha) {
  // The sums are narrowed back to 16 bits, so window corner plus coordinate must fit.
  draw_line(static_cast<int16_t>(x1 + window.left), static_cast<int16_t>(y1 + window.top),
            static_cast<int16_t>(x2 + window.left), static_cast<int16_t>(y2 + window.top), r, g,
            b, alpha);
}

void draw_point(float r, float g, float b, float x, float y, float alpha) {
  ptk_plot_point(primitive(), x, y, r / 31.0f, g / 31.0f, b / 31.0f, alpha);
}

int32_t read_screen_pixel(int16_t x, int16_t y) {
  // GL_RGB fills three of the four bytes; they are zeroed first, so a read that fails yields 0.
  uint8_t pixel[4] = {0, 0, 0, 0};
  ptk_window* w = ptk_current_window();
  int height = w ? ptk_window_height(w) : 0;
  glReadPixels(x, height - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
  // Red is in the low byte: pure green comes back as 255 << 8 = 65280.
  return pixel[0] | (pixel[1] << 8) | (pixel[2] << 16);
}

static bool additive_draw_mode(int16_t draw_mode) {
  return draw_mode == 1 || draw_mode == 6 || draw_mode == 7;
}

// Cuts a source rectangle that reaches outside the picture, moving the
// destination by what was cut from the side that lands at its top left (times
// the zoom of a zoomed copy).
static bool cut_source_to_picture(ptk_picture* picture, RECT& from, RECT& to, bool mirror_x,
                                  bool mirror_y, float zoom = 1) {
  RECT bounds = get_pict_rect(picture);
  int32_t cut_left = from.left < 0 ? -from.left : 0;
  int32_t cut_top = from.top < 0 ? -from.top : 0;
  int32_t cut_right = from.right > bounds.right ? from.right - bounds.right : 0;
  int32_t cut_bottom = from.bottom > bounds.bottom ? from.bottom - bounds.bottom : 0;
  if (cut_left | cut_top | cut_right | cut_bottom) {
    from.left += cut_left;
    from.top += cut_top;
    from.right -= cut_right;
    from.bottom -= cut_bottom;
    // Mirroring swaps the ends: a source 5 columns over the picture's right edge moves a mirrored
    // copy 5 to the right, an unmirrored one not at all. A zoom of 2 makes that 10. to.right and
    // to.bottom stay as they were, since the blits take just the top left.
    to.left += static_cast<int32_t>((mirror_x ? cut_right : cut_left) * zoom);
    to.top += static_cast<int32_t>((mirror_y ? cut_bottom : cut_top) * zoom);
  }
  return rect_has_area(from);
}

// Three paths: flip mode 4 stretches whatever the alpha mode, alpha mode 0 copies opaquely, and 1
// blends with tint, alpha, angle and zoom. The first two ignore the draw state, apart from an
// alpha of 0, which stops all three. from_rect is in picture coordinates.
void draw_graphic(ptk_picture* picture, RECT from_rect, RECT to_rect, int16_t alpha_mode,
                  int16_t draw_mode, int16_t flip_mode) {
  // The tint lasts for exactly one asked-for copy, even one that draws nothing.
  if (!picture || draw_alpha == 0) {
    draw_tint = draw_tint_record();
    return;
  }
  bool additive = additive_draw_mode(draw_mode);
  // The blend mode belongs to the picture, not to the call, so it is put back below; an early
  // return in between would leave later copies additive.
  if (additive) ptk_picture_set_blend_mode(picture, ptk_blend_additive);
  if (flip_mode == 4) {
    // A source cut to the picture keeps its scale: the destination loses the
    // same share of its width and height.
    RECT bounds = get_pict_rect(picture);
    RECT from;
    int32_t sw = from_rect.right - from_rect.left;
    int32_t sh = from_rect.bottom - from_rect.top;
    if (sw > 0 && sh > 0 && IntersectRect(&from, &from_rect, &bounds)) {
      int32_t dw = to_rect.right - to_rect.left;
      int32_t dh = to_rect.bottom - to_rect.top;
      RECT to;
      // A source 0..100 stretched to 0..200 from a picture 80 wide is cut to 0..80, and the right
      // end becomes 200 - 20 * 200 / 100 = 160.
      SetRect(&to, to_rect.left + (from.left - from_rect.left) * dw / sw,
              to_rect.top + (from.top - from_rect.top) * dh / sh,
              to_rect.right - (from_rect.right - from.right) * dw / sw,
              to_rect.bottom - (from_rect.bottom - from.bottom) * dh / sh);
      ptk_stretch_blit(picture, from.left, from.top, from.right, from.bottom, to.left, to.top,
                       to.right, to.bottom, 1, 0, false, false, 0, 0);
    }
  } else if (alpha_mode == 0) {
    bool mirror_x = flip_mode == 1;  // an opaque copy never mirrors up-down
    // An invisible line off the screen first, as every opaque copy does.
    draw_line(-10, -10, -10, -10, 31, 31, 31, 1);
    if (cut_source_to_picture(picture, from_rect, to_rect, mirror_x, false)) {
      ptk_blit(picture, from_rect.left, from_rect.top, from_rect.right, from_rect.bottom,
               to_rect.left, to_rect.top, mirror_x, false);
    }
  } else if (alpha_mode == 1) {
    // Flip mode 1 mirrors left-right, 2 up-down, 3 both.
    bool mirror_x = flip_mode % 2 == 1;
    bool mirror_y = flip_mode / 2 == 1;
    RECT source = from_rect;
    // Tint and alpha are held by the picture as well, hence the return to 1 after the copy.
    ptk_picture_set_tint(picture, draw_tint.r, draw_tint.g, draw_tint.b, draw_alpha);
    if (draw_angle != 0 || draw_zoom != 1) {
      // The scaled source is centred on the destination.
      int16_t w = static_cast<int16_t>((source.right - source.left) * draw_zoom);
      int16_t h = static_cast<int16_t>((source.bottom - source.top) * draw_zoom);
      // A source 40 wide at zoom 0.5 in a destination 100 wide gives w 20 and starts 40 in.
      int32_t left = to_rect.left + ((to_rect.right - to_rect.left) - w) / 2;
      int32_t top = to_rect.top + ((to_rect.bottom - to_rect.top) - h) / 2;
      RECT placed;
      SetRect(&placed, left, top, left + w, top + h);
      if (cut_source_to_picture(picture, source, placed, mirror_x, mirror_y, draw_zoom)) {
        ptk_blit_alpha_rotated(picture, source.left, source.top, source.right, source.bottom,
                               placed.left, placed.top, draw_angle, draw_zoom, draw_alpha,
                               mirror_x, mirror_y, 0, 0);
      }
    } else if (cut_source_to_picture(picture, source, to_rect, mirror_x, mirror_y)) {
      // Without zoom or angle the destination's size is not looked at: the copy keeps the source's
      // size, from to_rect's top left.
      ptk_blit_alpha(picture, source.left, source.top, source.right, source.bottom, to_rect.left,
                     to_rect.top, mirror_x, mirror_y);
    }
    ptk_picture_set_tint(picture, 1, 1, 1, 1);
  }
  if (additive) ptk_picture_set_blend_mode(picture, ptk_blend_normal);
  draw_tint = draw_tint_record();
}

void draw_graphic_rect(ptk_picture* picture, RECT from_rect, RECT to_rect, int16_t alpha_mode,
                       int16_t draw_mode, int16_t flip_mode) {
  draw_graphic(picture, from_rect, to_rect, alpha_mode, draw_mode, flip_mode);
}

void draw_graphic_offset(RECT window, ptk_picture* picture, RECT from_rect, RECT to_rect,
                         int16_t alpha_mode, int16_t draw_mode, int16_t flip_mode) {
  OffsetRect(&to_rect, window.left, window.top);
  draw_graphic(picture, from_rect, to_rect, alpha_mode, draw_mode, flip_mode);
}

// Trims both rectangles pixel for pixel, so it suits unscaled copies. False means there is nothing
// to draw, with the rectangles possibly already changed. Flip modes other than 0 are taken as
// left-right mirrored; top and bottom are cut as if unmirrored.
bool clip_graphic_rects(RECT& from_rect, RECT& to_rect, RECT clip, int16_t flip_mode) {
  if (rect_inside_clip(to_rect, clip)) return true;
  if (!rects_overlap_strictly(to_rect, clip)) return false;
  if (to_rect.top < clip.top) {
    from_rect.top += clip.top - to_rect.top;
    to_rect.top = clip.top;
  }
  if (to_rect.left < clip.left) {
    // Unmirrored, a destination from -10 with the clip at 0 moves the source's left 10 in.
    // Mirrored, the left side shows the source's right end, so the cut falls there.
    if (flip_mode == 0) {
      from_rect.left += clip.left - to_rect.left;
    } else {
      from_rect.right -= clip.left - to_rect.left + 1;
    }
    to_rect.left = clip.left;
  }
  if (to_rect.bottom > clip.bottom) {
    from_rect.bottom -= to_rect.bottom - clip.bottom;
    to_rect.bottom = clip.bottom;
  }
  // A cut at the source's right end takes one column more than the overlap,
  // so a copy ending exactly on the clip's right edge loses its last column.
  if (to_rect.right >= clip.right) {
    if (flip_mode == 0) {
      from_rect.right -= to_rect.right - clip.right + 1;
    } else {
      from_rect.left += to_rect.right - clip.right;
    }
    to_rect.right = clip.right;
  }
  if (!rect_has_area(to_rect) || !rect_has_area(from_rect)) return false;
  // Negative coordinates that survive the cut are refused; a destination wholly inside the clip
  // has returned before this test.
  if (to_rect.top < 0 || from_rect.top < 0 || to_rect.left < 0 || from_rect.left < 0) return false;
  return true;
}

void draw_graphic_clipped(ptk_picture* picture, RECT from_rect, RECT to_rect, RECT clip,
                          int16_t alpha_mode, int16_t draw_mode, int16_t flip_mode) {
  if (!clip_graphic_rects(from_rect, to_rect, clip, flip_mode)) return;
  draw_graphic(picture, from_rect, to_rect, alpha_mode, draw_mode, flip_mode);
}

void tile_graphic(ptk_picture* picture, RECT from_rect, RECT to_rect, RECT clip,
                  int16_t alpha_mode) {
  if (!picture) return;
  int32_t w = from_rect.right - from_rect.left;
  int32_t h = from_rect.bottom - from_rect.top;
  if (w <= 0 || h <= 0) return;
  int32_t dw = to_rect.right - to_rect.left;
  int32_t dh = to_rect.bottom - to_rect.top;
  if (dw <= 0 || dh <= 0) return;
  // Rounded up: 250 across with tiles 100 wide makes 3 columns, the last cut to 50.
  int32_t columns = dw / w + (dw % w ? 1 : 0);
  int32_t rows = dh / h + (dh % h ? 1 : 0);
  for (int32_t i = 0; i < columns; i++) {
    for (int32_t j = 0; j < rows; j++) {
      RECT tile;
      SetRect(&tile, to_rect.left + i * w, to_rect.top + j * h, to_rect.left + (i + 1) * w,
              to_rect.top + (j + 1) * h);
      RECT cut;
      if (!IntersectRect(&cut, &tile, &to_rect)) continue;
      RECT source;
      // Tiles start at to_rect's top left, so they overhang at the right and bottom alone, and the
      // source can be cut from its own top left.
      SetRect(&source, from_rect.left, from_rect.top, from_rect.left + (cut.right - cut.left),
              from_rect.top + (cut.bottom - cut.top));
      draw_graphic_clipped(picture, source, cut, clip, alpha_mode, 0, 0);
    }
  }
}

void tile_graphic_offset(ptk_picture* picture, RECT from_rect, RECT to_rect, int16_t alpha_mode) {
  // The destination serves as its own clip, so tiles already cut to it pass the clipping
  // unchanged.
  tile_graphic(picture, from_rect, to_rect, to_rect, alpha_mode);
}

void draw_picture_at(int16_t number, int32_t x, int32_t y, int16_t alpha_mode, float alpha) {
  // One picture is kept at a time, owned here: two numbers asked for in turn are loaded afresh at
  // each change.
  if (number != picture_cache_number) {
    free_pict(picture_cache);
    // Remembered even when the load fails, so a missing picture is tried once.
    load_pict(picture_cache, number, 0);
    picture_cache_number = number;
  }
  if (!picture_cache) return;
  RECT from = get_pict_rect(picture_cache);
  RECT to = from;
  OffsetRect(&to, x, y);
  set_draw_alpha(alpha);
  draw_graphic(picture_cache, from, to, alpha_mode, 0, 0);
  // Leaves the global alpha at 1, whatever the caller had set before.
  set_draw_alpha(1);
}

// Source rectangles are in interface_graphic. The piece lengths are those of the edge sources:
// thin_frame's top one spans 298 to 368, 70 columns, its left one 266 to 357, 91 rows.
struct box_frame_layout {
  int32_t grow;  // the destination is the rectangle grown by this on every side
  int32_t corner;
  RECT upper_left, upper_right, lower_left, lower_right;
  RECT top, bottom, left, right;  // the edge sources
  int32_t thickness;
  int32_t vertical_piece;
  int32_t horizontal_piece;
};

// grow, corner; corners UL, UR, LL, LR; edges top, bottom, left, right;
// thickness, vertical and horizontal piece lengths.
static const box_frame_layout thin_frame = {
    1, 10, {288, 256, 298, 266}, {368, 256, 378, 266}, {288, 357, 298, 367}, {368, 357, 378, 367},
    {298, 256, 368, 260}, {298, 363, 368, 367}, {288, 266, 292, 357}, {374, 266, 378, 357},
    4, 91, 70};
static const box_frame_layout heavy_frame = {
    0, 12, {352, 0, 364, 12}, {458, 0, 470, 12}, {352, 106, 364, 118}, {458, 106, 470, 118},
    {364, 0, 458, 12}, {364, 106, 458, 118}, {352, 12, 364, 106}, {458, 12, 470, 106},
    12, 94, 94};

static void draw_piece(RECT window, RECT source_edge, int32_t w, int32_t h, int32_t x, int32_t y) {
  if (w <= 0 || h <= 0) return;
  RECT from;
  SetRect(&from, source_edge.left, source_edge.top, source_edge.left + w, source_edge.top + h);
  RECT to;
  SetRect(&to, x, y, x + w, y + h);
  draw_graphic_offset(window, interface_graphic, from, to, 1, 0, 0);
}

static void draw_frame_pieces(RECT window, RECT rect, float alpha, const box_frame_layout& f) {
  RECT d = rect;
  InflateRect(&d, f.grow, f.grow);
  const int32_t c = f.corner;
  // This alpha lasts over all the pieces, but a tint set by the caller would reach just the first
  // one drawn, as draw_graphic clears it.
  set_draw_alpha(alpha);
  draw_piece(window, f.upper_left, c, c, d.left, d.top);
  draw_piece(window, f.lower_left, c, c, d.left, d.bottom - c);
  draw_piece(window, f.upper_right, c, c, d.right - c, d.top);
  draw_piece(window, f.lower_right, c, c, d.right - c, d.bottom - c);
  int32_t span_start = d.top + c;
  int32_t span_end = d.bottom - c;
  int32_t length = span_end - span_start;
  if (length > 0) {
    // One piece more than fits whole takes the remainder: with heavy_frame, a length of 200 gives
    // 94, 94 and 12. For 188 the third is 0 long and draw_piece skips it.
    int32_t pieces = length / f.vertical_piece + 1;
    for (int32_t k = 0; k < pieces; k++) {
      int32_t y = span_start + k * f.vertical_piece;
      int32_t h = span_end - y < f.vertical_piece ? span_end - y : f.vertical_piece;
      draw_piece(window, f.left, f.thickness, h, d.left, y);
      draw_piece(window, f.right, f.thickness, h, d.right - f.thickness, y);
    }
  }
  span_start = d.left + c;
  span_end = d.right - c;
  length = span_end - span_start;
  if (length > 0) {
    int32_t pieces = length / f.horizontal_piece + 1;
    for (int32_t k = 0; k < pieces; k++) {
      int32_t x = span_start + k * f.horizontal_piece;
      int32_t w = span_end - x < f.horizontal_piece ? span_end - x : f.horizontal_piece;
      draw_piece(window, f.top, w, f.thickness, x, d.top);
      draw_piece(window, f.bottom, w, f.thickness, x, d.bottom - f.thickness);
    }
  }
  set_draw_alpha(1);
}

void draw_box_frame(RECT window, RECT rect, float alpha) {
  draw_frame_pieces(window, rect, alpha, thin_frame);
}

void draw_heavy_box_frame(RECT window, RECT rect, float alpha) {
  draw_frame_pieces(window, rect, alpha, heavy_frame);
}

// Repeats the thin frame's top edge along rect.top, without growing the rectangle; rect.bottom is
// not used.
void draw_frame_edge_strip(RECT window, RECT rect, float alpha) {
  set_draw_alpha(alpha);
  int32_t width = rect.right - rect.left;
  if (width > 0) {
    int32_t pieces = width / thin_frame.horizontal_piece + 1;
    for (int32_t k = 0; k < pieces; k++) {
      int32_t x = rect.left + k * thin_frame.horizontal_piece;
      int32_t w = rect.right - x < thin_frame.horizontal_piece ? rect.right - x
                                                                : thin_frame.horizontal_piece;
      draw_piece(window, thin_frame.top, w, thin_frame.thickness, x, rect.top);
    }
  }
  set_draw_alpha(1);
}

void draw_sparkle_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t r, int16_t g,
                       int16_t b, float alpha) {
  // One sparkle per two units of distance; a distance below 2 draws nothing. At distance 10, five
  // are placed at fifths 0 to 4 of the way, so the end point itself gets none.
  int32_t steps = get_distance(x1, y1, x2, y2) / 2;
  if (steps <= 0) return;
  static const RECT sparkle_from = {206, 83, 246, 123};
  for (int32_t i = 0; i < steps; i++) {
    int32_t cx = x1 + (x2 - x1) * i / steps;
    int32_t cy = y1 + (y2 - y1) * i / steps;
    set_draw_alpha(alpha);
    // Set again for each sparkle because draw_graphic clears the tint. Colour 31 becomes 0, which
    // leaves the channel unchanged; 0 becomes -31, which blackens it.
    set_draw_tint(static_cast<int16_t>(r - 31), static_cast<int16_t>(g - 31),
                  static_cast<int16_t>(b - 31));
    RECT to;
    SetRect(&to, cx - 20, cy - 20, cx + 20, cy + 20);
    draw_graphic(sparkle_graphic, sparkle_from, to, 1, 0, 0);
  }
  reset_draw_state();
}

void draw_sparkle_line_offset(RECT window, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                              int16_t r, int16_t g, int16_t b, float alpha) {
  draw_sparkle_line(static_cast<int16_t>(x1 + window.left), static_cast<int16_t>(y1 + window.top),
                    static_cast<int16_t>(x2 + window.left), static_cast<int16_t>(y2 + window.top),
                    r, g, b, alpha);
}

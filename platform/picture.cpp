// Picture objects and their drawing, handed to whichever renderer the window has.
#include <algorithm>
#include <cmath>

#include "platform/gl_renderer.h"
#include "platform/ptk_internal.h"
#include "platform/soft_raster.h"

namespace {

// Keeps a picture as a block of 0xAARRGGBB words and draws parts of it, or plain shapes, through
// OpenGL or the software rasteriser, chosen anew at each draw from the current window. Pixels come
// in through load_into, which decodes, recolours and colour-keys a file, or from a caller's buffer
// that is read again as frames go by. The blits cut the source rectangle, build an affine map with
// turned_map and meet in copy_through; the solid shapes meet in draw_solid. Code that replaces the
// pixels must also drop or mark stale what was derived from them: textures, row spans and plain
// rows.
ptk_recolour_function recolour_function = nullptr;

// False also when there is no created window; callers then ask software_target, which comes back
// empty, so the draw does nothing.
bool drawing_with_gl() {
  ptk_window* w = ptk_current_window();
  return w && w->created && w->renderer == ptk_renderer_opengl;
}

// The software target, or an empty one when there is nothing to draw into.
raster_target software_target() {
  ptk_window* w = ptk_current_window();
  if (!w || !w->created || w->renderer == ptk_renderer_opengl) return raster_target{};
  return platform_drawing_target();
}

// Copies the caller's buffer at most once per frame number, so changes made to it after the first
// draw of a frame show only in a later frame. Pictures loaded from a file return at once.
void refresh_external(ptk_picture* p) {
  if (!p->external) return;
  uint32_t frame = platform_frame_number();
  if (p->external_frame == frame) return;
  p->external_frame = frame;
  size_t n = static_cast<size_t>(p->width) * p->height;
  for (size_t i = 0; i < n; ++i) {
    uint32_t v = p->external[i];
    // The buffer holds red in its low byte, so red and blue change places and alpha is forced
    // opaque: 0x00332211 becomes 0xFF112233.
    p->pixels[i] = 0xFF000000u | (v & 0xFF) << 16 | (v & 0xFF00) | ((v >> 16) & 0xFF);
  }
  p->texture_stale = true;
  p->atlas_stale = true;
}

// Source rectangle cut to the picture; false when nothing is left.
bool cut_source(const ptk_picture* p, float sx1, float sy1, float sx2, float sy2, int& x1,
                int& y1, int& x2, int& y2) {
  // A NaN is the one value not equal to itself; it must go before the clamping below, which cannot
  // order it.
  if (!(sx1 == sx1) || !(sy1 == sy1) || !(sx2 == sx2) || !(sy2 == sy2)) return false;
  auto to_int = [](float v, int hi) {
    // Clamped before rounding, so that a huge or infinite edge cannot overflow the int. With a
    // width of 64, edges 70 and -5 become 65 and -1 here, then 0 to 64 below; edges given in
    // reverse order are accepted.
    return raster_round(std::min(std::max(v, -1.0f), static_cast<float>(hi) + 1));
  };
  x1 = std::max(0, to_int(std::min(sx1, sx2), p->width));
  x2 = std::min(p->width, to_int(std::max(sx1, sx2), p->width));
  y1 = std::max(0, to_int(std::min(sy1, sy2), p->height));
  y2 = std::min(p->height, to_int(std::max(sy1, sy2), p->height));
  return x1 < x2 && y1 < y2;
}

// Besides NaN and infinity this refuses magnitudes above ten million, which keeps later rounding
// to int in range.
bool finite_all(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v) || std::fabs(v) > 1e7f) return false;
  return true;
}

// The rows of untinted copies are worked out again on the next such copy.
void forget_plain_rows(ptk_picture* p) {
  p->plain_rows = raster_plain_rows{};
  p->plain_rows_made = false;
}

void copy_through(ptk_picture* p, int x1, int y1, int x2, int y2, const raster_affine& map,
                  bool mirror_x, bool mirror_y, const float tint[4]) {
  // Must come before either renderer is chosen, as both draw from p->pixels and the stale flags
  // set there.
  refresh_external(p);
  if (drawing_with_gl()) {
    gl_copy(p, x1, y1, x2, y2, map, mirror_x, mirror_y, tint, p->blend_mode);
    return;
  }
  raster_target t = software_target();
  if (!t.pixels) return;
  raster_tint rt = raster_tint_of(tint[0], tint[1], tint[2], tint[3]);
  // The plain copy works only for an unscaled, unturned map that starts on a whole pixel; a scale
  // of 2 or an origin of 10.5 goes to raster_transformed.
  bool unturned = map.ux == 1 && map.uy == 0 && map.vx == 0 && map.vy == 1;
  if (unturned && map.origin_x == std::floor(map.origin_x) &&
      map.origin_y == std::floor(map.origin_y)) {
    // Made on first need and kept until the pixels are replaced. A picture over a caller's buffer
    // has no row spans, so it gets none of these rows and passes null spans.
    if (!p->plain_rows_made && !p->row_spans.empty()) {
      raster_plain_rows_of(p->pixels.data(), p->width, p->height, p->row_spans.data(), p->plain_rows);
      p->plain_rows_made = true;
    }
    raster_copy(t, p->pixels.data(), p->width, x1, y1, x2, y2, static_cast<int>(map.origin_x),
                static_cast<int>(map.origin_y), mirror_x, mirror_y, rt, p->blend_mode,
                p->row_spans.empty() ? nullptr : p->row_spans.data(), &p->plain_rows);
  } else {
    raster_transformed(t, p->pixels.data(), p->width, p->height, x1, y1, x2, y2, map, mirror_x,
                       mirror_y, rt, p->blend_mode, p->smoothing,
                       p->row_spans.empty() ? nullptr : p->row_spans.data());
  }
}

// The map of a copy of w x h source pixels, scaled by (scale_x, scale_y) with
// its top left at (x, y), turned by angle degrees about (pivot_x, pivot_y).
raster_affine turned_map(float x, float y, float scale_x, float scale_y, float angle,
                         float pivot_x, float pivot_y) {
  raster_affine m;
  // Taking x and y as they are, not through the pivot and back, keeps a whole-pixel origin exact,
  // which copy_through tests for. The pivot has no effect here.
  if (angle == 0) {
    m.origin_x = x;
    m.origin_y = y;
    m.ux = scale_x;
    m.vy = scale_y;
    return m;
  }
  double radians = angle * 3.14159265358979323846 / 180.0;
  float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
  float rx = x - pivot_x, ry = y - pivot_y;
  // Turns the top left corner about the pivot. A 10 x 20 copy at (100, 50) with pivot (105, 60)
  // and angle 90 has rx = -5, ry = -10, so its origin lands at (115, 55).
  m.origin_x = pivot_x + c * rx - s * ry;
  m.origin_y = pivot_y + s * rx + c * ry;
  m.ux = c * scale_x;
  m.uy = s * scale_x;
  m.vx = -s * scale_y;
  m.vy = c * scale_y;
  return m;
}

// Shared by the three file loads. The colour key is applied here, not at drawing, so it must be
// set before the load. Tint, blend mode and smoothing survive a reload.
bool load_into(ptk_picture* p, const char* path, bool keep_key_transparency,
               ptk_recolour_function fn, int flags) {
  if (!p) return false;
  gl_forget_picture(p);
  p->external = nullptr;
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  if (!path || !decode_picture_file(path, pixels, w, h)) {
    // A failed load leaves a picture of 0 x 0, not the old one; cut_source then finds nothing to
    // copy, so drawing it is harmless.
    p->pixels.clear();
    p->row_spans.clear();
    forget_plain_rows(p);
    p->width = p->height = 0;
    return false;
  }
  if (fn) {
    // The recolour function works in place on bytes in the order R, G, B, A, so the words are
    // unpacked for it and packed again after.
    std::vector<uint8_t> rgba(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
      rgba[i * 4] = static_cast<uint8_t>(pixels[i] >> 16);
      rgba[i * 4 + 1] = static_cast<uint8_t>(pixels[i] >> 8);
      rgba[i * 4 + 2] = static_cast<uint8_t>(pixels[i]);
      rgba[i * 4 + 3] = static_cast<uint8_t>(pixels[i] >> 24);
    }
    fn(rgba.data(), w, h, flags);
    for (size_t i = 0; i < pixels.size(); ++i) {
      const uint8_t* q = &rgba[i * 4];
      pixels[i] = uint32_t(q[3]) << 24 | uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2];
    }
  }
  // Runs after recolouring, so the key is compared with the recoloured pixels.
  if (p->key_enabled) {
    uint32_t key = uint32_t(p->key_r) << 16 | uint32_t(p->key_g) << 8 | p->key_b;
    for (uint32_t& px : pixels) {
      if ((px & 0xFFFFFF) != key) continue;
      px = keep_key_transparency ? key : (key | 0xFF000000u);
    }
  }
  p->pixels.swap(pixels);
  p->width = w;
  p->height = h;
  p->row_spans.resize(static_cast<size_t>(h));
  // Worked out from the final pixels, after the key has changed their alpha.
  raster_row_spans(p->pixels.data(), w, h, p->row_spans.data());
  forget_plain_rows(p);
  p->texture_stale = true;
  p->atlas_stale = true;
  return true;
}

}  // namespace

ptk_picture* ptk_create_picture_object() { return new ptk_picture(); }

// Null is allowed. The GL side lets go of the picture while the object still exists.
void ptk_picture_delete(ptk_picture* p) {
  if (!p) return;
  gl_forget_picture(p);
  delete p;
}

// Takes effect at the next file load; pixels already loaded stay as they are. Clamping stops 256
// from wrapping to 0 in the byte.
void ptk_picture_set_colour_key(ptk_picture* p, bool enable, int r, int g, int b) {
  if (!p) return;
  p->key_enabled = enable;
  p->key_r = static_cast<uint8_t>(std::clamp(r, 0, 255));
  p->key_g = static_cast<uint8_t>(std::clamp(g, 0, 255));
  p->key_b = static_cast<uint8_t>(std::clamp(b, 0, 255));
}

void ptk_picture_set_smoothing(ptk_picture* p, bool on) {
  if (p) p->smoothing = on;
}

bool ptk_picture_load(ptk_picture* p, const char* path, bool, bool keep_key_transparency) {
  return load_into(p, path, keep_key_transparency, nullptr, 0);
}

// Read at the time of each recoloured load, so pictures already loaded do not change; null makes
// those loads plain ones.
void ptk_set_recolour_function(ptk_recolour_function fn) { recolour_function = fn; }

bool ptk_picture_load_recoloured(ptk_picture* p, const char* path, bool,
                                 bool keep_key_transparency, int recolour_flags) {
  return load_into(p, path, keep_key_transparency, recolour_function, recolour_flags);
}

bool ptk_picture_load_with(ptk_picture* p, const char* path, bool, bool keep_key_transparency,
                           ptk_recolour_function fn, int flags) {
  return load_into(p, path, keep_key_transparency, fn, flags);
}

// Keeps the pointer, not just a copy: the buffer stays the caller's and must live until the
// picture is deleted or given other pixels. Sides over 8192 are refused.
bool ptk_picture_from_pixels(ptk_picture* p, uint32_t* pixels, int width, int height, bool) {
  if (!p) return false;
  gl_forget_picture(p);
  if (!pixels || width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    p->external = nullptr;
    p->pixels.clear();
    p->width = p->height = 0;
    return false;
  }
  p->external = pixels;
  p->row_spans.clear();
  forget_plain_rows(p);
  // A frame number not expected to be current, so that the refresh below copies at once.
  p->external_frame = 0xFFFFFFFFu;
  p->width = width;
  p->height = height;
  // Sized before the refresh, which writes width x height words into it.
  p->pixels.assign(static_cast<size_t>(width) * height, 0xFF000000u);
  refresh_external(p);
  return true;
}

float ptk_picture_width(ptk_picture* p) { return p ? static_cast<float>(p->width) : 0.0f; }
float ptk_picture_height(ptk_picture* p) { return p ? static_cast<float>(p->height) : 0.0f; }

// Used whole by ptk_blit_alpha; ptk_blit_alpha_rotated takes its colour but not its alpha, and
// ptk_blit and ptk_stretch_blit ignore it.
void ptk_picture_set_tint(ptk_picture* p, float r, float g, float b, float a) {
  if (!p) return;
  p->tint[0] = r;
  p->tint[1] = g;
  p->tint[2] = b;
  p->tint[3] = a;
}

void ptk_picture_set_blend_mode(ptk_picture* p, int mode) {
  if (p) p->blend_mode = mode == ptk_blend_additive ? ptk_blend_additive : ptk_blend_normal;
}

namespace {

enum solid_shape { solid_rect, solid_line, solid_point };

// The picture lends only its blend mode, so one with no pixels loaded will do, but a null one
// draws nothing.
void draw_solid(ptk_picture* p, solid_shape shape, float x1, float y1, float x2, float y2, float r,
                float g, float b, float a) {
  if (!p || !finite_all({x1, y1, x2, y2})) return;
  raster_colour c = raster_colour_of(r, g, b, a);
  if (drawing_with_gl()) {
    if (shape == solid_rect) gl_fill(x1, y1, x2, y2, c, p->blend_mode);
    else if (shape == solid_line) gl_line(x1, y1, x2, y2, c, p->blend_mode);
    else gl_point(x1, y1, c, p->blend_mode);
    return;
  }
  raster_target t = software_target();
  if (!t.pixels) return;
  if (shape == solid_rect) raster_fill(t, x1, y1, x2, y2, c, p->blend_mode);
  else if (shape == solid_line) raster_line(t, x1, y1, x2, y2, c, p->blend_mode);
  else raster_point(t, x1, y1, c, p->blend_mode);
}

}  // namespace

void ptk_fill_rect(ptk_picture* p, float x1, float y1, float x2, float y2, float r, float g,
                   float b, float a) {
  draw_solid(p, solid_rect, x1, y1, x2, y2, r, g, b, a);
}

void ptk_draw_line(ptk_picture* p, float x1, float y1, float x2, float y2, float r, float g,
                   float b, float a) {
  draw_solid(p, solid_line, x1, y1, x2, y2, r, g, b, a);
}

void ptk_plot_point(ptk_picture* p, float x, float y, float r, float g, float b, float a) {
  draw_solid(p, solid_point, x, y, x, y, r, g, b, a);
}

void ptk_blit(ptk_picture* p, float sx1, float sy1, float sx2, float sy2, float x, float y,
              bool mirror_x, bool mirror_y) {
  int x1, y1, x2, y2;
  if (!p || !finite_all({x, y}) || !cut_source(p, sx1, sy1, sx2, sy2, x1, y1, x2, y2)) return;
  const float plain[4] = {1, 1, 1, 1};
  // Rounding the position gives a whole-pixel map, so the software renderer takes the plain copy.
  // The position belongs to the cut rectangle: with sx1 = -4 and x = 10, source column 0 lands at
  // 10.
  raster_affine m = turned_map(static_cast<float>(raster_round(x)), static_cast<float>(raster_round(y)), 1, 1, 0, 0, 0);
  copy_through(p, x1, y1, x2, y2, m, mirror_x, mirror_y, plain);
}

void ptk_blit_alpha(ptk_picture* p, float sx1, float sy1, float sx2, float sy2, float x, float y,
                    bool mirror_x, bool mirror_y) {
  int x1, y1, x2, y2;
  if (!p || !finite_all({x, y}) || !cut_source(p, sx1, sy1, sx2, sy2, x1, y1, x2, y2)) return;
  raster_affine m = turned_map(static_cast<float>(raster_round(x)), static_cast<float>(raster_round(y)), 1, 1, 0, 0, 0);
  copy_through(p, x1, y1, x2, y2, m, mirror_x, mirror_y, p->tint);
}

void ptk_blit_alpha_rotated(ptk_picture* p, float sx1, float sy1, float sx2, float sy2, float x,
                            float y, float angle, float zoom, float alpha, bool mirror_x,
                            bool mirror_y, float centre_x, float centre_y) {
  int x1, y1, x2, y2;
  if (!p || !finite_all({x, y, angle, zoom, alpha, centre_x, centre_y}) ||
      !cut_source(p, sx1, sy1, sx2, sy2, x1, y1, x2, y2) || !(zoom > 0))
    return;
  float w = (x2 - x1) * zoom, h = (y2 - y1) * zoom;
  // The pivot is the middle of the zoomed copy, moved by an offset that is not zoomed. For 20 x 10
  // pixels at (100, 50) with zoom 2 and no offset it is (120, 60).
  float pivot_x = x + w / 2 + centre_x, pivot_y = y + h / 2 + centre_y;
  // Without turn or zoom the copy snaps to whole pixels like ptk_blit; otherwise the fraction is
  // kept for smooth movement.
  if (angle == 0 && zoom == 1) {
    x = static_cast<float>(raster_round(x));
    y = static_cast<float>(raster_round(y));
  }
  raster_affine m = turned_map(x, y, zoom, zoom, angle, pivot_x, pivot_y);
  // The drawing layer sets the tint's alpha and passes the same alpha here:
  // the call's alpha is the copy's, not a second factor.
  float tint[4] = {p->tint[0], p->tint[1], p->tint[2], alpha};
  copy_through(p, x1, y1, x2, y2, m, mirror_x, mirror_y, tint);
}

void ptk_stretch_blit(ptk_picture* p, float sx1, float sy1, float sx2, float sy2, float dx1,
                      float dy1, float dx2, float dy2, float alpha, float angle, bool mirror_x,
                      bool mirror_y, float centre_x, float centre_y) {
  int x1, y1, x2, y2;
  if (!p || !finite_all({dx1, dy1, dx2, dy2, alpha, angle, centre_x, centre_y}) ||
      !cut_source(p, sx1, sy1, sx2, sy2, x1, y1, x2, y2))
    return;
  // Reversed corners are put in order and do not mirror the picture; only the mirror flags do.
  if (dx2 < dx1) std::swap(dx1, dx2);
  if (dy2 < dy1) std::swap(dy1, dy2);
  if (!(dx2 > dx1) || !(dy2 > dy1)) return;
  // What is left of the source after cutting fills the whole destination: 32 columns over a width
  // of 64 give a scale of 2. cut_source has made sure that neither divisor is zero.
  float scale_x = (dx2 - dx1) / (x2 - x1), scale_y = (dy2 - dy1) / (y2 - y1);
  float pivot_x = (dx1 + dx2) / 2 + centre_x, pivot_y = (dy1 + dy2) / 2 + centre_y;
  raster_affine m = turned_map(dx1, dy1, scale_x, scale_y, angle, pivot_x, pivot_y);
  float tint[4] = {1, 1, 1, alpha};
  copy_through(p, x1, y1, x2, y2, m, mirror_x, mirror_y, tint);
}

// The software rasteriser's fast rows (eight or four pixels at a time, spans
// worked out ahead, sampling by channel groups) against the plain definition
// of each operation, one pixel at a time, on random pictures, maps, tints and
// frames: every pixel must come out the same, with AVX2 and without.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/soft_raster.h"

namespace {

namespace reference {

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

uint32_t blend(uint32_t d, uint32_t r, uint32_t g, uint32_t b, uint32_t a, int mode) {
  uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
  if (mode == ptk_blend_additive) {
    dr = std::min(255u, dr + div255(r * a));
    dg = std::min(255u, dg + div255(g * a));
    db = std::min(255u, db + div255(b * a));
  } else {
    dr = div255(r * a + dr * (255 - a));
    dg = div255(g * a + dg * (255 - a));
    db = div255(b * a + db * (255 - a));
  }
  return 0xFF000000u | dr << 16 | dg << 8 | db;
}

void put(uint32_t& d, uint32_t s, const raster_tint& t, int mode) {
  uint32_t a = ((s >> 24) * uint32_t(t.a)) >> 7;
  uint32_t r = std::min(255u, (((s >> 16) & 255) * uint32_t(t.r)) >> 7);
  uint32_t g = std::min(255u, (((s >> 8) & 255) * uint32_t(t.g)) >> 7);
  uint32_t b = std::min(255u, ((s & 255) * uint32_t(t.b)) >> 7);
  if (a) d = blend(d, r, g, b, a, mode);
}

int first_pixel(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

void fill(raster_target& t, float x1, float y1, float x2, float y2, raster_colour c, int mode) {
  int left = std::max(0, first_pixel(std::min(x1, x2))), right = std::min(t.width, first_pixel(std::max(x1, x2)));
  int top = std::max(0, first_pixel(std::min(y1, y2))), bottom = std::min(t.height, first_pixel(std::max(y1, y2)));
  if (c.a == 0) return;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      uint32_t& d = t.pixels[y * raster_stride(t) + x];
      d = c.a == 255 && mode != ptk_blend_additive
              ? 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b)
              : blend(d, uint32_t(c.r), uint32_t(c.g), uint32_t(c.b), uint32_t(c.a), mode);
    }
}

void copy(raster_target& t, const uint32_t* src, int src_width, int sx1, int sy1, int sx2, int sy2, int x, int y,
          bool mirror_x, bool mirror_y, raster_tint tint, int mode) {
  if (tint.a == 0) return;
  for (int row = 0; row < sy2 - sy1; ++row)
    for (int col = 0; col < sx2 - sx1; ++col) {
      int fx = x + col, fy = y + row;
      if (fx < 0 || fy < 0 || fx >= t.width || fy >= t.height) continue;
      int u = mirror_x ? sx2 - 1 - col : sx1 + col, v = mirror_y ? sy2 - 1 - row : sy1 + row;
      put(t.pixels[fy * raster_stride(t) + fx], src[v * src_width + u], tint, mode);
    }
}

uint32_t bilinear(const uint32_t* src, int src_width, int sx1, int sy1, int sx2, int sy2, float u, float v) {
  u -= 0.5f;
  v -= 0.5f;
  int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
  float fu = u - u0, fv = v - v0;
  int iu0 = clamp_int(u0, sx1, sx2 - 1), iu1 = clamp_int(u0 + 1, sx1, sx2 - 1);
  int iv0 = clamp_int(v0, sy1, sy2 - 1), iv1 = clamp_int(v0 + 1, sy1, sy2 - 1);
  uint32_t p[4] = {src[iv0 * src_width + iu0], src[iv0 * src_width + iu1], src[iv1 * src_width + iu0],
                   src[iv1 * src_width + iu1]};
  float w[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    float sum = 0;
    for (int k = 0; k < 4; ++k) sum += w[k] * static_cast<float>((p[k] >> shift) & 255);
    out |= static_cast<uint32_t>(clamp_int(static_cast<int>(sum + 0.5f), 0, 255)) << shift;
  }
  return out;
}

// Every pixel whose centre maps inside the source: the nearest texel in 16.16
// fixed point stepped along the row from the row's first candidate column, or
// the four texels round it when smoothed.
void transformed(raster_target& t, const uint32_t* src, int src_width, int sx1, int sy1, int sx2, int sy2,
                 const raster_affine& m, bool mirror_x, bool mirror_y, raster_tint tint, int mode, bool smoothing) {
  float w = static_cast<float>(sx2 - sx1), h = static_cast<float>(sy2 - sy1);
  if (tint.a == 0) return;
  float det = m.ux * m.vy - m.vx * m.uy;
  float ia = m.vy / det, ib = -m.vx / det, ic = -m.uy / det, id = m.ux / det;
  float cx[4] = {m.origin_x, m.origin_x + w * m.ux, m.origin_x + h * m.vx, m.origin_x + w * m.ux + h * m.vx};
  float cy[4] = {m.origin_y, m.origin_y + w * m.uy, m.origin_y + h * m.vy, m.origin_y + w * m.uy + h * m.vy};
  float min_x = std::max(*std::min_element(cx, cx + 4), -1.0f), max_x = std::min(*std::max_element(cx, cx + 4), t.width + 1.0f);
  float min_y = std::max(*std::min_element(cy, cy + 4), -1.0f), max_y = std::min(*std::max_element(cy, cy + 4), t.height + 1.0f);
  int left = std::max(0, first_pixel(min_x)), right = std::min(t.width, first_pixel(max_x) + 1);
  int top = std::max(0, first_pixel(min_y)), bottom = std::min(t.height, first_pixel(max_y) + 1);
  for (int py = top; py < bottom; ++py) {
    float ry = py + 0.5f - m.origin_y;
    float a0 = ia * (left + 0.5f - m.origin_x) + ib * ry, b0 = ic * (left + 0.5f - m.origin_x) + id * ry;
    float lo = 0, hi = static_cast<float>(right - left);
    auto narrow = [&](float start, float step, float limit) {
      if (step == 0) {
        if (start < 0 || start >= limit) hi = lo - 1;
        return;
      }
      float t0 = (0 - start) / step, t1 = (limit - start) / step;
      if (t0 > t1) std::swap(t0, t1);
      lo = std::max(lo, t0);
      hi = std::min(hi, t1);
    };
    narrow(a0, ia, w);
    narrow(b0, ic, h);
    if (hi < lo) continue;
    int c_first = std::max(left, left + static_cast<int>(std::floor(lo)) - 1);
    int c_last = std::min(right, left + static_cast<int>(std::ceil(hi)) + 1);
    uint32_t* d = t.pixels + py * raster_stride(t);
    if (!smoothing) {
      float rx0 = c_first + 0.5f - m.origin_x;
      int64_t a_fx = static_cast<int64_t>((ia * rx0 + ib * ry) * 65536.0f);
      int64_t b_fx = static_cast<int64_t>((ic * rx0 + id * ry) * 65536.0f);
      const int64_t da = static_cast<int64_t>(ia * 65536.0f), db = static_cast<int64_t>(ic * 65536.0f);
      for (int px = c_first; px < c_last; ++px, a_fx += da, b_fx += db) {
        if (a_fx < 0 || a_fx >= (int64_t(sx2 - sx1) << 16) || b_fx < 0 || b_fx >= (int64_t(sy2 - sy1) << 16)) continue;
        int u = mirror_x ? sx2 - 1 - int(a_fx >> 16) : sx1 + int(a_fx >> 16);
        int v = mirror_y ? sy2 - 1 - int(b_fx >> 16) : sy1 + int(b_fx >> 16);
        put(d[px], src[v * src_width + u], tint, mode);
      }
      continue;
    }
    for (int px = c_first; px < c_last; ++px) {
      float rx = px + 0.5f - m.origin_x;
      float a = ia * rx + ib * ry, b = ic * rx + id * ry;
      if (!(a >= 0 && a < w && b >= 0 && b < h)) continue;
      float u = mirror_x ? sx2 - a : sx1 + a, v = mirror_y ? sy2 - b : sy1 + b;
      put(d[px], bilinear(src, src_width, sx1, sy1, sx2, sy2, u, v), tint, mode);
    }
  }
}

}  // namespace reference

struct random_source {
  uint32_t state;
  uint32_t next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int in(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint32_t>(hi - lo + 1)); }
  float real(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() % 65536) / 65535.0f; }
  // Alpha mostly none or whole, as pictures are, with edges between.
  uint32_t pixel() {
    const uint32_t kind = next() % 4, colour = next() & 0xFFFFFF;
    const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : kind == 2 ? next() % 256 : 255;
    return alpha << 24 | colour;
  }
  // A sprite's row: transparent ends, part-transparent edges and an opaque
  // run between them that is often eight or more long.
  void shaped_row(uint32_t* row, int width) {
    const int edge = in(0, 9), run = in(0, width), start = in(-edge, width);
    for (int x = 0; x < width; ++x) {
      const int at = x - start;
      const uint32_t colour = next() & 0xFFFFFF;
      const bool inside = at >= 0 && at < edge + run + edge, opaque = at >= edge && at < edge + run;
      row[x] = (opaque ? 255u : inside ? next() % 256 : 0u) << 24 | colour;
    }
  }
};

// Rows a few pixels longer than the width, as the window's frames are: a row
// stepped by the width, or a pixel put past a row's end, shows as a difference.
struct frame_pair {
  std::vector<uint32_t> fast, slow;
  raster_target fast_target() { return {fast.data(), width, height, width + row_padding}; }
  raster_target slow_target() { return {slow.data(), width, height, width + row_padding}; }
  int width, height;
  static constexpr int row_padding = 5;
};

frame_pair random_frames(random_source& r, int width, int height) {
  frame_pair f{{}, {}, width, height};
  for (int i = 0; i < (width + frame_pair::row_padding) * height; ++i)
    f.fast.push_back(0xFF000000u | (r.next() & 0xFFFFFF));
  f.slow = f.fast;
  return f;
}

raster_tint random_tint(random_source& r) {
  switch (r.in(0, 3)) {
    case 0: return raster_tint{};
    case 1: return raster_tint_of(1, 1, 1, r.real(0, 1));
    default: return raster_tint_of(r.real(0, 2), r.real(0, 2), r.real(0, 2), r.real(0, 1));
  }
}

// Everything outside an ellipse inside the picture made transparent.
void carve_ellipse(std::vector<uint32_t>& src, int width, int height, random_source& r) {
  const float cx = r.real(0, static_cast<float>(width)), cy = r.real(0, static_cast<float>(height));
  const float rx = r.real(0.5f, static_cast<float>(width)), ry = r.real(0.5f, static_cast<float>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy > 1) src[y * width + x] &= 0xFFFFFF;
    }
}

class PlatformRasterReference : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { raster_choose_avx2(GetParam()); }
  void TearDown() override { raster_choose_avx2(true); }
};

TEST_P(PlatformRasterReference, CopiesMatchPixelByPixel) {
  random_source r{77};
  for (int round = 0; round < 3000; ++round) {
    const int sw = r.in(1, 40), sh = r.in(1, 12);
    std::vector<uint32_t> src(sw * sh);
    // Two rounds in three draw sprites' rows, the rest random pixels.
    if (round % 3 == 0)
      for (uint32_t& p : src) p = r.pixel();
    else
      for (int row = 0; row < sh; ++row) r.shaped_row(&src[row * sw], sw);
    frame_pair f = random_frames(r, 48, 20);
    const int sx1 = r.in(0, sw - 1), sx2 = r.in(sx1 + 1, sw), sy1 = r.in(0, sh - 1), sy2 = r.in(sy1 + 1, sh);
    const int x = r.in(-20, 50), y = r.in(-8, 22);
    const bool mx = r.in(0, 1), my = r.in(0, 1);
    const raster_tint tint = random_tint(r);
    const int mode = r.in(0, 3) == 0 ? ptk_blend_additive : ptk_blend_normal;
    // Half with the picture's row spans, as loaded pictures are drawn.
    std::vector<raster_row_span> spans(sh);
    raster_row_spans(src.data(), sw, sh, spans.data());
    raster_target fast = f.fast_target(), slow = f.slow_target();
    raster_copy(fast, src.data(), sw, sx1, sy1, sx2, sy2, x, y, mx, my, tint, mode,
                round % 2 ? spans.data() : nullptr);
    reference::copy(slow, src.data(), sw, sx1, sy1, sx2, sy2, x, y, mx, my, tint, mode);
    ASSERT_EQ(f.fast, f.slow) << "round " << round << " source " << sw << "x" << sh << " at " << x << "," << y;
  }
}

// Untinted copies with the picture's prepared rows: whole pictures, often
// uncut (each row as it was worked out), and parts of them cut at every side
// of the frame, flipped upside down or not; narrow pictures whose groups do
// not fit their rows, and random pixels, whose groups would take too much
// memory and are not made.
TEST_P(PlatformRasterReference, UntintedCopiesWithPreparedRowsMatchPixelByPixel) {
  random_source r{4242};
  for (int round = 0; round < 2000; ++round) {
    const int sw = r.in(1, 40), sh = r.in(1, 12);
    std::vector<uint32_t> src(sw * sh);
    if (round % 4 == 0)
      for (uint32_t& p : src) p = r.pixel();
    else
      for (int row = 0; row < sh; ++row) r.shaped_row(&src[row * sw], sw);
    std::vector<raster_row_span> spans(sh);
    raster_row_spans(src.data(), sw, sh, spans.data());
    raster_plain_rows plain;
    raster_plain_rows_of(src.data(), sw, sh, spans.data(), plain);
    frame_pair f = random_frames(r, 64, 24);
    const bool whole = r.in(0, 1);
    const int sx1 = whole ? 0 : r.in(0, sw - 1), sx2 = whole ? sw : r.in(sx1 + 1, sw);
    const int sy1 = whole ? 0 : r.in(0, sh - 1), sy2 = whole ? sh : r.in(sy1 + 1, sh);
    const bool inside = r.in(0, 1);
    const int x = inside ? r.in(0, 64 - (sx2 - sx1)) : r.in(-40, 63);
    const int y = inside ? r.in(0, 24 - (sy2 - sy1)) : r.in(-12, 23);
    const bool my = r.in(0, 1);
    raster_target fast = f.fast_target(), slow = f.slow_target();
    raster_copy(fast, src.data(), sw, sx1, sy1, sx2, sy2, x, y, false, my, raster_tint{}, ptk_blend_normal,
                spans.data(), &plain);
    reference::copy(slow, src.data(), sw, sx1, sy1, sx2, sy2, x, y, false, my, raster_tint{}, ptk_blend_normal);
    ASSERT_EQ(f.fast, f.slow) << "round " << round << " source " << sw << "x" << sh << " [" << sx1 << "," << sx2
                              << ") at " << x << "," << y << (plain.rows.empty() ? " not prepared" : "");
  }
}

TEST_P(PlatformRasterReference, TurnedZoomedAndSmoothedCopiesMatchPixelByPixel) {
  random_source r{1234};
  for (int round = 0; round < 2000; ++round) {
    const int sw = r.in(1, 24), sh = r.in(1, 24);
    std::vector<uint32_t> src(sw * sh);
    for (uint32_t& p : src) p = r.pixel();
    frame_pair f = random_frames(r, 64, 48);
    const int sx1 = r.in(0, sw - 1), sx2 = r.in(sx1 + 1, sw), sy1 = r.in(0, sh - 1), sy2 = r.in(sy1 + 1, sh);
    raster_affine m;
    // A third on whole pixels and exact zooms, where texel edges fall on pixel centres.
    const bool exact = r.in(0, 2) == 0;
    const float exact_zooms[] = {0.25f, 0.5f, 1, 2, 4};
    m.origin_x = exact ? static_cast<float>(r.in(-20, 60)) : r.real(-20, 60);
    m.origin_y = exact ? static_cast<float>(r.in(-20, 50)) : r.real(-20, 50);
    // A quarter of the rest near 1, where a group of eight pixels spans eight texels or nine.
    const float zoom_x = exact ? exact_zooms[r.in(0, 4)] : r.in(0, 3) == 0 ? r.real(0.9f, 1.1f) : r.real(0.3f, 4);
    const float zoom_y = r.in(0, 1) ? zoom_x : exact ? exact_zooms[r.in(0, 4)] : r.real(0.3f, 4);
    if (r.in(0, 1)) {  // turned
      const float angle = r.real(0, 6.2831853f), c = std::cos(angle), s = std::sin(angle);
      m.ux = c * zoom_x;
      m.uy = s * zoom_x;
      m.vx = -s * zoom_y;
      m.vy = c * zoom_y;
    } else {
      m.ux = zoom_x;
      m.vy = zoom_y;
    }
    const bool mx = r.in(0, 1), my = r.in(0, 1), smooth = r.in(0, 1);
    const raster_tint tint = random_tint(r);
    const int mode = r.in(0, 3) == 0 ? ptk_blend_additive : ptk_blend_normal;
    // Half the sources are round sprites, transparent outside an ellipse, and
    // half the copies are given the picture's row spans (drawn from a second
    // generator, so that the rest of each round stays as it was).
    random_source shape{static_cast<uint32_t>(round) * 2654435761u + 1};
    if (shape.in(0, 1)) carve_ellipse(src, sw, sh, shape);
    std::vector<raster_row_span> spans(sh);
    raster_row_spans(src.data(), sw, sh, spans.data());
    const raster_row_span* given = shape.in(0, 1) ? spans.data() : nullptr;
    raster_target fast = f.fast_target(), slow = f.slow_target();
    raster_transformed(fast, src.data(), sw, sh, sx1, sy1, sx2, sy2, m, mx, my, tint, mode, smooth, given);
    reference::transformed(slow, src.data(), sw, sx1, sy1, sx2, sy2, m, mx, my, tint, mode, smooth);
    ASSERT_EQ(f.fast, f.slow) << "round " << round << (smooth ? " smoothed" : " nearest") << " map " << m.ux
                              << " " << m.uy << " " << m.vx << " " << m.vy;
  }
}

// Turned copies where the rows' set-up leaves its usual ways: turns of exactly
// 45 and 135 degrees (a + b or a - b does not move along a row), a source so
// wide that a row's first texel is 2^14 or more in, and zooms whose texel
// steps leave the range eight rows are set up in (far out) or truncate to
// nothing (far in).
TEST_P(PlatformRasterReference, TurnedCopiesAtTheLimitsMatchPixelByPixel) {
  struct limit_case {
    const char* what;
    int sw, sh;
    float ux, uy, vx, vy;
  };
  const limit_case cases[] = {
      {"45 degrees", 20, 16, 1, 1, -1, 1},
      {"45 degrees zoomed in", 12, 12, 2.5f, 2.5f, -2.5f, 2.5f},
      {"135 degrees", 20, 16, -0.75f, 0.75f, -0.75f, -0.75f},
      {"wide source far out", 20000, 3, 0.005f * 0.995f, 0.005f * 0.0998f, -4 * 0.0998f, 4 * 0.995f},
      {"steps too long for the lanes", 700, 40, 0.003f * 0.8f, 0.003f * 0.6f, -0.6f, 0.8f},
      {"steps that truncate to nothing", 3, 3, 40000 * 0.6f, 40000 * 0.8f, -40000 * 0.8f, 40000 * 0.6f},
  };
  random_source r{4321};
  for (const limit_case& c : cases)
    for (int round = 0; round < 40; ++round) {
      std::vector<uint32_t> src(static_cast<size_t>(c.sw) * c.sh);
      for (uint32_t& p : src) p = r.pixel();
      if (r.in(0, 1)) carve_ellipse(src, c.sw, c.sh, r);
      std::vector<raster_row_span> spans(c.sh);
      raster_row_spans(src.data(), c.sw, c.sh, spans.data());
      frame_pair f = random_frames(r, 64, 48);
      raster_affine m;
      m.ux = c.ux;
      m.uy = c.uy;
      m.vx = c.vx;
      m.vy = c.vy;
      // Near the frame's middle, so that the copy crosses it.
      m.origin_x = r.real(-40, 60);
      m.origin_y = r.real(-40, 50);
      const bool mx = r.in(0, 1), my = r.in(0, 1);
      const raster_tint tint = random_tint(r);
      const int mode = r.in(0, 3) == 0 ? ptk_blend_additive : ptk_blend_normal;
      raster_target fast = f.fast_target(), slow = f.slow_target();
      raster_transformed(fast, src.data(), c.sw, c.sh, 0, 0, c.sw, c.sh, m, mx, my, tint, mode, false,
                         r.in(0, 1) ? spans.data() : nullptr);
      reference::transformed(slow, src.data(), c.sw, 0, 0, c.sw, c.sh, m, mx, my, tint, mode, false);
      ASSERT_EQ(f.fast, f.slow) << c.what << ", round " << round;
    }
}

TEST_P(PlatformRasterReference, RectanglesMatchPixelByPixel) {
  random_source r{99};
  for (int round = 0; round < 300; ++round) {
    frame_pair f = random_frames(r, 40, 24);
    const float x1 = r.real(-5, 45), y1 = r.real(-5, 29), x2 = r.real(-5, 45), y2 = r.real(-5, 29);
    const raster_colour c = raster_colour_of(r.real(0, 1), r.real(0, 1), r.real(0, 1), r.in(0, 3) ? r.real(0, 1) : 1);
    const int mode = r.in(0, 2) == 0 ? ptk_blend_additive : ptk_blend_normal;
    raster_target fast = f.fast_target(), slow = f.slow_target();
    raster_fill(fast, x1, y1, x2, y2, c, mode);
    reference::fill(slow, x1, y1, x2, y2, c, mode);
    ASSERT_EQ(f.fast, f.slow) << "round " << round;
  }
}

// The rounding of positions, tints and colours, against the library's,
// where halves and the floats just short of them lie.
TEST(PlatformRasterRound, RoundsAsTheLibraryDoes) {
  const float below_half = std::nextafter(0.5f, 0.0f);
  const float values[] = {0.0f, -0.0f, 0.5f, -0.5f, below_half, -below_half, 1.5f, -1.5f, 2.5f, -2.5f,
                          std::nextafter(2.5f, 3.0f), std::nextafter(2.5f, 2.0f), 127.5f, 255.49998f, 8388607.5f,
                          -8388607.5f, 8388609.0f, 1e7f, -1e7f, 2e9f, -2e9f};
  for (float v : values) EXPECT_EQ(raster_round(v), std::lround(v)) << v;
  random_source r{5};
  for (int i = 0; i < 100000; ++i) {
    const float v = r.real(-300, 300) + static_cast<float>(r.in(0, 1)) * 0.5f;
    ASSERT_EQ(raster_round(v), std::lround(v)) << v;
  }
}

INSTANTIATE_TEST_SUITE_P(EightAndFourAtATime, PlatformRasterReference, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Avx2") : std::string("Sse2");
                         });

}  // namespace

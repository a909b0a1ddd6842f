#include "platform/soft_raster.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

namespace {

inline int clamp_int(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// x / 255 rounded, exact for 0..65025.
inline uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// The one blend of every operation: c the source colour 0..255 (already
// tinted), a its alpha 0..255. The frame buffer stays opaque.
inline uint32_t blend_pixel(uint32_t d, uint32_t r, uint32_t g, uint32_t b, uint32_t a,
                            int blend_mode) {
  uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
  if (blend_mode == ptk_blend_additive) {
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

inline void tinted(uint32_t s, const raster_tint& t, uint32_t& r, uint32_t& g, uint32_t& b,
                   uint32_t& a) {
  a = ((s >> 24) * static_cast<uint32_t>(t.a)) >> 7;
  r = std::min(255u, (((s >> 16) & 255) * static_cast<uint32_t>(t.r)) >> 7);
  g = std::min(255u, (((s >> 8) & 255) * static_cast<uint32_t>(t.g)) >> 7);
  b = std::min(255u, ((s & 255) * static_cast<uint32_t>(t.b)) >> 7);
}

// Columns from ceil(x1 - 0.5) to ceil(x2 - 0.5) - 1: the pixels whose centres
// lie in [x1, x2).
inline int first_pixel(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

// Four pixels at once, the same arithmetic as blend_pixel and tinted.
inline __m128i blend4(__m128i s, __m128i d, __m128i tint16, int blend_mode) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i c128 = _mm_set1_epi16(128);
  __m128i out[2];
  for (int half = 0; half < 2; ++half) {
    __m128i s16 = half ? _mm_unpackhi_epi8(s, zero) : _mm_unpacklo_epi8(s, zero);
    __m128i d16 = half ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
    __m128i c = _mm_srli_epi16(_mm_mullo_epi16(s16, tint16), 7);
    c = _mm_min_epi16(c, c255);
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(c, 0xFF), 0xFF);
    __m128i x = _mm_mullo_epi16(c, a);
    if (blend_mode != ptk_blend_additive) x = _mm_add_epi16(x, _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a)));
    x = _mm_add_epi16(x, c128);
    x = _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    out[half] = x;
  }
  __m128i packed = _mm_packus_epi16(out[0], out[1]);
  if (blend_mode == ptk_blend_additive) packed = _mm_adds_epu8(d, packed);
  return _mm_or_si128(packed, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}

// The tint in the lane order of two unpacked pixels: B, G, R, A.
inline __m128i tint_lanes(const raster_tint& t) {
  return _mm_set_epi16(static_cast<short>(t.a), static_cast<short>(t.r), static_cast<short>(t.g),
                       static_cast<short>(t.b), static_cast<short>(t.a), static_cast<short>(t.r),
                       static_cast<short>(t.g), static_cast<short>(t.b));
}

}  // namespace

raster_colour raster_colour_of(float r, float g, float b, float a) {
  auto ch = [](float v) { return clamp_int(static_cast<int>(std::lround(v * 255.0f)), 0, 255); };
  raster_colour c;
  c.r = ch(r);
  c.g = ch(g);
  c.b = ch(b);
  c.a = ch(a);
  return c;
}

raster_tint raster_tint_of(float r, float g, float b, float a) {
  auto m = [](float v, int hi) {
    if (!(v > 0)) return 0;
    return clamp_int(static_cast<int>(std::lround(v * 128.0f)), 0, hi);
  };
  raster_tint t;
  t.r = m(r, 256);
  t.g = m(g, 256);
  t.b = m(b, 256);
  t.a = m(a, 128);
  return t;
}

void raster_clear(raster_target& t, uint32_t argb) {
  std::fill(t.pixels, t.pixels + static_cast<size_t>(t.width) * t.height, argb);
}

void raster_fill(raster_target& t, float x1, float y1, float x2, float y2, raster_colour c,
                 int blend_mode) {
  if (!(x1 == x1) || !(y1 == y1) || !(x2 == x2) || !(y2 == y2)) return;
  float lx = std::max(std::min(x1, x2), -1.0f), hx = std::min(std::max(x1, x2), t.width + 1.0f);
  float ly = std::max(std::min(y1, y2), -1.0f), hy = std::min(std::max(y1, y2), t.height + 1.0f);
  int left = std::max(0, first_pixel(lx)), right = std::min(t.width, first_pixel(hx));
  int top = std::max(0, first_pixel(ly)), bottom = std::min(t.height, first_pixel(hy));
  if (left >= right || top >= bottom || c.a == 0) return;
  uint32_t colour = uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
  if (c.a == 255 && blend_mode != ptk_blend_additive) {
    for (int y = top; y < bottom; ++y)
      std::fill(t.pixels + static_cast<size_t>(y) * t.width + left,
                t.pixels + static_cast<size_t>(y) * t.width + right, colour | 0xFF000000u);
    return;
  }
  const __m128i s = _mm_set1_epi32(static_cast<int>(colour));
  const __m128i tint16 = _mm_set1_epi16(128);
  for (int y = top; y < bottom; ++y) {
    uint32_t* row = t.pixels + static_cast<size_t>(y) * t.width;
    int x = left;
    for (; x + 4 <= right; x += 4) {
      __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), blend4(s, d, tint16, blend_mode));
    }
    for (; x < right; ++x)
      row[x] = blend_pixel(row[x], uint32_t(c.r), uint32_t(c.g), uint32_t(c.b), uint32_t(c.a), blend_mode);
  }
}

void raster_point(raster_target& t, float x, float y, raster_colour c, int blend_mode) {
  if (!(x == x) || !(y == y)) return;
  if (x < 0 || y < 0 || x >= t.width || y >= t.height) return;
  int px = static_cast<int>(x), py = static_cast<int>(y);
  uint32_t& d = t.pixels[static_cast<size_t>(py) * t.width + px];
  d = blend_pixel(d, uint32_t(c.r), uint32_t(c.g), uint32_t(c.b), uint32_t(c.a), blend_mode);
}

void raster_line(raster_target& t, float x1, float y1, float x2, float y2, raster_colour c,
                 int blend_mode) {
  if (!(x1 == x1) || !(y1 == y1) || !(x2 == x2) || !(y2 == y2)) return;
  // Far-off ends are brought in first so that the walk stays short.
  const float limit = 65536.0f;
  if (std::fabs(x1) > limit || std::fabs(y1) > limit || std::fabs(x2) > limit || std::fabs(y2) > limit) return;
  int ax = static_cast<int>(std::floor(x1)), ay = static_cast<int>(std::floor(y1));
  int bx = static_cast<int>(std::floor(x2)), by = static_cast<int>(std::floor(y2));
  int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
  int step_x = ax < bx ? 1 : -1, step_y = ay < by ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (ax >= 0 && ay >= 0 && ax < t.width && ay < t.height) {
      uint32_t& d = t.pixels[static_cast<size_t>(ay) * t.width + ax];
      d = blend_pixel(d, uint32_t(c.r), uint32_t(c.g), uint32_t(c.b), uint32_t(c.a), blend_mode);
    }
    if (ax == bx && ay == by) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += step_x;
    }
    if (e2 <= dx) {
      err += dx;
      ay += step_y;
    }
  }
}

void raster_copy(raster_target& t, const uint32_t* src, int src_width, int sx1, int sy1, int sx2,
                 int sy2, int x, int y, bool mirror_x, bool mirror_y, raster_tint tint,
                 int blend_mode) {
  int w = sx2 - sx1, h = sy2 - sy1;
  if (w <= 0 || h <= 0 || tint.a == 0) return;
  // Cut to the frame; a mirrored copy loses the far side of its source.
  int cut_left = std::max(0, -x), cut_top = std::max(0, -y);
  int cut_right = std::max(0, x + w - t.width), cut_bottom = std::max(0, y + h - t.height);
  if (cut_left + cut_right >= w || cut_top + cut_bottom >= h) return;
  const __m128i tint16 = tint_lanes(tint);
  const __m128i alpha_mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const bool plain = tint.r == 128 && tint.g == 128 && tint.b == 128 && tint.a == 128 &&
                     blend_mode != ptk_blend_additive;
  for (int row = cut_top; row < h - cut_bottom; ++row) {
    int source_row = mirror_y ? sy2 - 1 - row : sy1 + row;
    const uint32_t* s = src + static_cast<size_t>(source_row) * src_width;
    uint32_t* d = t.pixels + static_cast<size_t>(y + row) * t.width + x;
    int col = cut_left, end = w - cut_right;
    // Mirrored rows read the source backwards: four pixels loaded from the
    // far end and turned around.
    const uint32_t* row_start = mirror_x ? s + sx2 - 4 : s + sx1;
    for (; col + 4 <= end; col += 4) {
      __m128i sv;
      if (mirror_x) {
        sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row_start - col));
        sv = _mm_shuffle_epi32(sv, _MM_SHUFFLE(0, 1, 2, 3));
      } else {
        sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row_start + col));
      }
      __m128i a = _mm_and_si128(sv, alpha_mask);
      int transparent = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128()));
      if (transparent == 0xFFFF) continue;
      if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha_mask)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + col), sv);
        continue;
      }
      __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + col));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + col), blend4(sv, dv, tint16, blend_mode));
    }
    for (; col < end; ++col) {
      uint32_t r, g, b, a;
      tinted(mirror_x ? s[sx2 - 1 - col] : s[sx1 + col], tint, r, g, b, a);
      if (a) d[col] = blend_pixel(d[col], r, g, b, a, blend_mode);
    }
  }
}

namespace {

inline uint32_t sample_bilinear(const uint32_t* src, int src_width, int sx1, int sy1, int sx2,
                                int sy2, float u, float v) {
  u -= 0.5f;
  v -= 0.5f;
  int u0 = static_cast<int>(std::floor(u)), v0 = static_cast<int>(std::floor(v));
  float fu = u - u0, fv = v - v0;
  int iu0 = clamp_int(u0, sx1, sx2 - 1), iu1 = clamp_int(u0 + 1, sx1, sx2 - 1);
  int iv0 = clamp_int(v0, sy1, sy2 - 1), iv1 = clamp_int(v0 + 1, sy1, sy2 - 1);
  uint32_t p[4] = {src[static_cast<size_t>(iv0) * src_width + iu0],
                   src[static_cast<size_t>(iv0) * src_width + iu1],
                   src[static_cast<size_t>(iv1) * src_width + iu0],
                   src[static_cast<size_t>(iv1) * src_width + iu1]};
  float w[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    float sum = 0;
    for (int k = 0; k < 4; ++k) sum += w[k] * static_cast<float>((p[k] >> shift) & 255);
    out |= static_cast<uint32_t>(clamp_int(static_cast<int>(sum + 0.5f), 0, 255)) << shift;
  }
  return out;
}

}  // namespace

void raster_transformed(raster_target& t, const uint32_t* src, int src_width, int src_height,
                        int sx1, int sy1, int sx2, int sy2, const raster_affine& m,
                        bool mirror_x, bool mirror_y, raster_tint tint, int blend_mode,
                        bool smoothing) {
  (void)src_height;
  float w = static_cast<float>(sx2 - sx1), h = static_cast<float>(sy2 - sy1);
  if (w <= 0 || h <= 0 || tint.a == 0) return;
  const __m128i tint16 = tint_lanes(tint);
  float det = m.ux * m.vy - m.vx * m.uy;
  if (!(std::fabs(det) > 1e-9f)) return;
  // Inverse map: (a, b) = inv * (p - origin).
  float ia = m.vy / det, ib = -m.vx / det, ic = -m.uy / det, id = m.ux / det;
  float cx[4] = {m.origin_x, m.origin_x + w * m.ux, m.origin_x + h * m.vx,
                 m.origin_x + w * m.ux + h * m.vx};
  float cy[4] = {m.origin_y, m.origin_y + w * m.uy, m.origin_y + h * m.vy,
                 m.origin_y + w * m.uy + h * m.vy};
  float min_x = *std::min_element(cx, cx + 4), max_x = *std::max_element(cx, cx + 4);
  float min_y = *std::min_element(cy, cy + 4), max_y = *std::max_element(cy, cy + 4);
  if (!(min_x == min_x) || !(min_y == min_y) || !(max_x == max_x) || !(max_y == max_y)) return;
  min_x = std::max(min_x, -1.0f);
  min_y = std::max(min_y, -1.0f);
  max_x = std::min(max_x, t.width + 1.0f);
  max_y = std::min(max_y, t.height + 1.0f);
  int left = std::max(0, first_pixel(min_x)), right = std::min(t.width, first_pixel(max_x) + 1);
  int top = std::max(0, first_pixel(min_y)), bottom = std::min(t.height, first_pixel(max_y) + 1);
  for (int py = top; py < bottom; ++py) {
    float ry = py + 0.5f - m.origin_y;
    // a and b move linearly along the row: find the columns where both are inside.
    float a0 = ia * (left + 0.5f - m.origin_x) + ib * ry;
    float b0 = ic * (left + 0.5f - m.origin_x) + id * ry;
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
    uint32_t* d = t.pixels + static_cast<size_t>(py) * t.width;
    if (!smoothing) {
      // Nearest texel in 16.16 fixed point, four pixels at a time; a pixel
      // outside the source gathers a transparent texel and keeps its colour.
      float rx0 = c_first + 0.5f - m.origin_x;
      const float scale = 65536.0f;
      float a_start = (ia * rx0 + ib * ry) * scale, b_start = (ic * rx0 + id * ry) * scale;
      // Only a degenerate map gets near the limits of 64-bit fixed point.
      const float limit = 1e15f;
      if (!(std::fabs(a_start) < limit && std::fabs(b_start) < limit &&
            std::fabs(ia * scale) < 1e12f && std::fabs(ic * scale) < 1e12f))
        continue;
      int64_t a_fx = static_cast<int64_t>(a_start), b_fx = static_cast<int64_t>(b_start);
      const int64_t da = static_cast<int64_t>(ia * scale), db = static_cast<int64_t>(ic * scale);
      const int64_t wa = static_cast<int64_t>(sx2 - sx1) << 16, hb = static_cast<int64_t>(sy2 - sy1) << 16;
      auto texel = [&]() -> uint32_t {
        uint32_t v = 0;
        if (a_fx >= 0 && a_fx < wa && b_fx >= 0 && b_fx < hb) {
          int ia_px = static_cast<int>(a_fx >> 16), ib_px = static_cast<int>(b_fx >> 16);
          int u = mirror_x ? sx2 - 1 - ia_px : sx1 + ia_px;
          int v_row = mirror_y ? sy2 - 1 - ib_px : sy1 + ib_px;
          v = src[static_cast<size_t>(v_row) * src_width + u];
        }
        a_fx += da;
        b_fx += db;
        return v;
      };
      int px = c_first;
      for (; px + 4 <= c_last; px += 4) {
        uint32_t g0 = texel(), g1 = texel(), g2 = texel(), g3 = texel();
        if (((g0 | g1 | g2 | g3) >> 24) == 0) continue;
        __m128i sv = _mm_set_epi32(static_cast<int>(g3), static_cast<int>(g2), static_cast<int>(g1),
                                   static_cast<int>(g0));
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + px));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + px), blend4(sv, dv, tint16, blend_mode));
      }
      for (; px < c_last; ++px) {
        uint32_t r, g, bl, al;
        tinted(texel(), tint, r, g, bl, al);
        if (al) d[px] = blend_pixel(d[px], r, g, bl, al, blend_mode);
      }
      continue;
    }
    for (int px = c_first; px < c_last; ++px) {
      float rx = px + 0.5f - m.origin_x;
      float a = ia * rx + ib * ry, b = ic * rx + id * ry;
      if (!(a >= 0 && a < w && b >= 0 && b < h)) continue;
      float u = mirror_x ? sx2 - a : sx1 + a;
      float v = mirror_y ? sy2 - b : sy1 + b;
      uint32_t s = sample_bilinear(src, src_width, sx1, sy1, sx2, sy2, u, v);
      uint32_t r, g, bl, al;
      tinted(s, tint, r, g, bl, al);
      if (al) d[px] = blend_pixel(d[px], r, g, bl, al, blend_mode);
    }
  }
}

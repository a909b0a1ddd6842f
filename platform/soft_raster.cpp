#include "platform/soft_raster.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>
#include <cmath>

namespace {

// Rows a few ahead are asked for while this one is drawn: rows of the frame
// lie a page apart, each a new stream to the memory. Always inlined: left a
// call, the compiler takes it for one without effects and drops it.
constexpr int prefetch_rows = 4;
__attribute__((always_inline)) inline void prefetch_span(const uint32_t* p, int n) {
  for (int i = 0; i < n; i += 16) _mm_prefetch(reinterpret_cast<const char*>(p + i), _MM_HINT_T0);
  _mm_prefetch(reinterpret_cast<const char*>(p + n - 1), _MM_HINT_T0);
}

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

// Four pixels at once, the same arithmetic as blend_pixel and tinted; x / 255
// rounded is (x + 128) * 257 / 65536, the same as div255 over its whole range.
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
    x = _mm_mulhi_epu16(x, _mm_set1_epi16(257));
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

// The same blend eight pixels at a time, where the processor has AVX2: the
// unpacking and packing work within each half, so the halves stay in order.
#define KV5_AVX2 __attribute__((target("avx2")))

// Untinted (plain), the source's channels are the colour as they are.
KV5_AVX2 inline __m256i blend8(__m256i s, __m256i d, __m256i tint16, int blend_mode, bool plain = false) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i c255 = _mm256_set1_epi16(255);
  const __m256i c128 = _mm256_set1_epi16(128);
  __m256i out[2];
  for (int half = 0; half < 2; ++half) {
    __m256i s16 = half ? _mm256_unpackhi_epi8(s, zero) : _mm256_unpacklo_epi8(s, zero);
    __m256i d16 = half ? _mm256_unpackhi_epi8(d, zero) : _mm256_unpacklo_epi8(d, zero);
    __m256i c = s16;
    if (!plain) c = _mm256_min_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, tint16), 7), c255);
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF);
    __m256i x = _mm256_mullo_epi16(c, a);
    if (blend_mode != ptk_blend_additive)
      x = _mm256_add_epi16(x, _mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, a)));
    x = _mm256_add_epi16(x, c128);
    x = _mm256_mulhi_epu16(x, _mm256_set1_epi16(257));
    out[half] = x;
  }
  __m256i packed = _mm256_packus_epi16(out[0], out[1]);
  if (blend_mode == ptk_blend_additive) packed = _mm256_adds_epu8(d, packed);
  return _mm256_or_si256(packed, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// How a row of source pixels goes onto the frame; plain is untinted and
// normal, where an opaque group is stored as it is.
struct row_blend {
  raster_tint tint;
  int blend_mode = ptk_blend_normal;
  bool plain = false;
};

row_blend row_blend_of(const raster_tint& tint, int blend_mode) {
  row_blend b;
  b.tint = tint;
  b.blend_mode = blend_mode;
  b.plain = tint.r == 128 && tint.g == 128 && tint.b == 128 && tint.a == 128 &&
            blend_mode != ptk_blend_additive;
  return b;
}

inline void blend_one(uint32_t s, uint32_t& d, const row_blend& b) {
  uint32_t r, g, bl, a;
  tinted(s, b.tint, r, g, bl, a);
  if (a) d = blend_pixel(d, r, g, bl, a, b.blend_mode);
}

// n source pixels onto n frame pixels; a group with no alpha leaves the frame as it is.
void blend_row_sse2(const uint32_t* s, uint32_t* d, int n, const row_blend& b) {
  const __m128i tint16 = tint_lanes(b.tint);
  const __m128i alpha_mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    __m128i a = _mm_and_si128(sv, alpha_mask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) continue;
    if (b.plain && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha_mask)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), sv);
      continue;
    }
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), blend4(sv, dv, tint16, b.blend_mode));
  }
  for (; x < n; ++x) blend_one(s[x], d[x], b);
}

// Lanes below n of eight.
KV5_AVX2 inline __m256i tail_mask(int n) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

KV5_AVX2 void blend_row_avx2(const uint32_t* s, uint32_t* d, int n, const row_blend& b) {
  const __m256i tint16 = _mm256_broadcastsi128_si256(tint_lanes(b.tint));
  const __m256i alpha_mask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    __m256i a = _mm256_and_si256(sv, alpha_mask);
    if (_mm256_testz_si256(sv, alpha_mask)) continue;
    if (b.plain && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alpha_mask)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sv);
      continue;
    }
    __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), b.plain ? blend8(sv, dv, tint16, ptk_blend_normal, true)
                                                                   : blend8(sv, dv, tint16, b.blend_mode));
  }
  if (x == n) return;
  // The last few through a mask: nothing past the row is read or written.
  const __m256i mask = tail_mask(n - x);
  __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + x), mask);
  if (_mm256_testz_si256(sv, alpha_mask)) return;
  __m256i dv = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + x), mask);
  _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), mask, blend8(sv, dv, tint16, b.blend_mode));
}

// Rows of a copy with a picture's row spans: the transparent ends are left
// out and, untinted, the opaque run is copied as it is.
using blend_row_function = void (*)(const uint32_t*, uint32_t*, int, const row_blend&);

void blend_spanned_row(blend_row_function blend, const uint32_t* s, uint32_t* d, int lo, int hi,
                       const raster_row_span& span, const row_blend& b) {
  const int from = std::max(lo, span.visible_begin), to = std::min(hi, span.visible_end);
  if (from >= to) return;
  const int opaque_from = std::max(from, span.opaque_begin), opaque_to = std::min(to, span.opaque_end);
  if (!b.plain || opaque_from >= opaque_to) {
    blend(s + from, d + (from - lo), to - from, b);
    return;
  }
  blend(s + from, d + (from - lo), opaque_from - from, b);
  std::memcpy(d + (opaque_from - lo), s + opaque_from, static_cast<size_t>(opaque_to - opaque_from) * 4);
  blend(s + opaque_to, d + (opaque_to - lo), to - opaque_to, b);
}

// The texels of a turned or zoomed row: where the first is and how the next
// ones step through the source, in 16.16 fixed point, every one inside it.
struct texel_walk {
  const uint32_t* src;
  int64_t src_width;
  int64_t u_base, u_dir, v_base, v_dir;
  int64_t at_a, at_b, da, db;
};

void walk_row_sse2(texel_walk w, uint32_t* out, int n, const row_blend& b) {
  uint32_t line[256];
  for (int done = 0; done < n; done += 256) {
    const int count = std::min(256, n - done);
    if (w.db == 0) {
      const uint32_t* row = w.src + (w.v_base + w.v_dir * (w.at_b >> 16)) * w.src_width + w.u_base;
      for (int i = 0; i < count; ++i, w.at_a += w.da) line[i] = row[w.u_dir * (w.at_a >> 16)];
    } else {
      for (int i = 0; i < count; ++i, w.at_a += w.da, w.at_b += w.db)
        line[i] = w.src[(w.v_base + w.v_dir * (w.at_b >> 16)) * w.src_width + w.u_base + w.u_dir * (w.at_a >> 16)];
    }
    blend_row_sse2(line, out + done, count, b);
  }
}

// Eight texels gathered at once. A lane holds its step's place modulo 2^32;
// inside the source every place is below 2^29, so the lanes are exact.
KV5_AVX2 inline __m256i lanes_of(int64_t start, int64_t step) {
  return _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(start)),
                          _mm256_mullo_epi32(_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
                                             _mm256_set1_epi32(static_cast<int32_t>(step))));
}

KV5_AVX2 void walk_row_avx2(const texel_walk& w, uint32_t* out, int n, const row_blend& b) {
  __m256i a = lanes_of(w.at_a, w.da), bv = lanes_of(w.at_b, w.db);
  const __m256i a_step = _mm256_set1_epi32(static_cast<int32_t>(w.da * 8));
  const __m256i b_step = _mm256_set1_epi32(static_cast<int32_t>(w.db * 8));
  const int64_t first_row = w.db == 0 ? w.v_base + w.v_dir * (w.at_b >> 16) : w.v_base;
  const __m256i base = _mm256_set1_epi32(static_cast<int32_t>(first_row * w.src_width + w.u_base));
  const __m256i row_step = _mm256_set1_epi32(static_cast<int32_t>(w.v_dir * w.src_width));
  const __m256i tint16 = _mm256_broadcastsi128_si256(tint_lanes(b.tint));
  const __m256i alpha_mask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const int* texels = reinterpret_cast<const int*>(w.src);
  for (int x = 0; x < n; x += 8) {
    const __m256i column = _mm256_srai_epi32(a, 16);
    __m256i at = w.u_dir < 0 ? _mm256_sub_epi32(base, column) : _mm256_add_epi32(base, column);
    if (w.db != 0) at = _mm256_add_epi32(at, _mm256_mullo_epi32(_mm256_srai_epi32(bv, 16), row_step));
    a = _mm256_add_epi32(a, a_step);
    bv = _mm256_add_epi32(bv, b_step);
    const bool whole = n - x >= 8;
    const __m256i mask = whole ? _mm256_set1_epi32(-1) : tail_mask(n - x);
    const __m256i sv = whole ? _mm256_i32gather_epi32(texels, at, 4)
                             : _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), texels, at, mask, 4);
    // A whole group is blended without a test: a transparent texel blends to
    // no change, and a branch on the gathered texels waits for the gather.
    if (!whole && _mm256_testz_si256(sv, alpha_mask)) continue;
    __m256i* to = reinterpret_cast<__m256i*>(out + x);
    if (whole && b.plain && _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, alpha_mask), alpha_mask)) == -1) {
      _mm256_storeu_si256(to, sv);
      continue;
    }
    if (whole) {
      _mm256_storeu_si256(to, blend8(sv, _mm256_loadu_si256(to), tint16, b.blend_mode));
    } else {
      const __m256i dv = _mm256_maskload_epi32(reinterpret_cast<const int*>(out + x), mask);
      _mm256_maskstore_epi32(reinterpret_cast<int*>(out + x), mask, blend8(sv, dv, tint16, b.blend_mode));
    }
  }
}

// An unturned copy's rows step through the same texels of one source row,
// and a zoomed-in copy draws each source row on several frame rows: such a
// row is gathered and tinted once, as c * a + 128 for each colour channel and
// 255 - a in the alpha's place (the terms of blend8 that do not depend on the
// frame), in the lane order of blend8's halves, and blended from there. The
// frame is at most 16384 pixels wide.
constexpr int prepared_most = 16384;
__m256i prepared_texels[prepared_most / 4];
bool prepared_shows[prepared_most / 8];

KV5_AVX2 void prepare_row_avx2(const texel_walk& w, int n, const row_blend& b) {
  __m256i a = lanes_of(w.at_a, w.da);
  const __m256i a_step = _mm256_set1_epi32(static_cast<int32_t>(w.da * 8));
  const int64_t row = w.v_base + w.v_dir * (w.at_b >> 16);
  const __m256i base = _mm256_set1_epi32(static_cast<int32_t>(row * w.src_width + w.u_base));
  const __m256i tint16 = _mm256_broadcastsi128_si256(tint_lanes(b.tint));
  const __m256i alpha_mask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i zero = _mm256_setzero_si256(), c255 = _mm256_set1_epi16(255), c128 = _mm256_set1_epi16(128);
  const int* texels = reinterpret_cast<const int*>(w.src);
  // Zoomed in and not mirrored, a group's eight texels lie within eight
  // neighbours: one load and a shuffle instead of a gather, while the eight
  // stay inside the picture's row.
  const bool neighbours = w.u_dir > 0 && w.da >= 0 && w.da <= 65536;
  const uint32_t* row_texels = w.src + row * w.src_width + w.u_base;
  const int64_t row_room = w.src_width - w.u_base - 8;
  for (int x = 0, group = 0; x < n; x += 8, ++group) {
    const __m256i column = _mm256_srai_epi32(a, 16);
    a = _mm256_add_epi32(a, a_step);
    __m256i sv;
    const int64_t first = (w.at_a + x * w.da) >> 16;
    if (neighbours && n - x >= 8 && first <= row_room) {
      const __m256i near = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row_texels + first));
      sv = _mm256_permutevar8x32_epi32(near, _mm256_sub_epi32(column, _mm256_set1_epi32(static_cast<int32_t>(first))));
    } else {
      const __m256i at = w.u_dir < 0 ? _mm256_sub_epi32(base, column) : _mm256_add_epi32(base, column);
      // Lanes past the row gather nothing: transparent, they are never stored.
      sv = n - x >= 8 ? _mm256_i32gather_epi32(texels, at, 4)
                      : _mm256_mask_i32gather_epi32(zero, texels, at, tail_mask(n - x), 4);
    }
    prepared_shows[group] = !_mm256_testz_si256(sv, alpha_mask);
    for (int half = 0; half < 2; ++half) {
      const __m256i s16 = half ? _mm256_unpackhi_epi8(sv, zero) : _mm256_unpacklo_epi8(sv, zero);
      __m256i c = s16;
      if (!b.plain) c = _mm256_min_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, tint16), 7), c255);
      const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(c, 0xFF), 0xFF);
      const __m256i share = _mm256_add_epi16(_mm256_mullo_epi16(c, alpha), c128);
      prepared_texels[group * 2 + half] = _mm256_blend_epi16(share, _mm256_sub_epi16(c255, alpha), 0x88);
    }
  }
}

KV5_AVX2 void blend_prepared_row_avx2(uint32_t* out, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i c257 = _mm256_set1_epi16(257);
  for (int x = 0, group = 0; x < n; x += 8, ++group) {
    if (!prepared_shows[group]) continue;
    const bool whole = n - x >= 8;
    const __m256i mask = whole ? _mm256_set1_epi32(-1) : tail_mask(n - x);
    const __m256i dv = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + x))
                             : _mm256_maskload_epi32(reinterpret_cast<const int*>(out + x), mask);
    __m256i halves[2];
    for (int half = 0; half < 2; ++half) {
      const __m256i p = prepared_texels[group * 2 + half];
      const __m256i keep = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, 0xFF), 0xFF);
      const __m256i d16 = half ? _mm256_unpackhi_epi8(dv, zero) : _mm256_unpacklo_epi8(dv, zero);
      halves[half] = _mm256_mulhi_epu16(_mm256_add_epi16(p, _mm256_mullo_epi16(d16, keep)), c257);
    }
    const __m256i result = _mm256_or_si256(_mm256_packus_epi16(halves[0], halves[1]), opaque);
    if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), result);
    else _mm256_maskstore_epi32(reinterpret_cast<int*>(out + x), mask, result);
  }
}

// Which walk the prepared row holds, within one copy.
struct prepared_key {
  bool valid = false;
  int64_t at_a = 0, row = 0;
  int n = 0;
};

// A rectangle's row: the colour's share is the same for every pixel, worked
// out once (normal: r * a + 128 for the rounding; additive: r * a / 255).
struct row_fill {
  int blend_mode = ptk_blend_normal;
  raster_colour colour;
  __m128i share16, keep16, add8;
};

row_fill row_fill_of(const raster_colour& c, int blend_mode) {
  row_fill f;
  f.blend_mode = blend_mode;
  f.colour = c;
  const short keep = static_cast<short>(255 - c.a);
  f.keep16 = _mm_set1_epi16(keep);
  auto share = [&](int v) { return static_cast<short>(v * c.a + 128); };
  f.share16 = _mm_set_epi16(0, share(c.r), share(c.g), share(c.b), 0, share(c.r), share(c.g), share(c.b));
  const uint32_t add = div255(uint32_t(c.r * c.a)) << 16 | div255(uint32_t(c.g * c.a)) << 8 |
                       div255(uint32_t(c.b * c.a));
  f.add8 = _mm_set1_epi32(static_cast<int>(add));
  return f;
}

inline __m128i fill4(__m128i d, const row_fill& f) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  if (f.blend_mode == ptk_blend_additive) return _mm_or_si128(_mm_adds_epu8(d, f.add8), opaque);
  __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), f.keep16), f.share16);
  __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), f.keep16), f.share16);
  lo = _mm_mulhi_epu16(lo, _mm_set1_epi16(257));
  hi = _mm_mulhi_epu16(hi, _mm_set1_epi16(257));
  return _mm_or_si128(_mm_packus_epi16(lo, hi), opaque);
}

void fill_row_sse2(uint32_t* d, int n, const row_fill& f) {
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(d + x);
    _mm_storeu_si128(at, fill4(_mm_loadu_si128(at), f));
  }
  const raster_colour& c = f.colour;
  for (; x < n; ++x) d[x] = blend_pixel(d[x], uint32_t(c.r), uint32_t(c.g), uint32_t(c.b), uint32_t(c.a), f.blend_mode);
}

// Eight pixels of a rectangle's row.
KV5_AVX2 inline __m256i fill8(__m256i dv, const row_fill& f) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  if (f.blend_mode == ptk_blend_additive) return _mm256_or_si256(_mm256_adds_epu8(dv, _mm256_broadcastsi128_si256(f.add8)), opaque);
  const __m256i keep16 = _mm256_broadcastsi128_si256(f.keep16);
  const __m256i share16 = _mm256_broadcastsi128_si256(f.share16);
  __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), keep16), share16);
  __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), keep16), share16);
  lo = _mm256_mulhi_epu16(lo, _mm256_set1_epi16(257));
  hi = _mm256_mulhi_epu16(hi, _mm256_set1_epi16(257));
  return _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque);
}

// Rows [top, bottom) of a rectangle, columns [left, right): every row the
// same groups, the last few through a mask.
KV5_AVX2 void fill_rows_avx2(raster_target& t, int left, int right, int top, int bottom, const row_fill& f) {
  const int n = right - left, whole = n / 8 * 8;
  const __m256i mask = tail_mask(n - whole);
  for (int y = top; y < top + prefetch_rows && y < bottom; ++y)
    prefetch_span(t.pixels + static_cast<size_t>(y) * raster_stride(t) + left, n);
  for (int y = top; y < bottom; ++y) {
    uint32_t* d = t.pixels + static_cast<size_t>(y) * raster_stride(t) + left;
    if (y + prefetch_rows < bottom) prefetch_span(d + prefetch_rows * raster_stride(t), n);
    for (int x = 0; x < whole; x += 8) {
      __m256i* at = reinterpret_cast<__m256i*>(d + x);
      _mm256_storeu_si256(at, fill8(_mm256_loadu_si256(at), f));
    }
    if (whole == n) continue;
    int* at = reinterpret_cast<int*>(d + whole);
    _mm256_maskstore_epi32(at, mask, fill8(_mm256_maskload_epi32(at, mask), f));
  }
}

bool avx2_allowed = true;

bool use_avx2() {
  static const bool present = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return present && avx2_allowed;
}

void blend_row(const uint32_t* s, uint32_t* d, int n, const row_blend& b) {
  if (use_avx2()) blend_row_avx2(s, d, n, b);
  else blend_row_sse2(s, d, n, b);
}


// Rows that are gathered before they are blended go through this many pixels at a time.
constexpr int line_chunk = 256;

// Untinted, one group of eight onto the frame.
KV5_AVX2 inline void plain_group(const uint32_t* s, uint32_t* d) {
  const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
  __m256i* to = reinterpret_cast<__m256i*>(d);
  _mm256_storeu_si256(to, blend8(sv, _mm256_loadu_si256(to), _mm256_setzero_si256(), ptk_blend_normal, true));
}

// An untinted copy's row, columns [lo, hi) of the source (d is the frame at
// column 0 of the source row), in groups of eight without masks. An opaque
// pixel blends to itself: with an opaque run of eight or more, each edge is
// blended from the span's end inwards, its last group running on into the
// run, and then the run is stored as it is (the edges' loads of the frame go
// first, so that they wait for no store). The frame is opaque, so a
// transparent pixel blends to no change: a row without such a run is blended
// in groups that may run on past its visible ends while they stay in [lo, hi).
KV5_AVX2 __attribute__((always_inline)) inline void plain_row(const uint32_t* s, uint32_t* d, int lo, int hi, const raster_row_span& span,
                               const row_blend& b) {
  const int from = std::max(lo, span.visible_begin), to = std::min(hi, span.visible_end);
  if (from >= to) return;
  const int opaque_from = std::max(from, span.opaque_begin), opaque_to = std::min(to, span.opaque_end);
  if (opaque_to - opaque_from < 8) {
    const int groups = (to - from + 7) / 8;
    if (from + groups * 8 <= hi) {
      for (int x = from; x < to; x += 8) plain_group(s + x, d + x);
    } else if (to - groups * 8 >= lo) {
      for (int x = to - groups * 8; x < to; x += 8) plain_group(s + x, d + x);
    } else {
      blend_row_avx2(s + from, d + from, to - from, b);
    }
    return;
  }
  for (int x = from; x < opaque_from; x += 8) plain_group(s + x, d + x);
  for (int x = to; x > opaque_to; x -= 8) plain_group(s + x - 8, d + x - 8);
  for (int x = opaque_from; x < opaque_to; x += 8) {
    const int at = std::min(x, opaque_to - 8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + at), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + at)));
  }
}

// Rows [row_first, row_last) of an untinted, unmirrored copy of columns
// [lo, hi) with the picture's row spans, d_first the frame at (lo, row_first).
KV5_AVX2 void plain_spanned_rows_avx2(const uint32_t* src, int src_width, const raster_row_span* spans, int lo,
                                      int hi, int row_first, int row_last, bool mirror_y, int sy1, int sy2,
                                      uint32_t* d_first, int stride, const row_blend& b) {
  const int n = hi - lo;
  for (int ahead = 1; ahead < prefetch_rows && row_first + ahead < row_last; ++ahead)
    prefetch_span(d_first + ahead * stride, n);
  uint32_t* d_row = d_first - lo;
  for (int row = row_first; row < row_last; ++row, d_row += stride) {
    if (row + prefetch_rows < row_last) prefetch_span(d_row + lo + prefetch_rows * stride, n);
    const int source_row = mirror_y ? sy2 - 1 - row : sy1 + row;
    const uint32_t* s = src + static_cast<size_t>(source_row) * src_width;
    plain_row(s, d_row, lo, hi, spans[source_row], b);
  }
}

// Eight pixels of a picture's prepared group onto the frame: the blend of
// blend8 with the source's terms worked out, its alpha lanes giving 255.
KV5_AVX2 inline void blend_plain_group(const raster_plain_group& g, uint32_t* d) {
  const __m256i zero = _mm256_setzero_si256(), c257 = _mm256_set1_epi16(257);
  const __m256i* share = reinterpret_cast<const __m256i*>(g.share);
  const __m256i* keep = reinterpret_cast<const __m256i*>(g.keep);
  __m256i* to = reinterpret_cast<__m256i*>(d);
  const __m256i dv = _mm256_loadu_si256(to);
  const __m256i lo = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), keep[0]), share[0]), c257);
  const __m256i hi = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), keep[1]), share[1]), c257);
  _mm256_storeu_si256(to, _mm256_packus_epi16(lo, hi));
}

// A prepared row (s the source row, d the frame at its column 0): the
// groups, whose loads of the frame come before the run's stores, then the run.
KV5_AVX2 __attribute__((always_inline)) inline void prepared_row(const raster_plain_row& r,
                                                                 const raster_plain_rows& plain, const uint32_t* s,
                                                                 uint32_t* d) {
  const raster_plain_group* groups = plain.groups.data();
  const int* columns = plain.group_columns.data();
  const int group_end = r.group_end;
  for (int k = r.group_first; k < group_end; ++k) blend_plain_group(groups[k], d + columns[k]);
  const int run_begin = r.run_begin, run_last = r.run_end - 8;
  if (run_last < run_begin) return;
  for (int x = run_begin; x < run_last; x += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + run_last),
                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + run_last)));
}

// Rows [row_first, row_last) of an untinted, unmirrored copy of columns
// [lo, hi) with the picture's prepared rows, d_first the frame at (lo, row_first).
KV5_AVX2 void plain_prepared_rows_avx2(const uint32_t* src, int src_width, const raster_row_span* spans,
                                       const raster_plain_rows& plain, int lo, int hi, int row_first, int row_last,
                                       bool mirror_y, int sy1, int sy2, uint32_t* d_first, int stride,
                                       const row_blend& b) {
  const int n = hi - lo;
  for (int ahead = 1; ahead < prefetch_rows && row_first + ahead < row_last; ++ahead)
    prefetch_span(d_first + ahead * stride, n);
  const int step = mirror_y ? -1 : 1;
  const int source_first = mirror_y ? sy2 - 1 - row_first : sy1 + row_first;
  const raster_plain_row* r = plain.rows.data() + source_first;
  const raster_row_span* span = spans + source_first;
  const uint32_t* s = src + static_cast<ptrdiff_t>(source_first) * src_width;
  const ptrdiff_t s_step = step * static_cast<ptrdiff_t>(src_width);
  uint32_t* d = d_first - lo;
  int rows = row_last - row_first;
  if (plain.whole && lo <= plain.cover_begin && plain.cover_end <= hi) {
    // No row is cut: each goes as it was worked out.
    for (; rows > 0; --rows, d += stride, s += s_step, r += step) {
      if (rows > prefetch_rows) prefetch_span(d + lo + prefetch_rows * stride, n);
      prepared_row(*r, plain, s, d);
    }
    return;
  }
  for (; rows > 0; --rows, d += stride, s += s_step, r += step, span += step) {
    if (rows > prefetch_rows) prefetch_span(d + lo + prefetch_rows * stride, n);
    if (r->prepared && lo <= r->cover_begin && r->cover_end <= hi) prepared_row(*r, plain, s, d);
    else plain_row(s, d, lo, hi, *span, b);
  }
}

}  // namespace

bool raster_choose_avx2(bool allowed) {
  avx2_allowed = allowed;
  return use_avx2();
}

raster_colour raster_colour_of(float r, float g, float b, float a) {
  auto ch = [](float v) {
    if (!(v > 0)) return 0;
    const float scaled = v * 255.0f;
    return scaled < 255.0f ? raster_round(scaled) : 255;
  };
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
    const float scaled = v * 128.0f;
    return scaled < static_cast<float>(hi) ? raster_round(scaled) : hi;
  };
  raster_tint t;
  t.r = m(r, 256);
  t.g = m(g, 256);
  t.b = m(b, 256);
  t.a = m(a, 128);
  return t;
}

void raster_clear(raster_target& t, uint32_t argb) {
  std::fill(t.pixels, t.pixels + static_cast<size_t>(raster_stride(t)) * t.height, argb);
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
      std::fill(t.pixels + static_cast<size_t>(y) * raster_stride(t) + left,
                t.pixels + static_cast<size_t>(y) * raster_stride(t) + right, colour | 0xFF000000u);
    return;
  }
  const row_fill f = row_fill_of(c, blend_mode);
  if (use_avx2()) {
    fill_rows_avx2(t, left, right, top, bottom, f);
    return;
  }
  for (int y = top; y < top + prefetch_rows && y < bottom; ++y)
    prefetch_span(t.pixels + static_cast<size_t>(y) * raster_stride(t) + left, right - left);
  for (int y = top; y < bottom; ++y) {
    uint32_t* row = t.pixels + static_cast<size_t>(y) * raster_stride(t);
    if (y + prefetch_rows < bottom) prefetch_span(row + prefetch_rows * raster_stride(t) + left, right - left);
    fill_row_sse2(row + left, right - left, f);
  }
}

void raster_point(raster_target& t, float x, float y, raster_colour c, int blend_mode) {
  if (!(x == x) || !(y == y)) return;
  if (x < 0 || y < 0 || x >= t.width || y >= t.height) return;
  int px = static_cast<int>(x), py = static_cast<int>(y);
  uint32_t& d = t.pixels[static_cast<size_t>(py) * raster_stride(t) + px];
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
      uint32_t& d = t.pixels[static_cast<size_t>(ay) * raster_stride(t) + ax];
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

void raster_row_spans(const uint32_t* pixels, int width, int height, raster_row_span* spans) {
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * width;
    raster_row_span& span = spans[y];
    span = raster_row_span{};
    int x = 0;
    while (x < width && (row[x] >> 24) == 0) ++x;
    span.visible_begin = x;
    int end = width;
    while (end > x && (row[end - 1] >> 24) == 0) --end;
    span.visible_end = end;
    // The longest run of opaque pixels.
    for (int at = x; at < end;) {
      if ((row[at] >> 24) != 255) {
        ++at;
        continue;
      }
      int run_end = at;
      while (run_end < end && (row[run_end] >> 24) == 255) ++run_end;
      if (run_end - at > span.opaque_end - span.opaque_begin) {
        span.opaque_begin = at;
        span.opaque_end = run_end;
      }
      at = run_end;
    }
  }
}

void raster_plain_rows_of(const uint32_t* pixels, int width, int height, const raster_row_span* spans,
                          raster_plain_rows& out) {
  out = raster_plain_rows{};
  out.rows.resize(static_cast<size_t>(height));
  auto put_group = [&](const uint32_t* row, int column) {
    raster_plain_group g;
    for (int i = 0; i < 8; ++i) {
      // Pixel i's place among the unpacked lanes: 0, 1, 4, 5 in the first half.
      const int lane = (i & 4 ? 8 : 0) + (i & 1) * 4 + (i & 2 ? 16 : 0);
      const uint32_t p = row[column + i], a = p >> 24;
      for (int channel = 0; channel < 3; ++channel) {
        g.share[lane + channel] = static_cast<uint16_t>(((p >> (8 * channel)) & 255) * a + 128);
        g.keep[lane + channel] = static_cast<uint16_t>(255 - a);
      }
      // The frame's alpha counts for nothing and comes out 255.
      g.share[lane + 3] = 255 * 255 + 128;
      g.keep[lane + 3] = 0;
    }
    out.groups.push_back(g);
    out.group_columns.push_back(column);
  };
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * width;
    const raster_row_span& span = spans[y];
    raster_plain_row& r = out.rows[static_cast<size_t>(y)];
    r.group_first = r.group_end = static_cast<int>(out.groups.size());
    if (span.visible_begin >= span.visible_end) {
      r.prepared = true;
      r.cover_begin = width;
      r.cover_end = 0;
      continue;
    }
    if (span.opaque_end - span.opaque_begin >= 8) {
      // As plain_row draws it: each edge from the span's end inwards, its
      // last group running on into the run, then the run as it is.
      for (int x = span.visible_begin; x < span.opaque_begin; x += 8) put_group(row, x);
      for (int x = span.visible_end; x > span.opaque_end; x -= 8) put_group(row, x - 8);
      r.run_begin = span.opaque_begin;
      r.run_end = span.opaque_end;
      r.cover_begin = span.visible_begin;
      r.cover_end = span.visible_end;
    } else {
      // Whole groups over the visible pixels, inside the row.
      const int count = (span.visible_end - span.visible_begin + 7) / 8;
      int first = span.visible_begin;
      if (first + count * 8 > width) first = span.visible_end - count * 8;
      if (first < 0) continue;
      for (int i = 0; i < count; ++i) put_group(row, first + i * 8);
      r.cover_begin = first;
      r.cover_end = first + count * 8;
    }
    r.group_end = static_cast<int>(out.groups.size());
    r.prepared = true;
  }
  if (out.groups.size() * sizeof(raster_plain_group) > static_cast<size_t>(width) * height * 8) {
    out = raster_plain_rows{};
    return;
  }
  out.whole = true;
  out.cover_begin = width;
  out.cover_end = 0;
  for (const raster_plain_row& r : out.rows) {
    out.whole = out.whole && r.prepared;
    if (r.cover_begin >= r.cover_end) continue;
    out.cover_begin = std::min(out.cover_begin, r.cover_begin);
    out.cover_end = std::max(out.cover_end, r.cover_end);
  }
}

void raster_copy(raster_target& t, const uint32_t* src, int src_width, int sx1, int sy1, int sx2,
                 int sy2, int x, int y, bool mirror_x, bool mirror_y, raster_tint tint,
                 int blend_mode, const raster_row_span* spans, const raster_plain_rows* plain) {
  int w = sx2 - sx1, h = sy2 - sy1;
  if (w <= 0 || h <= 0 || tint.a == 0) return;
  // Cut to the frame; a mirrored copy loses the far side of its source.
  int cut_left = std::max(0, -x), cut_top = std::max(0, -y);
  int cut_right = std::max(0, x + w - t.width), cut_bottom = std::max(0, y + h - t.height);
  if (cut_left + cut_right >= w || cut_top + cut_bottom >= h) return;
  const row_blend b = row_blend_of(tint, blend_mode);
  const blend_row_function blend = use_avx2() ? blend_row_avx2 : blend_row_sse2;
  const int first = cut_left, n = w - cut_left - cut_right;
  if (spans && !mirror_x && b.plain && use_avx2() && plain && !plain->rows.empty()) {
    plain_prepared_rows_avx2(src, src_width, spans, *plain, sx1 + first, sx1 + first + n, cut_top, h - cut_bottom,
                             mirror_y, sy1, sy2, t.pixels + static_cast<size_t>(y + cut_top) * raster_stride(t) + x + first,
                             raster_stride(t), b);
    return;
  }
  if (spans && !mirror_x && b.plain && use_avx2()) {
    plain_spanned_rows_avx2(src, src_width, spans, sx1 + first, sx1 + first + n, cut_top, h - cut_bottom, mirror_y,
                            sy1, sy2, t.pixels + static_cast<size_t>(y + cut_top) * raster_stride(t) + x + first, raster_stride(t), b);
    return;
  }
  for (int row = cut_top; row < h - cut_bottom; ++row) {
    int source_row = mirror_y ? sy2 - 1 - row : sy1 + row;
    const uint32_t* s = src + static_cast<size_t>(source_row) * src_width;
    uint32_t* d = t.pixels + static_cast<size_t>(y + row) * raster_stride(t) + x + first;
    if (row == cut_top)
      for (int ahead = 1; ahead < prefetch_rows && row + ahead < h - cut_bottom; ++ahead)
        prefetch_span(d + ahead * raster_stride(t), n);
    if (row + prefetch_rows < h - cut_bottom) prefetch_span(d + prefetch_rows * raster_stride(t), n);
    if (!mirror_x) {
      if (spans) blend_spanned_row(blend, s, d, sx1 + first, sx1 + first + n, spans[source_row], b);
      else blend(s + sx1 + first, d, n, b);
      continue;
    }
    // Mirrored rows are read backwards into a line first.
    uint32_t line[line_chunk];
    for (int done = 0; done < n; done += line_chunk) {
      const int count = std::min(line_chunk, n - done);
      const uint32_t* from = s + sx2 - 1 - first - done;
      for (int i = 0; i < count; ++i) line[i] = from[-i];
      blend(line, d + done, count, b);
    }
  }
}

namespace {

// The four channels of a pixel as floats, blue first.
inline __m128 channels_of(uint32_t p) {
  const __m128i zero = _mm_setzero_si128();
  __m128i v = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), zero);
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(v, zero));
}

// The whole-number part of v rounded down; v is well inside an int's range.
inline int floor_int(float v) {
  int i = static_cast<int>(v);
  return static_cast<float>(i) > v ? i - 1 : i;
}

// The weighted sum of four texels, every channel at once: the products and
// sums in the same order, so the same floats, as one channel at a time.
// weights holds (1 - fu)(1 - fv), fu(1 - fv), (1 - fu)fv, fu fv.
inline uint32_t weighted_texels(const uint32_t* row0, const uint32_t* row1, int iu0, int iu1, __m128 weights) {
  __m128 sum = _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0x00), channels_of(row0[iu0]));
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0x55), channels_of(row0[iu1])));
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0xAA), channels_of(row1[iu0])));
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(weights, weights, 0xFF), channels_of(row1[iu1])));
  __m128i whole = _mm_cvttps_epi32(_mm_add_ps(sum, _mm_set1_ps(0.5f)));
  whole = _mm_packs_epi32(whole, whole);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(whole, whole)));
}

// One axis of a smoothed sample: the texel at or before the position (less
// half a texel), the next, both kept inside [lo, hi), and the fraction between.
struct sample_axis {
  int i0 = 0, i1 = 0;
  float f = 0;
};
inline sample_axis axis_of(float at, int lo, int hi) {
  at -= 0.5f;
  const int whole = floor_int(at);
  return {clamp_int(whole, lo, hi - 1), clamp_int(whole + 1, lo, hi - 1), at - whole};
}
inline __m128 along_u(float fu) { return _mm_set_ps(fu, 1 - fu, fu, 1 - fu); }
inline __m128 along_v(float fv) { return _mm_set_ps(fv, fv, 1 - fv, 1 - fv); }

inline uint32_t sample_bilinear(const uint32_t* src, int src_width, int sx1, int sy1, int sx2,
                                int sy2, float u, float v) {
  const sample_axis x = axis_of(u, sx1, sx2), y = axis_of(v, sy1, sy2);
  return weighted_texels(src + static_cast<size_t>(y.i0) * src_width, src + static_cast<size_t>(y.i1) * src_width,
                         x.i0, x.i1, _mm_mul_ps(along_u(x.f), along_v(y.f)));
}

// An unturned smoothed copy samples each column at the same u on every row:
// worked out once a copy. The frame is at most 16384 pixels wide.
struct column_sample {
  sample_axis u;
  bool inside = false;
};
column_sample unturned_columns[16384];

// n / d rounded down, for d > 0 and both well inside 2^52 (what keep_inside
// is given): a double's quotient is within one of it, then put right.
inline int64_t floor_div(int64_t n, int64_t d) {
  int64_t q = static_cast<int64_t>(std::floor(static_cast<double>(n) / static_cast<double>(d)));
  if (q * d > n) --q;
  else if ((q + 1) * d <= n) ++q;
  return q;
}
inline int64_t ceil_div(int64_t n, int64_t d) { return -floor_div(-n, d); }

// Narrows [first, last] to the steps k where start + k * step lies in [0, limit).
void keep_inside(int64_t start, int64_t step, int64_t limit, int64_t& first, int64_t& last) {
  if (step == 0) {
    if (start < 0 || start >= limit) last = first - 1;
    return;
  }
  if (step > 0) {
    first = std::max(first, ceil_div(-start, step));
    last = std::min(last, floor_div(limit - 1 - start, step));
  } else {
    first = std::max(first, ceil_div(start - (limit - 1), -step));
    last = std::min(last, floor_div(start, -step));
  }
}

// A turned, unsmoothed copy: what every row's set-up needs. A pixel is drawn
// where its place in 16.16 fixed point, (a, b), has a, b, a + b and a - b
// inside these bounds (inclusive): the source, or the part of it that holds
// every texel not wholly transparent (the others blend to no change).
struct turned_bounds {
  double a_lo, a_hi, b_lo, b_hi, sum_lo, sum_hi, difference_lo, difference_hi;
  bool diagonals = false;
};
struct turned_copy {
  float ia, ib, ic, id, w, h;
  float origin_x, origin_y;
  int left, right;
  int32_t da, db;
  turned_bounds bounds;
};

// The bounds of a copy of columns [sx1, sx2), rows [sy1, sy2) of a picture
// with these row spans: the box and the eight-sided outline round its
// visible texels, a texel (i, j) of the walk covering [i, i + 1) x [j, j + 1).
// Tall sources keep the source's bounds, which cost nothing to find. False:
// no texel shows.
bool turned_bounds_of(const raster_row_span* spans, int sx1, int sy1, int sx2, int sy2, bool mirror_x,
                      bool mirror_y, turned_bounds& out) {
  const double unit = 65536;
  out = {0, (sx2 - sx1) * unit - 1, 0, (sy2 - sy1) * unit - 1, 0, 0, 0, 0, false};
  if (!spans || sy2 - sy1 > 1024) return true;
  int i_lo = sx2 - sx1, i_hi = -1, j_lo = sy2 - sy1, j_hi = -1;
  int sum_lo = 1 << 30, sum_hi = -(1 << 30), difference_lo = 1 << 30, difference_hi = -(1 << 30);
  for (int r = sy1; r < sy2; ++r) {
    const int from = std::max(spans[r].visible_begin, sx1), to = std::min(spans[r].visible_end, sx2);
    if (from >= to) continue;
    const int j = mirror_y ? sy2 - 1 - r : r - sy1;
    const int first = mirror_x ? sx2 - to : from - sx1, last = mirror_x ? sx2 - 1 - from : to - 1 - sx1;
    i_lo = std::min(i_lo, first);
    i_hi = std::max(i_hi, last);
    j_lo = std::min(j_lo, j);
    j_hi = std::max(j_hi, j);
    sum_lo = std::min(sum_lo, first + j);
    sum_hi = std::max(sum_hi, last + j);
    difference_lo = std::min(difference_lo, first - j);
    difference_hi = std::max(difference_hi, last - j);
  }
  if (i_hi < 0) return false;
  out = {i_lo * unit,
         (i_hi + 1) * unit - 1,
         j_lo * unit,
         (j_hi + 1) * unit - 1,
         sum_lo * unit,
         (sum_hi + 2) * unit - 2,
         difference_lo * unit - (unit - 1),
         difference_hi * unit + (unit - 1),
         true};
  return true;
}

// Where one row's texels go: n pixels from column on, the first texel at
// (at_a, at_b) in 16.16 fixed point. alone: the row's numbers leave the
// lanes' range, and it is set up by itself.
struct turned_row {
  int column, n;
  int32_t at_a, at_b;
  bool alone;
};

// Narrows [first, last] to the steps k where start + k * step lies in
// [lo, hi], step not zero. Whole numbers below 2^53 over a divisor of at
// least one: the floor of the double quotient is the exact one.
KV5_AVX2 inline void steps_inside(__m256d start, double step, double lo, double hi, __m256d& first, __m256d& last) {
  const __m256d d = _mm256_set1_pd(step);
  const __m256d to_first = _mm256_set1_pd(step > 0 ? lo : hi), to_last = _mm256_set1_pd(step > 0 ? hi : lo);
  first = _mm256_max_pd(first, _mm256_ceil_pd(_mm256_div_pd(_mm256_sub_pd(to_first, start), d)));
  last = _mm256_min_pd(last, _mm256_floor_pd(_mm256_div_pd(_mm256_sub_pd(to_last, start), d)));
}

KV5_AVX2 inline __m128i four_of(__m256i v, int part) {
  return part ? _mm256_extracti128_si256(v, 1) : _mm256_castsi256_si128(v);
}

// Eight rows from py0 on: lane by lane the same float arithmetic as a row
// set up alone in raster_transformed, so the same texels; then the run of
// steps whose texel lies inside the source, from exact quotients.
KV5_AVX2 void set_up_turned_rows(const turned_copy& c, int py0, turned_row* rows) {
  const __m256 half = _mm256_set1_ps(0.5f), zero = _mm256_setzero_ps();
  const __m256 ia = _mm256_set1_ps(c.ia), ib = _mm256_set1_ps(c.ib), ic = _mm256_set1_ps(c.ic), id = _mm256_set1_ps(c.id);
  const __m256i rows_py = _mm256_add_epi32(_mm256_set1_epi32(py0), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  const __m256 ry = _mm256_sub_ps(_mm256_add_ps(_mm256_cvtepi32_ps(rows_py), half), _mm256_set1_ps(c.origin_y));
  const float left_x = c.left + 0.5f - c.origin_x;
  const __m256 a0 = _mm256_add_ps(_mm256_set1_ps(c.ia * left_x), _mm256_mul_ps(ib, ry));
  const __m256 b0 = _mm256_add_ps(_mm256_set1_ps(c.ic * left_x), _mm256_mul_ps(id, ry));
  const __m256 q0 = _mm256_div_ps(_mm256_sub_ps(zero, a0), ia), q1 = _mm256_div_ps(_mm256_sub_ps(_mm256_set1_ps(c.w), a0), ia);
  const __m256 q2 = _mm256_div_ps(_mm256_sub_ps(zero, b0), ic), q3 = _mm256_div_ps(_mm256_sub_ps(_mm256_set1_ps(c.h), b0), ic);
  // A pair put in order is min_ps(t1, t0), max_ps(t0, t1); std::max(lo, t)
  // is max_ps(t, lo) and std::min(hi, t) is min_ps(t, hi), NaNs and all.
  __m256 lo = zero, hi = _mm256_set1_ps(static_cast<float>(c.right - c.left));
  lo = _mm256_max_ps(_mm256_min_ps(q1, q0), lo);
  hi = _mm256_min_ps(_mm256_max_ps(q0, q1), hi);
  lo = _mm256_max_ps(_mm256_min_ps(q3, q2), lo);
  hi = _mm256_min_ps(_mm256_max_ps(q2, q3), hi);
  const __m256 live = _mm256_cmp_ps(hi, lo, _CMP_NLT_UQ);
  const __m256i left = _mm256_set1_epi32(c.left), one = _mm256_set1_epi32(1);
  const __m256i c_first =
      _mm256_max_epi32(left, _mm256_sub_epi32(_mm256_add_epi32(left, _mm256_cvttps_epi32(_mm256_floor_ps(lo))), one));
  const __m256i c_last = _mm256_min_epi32(_mm256_set1_epi32(c.right),
                                          _mm256_add_epi32(_mm256_add_epi32(left, _mm256_cvttps_epi32(_mm256_ceil_ps(hi))), one));
  const __m256 rx0 = _mm256_sub_ps(_mm256_add_ps(_mm256_cvtepi32_ps(c_first), half), _mm256_set1_ps(c.origin_x));
  const __m256 scale = _mm256_set1_ps(65536.0f);
  const __m256 a_start = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(ia, rx0), _mm256_mul_ps(ib, ry)), scale);
  const __m256 b_start = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(ic, rx0), _mm256_mul_ps(id, ry)), scale);
  // Below 2^30 a lane's truncation is the 64-bit one.
  const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF)), lane_limit = _mm256_set1_ps(1073741824.0f);
  const __m256 fits = _mm256_and_ps(_mm256_cmp_ps(_mm256_and_ps(a_start, magnitude), lane_limit, _CMP_LT_OQ),
                                    _mm256_cmp_ps(_mm256_and_ps(b_start, magnitude), lane_limit, _CMP_LT_OQ));
  const __m256i a_fx = _mm256_cvttps_epi32(a_start), b_fx = _mm256_cvttps_epi32(b_start);
  const __m256i last_step = _mm256_sub_epi32(_mm256_sub_epi32(c_last, c_first), one);
  __m128i first_steps[2], last_steps[2];
  for (int part = 0; part < 2; ++part) {
    __m256d first = _mm256_setzero_pd(), last = _mm256_cvtepi32_pd(four_of(last_step, part));
    const turned_bounds& in = c.bounds;
    const __m256d a = _mm256_cvtepi32_pd(four_of(a_fx, part)), b = _mm256_cvtepi32_pd(four_of(b_fx, part));
    steps_inside(a, c.da, in.a_lo, in.a_hi, first, last);
    steps_inside(b, c.db, in.b_lo, in.b_hi, first, last);
    // Along a diagonal the sum or difference does not move: its bound is left out.
    if (in.diagonals && c.da + c.db != 0)
      steps_inside(_mm256_add_pd(a, b), c.da + c.db, in.sum_lo, in.sum_hi, first, last);
    if (in.diagonals && c.da - c.db != 0)
      steps_inside(_mm256_sub_pd(a, b), c.da - c.db, in.difference_lo, in.difference_hi, first, last);
    // Kept in an int's range; an empty run stays empty.
    first_steps[part] = _mm256_cvttpd_epi32(_mm256_min_pd(first, _mm256_set1_pd(1 << 30)));
    last_steps[part] = _mm256_cvttpd_epi32(_mm256_max_pd(last, _mm256_set1_pd(-1)));
  }
  const __m256i k_first = _mm256_set_m128i(first_steps[1], first_steps[0]);
  const __m256i k_last = _mm256_set_m128i(last_steps[1], last_steps[0]);
  const __m256i n = _mm256_and_si256(_mm256_castps_si256(_mm256_and_ps(live, fits)),
                                     _mm256_max_epi32(_mm256_setzero_si256(),
                                                      _mm256_add_epi32(_mm256_sub_epi32(k_last, k_first), one)));
  alignas(32) int32_t column_of[8], n_of[8], at_a_of[8], at_b_of[8], alone_of[8];
  _mm256_store_si256(reinterpret_cast<__m256i*>(column_of), _mm256_add_epi32(c_first, k_first));
  _mm256_store_si256(reinterpret_cast<__m256i*>(n_of), n);
  // Inside the source the first texel's place is below 2^31: the lanes'
  // products, taken modulo 2^32, give it exactly.
  _mm256_store_si256(reinterpret_cast<__m256i*>(at_a_of),
                     _mm256_add_epi32(a_fx, _mm256_mullo_epi32(k_first, _mm256_set1_epi32(c.da))));
  _mm256_store_si256(reinterpret_cast<__m256i*>(at_b_of),
                     _mm256_add_epi32(b_fx, _mm256_mullo_epi32(k_first, _mm256_set1_epi32(c.db))));
  _mm256_store_si256(reinterpret_cast<__m256i*>(alone_of), _mm256_castps_si256(_mm256_andnot_ps(fits, live)));
  for (int i = 0; i < 8; ++i) rows[i] = {column_of[i], n_of[i], at_a_of[i], at_b_of[i], alone_of[i] != 0};
}

// The texels of a turned copy's rows, from base on: a lane's row (the high
// half of b, below 2^15) times the row step by one 16-bit multiply-add, then
// its column (the high half of a), added or, mirrored, taken away.
struct turned_texels {
  const int* base;
  __m256i row_step, a_lanes, b_lanes, a_eight, b_eight, tint_rb, tint_ga;
};

KV5_AVX2 turned_texels turned_texels_of(const uint32_t* src, int src_width, int64_t u_base, int64_t v_base,
                                        int64_t v_dir, const turned_copy& c, const raster_tint& tint) {
  turned_texels tx;
  tx.base = reinterpret_cast<const int*>(src + v_base * src_width + u_base);
  tx.row_step = _mm256_set1_epi32(static_cast<int32_t>((v_dir * src_width) & 0xFFFF));
  tx.a_lanes = lanes_of(0, c.da);
  tx.b_lanes = lanes_of(0, c.db);
  tx.a_eight = _mm256_set1_epi32(c.da * 8);
  tx.b_eight = _mm256_set1_epi32(c.db * 8);
  tx.tint_rb = _mm256_set1_epi32(tint.r << 16 | tint.b);
  tx.tint_ga = _mm256_set1_epi32(tint.a << 16 | tint.g);
  return tx;
}

template <bool mirrored>
KV5_AVX2 inline __m256i turned_offsets(__m256i a, __m256i b, const turned_texels& tx) {
  const __m256i row = _mm256_madd_epi16(_mm256_srli_epi32(b, 16), tx.row_step), column = _mm256_srai_epi32(a, 16);
  return mirrored ? _mm256_sub_epi32(row, column) : _mm256_add_epi32(row, column);
}

// blend8's arithmetic without shuffles, which the gathers of the turned rows
// leave little room for: blue and red in one set of 16-bit lanes, green and
// alpha in the other, each pixel's alpha spread to both halves by shifts.
// Uncoloured (a tint of alpha alone), the colour needs no multiply.
template <bool coloured, bool additive>
KV5_AVX2 inline __m256i blend8_spread(__m256i s, __m256i d, const turned_texels& tx) {
  const __m256i low_bytes = _mm256_set1_epi16(255);
  __m256i rb = _mm256_and_si256(s, low_bytes), ga = _mm256_srli_epi16(s, 8);
  if (coloured) {
    rb = _mm256_min_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(rb, tx.tint_rb), 7), low_bytes);
    ga = _mm256_min_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(ga, tx.tint_ga), 7), low_bytes);
  } else {
    ga = _mm256_srli_epi16(_mm256_mullo_epi16(ga, tx.tint_ga), 7);
  }
  const __m256i a = _mm256_or_si256(_mm256_and_si256(ga, _mm256_set1_epi32(static_cast<int>(0xFFFF0000u))),
                                    _mm256_srli_epi32(ga, 16));
  const __m256i c128 = _mm256_set1_epi16(128), c257 = _mm256_set1_epi16(257);
  __m256i x_rb = _mm256_add_epi16(_mm256_mullo_epi16(rb, a), c128);
  __m256i x_ga = _mm256_add_epi16(_mm256_mullo_epi16(ga, a), c128);
  if (!additive) {
    const __m256i keep = _mm256_sub_epi16(low_bytes, a);
    x_rb = _mm256_add_epi16(x_rb, _mm256_mullo_epi16(_mm256_and_si256(d, low_bytes), keep));
    x_ga = _mm256_add_epi16(x_ga, _mm256_mullo_epi16(_mm256_srli_epi16(d, 8), keep));
  }
  __m256i out = _mm256_or_si256(_mm256_mulhi_epu16(x_rb, c257), _mm256_slli_epi16(_mm256_mulhi_epu16(x_ga, c257), 8));
  if (additive) out = _mm256_adds_epu8(d, out);
  return _mm256_or_si256(out, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// One set-up row of a turned copy. Whole groups are blended without a test:
// a transparent texel blends to no change, and a branch on the gathered
// texels would wait for the gather.
template <bool mirrored, bool coloured, bool additive>
KV5_AVX2 void walk_turned_row_avx2(const turned_texels& tx, const turned_row& row, uint32_t* out) {
  __m256i a = _mm256_add_epi32(_mm256_set1_epi32(row.at_a), tx.a_lanes);
  __m256i b = _mm256_add_epi32(_mm256_set1_epi32(row.at_b), tx.b_lanes);
  const int n = row.n, whole = n & ~7;
  int x = 0;
  for (; x < whole; x += 8) {
    const __m256i sv = _mm256_i32gather_epi32(tx.base, turned_offsets<mirrored>(a, b, tx), 4);
    a = _mm256_add_epi32(a, tx.a_eight);
    b = _mm256_add_epi32(b, tx.b_eight);
    __m256i* to = reinterpret_cast<__m256i*>(out + x);
    _mm256_storeu_si256(to, blend8_spread<coloured, additive>(sv, _mm256_loadu_si256(to), tx));
  }
  if (x == n) return;
  // The last few through a mask: lanes past the run are neither read nor written.
  const __m256i mask = tail_mask(n - x);
  const __m256i sv =
      _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), tx.base, turned_offsets<mirrored>(a, b, tx), mask, 4);
  int* to = reinterpret_cast<int*>(out + x);
  _mm256_maskstore_epi32(to, mask, blend8_spread<coloured, additive>(sv, _mm256_maskload_epi32(to, mask), tx));
}

__attribute__((always_inline)) inline void prefetch_turned_row(const raster_target& t, int py, const turned_row& row) {
  if (!row.alone && row.n > 0) prefetch_span(t.pixels + static_cast<size_t>(py) * raster_stride(t) + row.column, row.n);
}

using turned_walk = void (*)(const turned_texels&, const turned_row&, uint32_t*);

turned_walk turned_walk_for(bool mirrored, bool coloured, bool additive) {
  static const turned_walk walks[8] = {
      walk_turned_row_avx2<false, false, false>, walk_turned_row_avx2<false, false, true>,
      walk_turned_row_avx2<false, true, false>,  walk_turned_row_avx2<false, true, true>,
      walk_turned_row_avx2<true, false, false>,  walk_turned_row_avx2<true, false, true>,
      walk_turned_row_avx2<true, true, false>,   walk_turned_row_avx2<true, true, true>};
  return walks[(mirrored ? 4 : 0) + (coloured ? 2 : 0) + (additive ? 1 : 0)];
}

}  // namespace

void raster_transformed(raster_target& t, const uint32_t* src, int src_width, int src_height,
                        int sx1, int sy1, int sx2, int sy2, const raster_affine& m,
                        bool mirror_x, bool mirror_y, raster_tint tint, int blend_mode,
                        bool smoothing, const raster_row_span* spans) {
  float w = static_cast<float>(sx2 - sx1), h = static_cast<float>(sy2 - sy1);
  if (w <= 0 || h <= 0 || tint.a == 0) return;
  const row_blend b = row_blend_of(tint, blend_mode);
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
  // Unturned, a depends on the column alone and b on the row alone: the
  // other's share is a zero (ib * ry, ic * rx), which changes no sum.
  const bool unturned = smoothing && m.uy == 0 && m.vx == 0;
  bool columns_ready = false;
  const int64_t u_base = mirror_x ? sx2 - 1 : sx1, u_dir = mirror_x ? -1 : 1;
  const int64_t v_base = mirror_y ? sy2 - 1 : sy1, v_dir = mirror_y ? -1 : 1;
  const int64_t a_limit = static_cast<int64_t>(sx2 - sx1) << 16, b_limit = static_cast<int64_t>(sy2 - sy1) << 16;
  prepared_key prepared;
  auto walk_row = [&](const texel_walk& walk, uint32_t* out, int n) {
    if (use_avx2() && walk.db == 0 && blend_mode != ptk_blend_additive && n <= prepared_most) {
      const int64_t source_row = walk.v_base + walk.v_dir * (walk.at_b >> 16);
      if (!(prepared.valid && prepared.at_a == walk.at_a && prepared.n == n && prepared.row == source_row)) {
        prepare_row_avx2(walk, n, b);
        prepared = {true, walk.at_a, source_row, n};
      }
      blend_prepared_row_avx2(out, n);
    } else if (use_avx2()) {
      walk_row_avx2(walk, out, n, b);
    } else {
      walk_row_sse2(walk, out, n, b);
    }
  };
  // Unturned and not smoothed, every drawn row has the first one's columns
  // and texel steps (their terms in ry are zeros); only b is the row's own.
  const bool zoomed = !smoothing && m.uy == 0 && m.vx == 0;
  struct {
    bool ready = false;
    int column = 0, n = 0;
    float rx0 = 0;
    int64_t at_a = 0, da = 0;
  } columns;
  // Turned and not smoothed, eight rows are set up at once where the steps
  // and the rows' numbers stay inside the lanes' range.
  const float scale = 65536.0f;
  const bool turned_rows = !smoothing && use_avx2() && ia != 0 && ic != 0 && src_width < 32768 && src_height < 32768 &&
                           std::fabs(ia * scale) < 16777216.0f &&
                           std::fabs(ic * scale) < 16777216.0f && static_cast<int32_t>(ia * scale) != 0 &&
                           static_cast<int32_t>(ic * scale) != 0;
  turned_copy turned;
  if (turned_rows) {
    turned = {ia, ib, ic, id, w, h, m.origin_x, m.origin_y, left, right,
              static_cast<int32_t>(ia * scale), static_cast<int32_t>(ic * scale), {}};
    if (!turned_bounds_of(spans, sx1, sy1, sx2, sy2, mirror_x, mirror_y, turned.bounds)) return;
  }
  constexpr int turned_chunk = 64;
  turned_row rows[turned_chunk];
  turned_texels texels;
  turned_walk walk_turned = nullptr;
  if (turned_rows) {
    texels = turned_texels_of(src, src_width, u_base, v_base, v_dir, turned, tint);
    const bool uncoloured = tint.r == 128 && tint.g == 128 && tint.b == 128 && tint.a <= 128;
    walk_turned = turned_walk_for(mirror_x, !uncoloured, blend_mode == ptk_blend_additive);
  }
  // A turned copy's rows touch only part of [left, right): asking for all of
  // it was measured slower (the rows set up eight at a time ask for their own runs).
  const bool prefetch = m.uy == 0 && m.vx == 0;
  for (int py = top; py < bottom; ++py) {
    if (prefetch && py == top)
      for (int ahead = 0; ahead < prefetch_rows && py + ahead < bottom; ++ahead)
        prefetch_span(t.pixels + static_cast<size_t>(py + ahead) * raster_stride(t) + left, right - left);
    if (prefetch && py + prefetch_rows < bottom)
      prefetch_span(t.pixels + static_cast<size_t>(py + prefetch_rows) * raster_stride(t) + left, right - left);
    if (turned_rows) {
      // Rows are set up a chunk at a time, so that the frame's pixels a few
      // rows ahead can be asked for: just the run each will draw.
      const int at = (py - top) % turned_chunk;
      if (at == 0) {
        for (int i = 0; i < turned_chunk && py + i < bottom; i += 8) set_up_turned_rows(turned, py + i, rows + i);
        for (int i = 0; i < prefetch_rows && py + i < bottom; ++i) prefetch_turned_row(t, py + i, rows[i]);
      }
      if (at + prefetch_rows < turned_chunk && py + prefetch_rows < bottom)
        prefetch_turned_row(t, py + prefetch_rows, rows[at + prefetch_rows]);
      const turned_row& row = rows[at];
      if (!row.alone) {
        if (row.n > 0) walk_turned(texels, row, t.pixels + static_cast<size_t>(py) * raster_stride(t) + row.column);
        continue;
      }
    }
    float ry = py + 0.5f - m.origin_y;
    if (columns.ready) {
      // The same tests on b as below, in the same order.
      const float b0 = ic * (left + 0.5f - m.origin_x) + id * ry;
      if (b0 < 0 || b0 >= h) continue;
      const float b_start = (ic * columns.rx0 + id * ry) * 65536.0f;
      if (!(std::fabs(b_start) < 1e15f)) continue;
      const int64_t b_fx = static_cast<int64_t>(b_start);
      if (b_fx < 0 || b_fx >= b_limit) continue;
      walk_row({src, src_width, u_base, u_dir, v_base, v_dir, columns.at_a, b_fx, columns.da, 0},
               t.pixels + static_cast<size_t>(py) * raster_stride(t) + columns.column, columns.n);
      continue;
    }
    // a and b move linearly along the row: find the columns where both are inside.
    float a0 = ia * (left + 0.5f - m.origin_x) + ib * ry;
    float b0 = ic * (left + 0.5f - m.origin_x) + id * ry;
    float lo = 0, hi = static_cast<float>(right - left);
    auto narrow_by = [&](float t0, float t1) {
      if (t0 > t1) std::swap(t0, t1);
      lo = std::max(lo, t0);
      hi = std::min(hi, t1);
    };
    auto narrow = [&](float start, float step, float limit) {
      if (step == 0) {
        if (start < 0 || start >= limit) hi = lo - 1;
        return;
      }
      narrow_by((0 - start) / step, (limit - start) / step);
    };
    if (ia != 0 && ic != 0) {
      // Turned: the four quotients at once, each the same as alone.
      alignas(16) float q[4];
      _mm_store_ps(q, _mm_div_ps(_mm_setr_ps(0 - a0, w - a0, 0 - b0, h - b0), _mm_setr_ps(ia, ia, ic, ic)));
      narrow_by(q[0], q[1]);
      narrow_by(q[2], q[3]);
    } else {
      narrow(a0, ia, w);
      narrow(b0, ic, h);
    }
    if (hi < lo) continue;
    int c_first = std::max(left, left + static_cast<int>(std::floor(lo)) - 1);
    int c_last = std::min(right, left + static_cast<int>(std::ceil(hi)) + 1);
    uint32_t* d = t.pixels + static_cast<size_t>(py) * raster_stride(t);
    if (!smoothing) {
      // Nearest texel in 16.16 fixed point: only the pixels whose texel lies
      // inside the source are gathered into a line and blended.
      float rx0 = c_first + 0.5f - m.origin_x;
      float a_start = (ia * rx0 + ib * ry) * scale, b_start = (ic * rx0 + id * ry) * scale;
      // Only a degenerate map gets near the limits of 64-bit fixed point.
      const float limit = 1e15f;
      if (!(std::fabs(a_start) < limit && std::fabs(b_start) < limit &&
            std::fabs(ia * scale) < 1e12f && std::fabs(ic * scale) < 1e12f))
        continue;
      const int64_t a_fx = static_cast<int64_t>(a_start), b_fx = static_cast<int64_t>(b_start);
      const int64_t da = static_cast<int64_t>(ia * scale), db = static_cast<int64_t>(ic * scale);
      // The steps whose texel lies inside the source are one run; the float
      // bounds above leave its ends a step or two in, found by trying each,
      // and only farther in by division.
      int64_t k_first = 0, k_last = c_last - c_first - 1;
      auto inside = [&](int64_t k) {
        const int64_t at_a = a_fx + k * da, at_b = b_fx + k * db;
        return at_a >= 0 && at_a < a_limit && at_b >= 0 && at_b < b_limit;
      };
      for (int tries = 0; tries < 3 && k_first <= k_last && !inside(k_first); ++tries) ++k_first;
      for (int tries = 0; tries < 3 && k_first <= k_last && !inside(k_last); ++tries) --k_last;
      if (k_first <= k_last && !(inside(k_first) && inside(k_last))) {
        k_first = 0;
        k_last = c_last - c_first - 1;
        keep_inside(a_fx, da, a_limit, k_first, k_last);
        keep_inside(b_fx, db, b_limit, k_first, k_last);
      }
      if (k_last < k_first) continue;
      const texel_walk walk{src, src_width, u_base, u_dir, v_base, v_dir,
                            a_fx + k_first * da, b_fx + k_first * db, da, db};
      const int n = static_cast<int>(k_last - k_first + 1);
      if (zoomed) columns = {true, c_first + static_cast<int>(k_first), n, rx0, walk.at_a, da};
      walk_row(walk, d + c_first + k_first, n);
      continue;
    }
    // Smoothed: each pixel inside the source samples its four texels.
    uint32_t line[line_chunk];
    if (unturned) {
      const float rx0 = c_first + 0.5f - m.origin_x;
      const float bv = ic * rx0 + id * ry;
      if (!(bv >= 0 && bv < h)) continue;
      if (!columns_ready) {
        for (int px = left; px < right; ++px) {
          const float rx = px + 0.5f - m.origin_x;
          const float a = ia * rx + ib * ry;
          column_sample& c = unturned_columns[px];
          c.inside = a >= 0 && a < w;
          if (c.inside) c.u = axis_of(mirror_x ? sx2 - a : sx1 + a, sx1, sx2);
        }
        columns_ready = true;
      }
      const sample_axis v = axis_of(mirror_y ? sy2 - bv : sy1 + bv, sy1, sy2);
      const uint32_t* row0 = src + static_cast<size_t>(v.i0) * src_width;
      const uint32_t* row1 = src + static_cast<size_t>(v.i1) * src_width;
      const __m128 weights_v = along_v(v.f);
      for (int start = c_first; start < c_last; start += line_chunk) {
        const int count = std::min(line_chunk, c_last - start);
        for (int i = 0; i < count; ++i) {
          const column_sample& c = unturned_columns[start + i];
          line[i] = c.inside ? weighted_texels(row0, row1, c.u.i0, c.u.i1, _mm_mul_ps(along_u(c.u.f), weights_v)) : 0;
        }
        blend_row(line, d + start, count, b);
      }
      continue;
    }
    for (int start = c_first; start < c_last; start += line_chunk) {
      const int count = std::min(line_chunk, c_last - start);
      for (int i = 0; i < count; ++i) {
        float rx = (start + i) + 0.5f - m.origin_x;
        float a = ia * rx + ib * ry, bv = ic * rx + id * ry;
        if (!(a >= 0 && a < w && bv >= 0 && bv < h)) {
          line[i] = 0;
          continue;
        }
        float u = mirror_x ? sx2 - a : sx1 + a;
        float v = mirror_y ? sy2 - bv : sy1 + bv;
        line[i] = sample_bilinear(src, src_width, sx1, sy1, sx2, sy2, u, v);
      }
      blend_row(line, d + start, count, b);
    }
  }
}

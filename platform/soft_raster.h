// The software rasteriser: every drawing operation of the game into a 32-bit
// frame buffer. A pixel is drawn when its centre lies inside the shape, the
// same rule as OpenGL's, so the two renderers agree on edges.
#pragma once
#include <cstdint>

#include "platform/ptk_internal.h"

// Colour and tint as the copies take them: 0..255 channels, multipliers in 1/128.
struct raster_colour {
  int r = 255, g = 255, b = 255, a = 255;
};
struct raster_tint {
  int r = 128, g = 128, b = 128, a = 128;  // 128 is 1; colour up to 256, alpha up to 128
};

// Rows go eight pixels at a time where the processor has AVX2, else four;
// false keeps to four (the tests compare the two). Answers whether eight are used.
bool raster_choose_avx2(bool allowed);

// std::lround for |v| below 2^31, here because the library's is a call,
// made several times for every copy.
inline int raster_round(float v) {
  const int whole = static_cast<int>(v);
  const float rest = v - static_cast<float>(whole);  // exact
  return whole + (rest >= 0.5f) - (rest <= -0.5f);
}

raster_colour raster_colour_of(float r, float g, float b, float a);
raster_tint raster_tint_of(float r, float g, float b, float a);

void raster_clear(raster_target& t, uint32_t argb);
void raster_fill(raster_target& t, float x1, float y1, float x2, float y2, raster_colour c,
                 int blend_mode);
void raster_line(raster_target& t, float x1, float y1, float x2, float y2, raster_colour c,
                 int blend_mode);
void raster_point(raster_target& t, float x, float y, raster_colour c, int blend_mode);

// The spans of every row of a picture.
void raster_row_spans(const uint32_t* pixels, int width, int height, raster_row_span* spans);

// A picture's rows for untinted copies, from its row spans; left empty when
// the groups would take more than twice the picture's own memory.
void raster_plain_rows_of(const uint32_t* pixels, int width, int height, const raster_row_span* spans,
                          raster_plain_rows& out);

// An unturned, unscaled copy of the source rectangle (already inside the
// picture) with its top left at (x, y); spans, when given, are the picture's.
void raster_copy(raster_target& t, const uint32_t* src, int src_width, int sx1, int sy1, int sx2,
                 int sy2, int x, int y, bool mirror_x, bool mirror_y, raster_tint tint,
                 int blend_mode, const raster_row_span* spans = nullptr,
                 const raster_plain_rows* plain = nullptr);

// A copy through an affine map: source offset (a, b) inside the source
// rectangle lands at origin + a * u_axis + b * v_axis.
struct raster_affine {
  float origin_x = 0, origin_y = 0;
  float ux = 1, uy = 0;
  float vx = 0, vy = 1;
};
// spans, when given, are the picture's: a turned copy leaves out the pixels
// that would take a wholly transparent texel from round its edges.
void raster_transformed(raster_target& t, const uint32_t* src, int src_width, int src_height,
                        int sx1, int sy1, int sx2, int sy2, const raster_affine& map,
                        bool mirror_x, bool mirror_y, raster_tint tint, int blend_mode,
                        bool smoothing, const raster_row_span* spans = nullptr);

// The drawing layer: the only code that puts pictures on the screen. Every
// other part draws through it, steered by one global draw state (alpha, zoom,
// angle, tint). Colours are three channels 0..31 (31 full; above 31 draws
// brighter); coordinates are screen pixels from the window's top left.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct ptk_picture;

// The draw state. The tint lasts for one copy; alpha, zoom and angle stay
// until set again or reset_draw_state.
struct draw_tint_record {
  float r = 1;
  float g = 1;
  float b = 1;
};
extern float draw_alpha;  // 0..1
extern float draw_zoom;
extern float draw_angle;  // degrees
extern draw_tint_record draw_tint;  // multipliers 0..2

// Holds no image; every rectangle, line and point is drawn through it. Made at
// start-up (or on the first primitive drawn).
extern ptk_picture* primitive_graphic;

void set_draw_alpha(float alpha);
void set_draw_zoom(float zoom);
void set_draw_angle(float angle);
// Each channel -31..31 (clamped) becomes the multiplier v / 31 + 1.
void set_draw_tint(int16_t r, int16_t g, int16_t b);
void reset_draw_state();

void fill_rect(RECT rect, float r, float g, float b, float alpha);
void fill_rect_offset(RECT window, RECT rect, float r, float g, float b, float alpha);
void fill_rect_offset_half_alpha(RECT window, RECT rect, float r, float g, float b);
void fill_rect_half_alpha(RECT rect, float r, float g, float b);
void fill_rect_clipped(RECT rect, RECT clip, float r, float g, float b, float alpha);
void frame_rect(int32_t left, int32_t top, int32_t right, int32_t bottom, float r, float g,
                float b, float alpha);
void frame_rect_offset(RECT window, RECT rect, float r, float g, float b, float alpha);
void frame_rect_clipped(RECT rect, RECT clip, float r, float g, float b, float alpha);
void draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, float r, float g, float b,
               float alpha);
void draw_line_offset(RECT window, int16_t x1, int16_t y1, int16_t x2, int16_t y2, float r,
                      float g, float b, float alpha);
void draw_point(float r, float g, float b, float x, float y, float alpha);
int32_t read_screen_pixel(int16_t x, int16_t y);

// alpha_mode: 0 opaque, 1 blended with the draw state, other values draw
// nothing. draw_mode 1, 6 or 7: additive for this copy. flip_mode: 1 mirror
// across, 2 mirror up-down (blended copies only), 3 both, 4 stretch the source
// over the whole destination.
void draw_graphic(ptk_picture* picture, RECT from_rect, RECT to_rect, int16_t alpha_mode,
                  int16_t draw_mode, int16_t flip_mode);
void draw_graphic_rect(ptk_picture* picture, RECT from_rect, RECT to_rect, int16_t alpha_mode,
                       int16_t draw_mode, int16_t flip_mode);
void draw_graphic_offset(RECT window, ptk_picture* picture, RECT from_rect, RECT to_rect,
                         int16_t alpha_mode, int16_t draw_mode, int16_t flip_mode);
void draw_graphic_clipped(ptk_picture* picture, RECT from_rect, RECT to_rect, RECT clip,
                          int16_t alpha_mode, int16_t draw_mode, int16_t flip_mode);
void tile_graphic(ptk_picture* picture, RECT from_rect, RECT to_rect, RECT clip,
                  int16_t alpha_mode);
void tile_graphic_offset(ptk_picture* picture, RECT from_rect, RECT to_rect, int16_t alpha_mode);
// A whole picture by number, through a one-entry cache.
void draw_picture_at(int16_t number, int32_t x, int32_t y, int16_t alpha_mode, float alpha);

// The interface's two eight-piece frames, cut from interface_graphic.
void draw_box_frame(RECT window, RECT rect, float alpha);
void draw_heavy_box_frame(RECT window, RECT rect, float alpha);
void draw_frame_edge_strip(RECT window, RECT rect, float alpha);

void draw_sparkle_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t r, int16_t g,
                       int16_t b, float alpha);
void draw_sparkle_line_offset(RECT window, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                              int16_t r, int16_t g, int16_t b, float alpha);

// Clipping rules of draw_graphic_clipped, exposed for checking: cuts both
// rectangles to the clip and answers false when nothing is left to copy.
bool clip_graphic_rects(RECT& from_rect, RECT& to_rect, RECT clip, int16_t flip_mode);

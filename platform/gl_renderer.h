// Our OpenGL renderer: textured quads gathered into batches and drawn by one
// small shader into an off-screen frame that is shown at flip and read back
// by glReadPixels. Only window.cpp and picture.cpp call it.
#pragma once
#include <cstdint>

#include "platform/ptk_internal.h"
#include "platform/soft_raster.h"

// With the window's OpenGL context current; false when the context cannot
// run the renderer (the window then falls back to the software renderer).
bool gl_renderer_start(ptk_window* w);
void gl_renderer_stop();
// The context's renderer name marks a software rasteriser.
bool gl_renderer_is_software();

void gl_begin_frame(bool clear);
// Draws what is batched and shows the frame on the window.
void gl_present(ptk_window* w);

void gl_fill(float x1, float y1, float x2, float y2, raster_colour c, int blend_mode);
void gl_line(float x1, float y1, float x2, float y2, raster_colour c, int blend_mode);
void gl_point(float x, float y, raster_colour c, int blend_mode);
// The source rectangle of the picture through the map, as raster_transformed.
void gl_copy(ptk_picture* p, int sx1, int sy1, int sx2, int sy2, const raster_affine& map,
             bool mirror_x, bool mirror_y, const float tint[4], int blend_mode);
void gl_forget_picture(ptk_picture* p);
// Whether the next start may keep its vertex buffer mapped for good; false
// uploads each batch, as on a driver without OpenGL 4.4 (for the tests).
void gl_renderer_allow_mapped_buffer(bool allowed);
// The side of the next start's shared texture of pictures, at most the
// driver's; 0 for the usual (for the tests, which fill a small one).
void gl_renderer_set_atlas_size(int size);
// Draw calls made since the renderer started (the tests' and benchmarks' count).
uint32_t gl_draw_calls();

// glReadPixels on the finished frame; rows from the bottom as OpenGL's.
void gl_read_pixels(int x, int y, int width, int height, unsigned format, void* pixels);

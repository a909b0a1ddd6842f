#include "platform/gl_renderer.h"

// Not built yet: the OpenGL renderer; until it is, the window falls back to the software renderer.
bool gl_renderer_start(ptk_window*) { return false; }
void gl_renderer_stop() {}
bool gl_renderer_is_software() { return true; }
void gl_begin_frame(bool) {}
void gl_present(ptk_window*) {}
void gl_fill(float, float, float, float, raster_colour, int) {}
void gl_line(float, float, float, float, raster_colour, int) {}
void gl_point(float, float, raster_colour, int) {}
void gl_copy(ptk_picture*, int, int, int, int, const raster_affine&, bool, bool, const float*, int) {}
void gl_forget_picture(ptk_picture*) {}
void gl_read_pixels(int, int, int, int, unsigned, void*) {}

// Reading back the screen as the OpenGL program does: rows counted from the
// bottom edge of the window. The software renderer answers the same call from
// its frame buffer, so both programs can take a saved game's thumbnail.
#pragma once

#ifndef GL_UNSIGNED_BYTE
#define GL_UNSIGNED_BYTE 0x1401
#endif
#ifndef GL_RGB
#define GL_RGB 0x1907
#endif
#ifndef GL_RGBA
#define GL_RGBA 0x1908
#endif
#ifndef GL_BGR
#define GL_BGR 0x80E0
#endif
#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

// Reads the rectangle of the frame buffer: the last finished frame until the
// next one begins, then the frame being drawn (x, y its lower left corner,
// y up from the bottom row) into pixels, row after row from the bottom, 3 or 4
// bytes a pixel, rows packed with an alignment of 4 as OpenGL's default.
// Pixels outside the window read as 0. Only GL_UNSIGNED_BYTE is answered.
void glReadPixels(int x, int y, int width, int height, unsigned format, unsigned type,
                  void* pixels);

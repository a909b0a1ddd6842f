/*
 * Passes whole images between pixel arrays and picture files through the platform's encoder and
 * decoder, refusing an image that would overrun the caller's array.
 */
#include "platform/image_files.h"

#include <cstring>
#include <vector>

#include "platform/ptk_internal.h"

bool ptk_write_png(const char* path, const uint32_t* argb, int width, int height) {
  return encode_png_file(path, argb, width, height);
}

bool ptk_read_image(const char* path, uint32_t* pixels, int capacity, int* width, int* height) {
  std::vector<uint32_t> decoded;
  int w = 0;
  int h = 0;
  if (!path || !decode_picture_file(path, decoded, w, h)) return false;
  // Widened before multiplying, since 65536 x 65536 overflows int.
  if (static_cast<int64_t>(w) * h > capacity) return false;
  std::memcpy(pixels, decoded.data(), decoded.size() * sizeof(uint32_t));
  if (width) *width = w;
  if (height) *height = h;
  return true;
}

// Picture decoding of outside files: PNG, JPEG, TGA, BMP and GIF.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ptk_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  if (decode_picture_memory(data, size, pixels, width, height)) {
    if (pixels.size() != static_cast<size_t>(width) * height) __builtin_trap();
  }
  return 0;
}

// Sound decoding of outside files: Ogg Vorbis decoded whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ptk_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> pcm;
  int rate = 0, channels = 0;
  if (decode_ogg_memory(data, size, pcm, rate, channels)) {
    if (channels < 1 || pcm.size() % 2 != 0) __builtin_trap();
  }
  return 0;
}

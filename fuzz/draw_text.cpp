// Text from scripts and data files laid out in every mode and font: any bytes
// give lines inside the text and a sane block height.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "draw/fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int16_t mode = static_cast<int16_t>(data[0] % 4);
  const int16_t size_argument = static_cast<int16_t>(data[1] % 30);
  const int32_t width = data[2] * 2;
  char text[600];
  size_t length = size - 3 < sizeof text - 1 ? size - 3 : sizeof text - 1;
  memcpy(text, data + 3, length);
  text[length] = 0;
  static text_layout_record layout;
  RECT rect = {10, 10, 10 + width, 400};
  if (layout_text(rect, text, mode, size_argument, layout)) {
    int32_t n = static_cast<int32_t>(strlen(layout.text));
    if (n > text_max_chars) __builtin_trap();
    for (int i = 0; i < layout.line_count; i++) {
      const text_line_record& line = layout.lines[i];
      if (line.start < 0 || line.end > n || line.start > line.end) __builtin_trap();
    }
    if (layout.block_height <= 0) __builtin_trap();
  }
  set_current_font(&fonts[font_index_for_size(size_argument)]);
  measure_text(text);
  int16_t offsets[8];
  get_glyph_offsets(8, text, offsets);
  return 0;
}

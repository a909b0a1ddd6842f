// Not built yet: clicks and drawing of the scroll bar; only what the message area needs.
#include "ui/scroll_bar.h"

void init_scroll_bar(scroll_bar_record& bar) { bar = scroll_bar_record(); }

void place_scroll_bar(scroll_bar_record& bar, int32_t copy_mode, int16_t x, int16_t y, int16_t height,
                      int16_t total_lines, int16_t visible_lines, int16_t position) {
  bar.active = 1;
  bar.copy_mode = copy_mode;
  SetRect(&bar.bar_rect, x, y, x + 14, y + height);
  SetRect(&bar.up_rect, x, y, x + 14, y + 14);
  SetRect(&bar.down_rect, x, y + height - 14, x + 14, y + height);
  bar.total_lines = total_lines;
  bar.visible_lines = visible_lines;
  bar.position = position;
}

void set_scroll_bar_position(scroll_bar_record& bar, int16_t position) {
  if (!bar.active) return;
  const int last = bar.total_lines - bar.visible_lines;
  if (last <= 0 || position < 0)
    bar.position = 0;
  else if (position >= last)
    bar.position = static_cast<int16_t>(last);
  else
    bar.position = position;
}

int16_t get_scroll_bar_position(const scroll_bar_record& bar) {
  if (!bar.active) return -1;
  if (bar.visible_lines >= bar.total_lines) return 0;
  return bar.position;
}

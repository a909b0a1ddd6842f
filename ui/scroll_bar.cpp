/*
 * Keeps the state of a vertical scroll bar and turns clicks into a new first line.
 * place_scroll_bar has to run first, since totals, positions and clicks are ignored while the bar
 * is inactive. Clicks and new totals both end in set_scroll_bar_position, which holds the position
 * in range.
 */
#include "ui/scroll_bar.h"

#include "core/geometry.h"
#include "draw/sound.h"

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

void set_scroll_bar_total(scroll_bar_record& bar, int16_t total_lines) {
  if (!bar.active) return;
  bar.total_lines = total_lines;
  // Setting the old position again pulls it back when the list shrinks: with 10 visible lines,
  // position 15 and a new total of 20 give 10.
  set_scroll_bar_position(bar, bar.position);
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

void set_scroll_bar_rect(scroll_bar_record& bar, int16_t x, int16_t y, int16_t height) {
  SetRect(&bar.bar_rect, x, y, x + 14, y + height);
}

bool click_scroll_bar(scroll_bar_record& bar, int16_t x, int16_t y) {
  // The last test also keeps the divisor of the thumb formula below above zero.
  if (!bar.active || !point_in_rect(x, y, bar.bar_rect) || bar.visible_lines >= bar.total_lines) return false;
  const int p = get_scroll_bar_position(bar);
  int wanted;
  if (point_in_rect(x, y, bar.up_rect)) {
    wanted = p - 1;
  } else if (point_in_rect(x, y, bar.down_rect)) {
    wanted = p + 1;
  } else {
    // Where the 9-pixel thumb sits on the track decides paging down or up.
    const int d = (bar.down_rect.top - bar.up_rect.bottom - 9) * p / (bar.total_lines - bar.visible_lines);
    // Paging keeps one line in view: with 10 visible lines at position 20, a click below the
    // thumb's middle asks for 29.
    if (y < bar.up_rect.bottom + d + 4)
      wanted = p - bar.visible_lines + 1;
    else
      wanted = p + bar.visible_lines - 1;
  }
  if (wanted == p) return false;
  // The sound and the answer come even when the position is clamped back.
  play_sound(5);
  set_scroll_bar_position(bar, static_cast<int16_t>(wanted));
  return true;
}

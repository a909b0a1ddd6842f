// The 14-pixel vertical scroll bar of the message area and the journal.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct scroll_bar_record {
  char active = 0;  // an inactive bar draws nothing and takes no click
  RECT bar_rect{0, 0, 0, 0};
  RECT up_rect{0, 0, 0, 0};
  RECT down_rect{0, 0, 0, 0};
  int16_t visible_lines = 0;
  int16_t total_lines = 0;
  int16_t position = 0;  // first line shown, 0 to total_lines - visible_lines
  int32_t copy_mode = 0;
};

void init_scroll_bar(scroll_bar_record& bar);
void place_scroll_bar(scroll_bar_record& bar, int32_t copy_mode, int16_t x, int16_t y, int16_t height,
                      int16_t total_lines, int16_t visible_lines, int16_t position);
// A new count of lines; the position is held within it again.
void set_scroll_bar_total(scroll_bar_record& bar, int16_t total_lines);
void set_scroll_bar_position(scroll_bar_record& bar, int16_t position);
int16_t get_scroll_bar_position(const scroll_bar_record& bar);
// Moves bar_rect alone; the arrows keep their place.
void set_scroll_bar_rect(scroll_bar_record& bar, int16_t x, int16_t y, int16_t height);
// A click in screen pixels; true when it asked for another position.
bool click_scroll_bar(scroll_bar_record& bar, int16_t x, int16_t y);

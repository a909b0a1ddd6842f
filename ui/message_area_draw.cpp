/*
 * Shows up to six lines of the message ring in the action bar, with the scroll bar beside them.
 * draw_message_area limits the scroll position, visible_message_lines turns it into a starting
 * ring index and a count, and the drawing loop walks the ring from there.
 */
#include "ui/message_area_draw.h"

#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "ui/message_area.h"
#include "ui/scroll_bar_draw.h"

static const int16_t kind_colours[4][3] = {
    {31, 27, 27}, {31, 13, 13}, {20, 20, 31}, {15, 27, 13}};

void load_font_picture() { load_pict(font_picture, 250, 0); }

int16_t get_text_line_height() { return text_block_height; }

message_view_record visible_message_lines(int16_t scroll_position) {
  // Position 0 shows what position 1 shows, so the oldest line of a full
  // ring is never in view.
  int16_t back = static_cast<int16_t>(scroll_position == 0 ? 53 : 54 - scroll_position);
  int16_t first = static_cast<int16_t>(next_text_line - back - 6);
  while (first < 0) first = static_cast<int16_t>(first + message_line_count);
  first = static_cast<int16_t>(first % message_line_count);
  message_view_record view;
  view.first = first;
  int16_t j = first;
  while (view.count < 6) {
    view.count++;
    j = static_cast<int16_t>((j + 1) % message_line_count);
    // The next slot to write marks the end of the ring; going past it would show the oldest lines
    // after the newest.
    if (j == next_text_line) break;
  }
  return view;
}

void draw_message_area(RECT action_bar) {
  int16_t position = message_scroll_bar.position;
  if (position < 0) position = 0;
  if (position > message_line_count - 6) position = message_line_count - 6;
  message_view_record view = visible_message_lines(position);
  int16_t j = view.first;
  for (int16_t i = 0; i < view.count; i++) {
    RECT line = {161, 10 + 15 * i, 245, 23 + 15 * i};
    int16_t kind = text_line_kinds[j];
    // An unknown kind falls back to row 0, keeping the colour lookup inside its table.
    if (kind < 0 || kind > 3) kind = 0;
    draw_text_offset(action_bar, line, text_lines[j], 2, 12, kind_colours[kind][0],
                     kind_colours[kind][1], kind_colours[kind][2]);
    j = static_cast<int16_t>((j + 1) % message_line_count);
  }
  draw_scroll_bar(message_scroll_bar);
}

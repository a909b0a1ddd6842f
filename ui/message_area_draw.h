// Drawing of the message area inside the action bar, and the font picture it
// and every other text is drawn from.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

// Loads picture 250 into font_picture; at start-up.
void load_font_picture();
// The height of the text draw_text drew last.
int16_t get_text_line_height();
// The visible lines and the scroll bar, relative to the action bar's rectangle.
void draw_message_area(RECT action_bar);

// The ring index of the first line shown for a scroll position, and how many
// lines follow it (at most 6).
struct message_view_record {
  int16_t first = 0;
  int16_t count = 0;
};
message_view_record visible_message_lines(int16_t scroll_position);

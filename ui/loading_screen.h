// The loading screen, drawn and shown at once at each stage of a long operation.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct ptk_picture;

extern ptk_picture* loading_picture;  // kept from the first stage to free_loading_picture
extern int16_t loading_picture_number;
extern const int16_t loading_pics[9];

struct loading_layout_record {
  RECT square;   // the picture, H - 150 pixels a side, its top at 22
  RECT tip_box;  // 600 x 64, 13 below the square
  RECT bar;      // 300 x 12, 15 below the tip box and 100 left of centre
  RECT label;    // the status line, right of the bar
};
loading_layout_record loading_screen_layout(RECT screen);
// Pixels of the light bar at a percentage; the whole bar is 300.
int16_t loading_bar_fill_width(int16_t percent);

// percent 0-100 fills the progress bar.
void draw_loading_screen(int16_t percent, const char* status, const char* tip);
void free_loading_picture();
// The interface's background texture over the screen in a heavy frame; the
// slideshow shares it.
void draw_textured_screen_background(RECT screen);
// (0, 0, width, height) moved so that its centre is the centre of outer.
RECT rect_centred_in(int32_t width, int32_t height, RECT outer);

// The loading screen, drawn and shown at once at each stage of a long operation.
#pragma once
#include <cstdint>

struct ptk_picture;

extern ptk_picture* loading_picture;  // kept from the first stage to free_loading_picture
extern int16_t loading_picture_number;

// percent 0-100 fills the progress bar.
void draw_loading_screen(int16_t percent, const char* status, const char* tip);
void free_loading_picture();

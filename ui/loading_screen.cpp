#include "ui/loading_screen.h"

ptk_picture* loading_picture = nullptr;
int16_t loading_picture_number = -1;

// Not built yet: the loading screen shows nothing.
void draw_loading_screen(int16_t, const char*, const char*) {}

void free_loading_picture() {}

#include "ui/map_clicks.h"

// Not built yet: the pointer targets come with the interface; nothing is under
// the pointer and no drag runs.
int16_t thing_under_pointer = -1;
int16_t target_kind = 0;
bool drag_rect_active = false;
RECT drag_rect = {0, 0, 0, 0};

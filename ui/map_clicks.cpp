#include "ui/map_clicks.h"

// Not built yet: the pointer targets come with the interface; nothing is under
// the pointer and no drag runs.
int16_t thing_under_pointer = -1;
bool drag_rect_active = false;
RECT drag_rect = {0, 0, 0, 0};

int16_t target_kind(int target) {
  if (target >= 0 && target <= 129) return 1;
  if (target >= 1000 && target <= 1299) return 2;
  return 0;
}

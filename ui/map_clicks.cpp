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

void select_whole_party(int) {}
void toggle_party_inactive() {}
void select_chars_in_drag_rect() {}
void handle_map_click(int, int, int, int) {}
void describe_thing_at(int, int, int, int) {}
void update_thing_under_pointer() {}
void update_drag_rect() {}
bool is_selected(int16_t) { return false; }

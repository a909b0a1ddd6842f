#include "ui/map_clicks.h"

int16_t selected_chars[selection_capacity] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int16_t thing_under_pointer = -1;
bool drag_rect_active = false;
RECT drag_rect = {0, 0, 0, 0};
location drag_anchor;
int16_t item_used_on_object = -1;

int16_t target_kind(int target) {
  if (target >= 0 && target <= 129) return 1;
  if (target >= 1000 && target <= 1299) return 2;
  return 0;
}

// Not built yet: map clicks, pointer targets and the selection do nothing.
bool handle_map_click(int, int, int, int) { return false; }
bool describe_thing_at(int, int, int, int) { return false; }
void update_thing_under_pointer() {}
int16_t find_thing_at(int, int) { return -1; }
RECT get_char_click_rect(int16_t) { return {0, 0, 0, 0}; }
RECT get_object_click_rect(int16_t) { return {0, 0, 0, 0}; }
bool is_selected(int16_t) { return false; }
int16_t count_selected() { return 0; }
bool has_selection() { return false; }
void clear_selection() {}
void select_char(int16_t) {}
void remove_selection_entry(int) {}
void prune_selection() {}
bool selection_has_pc() { return false; }
void select_whole_party(int) {}
void select_chars_in_drag_rect() {}
void update_drag_rect() {}
void set_game_mode_if_selected(int16_t) {}
void set_pc_inactive(int16_t, int16_t) {}
void toggle_party_inactive() {}
int16_t first_selected_pc() { return -1; }
bool main_char_selected() { return false; }

// Map clicks, pointer targets and the selection: what lies under a screen
// point, the selection list of up to 20 characters, the rubber band, the
// inactive flag of party members and the description of a right click.
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "platform/windows_types.h"

constexpr int selection_capacity = 20;

// Creature numbers, -1 empty; used entries stay at the front.
extern int16_t selected_chars[selection_capacity];
// The target number under the pointer: below 1000 a creature, 1000 + n object n; -1 none.
extern int16_t thing_under_pointer;
extern bool drag_rect_active;
extern RECT drag_rect;  // screen pixels
extern location drag_anchor;  // map point where the band began

// The kind of a target number: 1 a creature slot (0-129), 2 an object slot
// (1000-1299), 0 anything else, negative numbers included.
int16_t target_kind(int target);

// True when the click was used.
bool handle_map_click(int x, int y, int map_x, int map_y);
// Prints what lies under a right click; false when nothing was found there.
bool describe_thing_at(int x, int y, int map_x, int map_y);
// After each world step: what lies under the pointer now.
void update_thing_under_pointer();
// The front-most creature or object the party sees at a screen point; -1 none.
int16_t find_thing_at(int x, int y);
RECT get_char_click_rect(int16_t creature);
RECT get_object_click_rect(int16_t object);

bool is_selected(int16_t creature);
int16_t count_selected();
bool has_selection();
void clear_selection();
void select_char(int16_t creature);
void remove_selection_entry(int entry);
// Drops the absent, dying and inactive, then the computer's own when a
// player-controlled character stays selected.
void prune_selection();
bool selection_has_pc();
// With the flag set the view is scrolled to the main character.
void select_whole_party(int scroll_flag);
void select_chars_in_drag_rect();
// While the left button is held: the rubber band follows the pointer.
void update_drag_rect();
void set_game_mode_if_selected(int16_t mode);
void set_pc_inactive(int16_t slot, int16_t flag);
void toggle_party_inactive();
int16_t first_selected_pc();
bool main_char_selected();
void decrement_wait_counter();

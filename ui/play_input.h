// The one place where polled keys and mouse buttons become actions: keys go
// to the screen of the current mode, shortcuts become orders, and presses
// with their releases become clicks, offered to the windows first.
#pragma once
#include <cstdint>

// Tab held while playing: name labels instead of help bubbles.
extern bool show_button_labels;

extern char left_pressed;
extern char right_pressed;
extern int16_t mouse_press_x, mouse_press_y;
// The held left press began on a window (a scroll bar, a panel, the map
// frame): such a drag never becomes a rubber band over the map.
extern char press_on_window;
extern int16_t right_press_x, right_press_y;
// Quick Load has warned once; cleared when a saved game is started.
extern char quickload_warned;

void handle_play_input();
// A click at the screen point where the button went down.
void handle_left_click(int x, int y);
void handle_right_click(int x, int y);
// The Control combinations: save, open, quit.
void handle_file_keys();
// The next release makes no click.
void start_drag_select();

// The window slots of the game screen and the screen pattern.
#pragma once

void init_screen_windows();
void init_screen_rects();
void init_button_rects();
void init_cursors();
void init_script_data();
// Restarts every game timer from the current tick count.
void reset_all_timers();
void note_interface_change();
// screen_center from screen_rect, at the start of every frame.
void compute_screen_center();
void layout_screen_windows();
// Every open window, by id.
void draw_screen_windows();
void shut_down_interface();

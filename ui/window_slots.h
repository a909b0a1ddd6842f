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
void shut_down_interface();

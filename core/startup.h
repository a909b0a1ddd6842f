// The whole run: start-up in the game's order, the main loop, the stop.
#pragma once

#include "platform/dialog.h"

// The program's entry: there are no command-line options. Always answers 0.
int WinMain(HINSTANCE instance);

// Start-up up to the title screen; false when it ended early (the dialog's
// Quit, no usable display mode, no window), after the exit box was shown.
bool start_up(HINSTANCE instance);
void run_main_loop();
void shut_down();
void save_settings_at_exit();
// The kept fatal error in a system-modal box titled "Kestrival 5 Error", when
// one was kept (a text longer than 3 characters).
void show_exit_error();

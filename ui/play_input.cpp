// Not built yet: the player's input is not read, so Tab is never seen held.
#include "ui/play_input.h"

bool show_button_labels = false;

void handle_play_input() {}

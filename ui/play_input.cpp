// Not built yet: the player's input is not read.
#include "ui/play_input.h"

void handle_play_input() {}

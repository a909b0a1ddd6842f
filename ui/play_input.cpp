#include "ui/play_input.h"

// Not built yet: play input comes with the interface; Tab is never seen held.
bool show_button_labels = false;

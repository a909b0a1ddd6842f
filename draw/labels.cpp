#include "draw/labels.h"

// Not built yet: labels and bubbles come with their own issue; nothing is drawn.
void draw_name_labels() {}
void draw_help_bubbles() {}

#include "draw/creature_drawing.h"

// Not built yet: creature drawing comes with its own issue; nothing is drawn.
void draw_creature(const creature_record&, int16_t) {}

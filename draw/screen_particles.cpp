#include "draw/screen_particles.h"

// Not built yet: screen particles come with their own issue; nothing is drawn.
void draw_screen_particles() {}

// Not built yet: the screen particles do not move and draw nothing.
#include "draw/screen_particles.h"

void update_screen_particles() {}

void draw_screen_particles() {}

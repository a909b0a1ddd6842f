// Not built yet: the screen particles do not move.
#include "draw/screen_particles.h"

void update_screen_particles() {}

// Not built yet: the animation and one-second ticks do nothing.
#include "draw/world_animation.h"

void run_animation_tick() {}

void run_second_tick() {}

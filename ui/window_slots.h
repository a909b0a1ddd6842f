// The window slots of the game screen and the screen pattern.
#pragma once

#include "core/geometry.h"

extern location screen_center;

void compute_screen_center();
void layout_screen_windows();
void draw_screen_windows();

// The interface sparkles, in screen pixels.
#pragma once

void update_screen_particles();
void draw_screen_particles();

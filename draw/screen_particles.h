// The interface sparkles, in screen pixels.
#pragma once

void draw_screen_particles();

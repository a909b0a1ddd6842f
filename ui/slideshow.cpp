// Not built yet: no slideshow shows; its window mode is set so that the map stays blocked.
#include "ui/slideshow.h"

#include "core/main_loop.h"

void start_slideshow(int16_t, int16_t) { game_mode = 28; }

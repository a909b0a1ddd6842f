#include "core/start_play.h"

#include "core/main_loop.h"

// Not built yet: play starts in the exploring mode with nothing set up.
void start_playing(int16_t) {
  screen_mode = screen_exploring;
  game_mode = 0;
}

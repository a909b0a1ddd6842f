// The bridge from the title screen into play.
#pragma once
#include <cstdint>

#include "core/world_update.h"

// loaded 0: a new game (main character in slot 0, enters zone 0); non-zero: a saved
// game is about to be loaded, which the caller does afterwards.
void start_playing(int16_t loaded);

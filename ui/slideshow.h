// The loading screen and the slideshows.
#pragma once
#include <cstdint>

void start_slideshow(int16_t kind, int16_t value);

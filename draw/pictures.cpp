// Not built yet: picture loading; no load has failed.
#include "draw/pictures.h"

int16_t failed_pict_loads = 0;
bool low_colour_mode = false;

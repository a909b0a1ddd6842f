// Picture files and picture slots.
#pragma once
#include <cstdint>

extern int16_t failed_pict_loads;
extern bool low_colour_mode;

// Placeholder until the timer code lands: the one call the scripts need.
#pragma once
#include <cstdint>

// Busy-waits on the tick count: the whole game holds for ms milliseconds.
void wait_ms(int16_t ms);

// The creation screen: making a creation into a free party slot.
#pragma once
#include <cstdint>

void open_creation_screen(int16_t previous_mode, int16_t kind, int16_t slot);

// The spell choice screen.
#pragma once
#include <cstdint>

void open_spell_choice(int16_t return_mode, int16_t kind, int16_t value);

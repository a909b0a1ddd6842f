// The creation screen: making a creation into a free party slot.
#pragma once
#include <cstdint>

// The party slot (0-7) of the creation being made or managed; the text
// entry renames the creature there.
extern int16_t creation_slot;

void open_creation_screen(int16_t previous_mode, int16_t kind, int16_t slot);

// Operations over the whole creatures table.
#pragma once
#include <cstdint>

// True when n is a creature slot (0-129) that holds a creature; a dying one counts.
bool char_ok(int n);
// The first occupied party slot (0-7) whose attitude is 0; -1 when none.
int16_t get_main_character();

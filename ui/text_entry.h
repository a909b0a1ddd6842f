// The text entry window and the code prompt.
#pragma once
#include <cstdint>

void open_text_entry(int16_t return_mode, int16_t kind, int16_t value);

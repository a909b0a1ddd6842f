// Not built yet: the creation screen does not open.
#include "ui/creation_screen.h"

int16_t creation_slot = -1;

void open_creation_screen(int16_t, int16_t, int16_t) {}

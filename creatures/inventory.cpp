// Not built yet: inventory weights; nobody is ever encumbered.
#include "creatures/inventory.h"

int16_t get_encumbrance(int16_t) { return 0; }

// Not built yet: the spell choice does not open.
#include "ui/spell_choice.h"

void open_spell_choice(int16_t, int16_t, int16_t) {}

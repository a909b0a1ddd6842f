// Not built yet: abilities and attacks are not started.
#include "creatures/attacks.h"

void start_using_ability(int16_t, int16_t, int16_t, int16_t) {}

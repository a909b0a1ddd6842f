// Not built yet: abilities and attacks are not started.
#include "creatures/attacks.h"

void start_using_ability(int16_t, int16_t, int16_t, int16_t) {}
void perform_player_attack(int16_t) {}
void fire_ability_at_target(int16_t) {}

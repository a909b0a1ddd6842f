// Not built yet: combat; no turn runs, nothing is in progress and the main character is never lost.
#include "creatures/combat.h"

int16_t active_char = -1;

void combat_step() {}

bool main_character_missing() { return false; }

bool actions_in_progress() { return false; }
void end_creature_turn(int16_t) {}

// Combat mode, rounds and turns.
#pragma once
#include <cstdint>

// The creature whose combat turn it is; -1 none.
extern int16_t active_char;

void combat_step();
// True when the party has lost its main character.
bool main_character_missing();
// True while an action, a missile or an effect of combat is still running.
bool actions_in_progress();
// Spends the rest of the creature's turn.
void end_creature_turn(int16_t creature);

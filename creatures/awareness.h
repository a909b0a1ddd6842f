// What creatures notice, and the computer's turns.
#pragma once
#include <cstdint>

// Walking (animation types 1, 2 or 11).
bool is_creature_moving(int16_t creature);
// Takes orders from the player: the main character always; never an empty slot
// or one being created; in combat one of attitude 0 or 1 (a party creation only
// with 2 levels of Intelligence bought and neither charmed nor terrified);
// exploring one of attitude 0, 1 or 2.
bool is_player_controlled(int16_t creature);

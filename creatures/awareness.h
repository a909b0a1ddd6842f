// What creatures notice, and the computer's turns.
#pragma once
#include <cstdint>

struct creature_record;

// Walking (animation types 1, 2 or 11).
bool is_creature_moving(int16_t creature);

// Whether the creature and the thing a target number names are on opposite
// sides: objects always are, attitude 4 is nobody's enemy, and charm flips a side.
bool is_enemy_of(const creature_record& creature, int target);
// False without a main character.
bool is_enemy_of_main_character(const creature_record& creature);
// Drops the creature's move goal and lets its animation go idle.
void clear_creature_goal(creature_record& creature);

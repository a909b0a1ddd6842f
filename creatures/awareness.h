// Sides, awareness and targeting of creatures.
#pragma once

struct creature_record;

// Whether the creature and the thing a target number names are on opposite
// sides: objects always are, attitude 4 is nobody's enemy, and charm flips a side.
bool is_enemy_of(const creature_record& creature, int target);
// False without a main character.
bool is_enemy_of_main_character(const creature_record& creature);
// Drops the creature's move goal and lets its animation go idle.
void clear_creature_goal(creature_record& creature);

// What creatures notice, and the computer's turns.
#pragma once
#include <cstdint>

struct creature_record;

// Walking (animation types 1, 2 or 11).
bool is_creature_moving(int16_t creature);
// Takes orders from the player: the main character always; never an empty slot
// or one being created; in combat one of attitude 0 or 1 (a party creation only
// with 2 levels of Intelligence bought and neither charmed nor terrified);
// exploring one of attitude 0, 1 or 2.
bool is_player_controlled(int16_t creature);

// Whether the creature and the thing a target number names are on opposite
// sides: objects always are, attitude 4 is nobody's enemy, and charm flips a side.
bool is_enemy_of(const creature_record& creature, int target);
// False without a main character.
bool is_enemy_of_main_character(const creature_record& creature);
// The target exists, lies within range tiles (negative: any distance), is an
// enemy when enemy_only is set, and no sight blocker (creatures ignored) cuts
// the line between the two map points, both moved by half the creature's width.
bool can_creature_see_thing(const creature_record& creature, int target, int16_t range,
                            bool enemy_only);
// Drops the creature's move goal and lets its animation go idle.
void clear_creature_goal(creature_record& creature);
// Makes the creature fight the attacker and spreads the alarm.
void alert_creature(int16_t creature, int16_t attacker);
// Walks to a creature to talk (purpose 15) or act on it (16); true while a walk was started.
bool approach_creature(int16_t creature, int16_t other, int16_t purpose);
void approach_and_use_object(int16_t creature, int16_t object, int16_t item);
// The player's attack order on a creature.
void attack_creature(int16_t creature, int16_t target);
// The first of the type's three attacks that is melee / ranged; -1 none.
int16_t find_melee_attack_slot(int16_t creature);
int16_t find_missile_attack_slot(int16_t creature);
// After a hit: take the attacker as target, or switch to it by chance.
void maybe_retarget_to_attacker(int16_t creature, int16_t attacker, int16_t chance);

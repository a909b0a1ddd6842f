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
// Nearest finders over slots 0-129; the tile distance of the one found goes
// to distance when given. Among equally near ones the first in slot order
// wins; one within 63 map units always wins.
int16_t find_nearest_visible_enemy(int16_t creature, int16_t range, int16_t* distance);
// Kind 0 any, 1 attitude below 4, 2 attitude 10 and above, 3 not an enemy,
// 4 an enemy, 5 party slots.
int16_t find_nearest_creature_of_kind(int16_t creature, int16_t range, int16_t* distance,
                                      int16_t kind);
// Mode 0 friends, 1 foes; wounded 0 any, 1 below full health, 2 below half.
// A creature outside the party looking for a foe with no target of its own
// notices the party only as its suspicion grows.
int16_t get_target_with_awareness(int16_t creature, int16_t range, int16_t mode, int16_t wounded,
                                  int16_t* distance);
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
// The computer's turn of a party creation.
void run_creation_turn(int16_t creature);
// The default turn of a creature outside the party.
void do_attack(int16_t creature);
// The turn of a creature outside the party that has no script: it looks for a
// foe within its aggression (its suspicion rule included) and, with one, takes
// the default turn.
void take_default_turn(int16_t creature);
// The morale test of each combat round.
void check_morale_flee(int16_t creature);
void act_while_terrified(int16_t creature);
// After a hit: take the attacker as target, or switch to it by chance.
void maybe_retarget_to_attacker(int16_t creature, int16_t attacker, int16_t chance);

// Starting and aiming attacks and abilities.
#pragma once
#include <cstdint>

// Starts creature `creature` using an ability (attack slot, ability number,
// pack slot of the item used or -1); asks for a target when it needs one.
void start_using_ability(int16_t creature, int16_t attack_slot, int16_t ability, int16_t item_slot);
// The attack command of a party member against its target.
void perform_player_attack(int16_t creature);
// Carries out the ability being used on the target the player chose.
void fire_ability_at_target(int16_t creature);
// One attack decision of a computer-controlled creature against its target.
void perform_ai_attack(int16_t creature);
// Pays for and starts an attack from an attack slot or a pack item (-1 none)
// on a target (-1 none).
void begin_attack_action(int16_t creature, int16_t attack_slot, int16_t item_slot, int16_t target);
// Orders a walk to a spot beside the target; true when a walk was ordered.
bool move_next_to_target(int16_t creature, int16_t target);
// Orders a walk up to steps tiles away from the target; true when a walk was ordered.
bool move_away_from(int16_t creature, int16_t target, int16_t steps, bool no_fallback);

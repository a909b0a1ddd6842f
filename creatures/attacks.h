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

// Resolving attacks and ability effects: the attack's level, the roll to hit,
// parries, the extras of weapons, items, auras and innate specials, and what
// an ability does to the creature or object it lands on.
#pragma once
#include <cstdint>

// Resolves the attack under way of the creature: number_of_ability_being_used
// against its target (or its friend target, itself, or everyone around).
void resolve_attack(int16_t creature);
// The attacker's hit chance in percent (what 0) or number of damage dice
// (what 1) for the ability under way against target t.
int16_t get_attack_value(int16_t creature, int16_t target, int16_t what);
// Applies ability `ability` at the level to a creature (0-129) or an object
// (1000 + n); attacker is the creature it comes from (-1 none).
void apply_ability_effect(int16_t ability, int16_t level, int16_t target, int16_t attacker);

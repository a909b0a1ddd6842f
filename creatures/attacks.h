// Starting and aiming attacks and abilities: which of the creature type's
// attacks to use, reach and sight, walking next to or away from the target,
// paying for the attack and starting its pose, landing it on the launch
// frame, missile volleys, fights the player cannot see, and provoking.
#pragma once
#include <cstdint>

struct ability_type_record;
struct creature_record;

// Reach: a melee blow of a computer-controlled creature lands at a box gap of
// 63 or less, the player's below 63; a ranged attack wants 63 or more.
constexpr int16_t melee_reach = 63;

// The scenario's ability record of number `ability`, or null when out of range.
const ability_type_record* ability_of(int16_t ability);
// The ability the creature is using; null, with the warning in the message
// area, when none is set (or it is out of range).
const ability_type_record* ability_in_use(const creature_record& c);
// Attitudes that count as hostile to the party.
bool is_hostile_kind(int16_t kind);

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
// on a target (-1 none). Nothing is paid when the attack cannot go (no
// target, not affordable) or when it starts combat instead.
void begin_attack_action(int16_t creature, int16_t attack_slot, int16_t item_slot, int16_t target);
// Lands the attack under way: resolved on the spot or fired as missiles.
void resolve_attack_action(int16_t creature);
// The missiles of a missile attack: the target and up to seven enemies near it.
void fire_missile_volley(int16_t creature);
// A fight between two creatures the party cannot see, settled at once.
void resolve_offscreen_attack(int16_t creature, int16_t target);
// The reaction of a creature a party member attacked: crime and hostility.
void provoke_attacked_creature(int16_t creature, int16_t target);
// Drops the target and the walk toward it.
void cancel_attack(int16_t creature);
// Orders a walk to a spot beside the target; true when a walk was ordered.
bool move_next_to_target(int16_t creature, int16_t target);
// Orders a walk up to steps tiles away from the target; true when a walk was ordered.
bool move_away_from(int16_t creature, int16_t target, int16_t steps, bool no_fallback);

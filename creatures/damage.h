// Damage, healing and status effects: the one road by which a creature's
// health, energy, essence and statuses change, and the removal of the dead.
#pragma once
#include <cstdint>

struct creature_record;

constexpr int16_t status_blessed = 0;
constexpr int16_t status_hasted = 1;
constexpr int16_t status_poisoned = 2;
constexpr int16_t status_stunned = 3;
constexpr int16_t status_charmed = 5;
constexpr int16_t status_acid = 6;
constexpr int16_t status_terrified = 7;
constexpr int16_t status_shielded = 8;
constexpr int16_t status_mindshield = 9;
constexpr int16_t status_essence_shield = 11;
constexpr int16_t status_essence_armor = 12;
constexpr int16_t status_protection_aura = 13;
constexpr int16_t status_elemental_aura = 14;
constexpr int16_t status_essence_infusion = 15;
constexpr int16_t status_essence_blade = 16;
constexpr int16_t status_dazed = 17;
constexpr int16_t status_regenerating = 19;
constexpr int16_t status_lightning_aura = 20;
constexpr int16_t status_light = 21;
constexpr int16_t status_decay = 22;

constexpr int16_t damage_physical = 0;
constexpr int16_t damage_magical = 1;
constexpr int16_t damage_fire = 2;
constexpr int16_t damage_disruption = 3;
constexpr int16_t damage_poison = 4;
constexpr int16_t damage_acid = 5;
constexpr int16_t damage_cold = 6;
constexpr int16_t damage_stunning = 10;  // only for get_damage_percent
constexpr int16_t damage_mental = 11;    // only for get_damage_percent

// Set by a code word of the code prompt: party members take no damage and the
// main character gains no statuses. Whole-run, not saved.
extern char party_takes_no_damage;

// True while health is below 0 or the death animation runs.
bool is_creature_dying(const creature_record& creature);
// Adds health up to max_health; announced with particles and a line.
void heal_creature(creature_record& creature, int16_t amount, bool announce);
// Adds energy and essence within their limits; the main character's essence
// ceiling is lowered by what its creations tie up.
void restore_energy_essence(creature_record& creature, int16_t energy, int16_t essence,
                            bool announce);
// Lowers poison by amount x 3 / 2 and acid by amount.
void cure_creature(creature_record& creature, int16_t amount, bool announce);
void apply_stun(creature_record& creature, int16_t amount, bool announce, int16_t strength);
// All 24 status levels 0.
void clear_status_effects(creature_record& creature);
// Percent (10-100) of damage of a type 0-11 that gets through the creature's
// protections.
int16_t get_damage_percent(const creature_record& creature, int16_t damage_type);
// The damage of one poison, acid or lightning tick.
int16_t roll_status_damage(const creature_record& creature, int16_t percent, int16_t base);
// Once per combat round and once per creature second while exploring.
void run_creature_upkeep(creature_record& creature);
void damage_creature(creature_record& creature, int16_t amount, int16_t damage_type,
                     int16_t stun_chance, bool kill, bool announce);
// Health lost past every protection, silently (a script's negative heal);
// what would leave it at 0 or below kills as a lethal hit does.
void lose_health(creature_record& creature, int16_t amount);
// The one way statuses change; strength 100 and above is never resisted by
// the mental roll.
void add_status_effect(creature_record& creature, int16_t amount, int16_t status, bool announce,
                       int16_t strength);
void kill_creature(creature_record& creature);
// Empties the slot of a creature that died, was killed by a script or was
// dismissed: experience, the ground stain, the zone's dead marks, dropped items.
void remove_dead_creature(creature_record& creature, bool silent);
// The creature's level of a status (0-23); a party member also counts the
// party-wide aura of statuses 9, 10, 13, 14, 18 and 19 as level 1. 0 for an
// empty slot or a status outside 0-23.
int16_t get_status_level(const creature_record& creature, int16_t status);

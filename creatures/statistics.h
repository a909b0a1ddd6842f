// Creature statistics and what follows from them: maxima, item bonuses, skill
// point costs, experience and level-ups, and the essence creations tie up.
#pragma once
#include <cstdint>

struct creature_record;

constexpr int16_t stat_strength = 0;
constexpr int16_t stat_dexterity = 1;
constexpr int16_t stat_intelligence = 2;
constexpr int16_t stat_endurance = 3;
constexpr int16_t stat_luck = 22;
constexpr int16_t first_spell_stat = 40;
constexpr int16_t first_creation_stat = 80;
constexpr int16_t max_stat_value = 30;  // every statistic is held to at most this
constexpr int max_experience = 60000;  // held there, however large the award
constexpr int creation_table_size = 31;
constexpr int class_type_count = 9;

extern const int16_t class_types[class_type_count];
extern const int16_t skill_cost_table[100];
// The creation table, by creation entry 0-30: the creature type made, its
// base essence cost, the Binding skill (15-17) and its least level, the
// statistic that records knowing the creation (80-95) and its least level.
extern const int16_t creation_types[creation_table_size];
extern const int16_t creation_essence_costs[creation_table_size];
extern const int16_t creation_skill_stats[creation_table_size];
extern const int16_t creation_skill_minimums[creation_table_size];
extern const int16_t creation_ability_stats[creation_table_size];
extern const int16_t creation_ability_minimums[creation_table_size];

// A value by the party's difficulty: 3/4 casual, as it is normal, 3/2 hard,
// twice on torment. Hostile maxima and the damage the party takes use it.
int scale_by_difficulty(int value);

// Changes one statistic by amount, held to 1-30 (0-3) or 0-30 (the rest); a
// rise counted as a gain also grows stat_gains. Announced in the notice colour.
void alter_creature_stat(creature_record& creature, int16_t stat, int16_t amount, bool announce,
                         bool count_as_gain);
// Maximum health, energy and essence from type, level, Endurance, Intelligence,
// statuses, toughness and difficulty; the pools are lowered to them.
void recompute_creature_maxima(creature_record& creature);
int16_t get_skill_point_cost(const creature_record& creature, int16_t stat);
// A party member's experience; at most one level-up per call.
void give_creature_experience(creature_record& creature, int16_t amount);
// Shares an award for a deed of deed_level among the live party members.
void award_experience(int16_t amount, int16_t deed_level, bool announce);
// The essence one level (1-8) of a creation's statistic costs, for a
// creation of that base cost: what the creation screen charges, what the
// creation then ties up and what absorbing it gives half of back.
int16_t creation_level_price(int16_t base_cost, int16_t level);
int16_t get_creation_essence_cost(const creature_record& creature);
int16_t get_total_creation_cost();
// The statistic with its item bonuses, never below 0; 1 for an index outside 0-99.
int16_t get_stat(const creature_record& creature, int stat);
// One ability code summed over the creature's items (and, for a creation, the
// main character's). Each contribution above 0 is also written into list,
// while fewer than list_max were written; list may be null.
int16_t get_item_ability_bonus(const creature_record& creature, int16_t code, int16_t* list,
                               int16_t list_max);
// Equipped items in slots 1-9 of one augment kind; slot 0 is not counted.
int16_t count_equipped_augments(const creature_record& creature, int16_t kind);

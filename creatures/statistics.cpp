#include "creatures/statistics.h"

#include "creatures/creature_record.h"

// Not built yet: statistics do not change and every derived value is its least harmless answer.
void alter_creature_stat(creature_record&, int16_t, int16_t, bool, bool) {}
void recompute_creature_maxima(creature_record&) {}
int16_t get_skill_point_cost(const creature_record&, int16_t) { return 3; }
void give_creature_experience(creature_record&, int16_t) {}
void award_experience(int16_t, int16_t, bool) {}
int16_t get_creation_essence_cost(const creature_record&) { return 0; }
int16_t get_total_creation_cost() { return 0; }
int16_t get_stat(const creature_record& c, int stat) {
  return stat < 0 || stat >= creature_stat_count ? 1 : c.statistics[stat];
}
int16_t get_item_ability_bonus(const creature_record&, int16_t, int16_t*, int16_t) { return 0; }
int16_t count_equipped_augments(const creature_record&, int16_t) { return 0; }

#include "creatures/damage.h"

#include "creatures/creature_record.h"

// Not built yet: nothing is healed, restored, damaged or removed; statuses only clear.
void heal_creature(creature_record&, int16_t, bool) {}
void restore_energy_essence(creature_record&, int16_t, int16_t, bool) {}
void clear_status_effects(creature_record& c) {
  for (int16_t& level : c.status_levels) level = 0;
}
void run_creature_upkeep(creature_record&) {}
void damage_creature(creature_record&, int16_t, int16_t, int16_t, bool, bool) {}
void add_status_effect(creature_record&, int16_t, int16_t, bool, int16_t) {}
void kill_creature(creature_record&) {}
void remove_dead_creature(creature_record&, bool) {}

#include "creatures/creature_table.h"

#include "creatures/creature_record.h"

bool char_ok(int n) { return n >= 0 && n < creature_count && creature_exists(creatures[n]); }

int16_t get_main_character() {
  for (int16_t n = 0; n < party_slot_count; n++)
    if (creature_exists(creatures[n]) && creatures[n].attitude == 0) return n;
  return -1;
}

// Not built yet: the table operations below find nothing and change nothing.
const spell_row_record spell_table[spell_row_count] = {};
bool create_summoned_creature(int, int, int16_t, int16_t, int16_t) { return false; }
void swap_creature_slots(int16_t, int16_t) {}
int16_t pick_random_party_member() { return get_main_character(); }
int16_t count_live_party_before(int16_t) { return 0; }
int16_t count_party_kinds() { return 0; }
int16_t find_creature_at_point(const RECT&) { return -1; }
int16_t find_party_member_by_id(int16_t) { return -1; }
bool knows_spell(int16_t) { return false; }
bool can_cast_spell(int16_t) { return false; }
void broadcast_char_message(int, int, int16_t, int16_t, int16_t) {}
void restore_energy_nearby(int, int, int16_t, int16_t, int16_t, int16_t) {}
void heal_nearby(int, int, int16_t, int16_t, int16_t) {}
void status_nearby(int, int, int16_t, int16_t, int16_t, int16_t) {}
void damage_nearby(int, int, int16_t, int16_t, int16_t, int16_t) {}
void particle_nearby(int, int, int16_t, int16_t, int16_t, int16_t) {}
void store_doder_revar(int16_t, int16_t) {}
void restore_doder_revar(int16_t, int16_t) {}
void relocate_char(int16_t, int, int) {}
void telep_char_to_char(int16_t, int16_t) {}

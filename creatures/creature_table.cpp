#include "creatures/creature_table.h"

#include "creatures/creature_record.h"

bool char_ok(int n) { return n >= 0 && n < creature_count && creature_exists(creatures[n]); }

int16_t get_main_character() {
  for (int16_t n = 0; n < party_slot_count; n++)
    if (creature_exists(creatures[n]) && creatures[n].attitude == 0) return n;
  return -1;
}

// Operations over the whole creatures table.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

constexpr int spell_row_count = 40;  // row r is the spell of statistic 40 + r

struct spell_row_record {
  int16_t school;      // school statistic
  int16_t min_school;  // school level needed to cast
  int16_t stat;        // spell statistic
  int16_t ability;     // ability type
};
extern const spell_row_record spell_table[spell_row_count];

// True when n is a creature slot (0-129) that holds a creature; a dying one counts.
bool char_ok(int n);
// The first occupied party slot (0-7) whose attitude is 0; -1 when none.
int16_t get_main_character();

// Every creature of the game is born here. A negative slot takes the first free
// of 116-129; a given slot must be empty. With x of 0 or more the creature goes
// on the free box at (x, y) snapped to 64, or on the first free of the eight
// around it; false (nothing changed) when there is no slot or no room.
bool create_summoned_creature(int x, int y, int16_t type, int16_t slot, int16_t attitude);
// Exchanges two slots and every selection entry and target naming them.
void swap_creature_slots(int16_t a, int16_t b);
int16_t pick_random_party_member();
// Occupied party slots below n; all eight are counted for n < 0 or n >= 8.
int16_t count_live_party_before(int16_t n);
// Occupied party slots whose type differs from every earlier one's.
int16_t count_party_kinds();
// The first occupied slot whose box overlaps r; -1 when none.
int16_t find_creature_at_point(const RECT& r);
// The last party slot whose character_id is id; -1 when none.
int16_t find_party_member_by_id(int16_t id);
bool knows_spell(int16_t row);
bool can_cast_spell(int16_t row);

// Area operations around (x, y) with a radius in tiles. Class 2 takes
// everyone, 1 the hostile (attitude 10 and above), 0 the friendly.
void broadcast_char_message(int x, int y, int16_t radius, int16_t message, int16_t attitude);
void restore_energy_nearby(int x, int y, int16_t radius, int16_t energy, int16_t essence,
                           int16_t cls);
void heal_nearby(int x, int y, int16_t radius, int16_t amount, int16_t cls);
void status_nearby(int x, int y, int16_t radius, int16_t status, int16_t amount, int16_t cls);
void damage_nearby(int x, int y, int16_t radius, int16_t amount, int16_t damage_type, int16_t cls);
void particle_nearby(int x, int y, int16_t radius, int16_t kind, int16_t pattern, int16_t cls);

// The two companions that leave and rejoin, kept whole in the party record.
void store_doder_revar(int16_t n, int16_t index);
void restore_doder_revar(int16_t n, int16_t index);

// Instant moves to a free spot near a point or near another creature.
void relocate_char(int16_t n, int x, int y);
void telep_char_to_char(int16_t n, int16_t m);
// Empties the slot with no death, stain or script (a script's erase_char, a
// companion leaving): its box is marked for a blockage update, and it leaves
// the selection, its groups and its script instance behind.
void erase_creature(int16_t n);

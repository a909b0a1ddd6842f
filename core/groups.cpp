/*
 * Keeps the party's groups, fixed-size lists of creature slots in party.char_groups where -1 marks
 * a free entry. Entries are changed in place and gaps are not closed, so readers scan a whole
 * group instead of stopping at the first -1. A creature may stop passing char_ok while still
 * listed, so counts and member lookups test it again.
 */
#include "core/groups.h"

#include "core/numbers.h"
#include "core/party.h"
#include "creatures/creature_table.h"

static bool group_ok(int16_t group) { return group >= 0 && group < group_count; }

// Clearing first matters: with fewer members than before, old numbers would remain behind the new
// ones. Members are packed from entry 0 in slot order.
static void fill_group_0_with_party() {
  for (int16_t& entry : party.char_groups[0]) entry = -1;
  int n = 0;
  for (int16_t slot = 0; slot < party_slot_count; slot++)
    if (char_ok(slot)) party.char_groups[0][n++] = slot;
}

void clear_group() {
  for (auto& group : party.char_groups)
    for (int16_t& entry : group) entry = -1;
  fill_group_0_with_party();
}

void reset_party_group() { fill_group_0_with_party(); }

// Takes the first free entry, so gaps left by removals are filled again. A full group stays as it
// is, and the caller is not told.
void add_char_to_group(int16_t creature, int16_t group) {
  if (!group_ok(group) || !char_ok(creature)) return;
  for (int16_t& entry : party.char_groups[group])
    if (entry == -1) {
      entry = creature;
      return;
    }
}

void remove_char_from_group(int16_t creature, int16_t group) {
  if (!group_ok(group)) return;
  for (int16_t& entry : party.char_groups[group])
    if (entry == creature) {
      entry = -1;
      return;
    }
}

// Does not ask for char_ok, so a creature that no longer passes it can still be taken out.
void remove_char_from_all_groups(int16_t creature) {
  for (auto& group : party.char_groups)
    for (int16_t& entry : group)
      if (entry == creature) entry = -1;
}

bool char_in_group(int16_t creature, int16_t group) {
  if (!group_ok(group)) return false;
  for (int16_t entry : party.char_groups[group])
    if (entry == creature) return true;
  return false;
}

int16_t what_group_in(int16_t creature) {
  // Also keeps out -1, which char_in_group would match against any free entry.
  if (!char_ok(creature)) return -1;
  // The lowest group number wins, so a creature listed in both 0 and 3 gives 0.
  for (int16_t group = 0; group < group_count; group++)
    if (char_in_group(creature, group)) return group;
  return -1;
}

int16_t num_chars_in_group(int16_t group) {
  if (!group_ok(group)) return 0;
  int16_t count = 0;
  for (int16_t entry : party.char_groups[group])
    if (char_ok(entry)) count++;
  return count;
}

int16_t group_member(int16_t group, int16_t entry) {
  if (!group_ok(group) || entry < 0 || entry >= group_size) return -1;
  int16_t creature = party.char_groups[group][entry];
  return char_ok(creature) ? creature : -1;
}

// An entry naming a creature slot, living or not. A number past the last
// slot (a damaged saved game) names nothing, like -1.
static bool entry_named(int16_t entry) { return entry >= 0 && entry < creature_count; }

int16_t random_group_member(int16_t group) {
  if (num_chars_in_group(group) == 0) return -1;
  // Only the living are drawn. Ends: the count above found a living member.
  for (;;) {
    int16_t creature = party.char_groups[group][random_range(1, 0, group_size - 1)];
    if (char_ok(creature)) return creature;
  }
}

// Returns the entry's index, not the creature. The group needs a living member, but the entry
// found may name a dead one: with -1, a dead creature and a living one, the result is 1.
int16_t first_group_slot(int16_t group) {
  if (num_chars_in_group(group) == 0) return -1;
  for (int16_t entry = 0; entry < group_size; entry++)
    if (entry_named(party.char_groups[group][entry])) return entry;
  return -1;
}

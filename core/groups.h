// Eight numbered groups of creatures that scripts address together, kept in
// party.char_groups. Group 0 is the party. A bad group number gives the empty
// result and changes nothing.
#pragma once
#include <cstdint>

void clear_group();
void reset_party_group();
void add_char_to_group(int16_t creature, int16_t group);
void remove_char_from_group(int16_t creature, int16_t group);
void remove_char_from_all_groups(int16_t creature);
bool char_in_group(int16_t creature, int16_t group);
int16_t what_group_in(int16_t creature);
int16_t num_chars_in_group(int16_t group);
int16_t group_member(int16_t group, int16_t entry);
int16_t random_group_member(int16_t group);
int16_t first_group_slot(int16_t group);

// The script procedures of the party and the game: flags, quests, coins,
// special items, crime, experience, the main character's pack, creature
// groups, the two stored companions and travel.
#pragma once
#include <cstdint>

#include "script/script_instance.h"

// Performs procedure `row` when it is one of these; false for any other row.
// `error` is set when the call fails (an argument out of its range, or a
// procedure that needs an owner on the map called where there is none).
bool run_party_procedure(ai_script& script, int row, const int16_t* values, bool& error);

// The most items one take_num_of_item call removes: a pack holds at most 50
// stacks, and a stack's charges fit in 16 bits.
constexpr int16_t max_items_taken = 32767;

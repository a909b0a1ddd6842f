// The script procedures that steer creatures: their fields, moves,
// animations, damage, healing and death, and the effects on every creature
// in an area around the calling creature or object.
#pragma once
#include <cstdint>

#include "script/procedures.h"
#include "script/script_instance.h"

// Performs procedure `row` when it is one of these; false for any other row.
// `error` is set when the call fails (a creature, status, tile or zone
// location number out of its range, or an owner of the wrong kind).
bool run_creature_procedure(ai_script& script, int row, const procedure_arguments& arguments, bool& error);


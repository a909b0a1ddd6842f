// The script procedures that change the zone's objects.
#pragma once
#include <cstdint>

#include "script/script_instance.h"

// Performs procedure `row` when it is one of the object procedures; false
// for any other row. `text` is the call's first text argument. `error` is
// set when the call fails (an object procedure outside an object script, an
// object number out of range).
bool run_object_procedure(ai_script& script, int row, const int16_t* values, const char* text,
                          bool& error);

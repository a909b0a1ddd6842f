// The script procedures of the zone map, missiles and effects, sound, the
// view, the terrain text and the tutorial hints.
#pragma once
#include <cstdint>

#include "script/script_instance.h"

// Performs procedure `row` when it is one of these; false for any other row.
// `text` is the call's first text argument; `error` is set when the call
// fails (an argument out of its range, or an owner of the wrong kind).
bool run_world_procedure(ai_script& script, int row, const int16_t* values, const char* text, bool& error);

// The longest pause a script may ask for, in milliseconds.
constexpr int16_t max_script_pause_ms = 2000;
// Waits up to max_script_pause_ms, handling window messages meanwhile.
void script_pause(int16_t ms);

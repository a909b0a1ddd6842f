// The built-in functions that read the zone's objects.
#pragma once
#include <cstdint>

#include "script/script_instance.h"

// Each answers false for a row it does not take (or an owner it does not
// serve); otherwise it writes the result, or sets bad_argument when the
// argument is out of its range.
bool object_function_no_args(const ai_script& script, int row, int16_t& value);
bool object_function_one_arg(const ai_script& script, int row, int16_t x, int16_t& value,
                             bool& bad_argument);

// The built-in functions that work through a creature or a whole group
// (1000 + g): sight, moves and the choice of targets.
#pragma once
#include <cstdint>

#include "script/script_instance.h"

int16_t eval_group_function_one_arg(ai_script& script, int row, int16_t x, int32_t line, bool& failed);
int16_t eval_group_function_two_args(ai_script& script, int row, int16_t a, int16_t b, int32_t line,
                                     bool& failed);
int16_t eval_group_function_three_args(ai_script& script, int row, int16_t a, int16_t b, int16_t c,
                                       int32_t line, bool& failed);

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

// Stand-in for find_nearest_creature_of_kind, declared but not built yet.
// The nearest creature of a kind that the creature sees (0 any, 1 friendly,
// 2 hostile, 3 not its enemy, 4 its enemy, 5 a party member), within range
// tiles of its box centre (any distance for a negative range); -1 none.
int16_t nearest_creature_of_kind(int16_t creature, int16_t range, int16_t kind);

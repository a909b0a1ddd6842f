// The operators and the built-in functions of the language.
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "script/script_instance.h"

// Two 16-bit operands, computed in 32 bits and cut back to 16; comparisons
// and logic give 1 or 0; division and remainder by 0 give 0.
int16_t apply_binary_operator(int row, int16_t a, int16_t b);

inline int16_t binary_operator_value(int row, int32_t x, int32_t y) {
  int32_t r;
  switch (row) {
    case 0: r = x + y; break;
    case 1: r = x - y; break;
    case 2: r = x * y; break;
    case 3: r = y == 0 ? 0 : x / y; break;
    case 4: r = (x != 0 && y != 0); break;
    case 5: r = (x != 0 || y != 0); break;
    case 6: r = x == y; break;
    case 7: r = x > y; break;
    case 8: r = x < y; break;
    case 9: r = x >= y; break;
    case 10: r = x <= y; break;
    case 11: r = x != y; break;
    case 12: r = y == 0 ? 0 : x % y; break;
    default: r = 0;
  }
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(r)));
}

// Each function gets the calling instance and the line of the call for its
// error lines. `failed` is set after an error: the run that needed the value
// ends (the error flag is set too, except for a bad flag index, after which
// the script runs again on its next turn).
int16_t eval_function_no_args(ai_script& script, int row, int32_t line, bool& failed);
int16_t eval_function_one_arg(ai_script& script, int row, int16_t x, int32_t line, bool& failed);
int16_t eval_function_two_args(ai_script& script, int row, int16_t a, int16_t b, int32_t line, bool& failed);
int16_t eval_function_three_args(ai_script& script, int row, int16_t a, int16_t b, int16_t c, int32_t line,
                                 bool& failed);
// (-1, -1) and `failed` after an error.
location eval_location_function(ai_script& script, int row, int16_t x, int32_t line, bool& failed);

// The strength of the unlocking ability being applied to an object; set just
// before the object's script runs in its unlock state.
extern int16_t current_unlock_strength;
// The used-item slot: the main character's pack slot of the item used on an
// object, read by object scripts; -1 none. A plain use of an object, the walk
// to one and the reset of creature actions on entering a zone clear it.
extern int16_t item_used_on_object;

// More dice than this in one get_ran is an error: one statement must not
// run for millions of draws.
constexpr int max_dice_count = 1000;

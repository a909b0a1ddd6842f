// Expression evaluation: tokens from a start position to the end of the
// expression, read as a postfix sequence and computed on 16-bit values.
#pragma once
#include <cstdint>

#include "script/script_instance.h"
#include "script/tokenizer.h"

// True with the value and the position of the token that ended the expression
// (the first ";", a "," outside its parentheses or a ")" without its "(", not
// consumed); false after an error, which is printed and sets the error flag.
// An error inside a built-in function also answers false: the statement that
// needs the value does not go ahead.
bool evaluate_expression(ai_script& script, int32_t start, int16_t& value, int32_t& new_position);

// True when `top`, on top of the operator stack, must move to the postfix
// queue before `token` is handled. Operators of equal precedence group from
// the left: 10 - 3 - 2 is 5.
bool operator_binds_first(const script_token& top, const script_token& token);

extern const script_token end_of_token_list;

// The token at a position; the cleared end token past the list.
inline const script_token& token_at(const ai_script& script, int32_t position) {
  if (position < 0 || position >= script.token_count || !script.tokens) return end_of_token_list;
  return script.tokens[position];
}

// The expression starting at `start`, converted on first use and kept with the
// token list: its index + 1 in script_program::expressions, 0 when the
// instance has no token list of its own kind.
int32_t compiled_expression_at(ai_script& script, int32_t start);
// evaluate_expression over a converted expression (an index + 1 from above).
bool evaluate_compiled(ai_script& script, int32_t compiled, int16_t& value, int32_t& new_position);
// True when the converted expression is simple: it cannot fail and calls nothing.
bool expression_is_simple(const ai_script& script, int32_t compiled);

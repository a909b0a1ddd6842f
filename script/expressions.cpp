/*
 * Turns the infix tokens of a script expression into postfix order and computes them on 16-bit
 * values. The first evaluation at a start position converts the tokens and stores the outcome, an
 * error included, in the program's tables; later ones reuse it. Well-formed expressions of
 * numbers, number variables and operators get a compact form that runs without checks, and the
 * others go through a checked stack loop that calls the built-in functions. An instance that does
 * not share the program's token list is converted afresh into a temporary queue each time.
 */
#include "script/expressions.h"

#include <vector>

#include "script/functions.h"
#include "script/script_messages.h"
#include "script/script_program.h"
#include "script/vocabulary.h"

namespace {

constexpr int expression_limit = 100;  // entries of the postfix queue and of the operator stack

bool is_operand(const script_token& t) { return t.type == token_number || t.type == token_num_var; }
bool is_function(const script_token& t) {
  return t.type == token_function_one || t.type == token_function_two || t.type == token_function_three ||
         t.type == token_function_none;
}

int precedence(const script_token& t) {
  return t.value >= 0 && t.value < 20 ? operator_precedence[t.value] : 0;
}

// The conversion depends on the tokens alone, so it is done once for each
// start position and kept with the shared token list.
compiled_expression convert_to_postfix(const ai_script& s, int32_t start, std::vector<script_token>& postfix) {
  // Operands go straight to the queue while operators, functions and left parentheses wait on the
  // stack. With * ranked above +, 2 + 3 * 4 queues 2 3 4; the + stays under the *, and the end of
  // the expression pops * and then +, giving 2 3 4 * +.
  compiled_expression c;
  c.first = static_cast<int32_t>(postfix.size());
  script_token stack[expression_limit];
  int depth = 0;
  int32_t queued = 0;
  int32_t pos = start;
  auto fail = [&](uint8_t error, int32_t line) {
    // Cuts the queue back to where this conversion began, so that it holds finished expressions
    // only.
    postfix.resize(static_cast<size_t>(c.first));
    c.count = 0;
    c.end = pos;
    c.error = error;
    c.error_line = line;
    return c;
  };
  auto queue = [&](const script_token& t) {
    postfix.push_back(t);
    // False already for the 100th entry: a finished conversion has at most 99, which is why value
    // stacks of expression_limit entries cannot overflow.
    return ++queued < expression_limit;
  };
  for (;;) {
    const script_token& t = token_at(s, pos);
    // The token past the list is blank, so the line comes from the token before it.
    if (t.type == token_end) return fail(expression_unexpected_end, token_at(s, pos - 1).line);
    if (t.type == token_semicolon) break;
    if (is_operand(t)) {
      if (!queue(t)) return fail(expression_too_long, t.line);
      ++pos;
      continue;
    }
    while (depth > 0 && operator_binds_first(stack[depth - 1], t))
      if (!queue(stack[--depth])) return fail(expression_too_long, t.line);
    if (t.type == token_comma) {
      // With nothing left open the comma ends the expression; inside parentheses it only separates
      // arguments and is dropped.
      if (depth == 0) break;
      ++pos;
      continue;
    }
    if (t.type == token_right_paren) {
      if (depth == 0) break;
      // The pops above stop at the left parenthesis, which is discarded here. A function in front
      // of it stays stacked until the next operator, comma, right parenthesis or the end.
      --depth;
      ++pos;
      continue;
    }
    if (depth == expression_limit) return fail(expression_too_long, t.line);
    stack[depth++] = t;
    ++pos;
  }
  c.end = pos;
  int32_t end_line = token_at(s, pos).line;
  while (depth > 0) {
    const script_token& top = stack[--depth];
    // A left parenthesis still stacked here never met its partner.
    if (top.type == token_left_paren) return fail(expression_unmatched_left_parenthesis, end_line);
    if (!queue(top)) return fail(expression_too_long, end_line);
  }
  if (queued == 0) return fail(expression_empty, end_line);
  c.count = queued;
  return c;
}

void report(ai_script& s, const char* text, int32_t line) { script_error(s, text, line, ".", 0); }

// An expression of numbers, number variables and operators in which every
// operator finds its two values gets the short form.
void make_fast_form(compiled_expression& c, const std::vector<script_token>& postfix, std::vector<fast_entry>& fast) {
  // A trial run on depth alone: 10 3 - 2 - goes 1, 2, 1, 2, 1. Never lacking two values and ending
  // at 1 is what lets simple_expression_value skip its checks.
  int depth = 0;
  for (int32_t i = 0; i < c.count; ++i) {
    const script_token& t = postfix[static_cast<size_t>(c.first + i)];
    if (t.type == token_operator) {
      if (depth < 2 || t.value < 0 || t.value > 12) return;
      --depth;
    } else if (t.type == token_number || t.type == token_num_var) {
      ++depth;
    } else {
      return;
    }
  }
  if (depth != 1) return;
  c.simple = true;
  c.fast_first = static_cast<int32_t>(fast.size());
  for (int32_t i = 0; i < c.count; ++i) {
    const script_token& t = postfix[static_cast<size_t>(c.first + i)];
    fast_entry f;
    // Code 0 is a number, 1 a variable, and 2 upwards the operator row plus 2.
    f.code = t.type == token_number ? 0 : t.type == token_num_var ? 1 : static_cast<uint8_t>(2 + t.value);
    f.value = t.value;
    fast.push_back(f);
  }
}

}  // namespace

const script_token end_of_token_list{};

int16_t simple_expression_value(const ai_script& s, const script_program& program, int32_t compiled) {
  // `compiled` must belong to an expression marked simple, since nothing is checked here.
  const compiled_expression& c = program.expressions[static_cast<size_t>(compiled - 1)];
  const fast_entry* f = program.fast.data() + c.fast_first;
  auto operand = [&](const fast_entry& e) -> int32_t { return e.code == 0 ? e.value : s.num_var_values[e.value]; };
  if (c.count == 1) return static_cast<int16_t>(operand(f[0]));
  // Three entries can only be two operands and then their operator.
  if (c.count == 3) return binary_operator_value(f[2].code - 2, operand(f[0]), operand(f[1]));
  int16_t values[expression_limit];
  int depth = 0;
  for (int32_t i = 0; i < c.count; ++i) {
    const fast_entry& e = f[i];
    if (e.code < 2) {
      values[depth++] = static_cast<int16_t>(operand(e));
    } else {
      --depth;
      // The right operand lies on top, and the result replaces the left one beneath it.
      values[depth - 1] = binary_operator_value(e.code - 2, values[depth - 1], values[depth]);
    }
  }
  return values[0];
}

int32_t compiled_expression_at(ai_script& s, int32_t start) {
  script_program* program = s.program;
  // Positions mean something only in the token list the tables were built for; 0 tells
  // evaluate_expression to convert separately.
  if (!program || program->tokens != s.tokens || start < 0 || start >= s.token_count ||
      static_cast<size_t>(start) >= program->expression_at.size())
    return 0;
  int32_t index = program->expression_at[static_cast<size_t>(start)];
  if (index == 0) {
    compiled_expression c = convert_to_postfix(s, start, program->postfix);
    if (c.error == expression_ok) make_fast_form(c, program->postfix, program->fast);
    // Kept even after an error, so a faulty expression is converted once and reported at each
    // evaluation. The index is taken after the push, leaving 0 to mean not yet converted.
    program->expressions.push_back(c);
    index = static_cast<int32_t>(program->expressions.size());
    program->expression_at[static_cast<size_t>(start)] = index;
  }
  return index;
}

bool expression_is_simple(const ai_script& s, int32_t compiled) {
  return compiled > 0 && s.program->expressions[static_cast<size_t>(compiled - 1)].simple;
}

bool operator_binds_first(const script_token& top, const script_token& token) {
  // A function waits until its arguments are queued: f(1) + 2 becomes 1 f 2 +.
  if (is_function(top))
    return token.type == token_right_paren || token.type == token_comma || token.type == token_operator;
  if (top.type == token_operator)
    return token.type == token_right_paren || token.type == token_comma ||
           (token.type == token_operator && precedence(token) <= precedence(top));
  // A left parenthesis shields what lies below it, so it is never popped by this rule.
  return false;
}

static bool evaluate_converted(ai_script& s, const compiled_expression& c, const std::vector<script_token>& queue,
                               int16_t& value, int32_t& new_position);

bool evaluate_expression(ai_script& s, int32_t start, int16_t& value, int32_t& new_position) {
  int32_t compiled = compiled_expression_at(s, start);
  if (compiled) return evaluate_compiled(s, compiled, value, new_position);
  std::vector<script_token> scratch;
  compiled_expression c = convert_to_postfix(s, start, scratch);
  return evaluate_converted(s, c, scratch, value, new_position);
}

bool evaluate_compiled(ai_script& s, int32_t compiled, int16_t& value, int32_t& new_position) {
  script_program& program = *s.program;
  const compiled_expression& c = program.expressions[static_cast<size_t>(compiled - 1)];
  if (c.simple) {
    new_position = c.end;
    value = simple_expression_value(s, program, compiled);
    return true;
  }
  // Copied: a built-in may run another script, which may convert more
  // expressions and so move these tables.
  const compiled_expression copy = c;
  return evaluate_converted(s, copy, program.postfix, value, new_position);
}

static bool evaluate_converted(ai_script& s, const compiled_expression& c, const std::vector<script_token>& queue,
                               int16_t& value, int32_t& new_position) {
  const std::vector<script_token>* postfix = &queue;
  // Set before the error check, so the caller gets a position even on failure.
  new_position = c.end;
  switch (c.error) {
    case expression_unexpected_end: report(s, " Error: Unexpected end of file in line ", c.error_line); return false;
    case expression_unmatched_left_parenthesis:
      report(s, " Error: Unmatched left parenthesis in line ", c.error_line);
      return false;
    case expression_empty: report(s, " Error: Empty expression in line ", c.error_line); return false;
    case expression_too_long: report(s, " Major Error: Expression TOO LONG in line ", c.error_line); return false;
    default: break;
  }
  // Malformed expressions are reported on the line of the token that ended them, built-ins on
  // their own token's line.
  const int32_t end_line = token_at(s, c.end).line;
  // Local, so that a built-in that runs another script mid-expression finds
  // this evaluation's values untouched.
  int16_t values[expression_limit];
  int depth = 0;
  for (int32_t i = 0; i < c.count; ++i) {
    // Copied: a nested run may convert more expressions and move the queue.
    const script_token e = (*postfix)[static_cast<size_t>(c.first + i)];
    bool failed = false;
    int16_t result;
    switch (e.type) {
      case token_number: result = e.value; break;
      case token_num_var: result = s.num_var_values[e.value]; break;
      case token_function_none:
        if (e.is_location_function) {
          report(s, " Error: Bad term in expression in line ", end_line);
          return false;
        }
        result = eval_function_no_args(s, e.value, e.line, failed);
        break;
      case token_function_one:
        if (depth < 1) {
          report(s, " Error: Bad expression in line ", end_line);
          return false;
        }
        result = eval_function_one_arg(s, e.value, values[depth - 1], e.line, failed);
        depth -= 1;
        break;
      case token_function_two:
        if (depth < 2) {
          report(s, " Error: Bad expression in line ", end_line);
          return false;
        }
        // Arguments were queued in call order, so the first one lies deepest.
        result = eval_function_two_args(s, e.value, values[depth - 2], values[depth - 1], e.line, failed);
        depth -= 2;
        break;
      case token_function_three:
        if (depth < 3) {
          report(s, " Error: Bad expression in line ", end_line);
          return false;
        }
        result = eval_function_three_args(s, e.value, values[depth - 3], values[depth - 2], values[depth - 1],
                                          e.line, failed);
        depth -= 3;
        break;
      case token_operator:
        if (depth < 2) {
          report(s, " Error: Bad expression in line ", end_line);
          return false;
        }
        result = apply_binary_operator(e.value, values[depth - 2], values[depth - 1]);
        depth -= 2;
        break;
      default: report(s, " Error: Bad term in expression in line ", end_line); return false;
    }
    if (failed) return false;
    values[depth++] = result;
  }
  // Leftover values mean a missing operator: 1 2 ends at depth 2.
  if (depth != 1) {
    report(s, " Error: Bad expression in line ", end_line);
    return false;
  }
  value = values[0];
  return true;
}

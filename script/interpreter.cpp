/*
 * Runs one state of a script by moving a position through its token list, statement by statement,
 * until a break, a stopping procedure or an error. The entry points check the script and its
 * owner, find the state named by the party, creature or object, and hand its first statement to
 * the main loop. On its first pass a statement is checked token by token; assignments, conditions
 * and block ends may then be stored in the program by position, and later passes jump straight
 * through them. Errors set the script's error flag, which blocks further runs while it is set.
 */
#include "script/interpreter.h"

#include "core/objects.h"
#include "core/party.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "script/expressions.h"
#include "script/functions.h"
#include "script/procedures.h"
#include "script/script_messages.h"
#include "script/script_program.h"
#include "script/tokenizer.h"
#include "script/vocabulary.h"

namespace {

int32_t line_at(const ai_script& s, int32_t position) { return token_at(s, position).line; }

void fail(ai_script& s, const char* text, int32_t position, int16_t colour) {
  script_error(s, text, line_at(s, position), ".", colour);
}

// Keeps the token list alive while it runs, whatever a procedure does to the
// instances of its file.
struct program_hold {
  script_program* program;
  explicit program_hold(script_program* p) : program(p) { retain_program(program); }
  ~program_hold() { release_program(program); }
};

// Answers the program only when the instance runs on that program's own tokens and there is one
// statement entry per token, so a token position can index the entries. With null the run works
// from the tokens alone.
script_program* own_program(const ai_script& s) {
  script_program* p = s.program;
  return p && p->tokens == s.tokens && static_cast<int32_t>(p->statements.size()) == s.token_count ? p : nullptr;
}

// A statement whose checks passed and whose expression is simple keeps its
// shape, so that its next run goes straight to the work.
void remember_statement(ai_script& s, int32_t pos, uint8_t shape, int32_t compiled, int32_t first, int32_t second) {
  script_program* p = own_program(s);
  if (!p || pos < 0 || pos >= s.token_count) return;
  // A block end has no expression to test. Other statements stay on the checked path unless their
  // expression is simple, because the fast path has no way to report a failure.
  if (shape != statement_block_end && !expression_is_simple(s, compiled)) return;
  statement_entry& e = p->statements[static_cast<size_t>(pos)];
  e.shape = shape;
  e.expression = compiled;
  // The meaning of these two depends on the shape. An assignment keeps the variable index and the
  // next position, a condition keeps the positions for true and false, and a block end keeps only
  // the next position.
  e.first = first;
  e.second = second;
}

bool evaluate_at(ai_script& s, int32_t start, int32_t& compiled, int16_t& value, int32_t& end) {
  // A compiled value of 0 means there is no compiled form, and the tokens are evaluated instead.
  // Either way end becomes the position after the expression, where callers look for the closing
  // token.
  compiled = compiled_expression_at(s, start);
  return compiled ? evaluate_compiled(s, compiled, value, end) : evaluate_expression(s, start, value, end);
}

// Moves pos to the branch to run. Take if at 10, a one-token condition at 12, a brace at 14, its
// partner at 19, then else at 20 with a brace at 21: true continues at 15, false at 22.
bool run_if_or_while(ai_script& s, int32_t& pos) {
  const bool is_while = token_at(s, pos).value == flow_while;
  if (!token_has_type(s, pos + 1, token_left_paren)) {
    fail(s, " Error: Missing ( in line ", pos + 1, 0);
    return false;
  }
  int16_t condition;
  int32_t end;
  int32_t compiled;
  if (!evaluate_at(s, pos + 2, compiled, condition, end)) return false;
  if (!token_has_type(s, end, token_right_paren)) {
    fail(s, " Error: Missing ) in line ", end, 0);
    return false;
  }
  const int32_t body = end + 1;
  const bool block = token_has_type(s, body, token_left_brace);
  // A loop needs braces because its closing brace is what sends the run back to the condition.
  if (is_while && !block) {
    fail(s, " Error: While loop without left bracket in line ", body, 0);
    return false;
  }
  int32_t block_end = -1;
  if (block) {
    block_end = find_matching_bracket(s, body);
    if (block_end < 0) {
      fail(s, " Error: Unmatched left bracket in line ", body, 0);
      return false;
    }
  }
  // The opening brace is stepped over here, since the main loop accepts no statement that begins
  // with one.
  const int32_t taken = block ? body + 1 : body;
  int32_t after = block_end + 1;
  if (!is_while) {
    after = block ? block_end + 1 : skip_statement(s, body);
    // The false path enters the else part directly, past the keyword and its brace. The main loop
    // can therefore treat an else it meets as the end of a branch that ran.
    if (token_is(s, after, token_flow_keyword, flow_else)) {
      ++after;
      if (token_has_type(s, after, token_left_brace)) ++after;
    }
  }
  // Stored whichever way the condition went, since both targets are known and every check has
  // passed.
  remember_statement(s, pos, is_while ? statement_while : statement_if, compiled, taken, after);
  pos = condition != 0 ? taken : after;
  return true;
}

bool run_location_assignment(ai_script& s, int32_t& pos) {
  if (!token_has_type(s, pos + 1, token_assign)) {
    fail(s, " Error: Missing = in line ", pos + 1, 0);
    return false;
  }
  const int32_t function = pos + 2;
  const script_token& f = token_at(s, function);
  // Only a function that yields a location may stand on the right side; it is parsed here with one
  // argument, although its token type is token_function_none.
  if (f.type != token_function_none || !f.is_location_function) {
    fail(s, " Error: Wrong function type in line ", function, 0);
    return false;
  }
  if (!token_has_type(s, function + 1, token_left_paren)) {
    fail(s, " Error: Missing left parenthesis in line ", function + 1, 0);
    return false;
  }
  int16_t argument;
  int32_t end;
  if (!evaluate_expression(s, function + 2, argument, end)) return false;
  if (!token_has_type(s, end, token_right_paren)) {
    fail(s, " Error: Missing ) in line ", end, 0);
    return false;
  }
  bool failed = false;
  // The variable is written before failed is tested, so after an error it holds (-1, -1).
  s.loc_var_values[token_at(s, pos).value] = eval_location_function(s, f.value, argument, f.line, failed);
  if (failed || !expect_semicolon(s, end + 1)) return false;
  pos = end + 2;
  return true;
}

// Answers false when the run ends (an error, or a procedure that stops it);
// `stopped` tells the two apart.
bool run_procedure_call(ai_script& s, int32_t& pos, bool& stopped) {
  const script_token call = token_at(s, pos);
  if (!token_has_type(s, pos + 1, token_left_paren)) {
    fail(s, " Error: Missing ( in line ", pos + 1, 0);
    return false;
  }
  procedure_arguments arguments;
  int count = 0;
  int32_t p = pos + 2;
  while (!token_has_type(s, p, token_right_paren)) {
    // Tested before anything is stored, so count stays a valid index into the argument arrays.
    if (count == max_procedure_arguments) {
      script_error(s, " Error: Wrong number/type of procedure parameters in line ", call.line, ".", 0);
      return false;
    }
    const script_token& t = token_at(s, p);
    if (t.type == token_string_var) {
      arguments.proc_arg_kinds[count] = argument_string_var;
      // Strings travel as the token's value with a kind that tells variable from literal, while a
      // location variable is read now and passed by its contents.
      arguments.proc_arg_values[count] = t.value;
      ++p;
    } else if (t.type == token_string_literal) {
      arguments.proc_arg_kinds[count] = argument_literal;
      arguments.proc_arg_values[count] = t.value;
      ++p;
    } else if (t.type == token_loc_var) {
      arguments.proc_arg_kinds[count] = argument_location;
      arguments.proc_arg_locations[count] = s.loc_var_values[t.value];
      ++p;
    } else {
      int16_t value;
      // p is both the start and the result: it comes back as the position after the expression.
      if (!evaluate_expression(s, p, value, p)) return false;
      arguments.proc_arg_kinds[count] = argument_number;
      arguments.proc_arg_values[count] = value;
    }
    ++count;
    if (token_has_type(s, p, token_comma)) ++p;
  }
  // A true answer ends the run in both cases, and the error flag tells a wanted stop from a
  // failure. The semicolon is checked only afterwards, so the procedure has already acted when a
  // missing one is reported.
  if (run_procedure(s, call.value, call.line, arguments)) {
    stopped = !s.error_flag;
    return false;
  }
  if (!expect_semicolon(s, p + 1)) return false;
  pos = p + 2;
  return true;
}

bool run_script_checks(ai_script& s, int16_t kind, const char* invalid, int16_t header, const char* bad_header) {
  // A script that has already failed is refused without printing its error again.
  if (s.error_flag) return false;
  if (s.script_kind != kind || s.token_count <= 0 || !s.tokens) {
    script_error(s, invalid, -1, ".", 1);
    return false;
  }
  // An owner that is gone ends the attempt quietly and sets no error. The object index is tested
  // for range before the table is read.
  if (kind == script_kind_creature && !char_ok(s.owner)) return false;
  if (kind == script_kind_object && (s.owner < 0 || s.owner >= object_count || !object_exists(objects[s.owner])))
    return false;
  if (!token_is(s, 0, token_block_keyword, header) || !token_has_type(s, 1, token_semicolon)) {
    script_error(s, bad_header, -1, ".", 1);
    return false;
  }
  return true;
}

void run_state(ai_script& s, int16_t state) {
  int32_t start = find_state(s, state);
  if (start < 0) {
    // This line also follows the more exact message when find_state has already reported a
    // problem.
    script_error(s, " Error: State not found - ", state, "", 1);
    return;
  }
  execute_statements(s, start);
}

}  // namespace

bool token_has_type(const ai_script& s, int32_t position, int type) { return token_at(s, position).type == type; }
bool token_has_value(const ai_script& s, int32_t position, int value) {
  return position >= 0 && position < s.token_count && s.tokens && s.tokens[position].value == value;
}
// The range test keeps the end token, which is read for positions past the list, from matching.
bool token_is(const ai_script& s, int32_t position, int type, int value) {
  const script_token& t = token_at(s, position);
  return t.type == type && t.value == value && position >= 0 && position < s.token_count;
}

int32_t find_token(const ai_script& s, int type, int value) { return find_token_from(s, 0, type, value); }

int32_t find_token_from(const ai_script& s, int32_t start, int type, int value) {
  if (start < 0 || start >= s.token_count || !s.tokens) return -1;
  for (int32_t i = start; i < s.token_count; ++i)
    if (s.tokens[i].type == type && (value < 0 || s.tokens[i].value == value)) return i;
  return -1;
}

int32_t find_token_backward(const ai_script& s, int32_t start, int type, int value) {
  if (!s.tokens) return -1;
  // A start past the list begins at the last token; a negative start finds nothing.
  for (int32_t i = start < s.token_count ? start : s.token_count - 1; i >= 0; --i)
    if (s.tokens[i].type == type && (value < 0 || s.tokens[i].value == value)) return i;
  return -1;
}

int32_t find_statement_end(const ai_script& s, int32_t start) {
  if (start < 0 || !s.tokens) return -1;
  int32_t depth = 0;
  bool seen_brace = false;
  for (int32_t i = start; i < s.token_count; ++i) {
    uint8_t type = s.tokens[i].type;
    // Semicolons count only until the first brace. In "{ a ; b ; }" starting at 0, those at 2 and
    // 4 are passed over and the answer is 5.
    if (!seen_brace && type == token_semicolon) return i;
    if (type == token_left_brace) {
      seen_brace = true;
      ++depth;
    } else if (type == token_right_brace && seen_brace && --depth == 0) {
      return i;
    }
  }
  return -1;
}

// Walks over headers and bodies without recursion. In "if (a) if (b) x; else y; z;" two ifs are
// open after x; the else closes the inner one, y is skipped, the outer finds no else, and the
// answer is the position of z.
int32_t skip_statement(const ai_script& s, int32_t start) {
  int32_t pos = start;
  int32_t open_ifs = 0;  // enclosing ifs whose else may follow
  for (;;) {
    const script_token& t = token_at(s, pos);
    if (t.type == token_flow_keyword && t.value != flow_else && token_has_type(s, pos + 1, token_left_paren) &&
        find_matching_bracket(s, pos + 1) >= 0) {
      // A while adds nothing to the count, because no else can belong to it.
      if (t.value == flow_if) ++open_ifs;
      pos = find_matching_bracket(s, pos + 1) + 1;
      continue;
    }
    if (t.type == token_flow_keyword && t.value == flow_else) {
      ++pos;
      continue;
    }
    if (t.type == token_left_brace) {
      int32_t m = find_matching_bracket(s, pos);
      // A block without a partner skips to the end of the list, so the walk still finishes.
      pos = m < 0 ? s.token_count : m + 1;
    } else {
      int32_t end = find_statement_end(s, pos);
      pos = end < 0 ? s.token_count : end + 1;
    }
    if (open_ifs == 0) return pos;
    // Each finished if takes an else that follows; the innermost first.
    bool took_else = false;
    while (open_ifs > 0) {
      --open_ifs;
      if (token_is(s, pos, token_flow_keyword, flow_else)) {
        ++pos;
        took_else = true;
        break;
      }
    }
    if (!took_else) return pos;
  }
}

int32_t find_matching_bracket(const ai_script& s, int32_t position) {
  if (position < 0 || position >= s.token_count || !s.tokens) return -1;
  const script_token& t = s.tokens[position];
  if (t.type != token_left_paren && t.type != token_right_paren && t.type != token_left_brace &&
      t.type != token_right_brace)
    return -1;
  // The partner is stored in the token, so no scan is needed. Callers treat a negative value as
  // unmatched.
  return t.match;
}

int32_t find_block_owner(ai_script& s, int32_t position) {
  if (!token_has_type(s, position, token_right_brace)) {
    fail(s, " Error: Internal error 1 in line ", position, 1);
    return -1;
  }
  int32_t open = find_matching_bracket(s, position);
  if (open < 0) {
    fail(s, " Error: Unmatched right bracket in line ", position, 1);
    return -1;
  }
  const script_token& before = token_at(s, open - 1);
  // Directly before the brace stands an else. For an if or while there is a closing parenthesis
  // instead: with braces at 14 and 19 and parentheses at 11 and 13, the owner is at 10.
  if (before.type == token_flow_keyword) return open - 1;
  if (before.type == token_right_paren) {
    int32_t paren = find_matching_bracket(s, open - 1);
    if (paren >= 1 && token_has_type(s, paren - 1, token_flow_keyword)) return paren - 1;
    fail(s, " Error: Right bracket without matching conditional in line ", position, 1);
    return -1;
  }
  fail(s, " Error: Internal error 2 in line ", position, 1);
  return -1;
}

bool expect_semicolon(ai_script& s, int32_t position) {
  if (token_has_type(s, position, token_semicolon)) return true;
  fail(s, " Error: Missing semicolon in line ", position, 1);
  return false;
}

int32_t find_state(ai_script& s, int16_t state) {
  int32_t body = find_token(s, token_block_keyword, block_body);
  if (body < 0) {
    script_error(s, " Error: No body declared.", -1, ".", 1);
    return -1;
  }
  if (!expect_semicolon(s, body + 1)) return -1;
  int32_t p = body + 2;
  for (;;) {
    p = find_token_from(s, p, token_block_keyword, block_beginstate);
    if (p < 0) return -1;
    if (!token_has_type(s, p + 1, token_number)) {
      script_message(s.file_name, " Error: State with no number in line ", "", line_at(s, p + 1), ".", 1);
      return -1;
    }
    // The keyword, the number and the semicolon take three tokens, so the state begins at p + 3.
    // When two states share a number, the first one wins.
    if (token_at(s, p + 1).value == state) return expect_semicolon(s, p + 2) ? p + 3 : -1;
    ++p;
  }
}

bool execute_statements(ai_script& s, int32_t start) {
  // Position 0 holds the script header, so no statement can start before 1.
  if (start < 1 || s.error_flag) return false;
  // Must come before the loop, which reads tokens and statement entries after procedures have run;
  // the destructor lets go on every return.
  program_hold hold(s.program);
  script_program* program = own_program(s);
  int32_t steps = 0;
  int32_t pos = start;
  for (;;) {
    // Each turn of the loop costs one step, stored statements, lone semicolons and closing braces
    // included. An endless loop with an empty body takes two steps a round, so it is stopped after
    // 15,000 rounds.
    if (steps >= max_steps_per_run) {
      fail(s, " Error: Too many nodes used in line ", pos, 1);
      script_print("  Your script is doing too much, hot-shot!", 1);
      return false;
    }
    ++steps;
    if (program && pos >= 0 && pos < s.token_count) {
      const statement_entry& e = program->statements[static_cast<size_t>(pos)];
      switch (e.shape) {
        case statement_assignment:
          // The entry holds a variable index and not a value, so the assignment works on this
          // instance's own variables.
          s.num_var_values[e.first] = simple_expression_value(s, *program, e.expression);
          pos = e.second;
          continue;
        case statement_if:
        case statement_while:
          pos = simple_expression_value(s, *program, e.expression) != 0 ? e.first : e.second;
          continue;
        case statement_block_end: pos = e.first; continue;
        default: break;
      }
    }
    const script_token& t = token_at(s, pos);
    switch (t.type) {
      case token_block_keyword:
        if (t.value == block_break) return true;
        // Another block keyword here means that the run reached the end of the state without a
        // break.
        fail(s, " Error: State not ended properly in line ", pos, 0);
        return false;
      case token_flow_keyword:
        if (t.value == flow_else) {
          // An else is met only after the branch before it has run, so its whole part is skipped.
          pos = skip_statement(s, pos + 1);
        } else if (!run_if_or_while(s, pos)) {
          return false;
        }
        break;
      case token_function_one:
      case token_function_two:
      case token_function_three:
      case token_function_none: {
        int16_t ignored;
        int32_t end;
        // The function token itself starts the expression. The value is dropped and only the
        // function's effects remain.
        if (!evaluate_expression(s, pos, ignored, end) || !expect_semicolon(s, end)) return false;
        pos = end + 1;
        break;
      }
      case token_num_var: {
        if (!token_has_type(s, pos + 1, token_assign)) {
          fail(s, " Error: Missing = in line ", pos + 1, 0);
          return false;
        }
        int16_t value;
        int32_t end;
        int32_t compiled;
        if (!evaluate_at(s, pos + 2, compiled, value, end)) return false;
        // The value is stored before the semicolon check, so it stays even when that check ends
        // the run.
        s.num_var_values[t.value] = value;
        if (!expect_semicolon(s, end)) return false;
        remember_statement(s, pos, statement_assignment, compiled, t.value, end + 1);
        pos = end + 1;
        break;
      }
      case token_loc_var:
        if (!run_location_assignment(s, pos)) return false;
        break;
      case token_procedure: {
        bool stopped = false;
        // True here means that the procedure ended the run by design, false that an error did.
        if (!run_procedure_call(s, pos, stopped)) return stopped;
        break;
      }
      case token_semicolon: ++pos; break;
      case token_right_brace: {
        int32_t owner = find_block_owner(s, pos);
        // A brace that belongs to nothing leaves the run nowhere sure to go on.
        if (owner < 0) return false;
        // A loop goes back to its keyword, where the condition is tested again. After an if or
        // else the run goes on behind the brace, where a following else is then skipped.
        int32_t next = token_is(s, owner, token_flow_keyword, flow_while) ? owner : pos + 1;
        remember_statement(s, pos, statement_block_end, 0, next, 0);
        pos = next;
        break;
      }
      case token_string_var: fail(s, " Error: Missing semicolon in line ", pos, 1); return false;
      default: fail(s, " Error: Improper command in line ", pos, 0); return false;
    }
  }
}

// Zone scripts have no owner to check; the state to run is kept in the party record.
void run_zone_script(ai_script& s) {
  if (run_script_checks(s, script_kind_zone, " Error: Tried to run invalid zone script.", block_beginzonescript,
                        " Error: Zone file bad header."))
    run_state(s, party.zone_script_state);
}

void run_creature_script(ai_script& s) {
  if (run_script_checks(s, script_kind_creature, " Error: Tried to run invalid creature script.",
                        block_begincreaturescript, " Error: Creature file bad header."))
    run_state(s, creatures[s.owner].script_state);
}

// Works like run_creature_script and differs only in the text printed for a bad header.
void start_creature_script(ai_script& s) {
  if (run_script_checks(s, script_kind_creature, " Error: Tried to run invalid creature script.",
                        block_begincreaturescript, " Error: Creature script bad header."))
    run_state(s, creatures[s.owner].script_state);
}

// The object's own record holds the state, read once its index and existence are confirmed.
void run_object_script(ai_script& s) {
  if (run_script_checks(s, script_kind_object, " Error: Tried to run invalid object script", block_beginobjectscript,
                        " Error: Object file bad header."))
    run_state(s, objects[s.owner].script_state);
}

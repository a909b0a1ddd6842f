// A token list with what is worked out from it once: the literal texts and,
// as each expression is first met, its postfix form. One list serves every
// instance of a script file; each instance keeps its own variables.
#pragma once
#include <cstdint>
#include <vector>

#include "script/script_instance.h"
#include "script/tokenizer.h"

enum expression_error : uint8_t {
  expression_ok = 0,
  expression_unexpected_end,
  expression_unmatched_left_parenthesis,
  expression_empty,
  expression_too_long,
};

struct compiled_expression {
  int32_t first = 0;       // index of its first entry in script_program::postfix
  int32_t count = 0;
  int32_t end = 0;         // position of the token that ended the expression
  uint8_t error = expression_ok;
  int32_t error_line = 0;
  // Numbers, variables and operators only, every operator finding its two
  // values: computed from `fast` without the general checks.
  bool simple = false;
  int32_t fast_first = 0;  // index of its first entry in script_program::fast
};

// One entry of a simple expression: 0 a number, 1 a variable, 2 + row an operator.
struct fast_entry {
  uint8_t code = 0;
  int16_t value = 0;
};

enum statement_shape : uint8_t {
  statement_unknown = 0,  // not run yet, or one that takes the general path
  statement_assignment,   // num_var = simple expression ;
  statement_if,
  statement_while,
  statement_block_end,
};

// What a statement that ran without an error looks like; all of it follows
// from the tokens, so the next run of the statement skips the checks.
struct statement_entry {
  uint8_t shape = statement_unknown;
  int32_t expression = 0;  // index into `expressions`
  int32_t first = 0;       // assignment: the variable slot; if, while: the body; block end: where to go
  int32_t second = 0;      // assignment: the next statement; if, while: where a false condition goes
};

struct script_program {
  char file_name[script_file_name_length] = {};
  int16_t kind = -1;
  bool shared = false;  // registered for other fresh instances of the file
  int32_t users = 0;
  script_token* tokens = nullptr;
  int32_t token_count = 0;
  char* literal_texts[script_literal_count] = {};

  // The variables a fresh tokenizing declared, for the next fresh instance.
  char num_var_names[script_num_var_count][script_var_name_length] = {};
  int16_t num_var_values[script_num_var_count] = {};
  char loc_var_names[script_loc_var_count][script_var_name_length] = {};
  location loc_var_values[script_loc_var_count] = {};
  char string_var_names[script_string_var_count][script_var_name_length] = {};
  char* string_var_texts[script_string_var_count] = {};

  // By token position: index + 1 into `expressions`, 0 while not converted.
  std::vector<int32_t> expression_at;
  std::vector<compiled_expression> expressions;
  std::vector<script_token> postfix;
  std::vector<fast_entry> fast;
  std::vector<statement_entry> statements;  // by token position
};

void retain_program(script_program* program);
// The value of a simple converted expression (an index + 1 into `expressions`).
int16_t simple_expression_value(const ai_script& script, const script_program& program, int32_t compiled);
void release_program(script_program* program);

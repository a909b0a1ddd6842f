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
};

void retain_program(script_program* program);
void release_program(script_program* program);

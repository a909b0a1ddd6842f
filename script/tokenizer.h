// The tokenizer: a script text becomes the token list of its instance, with
// the script's variables declared and its string literals stored.
#pragma once
#include <cstdint>

#include "script/script_instance.h"

enum token_type : uint8_t {
  token_end = 0,             // a cleared entry ends the script
  token_block_keyword = 1,   // value: row of block_keyword_table
  token_flow_keyword = 2,    // 0 if, 1 while, 2 else
  token_function_one = 10,   // value: row of its function table
  token_function_two = 11,
  token_function_three = 12,
  token_function_none = 13,  // also the location functions (flag below)
  token_number = 17,         // also a named constant
  token_left_paren = 18,
  token_right_paren = 19,
  token_comma = 20,
  token_num_var = 22,        // value: variable slot
  token_loc_var = 23,
  token_string_var = 24,
  token_procedure = 30,      // value: row of procedure_table
  token_operator = 32,       // value: row of operator_table
  token_assign = 40,
  token_semicolon = 41,
  token_left_brace = 42,
  token_right_brace = 43,
  token_data_numeric = 44,   // value: row of the data-field table
  token_data_array = 45,
  token_data_string = 46,
  token_string_literal = 47,  // value: literal slot
  token_type_keyword = 48,    // 0 short, 1 int, 2 string, 3 location
};

struct script_token {
  uint8_t type = 0;
  // Set on a type 13 token that names a location function, which gives a
  // location and so has no place in a numeric expression.
  uint8_t is_location_function = 0;
  int16_t value = 0;
  int32_t line = 0;    // the text line on which the token begins
  int32_t match = -1;  // of a bracket: the position of its partner, -1 none
};

void clear_token(script_token& token);

// True when the whole text became tokens; on failure the message is printed
// and the instance keeps no token list.
bool tokenize_script(ai_script& script, int16_t kind, const char* file_name);
// The same over a text in memory instead of the file (tools, tests, fuzzing).
bool tokenize_script_text(ai_script& script, int16_t kind, const char* file_name,
                          const char* text, int32_t length);

// Slot of the declared variable named by the word, and its token type (22
// numeric, 23 location, 24 string) in `type`; -1 when none.
int find_declared_variable(const ai_script& script, const char* word, int length, uint8_t& type);

// Token lists of files tokenized afresh are kept while an instance uses them,
// so other instances of the same file share them.
int shared_token_list_count();

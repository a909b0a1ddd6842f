// The language's vocabulary: every keyword, constant, operator, function,
// procedure and data-field name, each table's row being the token's value.
#pragma once
#include <cstdint>

// A name row is 30 characters: names of up to 29, NUL-padded; "" matches nothing.
typedef char vocabulary_row[30];

extern const vocabulary_row block_keyword_table[40];
extern const vocabulary_row data_numeric_field_table[220];
extern const vocabulary_row data_array_field_table[40];
extern const vocabulary_row data_string_field_table[20];
extern const vocabulary_row type_keyword_table[10];
extern const vocabulary_row named_constant_table[30];
extern const int16_t named_constant_values[30];
extern const vocabulary_row procedure_table[160];
// Bytes 0-4: argument kinds (-1 none, 0 number, 1 location, 2 string); byte 5 unused.
extern const signed char procedure_signatures[149][6];
extern const vocabulary_row function_table_no_args[40];
extern const vocabulary_row function_table_one_arg[60];
extern const vocabulary_row flow_keyword_table[10];
extern const vocabulary_row function_table_two_args[30];
extern const vocabulary_row function_table_three_args[30];
extern const vocabulary_row location_function_table[30];
extern const vocabulary_row operator_table[20];
extern const int16_t operator_precedence[20];

// Block keyword rows the engine itself looks for.
enum block_keyword_row : int16_t {
  block_beginscenscript = 0,
  block_begindefinecreature = 1,
  block_begindefinefloor = 2,
  block_begindefineterrain = 3,
  block_begindefineitem = 4,
  block_begindefineobject = 5,
  block_begindefineability = 6,
  block_begindefinesfx = 7,
  block_begindefinetemplate = 8,
  block_begindefinescendata = 9,
  block_begindefineprojectile = 10,
  block_variables = 11,
  block_body = 12,
  block_begincreaturescript = 14,
  block_beginzonescript = 15,
  block_beginstate = 16,
  block_beginobjectscript = 17,
  block_break = 18,
  block_begintalkscript = 20,
  block_begintalknode = 21,
};

enum flow_keyword_row : int16_t { flow_if = 0, flow_while = 1, flow_else = 2 };
enum type_keyword_row : int16_t { type_short = 0, type_int = 1, type_string = 2, type_location = 3 };

enum operator_row : int16_t {
  op_plus = 0, op_minus = 1, op_times = 2, op_divide = 3, op_and = 4, op_or = 5,
  op_equal = 6, op_greater = 7, op_less = 8, op_greater_equal = 9,
  op_less_equal = 10, op_not_equal = 11, op_remainder = 12,
};

// Each lookup answers the first row whose name has exactly `length` characters
// equal to `word`, or -1. The data-field lookups answer -1 outside data scripts
// (kind 0); the procedure, one-, two-, three-argument and location-function
// lookups answer -1 in data scripts.
int find_block_keyword(const char* word, int length);
int find_scen_field(const char* word, int length, int script_kind);
int find_scen_array_field(const char* word, int length, int script_kind);
int find_scen_string_field(const char* word, int length, int script_kind);
int find_type_keyword(const char* word, int length);
int find_named_constant(const char* word, int length);
int find_procedure(const char* word, int length, int script_kind);
int find_function_no_args(const char* word, int length);
int find_function_one_arg(const char* word, int length, int script_kind);
int find_flow_keyword(const char* word, int length);
int find_function_two_args(const char* word, int length, int script_kind);
int find_function_three_args(const char* word, int length, int script_kind);
int find_location_function(const char* word, int length, int script_kind);
int find_operator(const char* word, int length);

// Whole-word convenience for callers that hold a NUL-terminated name.
int find_scen_field(const char* name);
int find_scen_array_field(const char* name);
int find_scen_string_field(const char* name);

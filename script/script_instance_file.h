// A script instance as a saved game holds it: 4236 little-endian bytes. The
// slots that hold pointers in memory (token list, string variable texts,
// literals) are written as zero and never trusted when read.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/geometry.h"

constexpr int script_file_name_length = 20;
constexpr int script_var_name_length = 20;
constexpr int script_num_var_count = 20;
constexpr int script_loc_var_count = 10;
constexpr int script_string_var_count = 20;
constexpr int script_literal_count = 750;

struct ai_script_file_record {
  char file_name[script_file_name_length] = {};
  int16_t script_kind = -1;  // -1: an absent instance
  int16_t unused_22 = 0;
  uint32_t tokens_slot = 0;
  int16_t token_count = 0;
  uint8_t error_flag = 0;
  uint8_t unused_31 = 0;
  int16_t owner = 0;
  char num_var_names[script_num_var_count][script_var_name_length] = {};
  int16_t num_var_values[script_num_var_count] = {};
  char loc_var_names[script_loc_var_count][script_var_name_length] = {};
  int16_t unused_674 = 0;
  location loc_var_values[script_loc_var_count];
  char string_var_names[script_string_var_count][script_var_name_length] = {};
  uint32_t string_var_text_slots[script_string_var_count] = {};
  uint32_t literal_slots[script_literal_count] = {};
};
static_assert(sizeof(ai_script_file_record) == 4236);
static_assert(offsetof(ai_script_file_record, script_kind) == 20);
static_assert(offsetof(ai_script_file_record, tokens_slot) == 24);
static_assert(offsetof(ai_script_file_record, token_count) == 28);
static_assert(offsetof(ai_script_file_record, error_flag) == 30);
static_assert(offsetof(ai_script_file_record, owner) == 32);
static_assert(offsetof(ai_script_file_record, num_var_names) == 34);
static_assert(offsetof(ai_script_file_record, num_var_values) == 434);
static_assert(offsetof(ai_script_file_record, loc_var_names) == 474);
static_assert(offsetof(ai_script_file_record, loc_var_values) == 676);
static_assert(offsetof(ai_script_file_record, string_var_names) == 756);
static_assert(offsetof(ai_script_file_record, string_var_text_slots) == 1156);
static_assert(offsetof(ai_script_file_record, literal_slots) == 1236);

// Zeroes the pointer slots and ends every text inside its field, so a record
// read from a file can be copied into a live instance safely.
void sanitize_ai_script_file_record(ai_script_file_record& record);

struct ai_script;

// The saved image of a live instance: pointer slots zero, not-used bytes zero.
// token_count is kept in its 16 bits.
void ai_script_to_file_record(const ai_script& script, ai_script_file_record& record);
// Copies a saved image over a freshly constructed instance: names, kind,
// owner, counts and the numeric and location variables. The instance keeps
// no token list, no string texts and no literals, to be tokenized anew.
void ai_script_from_file_record(const ai_script_file_record& saved, ai_script& script);

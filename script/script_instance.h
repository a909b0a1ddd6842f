// The script instance: one per running script (zone, dialogue, creature,
// object, and a scenario data script while it is read).
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "script/script_instance_file.h"

// Script kinds; the first statement of each script names its kind.
enum script_kind_number : int16_t {
  script_kind_none = -1,
  script_kind_data = 0,
  script_kind_dialogue = 1,
  script_kind_creature = 2,
  script_kind_object = 3,
  script_kind_zone = 4,
};

// File and variable names hold 1-18 characters.
constexpr int script_max_text_length = 254;  // of a string literal

struct script_token;
struct script_program;

// In memory; the saved-game image of this record is written field by field.
struct ai_script {
  char file_name[script_file_name_length];
  int16_t script_kind;
  script_token* tokens;  // the token list, shared by the instances of one file
  int32_t token_count;   // entries of the list (its capacity), not tokens read
  uint8_t error_flag;    // 1: never runs again until it is tokenized anew
  int16_t owner;         // creature 0-129, object 0-299, zone number; -1 dialogue
  char num_var_names[script_num_var_count][script_var_name_length];
  int16_t num_var_values[script_num_var_count];
  char loc_var_names[script_loc_var_count][script_var_name_length];
  location loc_var_values[script_loc_var_count];
  char string_var_names[script_string_var_count][script_var_name_length];
  char* string_var_texts[script_string_var_count];  // owned by the instance
  const char* literals[script_literal_count];       // owned by the token list
  script_program* program;                          // what `tokens` belongs to
};

void construct_ai_script(ai_script& script);
// Empties an instance for tokenizing: literals, string texts (with their
// names) and the token list go; names, kind, owner and number and location
// variables stay.
void free_ai_script_data(ai_script& script);
void destroy_ai_script(ai_script& script);
ai_script* new_ai_script();
void delete_ai_script(ai_script* script);

// The text of string variable `slot`: the empty text when it has none.
const char* string_var_text(const ai_script& script, int slot);
// The text of literal `slot`: the empty text when the slot is unused.
const char* literal_text(const ai_script& script, int slot);

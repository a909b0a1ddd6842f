// Procedure calls: the arguments of one call checked against the
// procedure's signature, then the procedure performed.
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "script/script_instance.h"

constexpr int max_procedure_arguments = 5;

enum procedure_argument_kind : int16_t {
  argument_none = -1,
  argument_number = 0,
  argument_location = 1,
  argument_literal = 2,
  argument_string_var = 3,
};

// The arguments of one call, kept by the caller: a procedure that makes
// another script run (a creature it kills runs its death state) leaves them
// untouched.
struct procedure_arguments {
  int16_t proc_arg_kinds[max_procedure_arguments];
  int16_t proc_arg_values[max_procedure_arguments];
  location proc_arg_locations[max_procedure_arguments];
  procedure_arguments() {
    for (int i = 0; i < max_procedure_arguments; ++i) {
      proc_arg_kinds[i] = argument_none;
      proc_arg_values[i] = 0;
      proc_arg_locations[i] = location{};
    }
  }
};

// Set by `end`; starting a conversation clears it, and a talk node's code
// that sets it ends the conversation.
extern char talk_end_requested;

// True (1) when the current run of the instance stops here.
bool run_procedure(ai_script& script, int row, int32_t line, const procedure_arguments& arguments);

// The text of a string argument: a literal or a string variable of the script.
const char* argument_text(const ai_script& script, const procedure_arguments& arguments, int i);

// The script procedures that open talk, shop, inventory and choice windows,
// show and hide the lines of the current talk node and set its portrait.
#pragma once
#include <cstdint>

#include "script/procedures.h"
#include "script/script_instance.h"

// Performs procedure `row` when it is one of these; false for any other row.
// `stop` is set when the run ends here (every opener ends it), `error` when
// the call fails the procedure call rules. A dialogue-only procedure outside a
// dialogue script prints its own error line and stops.
bool run_dialogue_procedure(ai_script& script, int row, int32_t line, const procedure_arguments& arguments,
                            bool& error, bool& stop);

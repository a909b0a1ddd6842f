// The statement interpreter: states of zone, creature and object scripts run
// from the token list until their break, a procedure that ends the run, or
// an error, with at most 30,001 steps in one run.
#pragma once
#include <cstdint>

#include "script/script_instance.h"

constexpr int32_t max_steps_per_run = 30001;

// Token navigation. Positions past the list read as its end.
bool token_has_type(const ai_script& script, int32_t position, int type);
bool token_has_value(const ai_script& script, int32_t position, int value);
bool token_is(const ai_script& script, int32_t position, int type, int value);
// First position with the type and, when value is 0 or more, that value; -1 none.
int32_t find_token(const ai_script& script, int type, int value);
int32_t find_token_from(const ai_script& script, int32_t start, int type, int value);
int32_t find_token_backward(const ai_script& script, int32_t start, int type, int value);
// The first ";" at or after start when no "{" comes first; after a "{", the
// position where the braces balance again; -1 when none.
int32_t find_statement_end(const ai_script& script, int32_t start);
// The position after the whole statement that starts at `start`, an "if"
// with its "else" part included, so an "else" belongs to the nearest "if".
int32_t skip_statement(const ai_script& script, int32_t start);
int32_t find_matching_bracket(const ai_script& script, int32_t position);
// The "if", "while" or "else" that owns the block ended by the "}" at
// `position`; -1 after an error (printed, error flag set).
int32_t find_block_owner(ai_script& script, int32_t position);
bool expect_semicolon(ai_script& script, int32_t position);
// Position of the first statement of the state; -1 when it is missing or
// after an error.
int32_t find_state(ai_script& script, int16_t state);

// True when the run ended at a break or at a procedure that ends it.
bool execute_statements(ai_script& script, int32_t start);

void run_zone_script(ai_script& script);
void run_creature_script(ai_script& script);
void run_object_script(ai_script& script);
// The creature script's first run, when its instance is created.
void start_creature_script(ai_script& script);

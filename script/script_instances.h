// The script instances of the current zone: one per creature and object that
// has a script, the zone's and the zone dialogue's. A slot without an
// instance holds none.
#pragma once

#include "core/objects.h"
#include "creatures/creature_record.h"
#include "script/script_instance.h"

extern ai_script* creature_ais[creature_count];
extern ai_script* object_ais[object_count];
extern ai_script* zone_ai;
extern ai_script* zone_dialogue_ai;

// Empties the creature and object slots without deleting anything (start-up).
void clear_script_instance_tables();
// Deletes every instance of the four tables and empties the slots.
void free_all_ais();
// For an instance restored from a saved game: its pointer slots hold nothing
// of this run, so they are set to none unreleased, and the token list and
// literals are built again from the current file; the saved variables,
// owner and file name stay, string variables have no text.
bool retokenize_ai_script(ai_script& script);

// The script instances of the current zone: one per creature and object that
// has a script, the zone's and the zone dialogue's. A slot without an
// instance holds none.
#pragma once
#include <cstdint>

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

// Each creator replaces the slot's instance: none when the owner has no
// script, otherwise a new one tokenized from "<script name>.txt", owned, run
// once in state 0 and left in state 2 unless its first run chose another.
void create_zone_ai();
void create_creature_ai(int16_t creature);
void create_object_ai(int16_t object);

// The regular runs on the game's timers and turns.
void run_zone_ai();
void run_creature_ai(int16_t creature);
void run_object_ai(int16_t object);

// One run in the given state for an event; the owner's state goes back
// afterwards unless the script chose a new one. False when there is nothing
// to run or the script lacks the state, so the caller handles the event.
bool run_zone_ai_state(int16_t state);
bool run_creature_ai_state(int16_t creature, int16_t state);
bool run_object_ai_state(int16_t object, int16_t state);

// Deletes the instance of an emptied creature slot; while that instance is
// running, once its run returns.
void release_creature_ai(int16_t creature);
// Exchanges the instances of two creature slots with their owners and their
// running marks, so a script whose creature moves while it runs is still
// known to be running where it now stands.
void swap_creature_ais(int16_t a, int16_t b);
// For an instance restored from a saved game: its pointer slots hold nothing
// of this run, so they are set to none unreleased, and the token list and
// literals are built again from the current file; the saved variables,
// owner and file name stay, string variables take their declared texts again.
bool retokenize_ai_script(ai_script& script);

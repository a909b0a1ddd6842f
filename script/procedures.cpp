/*
 * Performs one procedure call of a running script. The argument kinds are checked against the
 * row's signature, then the row is handled here or offered to the dialogue, creature, object,
 * party and world handlers in turn until one takes it. Handlers report failure through a shared
 * error flag, which becomes a single script_error line at the end. A true return ends the script's
 * current run, and a failed call does so as well.
 */
#include "script/procedures.h"

#include <cstdio>

#include "core/objects.h"
#include "core/party.h"
#include "core/timers.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "script/creature_procedures.h"
#include "script/dialogue_procedures.h"
#include "script/object_procedures.h"
#include "script/party_procedures.h"
#include "script/script_messages.h"
#include "script/vocabulary.h"
#include "script/world_procedures.h"
#include "ui/message_area.h"

char talk_end_requested = 0;

namespace {

constexpr int procedure_rows = 149;

// All the argument places are compared, unused ones included, so a call with too many arguments
// fails just like one with too few. A wanted kind of 2 takes either a literal or a string
// variable; other kinds must match exactly.
bool signature_matches(int row, const procedure_arguments& a) {
  for (int i = 0; i < max_procedure_arguments; ++i) {
    int wanted = procedure_signatures[row][i];
    int given = a.proc_arg_kinds[i];
    bool ok = wanted == -1 ? given == argument_none
              : wanted == 2 ? (given == argument_literal || given == argument_string_var)
                            : given == wanted;
    if (!ok) return false;
  }
  return true;
}

// Answers whether the state was set (which ends the run).
bool set_state(ai_script& s, int16_t state, bool& error) {
  // A low state prints a message but is not reported as an error, so the script runs on in its old
  // state.
  if (state < 2) {
    script_print("Error: Can't use set_state with value below 2.", 1);
    return false;
  }
  switch (s.script_kind) {
    case script_kind_zone: party.zone_script_state = state; return true;
    case script_kind_creature:
      // Leaving the switch leads to the error below; only an owner outside its table gets there.
      if (s.owner < 0 || s.owner >= creature_count) break;
      creatures[s.owner].script_state = state;
      return true;
    case script_kind_object:
      if (s.owner < 0 || s.owner >= object_count) break;
      objects[s.owner].script_state = state;
      return true;
    default: return false;  // a dialogue script has no state of its own
  }
  error = true;
  return false;
}

}  // namespace

// Gives the empty text, not null, for a number, a location or a place out of range. That lets the
// default case pass the first argument's text to handlers without knowing its kind.
const char* argument_text(const ai_script& s, const procedure_arguments& a, int i) {
  if (i < 0 || i >= max_procedure_arguments) return "";
  if (a.proc_arg_kinds[i] == argument_literal) return literal_text(s, a.proc_arg_values[i]);
  if (a.proc_arg_kinds[i] == argument_string_var) return string_var_text(s, a.proc_arg_values[i]);
  return "";
}

bool run_procedure(ai_script& s, int row, int32_t line, const procedure_arguments& arguments) {
  // With no main character the run ends quietly, before any procedure can touch the party.
  if (get_main_character() < 0) return true;
  // The row range is tested first because signature_matches uses the row as an index into the
  // signature table.
  if (row < 0 || row >= procedure_rows || !signature_matches(row, arguments)) {
    script_error(s, " Error: Wrong number/type of procedure parameters in line ", line, ".", 0);
    return true;
  }
  // Read before anything that could run another script.
  const procedure_arguments a = arguments;
  const int16_t* v = a.proc_arg_values;
  char text[640];
  bool error = false;
  bool stop = false;
  // Noted before the call, so the check at the end reacts only to a creature lost during this
  // procedure and not to one that was already gone.
  const bool owner_was_there = s.script_kind == script_kind_creature && char_ok(s.owner);
  switch (row) {
    case 0:
      // A negative value prints the label without a number.
      if (v[0] < 0)
        std::snprintf(text, sizeof text, "Debug Value: ");
      else
        std::snprintf(text, sizeof text, "Debug Value: %d", v[0]);
      print_line(text, message_debug);
      break;
    case 1: print_debug_nums(v[0], v[1], v[2], 0); break;
    case 2: print_line(argument_text(s, a, 0), message_ordinary); break;
    case 3: print_line(argument_text(s, a, 0), v[1]); break;
    case 4:
      std::snprintf(text, sizeof text, "Debug location: %d %d", static_cast<int>(a.proc_arg_locations[0].x),
                    static_cast<int>(a.proc_arg_locations[0].y));
      print_line(text, message_debug);
      break;
    case 5:
      talk_end_requested = 1;
      stop = true;
      break;
    case 10: stop = set_state(s, v[0], error); break;
    case 42:
    case 60:
      // A bad flag stops the script like any other error: one line, not one a tick.
      if (!sdf_in_range(v[0], v[1])) {
        script_error(s, " Error: Bad SDF parameters in line ", line, ".", 0);
        return true;
      }
      // Flags keep the low eight bits of the value, so 256 is stored as 0 and 300 as 44.
      set_sdf(v[0], v[1], static_cast<int16_t>(v[2] & 0xff));
      break;
    case 55: script_pause(v[0]); break;
    case 85: activate_hidden_group(v[0]); break;
    case 102: make_zone_hostile(); break;
    case 81:
    case 82:
      // The line is text, number, text. Two literals of 254 characters and a number fit in the
      // buffer; longer string variables are cut at its end.
      std::snprintf(text, sizeof text, "%s%d%s", argument_text(s, a, 0), v[1], argument_text(s, a, 2));
      print_line(text, row == 81 ? message_ordinary : v[3]);
      break;
    case 117: {
      int who = v[0] == -1 ? s.owner : v[0];
      if (who < 0 || who >= creature_count) {
        error = true;
        break;
      }
      // The precision stops the read inside the name field, even if the name fills it with no zero
      // at the end.
      std::snprintf(text, sizeof text, "%.*s %s", static_cast<int>(sizeof creatures[who].name - 1),
                    creatures[who].name, argument_text(s, a, 1));
      print_line(text, message_notice);
      break;
    }
    default:
      // This is the only handler given stop, so a dialogue procedure can end the run without
      // raising an error. The order matters only in that each handler must answer false for rows
      // it does not take.
      if (run_dialogue_procedure(s, row, line, a, error, stop)) break;
      if (run_creature_procedure(s, row, a, error)) break;
      if (!run_object_procedure(s, row, v, argument_text(s, a, 0), error) && !run_party_procedure(s, row, v, error) &&
          !run_world_procedure(s, row, v, argument_text(s, a, 0), error)) {
        error = true;  // rows that no name reaches
      }
      break;
  }
  // A script whose own creature was killed, erased or dismissed has nothing
  // left to act for: its run ends here.
  if (owner_was_there && !char_ok(s.owner)) stop = true;
  // Tested last, so an error from any handler is reported once and ends the run whatever stop
  // says.
  if (error) {
    script_error(s, " Error: Procedure call error in line ", line, ".", 0);
    return true;
  }
  return stop;
}

#include "script/script_instances.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "core/modes.h"
#include "core/party.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/creature_table.h"
#include "draw/fonts.h"
#include "script/interpreter.h"
#include "script/tokenizer.h"
#include "ui/message_area.h"

ai_script* creature_ais[creature_count];
ai_script* object_ais[object_count];
ai_script* zone_ai = nullptr;
ai_script* zone_dialogue_ai = nullptr;

namespace {

constexpr int16_t init_state = 0;
constexpr int16_t exit_or_dead_state = 1;
constexpr int16_t start_state = 2;
constexpr int32_t creature_acting_distance = 4096;  // map units, 16 tiles
constexpr int32_t object_acting_distance = 3072;    // 12 tiles
constexpr int zone_script_cut = 11;
constexpr int thing_script_cut = 12;

int32_t party_distance(const location& point) { return distance_to_nearest_party_member(point.x, point.y); }

void replace_instance(ai_script*& slot) {
  delete_ai_script(slot);
  slot = nullptr;
}

// A new instance for the slot, tokenized from "<name>.txt"; null after the
// message when none can be had. A failed tokenizing still keeps the instance:
// it disables itself on its first run.
ai_script* new_instance(ai_script*& slot, const char* name, int16_t kind, const char* failure) {
  ai_script* ai = new_ai_script();
  if (!ai) {
    print_line(failure, message_warning);
    return nullptr;
  }
  char file_name[64];
  std::snprintf(file_name, sizeof file_name, "%s.txt", name);
  tokenize_script(*ai, kind, file_name);
  slot = ai;
  return ai;
}

// Runs the instance once in `state` through the owner's state field.
// A disabled instance stays silent: it is not even searched for the state.
// owner_state() names the owner's state field, read again after the run: a
// creature may have moved to another slot meanwhile.
template <typename state_field, typename runner>
bool run_in_state(ai_script& ai, state_field owner_state, int16_t state, runner run) {
  if (ai.error_flag || find_state(ai, state) < 0) return false;
  int16_t remembered = owner_state();
  owner_state() = state;
  run(ai);
  if (owner_state() == state) owner_state() = remembered;
  return true;
}

// A creature script's run can reach another creature's (a death runs the dead
// state) and so on: the nesting stops this deep. An instance whose slot was
// emptied while it ran is deleted once its run returns.
constexpr int creature_run_depth_limit = 8;
int creature_run_depth = 0;
int16_t creature_ai_running[creature_count];
bool creature_ai_release_pending[creature_count];

// n follows the instance when its creature moves to another slot while the
// script runs (a companion that joins the party).
template <typename F>
bool run_guarded(int16_t& n, F run) {
  if (creature_run_depth >= creature_run_depth_limit) return false;
  ai_script* const ai = creature_ais[n];
  creature_run_depth++;
  creature_ai_running[n]++;
  run();
  if (ai && creature_ais[n] != ai)
    for (int16_t m = 0; m < creature_count; ++m)
      if (creature_ais[m] == ai) n = m;
  creature_ai_running[n]--;
  creature_run_depth--;
  if (creature_ai_running[n] == 0 && creature_ai_release_pending[n]) {
    creature_ai_release_pending[n] = false;
    replace_instance(creature_ais[n]);
  }
  return true;
}

bool object_stopped(int16_t n) {
  return n < 0 || n >= object_count || objects[n].object_type < 0 || objects[n].broken > 0 || !object_ais[n];
}

}  // namespace

void clear_script_instance_tables() {
  for (ai_script*& ai : creature_ais) ai = nullptr;
  for (ai_script*& ai : object_ais) ai = nullptr;
}

void free_all_ais() {
  for (ai_script*& ai : creature_ais) replace_instance(ai);
  for (ai_script*& ai : object_ais) replace_instance(ai);
  replace_instance(zone_ai);
  replace_instance(zone_dialogue_ai);
}

void create_zone_ai() {
  replace_instance(zone_ai);
  if (strings_equal(loaded_zone.script_name, "NullZoneSc")) return;
  char failure[96];
  std::snprintf(failure, sizeof failure, "Error: Couldn't create an AI for zone. Script: %.*s",
                static_cast<int>(sizeof loaded_zone.script_name), loaded_zone.script_name);
  loaded_zone.script_name[zone_script_cut] = 0;
  ai_script* ai = new_instance(zone_ai, loaded_zone.script_name, script_kind_zone, failure);
  if (!ai) return;
  ai->owner = party.current_zone_num;
  party.zone_script_state = init_state;
  run_zone_script(*ai);
  if (party.zone_script_state == init_state) party.zone_script_state = start_state;
}

void create_creature_ai(int16_t n) {
  if (n < 0 || n >= creature_count) return;
  replace_instance(creature_ais[n]);
  creature_record& c = creatures[n];
  if (!char_ok(n) || c.script_name[0] == 0) return;
  c.script_name[thing_script_cut] = 0;
  char failure[64];
  std::snprintf(failure, sizeof failure, "Error: Couldn't create an AI for creature %d!", n);
  ai_script* ai = new_instance(creature_ais[n], c.script_name, script_kind_creature, failure);
  if (!ai) return;
  ai->owner = n;
  c.script_state = init_state;
  int16_t slot = n;
  run_guarded(slot, [ai] { start_creature_script(*ai); });
  if (creatures[slot].script_state == init_state) creatures[slot].script_state = start_state;
}

void create_object_ai(int16_t n) {
  if (n < 0 || n >= object_count) return;
  replace_instance(object_ais[n]);
  object_record& o = objects[n];
  if (o.object_type < 0 || o.script_name[0] == 0) return;
  char failure[64];
  std::snprintf(failure, sizeof failure, "Error: Couldn't create an AI for object %d!", n);
  // The name fills all 12 bytes at most; the byte after it ends it.
  char name[thing_script_cut + 1];
  std::memcpy(name, o.script_name, thing_script_cut);
  name[thing_script_cut] = 0;
  o.unused_80 = static_cast<int16_t>(o.unused_80 & ~0xff);
  ai_script* ai = new_instance(object_ais[n], name, script_kind_object, failure);
  if (!ai) return;
  ai->owner = n;
  o.script_state = init_state;
  run_object_script(*ai);
  if (o.script_state == init_state) o.script_state = start_state;
}

void run_zone_ai() {
  if (zone_ai) run_zone_script(*zone_ai);
}

void run_creature_ai(int16_t n) {
  if (n < 0 || n >= creature_count || !char_ok(n) || !creature_ais[n]) return;
  if (creatures[n].act_at_dist == 0 && party_distance(creatures[n].position.point) > creature_acting_distance)
    return;
  ai_script* const ai = creature_ais[n];
  run_guarded(n, [ai] { run_creature_script(*ai); });
  creatures[n].last_attacker = -1;
  creatures[n].script_message = -1;
}

void run_object_ai(int16_t n) {
  if (object_stopped(n)) return;
  object_record& o = objects[n];
  if (o.act_at_dist == 0 && party_distance(o.map_position.point) > object_acting_distance) return;
  run_object_script(*object_ais[n]);
  o.script_message = -1;
}

bool run_zone_ai_state(int16_t state) {
  if (!zone_ai) return false;
  return run_in_state(*zone_ai, []() -> int16_t& { return party.zone_script_state; }, state, run_zone_script);
}

bool run_creature_ai_state(int16_t n, int16_t state) {
  if (n < 0 || n >= creature_count || !creature_ais[n] || !char_ok(n)) return false;
  if (state != exit_or_dead_state && talking()) return false;
  bool ran = false;
  ai_script* const ai = creature_ais[n];
  // The instance's owner follows its creature from slot to slot.
  auto state_field = [ai]() -> int16_t& { return creatures[ai->owner].script_state; };
  run_guarded(n, [&] { ran = run_in_state(*ai, state_field, state, run_creature_script); });
  return ran;
}

void release_creature_ai(int16_t n) {
  if (n < 0 || n >= creature_count) return;
  if (creature_ai_running[n] > 0)
    creature_ai_release_pending[n] = true;
  else
    replace_instance(creature_ais[n]);
}

void swap_creature_ais(int16_t a, int16_t b) {
  if (a < 0 || a >= creature_count || b < 0 || b >= creature_count || a == b) return;
  std::swap(creature_ais[a], creature_ais[b]);
  std::swap(creature_ai_running[a], creature_ai_running[b]);
  std::swap(creature_ai_release_pending[a], creature_ai_release_pending[b]);
  if (creature_ais[a]) creature_ais[a]->owner = a;
  if (creature_ais[b]) creature_ais[b]->owner = b;
}

bool run_object_ai_state(int16_t n, int16_t state) {
  if (object_stopped(n)) return false;
  return run_in_state(*object_ais[n], [n]() -> int16_t& { return objects[n].script_state; }, state,
                      run_object_script);
}

bool retokenize_ai_script(ai_script& script) {
  script.tokens = nullptr;
  script.program = nullptr;
  for (const char*& literal : script.literals) literal = nullptr;
  for (char*& text : script.string_var_texts) text = nullptr;
  char file_name[script_file_name_length];
  std::memcpy(file_name, script.file_name, sizeof file_name);
  file_name[script_file_name_length - 1] = 0;
  return tokenize_script(script, script.script_kind, file_name);
}

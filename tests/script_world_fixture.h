// A small world for running scripts in tests: a main character in party
// slot 0, a creature in slot 8 and an object in slot 3, flags cleared.
#pragma once
#include <string>
#include <vector>

#include "core/objects.h"
#include "core/party.h"
#include "creatures/creature_record.h"
#include "script/interpreter.h"
#include "script/script_instance.h"
#include "script/tokenizer.h"
#include "script_test_support.h"

namespace script_test {

inline void set_up_world() {
  party = party_record{};
  for (creature_record& c : creatures) c = creature_record{};
  for (object_record& o : objects) reset_object(o);
  creatures[0].type = 0;
  creatures[0].attitude = 0;
  std::snprintf(creatures[0].name, sizeof creatures[0].name, "Avra");
  creatures[8].type = 3;
  creatures[8].attitude = 10;
  std::snprintf(creatures[8].name, sizeof creatures[8].name, "Rat");
  creatures[8].position.tile = location{5, 6};
  objects[3].object_type = 1;
  reset_messages();
}

// One instance tokenized from a text, owned by the test.
struct loaded_script {
  ai_script script;
  bool ok;
  loaded_script(const std::string& text, int16_t kind, int16_t owner = 0) {
    construct_ai_script(script);
    ok = tokenize_script_text(script, kind, "test.txt", text.data(), static_cast<int32_t>(text.size()));
    script.owner = owner;
  }
  ~loaded_script() { destroy_ai_script(script); }
};

// Runs the script as its kind's runner does, `runs` times over.
inline void run_script(ai_script& s, int runs = 1) {
  for (int i = 0; i < runs; ++i) {
    if (s.script_kind == script_kind_zone) run_zone_script(s);
    else if (s.script_kind == script_kind_creature) run_creature_script(s);
    else if (s.script_kind == script_kind_object) run_object_script(s);
  }
}

}  // namespace script_test

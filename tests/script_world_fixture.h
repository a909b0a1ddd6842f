// Script tests on the fixture world of script_fixture_world.h.
#pragma once
#include <string>
#include <vector>

#include "core/objects.h"
#include "core/party.h"
#include "creatures/creature_record.h"
#include "script/interpreter.h"
#include "script/script_instance.h"
#include "script/tokenizer.h"
#include "script_fixture_world.h"
#include "script_test_support.h"

namespace script_test {

inline void set_up_world() {
  script_world::set_up();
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

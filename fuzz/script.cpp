// Script texts on arbitrary bytes: the first byte picks the kind (0-4) and,
// from 5 on, runs in combat rather than exploring; the rest is tokenized as
// that kind, and every state of a zone, creature or object script is run
// against a small world. Each run must end, and
// nothing may be read or written out of bounds.
#include <cstddef>
#include <cstdint>

#include "core/main_loop.h"
#include "core/objects.h"
#include "core/party.h"
#include "creatures/creature_record.h"
#include "platform/headless.h"
#include "script/interpreter.h"
#include "script/script_instance.h"
#include "script/tokenizer.h"
#include "script/vocabulary.h"
#include "tests/script_fixture_world.h"
#include "ui/message_area.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 16) return 0;
  // pause() waits on the virtual clock, which moves on as it is read.
  ptk_select_headless(true);
  const int16_t kind = static_cast<int16_t>(data[0] % 5);
  ai_script* script = new_ai_script();
  if (!script) return 0;
  script_world::set_up();
  // Some procedures act only in combat (action points, turns, fidgeting).
  screen_mode = (data[0] / 5) % 2 ? 15 : 10;
  if (tokenize_script_text(*script, kind, "fuzz.txt", reinterpret_cast<const char*>(data + 1),
                           static_cast<int32_t>(size - 1)) &&
      kind >= script_kind_creature) {
    script->owner = kind == script_kind_creature ? 8 : kind == script_kind_object ? 3 : 0;
    for (int32_t i = 0; i + 1 < script->token_count; ++i) {
      const script_token& t = script->tokens[i];
      if (t.type != token_block_keyword || t.value != block_beginstate) continue;
      int16_t state = script->tokens[i + 1].value;
      script->error_flag = 0;
      if (kind == script_kind_zone) {
        party.zone_script_state = state;
        run_zone_script(*script);
      } else if (kind == script_kind_creature) {
        creatures[8].script_state = state;
        run_creature_script(*script);
      } else {
        objects[3].script_state = state;
        run_object_script(*script);
      }
    }
  }
  delete_ai_script(script);
  clear_message_area();
  return 0;
}

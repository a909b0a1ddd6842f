// The scenario data parser on arbitrary bytes: tokenized as a data script,
// then walked into the library, which must never be written out of bounds.
#include <cstddef>
#include <cstdint>

#include "core/scenario_library.h"
#include "script/data_scripts.h"
#include "script/script_instance.h"
#include "script/tokenizer.h"
#include "ui/message_area.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  ai_script* script = new_ai_script();
  if (script == nullptr) return 0;
  tokenize_script_text(*script, script_kind_data, "kv5fuzz.txt", reinterpret_cast<const char*>(data),
                       int32_t(size));
  parse_scenario_data(script);
  delete_ai_script(script);
  clear_message_area();
  return 0;
}

#include "script/script_instances.h"

#include <cstring>

#include "script/tokenizer.h"

ai_script* creature_ais[creature_count];
ai_script* object_ais[object_count];
ai_script* zone_ai = nullptr;
ai_script* zone_dialogue_ai = nullptr;

void clear_script_instance_tables() {
  for (ai_script*& ai : creature_ais) ai = nullptr;
  for (ai_script*& ai : object_ais) ai = nullptr;
}

void free_all_ais() {
  for (ai_script*& ai : creature_ais) {
    delete_ai_script(ai);
    ai = nullptr;
  }
  for (ai_script*& ai : object_ais) {
    delete_ai_script(ai);
    ai = nullptr;
  }
  delete_ai_script(zone_ai);
  zone_ai = nullptr;
  delete_ai_script(zone_dialogue_ai);
  zone_dialogue_ai = nullptr;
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

/*
 * Builds, empties and deletes script instances, and looks up their texts. An instance owns its
 * string variable texts and frees them, but its tokens and literals belong to its program, so
 * those pointers are only cleared when the program is released. Construction must come before
 * anything else, because emptying an instance reads its text pointers.
 */
#include "script/script_instance.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "script/script_program.h"

void construct_ai_script(ai_script& script) {
  script.file_name[0] = 0;
  script.script_kind = script_kind_none;
  script.tokens = nullptr;
  script.token_count = 0;
  script.error_flag = 0;
  script.owner = 0;
  std::memset(script.num_var_names, 0, sizeof script.num_var_names);
  std::memset(script.num_var_values, 0, sizeof script.num_var_values);
  std::memset(script.loc_var_names, 0, sizeof script.loc_var_names);
  for (location& l : script.loc_var_values) l = location{};
  std::memset(script.string_var_names, 0, sizeof script.string_var_names);
  for (char*& text : script.string_var_texts) text = nullptr;
  for (const char*& text : script.literals) text = nullptr;
  script.program = nullptr;
}

void free_ai_script_data(ai_script& script) {
  for (const char*& text : script.literals) text = nullptr;
  // The program may go away with this release, so no literal or token pointer may be used after
  // it.
  release_program(script.program);
  script.program = nullptr;
  script.tokens = nullptr;
  for (int i = 0; i < script_string_var_count; ++i) {
    if (!script.string_var_texts[i]) continue;
    // Texts are released with free, so whoever sets one must allocate it with malloc or its kin,
    // not with new.
    std::free(script.string_var_texts[i]);
    script.string_var_texts[i] = nullptr;
    script.string_var_names[i][0] = 0;
  }
  script.error_flag = 0;
}

void destroy_ai_script(ai_script& script) { free_ai_script_data(script); }

ai_script* new_ai_script() {
  // Running out of memory gives null rather than an exception, so callers must test the result.
  ai_script* script = new (std::nothrow) ai_script;
  if (script) construct_ai_script(*script);
  return script;
}

void delete_ai_script(ai_script* script) {
  if (!script) return;
  destroy_ai_script(*script);
  delete script;
}

const char* string_var_text(const ai_script& script, int slot) {
  if (slot < 0 || slot >= script_string_var_count || !script.string_var_texts[slot]) return "";
  return script.string_var_texts[slot];
}

const char* literal_text(const ai_script& script, int slot) {
  if (slot < 0 || slot >= script_literal_count || !script.literals[slot]) return "";
  return script.literals[slot];
}

/*
 * Turns script instances into the fixed records of a saved game and back. Writing starts from a
 * blank record and fills in the fields that have a meaning outside memory, so the pointer slots
 * stay zero. Reading cleans a copy of the record first and only then fills the instance, which
 * afterwards has names and values but nothing to run.
 */
#include "script/script_instance_file.h"

#include <cstring>

#include "script/script_instance.h"

void sanitize_ai_script_file_record(ai_script_file_record& record) {
  record.tokens_slot = 0;
  std::memset(record.string_var_text_slots, 0, sizeof record.string_var_text_slots);
  std::memset(record.literal_slots, 0, sizeof record.literal_slots);
  // The last byte of each name is forced to zero, so a name that fills all 20 bytes is cut to 19
  // characters and later text reads stop inside the field.
  record.file_name[script_file_name_length - 1] = 0;
  for (auto& name : record.num_var_names) name[script_var_name_length - 1] = 0;
  for (auto& name : record.loc_var_names) name[script_var_name_length - 1] = 0;
  for (auto& name : record.string_var_names) name[script_var_name_length - 1] = 0;
  // Any nonzero flag counts as set: 7 is read as 1.
  if (record.error_flag > 1) record.error_flag = 1;
}

void ai_script_to_file_record(const ai_script& script, ai_script_file_record& record) {
  record = ai_script_file_record();
  // Only the name: the bytes after its end were never set.
  const void* end = std::memchr(script.file_name, 0, sizeof record.file_name - 1);
  size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - script.file_name)
                      : sizeof record.file_name - 1;
  std::memcpy(record.file_name, script.file_name, length);
  record.script_kind = script.script_kind;
  record.token_count = static_cast<int16_t>(script.token_count);
  record.error_flag = script.error_flag;
  record.owner = script.owner;
  std::memcpy(record.num_var_names, script.num_var_names, sizeof record.num_var_names);
  std::memcpy(record.num_var_values, script.num_var_values, sizeof record.num_var_values);
  std::memcpy(record.loc_var_names, script.loc_var_names, sizeof record.loc_var_names);
  for (int i = 0; i < script_loc_var_count; i++) record.loc_var_values[i] = script.loc_var_values[i];
  std::memcpy(record.string_var_names, script.string_var_names, sizeof record.string_var_names);
}

void ai_script_from_file_record(const ai_script_file_record& saved, ai_script& script) {
  // The saved record is const, so the cleaning is done on a copy and the caller's record stays as
  // it was read.
  ai_script_file_record record = saved;
  sanitize_ai_script_file_record(record);
  std::memcpy(script.file_name, record.file_name, sizeof script.file_name);
  script.script_kind = record.script_kind;
  script.tokens = nullptr;
  script.token_count = record.token_count;
  script.error_flag = record.error_flag;
  script.owner = record.owner;
  std::memcpy(script.num_var_names, record.num_var_names, sizeof script.num_var_names);
  std::memcpy(script.num_var_values, record.num_var_values, sizeof script.num_var_values);
  std::memcpy(script.loc_var_names, record.loc_var_names, sizeof script.loc_var_names);
  for (int i = 0; i < script_loc_var_count; i++) script.loc_var_values[i] = record.loc_var_values[i];
  // The names come back without their texts, so string_var_text answers with the empty text for
  // these slots until they are set again.
  std::memcpy(script.string_var_names, record.string_var_names, sizeof script.string_var_names);
  // The pointers are overwritten, not freed. An instance that still held texts or a program would
  // lose track of them, so empty it first.
  for (char*& text : script.string_var_texts) text = nullptr;
  for (const char*& text : script.literals) text = nullptr;
  script.program = nullptr;
}

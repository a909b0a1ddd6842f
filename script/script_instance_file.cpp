#include "script/script_instance_file.h"

#include <cstring>

void sanitize_ai_script_file_record(ai_script_file_record& record) {
  record.tokens_slot = 0;
  std::memset(record.string_var_text_slots, 0, sizeof record.string_var_text_slots);
  std::memset(record.literal_slots, 0, sizeof record.literal_slots);
  record.file_name[script_file_name_length - 1] = 0;
  for (auto& name : record.num_var_names) name[script_var_name_length - 1] = 0;
  for (auto& name : record.loc_var_names) name[script_var_name_length - 1] = 0;
  for (auto& name : record.string_var_names) name[script_var_name_length - 1] = 0;
  if (record.error_flag > 1) record.error_flag = 1;
}

#include <gtest/gtest.h>

#include <cstring>

#include "script/script_instances.h"
#include "script/tokenizer.h"
#include "script_test_support.h"

namespace {

TEST(script_instances, freeing_all_empties_every_table) {
  script_test::scratch_folder folder;
  folder.write("rat.txt", "begincreaturescript; body; beginstate 0; break;");
  clear_script_instance_tables();
  for (int n : {8, 9}) {
    creature_ais[n] = new_ai_script();
    ASSERT_TRUE(tokenize_script(*creature_ais[n], script_kind_creature, "rat.txt"));
  }
  object_ais[4] = new_ai_script();
  zone_ai = new_ai_script();
  EXPECT_EQ(shared_token_list_count(), 1);
  free_all_ais();
  EXPECT_EQ(creature_ais[8], nullptr);
  EXPECT_EQ(object_ais[4], nullptr);
  EXPECT_EQ(zone_ai, nullptr);
  EXPECT_EQ(shared_token_list_count(), 0);
}

TEST(script_instances, a_restored_instance_keeps_its_saved_variables) {
  script_test::scratch_folder folder;
  folder.write("door.txt", "beginobjectscript; short opened = 0; string label = \"Door\"; body; print_str(\"x\");");
  ai_script saved;
  construct_ai_script(saved);
  ASSERT_TRUE(tokenize_script(saved, script_kind_object, "door.txt"));
  saved.num_var_values[0] = 7;
  saved.owner = 12;
  // What loading leaves: the saved fields over a new instance, the pointer
  // slots holding values of another run.
  ai_script restored;
  construct_ai_script(restored);
  std::memcpy(restored.file_name, saved.file_name, sizeof restored.file_name);
  restored.script_kind = saved.script_kind;
  restored.owner = saved.owner;
  std::memcpy(restored.num_var_names, saved.num_var_names, sizeof restored.num_var_names);
  std::memcpy(restored.num_var_values, saved.num_var_values, sizeof restored.num_var_values);
  std::memcpy(restored.string_var_names, saved.string_var_names, sizeof restored.string_var_names);
  restored.error_flag = 1;
  ASSERT_TRUE(retokenize_ai_script(restored));
  EXPECT_EQ(restored.num_var_values[0], 7);
  EXPECT_EQ(restored.owner, 12);
  EXPECT_EQ(restored.error_flag, 0);
  EXPECT_STREQ(string_var_text(restored, 0), "");
  EXPECT_STREQ(literal_text(restored, 0), "Door");  // the first value of a known string is a literal
  EXPECT_STREQ(literal_text(restored, 1), "x");
  destroy_ai_script(restored);
  destroy_ai_script(saved);
}

}  // namespace

// The saved image of a script instance and its conversion from and to the
// instance in memory.
#include <gtest/gtest.h>

#include <cstring>

#include "script/script_instance.h"
#include "script/script_instance_file.h"

// Carries a script instance into its fixed-layout saved record and back again, and checks both
// directions of the conversion. The first test converts over a record full of junk, reads single
// bytes at fixed offsets, then loads the same record into a fresh script. The second loads a
// record that is junk nearly throughout and expects bounded names and null pointers.
TEST(RecordsScriptFile, SavedImageKeepsTheVariablesAndZeroesThePointers) {
  ai_script* live = new_ai_script();
  ASSERT_NE(live, nullptr);
  std::strcpy(live->file_name, "guarddlg.txt");
  live->script_kind = script_kind_dialogue;
  live->token_count = 345;
  live->error_flag = 1;
  live->owner = -1;
  std::strcpy(live->num_var_names[3], "count");
  live->num_var_values[3] = -42;
  std::strcpy(live->loc_var_names[9], "home");
  live->loc_var_values[9] = {4096, 8192};
  std::strcpy(live->string_var_names[0], "greeting");
  static const char literal[] = "Hello";
  live->literals[7] = literal;
  live->tokens = reinterpret_cast<script_token*>(live);

  static ai_script_file_record saved;
  // The junk fill shows that the conversion writes these bytes itself; on a zeroed record a
  // skipped pointer slot would pass unseen.
  std::memset(static_cast<void*>(&saved), 0xAB, sizeof saved);
  ai_script_to_file_record(*live, saved);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&saved);
  // The third offset is 1236 + 28 = 1264, the 4-byte slot of literals[7], which was set above.
  for (size_t offset : {24u, 1156u, 1236u + 7 * 4, 4232u}) {
    uint32_t slot;
    std::memcpy(&slot, bytes + offset, 4);
    EXPECT_EQ(slot, 0u) << "offset " << offset;
  }
  EXPECT_EQ(bytes[22], 0);
  EXPECT_EQ(bytes[674], 0);
  EXPECT_STREQ(saved.file_name, "guarddlg.txt");
  EXPECT_EQ(saved.token_count, 345);
  EXPECT_EQ(saved.num_var_values[3], -42);
  EXPECT_EQ(saved.loc_var_values[9].y, 8192);

  // Both pointers refer to memory that is not the script's to free, a static array and the script
  // itself, so they are cleared before it is deleted.
  live->tokens = nullptr;
  live->literals[7] = nullptr;
  delete_ai_script(live);

  ai_script* back = new_ai_script();
  ai_script_from_file_record(saved, *back);
  EXPECT_STREQ(back->file_name, "guarddlg.txt");
  EXPECT_EQ(back->script_kind, script_kind_dialogue);
  EXPECT_EQ(back->owner, -1);
  EXPECT_STREQ(back->num_var_names[3], "count");
  EXPECT_EQ(back->num_var_values[3], -42);
  EXPECT_EQ(back->loc_var_values[9].x, 4096);
  EXPECT_STREQ(back->string_var_names[0], "greeting");
  EXPECT_EQ(back->tokens, nullptr);
  EXPECT_EQ(back->literals[7], nullptr);
  EXPECT_EQ(back->string_var_texts[0], nullptr);
  delete_ai_script(back);
}

TEST(RecordsScriptFile, DamagedImageIsMadeSafe) {
  static ai_script_file_record damaged;
  std::memset(static_cast<void*>(&damaged), 'z', sizeof damaged);
  damaged.error_flag = 9;
  ai_script* script = new_ai_script();
  ai_script_from_file_record(damaged, *script);
  // The filled names have no terminator, so this length comes out only if the last byte is made
  // zero.
  EXPECT_EQ(std::strlen(script->file_name), static_cast<size_t>(script_file_name_length - 1));
  EXPECT_EQ(std::strlen(script->num_var_names[19]), static_cast<size_t>(script_var_name_length - 1));
  EXPECT_EQ(std::strlen(script->string_var_names[5]), static_cast<size_t>(script_var_name_length - 1));
  EXPECT_EQ(script->error_flag, 1);
  EXPECT_EQ(script->tokens, nullptr);
  EXPECT_EQ(script->literals[0], nullptr);
  delete_ai_script(script);
}

/*
 * Checks how zones, creatures and objects get their script instances, run them and lose them.
 * Creating an instance reads the owner's script name, tokenizes the file and makes a first run;
 * later calls either tick the instance or run one state by number. What the scripts print gathers
 * in a shared log, so the order of calls in a test is part of what its expected lines pin down.
 * The instance tables and token lists are global, which is why tests free them before and after
 * use. The last test does the same with the built demo in place of scratch files.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_table.h"
#include "platform/headless.h"
#include "script/data_scripts.h"
#include "script/dialogue.h"
#include "script/script_instances.h"
#include "script/tokenizer.h"
#include "instance_test_support.h"
#include "script_world_fixture.h"

namespace {

// Fills the field the way a stored record holds it: zero padded, but with no terminator when the
// name takes up the whole field. Readers of such a field cannot count on an end mark.
void name_script(char* field, size_t size, const char* name) {
  std::memset(field, 0, size);
  std::memcpy(field, name, std::min(size, std::strlen(name)));
}

// The fixture world with every instance table empty and the party leader at
// the map's corner, so distances are the things' own coordinates.
struct script_instances_world : ::testing::Test {
  script_test::scratch_folder folder;
  void SetUp() override {
    free_all_ais();
    script_test::set_up_world();
    loaded_zone = zone_record{};
    game_mode = 0;
    party.current_zone_num = 5;
    creatures[0].position.point = location{0, 0};
    creatures[1] = creature_record{};  // the leader alone measures every distance
  }
  // Resets game_mode here as well because a test may stop at a failed assertion while the talk
  // mode is still on.
  void TearDown() override {
    free_all_ais();
    game_mode = 0;
  }
  // Builds the record from scratch, so attacker, message, state and act_at_dist from earlier use
  // are gone. With y at 0 and the leader at the corner, x is the distance.
  void place_rat(int16_t n, int32_t x) {
    creatures[n] = creature_record{};
    creatures[n].type = 3;
    creatures[n].attitude = 10;
    creatures[n].position.point = location{x, 0};
    name_script(creatures[n].script_name, sizeof creatures[n].script_name, "rat");
  }
};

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
  // Two creatures read the same file and share one token list. The object and zone instances were
  // never tokenized and add none.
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
  // Differs from the declared 0, so finding 7 later proves that reading the file again did not
  // start the variable afresh.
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
  // Set beforehand to show that a successful retokenize clears an old error.
  restored.error_flag = 1;
  ASSERT_TRUE(retokenize_ai_script(restored));
  EXPECT_EQ(restored.num_var_values[0], 7);
  EXPECT_EQ(restored.owner, 12);
  EXPECT_EQ(restored.error_flag, 0);
  EXPECT_STREQ(string_var_text(restored, 0), "Door");  // its declared text comes back
  EXPECT_STREQ(literal_text(restored, 0), "x");
  destroy_ai_script(restored);
  destroy_ai_script(saved);
}

TEST_F(script_instances_world, the_zone_script_lives_through_ticks_leaving_and_areas) {
  instance_test::install(folder, "hamlet.txt");
  name_script(loaded_zone.script_name, sizeof loaded_zone.script_name, "hamlet");
  // Creation already includes a first run, so the state is checked before the first tick and that
  // run's output comes first in the expected lines.
  create_zone_ai();
  ASSERT_NE(zone_ai, nullptr);
  EXPECT_EQ(zone_ai->owner, 5);
  EXPECT_EQ(party.zone_script_state, 2);  // its first run chose no state
  run_zone_ai();
  run_zone_ai();
  // Running a state by number does not make it the current one: after state 1 the zone is still in
  // 2. The stored state changes when the script itself picks another, as the run of state 7 does
  // with 4.
  EXPECT_TRUE(run_zone_ai_state(1));
  EXPECT_EQ(party.zone_script_state, 2);
  run_zone_ai();
  EXPECT_FALSE(run_zone_ai_state(9));
  EXPECT_EQ(zone_ai->error_flag, 0);  // a missing state is no fault of the script
  EXPECT_TRUE(run_zone_ai_state(7));
  EXPECT_EQ(party.zone_script_state, 4);  // the state the area's run chose stays
  run_zone_ai();
  EXPECT_EQ(script_test::messages(), instance_test::expected_lines("hamlet.expected"));
}

TEST_F(script_instances_world, creatures_of_one_file_share_its_tokens_and_keep_their_own_variables) {
  instance_test::install(folder, "rat.txt");
  place_rat(8, 0);
  place_rat(9, 0);
  // Neither value is -1, so the checks after the run show that a tick uses up both the attacker
  // and the message.
  creatures[8].last_attacker = 0;
  creatures[8].script_message = 7;
  create_creature_ai(8);
  create_creature_ai(9);
  ASSERT_NE(creature_ais[8], nullptr);
  ASSERT_NE(creature_ais[9], nullptr);
  // The same pointer, not merely equal tokens: the file is tokenized once, while variables and
  // owner stay with each instance.
  EXPECT_EQ(creature_ais[8]->tokens, creature_ais[9]->tokens);
  EXPECT_EQ(shared_token_list_count(), 1);
  EXPECT_EQ(creature_ais[9]->owner, 9);
  run_creature_ai(8);
  EXPECT_EQ(creatures[8].last_attacker, -1);
  EXPECT_EQ(creatures[8].script_message, -1);
  run_creature_ai(9);
  run_creature_ai(8);
  // 16 tiles away still acts; one map unit farther only with act_at_dist.
  creatures[9].position.point = location{4097, 0};
  run_creature_ai(9);
  // A tile is 256 map units, so 16 tiles are 4096 and this position is the last one in range. At
  // 9000, 9000 the creature acts because act_at_dist lifts the limit.
  creatures[9].position.point = location{4096, 0};
  run_creature_ai(9);
  creatures[9].position.point = location{9000, 9000};
  creatures[9].act_at_dist = 1;
  run_creature_ai(9);
  // With the talk window open only the death state runs.
  game_mode = 18;
  // State 110 is refused while game_mode is 18 and accepted once it is 0 again, so the refusal
  // comes from the mode and not from the script.
  EXPECT_FALSE(run_creature_ai_state(8, 110));
  EXPECT_TRUE(run_creature_ai_state(8, 1));
  game_mode = 0;
  EXPECT_TRUE(run_creature_ai_state(8, 110));
  EXPECT_EQ(creatures[8].script_state, 2);
  EXPECT_FALSE(run_creature_ai_state(8, 100));
  EXPECT_EQ(script_test::messages(), instance_test::expected_lines("rat.expected"));
  // Refilling a slot replaces its instance; the other keeps the list alive.
  place_rat(8, 0);
  // With its name gone the slot gets no new instance, but the old one is still released. The count
  // stays at 1 because creature 9 holds the same list.
  creatures[8].script_name[0] = 0;
  create_creature_ai(8);
  EXPECT_EQ(creature_ais[8], nullptr);
  EXPECT_EQ(shared_token_list_count(), 1);
}

TEST_F(script_instances_world, an_object_runs_within_twelve_tiles_unless_broken) {
  instance_test::install(folder, "lever.txt");
  // 12 tiles of 256 units are 3072, the farthest point at which an object still runs; 3073 below
  // is one unit too far unless act_at_dist is set.
  objects[3].map_position.point = location{3072, 0};
  name_script(objects[3].script_name, sizeof objects[3].script_name, "lever");
  create_object_ai(3);
  ASSERT_NE(object_ais[3], nullptr);
  EXPECT_EQ(objects[3].script_state, 3);  // chosen by its first run
  objects[3].script_message = 5;
  run_object_ai(3);
  EXPECT_EQ(objects[3].script_message, -1);
  objects[3].map_position.point = location{3073, 0};
  run_object_ai(3);
  objects[3].act_at_dist = 1;
  run_object_ai(3);
  objects[3].act_at_dist = 0;
  objects[3].map_position.point = location{0, 0};
  // The object is now at distance 0, so being broken is all that stops it, for ticks and for
  // states run by number alike.
  objects[3].broken = 1;
  run_object_ai(3);
  EXPECT_FALSE(run_object_ai_state(3, 100));
  objects[3].broken = 0;
  run_object_ai(3);
  EXPECT_TRUE(run_object_ai_state(3, 100));
  EXPECT_EQ(objects[3].script_state, 4);
  run_object_ai(3);
  EXPECT_FALSE(run_object_ai_state(3, 101));
  EXPECT_EQ(script_test::messages(), instance_test::expected_lines("lever.expected"));
}

TEST_F(script_instances_world, script_names_are_cut_where_each_owner_says) {
  const std::string tiny = "beginzonescript; body; beginstate 0; print_str(\"zone\"); break;";
  folder.write("hamlet12345.txt", tiny);
  // Copied with memcpy because strcpy would write its end mark past the field. Creation keeps
  // eleven characters and puts the end mark in the twelfth byte, changing the zone record itself.
  std::memcpy(loaded_zone.script_name, "hamlet123456", 12);  // all twelve bytes, no end
  create_zone_ai();
  ASSERT_NE(zone_ai, nullptr);
  EXPECT_STREQ(zone_ai->file_name, "hamlet12345.txt");
  EXPECT_STREQ(loaded_zone.script_name, "hamlet12345");
  folder.write("hamlet12345dlg.txt", "begintalkscript;");  // the longest dialogue file name
  std::strcpy(loaded_zone.name, "Hamlet");
  create_zone_dialogue_ai();
  EXPECT_TRUE(zone_dialogue_ok());
  EXPECT_STREQ(zone_dialogue_ai->file_name, "hamlet12345dlg.txt");

  folder.write("rat_and_more.txt", "begincreaturescript; body; beginstate 0; print_str(\"creature\"); break;");
  place_rat(8, 0);
  // Fourteen bytes are stored but twelve count towards the file name, so the two exclamation marks
  // drop out.
  std::memcpy(creatures[8].script_name, "rat_and_more!!", 14);
  create_creature_ai(8);
  ASSERT_NE(creature_ais[8], nullptr);
  EXPECT_STREQ(creature_ais[8]->file_name, "rat_and_more.txt");

  folder.write("lever_switch.txt", "beginobjectscript; body; beginstate 0; print_str(\"object\"); break;");
  std::memcpy(objects[3].script_name, "lever_switch", 12);
  // The twelve letters fill the object's name field, and the end mark lands in the byte after it.
  // That is the low byte of unused_80, so 0x34 becomes 0.
  objects[3].unused_80 = 0x1234;
  create_object_ai(3);
  ASSERT_NE(object_ais[3], nullptr);
  EXPECT_STREQ(object_ais[3]->file_name, "lever_switch.txt");
  EXPECT_EQ(objects[3].unused_80 & 0xff, 0);
  // No run call was made in this test: the three lines come from the first runs inside the create
  // calls.
  EXPECT_EQ(script_test::messages(), (std::vector<std::string>{"zone", "creature", "object"}));
}

TEST_F(script_instances_world, owners_without_scripts_get_no_instance) {
  std::strcpy(loaded_zone.name, "Moor");
  // This script name stands for no script, so neither a zone instance nor a dialogue is made and
  // no missing file is reported.
  std::strcpy(loaded_zone.script_name, "NullZoneSc");
  create_zone_ai();
  create_zone_dialogue_ai();
  EXPECT_EQ(zone_ai, nullptr);
  EXPECT_EQ(zone_dialogue_ai, nullptr);
  EXPECT_FALSE(zone_dialogue_ok());
  create_creature_ai(8);  // the fixture's rat has no script name
  EXPECT_EQ(creature_ais[8], nullptr);
  name_script(creatures[20].script_name, sizeof creatures[20].script_name, "rat");
  create_creature_ai(20);  // an empty slot
  EXPECT_EQ(creature_ais[20], nullptr);
  name_script(objects[7].script_name, sizeof objects[7].script_name, "lever");
  create_object_ai(7);
  EXPECT_EQ(object_ais[7], nullptr);
  // Numbers with no usable owner must be ignored by create and run alike, without a message, and
  // running a state must return false.
  for (int16_t n : {-1, 130, 300}) {
    create_creature_ai(n);
    create_object_ai(n);
    run_creature_ai(n);
    run_object_ai(n);
    EXPECT_FALSE(run_creature_ai_state(n, 1));
    EXPECT_FALSE(run_object_ai_state(n, 100));
  }
  run_zone_ai();
  EXPECT_FALSE(run_zone_ai_state(1));
  EXPECT_TRUE(script_test::messages().empty());
}

TEST_F(script_instances_world, a_broken_script_keeps_its_slot_and_falls_silent) {
  place_rat(8, 0);
  // No such file is written to the scratch folder. The instance stays in its slot with error_flag
  // set, so a filled slot does not mean a script that can run.
  name_script(creatures[8].script_name, sizeof creatures[8].script_name, "missing");
  create_creature_ai(8);
  ASSERT_NE(creature_ais[8], nullptr);
  EXPECT_EQ(creature_ais[8]->error_flag, 1);
  const std::vector<std::string> first = script_test::messages();
  EXPECT_FALSE(first.empty());
  run_creature_ai(8);
  EXPECT_FALSE(run_creature_ai_state(8, 1));
  // Comparing with the earlier log shows that the fault is reported at creation and not again at
  // each tick.
  EXPECT_EQ(script_test::messages(), first);
}

TEST_F(script_instances_world, the_demo_village_greets_the_party_and_its_dialogue_reads_clean) {
  for (const char* name : {"dunmarrow.txt", "dunmarrowdlg.txt"}) {
    // The shipped scripts are copied byte for byte into the scratch folder, where script files are
    // looked up during a test.
    std::ifstream in(std::string(KV5_SOURCE_DIR "/content/zone_scripts/") + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    folder.write(name, text.str());
  }
  std::strcpy(loaded_zone.name, "Dunmarrow");
  std::strcpy(loaded_zone.script_name, "dunmarrow");
  create_zone_ai();
  create_zone_dialogue_ai();
  EXPECT_TRUE(zone_dialogue_ok());
  EXPECT_TRUE(run_zone_ai_state(1));
  run_zone_ai();
  EXPECT_EQ(zone_ai->error_flag, 0);
  // Exact equality covers creation, state 1 and a tick together: the greeting appears once, and
  // parsing the dialogue reports nothing.
  EXPECT_EQ(script_test::messages(),
            std::vector<std::string>{"Dunmarrow: smoke rises from the cottage chimney."});
}

}  // namespace

// The built demo: entering its first zone starts the village's own script.
TEST(script_instances_demo, entering_dunmarrow_runs_its_zone_script) {
  char saved_folder[folder_path_length];
  // game_files_folder is global and now points at the built game, so the old path is kept and put
  // back at the end for the tests that follow.
  std::memcpy(saved_folder, game_files_folder, sizeof saved_folder);
  std::snprintf(game_files_folder, folder_path_length, "%s/", KV5_BUILD_DIR "/game/Kestrival 5 Files");
  ptk_select_headless(true);
  construct_scen_library();
  construct_scen_library_2();
  forget_scenario_data();
  load_scenario_data();
  read_campaign_header();
  party = party_record{};
  for (creature_record& c : creatures) construct_creature(c);
  // number must match the table index, and constructing the records does not depend on it, so it
  // is filled in afterwards.
  for (int n = 0; n < creature_count; ++n) creatures[n].number = static_cast<int16_t>(n);
  for (object_record& o : objects) reset_object(o);
  screen_mode = 10;
  ASSERT_TRUE(create_summoned_creature(-1, -1, 1, 0, 0));
  // Drops what the setup printed, so a greeting found below was printed while entering the zone.
  script_test::reset_messages();
  enter_zone(0, 1);
  ASSERT_NE(zone_ai, nullptr);
  EXPECT_TRUE(zone_dialogue_ok());
  bool greeted = false;
  // Entering a zone may print other lines too, so the greeting is searched for instead of
  // comparing the whole log.
  for (const std::string& line : script_test::messages())
    greeted = greeted || line == "Dunmarrow: smoke rises from the cottage chimney.";
  EXPECT_TRUE(greeted) << script_test::joined_messages();
  free_all_ais();
  // The library is built anew and the loaded scenario forgotten, so later tests do not meet the
  // demo's data.
  construct_scen_library();
  construct_scen_library_2();
  forget_scenario_data();
  ptk_select_headless(false);
  std::memcpy(game_files_folder, saved_folder, sizeof saved_folder);
}

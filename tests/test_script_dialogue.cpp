/*
 * Parses small dialogue scripts and walks their nodes without a talk window, checking lines,
 * responses, flags and error messages. load() writes a script to the scratch folder and has it
 * parsed into the global node table; start() sets the conversation's state and hands over to
 * go_to(), which clears the previous node's output and runs the new one. responses(),
 * shown_lines() and record() then read the result from the global talk arrays. The dialogue, the
 * flags and the message log are globals too, so a test loads before it starts, and what one step
 * leaves behind is seen by the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/party.h"
#include "core/zone.h"
#include "script/dialogue.h"
#include "script/procedures.h"
#include "script/script_instances.h"
#include "script/tokenizer.h"
#include "ui/talk_screen.h"
#include "instance_test_support.h"
#include "script_world_fixture.h"

namespace {

// The fixture world with the zone "Hamlet" whose dialogue is `text`.
struct script_dialogue_world : ::testing::Test {
  script_test::scratch_folder folder;
  std::vector<std::string> transcript;
  // The zone needs a name as well as a script name before load() can create a dialogue; "hamlet"
  // leads to hamletdlg.txt. Zone number 5 selects the row of met_personality_bits that the tests
  // read.
  void SetUp() override {
    free_all_ais();
    script_test::set_up_world();
    loaded_zone = zone_record{};
    std::strcpy(loaded_zone.name, "Hamlet");
    std::strcpy(loaded_zone.script_name, "hamlet");
    party.current_zone_num = 5;
  }
  void TearDown() override { free_all_ais(); }
  // May be called again within a test: the file is overwritten and the new dialogue replaces the
  // old one, with nodes it does not give back at state -1.
  void load(const std::string& text) {
    folder.write("hamletdlg.txt", text);
    create_zone_dialogue_ai();
  }
  // What the talk window does around each node.
  void go_to(int16_t node) {
    current_talk_node = node;
    // Visits last for a whole conversation and are forgotten on return to the start node. Clearing
    // comes before marking, so the start node itself counts as visited.
    if (node == talk_start_node) std::memset(talk_visited, 0, sizeof talk_visited);
    talk_visited[node] = 1;
    // The readers below take a slot of 0 or more, or a response that is not empty, as present.
    // Without this blanking they could report what the previous node left.
    for (int i = 0; i < talk_text_count; ++i) {
      talk_text_slots[i] = -1;
      talk_lines[i][0] = 0;
      talk_responses[i][0] = 0;
    }
    run_talk_node(node);
  }
  // A failed assertion leaves only this helper, so the calling test goes on with the old talk
  // state. talk_state must be set before go_to(), because the node's run looks for responses among
  // the nodes of that state.
  void start(int16_t node, int16_t personality) {
    ASSERT_TRUE(zone_dialogue_ok());
    ASSERT_FALSE(talk_node_condition_fails(node));
    talk_personality = personality;
    talk_start_node = node;
    talk_state = talk_nodes[node].nextstate;
    talk_end_requested = 0;
    go_to(node);
  }
  std::vector<std::string> responses() const {
    std::vector<std::string> out;
    for (int i = 0; i < talk_text_count; ++i)
      if (talk_responses[i][0]) out.push_back(std::to_string(response_nodes[i]) + ": " + talk_responses[i]);
    return out;
  }
  // Counts from 1 to match the script's own keys: slot 0 is text1 and is reported as 1.
  std::vector<int> shown_lines() const {
    std::vector<int> out;
    for (int i = 0; i < talk_text_count; ++i)
      if (talk_text_slots[i] >= 0) out.push_back(i + 1);
    return out;
  }
  // The messages of the node's run, then what the window would show.
  void record() {
    // The log is copied and emptied before the node's state is noted, so what a node printed
    // stands ahead of its own entry and is not repeated at the next one.
    for (const std::string& line : script_test::messages()) transcript.push_back(line);
    script_test::reset_messages();
    transcript.push_back("node " + std::to_string(current_talk_node) + ", state " + std::to_string(talk_state));
    for (int i = 0; i < talk_text_count; ++i)
      if (talk_text_slots[i] >= 0) transcript.push_back(std::string("  ") + talk_lines[i]);
    for (int i = 0; i < talk_text_count; ++i)
      if (talk_responses[i][0])
        transcript.push_back("  " + std::to_string(i + 1) + " -> " + std::to_string(response_nodes[i]) + ": " +
                             talk_responses[i]);
  }
};

TEST_F(script_dialogue_world, a_conversation_follows_the_fixture_transcript) {
  load(instance_test::read_fixture("hamletdlg.txt"));
  ASSERT_TRUE(zone_dialogue_ok());
  EXPECT_EQ(zone_dialogue_ai->owner, -1);
  EXPECT_EQ(talk_nodes[0].personality, 3);
  EXPECT_EQ(talk_nodes[5].state, 0);
  for (int conversation = 0; conversation < 2; ++conversation) {
    transcript.push_back("talk from node 0");
    start(0, 3);
    record();
    // The second conversation stops after its opening, so the transcript ends with node 0 as it
    // looks once the first conversation has left its flags behind.
    if (conversation == 1) break;
    for (int16_t chosen : {2, 4, 1, 3}) {
      bool offered = false;
      // go_to() runs a node whether or not it was offered, so this check keeps the route to
      // choices a player could really make.
      for (int16_t node : response_nodes) offered = offered || node == chosen;
      ASSERT_TRUE(offered) << "node " << chosen;
      go_to(chosen);
      record();
    }
  }
  EXPECT_EQ(transcript, instance_test::expected_lines("hamletdlg.expected"));
  EXPECT_EQ(get_sdf(10, 3), 1);
  // Personality 3 met in zone 5 is bit 3 of the first byte, which gives 8.
  EXPECT_EQ(party.met_personality_bits[5][0], 1 << 3);
}

TEST_F(script_dialogue_world, a_script_without_nodes_parses_with_none) {
  // A value as if left by an earlier dialogue. Parsing has to reset the whole node table even when
  // the new script defines no node.
  talk_nodes[4].state = 9;
  load("begintalkscript; short x = 2; string y = \"before\";");
  EXPECT_TRUE(zone_dialogue_ok());
  EXPECT_EQ(talk_nodes[4].state, -1);
  EXPECT_TRUE(script_test::messages().empty());
}

TEST_F(script_dialogue_world, a_node_past_token_32767_keeps_its_condition_and_code) {
  // Each semicolon is a token, so the node's code lies beyond index 40000, more than a signed
  // 16-bit index can hold. A narrower field would wrap and point elsewhere.
  load("begintalkscript;" + std::string(40000, ';') +
       " begintalknode 1; nextstate = 1; condition = gf(2, 2) == 0; code = print_str(\"far\"); break;");
  ASSERT_GT(talk_nodes[1].code, 40000);
  start(1, -1);
  EXPECT_EQ(script_test::messages(), std::vector<std::string>{"far"});
  // The condition now compares 1 with 0 and yields 0, which bars the node that was just started.
  set_sdf(2, 2, 1);
  EXPECT_TRUE(talk_node_condition_fails(1));
}

TEST_F(script_dialogue_world, dep_on_sdf_shows_lines_by_the_flag) {
  load("begintalkscript; begintalknode 1; nextstate = 1; text1 = \"a\"; text2 = \"b\"; text3 = \"c\";"
       " text4 = \"d\"; action = dep_on_sdf 10 3 0;");
  start(1, -1);
  EXPECT_EQ(shown_lines(), (std::vector<int>{1, 2}));
  set_sdf(10, 3, 1);
  start(1, -1);
  EXPECT_EQ(shown_lines(), (std::vector<int>{3, 4}));
}

TEST_F(script_dialogue_world, set_to_1_shows_the_first_pair_once) {
  load("begintalkscript; begintalknode 1; text1 = \"a\"; text2 = \"b\"; text3 = \"c\"; text4 = \"d\";"
       " action = set_to_1 20 4;");
  start(1, -1);
  EXPECT_EQ(shown_lines(), (std::vector<int>{1, 2}));
  EXPECT_EQ(get_sdf(20, 4), 1);
  start(1, -1);
  EXPECT_EQ(shown_lines(), (std::vector<int>{3, 4}));
}

TEST_F(script_dialogue_world, intro_without_a_personality_hides_the_second_half) {
  load("begintalkscript; begintalknode 0; text1 = \"first\"; text5 = \"again\"; action = intro;");
  // With personality -1 there is nobody to remember, so the greeting is the first one and no bit
  // is set. Below, the first talk with 21 sets its bit and the second one finds it.
  start(0, -1);
  EXPECT_EQ(shown_lines(), (std::vector<int>{1}));
  EXPECT_EQ(party.met_personality_bits[5][0], 0);
  start(0, 21);  // personality 21 is bit 1 of the first byte
  start(0, 21);
  EXPECT_EQ(shown_lines(), (std::vector<int>{5}));
  EXPECT_EQ(party.met_personality_bits[5][0], 2);
}

TEST_F(script_dialogue_world, only_eight_responses_in_node_order) {
  std::string text = "begintalkscript; begintalknode 0; nextstate = 4;";
  // Nine questions compete for eight slots and stand in the file from 20 down to 12. Slots are
  // filled by node number, so 20 is left out although it was written first.
  for (int n = 20; n >= 12; --n)
    text += " begintalknode " + std::to_string(n) + "; state = 4; question = \"Q" + std::to_string(n) + "\";";
  load(text);
  start(0, -1);
  EXPECT_EQ(responses(), (std::vector<std::string>{"12: Q12", "13: Q13", "14: Q14", "15: Q15", "16: Q16", "17: Q17",
                                                   "18: Q18", "19: Q19"}));
}

TEST_F(script_dialogue_world, conditions_offer_responses_on_not_zero_and_start_talks_above_zero) {
  load("begintalkscript; begintalknode 0; nextstate = 1;"
       " begintalknode 1; state = 1; condition = -1; question = \"minus\";"
       " begintalknode 2; state = 1; condition = 0; question = \"zero\";"
       " begintalknode 3; state = 1; question = \"\";"
       " begintalknode 4; state = 1; condition = (2; question = \"failing\";");
  // Node 1 shows the two rules side by side: -1 is not above zero, so it cannot open a talk, but
  // it is not zero, so it is still offered as a response. Node 4 is not tested here, since its
  // failure would disable the dialogue and start() would stop at its first assertion.
  EXPECT_TRUE(talk_node_condition_fails(1));
  EXPECT_TRUE(talk_node_condition_fails(2));
  EXPECT_FALSE(talk_node_condition_fails(0));
  EXPECT_TRUE(talk_node_condition_fails(-1));
  EXPECT_TRUE(talk_node_condition_fails(300));
  start(0, -1);
  // A condition that fails to evaluate bars its node, and disables later talks.
  EXPECT_EQ(responses(), (std::vector<std::string>{"1: minus"}));
  EXPECT_FALSE(zone_dialogue_ok());
}

TEST_F(script_dialogue_world, a_start_node_whose_condition_fails_to_evaluate_is_barred) {
  load("begintalkscript; begintalknode 0; condition = (2; text1 = \"never\";");
  EXPECT_TRUE(talk_node_condition_fails(0));
}

TEST_F(script_dialogue_world, with_nothing_to_ask_the_talk_falls_back) {
  load("begintalkscript; begintalknode 0; nextstate = 1; question = \"start\";"
       " begintalknode 1; state = 1; nextstate = 2; question = \"one\";"
       " begintalknode 2; state = 1; nextstate = 2; question = \"two\";");
  start(0, -1);
  EXPECT_EQ(responses(), (std::vector<std::string>{"1: one", "2: two"}));
  // Node 1 moves on to state 2, which no node has, so talk_state returns to 1. Node 1 is visited
  // by now, which leaves node 2.
  go_to(1);  // state 2 offers nothing: the questions of state 1 come back
  EXPECT_EQ(responses(), (std::vector<std::string>{"2: two"}));
  EXPECT_EQ(talk_state, 1);
  // Both questions of state 1 are used up, so the choices are going back to start node 0 or
  // leaving through -2.
  go_to(2);
  EXPECT_EQ(responses(), (std::vector<std::string>{"0: I have another question.", "-2: That's all for now. Thanks."}));
  load("begintalkscript; begintalknode 0; text1 = \"alone\";");
  start(0, -1);
  EXPECT_EQ(responses(), (std::vector<std::string>{"-2: OK."}));
}

TEST_F(script_dialogue_world, ending_nodes_offer_one_closing_response) {
  load("begintalkscript; begintalknode 0; action = end_talk;"
       " begintalknode 1; action = shop 3 2 1;"
       " begintalknode 2; text1 = \"x\"; text2 = \"y\"; code = remove_string(1); end(); print_str(\"after\"); break;");
  start(0, 7);
  EXPECT_EQ(responses(), (std::vector<std::string>{"-2: The conversation ends."}));
  start(1, -1);
  EXPECT_EQ(responses(), (std::vector<std::string>{"-2: OK."}));
  // The three numbers after shop are stored in order, so index 2 holds the last one, 1.
  EXPECT_EQ(talk_nodes[1].action_numbers[2], 1);
  start(2, 7);
  // start() had set this to 0, so the 1 comes from end() in the node's code, which leads to the
  // same closing response as the end_talk action.
  EXPECT_EQ(talk_end_requested, 1);
  EXPECT_EQ(responses(), (std::vector<std::string>{"-2: The conversation ends."}));
}

TEST_F(script_dialogue_world, underscores_become_quotes_in_lines_and_responses) {
  load("begintalkscript; begintalknode 0; nextstate = 1; text1 = \"_Hello_\";"
       " begintalknode 1; state = 1; question = \"_Why_?\";");
  start(0, -1);
  EXPECT_STREQ(talk_lines[0], "\"Hello\"");
  EXPECT_EQ(responses(), (std::vector<std::string>{"1: \"Why\"?"}));
}

TEST_F(script_dialogue_world, a_node_given_twice_keeps_what_is_not_given_again) {
  // The second block changes only the fields it names: text1 and nextstate are new, while state 2
  // survives from the first block.
  load("begintalkscript; begintalknode 6; state = 2; text1 = \"a\"; begintalknode 6; text1 = \"b\"; nextstate = 3;");
  EXPECT_EQ(talk_nodes[6].state, 2);
  EXPECT_EQ(talk_nodes[6].nextstate, 3);
  EXPECT_STREQ(literal_text(*zone_dialogue_ai, talk_nodes[6].text[0]), "b");
}

TEST_F(script_dialogue_world, the_zone_must_be_named_for_a_dialogue) {
  // The script file exists and script_name is set, so the empty zone name alone prevents the
  // instance.
  loaded_zone.name[0] = 0;
  load("begintalkscript;");
  EXPECT_EQ(zone_dialogue_ai, nullptr);
}

// One faulty script and its outcome. message leaves out the common prefix, and disables tells
// whether the error puts the whole dialogue out of use or only ends the reading.
struct parse_case {
  const char* text;
  const char* message;
  bool disables;
  int16_t node_9_state;  // what the nodes read before the error keep
};

TEST_F(script_dialogue_world, each_parse_error_prints_its_line) {
  const parse_case cases[] = {
      {"begintalkscript;\nbegintalknode 9; state = 1;\nbegintalkscript;", "Extra begintalkscript in line 3.", true, 1},
      {"begintalkscript;\nbegintalknode 9; state = 1;\nbegintalknode \"x\";", "Missing number in line 3.", true, 1},
      {"begintalkscript;\nbegintalknode 300;", "Dialogue node out of range in line 2.", true, -1},
      {"begintalkscript;\nbegintalknode -1;", "Dialogue node out of range in line 2.", true, -1},
      {"begintalkscript;\nbegintalknode 9;\nstate 1;", "Missing = in line 3.", true, -1},
      {"begintalkscript;\nbegintalknode 9;\nstate = \"one\";", "Missing number in line 3.", true, -1},
      {"begintalkscript;\nbegintalknode 9; state = 1;\ncondition = 1", "Missing ; in line 3.", true, 1},
      {"begintalkscript;\nbegintalknode 9;\ntext3 = 4;", "Missing string data in line 3.", true, -1},
      {"begintalkscript;\nbegintalknode 9;\nquestion = 4;", "Missing string data in line 3.", true, -1},
      {"begintalkscript;\nbegintalknode 9; state = 1;\ncode = print_str(\"x\");", "Missing matching break in line 3.",
       true, 1},
      {"begintalkscript;\nbegintalknode 9; state = 1;\nbody;", "Improper block definer in line 3.", false, 1},
      {"begintalkscript;\nbegintalknode 9; state = 1;\nprint_str(\"x\");", " in line 3.", false, 1},
      {"begintalkscript;\nbegintalknode 9; state = 1;\naction = 1 2 3 4 5 6;", "Missing semicolon in line 3.", false,
       1},
      {"begintalkscript;\nbegintalknode 9; state = 1\nnextstate = 2;", "Missing semicolon in line 3.", false, 1},
  };
  // The cases share one node table and one log, so each needs an empty log and relies on load() to
  // replace a dialogue that the case before may have disabled. A state of -1 means the error came
  // before node 9's state was read.
  for (const parse_case& c : cases) {
    SCOPED_TRACE(c.text);
    script_test::reset_messages();
    load(c.text);
    ASSERT_NE(zone_dialogue_ai, nullptr);
    EXPECT_EQ(script_test::messages(), std::vector<std::string>{std::string("Dialogue script error: ") + c.message});
    EXPECT_EQ(zone_dialogue_ok(), !c.disables);
    EXPECT_EQ(talk_nodes[9].state, c.node_9_state);
  }
}

TEST_F(script_dialogue_world, a_script_that_is_no_dialogue_is_refused) {
  load("beginzonescript; body;");
  EXPECT_FALSE(zone_dialogue_ok());
  EXPECT_EQ(script_test::messages(),
            std::vector<std::string>{"hamletdlg.txt Error: Dialogue script bad header.."});
  script_test::reset_messages();
  ai_script other;
  // Constructed but never tokenized, so there is nothing to parse. The first call reports that and
  // disables the instance, which is why the second adds no message.
  construct_ai_script(other);
  std::strcpy(other.file_name, "other.txt");
  EXPECT_FALSE(parse_dialogue_script(other));
  EXPECT_FALSE(parse_dialogue_script(other));  // disabled: silent
  EXPECT_EQ(script_test::messages(),
            std::vector<std::string>{"other.txt Error: Tried to process invalid dialogue script.."});
  destroy_ai_script(other);
}

TEST_F(script_dialogue_world, text_line_switches_ignore_lines_outside_the_eight) {
  // Valid indexes run from 0 to 7. Starting with all lines shown, and later with all hidden, makes
  // a wrongly applied 8 or -1 easier to notice.
  show_all_talk_texts();
  hide_talk_text(8);
  hide_talk_text(-1);
  hide_talk_text(2);
  EXPECT_EQ(talk_text_shown[2], 0);
  EXPECT_EQ(talk_text_shown[7], 1);
  hide_all_talk_texts();
  show_talk_text(7);
  show_talk_text(8);
  EXPECT_EQ(talk_text_shown[7], 1);
  EXPECT_EQ(talk_text_shown[0], 0);
  // Neither number is a node, and no expectation follows: the calls just have to return.
  run_talk_node(-1);
  run_talk_node(300);
}

}  // namespace

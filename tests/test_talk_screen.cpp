/*
 * Plays conversations from small dialogue scripts written in the tests, and checks which nodes are
 * offered, what their actions change and when the talk window opens and closes. A talk starts
 * either directly through start_talk or from a creature or zone script run by the script helpers.
 * A dialogue must be loaded first, and the window must be drawn once before it takes keys. Nodes
 * are tied together by state: a node's nextstate picks the nodes offered next, less those whose
 * condition is false or that were already visited. The later tests use the same fixture for the
 * script procedures that open windows or change text lines, containers and objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/party.h"
#include "draw/pictures.h"
#include "draw/world_animation.h"
#include "draw_test_support.h"
#include "talk_screen_support.h"
#include "ui/choice_dialog.h"

namespace {

// Three nodes of state 1 behind a start node; node 2 sets a flag and adds a
// quest, node 3 is offered only once that flag is set, node 4 ends the talk.
const char* const village_talk =
    "begintalkscript;"
    " begintalknode 0; nextstate = 1; text1 = \"Maren looks up.\";"
    " begintalknode 1; state = 1; nextstate = 1; question = \"News?\"; text1 = \"The road is quiet.\";"
    " begintalknode 2; state = 1; nextstate = 1; question = \"Can I help?\"; text1 = \"Find my ring.\";"
    "   action = set_sdf 20 1 1; code = toggle_quest(3, 1); break;"
    " begintalknode 3; state = 1; nextstate = 1; condition = get_sdf(20, 1) == 1;"
    "   question = \"About the ring...\"; text1 = \"Thank you.\";"
    " begintalknode 4; state = 1; question = \"Goodbye.\"; action = end_talk;";

using TalkScreen = talk_world;

// In each case the mode must stay as it was and no slot may hold the talk window. Only the missing
// script prints a message; the other refusals are silent. Node 3 is refused because its flag is
// still 0.
TEST_F(TalkScreen, RefusesWithoutAWindowOrAGoodNode) {
  struct refusal {
    const char* name;
    int16_t screen, mode, node;
    bool dialogue;
    const char* message;
  };
  const refusal cases[] = {
      {"a window is open", screen_exploring, mode_inventory, 0, true, nullptr},
      {"on the title screen", screen_title, 0, 0, true, nullptr},
      {"the node's condition is false", screen_exploring, 0, 3, true, nullptr},
      {"the node is out of range", screen_exploring, 0, 300, true, nullptr},
      {"no dialogue script", screen_exploring, 0, 0, false, "Talking Error: Dialogue script broken or absent."},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.name);
    // The dialogue is loaded again for each row, and for the last row it is removed together with
    // the other scripts.
    if (c.dialogue)
      load_dialogue(village_talk);
    else
      free_all_ais();
    script_test::reset_messages();
    screen_mode = c.screen;
    game_mode = c.mode;
    // The arguments are the mode, the speaker's name, the speaking creature, its personality, the
    // first node and whether the exit is barred. With -1 for creature and personality there is no
    // speaker.
    start_talk(game_mode, "Maren", 8, 3, c.node, false);
    EXPECT_EQ(game_mode, c.mode);
    EXPECT_EQ(slots_holding(window_talk), 0);
    std::vector<std::string> expected;
    if (c.message) expected.push_back(c.message);
    EXPECT_EQ(script_test::messages(), expected);
  }
}

TEST_F(TalkScreen, OpensOnceAndNotWithoutAFreeSlot) {
  load_dialogue(village_talk);
  start_talk(0, "Maren", 8, 3, 0, false);
  ASSERT_EQ(game_mode, mode_talk);
  start_talk(0, "Other", -1, -1, 0, false);  // its own window is open: no window_open, nothing changes
  EXPECT_EQ(slots_holding(window_talk), 1);
  EXPECT_STREQ(talk_speaker_name, "Maren");
  // Keys are ignored until the window has been drawn, so without this the Escape below would not
  // close it.
  drawn();
  key(101);
  ASSERT_EQ(game_mode, 0);
  // Fills all the popup slots with a foreign id, so the talk finds no free place and must leave
  // the mode at 0.
  for (int i = first_popup_slot; i < window_slot_count; ++i) screen_window_slots[i].id = 99;
  start_talk(0, "Maren", 8, 3, 0, false);
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(slots_holding(window_talk), 0);
}

TEST_F(TalkScreen, ACreatureScriptOpensTheTalkWithItsOwnerAsSpeaker) {
  load_dialogue(village_talk);
  // The creature's character_id becomes the talk's personality, and state 110 makes the run begin
  // in talking_state.
  creatures[8].character_id = 3;
  creatures[8].script_state = 110;
  script_test::loaded_script villager(
      "begincreaturescript; body; beginstate talking_state; begin_talk_mode(0); print_str(\"after\"); break;",
      script_kind_creature, 8);
  ASSERT_TRUE(villager.ok);
  script_test::run_script(villager.script);
  EXPECT_EQ(game_mode, mode_talk);
  EXPECT_EQ(slots_holding(window_talk), 1);
  EXPECT_STREQ(talk_speaker_name, "Rat");
  EXPECT_EQ(talk_speaker, 8);
  EXPECT_EQ(talk_personality, 3);
  EXPECT_FALSE(talk_exit_barred);
  EXPECT_EQ(script_test::messages(), std::vector<std::string>{});  // the run stopped at the call
}

TEST_F(TalkScreen, AZoneScriptTalksWithoutASpeakerAndWithoutAnExit) {
  load_dialogue(village_talk);
  script_test::loaded_script zone("beginzonescript; body; beginstate init_state; talk_no_exit(0); break;",
                                  script_kind_zone, -1);
  ASSERT_TRUE(zone.ok);
  script_test::run_script(zone.script);
  ASSERT_EQ(game_mode, mode_talk);
  // Without a speaking creature the name shown is that of the zone.
  EXPECT_STREQ(talk_speaker_name, "Hamlet");
  EXPECT_EQ(talk_speaker, -1);
  EXPECT_EQ(talk_personality, -1);
  EXPECT_TRUE(talk_exit_barred);
  drawn();
  // Escape, Return and a click elsewhere on the screen are all tried, and with the exit barred
  // none of them may close the window.
  key(101);
  key(100);
  handle_talk_click(large_screen_rects[1].left + 5, large_screen_rects[1].top + 5, -1);
  EXPECT_EQ(game_mode, mode_talk);  // only the responses lead out
  key(202);                         // "Goodbye." ends the talk: its only response is "OK."
  EXPECT_STREQ(talk_responses[0], "OK.");
  key(200);
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(slots_holding(window_talk), 0);
}

TEST_F(TalkScreen, ResponsesLeadFromNodeToNodeAndActionsSetFlagsAndQuests) {
  load_dialogue(village_talk);
  start_talk(0, "Maren", 8, 3, 0, false);
  key(201);  // before the first draw: ignored
  EXPECT_EQ(current_talk_node, 0);
  drawn();
  // Nodes 1, 2 and 4 are offered; node 3 waits for flag (20, 1).
  EXPECT_EQ(shown_responses(), 3);  // the ring is not offered yet
  EXPECT_EQ(talk_fade, 0);
  key(203);  // '4' with three responses shown does nothing
  EXPECT_EQ(current_talk_node, 0);
  key(201);  // "Can I help?"
  EXPECT_EQ(current_talk_node, 2);
  EXPECT_STREQ(talk_lines[0], "Find my ring.");
  EXPECT_STREQ(previous_talk_lines[0], "Maren looks up.");
  EXPECT_EQ(get_sdf(20, 1), 1);
  EXPECT_EQ(party.quest_state[3], 1);
  // The new responses are worked out after the node's action has set the flag. Node 2 is now
  // visited and drops out, which leaves "News?", "About the ring..." and "Goodbye.", so the ring
  // is at index 1.
  EXPECT_STREQ(talk_responses[1], "About the ring...");
  key(201);
  EXPECT_EQ(current_talk_node, 3);
  EXPECT_STREQ(talk_lines[0], "Thank you.");
  // Ten animation ticks are enough to bring the fade to its full 100.
  for (int pulse = 0; pulse < 10; ++pulse) run_animation_tick();
  EXPECT_EQ(talk_fade, 100);
  key(101);  // the speaker lets Escape end the talk
  EXPECT_EQ(game_mode, 0);
}

// Going back to the start node forgets every node shown, the start node
// too, so a start node that is also a question is offered again later.
TEST_F(TalkScreen, TheStartNodeForgetsItselfAndIsOfferedAgain) {
  load_dialogue(
      "begintalkscript;"
      " begintalknode 0; state = 1; nextstate = 1; question = \"Tell me again.\"; text1 = \"Hello.\";"
      " begintalknode 1; state = 1; nextstate = 1; question = \"News?\"; text1 = \"All quiet.\";");
  start_talk(0, "Maren", 8, 3, 0, false);
  drawn();
  EXPECT_EQ(talk_visited[0], 0);
  // Node 0 also has state 1, but it is the node being shown, so only node 1 is offered.
  ASSERT_EQ(shown_responses(), 1);
  EXPECT_STREQ(talk_responses[0], "News?");
  key(200);
  EXPECT_EQ(current_talk_node, 1);
  EXPECT_EQ(talk_visited[1], 1);
  // Node 1 is now the visited one, and node 0, which was forgotten, takes its place.
  ASSERT_EQ(shown_responses(), 1);
  EXPECT_STREQ(talk_responses[0], "Tell me again.");
}

TEST_F(TalkScreen, AnEndingNodeOffersOneWayOut) {
  load_dialogue(village_talk);
  start_talk(0, "Maren", 8, 3, 0, false);
  drawn();
  key(202);  // "Goodbye."
  EXPECT_EQ(shown_responses(), 1);
  // With a speaker the single way out has this text; a talk without one shows "OK." instead. The
  // window stays open until that response is taken.
  EXPECT_STREQ(talk_responses[0], "The conversation ends.");
  key(200);
  EXPECT_EQ(game_mode, 0);
}

TEST_F(TalkScreen, ANodeFarIntoALongScriptRunsItsConditionAndCode) {
  std::string text = "begintalkscript; begintalknode 0; nextstate = 1; text1 = \"start\";";
  // The 289 filler nodes have state 9, which nothing leads to from the start node. They only make
  // the script long, so that the code of node 299 lies far from its beginning.
  for (int n = 1; n < 290; ++n)
    text += " begintalknode " + std::to_string(n) + "; state = 9; nextstate = 9; personality = 1;";
  text += " begintalknode 299; state = 1; question = \"last\"; condition = get_sdf(1, 1) == 0;"
          " text1 = \"far\"; code = set_flag(1, 2, 7); break;";
  load_dialogue(text);
  ASSERT_TRUE(zone_dialogue_ok()) << script_test::joined_messages();
  // Makes sure that the filler really pushed the code past 3000; otherwise the test would prove
  // nothing about long scripts.
  ASSERT_GT(talk_nodes[299].code, 3000);
  start_talk(0, "Maren", 8, 3, 0, false);
  drawn();
  ASSERT_STREQ(talk_responses[0], "last");
  key(200);
  EXPECT_EQ(current_talk_node, 299);
  EXPECT_STREQ(talk_lines[0], "far");
  EXPECT_EQ(get_sdf(1, 2), 7);
}

TEST_F(TalkScreen, TheRecordButtonKeepsTheNodeInTheJournalOnce) {
  load_dialogue(village_talk);
  start_talk(0, "", 8, 3, 0, false);
  drawn();
  const RECT& r = talk_record_rect;
  handle_talk_click(static_cast<int16_t>(r.left + 4), static_cast<int16_t>(r.top + 4), -1);
  // The second click on the same node must not add another entry.
  handle_talk_click(static_cast<int16_t>(r.left + 4), static_cast<int16_t>(r.top + 4), -1);
  EXPECT_EQ(count_journal_entries(), 1);
  ASSERT_NE(journal[0], nullptr);
  // The entry's texts are a heading, the place where it was recorded and then the lines of the
  // node.
  EXPECT_STREQ(journal[0]->texts[0], "Tutorial Message");
  EXPECT_STREQ(journal[0]->texts[1], "Recorded in Hamlet:");
  EXPECT_STREQ(journal[0]->texts[2], "Maren looks up.");
}

TEST_F(TalkScreen, AnAreaOfTheZoneOpensTheTalkAtItsNode) {
  load_dialogue(village_talk);
  start_talk(game_mode, "Hamlet", -1, -1, 1, false);
  EXPECT_EQ(current_talk_node, 1);
  drawn();
  key(101);  // no speaker: Escape does nothing
  EXPECT_EQ(game_mode, mode_talk);
}

// A new quest is announced once, by the one-second tick, when no window is open.
TEST_F(TalkScreen, ANewQuestGetsItsNoticeOnce) {
  load_dialogue(village_talk);
  script_test::loaded_script zone("beginzonescript; body; beginstate init_state; toggle_quest(3, 1); break;",
                                  script_kind_zone, -1);
  script_test::run_script(zone.script);
  // State 1 is a new quest still waiting for its notice, and 2 is one already announced.
  ASSERT_EQ(party.quest_state[3], 1);
  start_talk(0, "Maren", 8, 3, 0, false);
  run_second_tick();
  EXPECT_EQ(party.quest_state[3], 1);  // not over the talk window
  drawn();
  key(101);
  run_second_tick();
  EXPECT_EQ(party.quest_state[3], 2);
  EXPECT_EQ(game_mode, mode_choice);
  close_choice_dialog();
  EXPECT_EQ(game_mode, 0);
  // With the state at 2, another tick must not open the notice again.
  run_second_tick();
  EXPECT_EQ(game_mode, 0);
}

// A portrait that fails to load is asked for once in a conversation; the
// next conversation tries again.
TEST_F(TalkScreen, AMissingPortraitIsTriedOncePerConversation) {
  open_draw_test_window();
  test_game_folder pictures;
  // The node's code sets picture 998, for which the test folder has no file yet.
  load_dialogue("begintalkscript; begintalknode 0; text1 = \"hi\"; code = set_dialogue_pic(998); break;");
  start_talk(0, "Sign", -1, -1, 0, false);
  EXPECT_EQ(dialogue_pic, 998);
  const RECT window = get_window_rect(window_talk);
  begin_test_frame();
  draw_talk_screen(window, 0, 100);
  end_test_frame();
  // Counted after the failed first draw. The file is then added, and an unchanged count shows that
  // the second draw did not try to load it.
  const int32_t live = live_picture_count();
  pictures.png("Graphics Core", "G998.png", 20, 30);
  begin_test_frame();
  draw_talk_screen(window, 0, 100);
  end_test_frame();
  EXPECT_EQ(live_picture_count(), live);
  key(200);  // "OK."
  ASSERT_EQ(game_mode, 0);
  // A new conversation forgets the failure, so this draw finds the file and one more picture is
  // live.
  start_talk(0, "Sign", -1, -1, 0, false);
  begin_test_frame();
  draw_talk_screen(window, 0, 100);
  end_test_frame();
  EXPECT_EQ(live_picture_count(), live + 1);
  key(200);
  EXPECT_EQ(live_picture_count(), live);  // freed with the conversation
  // Drops the record of failed pictures so that it does not affect later tests.
  forget_failed_pictures();
}

}  // namespace

namespace {

// The text-line procedures belong to dialogue scripts and take lines 1-8;
// every window opener ends the run, even when it opens nothing.
TEST_F(TalkScreen, ProcedureRulesOfTheDialogueAndWindowProcedures) {
  struct procedure_case {
    const char* name;
    int16_t kind;
    const char* call;
    const char* message;  // the line printed, "" for none
  };
  const procedure_case cases[] = {
      {"add_string outside a dialogue", script_kind_creature, "add_string(1);",
       "test.txt Error: Dialogue-only procedure in line 1."},
      {"clear_strings outside a dialogue", script_kind_zone, "clear_strings();",
       "test.txt Error: Dialogue-only procedure in line 1."},
      {"a shop out of range", script_kind_zone, "begin_shop_mode(\"a\", \"b\", 100, 2, 0);",
       "Shop Error: Shop out of range called."},
      {"a talk at a node that may not start", script_kind_zone, "begin_talk_mode(3);", ""},
      {"close_container outside an object", script_kind_zone, "close_container();",
       "test.txt Error: Procedure call error in line 1."},
  };
  load_dialogue(village_talk);
  for (const procedure_case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* head = c.kind == script_kind_zone ? "beginzonescript;" : "begincreaturescript;";
    const std::string text = std::string(head) + " body; beginstate init_state; " + c.call +
                             " print_str(\"after\"); break;";
    // A zone script has no owner, hence -1; the creature script belongs to creature 8.
    script_test::loaded_script s(text, c.kind, c.kind == script_kind_zone ? -1 : 8);
    ASSERT_TRUE(s.ok);
    script_test::reset_messages();
    script_test::run_script(s.script);
    std::vector<std::string> expected;
    // An empty text means that nothing at all may be printed, so the expected list stays empty.
    if (c.message[0]) expected.push_back(c.message);
    EXPECT_EQ(script_test::messages(), expected);
    EXPECT_EQ(game_mode, 0);
  }
}

TEST_F(TalkScreen, LinesOutsideOneToEightAreAProcedureCallError) {
  load_dialogue("begintalkscript; begintalknode 0; text1 = \"a\"; text2 = \"b\";"
                " code = remove_string(1); add_string(9); break;");
  script_test::reset_messages();
  start_talk(0, "Maren", 8, 3, 0, false);
  EXPECT_STREQ(talk_lines[0], "");
  EXPECT_STREQ(talk_lines[1], "b");
  ASSERT_EQ(script_test::messages().size(), 1u);
  EXPECT_NE(script_test::messages()[0].find("Procedure call error"), std::string::npos);
}

TEST_F(TalkScreen, AContainerOpensAndClosesWithItsPictureAndSounds) {
  // Picture 4 is the open container and 3 the closed one: closing takes 4 to 3, and opening brings
  // 3 back to 4.
  objects[3].base_icon = 4;
  script_test::loaded_script chest(
      "beginobjectscript; body; beginstate init_state; close_container(); print_str(\"closed\"); break;",
      script_kind_object, 3);
  ASSERT_TRUE(chest.ok);
  script_test::run_script(chest.script);
  EXPECT_EQ(objects[3].base_icon, 3);
  // Closing opens no window, so unlike open_container it lets the run go on to the print.
  EXPECT_EQ(script_test::messages(), std::vector<std::string>{"closed"});
  script_test::loaded_script opened(
      "beginobjectscript; body; beginstate init_state; open_container(); print_str(\"after\"); break;",
      script_kind_object, 3);
  script_test::reset_messages();
  script_test::run_script(opened.script);
  EXPECT_EQ(objects[3].base_icon, 4);
  EXPECT_EQ(script_test::messages(), std::vector<std::string>{});  // the window takes over
}

// The disarm window a script opens names the object it is for; the run ends
// there so that the window and the player take over.
TEST_F(TalkScreen, AScriptOpensTheDisarmWindowOnItsObject) {
  struct disarm_case {
    int16_t kind;
    const char* call;
    int16_t object;  // the window's object, -1 nothing opens
    const char* message;
  };
  // In an object script -1 stands for the script's own object, here 3. A zone script has no such
  // object, so there -1 is an error and a number such as 7 must be given. Object 300 is out of
  // range.
  const disarm_case cases[] = {
      {script_kind_object, "show_object_disarm_window(-1, \"A wire runs across.\");", 3, ""},
      {script_kind_zone, "show_object_disarm_window(7, \"A wire runs across.\");", 7, ""},
      {script_kind_zone, "show_object_disarm_window(-1, \"A wire runs across.\");", -1,
       "test.txt Error: Procedure call error in line 1."},
      {script_kind_object, "show_object_disarm_window(300, \"A wire runs across.\");", -1,
       "test.txt Error: Procedure call error in line 1."},
  };
  for (const disarm_case& c : cases) {
    SCOPED_TRACE(c.call);
    game_mode = 0;
    // A value that no row expects, so that one left from an earlier row cannot pass for this row's
    // object.
    choice_value = -5;
    // Both states go back to 0 so that each row's run begins in init_state, the only state its
    // script has.
    party.zone_script_state = 0;
    objects[3].script_state = 0;
    const char* begin = c.kind == script_kind_object ? "beginobjectscript;" : "beginzonescript;";
    script_test::loaded_script s(std::string(begin) + " body; beginstate init_state; " + c.call +
                                     " print_str(\"after\"); break;",
                                 c.kind, 3);
    ASSERT_TRUE(s.ok);
    script_test::reset_messages();
    script_test::run_script(s.script);
    if (c.object >= 0) {
      EXPECT_EQ(game_mode, mode_choice);
      EXPECT_EQ(choice_kind, 2);
      EXPECT_EQ(choice_value, c.object);
      EXPECT_STREQ(choice_text, "A wire runs across.");
      EXPECT_EQ(script_test::messages(), std::vector<std::string>{});
      // The next row can open its window only once this one is closed.
      close_choice_dialog();
    } else {
      EXPECT_EQ(game_mode, 0);
      EXPECT_EQ(script_test::messages(), std::vector<std::string>{c.message});
    }
  }
}

}  // namespace

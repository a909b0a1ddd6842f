/*
 * Loads small scripts from text, runs them, and compares the exact messages, error flags and world
 * state they leave behind. Most tests build a source string, through run_zone or by hand where the
 * layout, owner or script kind matters, pass it to loaded_script, run it with run_script and read
 * script_test::messages(). The world (party, creatures, objects, text_line_kinds) is global, so it
 * is rebuilt before each test and again inside loops whose cases could affect one another. Error
 * messages carry line numbers, which makes the line breaks ahead of a tested statement part of the
 * expected result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/expressions.h"
#include "script/functions.h"
#include "script/interpreter.h"
#include "script/procedures.h"
#include "script/script_program.h"
#include "script_world_fixture.h"

namespace {

using script_test::loaded_script;
using lines = std::vector<std::string>;

// SetUp gives each test a new world, but cases looped over inside one test share it, so those
// loops call set_up_world themselves when a case could leave flags, coins or script states behind.
struct script_interpreter : ::testing::Test {
  void SetUp() override { script_test::set_up_world(); }

  // The messages of one run of the zone script with `body` as its state 0.
  // The body starts on line 5.
  static lines run_zone(const std::string& declarations, const std::string& body, int runs = 1) {
    // Cleared before loading rather than before running, so errors met while loading stay in the
    // list and appear in the failure text of the check on z.ok.
    script_test::reset_messages();
    loaded_script z("beginzonescript;\n" + declarations + "\nbody;\nbeginstate 0;\n" + body + "\nbreak;\n",
                    script_kind_zone);
    // A fatal ASSERT needs a function returning void, and this one returns the messages, so a
    // failed load is recorded and the run still goes ahead.
    EXPECT_TRUE(z.ok) << script_test::joined_messages();
    script_test::run_script(z.script, runs);
    return script_test::messages();
  }

};

// print_nums shows negative numbers too: "Debug Nums: v 0 0 0".
int shown_value(const lines& out) { return std::stoi(out[0].substr(12)); }

// The value is what a 16-bit script variable shows after the assignment, so results out of that
// range are listed already wrapped.
struct expression_case {
  const char* expression;
  int value;
};

// Each expression is assigned to x and read back through print_nums, because print_num leaves out
// a negative value.
TEST_F(script_interpreter, expressions_follow_precedence_and_group_from_the_left) {
  // The values are chosen so that wrong grouping changes them: 10 - 3 - 2 is 5 from the left but 9
  // from the right, and 2 * 3 % 4 is 2 rather than 6. Sums wrap at 16 bits: 30000 + 10000 is
  // 40000, less 65536 gives -25536. Division truncates toward zero, and a zero divisor gives 0
  // instead of an error. In tick_difference(9990, 5) the count passes 10000, so the result is 5 -
  // 9990 + 10000 = 15. The last case is 1 + -1, as me is the number -1.
  const expression_case cases[] = {
      {"10 - 3 - 2", 5},    {"24 / 4 * 2", 12},    {"10 - 3 + 2", 9},   {"2 + 3 * 4", 14},
      {"(2 + 3) * 4", 20},  {"2 * 3 % 4", 2},      {"100 / 10 / 5", 2}, {"7 / 2", 3},
      {"-7 / 2", -3},       {"-7 % 2", -1},        {"5 / 0", 0},        {"5 % 0", 0},
      {"32767 + 1", -32768}, {"30000 + 10000", -25536}, {"-32768 / -1", -32768}, {"200 * 200", -25536},
      {"1 < 2 == 1", 1},    {"3 > 2 && 2 > 1", 1}, {"0 || 0", 0},       {"0 || -1", 1},
      {"1 + 2 >= 3", 1},    {"4 != 4", 0},         {"2 <= 1", 0},       {"1 && 2 || 0 && 0", 1},
      {"((((7))))", 7},     {"get_sdf(0, 0) + 1", 1}, {"tick_difference(9990, 5)", 15},
      {"tick_difference(5, 9990)", 9985}, {"trap_lev_to_xp_lev(25)", 30}, {"trap_lev_to_xp_lev(5)", 12},
      {"char_ok(8) + char_ok(9) * 10", 1}, {"pc_num", 0}, {"pc_num() + 4", 4}, {"get_ran(1, 5, 5) * 2", 10},
      {"get_ran(0, 1, 6)", 0}, {"true + me", 0},
  };
  for (const expression_case& c : cases) {
    // Rebuilt for each case so that the calls into the world, such as char_ok and get_sdf, start
    // from the same data.
    script_test::set_up_world();
    lines out = run_zone("short x;", std::string("x = ") + c.expression + ";\nprint_nums(x, 0, 0);");
    // Fatal, because shown_value reads out[0] and a script that printed nothing would leave no
    // such element.
    ASSERT_EQ(out.size(), 1u) << c.expression << "\n" << script_test::joined_messages();
    EXPECT_EQ(shown_value(out), c.value) << c.expression;
  }
}

// Script operators do not short-circuit, unlike those of C++. From 10 coins, both calls around ||
// pay 1, leaving 8; pay_coins(50) fails and takes nothing, yet pay_coins(2) still runs and leaves
// 6. With short-circuiting 9 would remain. Scripts with side effects in a condition depend on
// this.
TEST_F(script_interpreter, and_and_or_evaluate_both_sides) {
  party.coins = 10;
  lines out = run_zone("short x;", "x = pay_coins(1) || pay_coins(1);\nx = pay_coins(50) && pay_coins(2);");
  EXPECT_TRUE(out.empty()) << script_test::joined_messages();
  EXPECT_EQ(party.coins, 6);
}

// One faulty statement and the single message it must give. Rows that leave out the colour get 0
// from the default initializer.
struct expression_error_case {
  const char* statement;
  const char* message;
  int16_t colour = 0;  // of the message line: 1 for the errors of the script's layout
};

// A fault in an expression shows up at run time, not at load: z.ok holds for each case, and the
// message comes from the run.
TEST_F(script_interpreter, bad_expressions_report_and_disable_the_script) {
  const expression_error_case cases[] = {
      {"x = ;", "test.txt Error: Empty expression in line 6."},
      {"x = (1 + 2;", "test.txt Error: Unmatched left parenthesis in line 6."},
      {"x = x-1;", "test.txt Error: Bad expression in line 6."},
      {"x = \"text\";", "test.txt Error: Bad term in expression in line 6."},
      {"x = l;", "test.txt Error: Bad term in expression in line 6."},
      {"x = x = 1;", "test.txt Error: Bad term in expression in line 6."},
      {"x = get_sdf(1);", "test.txt Error: Bad expression in line 6."},
      {"x = char_ok(1, 2);", "test.txt Error: Bad expression in line 6."},
      {"x = 1);", "test.txt Error: Missing semicolon in line 6."},
      {"x = character_loc(3);", "test.txt Error: Bad term in expression in line 6."},
      {"x = my_loc;", "test.txt Error: Bad term in expression in line 6."},
      {"x = middle_num(1, 2, 3);", "test.txt Error: Function call error (trinary) in line 6."},
      {"x = get_ran(1001, 1, 6);", "test.txt Error: Function call error (trinary) in line 6."},
      {"x = get_memory_cell(0);", "test.txt Error: Creature/object-only function in line 6."},
      {"x = dist_to_pc;", "test.txt Error: Creature/object-only function in line 6."},
      {"x = my_ap;", "test.txt Error: Creature-only function in line 6."},
  };
  for (const expression_error_case& c : cases) {
    script_test::set_up_world();
    loaded_script z(std::string("beginzonescript;\nshort x;\nlocation l;\nbody;\nbeginstate 0;\n") + c.statement +
                        "\nprint_str(\"went on\");\nbreak;",
                    script_kind_zone);
    ASSERT_TRUE(z.ok) << c.statement << script_test::joined_messages();
    // Two runs with one message expected prove two things: the rest of the state is dropped after
    // the error, as "went on" is missing, and the second run does nothing because error_flag is
    // set.
    script_test::run_script(z.script, 2);
    EXPECT_EQ(script_test::messages(), lines{c.message}) << c.statement;
    EXPECT_EQ(z.script.error_flag, 1) << c.statement;
  }
}

// Two ways to exceed the limit: 61 numbers joined by 60 operators, 121 tokens in a flat sum, and
// 101 open parentheses. The nested case is also unbalanced, and the length error must win over the
// one for the missing parentheses.
TEST_F(script_interpreter, an_expression_too_long_is_refused) {
  std::string sum = "1";
  for (int i = 0; i < 60; ++i) sum += " + 1";
  lines out = run_zone("short x;", "x = " + sum + ";");
  EXPECT_EQ(out, lines{"test.txt Major Error: Expression TOO LONG in line 5."});
  std::string nested(101, '(');
  out = run_zone("short x;", "x = " + nested + "1;");
  EXPECT_EQ(out, lines{"test.txt Major Error: Expression TOO LONG in line 5."});
}

// The text stops in the middle of an expression, with neither semicolon nor break, so reading the
// operand after the plus must stop at the end of the token list and report the line of the
// unfinished statement.
TEST_F(script_interpreter, an_expression_cut_off_by_the_end_of_the_script) {
  loaded_script z("beginzonescript;\nshort x;\nbody;\nbeginstate 0;\nx = 1 +\n", script_kind_zone);
  script_test::run_script(z.script);
  EXPECT_EQ(script_test::messages(), lines{"test.txt Error: Unexpected end of file in line 5."});
  EXPECT_EQ(z.script.error_flag, 1);
}

// Covers a bad first index in a read (110) and a bad second index in a write (30). The print_num
// that follows stays silent too, so the run stops at the fault, and the two later runs add
// nothing.
TEST_F(script_interpreter, a_bad_flag_index_is_reported_once_and_silences_the_script) {
  for (const char* statement : {"x = get_sdf(110, 0);", "sf(5, 30, 1);"}) {
    script_test::reset_messages();
    loaded_script z(std::string("beginzonescript;\nshort x;\nbody;\nbeginstate 0;\n") + statement +
                        "\nprint_num(x);\nbreak;",
                    script_kind_zone);
    script_test::run_script(z.script, 3);
    // The function and the procedure word the error differently; the first letter of the statement
    // tells which of the two is under test.
    const std::string expected = std::string("test.txt Error: Bad SDF ") +
                                 (statement[0] == 'x' ? "" : "parameters ") + "in line 5.";
    EXPECT_EQ(script_test::messages(), lines{expected});
    EXPECT_EQ(z.script.error_flag, 1);
  }
}

// The second line of the chain pins the dangling else to the nearest if. With a = 0 and b = 1 it
// prints nothing, whereas an else tied to the outer if would print "a not b".
TEST_F(script_interpreter, if_else_chains_and_nesting) {
  struct flow_case {
    int a, b;
    const char* printed;
  };
  const char* chain =
      "if (a == 1) print_str(\"one\"); else if (a == 2) { print_str(\"two\"); } else print_str(\"other\");\n"
      "if (a) if (b) print_str(\"a and b\"); else print_str(\"a not b\");\n"
      "if (a == 0) { if (b) { print_str(\"b only\"); } } else { print_str(\"a set\"); }\n"
      "if (-1) print_str(\"minus one is true\");\n";
  const flow_case cases[] = {
      {1, 1, "one|a and b|a set|minus one is true"},
      {2, 0, "two|a not b|a set|minus one is true"},
      {0, 1, "other|b only|minus one is true"},
      {0, 0, "other|minus one is true"},
  };
  // The two inputs reach the script through party flags, read by get_sdf at the start of the body,
  // so one script text serves the four combinations. The printed lines are joined with "|" to
  // compare the path taken as one string.
  for (const flow_case& c : cases) {
    script_test::set_up_world();
    party.stuff_done_flags[0][0] = static_cast<uint8_t>(c.a);
    party.stuff_done_flags[0][1] = static_cast<uint8_t>(c.b);
    lines out = run_zone("short a, b;", std::string("a = get_sdf(0, 0); b = get_sdf(0, 1);\n") + chain);
    std::string joined;
    for (const std::string& l : out) joined += (joined.empty() ? "" : "|") + l;
    EXPECT_EQ(joined, c.printed) << c.a << " " << c.b;
  }
}

// The first loop adds 1 to 5 and prints 15. A while needs a braced body, unlike an if. The last
// case holds an inner loop that never enters its body, so skipping it must land inside the outer
// loop, which still counts to 3.
TEST_F(script_interpreter, while_loops) {
  lines out = run_zone("short i, total;", "i = 0; total = 0;\nwhile (i < 5) { i = i + 1; total = total + i; }\nprint_num(total);");
  EXPECT_EQ(out, lines{"Debug Value: 15"});
  out = run_zone("short i;", "while (i < 5) i = i + 1;");
  EXPECT_EQ(out, lines{"test.txt Error: While loop without left bracket in line 5."});
  out = run_zone("short i;", "while (i < 3) { i = i + 1; while (0) { } }\nprint_num(i);");
  EXPECT_EQ(out, lines{"Debug Value: 3"});
}

TEST_F(script_interpreter, the_step_limit_is_exact) {
  // 1 + 3 n + 1 + 1 + 1 steps: the assignment, n passes of while, body and
  // "}", the last while, the empty statement and the break.
  lines out = run_zone("short i;", "i = 0; while (i < 9999) { i = i + 1; } ;");
  EXPECT_TRUE(out.empty()) << script_test::joined_messages();
  out = run_zone("short i;", "i = 0; while (i < 9999) { i = i + 1; } ; ;");
  // The parentheses around lines{...} are needed wherever the list has a comma, since the
  // preprocessor would otherwise split it into further macro arguments.
  EXPECT_EQ(out, (lines{"test.txt Error: Too many nodes used in line 6.", "  Your script is doing too much, hot-shot!"}));
  EXPECT_EQ(text_line_kinds[0], 1);
  EXPECT_EQ(text_line_kinds[1], 1);
  out = run_zone("", "while (1) { }");
  EXPECT_EQ(out.size(), 2u);
}

TEST_F(script_interpreter, statement_errors) {
  const expression_error_case cases[] = {
      {"beginstate 1;", "test.txt Error: State not ended properly in line 6."},
      {"if 1;", "test.txt Error: Missing ( in line 6."},
      {"if (1 print_num(1);", "test.txt Error: Bad term in expression in line 6."},
      {"if (1) { print_num(1);", "test.txt Error: Unmatched left bracket in line 6."},
      {"x 1;", "test.txt Error: Missing = in line 6."},
      {"x = 1", "test.txt Error: Bad term in expression in line 7."},
      {"x = 1 print_num(1);", "test.txt Error: Bad term in expression in line 6."},
      {"l = 1;", "test.txt Error: Wrong function type in line 6."},
      {"l = pc_num(1);", "test.txt Error: Wrong function type in line 6."},
      {"l = my_loc 1;", "test.txt Error: Missing left parenthesis in line 6."},
      {"l = my_loc(0);", "test.txt Error: Location-returning function error in line 6."},
      {"l = character_loc(200);", "test.txt Error: Location-returning function error in line 6."},
      {"s;", "test.txt Error: Missing semicolon in line 6.", 1},
      {"5;", "test.txt Error: Improper command in line 6."},
      {"short y;", "test.txt Error: Improper command in line 6."},
      {"{ }", "test.txt Error: Improper command in line 6."},
      {"print_num 1;", "test.txt Error: Missing ( in line 6."},
      {"print_num(1, 2);", "test.txt Error: Wrong number/type of procedure parameters in line 6."},
      {"print_num();", "test.txt Error: Wrong number/type of procedure parameters in line 6."},
      {"print_str(3);", "test.txt Error: Wrong number/type of procedure parameters in line 6."},
      {"print_loc(3);", "test.txt Error: Wrong number/type of procedure parameters in line 6."},
      {"print_nums(1, 2, 3, 4, 5, 6, 7);", "test.txt Error: Wrong number/type of procedure parameters in line 6."},
      {"print_named_str(200, \"x\");", "test.txt Error: Procedure call error in line 6."},
  };
  for (const expression_error_case& c : cases) {
    script_test::set_up_world();
    loaded_script z(std::string("beginzonescript;\nshort x;\nlocation l;\nstring s;\nbody;beginstate 0;\n") +
                        c.statement + "\nbreak;",
                    script_kind_zone);
    ASSERT_TRUE(z.ok) << c.statement << script_test::joined_messages();
    script_test::run_script(z.script);
    EXPECT_EQ(script_test::messages(), lines{c.message}) << c.statement;
    // Checks the kind of the first message line; only the bare string variable case expects 1
    // instead of 0.
    EXPECT_EQ(text_line_kinds[0], c.colour) << c.statement;
    EXPECT_EQ(z.script.error_flag, 1) << c.statement;
  }
}

TEST_F(script_interpreter, a_state_that_runs_off_its_end) {
  loaded_script z("beginzonescript;\nbody;\nbeginstate 0;\nprint_num(1);\n", script_kind_zone);
  script_test::run_script(z.script);
  EXPECT_EQ(script_test::messages(), (lines{"Debug Value: 1", "test.txt Error: Improper command in line 0."}));
}

// A brace needs an if, else or while in front of it. After print_num(1) the call has already taken
// effect when the missing semicolon is noticed, so its output comes first.
TEST_F(script_interpreter, block_owners) {
  lines out = run_zone("", "print_num(1) { }");
  EXPECT_EQ(out, (lines{"Debug Value: 1", "test.txt Error: Missing semicolon in line 5."}));
  script_test::reset_messages();
  loaded_script z("beginzonescript;\nbody;\nbeginstate 0;\n}\nprint_num(2);\nbreak;", script_kind_zone);
  script_test::run_script(z.script);
  // The run ends at a brace that belongs to nothing, and the script runs no more.
  EXPECT_EQ(script_test::messages(), lines{"test.txt Error: Unmatched right bracket in line 4."});
  EXPECT_EQ(z.script.error_flag, 1);
}

// set_state ends the run at once, so 9 is not printed and state 3 starts with the next run. A
// value below 2 is refused without ending the run or disabling the script: 4 still appears and the
// state stays 3. Of two states numbered 3 the first is used.
TEST_F(script_interpreter, states_and_runners) {
  loaded_script z("beginzonescript;\nbody;\nbeginstate 0;\nprint_num(0);\nset_state(3);\nprint_num(9);\nbreak;\n"
                  "beginstate 3;\nprint_num(3);\nset_state(1);\nprint_num(4);\nbreak;\nbeginstate 3;\nprint_num(5);\nbreak;",
                  script_kind_zone);
  script_test::run_script(z.script, 2);
  EXPECT_EQ(script_test::messages(), (lines{"Debug Value: 0", "Debug Value: 3",
                                            "Error: Can't use set_state with value below 2.", "Debug Value: 4"}));
  EXPECT_EQ(party.zone_script_state, 3);
  script_test::reset_messages();
  // A state number with no block disables the script, so two runs give a single message.
  party.zone_script_state = 7;
  script_test::run_script(z.script, 2);
  EXPECT_EQ(script_test::messages(), lines{"test.txt Error: State not found - 7"});
}

// These scripts load without error; what is wrong with the header, body, state line or owner is
// noticed when they are run.
TEST_F(script_interpreter, runner_checks) {
  struct runner_case {
    const char* text;
    int16_t kind;
    int16_t owner;
    const char* message;  // "" when nothing is printed
    int flag;
    int16_t colour = 1;  // of the message
  };
  // Creature 9 does not exist, so its script is passed over silently with the flag left at 0,
  // unlike the faults in the text, which set it. In the last case set_state(use_state) stops the
  // run before print_num.
  const runner_case cases[] = {
      {"beginobjectscript; body; beginstate 0; break;", script_kind_zone, 0,
       "test.txt Error: Zone file bad header..", 1},
      {"beginzonescript; body; beginstate 0; print_num(1); break;", script_kind_object, 3,
       "test.txt Error: Object file bad header..", 1},
      {"begincreaturescript; body; beginstate 0; print_num(1); break;", script_kind_creature, 9, "", 0},
      {"begincreaturescript; beginstate 0; break;", script_kind_creature, 8, "test.txt Error: No body declared..", 1},
      {"begincreaturescript; body; beginstate; break;", script_kind_creature, 8,
       "test.txt Error: State with no number in line 1.", 1},
      {"begincreaturescript; body; beginstate 0 break;", script_kind_creature, 8,
       "test.txt Error: Missing semicolon in line 1.", 1},
      {"begincreaturescript; body; beginstate init_state; print_named_str(me, \"squeaks.\"); break;",
       script_kind_creature, 8, "Rat squeaks.", 0, message_notice},
      {"beginobjectscript; body; beginstate 0; set_state(use_state); print_num(1); break;", script_kind_object, 3,
       "", 0},
  };
  for (const runner_case& c : cases) {
    script_test::set_up_world();
    loaded_script s(c.text, c.kind, c.owner);
    ASSERT_TRUE(s.ok) << c.text;
    script_test::run_script(s.script);
    // An empty message list is turned into "", which lets the silent cases share the comparison
    // with the others.
    std::string first = script_test::messages().empty() ? "" : script_test::messages()[0];
    EXPECT_EQ(first, c.message) << c.text;
    if (!first.empty()) {
      EXPECT_EQ(text_line_kinds[0], c.colour) << c.text;
    }
    EXPECT_EQ(s.script.error_flag, c.flag) << c.text;
  }
  // Relies on the last case being the object script: the world is not rebuilt after the loop, so
  // object 3 still holds the state that set_state(use_state) stored, 100.
  EXPECT_EQ(objects[3].script_state, 100);
  loaded_script zone("beginzonescript; body; beginstate 0; break;", script_kind_zone, 8);
  script_test::reset_messages();
  // Called directly instead of through run_script, to hand a zone script to the creature runner.
  run_creature_script(zone.script);
  EXPECT_EQ(script_test::messages(), lines{"test.txt Error: Tried to run invalid creature script.."});
  // The # makes loading fail, and ok is deliberately not checked: running a script that never
  // loaded must report once and then stay quiet.
  loaded_script broken("beginzonescript; #", script_kind_zone);
  script_test::reset_messages();
  script_test::run_script(broken.script, 2);
  EXPECT_EQ(script_test::messages(), lines{"test.txt Error: Tried to run invalid zone script.."});
}

TEST_F(script_interpreter, no_main_character_stops_every_call_silently) {
  // A default record in slot 0 takes the main character away. Both calls then do nothing, with no
  // error.
  creatures[0] = creature_record{};
  lines out = run_zone("", "print_num(1);\nprint_num(2);");
  EXPECT_TRUE(out.empty());
}

TEST_F(script_interpreter, procedure_arguments_by_kind) {
  lines out = run_zone("location l = 300 400; string s = \"var text\";",
                       "print_loc(l);\nprint_str(s);\nprint_str_color(\"warned\", 1);\n"
                       "print_big_str(\"a\", get_ran(1, 7, 7), \"b\");\nprint_big_str_color(\"c\", -4, \"d\", 2);\n"
                       "print_nums(1, get_sdf(0, 0), 3);\npause(1); print_num(-3);\nprint_num(0);\n"
                       "l = character_loc(8);\nprint_loc(l);\nsf(1, 2, 300);\nprint_num(gf(1, 2));\n"
                       "set_flag(110, 0, 1);\nprint_num(5);");
  EXPECT_EQ(out, (lines{"Debug location: 300 400", "var text", "warned", "a7b", "c-4d", "Debug Nums: 1 0 3 0",
                        "Debug Value:", "Debug Value: 0", "Debug location: 5 6", "Debug Value: 44",
                        "test.txt Error: Bad SDF parameters in line 17."}));
  // Debug lines 3, texts 0 unless a colour is given, script errors 0.
  const std::vector<int16_t> colours = {3, 0, 1, 0, 2, 3, 3, 3, 3, 3, 0};
  // One entry for each of the eleven messages, in the same order; a line added to the script needs
  // an entry in both lists.
  EXPECT_EQ(std::vector<int16_t>(text_line_kinds, text_line_kinds + colours.size()), colours);
}

// The parts make 60 + 2 + 60 = 122 characters, so the result keeps the first text, the number and
// 17 of the b's.
TEST_F(script_interpreter, long_joined_texts_are_cut_at_79) {
  std::string a(60, 'a'), b(60, 'b');
  lines out = run_zone("", "print_big_str(\"" + a + "\", 12, \"" + b + "\");");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], (a + "12" + b).substr(0, 79));
}

// The request is cleared first because it is a global; the script is a zone script, so it is set
// even when no talk is going on.
TEST_F(script_interpreter, end_stops_the_run_and_asks_to_end_a_talk) {
  talk_end_requested = 0;
  lines out = run_zone("", "print_num(1); end(); print_num(2);");
  EXPECT_EQ(out, lines{"Debug Value: 1"});
  EXPECT_EQ(talk_end_requested, 1);
}

// Every expression a run can reach is converted when the script is read, so
// a run allocates nothing.
TEST_F(script_interpreter, running_converts_nothing_more) {
  loaded_script good(
      "beginzonescript; short x; location l; string s = \"t\"; body; beginstate 0;\n"
      "x = get_sdf(0, 0) + 1; if (x) print_nums(x * 2, get_ran(1, 2, 2), tick_difference(1, 2));\n"
      "print_big_str(s, x - 1, \"b\"); l = character_loc(x + 7); get_sdf(1, 1);\n"
      "while (x < 3) { x = x + 1; } if (0) x = 1; else pc_num; print_loc(l); break;",
      script_kind_zone);
  ASSERT_TRUE(good.ok) << script_test::joined_messages();
  // Taken after loading and before the run, so growth in either container means that something was
  // converted while running.
  const size_t converted = good.script.program->expressions.size();
  const size_t postfix = good.script.program->postfix.size();
  script_test::reset_messages();
  script_test::run_script(good.script);
  EXPECT_EQ(script_test::messages(), (lines{"Debug Nums: 2 2 1 0", "t0b", "Debug location: 5 6"}));
  EXPECT_EQ(good.script.program->expressions.size(), converted);
  EXPECT_EQ(good.script.program->postfix.size(), postfix);
}

}  // namespace

/*
 * Feeds script text to the tokenizer and checks the token list, the variables and literals it
 * fills in, and the message printed on failure. Most tests go through the tokenized helper, which
 * reads a string as "t.txt" and releases the script when it goes out of scope. The file tests call
 * tokenize_script on a scratch folder instead and pair construct_ai_script with destroy_ai_script
 * by hand. Declarations are carried out during tokenizing, so variable values can be checked
 * without running anything. Messages are global and cleared for each tokenized object, so a check
 * on them must come before the next one is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "script/script_instance.h"
#include "script/script_text.h"
#include "script/tokenizer.h"
#include "script/vocabulary.h"
#include "script_test_support.h"

namespace {

using token_list = std::vector<std::pair<int, int>>;  // type, value

// Owns one script for the length of a test. The constructor records failure in ok and does not
// assert, since many tests expect a refusal.
struct tokenized {
  ai_script script;
  bool ok = false;
  tokenized(const std::string& text, int16_t kind = script_kind_creature) {
    construct_ai_script(script);
    script_test::reset_messages();
    ok = tokenize_script_text(script, kind, "t.txt", text.data(), static_cast<int32_t>(text.size()));
  }
  ~tokenized() { destroy_ai_script(script); }
  token_list tokens() const {
    token_list out;
    // Stops at the end mark and not at token_count, which may be larger than the number of tokens
    // read. After a failure the list is null and the result is empty.
    for (int32_t i = 0; script.tokens && i < script.token_count && script.tokens[i].type != token_end; ++i) {
      const script_token& t = script.tokens[i];
      // For punctuation only the type matters, so its value is replaced by 0 and expected lists
      // can write 0 there.
      bool value_meaningful = t.type != token_left_paren && t.type != token_right_paren &&
                              t.type != token_comma && t.type != token_assign &&
                              t.type != token_semicolon && t.type != token_left_brace &&
                              t.type != token_right_brace;
      out.emplace_back(t.type, value_meaningful ? t.value : 0);
    }
    return out;
  }
};

struct number_case {
  const char* text;
  int value;  // when ok
  bool ok;
};

// Numbers are decimal, a leading zero changing nothing, and must fit 16 bits.
TEST(script_tokenizer, numbers) {
  // The long row of zeros ending in 5 shows that the 29-character limit on words does not hold for
  // digits, and that the range is judged by value and not by length. The sign belongs to the
  // number, which is why -32768 fits while 32768 does not.
  const number_case cases[] = {
      {"0", 0, true},          {"7", 7, true},          {"010", 10, true},
      {"09", 9, true},         {"019", 19, true},       {"32767", 32767, true},
      {"-32768", -32768, true}, {"-1", -1, true},       {"000000000000000000000000000000000000005", 5, true},
      {"32768", 0, false},     {"70000", 0, false},     {"-32769", 0, false},
      {"99999999999", 0, false},
  };
  for (const number_case& c : cases) {
    tokenized t(c.text);
    ASSERT_EQ(t.ok, c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(t.tokens(), (token_list{{token_number, c.value}})) << c.text;
    } else {
      EXPECT_EQ(script_test::messages(),
                std::vector<std::string>{"t.txt script failure: Number out of range in line 1."})
          << c.text;
    }
  }
}

// 5000 digits would overflow both a fixed word buffer and an integer that simply kept
// accumulating, so the reader has to give up on the value early.
TEST(script_tokenizer, a_very_long_digit_run_is_refused_without_overrun) {
  tokenized t("x = " + std::string(5000, '9') + ";");
  EXPECT_FALSE(t.ok);
}

// The sign is decided by the next character alone, not by what stands before it. So x-5 gives a
// variable followed by the number -5, with no operator, while x - 5 is a subtraction.
TEST(script_tokenizer, minus_before_a_digit_makes_a_negative_number) {
  struct minus_case {
    const char* text;
    token_list tokens;
  };
  const minus_case cases[] = {
      {"x-5", {{token_num_var, 0}, {token_number, -5}}},
      {"x - 5", {{token_num_var, 0}, {token_operator, op_minus}, {token_number, 5}}},
      {"x = -5", {{token_num_var, 0}, {token_assign, 0}, {token_number, -5}}},
      {"x-x", {{token_num_var, 0}, {token_operator, op_minus}, {token_num_var, 0}}},
  };
  for (const minus_case& c : cases) {
    tokenized t(std::string("short x;") + c.text);
    ASSERT_TRUE(t.ok) << c.text;
    token_list got = t.tokens();
    // Drops the three tokens of "short x;", which is there only so that x is a known name.
    got.erase(got.begin(), got.begin() + 3);
    EXPECT_EQ(got, c.tokens) << c.text;
  }
}

struct error_case {
  const char* text;
  const char* message;
};

// Each text breaks one rule, and the first fault ends the reading with one message.
TEST(script_tokenizer, each_failure_prints_its_line) {
  const std::string long_word(30, 'a');
  const std::string text_255 = "\"" + std::string(255, 'x') + "\"";
  // Operator characters are collected as a run, so =- is looked up as one operator and not found;
  // a space is needed between = and a negative number. Two characters are the most an operator can
  // have, so <<= is too long. The name in the last row has 19 letters, one over the limit.
  const error_case cases[] = {
      {"5 =-5;", "t.txt script failure: Invalid operator  in line 1."},
      {"5 !", "t.txt script failure: Invalid operator  in line 1."},
      {"\n&", "t.txt script failure: Invalid operator  in line 2."},
      {"|", "t.txt script failure: Invalid operator  in line 1."},
      {"<<=", "t.txt script failure: Overlong operator in line 1."},
      {"\r\n\r\nfoo;", "t.txt script failure: Invalid identifier foo in line 3."},
      {"#", "t.txt script failure: Invalid symbol in line 1."},
      {"\"open", "t.txt script failure: Overlong or unending string in line 1."},
      {"short abcdefghijklmnopqrs;", "t.txt script failure: Variable name too long in line 1."},
  };
  for (const error_case& c : cases) {
    tokenized t(c.text);
    EXPECT_FALSE(t.ok) << c.text;
    EXPECT_EQ(script_test::messages(), std::vector<std::string>{c.message}) << c.text;
    EXPECT_EQ(text_line_kinds[0], 0) << c.text;
    // A failed reading leaves no token list but keeps the script kind, in contrast to a file that
    // cannot be loaded, which resets the kind to none.
    EXPECT_EQ(t.script.tokens, nullptr);
    EXPECT_EQ(t.script.script_kind, script_kind_creature);
  }
  {
    tokenized t(long_word);
    EXPECT_EQ(script_test::joined_messages(), "t.txt script failure: Token longer than max length in line 1.\n");
  }
  {
    tokenized t(text_255);
    EXPECT_EQ(script_test::joined_messages(), "t.txt script failure: Overlong or unending string in line 1.\n");
  }
}

// Partner of the failures above: 29 letters for a word, 18 for a variable name and 254 characters
// for a text are the largest sizes that pass.
TEST(script_tokenizer, length_limits_just_inside_are_accepted) {
  tokenized word29(std::string(29, 'z') + ";");  // a word of 29 is read, then is no name
  // The line is cut at 79 characters.
  EXPECT_EQ(script_test::joined_messages(),
            "t.txt script failure: Invalid identifier " + std::string(29, 'z') + " in line\n");
  tokenized var18("short abcdefghijklmnopqr;");
  EXPECT_TRUE(var18.ok);
  EXPECT_STREQ(var18.script.num_var_names[0], "abcdefghijklmnopqr");
  tokenized text254("\"" + std::string(254, 'x') + "\"");
  ASSERT_TRUE(text254.ok);
  EXPECT_EQ(std::string(literal_text(text254.script, 0)), std::string(254, 'x'));
}

// Numbers, strings and locations have separate limits. The 751 strings stand on one line each, so
// the reported line tells which of them was refused: 750 fit and the next does not.
TEST(script_tokenizer, too_many_variables_and_strings) {
  std::string many = "short";
  for (int i = 0; i < 21; ++i) many += (i ? ", v" : " v") + std::to_string(i);
  tokenized vars(many + ";");
  EXPECT_EQ(script_test::joined_messages(), "t.txt script failure: Too many variables defined in line 1.\n");
  std::string strings;
  for (int i = 0; i < 751; ++i) strings += "\"s\"\n";
  tokenized lits(strings);
  EXPECT_EQ(script_test::joined_messages(), "t.txt script failure: Too many strings in line 751.\n");
  std::string locations = "location";
  for (int i = 0; i < 11; ++i) locations += (i ? ", l" : " l") + std::to_string(i);
  tokenized locs(locations + ";");
  EXPECT_FALSE(locs.ok);
}

// The reader acts on each declaration as it passes: a number after = goes into the variable, and a
// later number in the same initializer replaces it or, for a location, becomes y. A string
// variable given a number prints an internal error, yet reading goes on and succeeds.
TEST(script_tokenizer, declarations_take_effect_while_reading) {
  tokenized t(
      "short a = 5, b, c = 1 2;\n"
      "int d = true;\n"
      "location l = 300 400, m = 7;\n"
      "string s = \"Hello\", u;\n"
      "short a = 9;\n"     // an existing name: no new value
      "location n = 3, 4, o;\n"  // a comma after a lone x still leads to its y
      "string v = 3;\n");
  ASSERT_TRUE(t.ok) << script_test::joined_messages();
  EXPECT_EQ(script_test::joined_messages(), "t.txt internal error: Bad initialization in 7.\n");
  const ai_script& s = t.script;
  // Slots are numbered by first declaration. The second "short a" adds no slot and leaves 5 in
  // place, and int shares the table of short, so d takes slot 3.
  EXPECT_STREQ(s.num_var_names[0], "a");
  EXPECT_EQ(s.num_var_values[0], 5);
  EXPECT_EQ(s.num_var_values[1], 0);
  EXPECT_EQ(s.num_var_values[2], 2);  // the last number counts
  EXPECT_STREQ(s.num_var_names[3], "d");
  EXPECT_EQ(s.num_var_values[3], 1);
  EXPECT_EQ(s.loc_var_values[0].x, 300);
  EXPECT_EQ(s.loc_var_values[0].y, 400);
  EXPECT_EQ(s.loc_var_values[1].x, 7);
  EXPECT_EQ(s.loc_var_values[1].y, 0);
  EXPECT_STREQ(string_var_text(s, 0), "Hello");
  EXPECT_STREQ(string_var_text(s, 1), "");
  // In "n = 3, 4, o" the first comma is followed by a number and so continues the location, while
  // the second is followed by a name and starts a new variable.
  EXPECT_STREQ(s.loc_var_names[2], "n");
  EXPECT_EQ(s.loc_var_values[2].x, 3);
  EXPECT_EQ(s.loc_var_values[2].y, 4);
  EXPECT_STREQ(s.loc_var_names[3], "o");
  EXPECT_EQ(s.loc_var_values[3].x, 0);
  EXPECT_EQ(s.literals[0], nullptr);  // the first value of a string takes no literal slot
}

// Without this rule a typing error in an initial value would quietly declare another variable. A
// new name is accepted only straight after the type word or after a comma, so "1 mispelt" fails as
// well.
TEST(script_tokenizer, a_misspelt_constant_in_a_declaration_is_an_error) {
  for (const char* text : {"short e = mispelt;", "location l = 3 mispelt;", "short a, e = 1 mispelt;"}) {
    tokenized t(text);
    EXPECT_FALSE(t.ok) << text;
    EXPECT_EQ(script_test::joined_messages(), "t.txt script failure: Invalid identifier mispelt in line 1.\n") << text;
  }
  // A new name after a comma is still a declaration.
  tokenized t("short a = 1, b;");
  EXPECT_TRUE(t.ok);
  EXPECT_STREQ(t.script.num_var_names[1], "b");
}

// Keywords and procedure names match in either case, while quoted text is stored exactly as
// written.
TEST(script_tokenizer, upper_case_outside_quotes_only) {
  tokenized t("BeginCreatureScript; PRINT_STR(\"Keep CASE\");");
  ASSERT_TRUE(t.ok) << script_test::joined_messages();
  EXPECT_EQ(t.tokens()[0], std::make_pair(int(token_block_keyword), int(block_begincreaturescript)));
  EXPECT_STREQ(literal_text(t.script, 0), "Keep CASE");
}

TEST(script_tokenizer, comments_end_at_either_line_break_and_not_inside_texts) {
  struct comment_case {
    const char* text;
    token_list tokens;
  };
  // A // inside quotes is part of the text, and a quote inside a comment opens nothing. In "7 /"
  // the slash is the last character, so looking for a second one must stop at the end of the text
  // and leave a division.
  const comment_case cases[] = {
      {"1 // 2\n3", {{token_number, 1}, {token_number, 3}}},
      {"1 // 2\r\n3", {{token_number, 1}, {token_number, 3}}},
      {"1 // 2\r3", {{token_number, 1}, {token_number, 3}}},
      {"\"a//b\" 4", {{token_string_literal, 0}, {token_number, 4}}},
      {"5 // \"quote\n6", {{token_number, 5}, {token_number, 6}}},
      {"7 /", {{token_number, 7}, {token_operator, op_divide}}},
  };
  for (const comment_case& c : cases) {
    tokenized t(c.text);
    ASSERT_TRUE(t.ok) << c.text << script_test::joined_messages();
    EXPECT_EQ(t.tokens(), c.tokens) << c.text;
  }
  tokenized quoted("\"a//b\"");
  EXPECT_STREQ(literal_text(quoted.script, 0), "a//b");
}

// The # is an invalid symbol, used here as a marker: its error message reveals the line the reader
// has reached.
TEST(script_tokenizer, line_numbers_count_each_break_once) {
  struct line_case {
    const char* text;
    int line;
  };
  const line_case cases[] = {
      {"\n\n#", 3},     {"\r\n\r\n#", 3}, {"\r\r#", 3}, {"\n\r#", 3},
      {"\"a\nb\" #", 2}, {"\"a\r\nb\r\nc\"\r\n#", 4}, {"// x\r\n#", 2},
  };
  for (const line_case& c : cases) {
    tokenized t(c.text);
    EXPECT_EQ(script_test::joined_messages(),
              "t.txt script failure: Invalid symbol in line " + std::to_string(c.line) + ".\n")
        << c.text;
  }
  tokenized t("1\r\n\"two\nlines\" 3");
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.script.tokens[0].line, 1);
  EXPECT_EQ(t.script.tokens[1].line, 2);
  EXPECT_EQ(t.script.tokens[2].line, 3);
}

// The same word can be valid in one kind of script and unknown in another: data scripts know the
// cr_ fields but not print_num, and creature scripts the reverse. Functions such as pc_num are
// known to both.
TEST(script_tokenizer, vocabulary_by_script_kind) {
  tokenized data("cr_max_health = 5; pc_num; print_num", script_kind_data);
  EXPECT_FALSE(data.ok);
  EXPECT_EQ(script_test::joined_messages(), "t.txt script failure: Invalid identifier print_num in line 1.\n");
  token_list got = data.tokens();
  EXPECT_EQ(got.size(), 0u);  // the list is released on failure
  tokenized data_ok("cr_max_health = 5; cr_statistic 3 = 2; cr_name = \"x\"; pc_num;", script_kind_data);
  ASSERT_TRUE(data_ok.ok);
  got = data_ok.tokens();
  // Positions count each token: "cr_max_health = 5 ;" fills 0 to 3, so cr_statistic is 4, cr_name
  // is 9 and pc_num is 13. Field values are compared with the lookup functions, so that these
  // checks do not depend on row numbers.
  EXPECT_EQ(got[0], std::make_pair(int(token_data_numeric), find_scen_field("cr_max_health")));
  EXPECT_EQ(got[4], std::make_pair(int(token_data_array), find_scen_array_field("cr_statistic")));
  EXPECT_EQ(got[9], std::make_pair(int(token_data_string), find_scen_string_field("cr_name")));
  EXPECT_EQ(got[13], std::make_pair(int(token_function_none), 0));
  tokenized creature("cr_max_health");
  EXPECT_EQ(script_test::joined_messages(), "t.txt script failure: Invalid identifier cr_max_health in line 1.\n");
  tokenized words("if while else get_sdf get_ran char_ok character_loc my_loc pc_num set_state me init_state");
  ASSERT_TRUE(words.ok);
  // The value of a name token is its table row, or the number itself for constants such as me.
  // char_ok and character_loc come out alike, as a one-argument function in row 0, though they
  // stand in different tables.
  EXPECT_EQ(words.tokens(), (token_list{{token_flow_keyword, flow_if},
                                        {token_flow_keyword, flow_while},
                                        {token_flow_keyword, flow_else},
                                        {token_function_two, 0},
                                        {token_function_three, 0},
                                        {token_function_one, 0},
                                        {token_function_none, 0},
                                        {token_function_none, 1},
                                        {token_function_none, 0},
                                        {token_procedure, 10},
                                        {token_number, -1},
                                        {token_number, 0}}));
  // This flag is what separates character_loc from char_ok, and my_loc from an ordinary function
  // without arguments; code that reads only type and value would mix them up.
  EXPECT_EQ(words.script.tokens[6].is_location_function, 1);
  EXPECT_EQ(words.script.tokens[8].is_location_function, 0);
}

// Rows are identifiers and the tables have gaps: "code" is found in row 36 although only 35 block
// keywords are named. A name moved to another row would change what its token means, so both
// counts and positions are fixed here.
TEST(script_tokenizer, vocabulary_tables_hold_their_names) {
  auto count = [](const vocabulary_row* table, int rows) {
    int named = 0;
    // An empty first character marks an unused row.
    for (int i = 0; i < rows; ++i) named += table[i][0] != 0;
    return named;
  };
  EXPECT_EQ(count(block_keyword_table, 40), 35);
  EXPECT_EQ(count(data_numeric_field_table, 220), 196);
  EXPECT_EQ(count(data_array_field_table, 40), 17);
  EXPECT_EQ(count(data_string_field_table, 20), 11);
  EXPECT_EQ(count(named_constant_table, 30), 24);
  EXPECT_EQ(count(procedure_table, 160), 145);
  EXPECT_EQ(count(function_table_no_args, 40), 25);
  EXPECT_EQ(count(function_table_one_arg, 60), 47);
  EXPECT_EQ(count(function_table_two_args, 30), 14);
  EXPECT_EQ(count(function_table_three_args, 30), 13);
  EXPECT_EQ(count(operator_table, 20), 13);
  EXPECT_EQ(find_procedure("approach_zone_loc", 17, 2), 148);
  EXPECT_EQ(find_procedure("print_named_str", 15, 2), 117);
  EXPECT_EQ(find_function_one_arg("random_group_member", 19, 2), 59);
  EXPECT_EQ(find_function_no_args("cutscene_can_proceed", 20), 31);
  EXPECT_EQ(find_block_keyword("code", 4), 36);
  // Signatures: strings, locations and numbers where the rows name them.
  const signed char begin_shop[6] = {2, 2, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<signed char>(procedure_signatures[109], procedure_signatures[109] + 6),
            std::vector<signed char>(begin_shop, begin_shop + 6));
  EXPECT_EQ(procedure_signatures[4][0], 1);
  EXPECT_EQ(procedure_signatures[5][0], -1);
  // No name stands in two tables.
  const vocabulary_row* tables[] = {block_keyword_table, data_numeric_field_table, data_array_field_table,
                                    data_string_field_table, type_keyword_table, named_constant_table,
                                    procedure_table, function_table_no_args, function_table_one_arg,
                                    flow_keyword_table, function_table_two_args, function_table_three_args,
                                    location_function_table};
  // Runs parallel to the tables above; a table added or resized needs its matching entry here and,
  // when added, a larger loop bound.
  const int sizes[] = {40, 220, 40, 20, 10, 30, 160, 40, 60, 10, 30, 30, 30};
  std::vector<std::string> all;
  for (int t = 0; t < 13; ++t)
    for (int r = 0; r < sizes[t]; ++r)
      if (tables[t][r][0]) all.push_back(tables[t][r]);
  // Sorting brings equal names side by side, so a check of neighbours finds each duplicate. Unused
  // rows were left out, since their empty names would count as equal.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

// token_count is the size set for the list before its exact length is known, so it has to cover
// texts that pack tokens with few or no spaces. The margin of 22 is counted beyond the tokens in
// use, without the end mark.
TEST(script_tokenizer, estimate_bounds_the_token_count) {
  const char* texts[] = {"short a;a=a;", "short x;x-5", "\"a b c\" (1,2)", "short abc123def;abc123def 5", "== != && ||"};
  for (const char* text : texts) {
    tokenized t(text);
    ASSERT_TRUE(t.ok) << text;
    int32_t used = static_cast<int32_t>(t.tokens().size());
    EXPECT_GE(t.script.token_count, used + 22) << text;
  }
}

TEST(script_tokenizer, counts_and_lines_go_past_16_bits) {
  tokenized lines(std::string(40000, '\n') + "#");
  EXPECT_EQ(script_test::joined_messages(), "t.txt script failure: Invalid symbol in line 40001.\n");
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "1;";
  tokenized tokens(many);
  ASSERT_TRUE(tokens.ok);
  EXPECT_EQ(tokens.tokens().size(), 40000u);
  EXPECT_GT(tokens.script.token_count, 40000);
}

// File names may have at most 18 characters including the extension. The same script object is
// used for each call, so a load must also work after an earlier success or failure.
TEST(script_tokenizer, files_are_read_from_the_scripts_folder) {
  script_test::scratch_folder folder;
  folder.write("guard.txt", "begincreaturescript;\r\nshort n = 4;\r\n");
  folder.write("empty.txt", "");
  folder.write("abcdefghijklmn.txt", "beginzonescript;");  // 18 characters
  ai_script s;
  construct_ai_script(s);
  script_test::reset_messages();
  EXPECT_TRUE(tokenize_script(s, script_kind_creature, "guard.txt"));
  EXPECT_EQ(s.num_var_values[0], 4);
  EXPECT_TRUE(tokenize_script(s, script_kind_zone, "abcdefghijklmn.txt"));
  EXPECT_FALSE(tokenize_script(s, script_kind_zone, "abcdefghijklmno.txt"));  // 19
  EXPECT_EQ(s.script_kind, script_kind_none);
  EXPECT_FALSE(tokenize_script(s, script_kind_zone, "empty.txt"));
  EXPECT_FALSE(tokenize_script(s, script_kind_zone, "missing.txt"));
  // This name has 12 characters and passes the length check, so it gets the loading message rather
  // than the one about names.
  EXPECT_FALSE(tokenize_script(s, script_kind_zone, "../guard.txt"));
  EXPECT_FALSE(tokenize_script(s, script_kind_zone, ""));
  // Five messages for five failures; the two successful loads print nothing.
  EXPECT_EQ(script_test::messages(),
            (std::vector<std::string>{"Script name empty or too long.", "Failed to load script text.",
                                      "Failed to load script text.", "Failed to load script text.",
                                      "Script name empty or too long."}));
  destroy_ai_script(s);
}

TEST(script_tokenizer, a_text_too_large_for_the_engine_is_refused) {
  script_test::scratch_folder folder;
  // One character over the limit. Spaces would give no tokens, so the size alone causes the
  // refusal.
  folder.write("huge.txt", std::string(max_script_text_length + 1, ' '));
  ai_script s;
  construct_ai_script(s);
  script_test::reset_messages();
  EXPECT_FALSE(tokenize_script(s, script_kind_zone, "huge.txt"));
  EXPECT_EQ(script_test::joined_messages(), "huge.txt script failure: Script file too large.\n");
  destroy_ai_script(s);
}

// Tokens and literals are shared between scripts read from the same file, while the values of
// variables belong to each instance.
TEST(script_tokenizer, instances_of_one_file_share_their_token_list) {
  script_test::scratch_folder folder;
  folder.write("rat.txt", "begincreaturescript; short hp = 3; string cry = \"Squeak\"; body; print_str(\"hi\");");
  ai_script a, b;
  construct_ai_script(a);
  construct_ai_script(b);
  ASSERT_TRUE(tokenize_script(a, script_kind_creature, "rat.txt"));
  // Changed before the second load, to show that b starts from the declared 3 and not from what a
  // holds by then.
  a.num_var_values[0] = 99;
  ASSERT_TRUE(tokenize_script(b, script_kind_creature, "rat.txt"));
  EXPECT_EQ(a.tokens, b.tokens);
  EXPECT_EQ(b.num_var_values[0], 3);  // variables stay per instance
  EXPECT_STREQ(string_var_text(b, 0), "Squeak");
  EXPECT_NE(a.string_var_texts[0], b.string_var_texts[0]);
  EXPECT_STREQ(literal_text(b, 0), "hi");
  EXPECT_EQ(shared_token_list_count(), 1);
  // Releasing one user must leave the list intact for the other; it goes away with the last one,
  // when the count returns to 0.
  destroy_ai_script(a);
  EXPECT_STREQ(literal_text(b, 0), "hi");
  destroy_ai_script(b);
  EXPECT_EQ(shared_token_list_count(), 0);
}

// Reading a text again into the same script finds "a" already declared, so its current 42 is kept
// and the initial 5 ignored, just as for a repeated declaration within one text.
TEST(script_tokenizer, retokenizing_keeps_number_variables) {
  tokenized t("short a = 5; string s = \"x\";");
  t.script.num_var_values[0] = 42;
  // 28 is the length of the literal, counted by hand; it has to change along with the text, or the
  // reader would stop early or run past the end.
  ASSERT_TRUE(tokenize_script_text(t.script, script_kind_creature, "t.txt", "short a = 5; string s = \"y\";", 28));
  EXPECT_EQ(t.script.num_var_values[0], 42);
  EXPECT_STREQ(string_var_text(t.script, 0), "y");  // its name went with its text
}

}  // namespace

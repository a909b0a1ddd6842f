/*
 * Prints through the message functions, then reads the shared ring of text lines, their kinds and
 * the next slot directly to see what was stored. The fixture empties the ring and puts the next
 * slot back to 0, so a test knows beforehand where a line lands. The last test covers the kept
 * fatal error text and the quit flag, which it sets up and puts back itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "draw/fatal_error.h"
#include "core/main_loop.h"
#include "ui/message_area.h"

namespace {

struct message_area_fixture : ::testing::Test {
  void SetUp() override {
    clear_message_area();
    next_text_line = 0;
    init_scroll_bar(message_scroll_bar);
  }
  static std::string line(int i) { return text_lines[i]; }
  // Needs a text of at most 79 characters: the size is unsigned, so a longer one would make the
  // count wrap to a huge number.
  static std::string padded(const std::string& s) { return s + std::string(79 - s.size(), ' '); }
};

TEST_F(message_area_fixture, lines_are_padded_or_cut_to_79) {
  print_line("0123456789");
  EXPECT_EQ(line(0), padded("0123456789"));
  std::string eighty(80, 'a');
  eighty[78] = 'y';
  eighty[79] = 'z';
  print_line(eighty.c_str(), message_warning);
  EXPECT_EQ(line(1), eighty.substr(0, 79));
  EXPECT_EQ(text_line_kinds[1], message_warning);
  EXPECT_EQ(next_text_line, 2);
}

TEST_F(message_area_fixture, empty_text_adds_nothing) {
  print_line("");
  EXPECT_EQ(next_text_line, 0);
  EXPECT_EQ(line(0), "");
}

TEST_F(message_area_fixture, high_bytes_are_cleaned_in_the_copy_only) {
  struct {
    unsigned char in;
    char out;
  } cases[] = {{0xC4, '-'}, {0xD0, '-'}, {0xD2, '"'}, {0xD3, '"'}, {0xD4, '\''}, {0xD5, '\''},
               {0xE9, ' '}, {0x80, ' '}, {0xFF, ' '}, {0x7F, 0x7F}, {'A', 'A'}};
  for (auto c : cases) {
    char text[4] = {'<', static_cast<char>(c.in), '>', 0};
    const int at = next_text_line;
    print_line(text);
    EXPECT_EQ(text_lines[at][1], c.out) << int(c.in);
    // The caller's buffer must keep its raw byte. The cast stops bytes from 0x80 up from comparing
    // as negative where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(text[1]), c.in);
  }
}

TEST_F(message_area_fixture, ring_wraps_after_60_lines) {
  for (int i = 0; i < 61; i++) print_line(("line " + std::to_string(i)).c_str(), static_cast<int16_t>(i % 4));
  EXPECT_EQ(next_text_line, 1);
  EXPECT_EQ(line(0), padded("line 60"));
  EXPECT_EQ(text_line_kinds[0], 0);
  EXPECT_EQ(line(1), padded("line 1"));
}

TEST_F(message_area_fixture, formatted_lines) {
  struct {
    const char *a, *b, *c, *d;
    int16_t n;
    const char* e;
    std::string want;
  } cases[] = {
      {"first", "", "", "", -1, "", "first"},
      {"first", "", "", "", 5, "", "first5"},
      {"f.txt", ": bad word ", "zap", " at line ", 12, ".", "f.txt: bad word zap at line 12."},
      {"a", "b", "c", "d", 0, "e", "abcd0e"},
      {"a", "", "", "", -32768, "z", "az"},
  };
  for (auto& c : cases) {
    // Empties the ring again so that each case lands in slot 0. In the table -1 and -32768 leave
    // the number out, while 0 is printed.
    SetUp();
    print_formatted(c.a, c.b, c.c, c.d, c.n, c.e);
    EXPECT_EQ(line(0), padded(c.want));
    EXPECT_EQ(text_line_kinds[0], 0);
  }
  SetUp();
  // The number is 4567, so the parts add up to 70 + 4 + 20 = 94 characters and must be cut to 79.
  print_formatted_color(std::string(70, 'x').c_str(), "", "", "", 1234567 % 30000, std::string(20, 'y').c_str(),
                        message_notice);
  EXPECT_EQ(line(0).size(), 79u);
  EXPECT_EQ(text_line_kinds[0], message_notice);
}

TEST_F(message_area_fixture, debug_nums_and_add_message) {
  print_debug_nums(1, -2, 3, 32767);
  EXPECT_EQ(line(0), padded("Debug Nums: 1 -2 3 32767"));
  EXPECT_EQ(text_line_kinds[0], message_debug);
  add_message("hello", 3);
  EXPECT_EQ(text_line_kinds[1], message_ordinary);
}

TEST_F(message_area_fixture, new_line_scrolls_a_placed_bar_to_its_end) {
  place_scroll_bar(message_scroll_bar, 0, 0, 0, 100, 60, 6, 3);
  print_line("x");
  EXPECT_EQ(get_scroll_bar_position(message_scroll_bar), 54);
}

TEST(message_area_fatal_error, keeps_the_first_text_only) {
  std::strcpy(exit_error_text, "x");
  quit_flag = 0;
  // With false as the second argument neither the text nor the quit flag changes.
  set_fatal_error("first failure", false);
  EXPECT_STREQ(exit_error_text, "x");
  EXPECT_EQ(quit_flag, 0);
  fatal_error("first failure");
  EXPECT_EQ(quit_flag, 1);
  fatal_error("second failure");
  EXPECT_STREQ(exit_error_text, "first failure");
  // A kept text under 5 characters still counts as none.
  std::strcpy(exit_error_text, "abcd");
  fatal_error("real text");
  EXPECT_STREQ(exit_error_text, "real text");
  std::strcpy(exit_error_text, "x");
  quit_flag = 0;
}

}  // namespace

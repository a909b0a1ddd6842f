// The scroll bar's line count and the text field's numbers.
#include <gtest/gtest.h>

#include <climits>

#include "ui/scroll_bar.h"
#include "ui/text_field.h"

// The highest position is the line count less the 6 passed to place_scroll_bar, and never below 0.
// So 60 lines allow 54, 30 pull it back to 24, and 4 or 0 lines leave 0. A count with room to
// spare leaves the position alone, as 10 of 200 shows.
TEST(ScrollBarTotal, ANewCountHoldsThePositionWithinIt) {
  const struct {
    int16_t position, total;
    int16_t shown;  // get_scroll_bar_position afterwards
  } cases[] = {{54, 60, 54}, {54, 30, 24}, {54, 4, 0}, {10, 200, 10}, {3, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " total " << c.total);
    scroll_bar_record bar;
    place_scroll_bar(bar, 0, 0, 0, 100, 60, 6, c.position);
    set_scroll_bar_total(bar, c.total);
    EXPECT_EQ(bar.total_lines, c.total);
    EXPECT_EQ(get_scroll_bar_position(bar), c.shown);
  }
  scroll_bar_record idle;  // a bar not placed keeps its counts
  set_scroll_bar_total(idle, 40);
  EXPECT_EQ(idle.total_lines, 0);
}

// Leading spaces are skipped and reading stops at the first character that is no digit. Text
// without a number gives 0, and one too long for an int stops at INT_MAX or INT_MIN instead of
// wrapping.
TEST(TextFieldNumber, ReadsTheLeadingNumberWithinAnInt) {
  const struct {
    const char* text;
    int32_t number;
  } cases[] = {{"12", 12},      {"007", 7},           {"-4", -4},          {" 5 apples", 5},
               {"apples", 0},   {"", 0},              {"2147483647", INT_MAX}, {"99999999999999", INT_MAX},
               {"-99999999999999", INT_MIN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    text_field_record field;
    place_text_field(field, 0, 0, 0, 100, 20, c.text, 18, 12);
    EXPECT_EQ(get_text_field_number(field), c.number);
  }
  text_field_record idle;
  EXPECT_EQ(get_text_field_number(idle), 0);
}

TEST(TextFieldNumber, AWrittenNumberIsTheTextTypingGoesOnFrom) {
  text_field_record field;
  place_text_field(field, 0, 0, 0, 100, 20, "abcdefgh", 14, 12);
  // Writing 42 must also bring the length down from 8 to 2, or the typed 7 would not land right
  // after it.
  set_text_field_number(field, 42);
  EXPECT_EQ(field.length, 2);
  text_field_type_char(field, '7');
  EXPECT_STREQ(field.entry_text, "427");
  place_text_field(field, 0, 0, 0, 100, 20, "", 4, 12);
  // The field holds 4 characters, so the leading digits stay and the length counts only those
  // kept.
  set_text_field_number(field, 123456);
  EXPECT_STREQ(field.entry_text, "1234");
  EXPECT_EQ(field.length, 4);
}

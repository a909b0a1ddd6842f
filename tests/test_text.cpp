#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "core/text_tables.h"
#include "ui/message_area.h"

namespace {

const char* last_message() {
  return text_lines[(next_text_line + message_line_count - 1) % message_line_count];
}

TEST(TextTables, UnderscoreBecomesDoubleQuote) {
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"She said _yes_", "She said \"yes\""},
      {"_", "\""},
      {"", ""},
      {"no marks", "no marks"},
  };
  for (const Case& c : cases) {
    char dest[text_row_width];
    copy_text_row(dest, 3, 1, c.stored, std::strlen(c.stored));
    EXPECT_STREQ(dest, c.shown);
  }
}

TEST(TextTables, OverlongRowIsReportedAndCut) {
  struct Case {
    size_t length;
    bool too_long;
  } cases[] = {{254, false}, {255, false}, {256, true}, {300, true}};
  for (const Case& c : cases) {
    std::string stored(c.length, 'a');
    stored[0] = '_';  // left as stored when the row is too long
    clear_message_area();
    const int16_t line_before = next_text_line;
    char dest[text_row_width + 8];
    std::memset(dest, 'x', sizeof dest);
    copy_text_row(dest, 12, 34, stored.data(), stored.size());
    if (c.too_long) {
      EXPECT_EQ(std::strlen(dest), 255u);
      EXPECT_EQ(dest[0], '_');
      EXPECT_EQ(dest[256], 'x');  // nothing written past the row
      EXPECT_EQ(std::string(last_message()).substr(0, 27), "Error: String too long12034");
      EXPECT_EQ(last_message()[27], ' ');
      EXPECT_EQ(text_line_kinds[(next_text_line + message_line_count - 1) % message_line_count],
                message_warning);
    } else {
      EXPECT_EQ(std::strlen(dest), c.length);
      EXPECT_EQ(dest[0], '"');
      EXPECT_EQ(next_text_line, line_before);  // no message
    }
  }
}

TEST(TextTables, OutsideTheTablesIsEmpty) {
  struct Case {
    int table, row;
  } cases[] = {{0, 1},  {14, 1},  {-1, 1},  {3, -1}, {3, 210},
               {3, 0},  {6, 300}, {13, 380}, {1, 60}, {32767, 32767}};
  for (const Case& c : cases) {
    char dest[text_row_width];
    std::strcpy(dest, "stale");
    text(dest, c.table, c.row);
    EXPECT_STREQ(dest, "") << c.table << " " << c.row;
  }
  EXPECT_EQ(text_table_rows(3), 210);
  EXPECT_EQ(text_table_rows(0), 0);
  EXPECT_EQ(text_table_rows(14), 0);
}

}  // namespace

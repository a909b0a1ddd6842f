/*
 * Checks how stored text rows become what the player sees, and that the shipped tables hold the
 * rows the screens ask for. The first tests hand made-up rows straight to copy_text_row; the later
 * ones go through text, which finds a row by table and row number and must give an empty string
 * for a row outside the tables. The last test reads the table files themselves, working out row
 * numbers with its own small parser.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "core/text_tables.h"
#include "ui/message_area.h"

namespace {

// The message lines form a ring and next_text_line is the slot written next, so the newest message
// is one slot back. Adding message_line_count first keeps the index from going negative when
// next_text_line is 0.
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

// The limit is 255 characters: a row of 255 is copied whole and silently, while one of 256 is cut
// to 255 and reported.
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
    // The extra bytes past the row are filled with x, so a write beyond the row's end shows up.
    char dest[text_row_width + 8];
    std::memset(dest, 'x', sizeof dest);
    copy_text_row(dest, 12, 34, stored.data(), stored.size());
    if (c.too_long) {
      EXPECT_EQ(std::strlen(dest), 255u);
      EXPECT_EQ(dest[0], '_');
      EXPECT_EQ(dest[256], 'x');  // nothing written past the row
      // The number names the row at fault: table 12, row 34 reads as 12034. It ends at character
      // 27, where the space is checked next.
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
    // Old contents make sure that text really writes an empty string and does not just leave the
    // buffer alone.
    std::strcpy(dest, "stale");
    text(dest, c.table, c.row);
    EXPECT_STREQ(dest, "") << c.table << " " << c.row;
  }
  // The count is one past the last row: with 210, row 209 is the highest, which is why row 210 is
  // among the empty cases above.
  EXPECT_EQ(text_table_rows(3), 210);
  EXPECT_EQ(text_table_rows(0), 0);
  EXPECT_EQ(text_table_rows(14), 0);
}

}  // namespace

namespace {

std::string row_text(int table, int row) {
  char dest[text_row_width];
  text(dest, table, row);
  return dest;
}

TEST(TextTables, ShippedRowsTheGameReads) {
  struct Case {
    int table, row;
    const char* expected;
  } cases[] = {
      {3, 1, "Strength"},
      {3, 23, "Luck"},
      {3, 41, "Firebolt"},
      {3, 96, "Create Mulk"},
      {3, 9, ""},  // statistic 8 has no name
      {3, 200,
       "Here are your character's abilities. The higher the strength, the more potent the "
       "ability. Click on an ability for a description."},
      {2, 1, "Warrior"},
      {2, 81, "Envoy"},
      {4, 1, "Are you sure you want to quit this game?"},
      {4, 4, "If you quit in combat, you won't be able to save the game. Quit anyway?"},
      {12, 1, "Firebolt"},
      {12, 40, "Mass Restore"},
      {7, 4, "Choose \"Save Game\" in the game menu, then click a slot."},
  };
  for (const Case& c : cases) EXPECT_EQ(row_text(c.table, c.row), c.expected) << c.table << " " << c.row;
  for (int row = 1; row <= 56; row++) EXPECT_NE(row_text(9, row), "") << "tip " << row;
  // Statistic s has its name in row s + 1 and its description in row s + 100, so statistic 40 uses
  // rows 41 and 140. A statistic without a name must lack a description too.
  for (int s = 0; s < 96; s++) {
    const bool named = !(s == 8 || s == 13 || s == 14 || s == 19 || (s >= 23 && s < 40));
    EXPECT_EQ(row_text(3, s + 1).empty(), !named) << "statistic " << s;
    EXPECT_EQ(row_text(3, s + 100).empty(), !named) << "description of statistic " << s;
  }
}

// Rows the screens read by fixed number, whatever the campaign holds.
TEST(TextTables, ShippedRowsTheScreensReadByNumber) {
  struct Span {
    int table, first, last;
  } spans[] = {
      {1, 1, 31},   // one description per creation entry
      {1, 50, 52},  // help of choosing, improving and managing
      {1, 55, 58},  // the four attributes
      {4, 1, 4},    // the confirmation questions
      {10, 1, 1},   {10, 4, 4}, {10, 7, 7}, {10, 10, 10}, {10, 13, 13}, {10, 16, 16},  // intro pages
      {10, 19, 19},  // the main character's death
      {12, 1, 40},   // spell names
      {12, 51, 90},  // spell notes
  };
  for (const Span& s : spans)
    for (int row = s.first; row <= s.last; row++)
      EXPECT_NE(row_text(s.table, row), "") << "table " << s.table << " row " << row;
  // Each character type owns a block of ten rows, the first six filled: type 8 uses rows 81 to 86.
  for (int n = 0; n < 9; n++)
    for (int k = 1; k <= 6; k++) EXPECT_NE(row_text(2, 10 * n + k), "") << "character type " << n;
  // The journal lists 37 help topics by their first row, cut to 29
  // characters; the title screen's instructions open topic 3.
  for (int t = 0; t < 37; t++) {
    // Thirty topics of ten rows each fit in a table, so topic 3 starts at table 6, row 31, and
    // topic 30 moves on to table 7, row 1.
    const std::string title = row_text(6 + t / 30, (t % 30) * 10 + 1);
    EXPECT_NE(title, "") << "topic " << t;
    EXPECT_LE(title.size(), 29u) << "topic " << t;
    EXPECT_NE(row_text(6 + t / 30, (t % 30) * 10 + 2), "") << "topic " << t;
  }
  EXPECT_EQ(row_text(6, 31), "Instructions");
}

// Every line of the data files names a row inside its table and fits in one.
TEST(TextTables, DataFilesStayInsideTheirTables) {
  for (int table = 1; table <= text_table_count; table++) {
    char file[16];
    std::snprintf(file, sizeof file, "table%02d.txt", table);
    const std::string name = std::string(KV5_SOURCE_DIR) + "/content/text/" + file;
    std::ifstream in(name);
    ASSERT_TRUE(in) << name;
    std::string line;
    // Starting at 0 makes a first line without a number row 1.
    int row = 0, line_number = 0;
    while (std::getline(in, line)) {
      line_number++;
      if (line.empty() || line[0] == '#') continue;
      const size_t colon = line.find(':');
      // A line counts as numbered only when nothing but digits stands before its first colon. "12:
      // Text" sets row 12, while "Note: text" is plain text for the following row.
      const bool numbered = colon != std::string::npos && colon > 0 &&
                            line.find_first_not_of("0123456789") == colon;
      std::string body = line;
      if (numbered) {
        row = std::stoi(line.substr(0, colon));
        body = line.substr(colon + 1);
        if (!body.empty() && body[0] == ' ') body.erase(0, 1);
      } else {
        row++;
      }
      EXPECT_GE(row, 1) << name << ":" << line_number;
      EXPECT_LT(row, text_table_rows(table)) << name << ":" << line_number;
      // Strictly less, because the terminating zero needs a place in the row as well.
      EXPECT_LT(body.size(), size_t(text_row_width)) << name << ":" << line_number;
      EXPECT_EQ(body.find('"'), std::string::npos) << name << ":" << line_number << " (use _)";
      // The game's fonts hold printable ASCII only.
      for (unsigned char ch : body)
        EXPECT_TRUE(ch >= 32 && ch < 127) << name << ":" << line_number << " (character " << int(ch) << ")";
    }
  }
}

}  // namespace

/*
 * Checks how text is measured and laid out: layout_text copies a text, cuts it into lines and
 * gives each a start, an end and a pen position. The mode picks the layout: 0 wraps, 1 centres one
 * line, 2 keeps one line until a '|' turns it into wrapping. measure_text works with the font last
 * given to set_current_font, so that call must come first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/fonts.h"

namespace {

// start and end are offsets into layout.text, the cleaned copy, not into the caller's text, and
// end is one past the last character. When layout_text returns false the list is empty.
std::vector<std::string> lines_of(const char* text, int16_t mode, RECT rect = {0, 0, 300, 200},
                                  int16_t size = 12) {
  static text_layout_record layout;
  std::vector<std::string> out;
  if (!layout_text(rect, text, mode, size, layout)) return out;
  for (int i = 0; i < layout.line_count; i++) {
    const text_line_record& l = layout.lines[i];
    out.emplace_back(layout.text + l.start, layout.text + l.end);
  }
  return out;
}

using lines = std::vector<std::string>;

TEST(DrawText, FontBySize) {
  const struct {
    int16_t size;
    int font;
    int16_t line_height;
  } cases[] = {{12, 0, 13}, {17, 0, 13}, {19, 0, 13}, {10, 0, 13}, {14, 1, 15}, {15, 2, 16},
               {16, 3, 17}, {18, 3, 17}, {20, 4, 25}, {22, 4, 25}, {24, 4, 25}};
  for (const auto& c : cases) {
    EXPECT_EQ(font_index_for_size(c.size), c.font) << c.size;
    EXPECT_EQ(line_height_for_size(c.size), c.line_height) << c.size;
  }
}

TEST(DrawText, ForcedBreaks) {
  EXPECT_EQ(lines_of("abc|def", 0), (lines{"abc", "def"}));
  EXPECT_EQ(lines_of("abc| def", 0), (lines{"abc", " def"}));
  // A second '|' right after a first is drawn, not taken as a break.
  EXPECT_EQ(lines_of("abc||def", 0), (lines{"abc", "|def"}));
  // One line mode turns into wrapping at the first '|'.
  EXPECT_EQ(lines_of("abc|def", 2), (lines{"abc", "def"}));
  EXPECT_EQ(lines_of("abc|def", 1), (lines{"abc|def"}));
}

TEST(DrawText, BlockHeightCountsLines) {
  text_layout_record layout;
  ASSERT_TRUE(layout_text({0, 0, 300, 200}, "abc|def", 0, 12, layout));
  // Two lines of 13 make 26, and three of 25 make 75 below; the third pen then sits 2 + 50 = 52
  // pixels down.
  EXPECT_EQ(layout.block_height, 26);
  ASSERT_TRUE(layout_text({0, 0, 300, 200}, "abc|def|ghi", 0, 24, layout));
  EXPECT_EQ(layout.block_height, 75);
  EXPECT_EQ(layout.lines[2].y, 2 + 2 * 25);
  // An unknown mode draws nothing but still sets the height.
  EXPECT_FALSE(layout_text({0, 0, 300, 200}, "abc", 5, 14, layout));
  EXPECT_EQ(layout.block_height, 15);
}

// In mode 0 a last line needs two characters to be kept; modes 1 and 2 keep a single one.
TEST(DrawText, OneCharacterLastLineIsDropped) {
  EXPECT_EQ(lines_of("x", 0), lines{});
  EXPECT_EQ(lines_of("abc|d", 0), (lines{"abc"}));
  EXPECT_EQ(lines_of("abc|de", 0), (lines{"abc", "de"}));
  EXPECT_EQ(lines_of("x", 1), (lines{"x"}));
  EXPECT_EQ(lines_of("x", 2), (lines{"x"}));
}

TEST(DrawText, WrapsAtTheLastSpaceThatFits) {
  set_current_font(&fonts[0]);
  // A character may start at most (width - 6) from the line start.
  int16_t fits = measure_text("aaa bbb ");
  // measure_text gives where the last character starts, so fits is the start of the space after
  // bbb. In a rect fits + 6 wide that space sits exactly on the limit and the break falls there;
  // the space itself is in neither line.
  RECT rect = {10, 20, 10 + fits + 6, 200};
  text_layout_record layout;
  ASSERT_TRUE(layout_text(rect, "aaa bbb ccc", 0, 12, layout));
  ASSERT_EQ(layout.line_count, 2);
  EXPECT_EQ(std::string(layout.text + layout.lines[0].start, layout.text + layout.lines[0].end),
            "aaa bbb");
  EXPECT_EQ(std::string(layout.text + layout.lines[1].start, layout.text + layout.lines[1].end),
            "ccc");
  EXPECT_EQ(layout.lines[0].x, 12);
  EXPECT_EQ(layout.lines[0].y, 22);
  EXPECT_EQ(layout.lines[1].y, 22 + 13);
}

TEST(DrawText, LongWordIsNeverSplit) {
  EXPECT_EQ(lines_of("abcdefghijklmnopqrstuvwxyz end", 0, {0, 0, 20, 200}),
            (lines{"abcdefghijklmnopqrstuvwxyz", "end"}));
}

TEST(DrawText, CentredPenPosition) {
  text_layout_record layout;
  ASSERT_TRUE(layout_text({0, 0, 100, 50}, "AB", 1, 12, layout));
  ASSERT_EQ(layout.line_count, 1);
  // AB measures 11, the width of A alone, so x is 50 - 5 + 2 = 47; y is 18 + 2 = 20.
  EXPECT_EQ(layout.lines[0].x, 50 - 11 / 2 + 2);
  EXPECT_EQ(layout.lines[0].y, (50 - 13) / 2 + 2);
}

TEST(DrawText, MeasureAndOffsets) {
  set_current_font(&fonts[0]);
  EXPECT_EQ(fonts[0].glyphs[0].left, 2);
  EXPECT_EQ(fonts[0].glyphs[0].right, 13);
  EXPECT_EQ(measure_text("AB"), 11);
  EXPECT_EQ(measure_text(""), 0);
  // The last character's own width isn't counted, so a single character measures 0.
  EXPECT_EQ(measure_text("A"), 0);
  set_current_font(&fonts[4]);
  int16_t offsets[4];
  ASSERT_EQ(get_glyph_offsets(4, "AAA", offsets), 3);
  int16_t a = static_cast<int16_t>(fonts[4].glyphs[0].right - fonts[4].glyphs[0].left);
  EXPECT_EQ(offsets[1], a + 2);  // font 24 puts 2 pixels between glyphs
  EXPECT_EQ(offsets[2], 2 * (a + 2));
  // A code above 127 is measured as the blank glyph.
  EXPECT_EQ(measure_text("\xE9" "A"), measure_text(" A"));
}

TEST(DrawText, FontRowsMatchTheirPicture) {
  // Font 12's glyph '7' (59) starts the third row: (554 - 552, 4 + 64).
  EXPECT_EQ(char_to_glyph[static_cast<int>('7')], 59);
  EXPECT_EQ(fonts[0].glyphs[59].left + fonts[0].third_row_offset_x, 2);
  EXPECT_EQ(fonts[0].glyphs[59].right - fonts[0].glyphs[59].left, 7);
  for (const font_record& f : fonts) {
    for (int g = 1; g < font_glyph_count; g++) {
      // The first glyph of a row is not compared with the one before it; the two checks after this
      // loop hold the last glyph of each earlier row to the next row's offset instead.
      if (g == font_second_row_first_glyph || g == font_third_row_first_glyph) continue;
      EXPECT_GE(f.glyphs[g].left, f.glyphs[g - 1].right) << "font " << f.header[0] << " " << g;
    }
    EXPECT_LE(f.glyphs[font_second_row_first_glyph - 1].right, -f.second_row_offset_x);
    EXPECT_LE(f.glyphs[font_third_row_first_glyph - 1].right, -f.third_row_offset_x);
  }
}

TEST(DrawText, HighCodesAreCleaned) {
  // The literals are split because a hex escape takes in every hex digit after it: the b after D2
  // would become part of the number.
  EXPECT_EQ(lines_of("a\xD2" "b\xC4" "c\xD5" "d\xE9" "e", 2), (lines{"a\"b-c'd e"}));
}

TEST(DrawText, LongTextIsCutInTheCopyOnly) {
  std::string text(300, 'x');
  text_layout_record layout;
  ASSERT_TRUE(layout_text({0, 0, 100, 20}, text.c_str(), 2, 12, layout));
  EXPECT_EQ(layout.lines[0].end - layout.lines[0].start, 255);
  EXPECT_EQ(text.size(), 300u);
}

TEST(DrawText, EmptyTextLeavesTheHeight) {
  // 77 is no multiple of the line height 13 used for size 12, so a layout at this size could not
  // have set it.
  text_block_height = 77;
  draw_text({0, 0, 100, 100}, "", 0, 12, 31, 31, 31);
  draw_text({0, 0, 100, 100}, nullptr, 0, 12, 31, 31, 31);
  EXPECT_EQ(text_block_height, 77);
}

// A null pointer counts as an empty string; case and length both matter.
TEST(DrawText, StringsEqual) {
  EXPECT_TRUE(strings_equal(nullptr, ""));
  EXPECT_TRUE(strings_equal(nullptr, nullptr));
  EXPECT_FALSE(strings_equal("", "a"));
  EXPECT_FALSE(strings_equal(nullptr, "a"));
  EXPECT_FALSE(strings_equal("Abc", "abc"));
  EXPECT_FALSE(strings_equal("abc", "abcd"));
  EXPECT_TRUE(strings_equal("abc", "abc"));
}

}  // namespace

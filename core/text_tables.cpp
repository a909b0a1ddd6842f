#include "core/text_tables.h"

#include <cstddef>
#include <cstdint>

#include "ui/message_area.h"

// Written by the build from content/text/tableNN.txt (core/text_tables.cmake).
extern const unsigned char* const text_table_sources[text_table_count];
extern const size_t text_table_source_sizes[text_table_count];

namespace {

const int table_rows[text_table_count] = {60, 90, 210, 20, 160, 300, 130, 301, 60, 50, 50, 100, 380};
constexpr int most_rows = 380;

struct row_ref {
  uint32_t offset = 0;
  uint32_t length = 0;  // 0: the row is empty
};

row_ref rows[text_table_count][most_rows];
bool rows_found = false;

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// A line is "N: text" for row N, or "text" for the row after the previous
// one. Blank lines and lines starting with '#' hold no row. A row outside the
// table is dropped here; the tests of the shipped tables look for them.
void find_rows(int t) {
  const unsigned char* src = text_table_sources[t];
  const size_t size = text_table_source_sizes[t];
  int row = 0;
  size_t pos = 0;
  while (pos < size) {
    size_t end = pos;
    while (end < size && src[end] != '\n') end++;
    size_t line_end = end;
    if (line_end > pos && src[line_end - 1] == '\r') line_end--;
    size_t start = pos;
    pos = end + 1;
    if (line_end == start || src[start] == '#') continue;
    size_t digits = start;
    long number = 0;
    while (digits < line_end && is_digit(src[digits]) && number < 100000)
      number = number * 10 + (src[digits++] - '0');
    if (digits > start && digits < line_end && src[digits] == ':') {
      row = int(number);
      start = digits + 1;
      if (start < line_end && src[start] == ' ') start++;
    } else {
      row++;
    }
    if (row >= 1 && row < table_rows[t]) {
      rows[t][row].offset = uint32_t(start);
      rows[t][row].length = uint32_t(line_end - start);
    }
  }
}

void find_all_rows() {
  for (int t = 0; t < text_table_count; t++) find_rows(t);
  rows_found = true;
}

}  // namespace

int text_table_rows(int table) {
  if (table < 1 || table > text_table_count) return 0;
  return table_rows[table - 1];
}

void copy_text_row(char* dest, int table, int row, const char* stored, size_t length) {
  if (length >= size_t(text_row_width)) {
    print_formatted_color("Error: String too long", "", "", "", int16_t(table * 1000 + row), "",
                          message_warning);
    for (int i = 0; i < text_row_width - 1; i++) dest[i] = stored[i];
    dest[text_row_width - 1] = 0;
    return;
  }
  for (size_t i = 0; i < length; i++) dest[i] = stored[i] == '_' ? '"' : stored[i];
  dest[length] = 0;
}

void text(char* dest, int table, int row) {
  dest[0] = 0;
  if (table < 1 || table > text_table_count) return;
  if (row < 0 || row >= table_rows[table - 1]) return;
  if (!rows_found) find_all_rows();
  const row_ref& r = rows[table - 1][row];
  if (r.length == 0) return;
  const char* stored = reinterpret_cast<const char*>(text_table_sources[table - 1]) + r.offset;
  copy_text_row(dest, table, row, stored, r.length);
}

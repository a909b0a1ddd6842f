#include "ui/message_area.h"

#include <cstdio>
#include <cstring>

char text_lines[message_line_count][message_line_chars + 1];
int16_t text_line_kinds[message_line_count];
int16_t next_text_line = 0;
scroll_bar_record message_scroll_bar;

void clear_message_area() {
  for (int i = 0; i < message_line_count; i++) {
    text_lines[i][0] = 0;
    text_line_kinds[i] = 0;
  }
}

// The font has glyphs for plain ASCII only; the typographic dashes and quotes of
// the old code page keep their look, anything else above 0x7F shows as a blank.
static char clean_message_char(unsigned char c) {
  switch (c) {
    case 0xC4:
    case 0xD0:
      return '-';
    case 0xD2:
    case 0xD3:
      return '"';
    case 0xD4:
    case 0xD5:
      return '\'';
    default:
      return c > 0x7F ? ' ' : static_cast<char>(c);
  }
}

void print_line(const char* text, int16_t kind, int16_t) {
  if (text[0] == 0) return;
  char* line = text_lines[next_text_line];
  int n = 0;
  for (; n < message_line_chars && text[n] != 0; n++) line[n] = clean_message_char(static_cast<unsigned char>(text[n]));
  for (; n < message_line_chars; n++) line[n] = ' ';
  line[message_line_chars] = 0;
  text_line_kinds[next_text_line] = kind;
  next_text_line = static_cast<int16_t>((next_text_line + 1) % message_line_count);
  // Beyond the end on purpose: the bar clamps it, so the newest line comes into view.
  set_scroll_bar_position(message_scroll_bar, 10000);
}

void add_message(const char* text, int16_t) { print_line(text, message_ordinary); }

void add_message_plain(const char* text) { add_message(text); }

void print_formatted_color(const char* a, const char* b, const char* c, const char* d, int16_t n,
                           const char* e, int16_t kind, int16_t) {
  char line[message_line_chars + 1];
  if (n < 0)
    std::snprintf(line, sizeof line, "%s%s%s%s%s", a, b, c, d, e);
  else
    std::snprintf(line, sizeof line, "%s%s%s%s%d%s", a, b, c, d, n, e);
  print_line(line, kind);
}

void print_formatted(const char* a, const char* b, const char* c, const char* d, int16_t n,
                     const char* e, int16_t) {
  print_formatted_color(a, b, c, d, n, e, message_ordinary);
}

void print_debug_nums(int16_t a, int16_t b, int16_t c, int16_t d) {
  char line[message_line_chars + 1];
  std::snprintf(line, sizeof line, "Debug Nums: %d %d %d %d", a, b, c, d);
  print_line(line, message_debug);
}

int16_t first_empty_line() {
  for (int16_t i = 0; i < 12; i++)
    if (text_lines[i][0] == 0) return i;
  return 12;
}

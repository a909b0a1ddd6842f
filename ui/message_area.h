// The message area: a ring of the last 60 lines, the one channel for telling the
// player what happened. The drawing of the area is in message_area_draw.cpp.
#pragma once
#include <cstdint>

#include "ui/scroll_bar.h"

constexpr int message_line_count = 60;
constexpr int message_line_chars = 79;  // every stored line is padded or cut to this

// Colour kinds of a line.
constexpr int16_t message_ordinary = 0;
constexpr int16_t message_warning = 1;  // warnings and errors
constexpr int16_t message_notice = 2;
constexpr int16_t message_debug = 3;  // debug lines, descriptions, quest announcements

extern char text_lines[message_line_count][message_line_chars + 1];
extern int16_t text_line_kinds[message_line_count];
extern int16_t next_text_line;  // ring index of the next line to write
extern scroll_bar_record message_scroll_bar;  // 60 lines, 6 visible

void clear_message_area();
// An empty text adds nothing. The third value is passed by callers and not read.
void print_line(const char* text, int16_t kind = message_ordinary, int16_t unused = 0);
void add_message(const char* text, int16_t unused = 0);
void add_message_plain(const char* text);
// Joins a, b, c, d, n and e with no blanks; n is left out when negative. Cut at 79 characters.
void print_formatted_color(const char* a, const char* b, const char* c, const char* d, int16_t n,
                           const char* e, int16_t kind, int16_t unused = 0);
void print_formatted(const char* a, const char* b, const char* c, const char* d, int16_t n,
                     const char* e, int16_t unused = 0);
void print_debug_nums(int16_t a, int16_t b, int16_t c, int16_t d);
// The first of lines 0-11 whose text is empty, else 12.
int16_t first_empty_line();

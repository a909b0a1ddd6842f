// The thirteen text tables compiled into the game (content/text/), read by row.
#pragma once
#include <cstddef>

constexpr int text_row_width = 256;  // bytes of one row, its end byte included
constexpr int text_table_count = 13;

// Copies row `row` of table `table` (1..13) into dest, an underscore becoming a
// double quote. dest holds at least text_row_width bytes. A table or row
// outside its range gives an empty text; a row with no end within its 256
// bytes is reported and cut to 255 characters, left as stored.
void text(char* dest, int table, int row);
// Rows of a table (0 for a table outside 1..13).
int text_table_rows(int table);
// The copy step of `text` for a row stored as `length` bytes at `stored`.
void copy_text_row(char* dest, int table, int row, const char* stored, size_t length);

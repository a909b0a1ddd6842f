// The five bitmap fonts cut out of the font picture (picture 250), text
// drawing in its three modes, measuring, and the outlined text styles.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct glyph_extent_record {
  int16_t left = 0;   // x along the font's unbroken glyph strip
  int16_t right = 0;
  int16_t right_kern = 0;
  int16_t left_kern = 0;  // a flag: kern against the previous glyph
};

constexpr int font_glyph_count = 96;
constexpr int16_t blank_glyph = 94;  // measured and advanced over, never drawn

struct font_record {
  int16_t header[6] = {};  // [2] glyph top, [4] glyph bottom, [5] spacing
  glyph_extent_record glyphs[font_glyph_count];
  int16_t trailer[2] = {};
  // Where the strip's three rows lie in the font picture.
  int16_t extra_offset_y = 0;
  int16_t second_row_offset_x = 0;
  int16_t third_row_offset_x = 0;

  int16_t glyph_top() const { return header[2]; }
  int16_t glyph_bottom() const { return header[4]; }
  int16_t spacing() const { return header[5]; }
};

constexpr int font_count = 5;
constexpr int16_t font_sizes[font_count] = {12, 14, 15, 16, 24};
// Glyphs 0-25 lie in the first row of a font, 26-58 in the second, 59-95 in
// the third; each row is 32 pixels high.
constexpr int16_t font_second_row_first_glyph = 26;
constexpr int16_t font_third_row_first_glyph = 59;
constexpr int16_t font_row_height = 32;

// The glyph extents: companion data of the font picture (draw/font_tables.cpp,
// written by the art tool together with picture 250).
extern const font_record fonts[font_count];
extern const int16_t char_to_glyph[128];

constexpr int text_max_chars = 255;

extern const font_record* current_font;
extern int16_t text_pen_x;
extern int16_t text_pen_y;
extern int16_t text_block_height;

// Which of the five fonts a size argument selects (index into fonts).
int font_index_for_size(int16_t size);
int16_t line_height_for_size(int16_t size);
int16_t glyph_for_char(unsigned char c);

void set_text_position(int16_t x, int16_t y);
void set_current_font(const font_record* font);
void set_text_shift(int16_t a, int16_t b);

int16_t get_glyph_offsets(int max_count, const char* text, int16_t* offsets);
int16_t measure_text(const char* text);
void draw_glyph_line(const char* text, int16_t r, int16_t g, int16_t b);

// Mode 0 wrapped ('|' breaks), 1 centred, 2 one line.
void draw_text(RECT rect, const char* text, int16_t mode, int16_t size, int16_t r, int16_t g,
               int16_t b);
void draw_text_offset(RECT window, RECT rect, const char* text, int16_t mode, int16_t size,
                      int16_t r, int16_t g, int16_t b);
void draw_text_shadowed(RECT rect, const char* text, int16_t mode, int16_t size, int16_t style);
void draw_text_shadowed_offset(RECT window, RECT rect, const char* text, int16_t mode,
                               int16_t size, int16_t style);

bool strings_equal(const char* a, const char* b);

// The lines draw_text lays out, exposed so the wrapping can be checked without
// a screen. Each line is text[start, end) drawn with its pen at (x, y).
struct text_line_record {
  int16_t start = 0;
  int16_t end = 0;
  int16_t x = 0;
  int16_t y = 0;
};
constexpr int text_layout_max_lines = text_max_chars + 1;
struct text_layout_record {
  char text[text_max_chars + 1] = {};  // the cleaned working copy
  int16_t line_count = 0;
  text_line_record lines[text_layout_max_lines];
  int16_t block_height = 0;
  int font = 0;
};
// Returns false (and lays out nothing) for an empty text or an unknown mode;
// block_height is set for every non-empty text.
bool layout_text(RECT rect, const char* text, int16_t mode, int16_t size, text_layout_record& out);

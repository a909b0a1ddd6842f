/*
 * Turns text into glyph rectangles cut from one font picture and draws them tinted. Character
 * codes become glyph numbers, the font record gives each glyph's extent, and get_glyph_offsets
 * adds up widths and gaps. layout_text works from those offsets to split a text into positioned
 * lines, which draw_text passes one by one to draw_glyph_line. The pen and the current font are
 * shared globals: measure_text and draw_glyph_line use whichever font was set last, while
 * draw_text selects the font for its size and leaves it selected.
 */
#include "draw/fonts.h"

#include <cstring>

#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"

// Character codes to glyphs: letters, digits, then punctuation; the space, the
// control codes and 127 take the blank glyph 94. Glyph 90 is not used.
const int16_t char_to_glyph[128] = {
    94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94,
    94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94, 94,
    94, 62, 87, 64, 65, 66, 68, 86, 70, 71, 69, 77, 88, 75, 74, 92,
    52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 85, 84, 89, 95, 91, 93,
    63, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 78, 82, 80, 67, 76,
    72, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 79, 83, 81, 73, 94,
};

const font_record* current_font = &fonts[0];
// The pen is the top left corner of the next line. draw_glyph_line reads it but does not advance
// it.
int16_t text_pen_x = 0;
int16_t text_pen_y = 0;
// Height of the last text given to draw_text. An empty text leaves the earlier value standing, so
// read it straight after a draw that had text.
int16_t text_block_height = 0;
static int16_t text_shift_a = 0;
static int16_t text_shift_b = 0;

// Sizes are matched exactly: 18 takes the font of nominal size 16, 20 and 22 take the one of 24,
// and an unlisted size such as 10 or 17 falls back to font 0.
int font_index_for_size(int16_t size) {
  switch (size) {
    case 14: return 1;
    case 15: return 2;
    case 16:
    case 18: return 3;
    case 20:
    case 22:
    case 24: return 4;
    default: return 0;
  }
}

// Follows the font chosen, not the size asked for: size 18 gives 16 + 1 = 17, and size 10 gives 12
// + 1 = 13.
int16_t line_height_for_size(int16_t size) {
  return static_cast<int16_t>(font_sizes[font_index_for_size(size)] + 1);
}

// Callers index font.glyphs with the result unchecked, so it must stay within 0 to 95.
int16_t glyph_for_char(unsigned char c) {
  // Codes of 128 and above have no glyph and count as a space.
  if (c >= 128) return blank_glyph;
  int16_t g = char_to_glyph[c];
  return (g >= 0 && g < font_glyph_count) ? g : blank_glyph;
}

void set_text_position(int16_t x, int16_t y) {
  text_pen_x = x;
  text_pen_y = y;
}

// A null font is ignored, because the measuring and drawing code dereferences current_font without
// a check.
void set_current_font(const font_record* font) {
  if (font) current_font = font;
}

void set_text_shift(int16_t a, int16_t b) {
  text_shift_a = a;
  text_shift_b = b;
}

// The kern replaces the normal spacing and is not added to it. Both glyphs must agree: a
// right_kern of 2 before a glyph with left_kern 1 pulls that glyph back 2 pixels, and any other
// pair gets the font's spacing.
static int16_t glyph_gap(const font_record& font, int16_t previous, int16_t current) {
  const glyph_extent_record& p = font.glyphs[previous];
  if (p.right_kern >= 1 && font.glyphs[current].left_kern >= 1) {
    return static_cast<int16_t>(-p.right_kern);
  }
  return font.spacing();
}

static int16_t glyph_width(const font_record& font, int16_t glyph) {
  return static_cast<int16_t>(font.glyphs[glyph].right - font.glyphs[glyph].left);
}

// Stores the left edge of each character, counted from the first. With widths 6 and 5 and a
// spacing of 1, three unkerned characters get 0, 7 and 13. The last glyph's own width is in none
// of the offsets.
int16_t get_glyph_offsets(int max_count, const char* text, int16_t* offsets) {
  if (!text) return 0;
  const font_record& font = *current_font;
  int16_t count = 0;
  int16_t x = 0;
  int16_t previous = -1;
  for (const char* p = text; *p; p++) {
    int16_t glyph = glyph_for_char(static_cast<unsigned char>(*p));
    if (previous >= 0) x = static_cast<int16_t>(x + glyph_width(font, previous) +
                                                glyph_gap(font, previous, glyph));
    // Counting goes on after the array is full, so the returned count can be larger than
    // max_count.
    if (count < max_count) offsets[count] = x;
    previous = glyph;
    if (count < INT16_MAX) count++;
  }
  return count;
}

// Returns the left edge of the last character, so that glyph's width is left out and a
// one-character text measures 0. Text beyond 255 characters is ignored.
int16_t measure_text(const char* text) {
  static int16_t offsets[text_max_chars + 2];
  char buffer[text_max_chars + 1];
  if (!text || !*text) return 0;
  strncpy(buffer, text, text_max_chars);
  // strncpy writes no terminator when the text fills all 255 places.
  buffer[text_max_chars] = 0;
  int16_t count = get_glyph_offsets(text_max_chars + 1, buffer, offsets);
  return count > 0 ? offsets[count - 1] : 0;
}

// Advances by the same gaps and widths as get_glyph_offsets, so drawn text lands where the layout
// measured it. A change to one has to be made in the other.
void draw_glyph_line(const char* text, int16_t r, int16_t g, int16_t b) {
  if (!text) return;
  const font_record& font = *current_font;
  int16_t x = text_pen_x;
  int16_t previous = -1;
  for (const char* p = text; *p; p++) {
    int16_t glyph = glyph_for_char(static_cast<unsigned char>(*p));
    const glyph_extent_record& e = font.glyphs[glyph];
    RECT from;
    from.left = e.left;
    from.right = e.right;
    from.top = font.extra_offset_y + font.glyph_top();
    from.bottom = font.extra_offset_y + font.glyph_bottom();
    // The extents run along one unbroken strip, while the picture holds it in three rows, so later
    // glyphs are moved to their row. The third row is tested first because its glyphs would also
    // pass the second row's test.
    if (glyph >= font_third_row_first_glyph) {
      OffsetRect(&from, font.third_row_offset_x, 2 * font_row_height);
    } else if (glyph >= font_second_row_first_glyph) {
      OffsetRect(&from, font.second_row_offset_x, font_row_height);
    }
    RECT to;
    // The gap depends on the pair of glyphs and comes before the current one, so the first glyph
    // starts exactly at the pen.
    to.left = x + (previous >= 0 ? glyph_gap(font, previous, glyph) : 0);
    to.top = text_pen_y;
    to.right = to.left + (from.right - from.left);
    to.bottom = to.top + (from.bottom - from.top);
    if (glyph != blank_glyph) {
      // The glyphs are white: the tint gives them their colour.
      set_draw_tint(static_cast<int16_t>(r - 31), static_cast<int16_t>(g - 31),
                    static_cast<int16_t>(b - 31));
      draw_graphic(font_picture, from, to, 1, 0, 0);
    }
    x = static_cast<int16_t>(to.right);
    previous = glyph;
  }
}

// The result is always below 128, so each cleaned character has its own entry in char_to_glyph.
static unsigned char clean_text_char(unsigned char c) {
  switch (c) {
    case 0xC4:
    case 0xD0: return '-';
    case 0xD2:
    case 0xD3: return '"';
    case 0xD4:
    case 0xD5: return '\'';
    default: return c >= 128 ? ' ' : c;
  }
}

bool layout_text(RECT rect, const char* text, int16_t mode, int16_t size, text_layout_record& out) {
  static int16_t offsets[text_max_chars + 2];
  // Cleared before the early return, so a reused record does not keep the lines of its previous
  // text.
  out.line_count = 0;
  out.text[0] = 0;
  if (!text || !*text) return false;
  strncpy(out.text, text, text_max_chars);
  out.text[text_max_chars] = 0;
  out.font = font_index_for_size(size);
  int16_t line_height = line_height_for_size(size);
  // Counts one line to begin with, and each break in wrapped mode adds another.
  out.block_height = line_height;
  int16_t n = 0;
  for (char* p = out.text; *p; p++, n++) {
    unsigned char c = static_cast<unsigned char>(*p);
    // One '|' anywhere turns a one-line text into a wrapped one. A centred text is not switched
    // and draws the '|' as a glyph.
    if (mode == 2 && c == '|') mode = 0;
    *p = static_cast<char>(clean_text_char(c));
  }
  // The offsets must be measured in the font of the requested size. The caller's font is put back,
  // so laying out a text does not change what measure_text uses.
  const font_record* saved_font = current_font;
  current_font = &fonts[out.font];
  get_glyph_offsets(text_max_chars + 1, out.text, offsets);
  current_font = saved_font;

  auto add_line = [&](int16_t start, int16_t end, int32_t x, int32_t y) {
    if (out.line_count >= text_layout_max_lines) return;
    text_line_record& line = out.lines[out.line_count++];
    line.start = start;
    line.end = end;
    line.x = static_cast<int16_t>(x);
    line.y = static_cast<int16_t>(y);
  };

  if (mode == 0) {
    // s is the start of the line and b the place after the last space seen. At an even 8 pixels a
    // character and a limit of 50, "go home now" breaks at i = 7 (56 > 50) into "go", then at i =
    // 10 (80 - 24 = 56) into "home", and "now" is added after the loop.
    int32_t width_limit = (rect.right - rect.left) - 6;
    int16_t s = 0;
    int16_t b = 0;
    int16_t line = 0;
    for (int16_t i = 0; i < n; i++) {
      // Without b > s there is no space to break at, so a word wider than the rectangle runs on
      // past its edge. A '|' at the very start makes an empty line that still takes up height.
      if ((offsets[i] - offsets[s] > width_limit && b > s) || out.text[i] == '|') {
        bool forced = out.text[i] == '|';
        if (forced) {
          out.text[i] = ' ';
          b = static_cast<int16_t>(i + 1);
        }
        // The space or '|' at b - 1 ends the line and is not drawn.
        add_line(s, static_cast<int16_t>(b - 1), rect.left + 2, rect.top + 2 + line * line_height);
        out.block_height = static_cast<int16_t>(out.block_height + line_height);
        line++;
        s = b;
        // The character after a '|' is taken as it is: a second '|' right
        // after a first is drawn rather than breaking again.
        if (forced) i++;
      }
      // After a forced break i may already equal n.
      if (i < n && out.text[i] == ' ') b = static_cast<int16_t>(i + 1);
    }
    // A last line of one character is dropped.
    if (n - s >= 2) add_line(s, n, rect.left + 2, rect.top + 2 + line * line_height);
    return true;
  }
  if (mode == 1) {
    // Empty text has returned by now, so n is at least 1. In a rectangle from 0 to 200, an offset
    // of 80 gives x = 100 - 40 + 2 = 62; a text too wide for it starts left of the rectangle.
    int32_t w = offsets[n - 1];
    add_line(0, n, (rect.left + rect.right) / 2 - w / 2 + 2,
             (rect.top + rect.bottom - line_height) / 2 + 2);
    return true;
  }
  if (mode == 2) {
    add_line(0, n, rect.left + 2, rect.top + 2);
    return true;
  }
  return false;
}

void draw_text(RECT rect, const char* text, int16_t mode, int16_t size, int16_t r, int16_t g,
               int16_t b) {
  static text_layout_record layout;
  if (!text || !*text) return;
  bool drawable = layout_text(rect, text, mode, size, layout);
  // Height and font are set even for an unknown mode, which then draws nothing.
  text_block_height = layout.block_height;
  set_current_font(&fonts[layout.font]);
  if (!drawable) return;
  char line_text[text_max_chars + 1];
  for (int16_t i = 0; i < layout.line_count; i++) {
    const text_line_record& line = layout.lines[i];
    int16_t length = static_cast<int16_t>(line.end - line.start);
    if (length < 0) length = 0;
    // draw_glyph_line reads up to a terminator, so each line is copied out of the shared text
    // first.
    memcpy(line_text, layout.text + line.start, static_cast<size_t>(length));
    line_text[length] = 0;
    set_text_position(line.x, line.y);
    draw_glyph_line(line_text, r, g, b);
  }
}

void draw_text_offset(RECT window, RECT rect, const char* text, int16_t mode, int16_t size,
                      int16_t r, int16_t g, int16_t b) {
  OffsetRect(&rect, window.left, window.top);
  draw_text(rect, text, mode, size, r, g, b);
}

struct text_style_record {
  int16_t outline[3];
  int16_t text[3];
};
static const text_style_record text_styles[8] = {
    {{0, 0, 0}, {28, 28, 31}}, {{28, 28, 31}, {0, 0, 0}}, {{0, 0, 0}, {31, 26, 26}},
    {{0, 0, 0}, {26, 26, 31}}, {{0, 0, 0}, {0, 0, 0}},    {{0, 0, 0}, {0, 0, 0}},
    {{0, 0, 0}, {0, 0, 0}},    {{0, 0, 0}, {0, 0, 0}},
};

// Draws the text four times in the outline colour, one pixel off in each direction, then once in
// its own colour. The outline has to come first, or it would cover the letters.
void draw_text_shadowed(RECT rect, const char* text, int16_t mode, int16_t size, int16_t style) {
  // Styles outside 0-7 draw as the plain black styles 4-7 do.
  const text_style_record& s = text_styles[(style >= 0 && style < 8) ? style : 4];
  static const int16_t moves[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (const auto& m : moves) {
    RECT moved = rect;
    OffsetRect(&moved, m[0], m[1]);
    draw_text(moved, text, mode, size, s.outline[0], s.outline[1], s.outline[2]);
  }
  draw_text(rect, text, mode, size, s.text[0], s.text[1], s.text[2]);
}

void draw_text_shadowed_offset(RECT window, RECT rect, const char* text, int16_t mode,
                               int16_t size, int16_t style) {
  OffsetRect(&rect, window.left, window.top);
  draw_text_shadowed(rect, text, mode, size, style);
}

// Null and empty count as the same text, so two of them are equal in either form.
bool strings_equal(const char* a, const char* b) {
  bool a_empty = !a || !*a;
  bool b_empty = !b || !*b;
  if (a_empty || b_empty) return a_empty == b_empty;
  return strcmp(a, b) == 0;
}

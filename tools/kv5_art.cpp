// The game's placeholder art: writes every picture the built parts of the
// game load, as PNG files in the "Graphics Core", "Graphics A" and "Graphics B"
// folders. Simple, legible shapes of our own, laid out where the game cuts them.
//
//   kv5_art OUT_DIR               the pictures, under OUT_DIR
//   kv5_art --font-tables FILE    the glyph extents of picture 250 as C++ data
//                                 (draw/font_tables.cpp); run it when the pixel
//                                 font or its layout changes, then rebuild.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "draw/fonts.h"
#include "platform/image_files.h"
#include "tools/kv5_art_glyphs.h"

namespace {

// ------------------------------------------------------------ canvas

constexpr uint32_t key_white = 0xFFFFFFFF;  // transparent in every picture but the fonts
constexpr uint32_t key_black = 0xFF000000;  // transparent in the fonts

uint32_t rgb(int r, int g, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  return 0xFF000000u | c(r) << 16 | c(g) << 8 | c(b);
}

struct canvas {
  int width;
  int height;
  std::vector<uint32_t> pixels;
  canvas(int w, int h, uint32_t background) : width(w), height(h), pixels(w * h, background) {}
  void put(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[y * width + x] = c;
  }
  void fill(int l, int t, int r, int b, uint32_t c) {
    for (int y = t; y < b; y++)
      for (int x = l; x < r; x++) put(x, y, c);
  }
  void outline(int l, int t, int r, int b, int thickness, uint32_t c) {
    fill(l, t, r, t + thickness, c);
    fill(l, b - thickness, r, b, c);
    fill(l, t, l + thickness, b, c);
    fill(r - thickness, t, r, b, c);
  }
  // A bevelled panel: dark rim, body, a light inner line.
  void panel(int l, int t, int r, int b, uint32_t body, uint32_t rim, uint32_t light) {
    fill(l, t, r, b, body);
    outline(l, t, r, b, 1, rim);
    fill(l + 1, t + 1, r - 1, t + 2, light);
    fill(l + 1, t + 1, l + 2, b - 1, light);
  }
  void line(int x1, int y1, int x2, int y2, uint32_t c) {
    int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; i++) {
      int x = steps ? x1 + (x2 - x1) * i / steps : x1;
      int y = steps ? y1 + (y2 - y1) * i / steps : y1;
      put(x, y, c);
    }
  }
  void ellipse(int l, int t, int r, int b, uint32_t c) {
    double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
    double rx = (r - l) / 2.0, ry = (b - t) / 2.0;
    for (int y = t; y < b; y++)
      for (int x = l; x < r; x++) {
        double dx = (x - cx) / rx, dy = (y - cy) / ry;
        if (dx * dx + dy * dy <= 1.0) put(x, y, c);
      }
  }
  // A disc that thins out toward its rim by an ordered dither, so a keyed
  // picture still fades.
  void glow(int l, int t, int r, int b, uint32_t c) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0;
    double rx = (r - l) / 2.0, ry = (b - t) / 2.0;
    for (int y = t; y < b; y++)
      for (int x = l; x < r; x++) {
        double dx = (x - cx) / rx, dy = (y - cy) / ry;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d > 1) continue;
        if ((1 - d) * 16 > bayer[y & 3][x & 3]) put(x, y, c);
      }
  }
  void diamond(int l, int t, int r, int b, uint32_t c) {
    double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
    double hw = (r - l) / 2.0, hh = (b - t) / 2.0;
    for (int y = t; y < b; y++)
      for (int x = l; x < r; x++)
        if (std::fabs(x + 0.5 - cx) / hw + std::fabs(y + 0.5 - cy) / hh <= 1.0) put(x, y, c);
  }
};

// ------------------------------------------------------------ the pixel font

const art_glyph* find_glyph(char c) {
  for (const art_glyph& g : art_glyphs)
    if (g.c == c) return &g;
  return nullptr;
}

int glyph_base_width(const art_glyph* g) {
  if (!g) return 3;
  const char* slash = strchr(g->rows, '/');
  return slash ? static_cast<int>(slash - g->rows) : static_cast<int>(strlen(g->rows));
}

bool glyph_ink(const art_glyph* g, int row, int column) {
  if (!g) return false;
  const char* p = g->rows;
  for (int r = 0; r < row; r++) {
    p = strchr(p, '/');
    if (!p) return false;
    p++;
  }
  int w = glyph_base_width(g);
  return column < w && p[column] == '#';
}

// The character drawn as each of the 96 glyphs (glyph 90 is not used).
char glyph_char(int glyph) {
  for (int c = 32; c < 127; c++)
    if (char_to_glyph[c] == glyph) return static_cast<char>(c);
  return 0;
}

struct font_style {
  int16_t size, top, bottom, spacing, base_y, second_row_x, third_row_x;
  int cap_scale_y, descender_scale_y;
  int row1_scale_x, other_scale_x;  // capitals; the rest
  int bold;                         // extra columns of ink to the right
  int row1_pad, other_pad;          // blank columns inside each extent
};

// Five sizes from one design: 12 small with wide capitals, 14 tall and
// condensed, 15 and 16 doubled (16 heavier), 24 tripled.
const font_style font_styles[font_count] = {
    {12, 4, 18, 0, 0, -282, -552, 1, 1, 2, 1, 0, 1, 2},
    {14, 4, 21, 1, 192, -304, -628, 2, 1, 1, 1, 1, 1, 1},
    {15, 0, 18, 1, 96, -364, -712, 2, 2, 2, 2, 0, 0, 0},
    {16, 1, 20, 1, 288, -348, -718, 2, 2, 2, 2, 1, 0, 0},
    {24, 4, 29, 2, 384, -488, -976, 3, 2, 3, 3, 0, 0, 0},
};

int row_of_glyph(int glyph) {
  return glyph < font_second_row_first_glyph ? 0 : (glyph < font_third_row_first_glyph ? 1 : 2);
}

int glyph_extent_width(const font_style& s, int glyph) {
  const art_glyph* g = find_glyph(glyph_char(glyph));
  bool row1 = row_of_glyph(glyph) == 0;
  int sx = row1 ? s.row1_scale_x : s.other_scale_x;
  return glyph_base_width(g) * sx + s.bold + (row1 ? s.row1_pad : s.other_pad);
}

// Lays the glyphs along each font's strip: every row starts 2 pixels in.
bool layout_font(const font_style& s, font_record& f) {
  f = font_record();
  f.header[0] = s.size;
  f.header[2] = s.top;
  f.header[4] = s.bottom;
  f.header[5] = s.spacing;
  f.extra_offset_y = s.base_y;
  f.second_row_offset_x = s.second_row_x;
  f.third_row_offset_x = s.third_row_x;
  const int row_start[3] = {0, -s.second_row_x, -s.third_row_x};
  int x = 0;
  for (int glyph = 0; glyph < font_glyph_count; glyph++) {
    int row = row_of_glyph(glyph);
    if (glyph == 0 || glyph == font_second_row_first_glyph || glyph == font_third_row_first_glyph)
      x = row_start[row] + 2;
    f.glyphs[glyph].left = static_cast<int16_t>(x);
    x += glyph_extent_width(s, glyph);
    f.glyphs[glyph].right = static_cast<int16_t>(x);
    if (row < 2 && x > row_start[row + 1]) {
      fprintf(stderr, "font %d: glyph %d runs past its row\n", s.size, glyph);
      return false;
    }
    if (x - row_start[row] > 1024) {
      fprintf(stderr, "font %d: glyph %d runs past the picture\n", s.size, glyph);
      return false;
    }
  }
  return true;
}

int write_font_tables(const char* path) {
  FILE* out = fopen(path, "w");
  if (!out) {
    fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  fprintf(out,
          "// The glyph extents of the five fonts of picture 250, written by the art tool\n"
          "// (kv5_art --font-tables) together with the picture; do not edit by hand.\n"
          "#include \"draw/fonts.h\"\n\n"
          "static font_record make_font(const int16_t header[6], const int16_t extents[96][2],\n"
          "                             int16_t base_y, int16_t second_x, int16_t third_x) {\n"
          "  font_record f;\n"
          "  for (int i = 0; i < 6; i++) f.header[i] = header[i];\n"
          "  for (int i = 0; i < font_glyph_count; i++) {\n"
          "    f.glyphs[i].left = extents[i][0];\n"
          "    f.glyphs[i].right = extents[i][1];\n"
          "  }\n"
          "  f.extra_offset_y = base_y;\n"
          "  f.second_row_offset_x = second_x;\n"
          "  f.third_row_offset_x = third_x;\n"
          "  return f;\n"
          "}\n\n");
  for (int i = 0; i < font_count; i++) {
    font_record f;
    if (!layout_font(font_styles[i], f)) {
      fclose(out);
      return 1;
    }
    fprintf(out, "static const int16_t font_%d_header[6] = {%d, %d, %d, %d, %d, %d};\n", f.header[0],
            f.header[0], f.header[1], f.header[2], f.header[3], f.header[4], f.header[5]);
    fprintf(out, "static const int16_t font_%d_extents[96][2] = {", f.header[0]);
    for (int g = 0; g < font_glyph_count; g++) {
      fprintf(out, "%s{%d, %d}%s", g % 8 == 0 ? "\n    " : " ", f.glyphs[g].left, f.glyphs[g].right,
              g + 1 < font_glyph_count ? "," : "");
    }
    fprintf(out, "};\n");
  }
  fprintf(out, "\nconst font_record fonts[font_count] = {\n");
  for (int i = 0; i < font_count; i++) {
    const font_style& s = font_styles[i];
    fprintf(out, "    make_font(font_%d_header, font_%d_extents, %d, %d, %d),\n", s.size, s.size,
            s.base_y, s.second_row_x, s.third_row_x);
  }
  fprintf(out, "};\n");
  fclose(out);
  return 0;
}

void draw_font_picture(canvas& c) {
  for (int i = 0; i < font_count; i++) {
    const font_style& s = font_styles[i];
    const font_record& f = fonts[i];
    for (int glyph = 0; glyph < font_glyph_count; glyph++) {
      const art_glyph* g = find_glyph(glyph_char(glyph));
      if (!g || glyph == blank_glyph) continue;
      int row = row_of_glyph(glyph);
      bool row1 = row == 0;
      int sx = row1 ? s.row1_scale_x : s.other_scale_x;
      int pad = row1 ? s.row1_pad : s.other_pad;
      int x0 = f.glyphs[glyph].left + pad / 2;
      if (row == 1) x0 += f.second_row_offset_x;
      if (row == 2) x0 += f.third_row_offset_x;
      int height = 7 * s.cap_scale_y + 2 * s.descender_scale_y;
      int y0 = f.extra_offset_y + row * font_row_height + f.glyph_top() +
               (f.glyph_bottom() - f.glyph_top() - height) / 2;
      int w = glyph_base_width(g);
      for (int br = 0; br < 9; br++) {
        int top = br < 7 ? br * s.cap_scale_y : 7 * s.cap_scale_y + (br - 7) * s.descender_scale_y;
        int rows = br < 7 ? s.cap_scale_y : s.descender_scale_y;
        for (int bc = 0; bc < w; bc++) {
          if (!glyph_ink(g, br, bc)) continue;
          c.fill(x0 + bc * sx, y0 + top, x0 + (bc + 1) * sx + s.bold, y0 + top + rows,
                 0xFFFFFFFF);
        }
      }
    }
  }
}

// Labels on the art itself, one pixel a font dot.
void label(canvas& c, int x, int y, const char* text, uint32_t colour) {
  for (const char* p = text; *p; p++) {
    const art_glyph* g = find_glyph(*p);
    int w = glyph_base_width(g);
    for (int r = 0; r < 9; r++)
      for (int col = 0; col < w; col++)
        if (glyph_ink(g, r, col)) c.put(x + col, y + r, colour);
    x += w + 1;
  }
}

int label_width(const char* text) {
  int w = 0;
  for (const char* p = text; *p; p++) w += glyph_base_width(find_glyph(*p)) + 1;
  return w > 0 ? w - 1 : 0;
}

void centred_label(canvas& c, int l, int t, int r, int b, const char* text, uint32_t colour) {
  label(c, (l + r - label_width(text)) / 2, (t + b - 7) / 2, text, colour);
}

// ------------------------------------------------------------ the pictures

const uint32_t gold = rgb(200, 160, 70), gold_dark = rgb(120, 85, 30), gold_light = rgb(240, 215, 140);
const uint32_t stone = rgb(92, 88, 84), stone_dark = rgb(40, 38, 36), stone_light = rgb(150, 146, 140);
const uint32_t parchment = rgb(206, 190, 150), parchment_dark = rgb(120, 100, 70);
const uint32_t ink = rgb(50, 36, 24);
const uint32_t near_white = rgb(250, 250, 246);

#include "tools/kv5_art_roster.h"
#include "tools/kv5_art_figures.h"
#include "tools/kv5_art_world.h"
#include "tools/kv5_art_icons.h"

void draw_interface(canvas& c) {
  // The thin frame: a 4-pixel gold band, 10 x 10 corner blocks.
  c.fill(288, 256, 378, 367, gold);
  c.fill(292, 260, 374, 363, key_white);
  c.fill(289, 257, 377, 258, gold_light);
  for (int cx : {288, 368})
    for (int cy : {256, 357}) {
      c.fill(cx, cy, cx + 10, cy + 10, gold_dark);
      c.fill(cx + 3, cy + 3, cx + 7, cy + 7, gold_light);
    }
  // The heavy frame: a 12-pixel stone band with a bevel and riveted corners.
  c.fill(352, 0, 470, 118, stone);
  c.fill(364, 12, 458, 106, key_white);
  c.outline(352, 0, 470, 118, 2, stone_dark);
  c.outline(362, 10, 460, 108, 2, stone_light);
  for (int cx : {352, 458})
    for (int cy : {0, 106}) {
      c.fill(cx, cy, cx + 12, cy + 12, stone_dark);
      c.ellipse(cx + 3, cy + 3, cx + 9, cy + 9, gold);
    }
  // Scroll bar pieces: live at x 179, greyed at x 194.
  for (int pass = 0; pass < 2; pass++) {
    int x = pass ? 194 : 179;
    uint32_t body = pass ? rgb(110, 110, 110) : stone;
    uint32_t arrow = pass ? rgb(160, 160, 160) : gold_light;
    c.panel(x, 1, x + 14, 15, body, stone_dark, stone_light);
    c.panel(x, 148, x + 14, 162, body, stone_dark, stone_light);
    for (int i = 0; i < 4; i++) {
      c.fill(x + 7 - i, 5 + i, x + 7 + i, 6 + i, arrow);
      c.fill(x + 7 - i, 156 - i, x + 7 + i, 157 - i, arrow);
    }
    c.fill(x, 24, x + 14, 148, pass ? rgb(80, 80, 80) : stone_dark);
    c.fill(x + 6, 24, x + 8, 148, body);
  }
  c.panel(179, 15, 193, 24, gold, gold_dark, gold_light);
  // Health bars, friendly and hostile, with their fills below.
  c.fill(1, 184, 30, 188, stone_dark);
  c.fill(1, 189, 30, 193, rgb(40, 200, 60));
  c.fill(1, 194, 30, 198, stone_dark);
  c.fill(1, 199, 30, 203, rgb(220, 40, 30));
  // The talk window's Record button: an open book on a stone face.
  c.panel(1, 1, 41, 33, stone, stone_dark, stone_light);
  c.fill(7, 8, 20, 27, parchment);
  c.fill(22, 8, 35, 27, parchment);
  c.fill(20, 8, 22, 27, gold_dark);
  for (int line = 12; line < 26; line += 4) {
    c.fill(9, line, 18, line + 1, ink);
    c.fill(24, line, 33, line + 1, ink);
  }
  // Use gem, coin and note marks.
  c.diamond(124, 201, 137, 214, rgb(60, 200, 230));
  c.ellipse(138, 201, 151, 214, gold);
  c.ellipse(141, 204, 148, 211, gold_light);
  c.fill(124, 215, 136, 227, parchment);
  c.outline(124, 215, 136, 227, 1, ink);
  label(c, 127, 217, "?", ink);
  // Automap marks: party member, hostile, friendly (3 x 3), the main character (4 x 4).
  c.fill(31, 200, 34, 203, rgb(80, 160, 255));
  c.fill(35, 200, 38, 203, rgb(240, 40, 30));
  c.fill(39, 200, 42, 203, rgb(60, 220, 80));
  c.fill(31, 195, 35, 199, rgb(255, 255, 120));
  // The four dark half-tile overlays.
  for (int k = 0; k < 4; k++) {
    int l = 83 * k + 1;
    canvas half(82, 56, key_white);
    half.diamond(0, 0, 82, 56, rgb(8, 8, 10));
    for (int y = 0; y < 56; y++)
      for (int x = 0; x < 82; x++) {
        bool keep = (k == 0 && x < 41) || (k == 1 && y < 28) || (k == 2 && x >= 41) ||
                    (k == 3 && y >= 28);
        if (keep) c.put(l + x, 418 + y, half.pixels[y * 82 + x]);
      }
  }
  // Faint outlines of empty equipment slots.
  for (int s = 0; s < 14; s++) c.outline(1 + 33 * s, 384, 33 + 33 * s, 416, 1, stone_light);
  // Entrance arrows and the travel button.
  for (int s = 0; s < 4; s++) c.diamond(164 + 11 * s, 182, 174 + 11 * s, 192, gold);
  c.panel(1, 204, 98, 230, stone, stone_dark, stone_light);
  centred_label(c, 1, 204, 98, 230, "Travel", gold_light);
  // The background texture of the loading screen and the slideshow: pale
  // weathered sandstone, under the dark text of the tips and the story.
  for (int y = 255; y < 383; y++)
    for (int x = 160; x < 288; x++) {
      const int v = ((x * 7 + y * 13) % 17) + ((x / 8 + y / 8) % 3) * 4;
      c.put(x, y, rgb(180 + v, 168 + v, 140 + v));
    }
  // The paper behind the loading pictures that are drawn on paper.
  for (int y = 1; y < 65; y++)
    for (int x = 209; x < 273; x++) c.put(x, y, rgb(222 + (x * 5 + y * 3) % 9, 210 + (x * 3 + y * 7) % 9, 176));
  // The loading bar: its dark empty groove, then its light fill.
  c.fill(0, 243, 300, 255, rgb(40, 34, 28));
  c.outline(0, 243, 300, 255, 1, gold_dark);
  c.fill(0, 231, 300, 243, rgb(220, 180, 80));
  c.fill(0, 232, 300, 235, rgb(250, 226, 140));
  // World-map zone icons, five to a row; 64 pixels lower the same icons
  // dimmed, for zones the party may not cross freely.
  for (int n = 0; n < 5; n++)
    for (int dimmed = 0; dimmed < 2; dimmed++) {
      const int l = 32 * n, t = 255 + 64 * dimmed;
      const uint32_t roof = dimmed ? rgb(110, 90, 80) : rgb(200, 60, 40);
      c.panel(l + 4, t + 14, l + 28, t + 30, dimmed ? rgb(120, 110, 100) : parchment, ink, near_white);
      c.diamond(l + 2, t + 2, l + 30, t + 18, roof);
      c.fill(l + 13, t + 20, l + 19, t + 30, ink);
    }
  // The peace/combat button, 54 x 59: exploring it shows crossed swords (it
  // starts a fight), in combat a white flag (it ends one).
  auto peace_face = [&](int l, symbol sym) {
    c.panel(l, 147, l + 54, 206, stone, stone_dark, stone_light);
    c.fill(l + 4, 151, l + 50, 202, rgb(36, 34, 38));
    c.outline(l + 3, 150, l + 51, 203, 1, gold_dark);
    paint_symbol(c, l + 27, 176.5, 40 / 28.0, sym, 0);
  };
  peace_face(423, sym_attack);
  peace_face(368, sym_flag);
  draw_panel_interface_parts(c);
}

// The game menu's ten button faces, 288 x 27 each, one under the other; the
// unused places stay blank.
void draw_game_menu_buttons(canvas& c) {
  static const char* const names[10] = {"Resume Game", "", "Save Game", "Load Game", "", "Preferences",
                                        "Keyboard Shortcuts", "", "Quit to Title", "Quit Game"};
  for (int i = 0; i < 10; i++) {
    if (!names[i][0]) continue;
    const int t = 28 * i + 1;
    c.panel(1, t, 289, t + 27, stone, stone_dark, stone_light);
    centred_label(c, 1, t, 289, t + 27, names[i], gold_light);
  }
}

// A half of the land for the world map: sea, coast and fields, roads left to the game.
void draw_world_half(canvas& c, int half) {
  c.fill(0, 0, 1024, 768, rgb(40, 80, 140));
  c.ellipse(60, 40, 980, 740, rgb(200, 190, 140));
  c.ellipse(80, 60, 960, 720, rgb(90, 140, 70));
  for (int i = 0; i < 60; i++) {
    const int x = 120 + (i * 173 + half * 97) % 780, y = 100 + (i * 311 + half * 53) % 560;
    c.ellipse(x, y, x + 40, y + 24, i % 3 ? rgb(60, 110, 50) : rgb(120, 150, 80));
  }
  c.panel(30, 26, 400, 64, parchment, ink, near_white);
  c.panel(34, 704, 404, 742, parchment, ink, near_white);
}

void draw_sparkles(canvas& c) {
  for (int row = 0; row < 10; row++)
    for (int col = 0; col < 10; col++) {
      int l = 41 * col + 1, t = 41 * row + 1;
      int shade = 180 + (row * 7 + col * 5) % 70;
      uint32_t colour = rgb(shade, shade, 240);
      c.glow(l + 8, t + 8, l + 32, t + 32, colour);
      c.fill(l + 19, t + 4, l + 21, t + 36, colour);
      c.fill(l + 4, t + 19, l + 36, t + 21, colour);
      c.fill(l + 18, t + 18, l + 22, t + 22, near_white);
    }
}

void draw_particles(canvas& c) {
  for (int kind = 0; kind < 25; kind++)
    for (int age = 0; age < 30; age++) {
      int l = 13 * age + 1, t = 13 * kind + 1;
      int size = 4 + (age % 8);
      int o = (12 - size) / 2;
      uint32_t colour = rgb(120 + kind * 5, 200 - kind * 6, 90 + kind * 6);
      c.glow(l + o, t + o, l + o + size, t + o + size, colour);
    }
}

void draw_effects(canvas& c) {
  for (int f = 0; f < 8; f++) {
    int l = 101 * f + 1;
    int inset = f * 4;
    c.ellipse(l + inset, 102 + inset, l + 100 - inset, 202 - inset, rgb(80, 200, 255));
    c.ellipse(l + inset + 4, 102 + inset + 4, l + 96 - inset, 198 - inset, key_white);
  }
  for (int f = 0; f < 8; f++) c.glow(101 * f + 1, 1, 101 * f + 101, 101, rgb(255, 160, 60));
}

void draw_glows(canvas& c) {
  c.glow(1, 1, 80, 80, rgb(250, 240, 200));
  c.glow(1, 81, 160, 240, rgb(250, 240, 200));
  c.glow(161, 1, 400, 240, rgb(250, 240, 200));
  c.glow(1, 241, 320, 560, rgb(250, 240, 200));
  c.ellipse(113, 1, 160, 33, rgb(10, 10, 12));  // the dark oval under creatures
}

// Floor-sized cells: tiles are 82 x 56 pixels, cut one pixel apart from (1, 1).
void draw_floor_cells(canvas& c, int count, int per_row, uint32_t base, int vary) {
  for (int i = 0; i < count; i++) {
    int l = 83 * (i % per_row) + 1, t = 57 * (i / per_row) + 1;
    int v = (i * vary) % 40;
    uint32_t shade = rgb(((base >> 16) & 255) + v, ((base >> 8) & 255) + v, (base & 255) + v);
    c.diamond(l, t, l + 82, t + 56, shade);
  }
}

void draw_water_frames(canvas& c);

void draw_edges(canvas& c) {
  for (int k = 0; k < 8; k++) {
    int l = 83 * k + 1;
    canvas cell(82, 56, key_white);
    cell.diamond(0, 0, 82, 56, rgb(6, 6, 8));
    for (int y = 0; y < 56; y++)
      for (int x = 0; x < 82; x++) {
        // Each piece darkens toward one of the eight neighbours.
        static const int dirs[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                       {1, 0},  {1, 1},   {0, 1},  {-1, 1}};
        double along = dirs[k][0] * (x - 41) / 41.0 + dirs[k][1] * (y - 28) / 28.0;
        if (along > 0.2 && ((x + y) % 2 == 0 || along > 0.6)) c.put(l + x, 1 + y, cell.pixels[y * 82 + x]);
      }
  }
}

// Window backgrounds: dark oiled wood under a bronze rim, so that the pale
// text the windows write reads clearly on them.
void draw_panel_picture(canvas& c, const char* title) {
  for (int y = 0; y < c.height; y++)
    for (int x = 0; x < c.width; x++) {
      const int grain = ((y * 7 + (x / 23) * 13) % 11 == 0) ? 2 : 0;
      c.put(x, y, rgb(15 + grain, 13 + grain, 12 + grain));
    }
  c.outline(0, 0, c.width, c.height, 1, rgb(8, 6, 4));
  c.outline(1, 1, c.width - 1, c.height - 1, 3, gold_dark);
  c.outline(2, 2, c.width - 2, c.height - 2, 1, gold);
  c.outline(6, 6, c.width - 6, c.height - 6, 1, rgb(60, 44, 24));
  label(c, 14, 12, title, gold_light);
}

struct picture_job {
  int number;
  int width, height;
  void (*draw)(canvas&);
};

#include "tools/kv5_art_character.h"

void draw_dialog(canvas& c) {
  draw_action_button_pictures(c);
  const struct {
    int l, t, r, b;
    const char* text;
  } buttons[] = {{1, 256, 51, 306, "OK"},      {52, 256, 102, 306, "Cancel"},
                 {103, 256, 153, 306, "<"},    {154, 256, 204, 306, ">"},
                 {511, 233, 530, 252, "^"},    {531, 233, 550, 252, "v"},
                 {511, 292, 561, 310, "Combine"}, {511, 273, 556, 291, "Buy"}};
  for (const auto& b : buttons) {
    c.panel(b.l, b.t, b.r, b.b, stone, stone_dark, stone_light);
    centred_label(c, b.l, b.t, b.r, b.b, b.text, gold_light);
  }
  // The shop's buy button when the coins fall short: greyed.
  c.panel(511, 372, 556, 390, rgb(96, 92, 88), stone_dark, rgb(140, 136, 130));
  centred_label(c, 511, 372, 556, 390, "Buy", rgb(170, 166, 160));
  draw_skill_buttons(c);
}

void draw_stains(canvas& c) {
  for (int k = 0; k < 7; k++) {
    int l = 65 * k + 1;
    uint32_t colour = k % 2 ? rgb(90, 20, 20) : rgb(60, 70, 20);
    c.ellipse(l + 6, 8, l + 58, 38, colour);
    c.ellipse(l + 2 + k * 3, 4, l + 18 + k * 3, 18, colour);
  }
}

void draw_button_bar(canvas& c) {
  c.panel(1, 1, 957, 164, stone, stone_dark, stone_light);
  // The message lines sit on a dark well as wide as they run, up to the scroll bar.
  c.fill(158, 9, 784, 103, rgb(26, 24, 22));
  c.outline(157, 8, 785, 104, 1, gold_dark);
}

// The bar's buttons sit where the frame takes their clicks, one pixel in from
// the picture's edge: the show/hide toggle at (3, 5)-(16, 18) and the move
// button at (235, 3)-(250, 14) of the window.
void draw_map_frame(canvas& c) {
  c.panel(1, 1, 257, 18, stone, stone_dark, stone_light);
  c.panel(4, 6, 17, 18, gold, gold_dark, gold_light);
  c.fill(7, 11, 14, 13, ink);
  label(c, 22, 5, "Map", gold_light);
  c.panel(236, 4, 251, 15, gold, gold_dark, gold_light);
  c.fill(243, 6, 244, 13, ink);
  c.fill(239, 9, 248, 10, ink);
  c.fill(1, 18, 257, 274, rgb(30, 34, 30));
  c.outline(1, 18, 257, 274, 1, stone_light);
}

const picture_job jobs[] = {
    {250, 1024, 480, draw_font_picture},
    {133, 512, 512, draw_interface},
    {132, 1024, 512, draw_dialog},
    {134, 512, 512, draw_particles},
    {135, 512, 576, draw_glows},
    {300, 1024, 256, draw_effects},
    {301, 512, 512, draw_sparkles},
    {302, 1024, 64, draw_edges},
    {305, 1024, 128, draw_water_frames},
    {260, 1024, 256, draw_button_bar},
    {261, 260, 276, draw_map_frame},
    {231, 1024, 768, [](canvas& c) { draw_world_half(c, 0); }},
    {203, 290, 282, draw_game_menu_buttons},
    {232, 1024, 768, [](canvas& c) { draw_world_half(c, 1); }},
    {262, 512, 256, draw_roster},
    {140, 446, 464, [](canvas& c) { draw_panel_picture(c, ""); }},
    {141, 365, 225, [](canvas& c) { draw_panel_picture(c, ""); }},
    {143, 658, 682, [](canvas& c) { draw_panel_picture(c, ""); }},
    {155, 200, 40, [](canvas& c) { draw_panel_picture(c, "Save Game"); }},
    {156, 200, 40, [](canvas& c) { draw_panel_picture(c, "Load Game"); }},
    {1500, 272, 272, [](canvas& c) { draw_item_pictures(c, 1500); }},
    {1510, 272, 272, [](canvas& c) { draw_item_pictures(c, 1510); }},
    {1357, 340, 120, [](canvas& c) { draw_floor_cells(c, 8, 4, rgb(14, 14, 18), 3); }},
    {1340, 460, 48, draw_stains},
};

// The fourteen frames of moving water, under the shore cell of the shallows.
void draw_water_frames(canvas& c) {
  for (int i = 0; i < 14; i++) paint_floor(c, 83 * (i % 8) + 1, 57 * (i / 8) + 1, floor_water, i);
}

// ------------------------------------------------------------ the demo scenario's sheets
// Every sheet that the types of content/scenario/*.txt name: picture
// template x 10 + sheet + 1000, cells cut as each template says, one pixel
// apart from (1, 1). The data-script tests check the two lists agree.

enum scenario_shape { shape_floor, shape_block, shape_figure, shape_burst };

struct scenario_sheet {
  int template_num, first_sheet, last_sheet;
  int cell_w, cell_h, columns, rows;
  scenario_shape shape;
  uint32_t tone;
};

// Creature templates: sheets 0-8 (the animation sequences), nine frames
// across, the eight facings down; sheet 0 has the portrait below them.
scenario_sheet figure(int t, uint32_t tone) { return {t, 0, 8, 48, 64, 9, 8, shape_figure, tone}; }
// A character's figure in the cell its character-screen preview cuts.
scenario_sheet figure_sized(int t, int w, int h) { return {t, 0, 8, w, h, 9, 8, shape_figure, 0}; }

const scenario_sheet scenario_sheets[] = {
    {0, 0, 0, 82, 56, 8, 1, shape_floor, rgb(70, 110, 60)},
    {25, 0, 0, 82, 56, 8, 1, shape_floor, rgb(80, 76, 70)},
    {20, 0, 4, 82, 100, 11, 1, shape_block, rgb(120, 110, 96)},
    {30, 0, 0, 82, 100, 8, 1, shape_block, rgb(70, 90, 50)},
    {40, 0, 3, 82, 100, 10, 1, shape_block, rgb(120, 84, 50)},
    {60, 0, 0, 64, 64, 6, 1, shape_burst, rgb(250, 200, 90)},
    {70, 0, 0, 24, 24, 4, 8, shape_burst, rgb(220, 220, 200)},
    figure_sized(100, 43, 62), figure_sized(101, 43, 62), figure_sized(102, 43, 62),
    figure_sized(110, 43, 56), figure_sized(111, 43, 56), figure_sized(112, 43, 56),
    figure_sized(120, 43, 58), figure_sized(121, 43, 58), figure_sized(122, 43, 58),
    figure_sized(130, 54, 55), figure_sized(131, 54, 55), figure_sized(132, 54, 55),
    figure_sized(135, 43, 56), figure_sized(136, 43, 56), figure_sized(137, 43, 56),
    figure_sized(140, 43, 56), figure_sized(141, 43, 56), figure_sized(142, 43, 56),
    figure_sized(145, 43, 60), figure_sized(146, 43, 60), figure_sized(147, 43, 60),
    figure_sized(150, 43, 58), figure_sized(151, 43, 58), figure_sized(152, 43, 58),
    figure_sized(155, 54, 75), figure_sized(156, 54, 75), figure_sized(157, 54, 75),
    figure(170, rgb(90, 120, 60)), figure(171, 0), figure(172, 0),
    {160, 0, 8, 48, 40, 9, 8, shape_figure, rgb(120, 100, 80)},
    {161, 0, 8, 48, 40, 9, 8, shape_figure, 0},
    {162, 0, 8, 48, 40, 9, 8, shape_figure, 0},
    {163, 0, 8, 48, 40, 9, 8, shape_figure, 0},
    {180, 0, 8, 96, 96, 9, 8, shape_figure, rgb(100, 110, 90)},
};

// Frames of each animation sequence, as the creature templates count them.
const int sequence_frames[9] = {4, 8, 6, 6, 6, 6, 9, 3, 4};

void draw_block_cell(canvas& c, const scenario_sheet& s, int sheet, int column, int l, int t) {
  switch (s.template_num) {
    case 20: {
      static const uint32_t tones[5] = {rgb(134, 124, 108), rgb(222, 206, 170), rgb(54, 100, 44),
                                        rgb(118, 120, 100), rgb(110, 102, 92)};
      static const face_texture textures[5] = {face_stone, face_timber, face_leaves, face_stone, face_stone};
      paint_wall(c, l, t, column, tones[sheet], textures[sheet], sheet * 31 + column);
      return;
    }
    case 30:
      switch (column) {
        case 0: paint_boulder(c, l, t); return;
        case 1: paint_tree(c, l, t, column); return;
        case 2: paint_bush(c, l, t, rgb(60, 112, 48), column); return;
        case 3: paint_table(c, l, t); return;
        case 4: case 5: paint_brazier(c, l, t, column - 4); return;
        case 6: paint_fence(c, l, t); return;
        default: paint_map_box(c, l, t, -0.5, -0.2, 0.5, 0.2, 30, rgb(54, 100, 44), face_leaves, column); return;
      }
    case 40: {
      const bool later = sheet > 0;
      switch (column) {
        case 0: paint_door(c, l, t, true, false); return;
        case 1: paint_door(c, l, t, true, true); return;
        case 2: paint_door(c, l, t, false, false); return;
        case 3: paint_door(c, l, t, false, true); return;
        case 4: paint_chest(c, l, t, later); return;
        case 5: paint_barrel(c, l, t, later); return;
        case 6: paint_lever(c, l, t, later); return;
        case 8: paint_lamp_post(c, l, t, !later); return;  // the lamp's flicker
        case 9: paint_forge(c, l, t); return;
        default: paint_lamp_post(c, l, t, later); return;
      }
    }
    default:
      // Stands on the cell's lower edge, as terrain and objects are drawn.
      c.panel(l + 8, t + s.cell_h / 3, l + s.cell_w - 8, t + s.cell_h - 2, s.tone, rgb(30, 30, 30), near_white);
  }
}

void draw_scenario_cell(canvas& c, const scenario_sheet& s, int sheet, int column, int row) {
  int l = 1 + (s.cell_w + 1) * column, t = 1 + (s.cell_h + 1) * row;
  int r = l + s.cell_w, b = t + s.cell_h;
  int v = (column * 11 + sheet * 17 + row * 5) % 40;
  uint32_t tone = rgb(int((s.tone >> 16) & 255) + v, int((s.tone >> 8) & 255) + v, int(s.tone & 255) + v);
  switch (s.shape) {
    case shape_floor: {
      static const floor_kind outdoor[8] = {floor_grass, floor_dirt, floor_flagstones, floor_cobbles,
                                            floor_planks, floor_shore, floor_flowers, floor_grass};
      static const floor_kind cave[8] = {floor_rock, floor_gravel, floor_rock, floor_gravel,
                                         floor_rock, floor_gravel, floor_rock, floor_gravel};
      const int cell = column & 7;
      const floor_kind kind = s.template_num == 25 ? cave[cell] : outdoor[cell];
      paint_floor(c, l, t, kind, column + 13 * sheet);
      break;
    }
    case shape_block:
      draw_block_cell(c, s, sheet, column, l, t);
      break;
    case shape_figure: {
      const canvas f = figure_frame(s.template_num, s.cell_w, s.cell_h, sheet, column,
                                    sequence_frames[sheet >= 0 && sheet < 9 ? sheet : 0], row);
      for (int y = 0; y < s.cell_h; y++)
        for (int x = 0; x < s.cell_w; x++)
          if (f.pixels[y * s.cell_w + x] != key_white) c.put(l + x, t + y, f.pixels[y * s.cell_w + x]);
      break;
    }
    case shape_burst:
      c.glow(l, t, r, b, tone);
      c.ellipse(l + s.cell_w / 3, t + s.cell_h / 3, r - s.cell_w / 3, b - s.cell_h / 3, near_white);
      break;
  }
}

// Sheet 0 of a creature template carries the portrait of the screens below
// its facings: 86 x 105 from the ninth row's top-left.
constexpr int portrait_height = 106;

bool write_scenario_sheets(const std::string& root) {
  for (const scenario_sheet& s : scenario_sheets)
    for (int sheet = s.first_sheet; sheet <= s.last_sheet; sheet++) {
      const bool portrait = s.shape == shape_figure && sheet == 0;
      canvas c(std::max(87, 1 + (s.cell_w + 1) * s.columns),
               1 + (s.cell_h + 1) * s.rows + (portrait ? portrait_height : 0), key_white);
      for (int row = 0; row < s.rows; row++)
        for (int column = 0; column < s.columns; column++) {
          if (s.shape == shape_figure && (row > 4 || column >= sequence_frames[sheet % 9])) {
            // Facings 5-7 mirror 3-1, and frames past the sequence's count repeat it.
            const int from_row = row > 4 ? 8 - row : row;
            const int from_column = column % sequence_frames[sheet % 9];
            const int fl = 1 + (s.cell_w + 1) * from_column, ft = 1 + (s.cell_h + 1) * from_row;
            const int l = 1 + (s.cell_w + 1) * column, t = 1 + (s.cell_h + 1) * row;
            for (int y = 0; y < s.cell_h; y++)
              for (int x = 0; x < s.cell_w; x++)
                c.put(l + x, t + y, c.pixels[(ft + y) * c.width + fl + (row > 4 ? s.cell_w - 1 - x : x)]);
            continue;
          }
          draw_scenario_cell(c, s, sheet, column, row);
        }
      if (portrait) paint_portrait(c, 1, 1 + (s.cell_h + 1) * s.rows, s.template_num, rgb(60, 54, 46));
      int number = 1000 + 10 * s.template_num + sheet;
      std::string path = root + "/" + (number < 2000 ? "Graphics A" : "Graphics B") + "/G" +
                         std::to_string(number) + ".png";
      if (!ptk_write_png(path.c_str(), c.pixels.data(), c.width, c.height)) {
        fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
      }
    }
  return true;
}

const char* folder_of(int number) {
  return number < 1000 ? "Graphics Core" : (number < 2000 ? "Graphics A" : "Graphics B");
}

bool write_picture_job(const std::string& root, const picture_job& job) {
  bool font = job.number >= 250 && job.number <= 254;
  canvas c(job.width, job.height, font ? key_black : key_white);
  job.draw(c);
  std::string path = root + "/" + folder_of(job.number) + "/G" + std::to_string(job.number) + ".png";
  if (!ptk_write_png(path.c_str(), c.pixels.data(), c.width, c.height)) {
    fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

#include "tools/kv5_art_title.h"
#include "tools/kv5_art_slides.h"
#include "tools/kv5_art_pointer.h"

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "--font-tables") == 0) return write_font_tables(argv[2]);
  if (argc != 2) {
    fprintf(stderr, "usage: kv5_art OUT_DIR | kv5_art --font-tables FILE\n");
    return 2;
  }
  // The picture must match the extents the game was built with.
  for (int i = 0; i < font_count; i++) {
    font_record f;
    if (!layout_font(font_styles[i], f)) return 1;
    for (int g = 0; g < font_glyph_count; g++) {
      if (f.glyphs[g].left != fonts[i].glyphs[g].left || f.glyphs[g].right != fonts[i].glyphs[g].right) {
        fprintf(stderr, "font %d differs from draw/font_tables.cpp: run kv5_art --font-tables\n",
                font_styles[i].size);
        return 1;
      }
    }
  }
  std::string root = argv[1];
  for (const char* folder : {"Graphics Core", "Graphics A", "Graphics B"}) {
    mkdir(root.c_str(), 0755);
    mkdir((root + "/" + folder).c_str(), 0755);
  }
  for (const picture_job& job : jobs)
    if (!write_picture_job(root, job)) return 1;
  for (const picture_job& job : character_screen_jobs)
    if (!write_picture_job(root, job)) return 1;
  return write_scenario_sheets(root) && write_title_pictures(root) && write_slide_pictures(root) &&
                 write_pointer_picture(root)
             ? 0
             : 1;
}

// The title screen's pictures for the art tool: the background (145), the button
// faces (158), the zap frames (1470) and the walkers' sheets (10 x base + 1001).
// Included by kv5_art.cpp after its canvas, font labels and sheet cells.
#pragma once

#include "ui/title_screen.h"

// A label with every font dot drawn as a scale x scale block.
static void big_label(canvas& c, int x, int y, const char* text, int scale, uint32_t colour) {
  for (const char* p = text; *p; p++) {
    const art_glyph* g = find_glyph(*p);
    const int w = glyph_base_width(g);
    for (int r = 0; r < 9; r++)
      for (int col = 0; col < w; col++)
        if (glyph_ink(g, r, col)) c.fill(x + col * scale, y + r * scale, x + (col + 1) * scale, y + (r + 1) * scale, colour);
    x += (w + 1) * scale;
  }
}

static void centred_big_label(canvas& c, int l, int t, int r, int b, const char* text, int scale, uint32_t colour) {
  big_label(c, (l + r - label_width(text) * scale) / 2, (t + b - 7 * scale) / 2, text, scale, colour);
}

static void draw_title_background(canvas& c) {
  // A night sky over a stony field.
  for (int y = 0; y < 960; y++) {
    const int sky = y < 400 ? y * 60 / 400 : 60;
    c.fill(0, y, 1280, y + 1, y < 400 ? rgb(14 + sky / 3, 16 + sky / 2, 40 + sky) : rgb(52, 58, 44));
  }
  for (int i = 0; i < 90; i++) c.put((i * 397) % 1280, (i * 211) % 360, near_white);
  // The walking ground: the oval the creatures keep to.
  c.ellipse(643 - 500, 618 - 255, 643 + 500, 618 + 255, rgb(86, 80, 64));
  c.ellipse(643 - 480, 618 - 238, 643 + 480, 618 + 238, rgb(110, 100, 78));
  // Where the creatures come in.
  c.panel(602, 800, 683, 852, stone_dark, rgb(20, 20, 20), stone);
  c.ellipse(612, 806, 673, 846, rgb(30, 10, 40));
  // The four stones the zaps strike from.
  for (const RECT& p : title_zap_places) {
    c.panel(p.left + 8, p.top - 110, p.right - 8, p.bottom - 30, stone, stone_dark, stone_light);
    c.ellipse(p.left + 12, p.top - 122, p.right - 12, p.top - 98, rgb(120, 180, 255));
  }
  centred_big_label(c, 0, 150, 1280, 290, "Kestrival 5", 9, gold);
  centred_big_label(c, 0, 146, 1280, 286, "Kestrival 5", 9, gold_light);
}

static void draw_title_buttons(canvas& c) {
  static const char* const names[title_button_count] = {"New Game",    "Load Game",    "", "",
                                                        "Preferences", "Help Topics", "Instructions", "Quit"};
  for (int i = 0; i < title_button_count; i++) {
    const RECT& f = title_button_faces[i];
    if (f.right <= f.left) continue;
    c.panel(f.left, f.top, f.right, f.bottom, stone, stone_dark, stone_light);
    c.outline(f.left + 3, f.top + 3, f.right - 3, f.bottom - 3, 1, gold_dark);
    centred_big_label(c, f.left, f.top, f.right, f.bottom, names[i], 3, gold_light);
  }
}

static void draw_title_zaps(canvas& c) {
  // Eleven frames: the bolt grows down, flares and thins away.
  for (int frame = 0; frame <= 10; frame++) {
    const int l = 1 + 58 * frame;
    const int reach = frame < 4 ? 17 * (frame + 1) : 69;
    const int width = frame < 6 ? 2 + frame / 2 : 7 - (frame - 6);
    int x = l + 28;
    for (int y = 1; y < 1 + reach; y += 6) {
      const int nx = l + 28 + ((y / 6) % 2 ? 9 : -9) * (frame % 3 + 1) / 3;
      for (int w = 0; w < width; w++) c.line(x + w, y, nx + w, y + 6, w == width / 2 ? near_white : rgb(120, 180, 255));
      x = nx;
    }
    if (frame >= 4 && frame <= 7) c.glow(l + 8, 45, l + 50, 70, rgb(160, 210, 255));
  }
}

static bool write_title_pictures(const std::string& root) {
  struct job {
    int number, width, height;
    void (*draw)(canvas&);
  };
  const job title_jobs[] = {
      {145, 1280, 960, draw_title_background}, {158, 517, 187, draw_title_buttons}, {1470, 640, 71, draw_title_zaps}};
  for (const job& j : title_jobs) {
    canvas c(j.width, j.height, key_white);
    j.draw(c);
    const std::string path = root + "/" + folder_of(j.number) + "/G" + std::to_string(j.number) + ".png";
    if (!ptk_write_png(path.c_str(), c.pixels.data(), c.width, c.height)) {
      fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
  }
  // The walkers, each in the look of one of the game's creatures: frames
  // across, the five drawn facings down.
  static const int looks[title_walker_kind_count] = {145, 160, 135, 130, 161, 140, 163, 180, 150,
                                                     155, 170, 110, 172, 100, 171, 162, 120, 146};
  for (int k = 0; k < title_walker_kind_count; k++) {
    const title_walker_kind_record& kind = title_walker_kinds[k];
    const scenario_sheet sheet = {looks[k], 1, 1, kind.width, kind.height, kind.frames, 5, shape_figure, 0};
    canvas c(1 + (kind.width + 1) * kind.frames, 1 + (kind.height + 1) * 5, key_white);
    for (int row = 0; row < 5; row++)
      for (int column = 0; column < kind.frames; column++) draw_scenario_cell(c, sheet, 1, column, row);
    const int number = 10 * kind.base + 1001;
    const std::string path = root + "/" + folder_of(number) + "/G" + std::to_string(number) + ".png";
    if (!ptk_write_png(path.c_str(), c.pixels.data(), c.width, c.height)) {
      fprintf(stderr, "cannot write %s\n", path.c_str());
      return false;
    }
  }
  return true;
}

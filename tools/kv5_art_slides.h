// The pictures of the loading screen, the slideshows and the title's logo and art
// for the art tool: plain scenes with their number written on them.
// Included by kv5_art.cpp after the title pictures, whose big labels it uses.
#pragma once

#include <string>

static void draw_numbered_scene(canvas& c, int number) {
  // A sky and a field whose tones move with the number, so that pages differ.
  const int w = c.width;
  const int h = c.height;
  for (int y = 0; y < h; y++) {
    const int shade = y * 50 / h;
    c.fill(0, y, w, y + 1,
           y < h / 2 ? rgb(40 + number * 37 % 90 + shade, 60 + number * 53 % 80 + shade, 120 + shade)
                     : rgb(70 + number * 29 % 60, 80 + number * 17 % 60, 50));
  }
  c.ellipse(w / 2 - w / 5, h / 2 - h / 10, w / 2 + w / 5, h / 2 + h / 10, rgb(60, 54, 42));
  centred_big_label(c, 0, h - h / 4, w, h, std::to_string(number).c_str(), 6, near_white);
}

static void draw_title_logo_picture(canvas& c) {
  c.panel(0, 0, c.width, c.height, stone_dark, rgb(20, 20, 20), stone);
  centred_big_label(c, 0, 0, c.width, c.height, "Kestrival 5", 8, gold);
}

static bool write_slide_pictures(const std::string& root) {
  static const int scenes[] = {170, 171, 172, 173, 174, 175, 179, 225, 226, 227, 400, 401, 402,
                               403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 413, 414, 415,
                               416, 417, 199};
  auto write = [&](const canvas& c, int number) {
    const std::string path = root + "/" + folder_of(number) + "/G" + std::to_string(number) + ".png";
    if (ptk_write_png(path.c_str(), c.pixels.data(), c.width, c.height)) return true;
    fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  };
  for (int number : scenes) {
    // The title art fills the 1280 x 960 title layout; the rest are square pages.
    canvas c(number == 199 ? 1280 : 800, number == 199 ? 960 : 800, key_white);
    draw_numbered_scene(c, number);
    if (!write(c, number)) return false;
  }
  canvas logo(540, 145, key_white);
  draw_title_logo_picture(logo);
  return write(logo, 198);
}

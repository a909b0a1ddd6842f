// Every text colour the screens write, on the generated picture it is written
// over: the contrast ratio of the two (relative luminance, as for readable
// text on screens) must be at least 4.5 against every pixel where the text
// sits, so no pale text lands on a pale ground.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "draw_test_support.h"

namespace {

double channel_light(double v) {
  v /= 255.0;
  return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(double r, double g, double b) {
  return 0.2126 * channel_light(r) + 0.7152 * channel_light(g) + 0.0722 * channel_light(b);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// A text colour of the drawing layer: channels 0-31, above 31 drawn at full.
double text_luminance(int r, int g, int b) {
  auto c = [](int v) { return 255.0 * std::min(v, 31) / 31.0; };
  return luminance(c(r), c(g), c(b));
}

struct picture_pixels {
  std::vector<uint32_t> pixels = std::vector<uint32_t>(2048 * 2048);
  int w = 0, h = 0;
  explicit picture_pixels(int number) {
    const char* folder = number < 1000 ? "Graphics Core" : (number < 2000 ? "Graphics A" : "Graphics B");
    const std::string path = std::string(KV5_BUILD_DIR "/game/Kestrival 5 Files/") + folder + "/G" +
                             std::to_string(number) + ".png";
    EXPECT_TRUE(ptk_read_image(path.c_str(), pixels.data(), static_cast<int>(pixels.size()), &w, &h)) << path;
  }
};

TEST(TextContrast, EveryTextColourReadsOnItsGround) {
  const struct {
    const char* what;
    int r, g, b;
    int picture;
    RECT where;  // the part of the picture the text is written on
  } pairs[] = {
      // Large screens (character, journal, shop, talk) on picture 143.
      {"window text on a large screen", 28, 28, 31, 143, {20, 20, 638, 662}},
      {"a character screen link", 31, 20, 20, 143, {20, 20, 638, 662}},
      {"a skill's value", 30, 0, 0, 143, {20, 20, 638, 662}},
      {"the journal's current page", 43, 28, 31, 143, {20, 20, 638, 662}},
      {"the journal's chosen line", 40, 28, 31, 143, {20, 20, 638, 662}},
      // The game menu, the choice dialog and the small dialogs.
      {"window text on a medium screen", 28, 28, 31, 140, {20, 20, 426, 444}},
      {"a difficulty name", 28, 22, 25, 140, {20, 20, 426, 444}},
      {"window text on a small screen", 28, 28, 31, 141, {20, 20, 345, 205}},
      // The message lines on the action bar's well, by colour kind.
      {"a plain message", 31, 27, 27, 260, {160, 12, 782, 100}},
      {"a warning message", 31, 13, 13, 260, {160, 12, 782, 100}},
      {"a notice message", 20, 20, 31, 260, {160, 12, 782, 100}},
      {"a debug message", 15, 27, 13, 260, {160, 12, 782, 100}},
      // The loading tips and the story pages on the sandstone texture.
      {"a loading tip or story text", 1, 2, 3, 133, {160, 255, 288, 383}},
      // The world map's zone name and day on its parchment panels.
      {"the world map's zone name", 1, 2, 3, 231, {36, 30, 396, 60}},
      {"the world map's day", 1, 2, 3, 231, {40, 708, 400, 738}},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.what);
    picture_pixels picture(p.picture);
    ASSERT_GE(picture.w, p.where.right);
    ASSERT_GE(picture.h, p.where.bottom);
    const double text = text_luminance(p.r, p.g, p.b);
    double worst = 100;
    for (int y = p.where.top; y < p.where.bottom; y++)
      for (int x = p.where.left; x < p.where.right; x++) {
        const uint32_t c = picture.pixels[y * picture.w + x] & 0xFFFFFF;
        worst = std::min(worst, contrast(text, luminance(c >> 16, (c >> 8) & 255, c & 255)));
      }
    EXPECT_GE(worst, 4.5);
  }
}

}  // namespace

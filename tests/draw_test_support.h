// Shared set-up of the drawing checks: one headless software window per test
// process, small pictures made from pixel arrays, and picture folders built
// in a temporary directory.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/game_window.h"
#include "platform/headless.h"
#include "platform/image_files.h"
#include "platform/ptk.h"

inline void open_draw_test_window() {
  // The library keeps one window: a test that deleted it leaves game_window stale.
  // screen_rect goes back to its start after every test (test_globals.h).
  SetRect(&screen_rect, 0, 0, 1024, 768);
  ptk_select_headless(true);  // the clock and the input too, whatever a test before chose
  if (game_window && game_window == ptk_current_window()) return;
  game_window = ptk_create_window_object(ptk_renderer_software);
  ASSERT_TRUE(ptk_window_create(game_window, 1024, 768, -1, true, "draw test"));
}

inline void begin_test_frame() { ptk_window_set_view(game_window, 0, 0, 0, 1, true); }

inline const uint32_t* end_test_frame() {
  ptk_window_flip(game_window, false, false);
  return ptk_frame_pixels();
}

// 0xRRGGBB of the last finished frame.
inline uint32_t frame_pixel(int x, int y) { return ptk_frame_pixels()[y * 1024 + x] & 0xFFFFFF; }

// A picture over a pixel array of 0xRRGGBB values (kept alive by the caller).
struct test_picture {
  std::vector<uint32_t> pixels;
  ptk_picture* picture = nullptr;
  test_picture(int w, int h, const std::vector<uint32_t>& rgb) : pixels(w * h) {
    for (int i = 0; i < w * h; i++) {
      uint32_t c = rgb[i];
      pixels[i] = ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
    }
    picture = ptk_create_picture_object();
    ptk_picture_from_pixels(picture, pixels.data(), w, h, true);
  }
  ~test_picture() { ptk_picture_delete(picture); }
};

// A 512 x 512 picture whose every pixel names its own place: red and green
// the low bits of x and y, blue 0x40 plus their ninth bits. A frame pixel then
// tells which source pixel was copied onto it.
struct source_map_picture {
  test_picture art;
  source_map_picture() : art(512, 512, pixels()) {}
  static std::vector<uint32_t> pixels() {
    std::vector<uint32_t> p(512 * 512);
    for (uint32_t y = 0; y < 512; y++)
      for (uint32_t x = 0; x < 512; x++)
        p[y * 512 + x] = (x & 255) << 16 | (y & 255) << 8 | 0x40 | (x >> 8) | (y >> 8) << 1;
    return p;
  }
};

struct source_point {
  int x, y;  // -1, -1: nothing drawn there
};

inline source_point source_at(int x, int y) {
  uint32_t c = frame_pixel(x, y);
  if (!(c & 0x40)) return {-1, -1};
  return {static_cast<int>(((c >> 16) & 255) | (c & 1) << 8),
          static_cast<int>(((c >> 8) & 255) | ((c >> 1) & 1) << 8)};
}

// The frame pixel at (x, y) was copied from source pixel (sx, sy).
inline void expect_source(int x, int y, int sx, int sy) {
  const source_point p = source_at(x, y);
  EXPECT_EQ(p.x, sx) << "at " << x << "," << y;
  EXPECT_EQ(p.y, sy) << "at " << x << "," << y;
}

// A game folder of its own: "Kestrival 5 Files/Graphics Core", "A" and "B"
// under a fresh temporary directory, made the program folder.
struct test_game_folder {
  std::string root;
  test_game_folder() {
    char pattern[] = "/tmp/kv5_draw_XXXXXX";
    root = mkdtemp(pattern);
    mkdir((root + "/Kestrival 5 Files").c_str(), 0755);
    for (const char* f : {"Graphics Core", "Graphics A", "Graphics B"})
      mkdir((root + "/Kestrival 5 Files/" + f).c_str(), 0755);
    ptk_set_program_folder(root.c_str());
  }
  ~test_game_folder() {
    std::string command = "rm -rf '" + root + "'";
    if (system(command.c_str()) != 0) fprintf(stderr, "could not remove %s\n", root.c_str());
  }
  std::string path(const char* folder, const char* name) const {
    return root + "/Kestrival 5 Files/" + folder + "/" + name;
  }
  // A PNG of one colour.
  void png(const char* folder, const char* name, int w, int h, uint32_t rgb = 0x336699) const {
    std::vector<uint32_t> argb(w * h, 0xFF000000u | rgb);
    ASSERT_TRUE(ptk_write_png(path(folder, name).c_str(), argb.data(), w, h));
  }
  // An uncompressed 24-bit TGA of one colour.
  void tga(const char* folder, const char* name, int w, int h, uint32_t rgb = 0x336699) const {
    uint8_t header[18] = {0, 0, 2};
    header[12] = static_cast<uint8_t>(w);
    header[13] = static_cast<uint8_t>(w >> 8);
    header[14] = static_cast<uint8_t>(h);
    header[15] = static_cast<uint8_t>(h >> 8);
    header[16] = 24;
    header[17] = 0x20;  // rows top first
    FILE* f = fopen(path(folder, name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(header, 1, sizeof header, f);
    for (int i = 0; i < w * h; i++) {
      uint8_t bgr[3] = {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
                        static_cast<uint8_t>(rgb >> 16)};
      fwrite(bgr, 1, 3, f);
    }
    fclose(f);
  }
  void garbage(const char* folder, const char* name) const {
    FILE* f = fopen(path(folder, name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("not a picture", f);
    fclose(f);
  }
};

// The art the build generated, for checks that draw the game's own pictures.
inline void use_generated_art() { ptk_set_program_folder(KV5_BUILD_DIR "/game"); }

// 0xRRGGBB of pixel (x, y) of a generated picture, so that checks of where a
// picture lands do not depend on how the art tool paints it.
inline uint32_t generated_picture_pixel(int number, int x, int y) {
  const char* folder = number < 1000 ? "Graphics Core" : (number < 2000 ? "Graphics A" : "Graphics B");
  const std::string path = std::string(KV5_BUILD_DIR "/game/Kestrival 5 Files/") + folder + "/G" +
                           std::to_string(number) + ".png";
  std::vector<uint32_t> pixels(2048 * 2048);
  int w = 0, h = 0;
  if (!ptk_read_image(path.c_str(), pixels.data(), static_cast<int>(pixels.size()), &w, &h) || x >= w || y >= h)
    return 0xFFFFFFFF;
  return pixels[y * w + x] & 0xFFFFFF;
}

// The last finished frame against tests/golden/NAME.png, exactly; with
// KV5_REGENERATE_GOLDEN=1 the frame is written there instead.
inline void compare_with_golden(const char* name) {
  std::string path = std::string(KV5_SOURCE_DIR) + "/tests/golden/" + name + ".png";
  const char* regenerate = getenv("KV5_REGENERATE_GOLDEN");
  if (regenerate && *regenerate == '1') {
    ASSERT_TRUE(ptk_save_frame_png(path.c_str()));
    return;
  }
  std::vector<uint32_t> golden(1024 * 768);
  int w = 0, h = 0;
  ASSERT_TRUE(ptk_read_image(path.c_str(), golden.data(), static_cast<int>(golden.size()), &w, &h))
      << path << " is missing: run with KV5_REGENERATE_GOLDEN=1";
  ASSERT_EQ(w, 1024);
  ASSERT_EQ(h, 768);
  const uint32_t* frame = ptk_frame_pixels();
  int differing = 0, first_x = -1, first_y = -1;
  for (int i = 0; i < w * h; i++) {
    if ((frame[i] & 0xFFFFFF) != (golden[i] & 0xFFFFFF)) {
      if (differing++ == 0) {
        first_x = i % w;
        first_y = i / w;
      }
    }
  }
  EXPECT_EQ(differing, 0) << name << ": first difference at " << first_x << ", " << first_y;
}

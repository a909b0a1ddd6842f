// Small picture writers and a headless window for the platform tests.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_window.h"
#include "platform/headless.h"
#include "platform/ptk.h"

namespace platform_test {

// Pixels as 0xAARRGGBB, rows top first.
struct image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

inline void put16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Uncompressed 32-bit TGA, top-left origin, with alpha.
inline std::vector<uint8_t> tga_of(const image& im) {
  std::vector<uint8_t> out = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  put16(out, static_cast<unsigned>(im.width));
  put16(out, static_cast<unsigned>(im.height));
  out.push_back(32);
  out.push_back(0x28);
  for (uint32_t p : im.pixels) put32(out, p);  // B, G, R, A in the file
  return out;
}

// 24-bit BMP, rows bottom first, each padded to 4 bytes.
inline std::vector<uint8_t> bmp_of(const image& im) {
  int row_bytes = (im.width * 3 + 3) & ~3;
  std::vector<uint8_t> out = {'B', 'M'};
  put32(out, static_cast<uint32_t>(54 + row_bytes * im.height));
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, static_cast<uint32_t>(im.width));
  put32(out, static_cast<uint32_t>(im.height));
  put16(out, 1);
  put16(out, 24);
  for (int i = 0; i < 6; ++i) put32(out, 0);
  for (int y = im.height - 1; y >= 0; --y) {
    for (int x = 0; x < im.width; ++x) {
      uint32_t p = im.pixels[static_cast<size_t>(y) * im.width + x];
      out.push_back(static_cast<uint8_t>(p));
      out.push_back(static_cast<uint8_t>(p >> 8));
      out.push_back(static_cast<uint8_t>(p >> 16));
    }
    for (int pad = im.width * 3; pad < row_bytes; ++pad) out.push_back(0);
  }
  return out;
}

// A GIF of up to 4 colours. The LZW stream sends a clear code before every
// second pixel, so the code size never grows past 3 bits.
inline std::vector<uint8_t> gif_of(const image& im, const uint32_t palette[4]) {
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  put16(out, static_cast<unsigned>(im.width));
  put16(out, static_cast<unsigned>(im.height));
  out.push_back(0x81);  // global table of 4 entries
  out.push_back(0);
  out.push_back(0);
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<uint8_t>(palette[i] >> 16));
    out.push_back(static_cast<uint8_t>(palette[i] >> 8));
    out.push_back(static_cast<uint8_t>(palette[i]));
  }
  out.push_back(0x2C);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<unsigned>(im.width));
  put16(out, static_cast<unsigned>(im.height));
  out.push_back(0);
  out.push_back(2);  // minimum code size
  std::vector<uint8_t> data;
  uint32_t bits = 0;
  int nbits = 0;
  auto code = [&](unsigned c) {
    bits |= c << nbits;
    nbits += 3;
    while (nbits >= 8) {
      data.push_back(static_cast<uint8_t>(bits));
      bits >>= 8;
      nbits -= 8;
    }
  };
  for (size_t i = 0; i < im.pixels.size(); ++i) {
    if (i % 2 == 0) code(4);
    unsigned index = 0;
    for (unsigned k = 0; k < 4; ++k)
      if ((palette[k] & 0xFFFFFF) == (im.pixels[i] & 0xFFFFFF)) index = k;
    code(index);
  }
  code(5);
  if (nbits > 0) data.push_back(static_cast<uint8_t>(bits));
  for (size_t at = 0; at < data.size(); at += 255) {
    size_t n = std::min<size_t>(255, data.size() - at);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
  }
  out.push_back(0);
  out.push_back(0x3B);
  return out;
}

inline std::string temp_path(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir && *dir ? dir : "/tmp";
  return base + "/kv5_platform_test_" + std::to_string(::getpid()) + "_" + name;
}

inline std::string write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::string path = temp_path(name);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

inline std::vector<uint8_t> read_file(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

inline std::string fixture(const char* name) {
  return std::string(KV5_SOURCE_DIR) + "/tests/data/platform/" + name;
}

// A picture loaded from an in-memory TGA (so that it keeps its alpha).
inline ptk_picture* picture_of(const image& im, const char* name) {
  std::string path = write_file(name, tga_of(im));
  ptk_picture* p = ptk_create_picture_object();
  EXPECT_TRUE(ptk_picture_load(p, path.c_str(), true, true));
  std::remove(path.c_str());
  return p;
}

// Runs body in a fresh start of the test program, with no display, audio
// device or mixer left open by another test, and expects it to answer true;
// what it writes to standard error must match stderr_pattern.
template <typename check>
void expect_in_fresh_process(check body, const char* stderr_pattern = "") {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(body() ? 0 : 1), ::testing::ExitedWithCode(0), stderr_pattern);
}

// The library keeps one window: a test that makes a window of its own closes
// the one an earlier test left (the drawing tests open theirs again), and
// game_window, which may point at it, with it.
inline void close_shared_window() {
  if (ptk_window* w = ptk_current_window()) ptk_window_delete(w);
  game_window = nullptr;
}

// A headless software window of the given size, cleared to black.
class headless_window : public ::testing::Test {
 protected:
  int width = 8;
  int height = 8;
  ptk_window* window = nullptr;

  void SetUp() override {
    close_shared_window();
    ptk_select_headless(true);
    window = ptk_create_window_object(ptk_renderer_software);
    ASSERT_TRUE(ptk_window_create(window, width, height, 32, true, "test"));
    ptk_window_set_view(window, 0, 0, 0, 1, true);
  }
  void TearDown() override {
    ptk_window_delete(window);
    ptk_select_headless(false);
  }
  uint32_t at(int x, int y) const {
    return ptk_frame_drawing_pixels()[static_cast<size_t>(y) * width + x] & 0xFFFFFF;
  }
};

}  // namespace platform_test

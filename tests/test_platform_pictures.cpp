// Picture files of every format, good and damaged, the colour key and the
// recolouring hook.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/ptk_internal.h"
#include "tests/test_platform_support.h"

namespace {

using platform_test::image;
using platform_test::read_file;
using platform_test::write_file;

constexpr uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;

image four_colours() { return image{2, 2, {red, green, blue, white}}; }

std::vector<uint8_t> png_of(const image& im) {
  std::string path = platform_test::temp_path("encode.png");
  EXPECT_TRUE(encode_png_file(path.c_str(), im.pixels.data(), im.width, im.height));
  std::vector<uint8_t> bytes = read_file(path);
  std::remove(path.c_str());
  return bytes;
}

struct format_case {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
};

std::vector<format_case> formats() {
  static const uint32_t palette[4] = {red, green, blue, white};
  return {
      {"png", [] { return png_of(four_colours()); }},
      {"tga", [] { return platform_test::tga_of(four_colours()); }},
      {"bmp", [] { return platform_test::bmp_of(four_colours()); }},
      {"gif", [] { return platform_test::gif_of(four_colours(), palette); }},
  };
}

// The picture drawn into a small headless frame, read back pixel by pixel.
class PlatformPictures : public platform_test::headless_window {
 protected:
  uint32_t drawn(ptk_picture* p, int x, int y) {
    ptk_window_set_view(window, 0, 0, 0, 1, true);
    ptk_blit(p, 0, 0, ptk_picture_width(p), ptk_picture_height(p), 0, 0, false, false);
    return at(x, y);
  }
};

TEST_F(PlatformPictures, EveryFormatDecodesItsColours) {
  for (const format_case& f : formats()) {
    SCOPED_TRACE(f.name);
    std::string path = write_file(std::string("good.") + f.name, f.bytes());
    ptk_picture* p = ptk_create_picture_object();
    ASSERT_TRUE(ptk_picture_load(p, path.c_str(), true, true));
    EXPECT_EQ(ptk_picture_width(p), 2.0f);
    EXPECT_EQ(ptk_picture_height(p), 2.0f);
    EXPECT_EQ(drawn(p, 0, 0), 0xFF0000u);
    EXPECT_EQ(drawn(p, 1, 0), 0x00FF00u);
    EXPECT_EQ(drawn(p, 0, 1), 0x0000FFu);
    EXPECT_EQ(drawn(p, 1, 1), 0xFFFFFFu);
    ptk_picture_delete(p);
    std::remove(path.c_str());
  }
}

TEST_F(PlatformPictures, JpegDecodesNearItsColours) {
  ptk_picture* p = ptk_create_picture_object();
  ASSERT_TRUE(ptk_picture_load(p, platform_test::fixture("halves.jpg").c_str(), true, true));
  EXPECT_EQ(ptk_picture_width(p), 16.0f);
  EXPECT_EQ(ptk_picture_height(p), 8.0f);
  uint32_t left = drawn(p, 2, 4);  // (200, 40, 40) in the file
  EXPECT_NEAR(static_cast<int>(left >> 16), 200, 12);
  EXPECT_NEAR(static_cast<int>(left & 255), 40, 12);
  uint32_t right = drawn(p, 6, 4) ;
  EXPECT_NEAR(static_cast<int>(right >> 16), 200, 12) << "column 6 is still on the red half";
  ptk_picture_delete(p);
}

TEST_F(PlatformPictures, DamagedFilesFailCleanly) {
  std::vector<format_case> all = formats();
  all.push_back({"jpg", [] { return read_file(platform_test::fixture("halves.jpg")); }});
  for (const format_case& f : all) {
    std::vector<uint8_t> good = f.bytes();
    ASSERT_GT(good.size(), 20u) << f.name;
    struct damage {
      const char* what;
      std::vector<uint8_t> bytes;
    } damages[] = {
        {"truncated to half", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"only the first 10 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"empty", {}},
        {"the last 20 bytes cut off", std::vector<uint8_t>(good.begin(), good.end() - 20)},
    };
    for (const damage& d : damages) {
      SCOPED_TRACE(std::string(f.name) + ": " + d.what);
      std::string path = write_file(std::string("bad.") + f.name, d.bytes);
      ptk_picture* p = ptk_create_picture_object();
      EXPECT_FALSE(ptk_picture_load(p, path.c_str(), true, true));
      EXPECT_EQ(ptk_picture_width(p), 0.0f);
      EXPECT_EQ(drawn(p, 0, 0), 0u) << "an empty picture draws nothing";
      ptk_picture_delete(p);
      std::remove(path.c_str());
    }
  }
  // Garbage, and garbage behind each format's first bytes.
  std::vector<std::vector<uint8_t>> garbage = {
      std::vector<uint8_t>(300, 0xA5),
      {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
      {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
      {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0xF7, 0, 0, 1, 2, 3},
      {'B', 'M', 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F},
      // A TGA header that claims 65535 x 65535 pixels of data that is not there.
      {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 32, 0x28, 1, 2, 3, 4},
  };
  for (size_t i = 0; i < garbage.size(); ++i) {
    std::string path = write_file("garbage.bin", garbage[i]);
    ptk_picture* p = ptk_create_picture_object();
    EXPECT_FALSE(ptk_picture_load(p, path.c_str(), true, true)) << "garbage " << i;
    ptk_picture_delete(p);
    std::remove(path.c_str());
  }
  ptk_picture* p = ptk_create_picture_object();
  EXPECT_FALSE(ptk_picture_load(p, "/no/such/picture.png", true, true));
  EXPECT_FALSE(ptk_picture_load(p, nullptr, true, true));
  ptk_picture_delete(p);
}

// Headers of each format that claim a picture of thousands of pixels on a
// side, followed by a few bytes of data.
namespace {

uint32_t png_crc(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

void put_big16(std::vector<uint8_t>& b, size_t at, unsigned v) {
  b[at] = uint8_t(v >> 8);
  b[at + 1] = uint8_t(v);
}

void put_little16(std::vector<uint8_t>& b, size_t at, unsigned v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}

std::vector<format_case> large_claims() {
  constexpr unsigned side = 4000;
  return {
      {"png", [] {
         std::vector<uint8_t> b = png_of(image{1, 1, {red}});
         put_big16(b, 18, side);
         put_big16(b, 22, side);
         uint32_t crc = png_crc(b.data() + 12, 17);
         for (int k = 0; k < 4; ++k) b[29 + k] = uint8_t(crc >> (24 - 8 * k));
         return b;
       }},
      {"jpg", [] {
         std::vector<uint8_t> b = read_file(platform_test::fixture("halves.jpg"));
         for (size_t i = 0; i + 9 < b.size(); ++i)
           if (b[i] == 0xFF && b[i + 1] == 0xC0) {
             put_big16(b, i + 5, side);
             put_big16(b, i + 7, side);
             break;
           }
         return b;
       }},
      {"bmp", [] {
         std::vector<uint8_t> b = platform_test::bmp_of(four_colours());
         put_little16(b, 18, side);
         put_little16(b, 22, side);
         return b;
       }},
      {"tga", [] {
         std::vector<uint8_t> b = platform_test::tga_of(four_colours());
         put_little16(b, 12, side);
         put_little16(b, 14, side);
         return b;
       }},
      {"tga with runs", [] {
         std::vector<uint8_t> b = platform_test::tga_of(four_colours());
         b[2] = 10;
         put_little16(b, 12, side);
         put_little16(b, 14, side);
         return b;
       }},
      {"gif", [] {
         static const uint32_t palette[4] = {red, green, blue, white};
         std::vector<uint8_t> b = platform_test::gif_of(four_colours(), palette);
         put_little16(b, 6, side);
         put_little16(b, 8, side);
         return b;
       }},
  };
}

long data_segment_bytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmData:") {
      long kb = 0;
      status >> kb;
      return kb * 1024;
    }
  return -1;
}

}  // namespace

TEST_F(PlatformPictures, LargeClaimWithLittleDataIsRefused) {
  for (const format_case& f : large_claims()) {
    SCOPED_TRACE(f.name);
    std::vector<uint8_t> bytes = f.bytes();
    std::vector<uint32_t> pixels;
    int w = -1, h = -1;
    EXPECT_FALSE(decode_picture_memory(bytes.data(), bytes.size(), pixels, w, h));
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(pixels.empty());
  }
  // A large picture that really packs small still loads: one colour over
  // 2048 x 2048 deflates to a few kilobytes.
  image plain{2048, 2048, std::vector<uint32_t>(size_t(2048) * 2048, green)};
  std::vector<uint8_t> packed = png_of(plain);
  EXPECT_LT(packed.size(), 64u * 1024);
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(decode_picture_memory(packed.data(), packed.size(), pixels, w, h));
  EXPECT_EQ(w, 2048);
  EXPECT_EQ(pixels[size_t(2048) * 2048 - 1], green);
}

// The refusal comes before the buffers: with room for 24 MB more, no claim
// gets as far as making its 48-64 MB of pixels.
TEST_F(PlatformPictures, LargeClaimMakesNoLargeBuffer) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address checker's own memory does not fit a data limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address checker's own memory does not fit a data limit";
#endif
#endif
  std::vector<std::vector<uint8_t>> claims;
  for (const format_case& f : large_claims()) claims.push_back(f.bytes());
  long used = data_segment_bytes();
  ASSERT_GT(used, 0);
  auto decode_all_within_the_limit = [&] {
    rlimit limit{rlim_t(used + (24l << 20)), rlim_t(used + (24l << 20))};
    if (setrlimit(RLIMIT_DATA, &limit) != 0) _exit(2);
    for (const std::vector<uint8_t>& b : claims) {
      std::vector<uint32_t> pixels;
      int w = 0, h = 0;
      if (decode_picture_memory(b.data(), b.size(), pixels, w, h)) _exit(3);
    }
    _exit(0);
  };
  EXPECT_EXIT(decode_all_within_the_limit(),
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PlatformPictures, FailedReloadEmptiesThePicture) {
  std::string good = write_file("reload.tga", platform_test::tga_of(four_colours()));
  std::string bad = write_file("reload_bad.tga", {1, 2, 3});
  ptk_picture* p = ptk_create_picture_object();
  ASSERT_TRUE(ptk_picture_load(p, good.c_str(), true, true));
  EXPECT_FALSE(ptk_picture_load(p, bad.c_str(), true, true));
  EXPECT_EQ(ptk_picture_width(p), 0.0f);
  ptk_picture_delete(p);
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

TEST_F(PlatformPictures, ColourKeyWithAndWithoutKeptTransparency) {
  std::string path = write_file("keyed.bmp", platform_test::bmp_of(four_colours()));
  ptk_picture* prim = ptk_create_picture_object();
  struct key_case {
    bool enable;
    int r, g, b;
    bool keep;
    uint32_t expect_white_cell, expect_blue_cell;
  } cases[] = {
      {true, 255, 255, 255, true, 0x808080, 0x0000FF},   // white shows the grey behind
      {true, 255, 255, 255, false, 0xFFFFFF, 0x0000FF},  // key found but kept opaque
      {true, 0, 0, 255, true, 0xFFFFFF, 0x808080},       // blue keyed instead
      {false, 255, 255, 255, true, 0xFFFFFF, 0x0000FF},  // no key
  };
  for (const key_case& k : cases) {
    ptk_picture* p = ptk_create_picture_object();
    ptk_picture_set_colour_key(p, k.enable, k.r, k.g, k.b);
    ASSERT_TRUE(ptk_picture_load(p, path.c_str(), true, k.keep));
    ptk_window_set_view(window, 0, 0, 0, 1, true);
    ptk_fill_rect(prim, 0, 0, 8, 8, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1);
    ptk_blit_alpha(p, 0, 0, 2, 2, 0, 0, false, false);
    EXPECT_EQ(at(1, 1), k.expect_white_cell) << k.r << k.g << k.b << k.keep;
    EXPECT_EQ(at(0, 1), k.expect_blue_cell) << k.r << k.g << k.b << k.keep;
    ptk_picture_delete(p);
  }
  ptk_picture_delete(prim);
  std::remove(path.c_str());
}

// Swaps red and blue of every pixel that is not pure white, as a recolouring might.
void swap_red_blue(uint8_t* rgba, int width, int height, int flags) {
  if (flags != 1) return;
  for (int i = 0; i < width * height; ++i) {
    uint8_t* p = rgba + i * 4;
    if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
    std::swap(p[0], p[2]);
  }
}

// Turns red pixels white: the key must see the colour after the change.
void red_to_white(uint8_t* rgba, int width, int height, int) {
  for (int i = 0; i < width * height; ++i) {
    uint8_t* p = rgba + i * 4;
    if (p[0] == 255 && p[1] == 0 && p[2] == 0) p[1] = p[2] = 255;
  }
}

TEST_F(PlatformPictures, RecolouringSeesPixelsBeforeTheKey) {
  std::string path = write_file("recolour.tga", platform_test::tga_of(four_colours()));
  ptk_set_recolour_function(swap_red_blue);
  ptk_picture* p = ptk_create_picture_object();
  ptk_picture_set_colour_key(p, true, 255, 255, 255);
  ASSERT_TRUE(ptk_picture_load_recoloured(p, path.c_str(), true, true, 1));
  EXPECT_EQ(drawn(p, 0, 0), 0x0000FFu) << "red became blue";
  EXPECT_EQ(drawn(p, 0, 1), 0xFF0000u);
  EXPECT_EQ(drawn(p, 1, 1), 0u) << "white still keyed out";
  ptk_picture_delete(p);
  ptk_set_recolour_function(nullptr);

  p = ptk_create_picture_object();
  ptk_picture_set_colour_key(p, true, 255, 255, 255);
  ASSERT_TRUE(ptk_picture_load_with(p, path.c_str(), true, true, red_to_white, 0));
  EXPECT_EQ(drawn(p, 0, 0), 0u) << "the recoloured red is now the key";
  ptk_picture_delete(p);

  // With no function the recolouring load is the plain load.
  p = ptk_create_picture_object();
  ASSERT_TRUE(ptk_picture_load_recoloured(p, path.c_str(), true, true, 1));
  EXPECT_EQ(drawn(p, 0, 0), 0xFF0000u);
  ptk_picture_delete(p);
  std::remove(path.c_str());
}

TEST_F(PlatformPictures, SmoothingBlendsNeighboursWhenScaled) {
  image im{2, 1, {0xFF000000, 0xFFFFFFFF}};
  ptk_picture* p = platform_test::picture_of(im, "smooth.tga");
  ptk_stretch_blit(p, 0, 0, 2, 1, 0, 0, 8, 1, 1, 0, false, false, 0, 0);
  EXPECT_EQ(at(3, 0), 0u) << "nearest pixel by default";
  ptk_picture_set_smoothing(p, true);
  ptk_stretch_blit(p, 0, 0, 2, 1, 0, 1, 8, 2, 1, 0, false, false, 0, 0);
  uint32_t mid = at(3, 1) & 255;
  EXPECT_GT(mid, 60u);
  EXPECT_LT(mid, 200u);
  EXPECT_EQ(at(0, 1), 0u) << "the ends keep their own colour";
  EXPECT_EQ(at(7, 1), 0xFFFFFFu);
  ptk_picture_delete(p);
}

}  // namespace

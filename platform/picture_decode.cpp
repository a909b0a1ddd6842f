// Picture decoding: PNG through libpng, JPEG through libjpeg, TGA, BMP and GIF
// through stb_image. The format is told by the file's first bytes, not its name.
// No decoder may end the program: every failure answers false.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>
#include <setjmp.h>

#include "platform/ptk_internal.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_TGA
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

// Larger pictures are refused rather than allocated: the game's largest are
// a few thousand pixels on a side.
constexpr int largest_side = 4096;
constexpr size_t largest_file = 256u << 20;

bool size_ok(long w, long h) { return w > 0 && h > 0 && w <= largest_side && h <= largest_side; }

void store_rgba(const uint8_t* rgba, int w, int h, std::vector<uint32_t>& pixels) {
  pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint8_t* p = rgba + i * 4;
    pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
}

bool decode_png(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int& w,
                int& h) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  if (!size_ok(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
  store_rgba(rgba.data(), w, h, pixels);
  return true;
}

struct jpeg_failure {
  jpeg_error_mgr manager;
  jmp_buf back;
};

void jpeg_fail(j_common_ptr info) {
  jpeg_failure* failure = reinterpret_cast<jpeg_failure*>(info->err);
  longjmp(failure->back, 1);
}

// Warnings stay quiet, except the end of the data coming before the end of
// the picture: libjpeg would fill the rest with grey, we call the file damaged.
void jpeg_quiet(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) jpeg_fail(info);
}

bool decode_jpeg(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int& w,
                 int& h) {
  jpeg_decompress_struct info;
  jpeg_failure failure;
  info.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = jpeg_fail;
  failure.manager.emit_message = jpeg_quiet;
  // Kept outside the jump so that a failure mid-way frees what it holds.
  std::vector<uint8_t>* rows = new std::vector<uint8_t>();
  if (setjmp(failure.back)) {
    jpeg_destroy_decompress(&info);
    delete rows;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!size_ok(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    delete rows;
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  int width = static_cast<int>(info.output_width);
  int height = static_cast<int>(info.output_height);
  rows->resize(static_cast<size_t>(width) * height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rows->data() + static_cast<size_t>(info.output_scanline) * width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  w = width;
  h = height;
  pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint8_t* p = rows->data() + i * 3;
    pixels[i] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  delete rows;
  return true;
}

// stb_image reads zeros past the end of its data; read through callbacks
// that note when it asks for more than the file holds, and count that as a
// damaged file.
struct stb_reader {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t at = 0;
  bool ran_out = false;
};

int stb_read(void* user, char* out, int wanted) {
  stb_reader* r = static_cast<stb_reader*>(user);
  size_t n = std::min(static_cast<size_t>(wanted < 0 ? 0 : wanted), r->size - r->at);
  if (n == 0 && wanted > 0) r->ran_out = true;
  std::memcpy(out, r->data + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

void stb_skip(void* user, int n) {
  stb_reader* r = static_cast<stb_reader*>(user);
  if (n < 0) {
    size_t back = static_cast<size_t>(-static_cast<long>(n));
    r->at = back > r->at ? 0 : r->at - back;
    return;
  }
  if (static_cast<size_t>(n) > r->size - r->at) {
    r->ran_out = true;
    r->at = r->size;
    return;
  }
  r->at += static_cast<size_t>(n);
}

int stb_eof(void* user) {
  stb_reader* r = static_cast<stb_reader*>(user);
  return r->at >= r->size;
}

bool decode_stb(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int& w,
                int& h) {
  const stbi_io_callbacks io = {stb_read, stb_skip, stb_eof};
  int iw = 0, ih = 0, channels = 0;
  stb_reader probe{data, size};
  if (!stbi_info_from_callbacks(&io, &probe, &iw, &ih, &channels) || !size_ok(iw, ih))
    return false;
  stb_reader reader{data, size};
  uint8_t* rgba = stbi_load_from_callbacks(&io, &reader, &iw, &ih, &channels, 4);
  if (!rgba) return false;
  if (!size_ok(iw, ih) || reader.ran_out) {
    stbi_image_free(rgba);
    return false;
  }
  w = iw;
  h = ih;
  store_rgba(rgba, w, h, pixels);
  stbi_image_free(rgba);
  return true;
}

}  // namespace

bool decode_picture_memory(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels,
                           int& width, int& height) {
  width = height = 0;
  pixels.clear();
  if (!data || size < 4) return false;
  bool ok;
  if (size >= 8 && png_sig_cmp(data, 0, 8) == 0) ok = decode_png(data, size, pixels, width, height);
  else if (data[0] == 0xFF && data[1] == 0xD8) ok = decode_jpeg(data, size, pixels, width, height);
  else ok = decode_stb(data, size, pixels, width, height);
  if (!ok) {
    width = height = 0;
    pixels.clear();
  }
  return ok;
}

bool decode_picture_file(const char* path, std::vector<uint32_t>& pixels, int& width,
                         int& height) {
  width = height = 0;
  pixels.clear();
  char native[1024];
  platform_native_path(path, native, sizeof native);
  FILE* f = std::fopen(native, "rb");
  if (!f) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (bytes.size() > largest_file) break;
  }
  bool read_error = std::ferror(f) != 0;
  std::fclose(f);
  if (read_error || bytes.size() > largest_file) return false;
  return decode_picture_memory(bytes.data(), bytes.size(), pixels, width, height);
}

bool encode_png_file(const char* path, const uint32_t* argb, int width, int height) {
  if (!argb || width <= 0 || height <= 0) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    rgb[i * 3] = static_cast<uint8_t>(argb[i] >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(argb[i] >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(argb[i]);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The art tool writes hundreds of pictures at every build: speed over size.
  image.flags = PNG_IMAGE_FLAG_FAST;
  char native[1024];
  platform_native_path(path, native, sizeof native);
  return png_image_write_to_file(&image, native, 0, rgb.data(), 0, nullptr) != 0;
}

// Picture decoding: PNG through libpng, JPEG through libjpeg, TGA, BMP and GIF
// through stb_image. The format is told by the file's first bytes, not its name.
// No decoder may end the program: every failure answers false.
#include <algorithm>
#include <bit>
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

uint32_t big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t little16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t little32(const uint8_t* p) { return little16(p) | little16(p + 2) << 16; }

// The fewest bytes of a file that can code a picture of the size its header
// claims, from the format's own best packing; a shorter file is refused
// before any buffer of that size is made. Deflate packs at most 1032 bytes
// into one, a Huffman-coded JPEG needs at least a bit for each 8 x 8 block,
// an LZW code of at least 3 bits gives at most 4096 pixels, a TGA run packet
// of at least 2 bytes gives at most 128.
bool claim_fits_data(uint64_t least_bytes, size_t size) { return least_bytes <= size; }

uint64_t png_least_bytes(const uint8_t* data, size_t size) {
  if (size < 33) return UINT64_MAX;
  static const uint8_t channels_of_type[7] = {1, 0, 3, 1, 2, 0, 4};
  uint64_t w = big32(data + 16), h = big32(data + 20);
  unsigned depth = data[24], type = data[25];
  if (type > 6 || channels_of_type[type] == 0 || w > largest_side || h > largest_side) return UINT64_MAX;
  uint64_t row_bytes = (w * channels_of_type[type] * depth + 7) / 8;
  return h * row_bytes / 1032;
}

uint64_t jpeg_least_bytes(long w, long h) { return uint64_t((w + 7) / 8) * uint64_t((h + 7) / 8) / 8; }

uint64_t stb_least_bytes(const uint8_t* data, size_t size, int w, int h) {
  uint64_t pixels = uint64_t(w) * uint64_t(h);
  if (size >= 30 && data[0] == 'B' && data[1] == 'M') {
    bool old_header = little32(data + 14) == 12;
    uint64_t bits = old_header ? little16(data + 24) : little16(data + 28);
    return uint64_t(h) * ((uint64_t(w) * bits + 31) / 32 * 4);
  }
  if (size >= 6 && std::memcmp(data, "GIF8", 4) == 0) return pixels * 3 / 8 / 4096;
  // TGA, told by elimination as stb_image does.
  if (size < 18) return UINT64_MAX;
  bool runs = data[2] & 8;
  uint64_t pixel_bytes = std::max((data[16] + 7) / 8, 1);
  return runs ? pixels / 128 * 2 : pixels * pixel_bytes;
}

// Pixels are 0xAARRGGBB words; on this little-endian machine those are the
// bytes B, G, R, A, which both libraries write straight into them.
static_assert(std::endian::native == std::endian::little);

bool decode_png(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels, int& w,
                int& h) {
  if (!claim_fits_data(png_least_bytes(data, size), size)) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  if (!size_ok(image.width, image.height)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_BGRA;
  pixels.resize(size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  w = static_cast<int>(image.width);
  h = static_cast<int>(image.height);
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
  // pixels belongs to the caller, so a failure mid-way leaves nothing behind
  // the jump; the caller empties it.
  if (setjmp(failure.back)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!size_ok(info.image_width, info.image_height) ||
      !claim_fits_data(jpeg_least_bytes(info.image_width, info.image_height), size)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Opaque BGRA: libjpeg-turbo sets the fourth byte to 0xFF.
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  int width = static_cast<int>(info.output_width);
  int height = static_cast<int>(info.output_height);
  if (!size_ok(width, height) || info.output_components != 4) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  pixels.resize(static_cast<size_t>(width) * height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.data() + size_t(info.output_scanline) * width);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  w = width;
  h = height;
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
  if (!stbi_info_from_callbacks(&io, &probe, &iw, &ih, &channels) || !size_ok(iw, ih) ||
      !claim_fits_data(stb_least_bytes(data, size, iw, ih), size))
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

// Shared records of the platform layer's own files; never included by the game.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ptk.h"

// Where a row of a picture shows: before visible_begin and from visible_end
// on it is wholly transparent; [opaque_begin, opaque_end) is its longest run
// of opaque pixels (empty when it has none).
struct raster_row_span {
  int visible_begin = 0, visible_end = 0;
  int opaque_begin = 0, opaque_end = 0;
};

// A picture's rows as an untinted, unmirrored copy draws them, worked out
// once: each row's part-transparent pixels in groups of eight, ready to
// blend, and its opaque run, stored as it is.
struct raster_plain_row {
  int group_first = 0, group_end = 0;  // the row's groups
  int run_begin = 0, run_end = 0;      // empty, or eight or more pixels
  // The columns the row's groups and run touch; a copy that cuts into them
  // draws the row from its span.
  int cover_begin = 0, cover_end = 0;
  bool prepared = false;
};

// Eight pixels ready to blend onto the frame, as 16-bit lanes in the order
// the blend unpacks the frame (pixels 0, 1, 4, 5, then 2, 3, 6, 7): the
// source's share c * a + 128 and the frame's 255 - a of each colour.
struct alignas(32) raster_plain_group {
  uint16_t share[32];
  uint16_t keep[32];
};

struct raster_plain_rows {
  // Every row prepared, and the columns all of them touch.
  bool whole = false;
  int cover_begin = 0, cover_end = 0;
  std::vector<raster_plain_row> rows;
  std::vector<raster_plain_group> groups;
  std::vector<int> group_columns;
};

// Pixels are 0xAARRGGBB, straight (not premultiplied) alpha, rows top first.
struct raster_target {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from one row to the next; 0 is the width
};
inline int raster_stride(const raster_target& t) { return t.stride > 0 ? t.stride : t.width; }

struct ptk_picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  // A picture over the caller's array (R | G << 8 | B << 16), copied into
  // pixels once per frame in which the picture is drawn.
  uint32_t* external = nullptr;
  uint32_t external_frame = 0xFFFFFFFFu;
  bool key_enabled = false;
  uint8_t key_r = 0, key_g = 0, key_b = 0;
  bool smoothing = false;
  // Where each row shows, for the software rasteriser's copies; empty for a
  // picture over the caller's array.
  std::vector<raster_row_span> row_spans;
  // Worked out from them on the picture's first unturned software copy.
  raster_plain_rows plain_rows;
  bool plain_rows_made = false;
  float tint[4] = {1, 1, 1, 1};
  int blend_mode = ptk_blend_normal;
  // OpenGL texture, made on the first draw and remade when the pixels change.
  unsigned texture = 0;
  bool texture_stale = true;
  int texture_filter = -1;
  uint32_t texture_context = 0;  // the OpenGL context the texture belongs to
  // The picture's place in the OpenGL renderer's shared texture, valid while
  // atlas_generation is that texture's; atlas_stale when the pixels changed.
  int atlas_x = 0, atlas_y = 0;
  uint32_t atlas_generation = 0;
  bool atlas_stale = true;
};

struct ptk_window {
  int renderer = ptk_renderer_software;
  bool created = false;
  int width = 0;
  int height = 0;
  bool quit_requested = false;
  bool focused = true;
  bool minimised = false;
  int acceleration_failed = 0;
  // Software renderer: the frame being drawn and the last finished one.
  std::vector<uint32_t> drawing;
  std::vector<uint32_t> finished;
  // Pixels from one row of those frames to the next: a little more than the
  // width, so that the rows of one copy do not all fall in the same few
  // cache sets (a row of 4096 bytes did).
  int stride = 0;
  // The frames with rows of the width, for readers that want them so: the
  // finished one made once a frame, the one being drawn each time.
  std::vector<uint32_t> packed_finished, packed_drawing;
  uint32_t packed_frame_number = 0xFFFFFFFFu;
  // After a flip the two are swapped: `drawing` holds an older frame until
  // a cleared frame begins, or a draw without one copies `finished` back.
  bool drawing_stale = false;
  uint32_t frame_number = 0;
  // SDL objects, opaque here.
  void* sdl_window = nullptr;
  void* sdl_renderer = nullptr;
  void* sdl_texture = nullptr;
  bool window_surface = false;  // frames copied straight into SDL's window surface
  void* gl_context = nullptr;
};

// Which backend answers: tests choose headless before anything else.
bool platform_headless();
uint32_t platform_frame_number();
raster_target platform_drawing_target();

// The virtual clock of the headless backend, for a replayed log with a real window.
void platform_use_virtual_clock(bool on);
// Input logs (platform/input_log.cpp): a replay feeds its due events in at
// each window step and the player's own input is ignored meanwhile; a
// recording takes each change of the player's input as SDL reports it.
bool platform_replaying();
void platform_replay_step();
void platform_record_key(int virtual_key, bool down);
void platform_record_mouse(int x, int y);
void platform_record_button(int button, bool down);

// Keys and mouse, fed from SDL events or from scripted input.
void platform_set_key(int virtual_key, bool down);
void platform_release_all_keys();
void platform_set_mouse(int x, int y);
void platform_set_mouse_button(int button, bool down);
// Windows virtual-key code of an SDL key (an SDL_Keycode and SDL_Scancode
// pair, passed as ints to keep SDL out of this header); 0 for none.
int platform_virtual_key_of(int sdl_keycode, int sdl_scancode);
// The same for SDL's name of a key ("A", "Keypad 7", "Left Shift").
int platform_virtual_key_of_name(const char* sdl_key_name);

// SDL's video, once, for the window, the display modes and the message box.
bool platform_start_sdl_video();
// A message box's text broken at spaces into lines of at most 60 characters:
// Windows wraps a long message itself, SDL's box is as wide as its longest
// line (one 190-character line made it 1381 pixels wide).
constexpr int message_box_columns = 60;
std::string message_box_lines(const std::string& text);

// Image decoding into 0xAARRGGBB; false for a missing or damaged file.
bool decode_picture_file(const char* path, std::vector<uint32_t>& pixels, int& width,
                         int& height);
bool decode_picture_memory(const uint8_t* data, size_t size, std::vector<uint32_t>& pixels,
                           int& width, int& height);
// Ogg Vorbis decoded whole to interleaved 16-bit samples; false when damaged.
bool decode_ogg_memory(const uint8_t* data, size_t size, std::vector<uint8_t>& pcm, int& rate,
                       int& channels);
bool encode_png_file(const char* path, const uint32_t* argb, int width, int height);

// The path with every '\' turned into '/'.
void platform_native_path(const char* in, char* out, size_t out_size);

// One fixed frame at 1024 x 768 (2000 tinted, alpha-blended 64 x 64 copies,
// 200 turned and zoomed copies and 500 blended rectangles) and each kind of
// call alone: plain copies (the 2000 untinted), tinted copies, rotated copies
// (the 200 turned), zoomed copies (the same 200 unturned) and filled
// rectangles. Each is drawn by our software rasteriser and by SDL's own
// software renderer with the same calls, in turn within each run, both on
// one thread, timed by that thread's processor time; "faster_than_sdl" is
// SDL's time over ours. Each draws into one
// frame of its own, cleared outside the timing. The whole frame is also drawn by our OpenGL renderer
// (SDL's off-screen driver unless a display is set), counting the allocations
// of a frame as bench_renderers_in_game does.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "platform/gl_read.h"
#include "platform/gl_renderer.h"
#include "platform/headless.h"
#include "platform/ptk.h"
#include "platform/ptk_internal.h"

namespace {

constexpr int frame_width = 1024, frame_height = 768;
constexpr int sprite_size = 64;

struct copy_call {
  float x, y, r, g, b, a;
};
// The angle is in degrees, as SDL takes it, and zoom scales both sides of the sprite.
struct turned_call {
  float x, y, angle, zoom, alpha;
};
struct rect_call {
  float x1, y1, x2, y2, r, g, b, a;
};

struct frame_calls {
  std::vector<copy_call> copies;
  std::vector<turned_call> turned;
  std::vector<rect_call> rects;
};

// The same frame every run: a fixed generator. Tints stay at or below 1, which
// is all SDL's colour modulation can do.
frame_calls make_frame() {
  uint32_t state = 12345;
  auto next = [&](float lo, float hi) {
    // The state wraps at 32 bits by design. Bits 16 to 30 give 0 to 32767, which is spread over lo
    // to hi with both ends included: next(-32, 992) yields -32 for 0 and 992 for 32767.
    state = state * 214013u + 2531011u;
    return lo + (hi - lo) * static_cast<float>((state >> 16) & 32767) / 32767.0f;
  };
  frame_calls f;
  // Values in a braced list are evaluated from left to right, so each field gets the same random
  // number on every compiler; plain function arguments would not promise that. Positions are
  // rounded down to whole pixels, and starting at -32 lets sprites hang half over the edges.
  for (int i = 0; i < 2000; ++i)
    f.copies.push_back({std::floor(next(-32, frame_width - 32)), std::floor(next(-32, frame_height - 32)),
                        next(0.4f, 1), next(0.4f, 1), next(0.4f, 1), next(0.3f, 1)});
  for (int i = 0; i < 200; ++i)
    f.turned.push_back({next(0, frame_width - 64), next(0, frame_height - 64), next(0, 360),
                        next(0.5f, 2), next(0.5f, 1)});
  for (int i = 0; i < 500; ++i) {
    // x is at most 924 and the width at most 100, so rectangles stay within the 1024 pixels of the
    // frame.
    float x = next(0, frame_width - 100), y = next(0, frame_height - 100);
    f.rects.push_back({x, y, x + next(8, 100), y + next(8, 100), next(0, 1), next(0, 1), next(0, 1),
                       next(0.2f, 0.8f)});
  }
  return f;
}

// Built once and then shared, so both rasterisers draw from the same lists.
const frame_calls& calls() {
  static const frame_calls f = make_frame();
  return f;
}

// A round sprite: opaque inside, a soft edge, transparent corners.
std::vector<uint32_t> sprite_pixels() {
  std::vector<uint32_t> px(sprite_size * sprite_size);
  for (int y = 0; y < sprite_size; ++y)
    for (int x = 0; x < sprite_size; ++x) {
      // 31.5 is the middle of pixels 0 to 63, which keeps the circle even on all sides.
      float dx = x - 31.5f, dy = y - 31.5f;
      float d = std::sqrt(dx * dx + dy * dy);
      // Opaque up to 28 pixels from the centre, then falling to nothing at 32: a distance of 30
      // gives 2 / 4 * 255, cut to 127.
      uint32_t a = d < 28 ? 255 : d < 32 ? static_cast<uint32_t>((32 - d) / 4 * 255) : 0;
      // Packed as alpha, red, green, blue from the top byte down, as SDL_PIXELFORMAT_ARGB8888
      // expects. Red grows with x and green with y, up to 63 * 4 = 252, so a turned or flipped
      // sprite is easy to tell.
      px[y * sprite_size + x] = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 160;
    }
  return px;
}

// The sprite as a TGA file for the picture loader.
std::string sprite_file() {
  static std::string path;
  // The file is written once per process. If it cannot be opened the path is returned all the
  // same, and it is left to the picture load in open_ours to report failure.
  if (!path.empty()) return path;
  path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/kv5_bench_sprite.tga";
  std::vector<uint32_t> px = sprite_pixels();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return path;
  // An uncompressed true-colour TGA: type 2, 32 bits a pixel, and 0x28 for eight alpha bits with
  // the top row first. Width and height are written as their low byte only, so sprite_size must
  // stay below 256.
  unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, sprite_size, 0, sprite_size, 0, 32, 0x28};
  std::fwrite(header, 1, sizeof header, f);
  // On a little-endian machine the packed words lie in memory as blue, green, red, alpha, the
  // order TGA wants.
  std::fwrite(px.data(), 4, px.size(), f);
  std::fclose(f);
  return path;
}

enum call_kind { plain_copies, tinted_copies, rotated_copies, zoomed_copies, filled_rectangles, whole_frame };

// A whole frame runs all three blocks: tinted copies, then copies both turned and zoomed, then
// rectangles. Keep the order and the conditions in step with draw_with_sdl, or the two times no
// longer measure the same work.
void draw_with_ptk(call_kind kind, ptk_picture* sprite, ptk_picture* primitive) {
  const frame_calls& f = calls();
  const bool frame = kind == whole_frame;
  if (kind == plain_copies || kind == tinted_copies || frame) {
    ptk_picture_set_tint(sprite, 1, 1, 1, 1);
    for (const copy_call& c : f.copies) {
      if (kind != plain_copies) ptk_picture_set_tint(sprite, c.r, c.g, c.b, c.a);
      ptk_blit_alpha(sprite, 0, 0, sprite_size, sprite_size, c.x, c.y, false, false);
    }
  }
  // The tint stays on the picture between calls, so the last copy's colour would otherwise carry
  // over into the turned copies.
  ptk_picture_set_tint(sprite, 1, 1, 1, 1);
  if (kind == rotated_copies || kind == zoomed_copies || frame)
    for (const turned_call& t : f.turned)
      ptk_blit_alpha_rotated(sprite, 0, 0, sprite_size, sprite_size, t.x, t.y,
                             kind == zoomed_copies ? 0 : t.angle, t.zoom, t.alpha, false, false, 0, 0);
  if (kind == filled_rectangles || frame)
    for (const rect_call& r : f.rects) ptk_fill_rect(primitive, r.x1, r.y1, r.x2, r.y2, r.r, r.g, r.b, r.a);
}

// Limits the value to 0 to 1 and rounds to the nearest byte: 0.5 gives 127.5 and so 128.
Uint8 byte_of(float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); }

void draw_with_sdl(call_kind kind, SDL_Renderer* r, SDL_Texture* sprite) {
  const frame_calls& f = calls();
  const bool frame = kind == whole_frame;
  SDL_SetTextureColorMod(sprite, 255, 255, 255);
  SDL_SetTextureAlphaMod(sprite, 255);
  if (kind == plain_copies || kind == tinted_copies || frame)
    for (const copy_call& c : f.copies) {
      if (kind != plain_copies) {
        SDL_SetTextureColorMod(sprite, byte_of(c.r), byte_of(c.g), byte_of(c.b));
        SDL_SetTextureAlphaMod(sprite, byte_of(c.a));
      }
      // The cast loses nothing, as make_frame has already rounded these positions down to whole
      // pixels.
      SDL_Rect dst{static_cast<int>(c.x), static_cast<int>(c.y), sprite_size, sprite_size};
      SDL_RenderCopyEx(r, sprite, nullptr, &dst, 0, nullptr, SDL_FLIP_NONE);
    }
  // Only the colour needs resetting; each turned copy below sets its own alpha.
  SDL_SetTextureColorMod(sprite, 255, 255, 255);
  if (kind == rotated_copies || kind == zoomed_copies || frame)
    for (const turned_call& t : f.turned) {
      SDL_SetTextureAlphaMod(sprite, byte_of(t.alpha));
      // The zoom goes into the size of the target, from its upper left corner: 1.5 gives 96 x 96
      // pixels.
      SDL_FRect dst{t.x, t.y, sprite_size * t.zoom, sprite_size * t.zoom};
      SDL_RenderCopyExF(r, sprite, nullptr, &dst, kind == zoomed_copies ? 0 : t.angle, nullptr, SDL_FLIP_NONE);
    }
  if (kind == filled_rectangles || frame)
    for (const rect_call& k : f.rects) {
      SDL_SetRenderDrawColor(r, byte_of(k.r), byte_of(k.g), byte_of(k.b), byte_of(k.a));
      SDL_FRect rect{k.x1, k.y1, k.x2 - k.x1, k.y2 - k.y1};
      SDL_RenderFillRectF(r, &rect);
    }
  // SDL queues its drawing calls. The flush makes it carry them out here, so that the caller's
  // stopwatch covers the drawing and not just the queueing.
  SDL_RenderFlush(r);
}

// sprite_surface uses the pixels of sprite_pixels_kept without copying them, so the vector must
// keep its storage for as long as the surface lives.
struct sdl_software_record {
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* sprite_surface = nullptr;
  SDL_Texture* sprite = nullptr;
  std::vector<uint32_t> sprite_pixels_kept;
};

// Each step is tried only if those it needs worked. On false the record may be half filled, and
// close_sdl_software must still be called.
bool open_sdl_software(sdl_software_record& s) {
  s.target = SDL_CreateRGBSurfaceWithFormat(0, frame_width, frame_height, 32, SDL_PIXELFORMAT_ARGB8888);
  s.renderer = s.target ? SDL_CreateSoftwareRenderer(s.target) : nullptr;
  s.sprite_pixels_kept = sprite_pixels();
  s.sprite_surface = SDL_CreateRGBSurfaceWithFormatFrom(s.sprite_pixels_kept.data(), sprite_size, sprite_size,
                                                        32, sprite_size * 4, SDL_PIXELFORMAT_ARGB8888);
  s.sprite = s.renderer && s.sprite_surface ? SDL_CreateTextureFromSurface(s.renderer, s.sprite_surface) : nullptr;
  if (!s.sprite) return false;
  // Textures and filled rectangles have separate blend modes in SDL, so both must be set for the
  // rectangles to blend as well.
  SDL_SetTextureBlendMode(s.sprite, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
  return true;
}

// Goes from user to used: the texture before its renderer, the renderer before the surface it
// draws into. Null members are skipped, so a record that was never opened, or only in part, can be
// passed.
void close_sdl_software(sdl_software_record& s) {
  if (s.sprite) SDL_DestroyTexture(s.sprite);
  if (s.sprite_surface) SDL_FreeSurface(s.sprite_surface);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.target) SDL_FreeSurface(s.target);
  s = sdl_software_record{};
}

struct our_window_record {
  ptk_window* window = nullptr;
  ptk_picture* sprite = nullptr;
  ptk_picture* primitive = nullptr;
};

bool open_ours(our_window_record& o, int renderer) {
  if (renderer == ptk_renderer_opengl) {
    ptk_select_headless(false);
    // SDL reads this variable when its video side starts, so it must be set before the window is
    // created.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  } else {
    ptk_select_headless(true);
  }
  o.window = ptk_create_window_object(renderer);
  o.sprite = ptk_create_picture_object();
  o.primitive = ptk_create_picture_object();
  // Also fails if the window came up with another size or renderer than asked for, so that no
  // times are given under the wrong name. The sprite is loaded only once the window stands.
  return ptk_window_create(o.window, frame_width, frame_height, 32, true, "render benchmark") &&
         ptk_window_width(o.window) == frame_width && o.window->renderer == renderer &&
         ptk_picture_load(o.sprite, sprite_file().c_str(), true, true);
}

// Used after a failed open_ours too. It also switches the headless choice back off, which
// open_ours may have turned on for the whole process.
void close_ours(our_window_record& o) {
  ptk_picture_delete(o.sprite);
  ptk_picture_delete(o.primitive);
  ptk_window_delete(o.window);
  ptk_select_headless(false);
  o = our_window_record{};
}

// The drawing thread's own time: on a busy machine the waits for a processor
// would swamp the differences.
struct stopwatch {
  using time_point = double;
  static double now() {
    timespec t{};
    // Gives milliseconds from the calling thread's processor time. Only differences taken on the
    // same thread mean anything.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
  }
};
double ms_since(double start) { return stopwatch::now() - start; }

void against_sdl(benchmark::State& state, call_kind kind) {
  our_window_record ours;
  sdl_software_record sdl;
  // If our window fails, SDL's side is not opened at all; closing it is still fine, as its members
  // are then null.
  if (!open_ours(ours, ptk_renderer_software) || !open_sdl_software(sdl)) {
    state.SkipWithError("no software window or no SDL software renderer");
    close_ours(ours);
    close_sdl_software(sdl);
    return;
  }
  double our_ms = 0, sdl_ms = 0;
  for (auto _ : state) {
    ptk_window_set_view(ours.window, 0, 0, 0, 1, true);
    auto start = stopwatch::now();
    draw_with_ptk(kind, ours.sprite, ours.primitive);
    const double ms = ms_since(start);
    our_ms += ms;
    // The benchmark library wants seconds. Only our own time is given as the iteration's time;
    // SDL's goes into the counters.
    state.SetIterationTime(ms / 1000);

    SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(sdl.renderer);
    // Carries out the clear before the stopwatch starts; left in the queue, it would be timed as
    // part of the drawing.
    SDL_RenderFlush(sdl.renderer);
    start = stopwatch::now();
    draw_with_sdl(kind, sdl.renderer, sdl.sprite);
    sdl_ms += ms_since(start);
    benchmark::DoNotOptimize(sdl.target->pixels);
  }
  // Above 1 means ours is faster: 6 ms for SDL against 3 ms for ours gives 2. The sums over all
  // iterations are divided, so single slow frames weigh little.
  if (our_ms > 0) state.counters["faster_than_sdl"] = sdl_ms / our_ms;
  if (state.iterations()) state.counters["sdl_ms"] = sdl_ms / static_cast<double>(state.iterations());
  close_ours(ours);
  close_sdl_software(sdl);
}

void frame_our_opengl(benchmark::State& state) {
  our_window_record ours;
  if (!open_ours(ours, ptk_renderer_opengl)) {
    state.SkipWithError("no OpenGL window");
    close_ours(ours);
    return;
  }
  unsigned char pixel[4];
  // One full frame from clearing to the flip, used both for warming up and for the timed loop, so
  // the two do the same work.
  auto draw = [&] {
    ptk_window_set_view(ours.window, 0, 0, 0, 1, true);
    draw_with_ptk(whole_frame, ours.sprite, ours.primitive);
    ptk_window_flip(ours.window, false, false);
    // Waits for the frame to be finished (the OpenGL renderer draws later).
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, pixel);
    benchmark::DoNotOptimize(pixel);
  };
  draw();  // the sprite's texture made
  // Taken after the first frame, so that what is set up only once does not count towards the
  // allocations and draw calls of a frame.
  const allocation_mark before;
  const uint32_t draws_before = gl_draw_calls();
  for (auto _ : state) draw();
  report_allocations(state.counters, before, static_cast<long>(state.iterations()));
  // The counter is unsigned, so the difference stays right even if it wraps round once during the
  // run.
  if (state.iterations())
    state.counters["draw_calls_per_frame"] =
        static_cast<double>(gl_draw_calls() - draws_before) / static_cast<double>(state.iterations());
  close_ours(ours);
}

}  // namespace

// The second argument names the benchmark, the third is the call_kind passed on. Manual time is
// needed because each iteration draws with both rasterisers and only the time from
// SetIterationTime should count.
BENCHMARK_CAPTURE(against_sdl, plain_copies, plain_copies)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(against_sdl, tinted_copies, tinted_copies)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(against_sdl, rotated_copies, rotated_copies)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(against_sdl, zoomed_copies, zoomed_copies)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(against_sdl, filled_rectangles, filled_rectangles)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(against_sdl, whole_frame, whole_frame)->Unit(benchmark::kMillisecond)->UseManualTime();
// Wall-clock time, as this takes in the wait in glReadPixels, which the thread's processor time
// could miss.
BENCHMARK(frame_our_opengl)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

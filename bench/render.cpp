// One fixed frame at 1024 x 768: 2000 tinted, alpha-blended 64 x 64 copies,
// 200 turned and zoomed copies and 500 blended rectangles, drawn by our
// software rasteriser, our OpenGL renderer (SDL's off-screen driver unless a
// display is set) and SDL's own software renderer with the same calls.
// The software frame is reported against SDL's as "faster_than_sdl".
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gl_read.h"
#include "platform/headless.h"
#include "platform/ptk.h"

namespace {

constexpr int frame_width = 1024, frame_height = 768;
constexpr int sprite_size = 64;

struct copy_call {
  float x, y, r, g, b, a;
};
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
    state = state * 214013u + 2531011u;
    return lo + (hi - lo) * static_cast<float>((state >> 16) & 32767) / 32767.0f;
  };
  frame_calls f;
  for (int i = 0; i < 2000; ++i)
    f.copies.push_back({std::floor(next(-32, frame_width - 32)), std::floor(next(-32, frame_height - 32)),
                        next(0.4f, 1), next(0.4f, 1), next(0.4f, 1), next(0.3f, 1)});
  for (int i = 0; i < 200; ++i)
    f.turned.push_back({next(0, frame_width - 64), next(0, frame_height - 64), next(0, 360),
                        next(0.5f, 2), next(0.5f, 1)});
  for (int i = 0; i < 500; ++i) {
    float x = next(0, frame_width - 100), y = next(0, frame_height - 100);
    f.rects.push_back({x, y, x + next(8, 100), y + next(8, 100), next(0, 1), next(0, 1), next(0, 1),
                       next(0.2f, 0.8f)});
  }
  return f;
}

const frame_calls& calls() {
  static const frame_calls f = make_frame();
  return f;
}

// A round sprite: opaque inside, a soft edge, transparent corners.
std::vector<uint32_t> sprite_pixels() {
  std::vector<uint32_t> px(sprite_size * sprite_size);
  for (int y = 0; y < sprite_size; ++y)
    for (int x = 0; x < sprite_size; ++x) {
      float dx = x - 31.5f, dy = y - 31.5f;
      float d = std::sqrt(dx * dx + dy * dy);
      uint32_t a = d < 28 ? 255 : d < 32 ? static_cast<uint32_t>((32 - d) / 4 * 255) : 0;
      px[y * sprite_size + x] = a << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 160;
    }
  return px;
}

// The sprite as a TGA file for the picture loader.
std::string sprite_file() {
  static std::string path;
  if (!path.empty()) return path;
  path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/kv5_bench_sprite.tga";
  std::vector<uint32_t> px = sprite_pixels();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return path;
  unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, sprite_size, 0, sprite_size, 0, 32, 0x28};
  std::fwrite(header, 1, sizeof header, f);
  std::fwrite(px.data(), 4, px.size(), f);
  std::fclose(f);
  return path;
}

void draw_with_ptk(ptk_window* w, ptk_picture* sprite, ptk_picture* primitive) {
  const frame_calls& f = calls();
  ptk_window_set_view(w, 0, 0, 0, 1, true);
  for (const copy_call& c : f.copies) {
    ptk_picture_set_tint(sprite, c.r, c.g, c.b, c.a);
    ptk_blit_alpha(sprite, 0, 0, sprite_size, sprite_size, c.x, c.y, false, false);
  }
  ptk_picture_set_tint(sprite, 1, 1, 1, 1);
  for (const turned_call& t : f.turned)
    ptk_blit_alpha_rotated(sprite, 0, 0, sprite_size, sprite_size, t.x, t.y, t.angle, t.zoom, t.alpha,
                           false, false, 0, 0);
  for (const rect_call& r : f.rects)
    ptk_fill_rect(primitive, r.x1, r.y1, r.x2, r.y2, r.r, r.g, r.b, r.a);
}

double software_ms_per_frame = 0;

void run_ptk(benchmark::State& state, int renderer) {
  if (renderer == ptk_renderer_opengl) {
    ptk_select_headless(false);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  } else {
    ptk_select_headless(true);
  }
  ptk_window* w = ptk_create_window_object(renderer);
  if (!ptk_window_create(w, frame_width, frame_height, 32, true, "render benchmark") ||
      ptk_window_width(w) != frame_width) {
    state.SkipWithError("no window for this renderer");
    ptk_window_delete(w);
    return;
  }
  ptk_picture* sprite = ptk_create_picture_object();
  ptk_picture* primitive = ptk_create_picture_object();
  if (!ptk_picture_load(sprite, sprite_file().c_str(), true, true)) {
    state.SkipWithError("sprite did not load");
    return;
  }
  unsigned char pixel[4];
  auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (auto _ : state) {
    draw_with_ptk(w, sprite, primitive);
    // Waits for the frame to be finished (the OpenGL renderer draws later).
    glReadPixels(0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, pixel);
    benchmark::DoNotOptimize(pixel);
    ++frames;
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (renderer == ptk_renderer_software && frames) software_ms_per_frame = ms / frames;
  ptk_picture_delete(sprite);
  ptk_picture_delete(primitive);
  ptk_window_delete(w);
  ptk_select_headless(false);
}

void frame_our_software(benchmark::State& state) { run_ptk(state, ptk_renderer_software); }
void frame_our_opengl(benchmark::State& state) { run_ptk(state, ptk_renderer_opengl); }

Uint8 byte_of(float v) { return static_cast<Uint8>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); }

void frame_sdl_software(benchmark::State& state) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, frame_width, frame_height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  std::vector<uint32_t> px = sprite_pixels();
  SDL_Surface* sprite_surface = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), sprite_size, sprite_size, 32,
                                                                   sprite_size * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* sprite = r && sprite_surface ? SDL_CreateTextureFromSurface(r, sprite_surface) : nullptr;
  if (!sprite) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  const frame_calls& f = calls();
  auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const copy_call& c : f.copies) {
      SDL_SetTextureColorMod(sprite, byte_of(c.r), byte_of(c.g), byte_of(c.b));
      SDL_SetTextureAlphaMod(sprite, byte_of(c.a));
      SDL_Rect dst{static_cast<int>(c.x), static_cast<int>(c.y), sprite_size, sprite_size};
      SDL_RenderCopyEx(r, sprite, nullptr, &dst, 0, nullptr, SDL_FLIP_NONE);
    }
    SDL_SetTextureColorMod(sprite, 255, 255, 255);
    for (const turned_call& t : f.turned) {
      SDL_SetTextureAlphaMod(sprite, byte_of(t.alpha));
      SDL_FRect dst{t.x, t.y, sprite_size * t.zoom, sprite_size * t.zoom};
      SDL_RenderCopyExF(r, sprite, nullptr, &dst, t.angle, nullptr, SDL_FLIP_NONE);
    }
    for (const rect_call& k : f.rects) {
      SDL_SetRenderDrawColor(r, byte_of(k.r), byte_of(k.g), byte_of(k.b), byte_of(k.a));
      SDL_FRect rect{k.x1, k.y1, k.x2 - k.x1, k.y2 - k.y1};
      SDL_RenderFillRectF(r, &rect);
    }
    SDL_RenderFlush(r);
    benchmark::DoNotOptimize(target->pixels);
    ++frames;
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (frames && software_ms_per_frame > 0)
    state.counters["faster_than_sdl"] = (ms / frames) / software_ms_per_frame;
  SDL_DestroyTexture(sprite);
  SDL_FreeSurface(sprite_surface);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(frame_our_software)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(frame_our_opengl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(frame_sdl_software)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

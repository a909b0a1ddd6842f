// One frame with every particle table full, drawn by our software renderer:
// the 30 particles of all 130 creatures (both passes), the 150 ground marks
// and the 500 screen particles, with their spins, zooms, fades and additive
// halves. The reference is a plain copy of the same pixel area: one untinted,
// unturned copy of each particle's picture cell (a walk circle's half-size
// area) at its owner's place. "times_plain_copy" is the particle frame's time
// over the reference's (the goal is 3 or less); "allocations_per_frame" counts
// the heap allocations of one particle frame (the goal is 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "core/game_window.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/projection.h"
#include "core/scenario_library.h"
#include "creatures/creature_record.h"
#include "draw/draw_layer.h"
#include "draw/ground_marks.h"
#include "draw/interface_pictures.h"
#include "draw/map_view.h"
#include "draw/particles.h"
#include "draw/screen_particles.h"
#include "platform/headless.h"
#include "platform/ptk.h"

namespace {
std::atomic<long> allocations{0};
}

// The counting operator new hands out malloc'd memory, so free is its match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  // Relaxed order is enough: only the total matters, and no other data is published through the
  // counter. Memory that C code takes directly from malloc does not pass here.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int frame_width = 1024, frame_height = 768;

// A picture whose pixels are a soft pattern, every pixel drawn (no key colour).
struct art {
  std::vector<uint32_t> pixels;
  ptk_picture* picture = nullptr;
  // Red-free arithmetic aside, each pixel packs three bytes: x * 3 in the lowest, y * 5 in the
  // next, both wrapped at 256, and a fixed 0x60 in the third. Pixel (100, 60) gives 300 & 255 = 44
  // twice, so 0x602C2C. The fixed byte means no pixel is ever 0.
  art(int w, int h) : pixels(static_cast<size_t>(w) * h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[y * w + x] = uint32_t((x * 3) & 255) | uint32_t((y * 5) & 255) << 8 | 0x600000;
    picture = ptk_create_picture_object();
    ptk_picture_from_pixels(picture, pixels.data(), w, h, true);
  }
};

struct scene {
  art particles{512, 512};
  art sparkles{512, 512};
  art effects{1024, 1024};
  ptk_window* window = nullptr;

  // The window, screen centre and view are set before the tables are filled, because the creatures
  // and marks are then placed round the same map point, 8192, 8192. Without a window the tables
  // stay unfilled.
  bool open() {
    ptk_select_headless(true);
    window = ptk_create_window_object(ptk_renderer_software);
    if (!ptk_window_create(window, frame_width, frame_height, 32, true, "particle benchmark")) return false;
    game_window = window;
    SetRect(&screen_rect, 0, 0, frame_width, frame_height);
    screen_center = {frame_width / 2, frame_height / 2};
    center_view_on(8192, 8192);
    // The game's drawing routines take their sheets from these globals, so the patterns stand in
    // for the real pictures without any game files.
    particle_graphic = particles.picture;
    sparkle_graphic = sparkles.picture;
    effects_graphic = effects.picture;
    fill_tables();
    return true;
  }

  static void fill_tables() {
    // A small generator of its own with a fixed seed, independent of the game's random state. The
    // low bits of such a generator repeat quickly, so the upper ones are used: from 99 the first
    // state is 23718298, its upper half 361, and next(40) would give 1.
    uint32_t state = 99;
    auto next = [&](int n) {
      state = state * 214013u + 2531011u;
      return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    };
    for (int n = 0; n < creature_count; ++n) {
      creature_record& c = creatures[n];
      c.type = 0;
      c.number = static_cast<int16_t>(n);
      // 13 columns by 10 rows hold 130 creatures. Sum and difference of the offsets turn the grid
      // by 45 degrees: n = 20 has gx = 7 and gy = 1, so offsets 1 and -4, and stands at 8192 +
      // 1500, 8192 - 900.
      int gx = n % 13, gy = n / 13;
      place_map_position(c.position, 8192 + (gx - 6) * 300 - (gy - 5) * 300, 8192 + (gx - 6) * 300 + (gy - 5) * 300,
                         64, 64, 40, 56);
      for (int i = 0; i < creature_particle_count; ++i) {
        particle_record& p = c.particles[i];
        // The families alternate, so every creature mixes all of them: 8 particles each of the
        // first two and 7 each of the others. The thousands of the kind tell them apart, and
        // draw_plain_copies picks the sheet by the same limits.
        int family = i % 4;
        int16_t kind = family == 0 ? int16_t(i % 25)
                       : family == 1 ? int16_t(1000 + next(40))
                       : family == 2 ? int16_t(2000 + next(5))
                                     : int16_t(3000 + next(4));
        setup_particle(p, kind, int16_t(next(360)), int16_t(next(40)), 4, 1, 100, int16_t(50 + next(40)), 0, 0, 0, 0);
        // Each family carries one fixed flag value: 9, 2, 0 and 16 in order.
        set_particle_flags(p, int16_t(family == 0 ? 1 | 8 : family == 1 ? 2 : family == 3 ? 16 : 0));
      }
    }
    RECT size{0, 0, 64, 64};
    // 15 columns by 10 rows, 200 apart, give 150 places round the view's centre; the last argument
    // runs from 1 to 32 and starts again.
    for (int i = 0; i < ground_mark_count; ++i) {
      construct_ground_mark(ground_marks[i]);
      create_ground_mark(ground_marks[i], walk_circle_mark, 8192 + (i % 15 - 7) * 200, 8192 + (i / 15 - 5) * 200, size,
                         int16_t(i), int16_t(1 + i % 32));
    }
    for (int i = 0; i < screen_particle_count; ++i) {
      screen_particle_record& p = screen_particles[i];
      // The kind alternates by two and the flags below by three, so within six particles each flag
      // value meets both kinds. Positions stay within 40 to 979 across and 40 to 719 down, inside
      // the frame.
      int16_t kind = i % 2 ? int16_t(1000 + next(40)) : int16_t(next(25));
      setup_screen_particle(p, 40 + next(940), 40 + next(680), kind, int16_t(next(3600)), int16_t(next(300)), 5, 20, 60,
                            int16_t(next(60)));
      set_screen_particle_flags(p, int16_t(i % 3 == 0 ? 1 | 8 : i % 3 == 1 ? 4 : 16));
    }
  }

  // Marks go down first, then the creatures' particles, then the screen particles over everything.
  // Each creature's first pass is finished before its second starts, which is why there are two
  // loops over the same particles.
  void draw_particle_frame() {
    ptk_window_set_view(window, 0, 0, 0, 1, true);
    for (const ground_mark_record& m : ground_marks) draw_ground_mark(m);
    for (const creature_record& c : creatures) {
      for (const particle_record& p : c.particles) draw_particle(p, 1, c.position.box, c.position.screen_box);
      for (const particle_record& p : c.particles) draw_particle(p, 0, c.position.box, c.position.screen_box);
    }
    draw_screen_particles();
    ptk_window_flip(window, false, false);
  }

  // The same cells copied plainly: no draw state, no turning, no zoom, no blend.
  void draw_plain_copies() {
    // Reads the tables that draw_particle_frame draws, so both frames have the same number of
    // items in the same neighbourhood. It changes none of them.
    ptk_window_set_view(window, 0, 0, 0, 1, true);
    for (const ground_mark_record& m : ground_marks) {
      // The area copied for a mark is 50 by 50 pixels: 1 to 51 across and 102 to 152 down.
      const RECT& s = m.position.screen_box;
      ptk_blit(effects.picture, 1, 102, 51, 152, float(s.left), float(s.top), false, false);
    }
    for (const creature_record& c : creatures) {
      const RECT& s = c.position.screen_box;
      for (int i = 0; i < creature_particle_count; ++i) {
        const particle_record& p = c.particles[i];
        RECT from;
        // A particle without a cell for its kind and age is left out, as there is no area to copy.
        if (!particle_source_cell(p.kind, p.age, from)) continue;
        ptk_picture* picture = p.kind < 1000 ? particles.picture : p.kind < 2000 ? sparkles.picture : effects.picture;
        // Spreads the 30 copies over six columns and five rows, 8 pixels apart: i = 29 lands 40
        // right and 32 down from the box's corner.
        float x = float(s.left + (i % 6) * 8), y = float(s.top + (i / 6) * 8);
        ptk_blit(picture, float(from.left), float(from.top), float(from.right), float(from.bottom), x, y, false, false);
        // The two-part kinds copy both halves.
        if (p.kind >= 2000)
          ptk_blit(picture, float(from.left), float(from.top - 50), float(from.right), float(from.bottom - 50), x,
                   y - 50, false, false);
      }
    }
    for (const screen_particle_record& p : screen_particles) {
      // The side of the square copied, centred on the particle: 12 pixels for the low kinds,
      // reaching 6 to each side, and 40 for the others, reaching 20.
      int d = p.kind < 1000 ? 12 : 40;
      ptk_picture* picture = p.kind < 1000 ? particles.picture : sparkles.picture;
      ptk_blit(picture, 1, 1, float(1 + d), float(1 + d), float(p.x - d / 2), float(p.y - d / 2), false, false);
    }
    ptk_window_flip(window, false, false);
  }
};

// The statics are initialised in order on the first call, so the scene exists before open() runs,
// and that happens once. Both benchmarks thus share one window and one set of tables.
scene& the_scene() {
  static scene s;
  static bool opened = s.open();
  (void)opened;
  return s;
}

// Carries the reference's time to the particle benchmark. It stays 0 if the reference has not run,
// and the ratio is then left out.
double plain_ms_per_frame = 0;

void plain_copy_of_the_same_area(benchmark::State& state) {
  scene& s = the_scene();
  // Timed by hand because the other benchmark needs this figure while the program runs. The
  // library may call the function several times with more iterations, and the last call's value
  // remains.
  auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (auto _ : state) {
    s.draw_plain_copies();
    benchmark::DoNotOptimize(ptk_frame_pixels());
    ++frames;
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (frames) plain_ms_per_frame = ms / frames;
}

void every_particle_table_full(benchmark::State& state) {
  scene& s = the_scene();
  s.draw_particle_frame();  // the first frame may set up the renderer's own buffers
  // One frame is counted apart from the timed loop, so the loop's own bookkeeping cannot enter the
  // count.
  long before = allocations.load();
  s.draw_particle_frame();
  long per_frame = allocations.load() - before;
  auto start = std::chrono::steady_clock::now();
  long frames = 0;
  for (auto _ : state) {
    s.draw_particle_frame();
    benchmark::DoNotOptimize(ptk_frame_pixels());
    ++frames;
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["allocations_per_frame"] = double(per_frame);
  // For example, 6 ms a frame against 2 ms for the plain copies gives 3.
  if (frames && plain_ms_per_frame > 0) state.counters["times_plain_copy"] = (ms / frames) / plain_ms_per_frame;
}

}  // namespace

// Registered first, since the next benchmark divides by the time this one leaves behind. Real time
// matches the steady clock used inside both.
BENCHMARK(plain_copy_of_the_same_area)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(every_particle_table_full)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

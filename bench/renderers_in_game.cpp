// Zone entry and one frame of the entered wood as each program draws them:
// `Kestrival 5 DX` with the software rasteriser, `Kestrival 5` with the
// OpenGL renderer, each in a window of SDL's (off-screen unless a display is
// set). The game's 2-second wait at the end of zone entry runs on the virtual
// clock and sounds go to the log, so zone_entry times the work besides the
// wait, against its budget of 200 ms ("budget_share", at most 1). The frames
// count the allocations made while drawing: every one of the process, the
// OpenGL driver's included ("allocations_per_frame"), and those of our C++
// code ("by_new_per_frame"), beside the OpenGL renderer's draw calls (Mesa's
// llvmpipe allocates in each); sanitizer builds count none.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/allocation_count.h"
#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/projection.h"
#include "core/vision.h"
#include "core/zone_entry.h"
#include "creatures/creature_table.h"
#include "draw/frame.h"
#include "draw/interface_pictures.h"
#include "draw/map_view.h"
#include "platform/gl_renderer.h"
#include "platform/headless.h"
#include "platform/ptk.h"
#include "script/data_scripts.h"
#include "ui/message_area_draw.h"
#include "ui/window_slots.h"

namespace {

constexpr double zone_entry_budget_ms = 200;

bool scenario_ready = false;
int window_renderer = -1;

bool open_window(int renderer) {
  if (window_renderer == renderer) return true;
  if (ptk_window* old = ptk_current_window()) ptk_window_delete(old);
  game_window = nullptr;
  window_renderer = -1;
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ptk_select_headless(false);
  ptk_window* w = ptk_create_window_object(renderer);
  const bool made = ptk_window_create(w, 1024, 768, 32, true, "renderers in game");
  // The virtual clock and the sound log from here on; the window stays SDL's.
  ptk_select_headless(true);
  if (!made || ptk_window_width(w) != 1024) return false;
  game_window = w;
  window_renderer = renderer;
  return true;
}

// The demo scenario as a new game: a party of four in Marrow Wood.
bool set_up(int renderer) {
  if (!open_window(renderer)) return false;
  if (scenario_ready) return true;
  ptk_set_program_folder(KV5_BUILD_DIR "/game");
  SetRect(&screen_rect, 0, 0, 1024, 768);
  std::snprintf(game_files_folder, folder_path_length, "%s/", KV5_BUILD_DIR "/game/Kestrival 5 Files");
  load_scenario_data();
  read_campaign_header();
  init_angle_tables();
  if (!load_interface_graphics()) return false;
  load_font_picture();
  seed_random(30);
  now_ms = 1000000;
  create_summoned_creature(-1, -1, 44, 0, 0);
  for (int16_t n = 1; n < 4; n++) create_summoned_creature(-1, -1, 20, n, 1);
  scenario_ready = true;
  return true;
}

void enter_wood() {
  enter_zone(1, 1);
  screen_mode = screen_exploring;
  compute_screen_center();
  const location at = creatures[0].position.point;
  center_view_on(at.x, at.y);
  view_center_tile = fine_to_tile(view_center.x, view_center.y);
  update_party_vision();
}

void zone_entry(benchmark::State& state, int renderer) {
  if (!set_up(renderer)) {
    state.SkipWithError("no window for this renderer or no demo scenario");
    return;
  }
  enter_wood();  // the first entry loads what every later one finds loaded
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) enter_wood();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (state.iterations())
    state.counters["budget_share"] = ms / static_cast<double>(state.iterations()) / zone_entry_budget_ms;
}

void game_frame(benchmark::State& state, int renderer) {
  if (!set_up(renderer)) {
    state.SkipWithError("no window for this renderer or no demo scenario");
    return;
  }
  enter_wood();
  for (int i = 0; i < 3; i++) draw_frame();  // every sheet loaded, every texture made
  const allocation_mark before;
  const uint32_t draws_before = gl_draw_calls();
  for (auto _ : state) draw_frame();
  report_allocations(state.counters, before, static_cast<long>(state.iterations()));
  if (renderer == ptk_renderer_opengl && state.iterations())
    state.counters["draw_calls_per_frame"] =
        static_cast<double>(gl_draw_calls() - draws_before) / static_cast<double>(state.iterations());
}

void zone_entry_software(benchmark::State& state) { zone_entry(state, ptk_renderer_software); }
void zone_entry_opengl(benchmark::State& state) { zone_entry(state, ptk_renderer_opengl); }
void game_frame_software(benchmark::State& state) { game_frame(state, ptk_renderer_software); }
void game_frame_opengl(benchmark::State& state) { game_frame(state, ptk_renderer_opengl); }

}  // namespace

BENCHMARK(zone_entry_software)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(zone_entry_opengl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(game_frame_software)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(game_frame_opengl)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

// Frames of the demo's busiest road, both programs: the shop replay
// (tests/replays/shop.log: the village with its people about, then the talk,
// shop and journal windows over it) played from start-up without waiting for
// the clock, once through the software renderer of `Kestrival 5 DX` and once
// through the OpenGL renderer of `Kestrival 5` (SDL's off-screen driver).
// "frame_ms" is the mean wall time of a main-loop step that drew a frame,
// "fps" the frames drawn over the whole run's wall time, "frames" how many,
// "draw_calls_per_frame" the OpenGL renderer's draw calls over the frames.
// Each run is a child process of its own: the game's records are its own.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/gl_renderer.h"
#include "platform/ptk_internal.h"
#include "tests/whole_game/game_run.h"

namespace {

using namespace whole_game;
using clock_type = std::chrono::steady_clock;

void replay_frames(benchmark::State& state, bool opengl) {
  for (auto _ : state) {
    const std::string home = make_temp_folder("bench");
    const std::string results = home + "/results";
    const int status = in_child([&] {
      uint32_t frames = 0, last_frame = platform_frame_number();
      // The renderer counts from its start; a new window starts it again.
      uint32_t draw_calls = 0, last_draw_calls = gl_draw_calls();
      double frame_seconds = 0;
      clock_type::time_point step_start = clock_type::now();
      auto after_step = [&] {
        const clock_type::time_point now = clock_type::now();
        const uint32_t calls = gl_draw_calls();
        draw_calls += calls >= last_draw_calls ? calls - last_draw_calls : calls;
        last_draw_calls = calls;
        if (platform_frame_number() != last_frame) {
          last_frame = platform_frame_number();
          ++frames;
          frame_seconds += std::chrono::duration<double>(now - step_start).count();
        }
        step_start = clock_type::now();
      };
      std::string error;
      const clock_type::time_point start = clock_type::now();
      if (!play_log(replay_log_path("shop"), home, "", error, after_step, opengl)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return false;
      }
      const double wall = std::chrono::duration<double>(clock_type::now() - start).count();
      write_file(results, std::to_string(frames) + " " + std::to_string(frame_seconds) + " " + std::to_string(wall) +
                              " " + std::to_string(draw_calls));
      return true;
    });
    unsigned frames = 0, draw_calls = 0;
    double frame_seconds = 0, wall = 0;
    if (status != 0 ||
        std::sscanf(read_file(results).c_str(), "%u %lf %lf %u", &frames, &frame_seconds, &wall, &draw_calls) != 4 ||
        frames == 0) {
      remove_folder(home);
      state.SkipWithError("the replay did not play");
      return;
    }
    remove_folder(home);
    state.SetIterationTime(wall);
    state.counters["frames"] = frames;
    state.counters["frame_ms"] = 1000.0 * frame_seconds / frames;
    state.counters["fps"] = frames / wall;
    if (opengl) state.counters["draw_calls_per_frame"] = static_cast<double>(draw_calls) / frames;
  }
}

void software_renderer(benchmark::State& state) { replay_frames(state, false); }
void opengl_renderer(benchmark::State& state) { replay_frames(state, true); }

}  // namespace

BENCHMARK(software_renderer)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(opengl_renderer)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_MAIN();

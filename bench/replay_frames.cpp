// Frames of the demo's roads, both programs: a replay played from start-up
// without waiting for the clock, once through the software renderer of
// `Kestrival 5 DX` and once through the OpenGL renderer of `Kestrival 5`
// (SDL's off-screen driver). The shop replay (tests/replays/shop.log: the
// village with its people about, then the talk, shop and journal windows over
// it) and the fight replay (tests/replays/fight.log: the rats' pack and its
// goblins falling on the party in Marrow Wood, the demo's busiest scene that a
// short log reaches). "frame_ms" is the mean wall time of a main-loop step that
// drew a frame, "combat_frame_ms" the same over the steps in combat, "fps" the
// frames drawn over the whole run's wall time, "frames" how many,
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

void replay_frames(benchmark::State& state, const char* log, bool opengl) {
  for (auto _ : state) {
    const std::string home = make_temp_folder("bench");
    const std::string results = home + "/results";
    const int status = in_child([&] {
      uint32_t frames = 0, combat_frames = 0, last_frame = platform_frame_number();
      // The renderer counts from its start; a new window starts it again.
      uint32_t draw_calls = 0, last_draw_calls = gl_draw_calls();
      double frame_seconds = 0, combat_seconds = 0;
      clock_type::time_point step_start = clock_type::now();
      auto after_step = [&] {
        const clock_type::time_point now = clock_type::now();
        const uint32_t calls = gl_draw_calls();
        draw_calls += calls >= last_draw_calls ? calls - last_draw_calls : calls;
        last_draw_calls = calls;
        if (platform_frame_number() != last_frame) {
          last_frame = platform_frame_number();
          ++frames;
          const double seconds = std::chrono::duration<double>(now - step_start).count();
          frame_seconds += seconds;
          if (screen_mode == screen_combat) {
            ++combat_frames;
            combat_seconds += seconds;
          }
        }
        step_start = clock_type::now();
      };
      std::string error;
      const clock_type::time_point start = clock_type::now();
      if (!play_log(replay_log_path(log), home, "", error, after_step, opengl)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return false;
      }
      const double wall = std::chrono::duration<double>(clock_type::now() - start).count();
      write_file(results, std::to_string(frames) + " " + std::to_string(frame_seconds) + " " + std::to_string(wall) +
                              " " + std::to_string(draw_calls) + " " + std::to_string(combat_frames) + " " +
                              std::to_string(combat_seconds));
      return true;
    });
    unsigned frames = 0, draw_calls = 0, combat_frames = 0;
    double frame_seconds = 0, wall = 0, combat_seconds = 0;
    if (status != 0 ||
        std::sscanf(read_file(results).c_str(), "%u %lf %lf %u %u %lf", &frames, &frame_seconds, &wall, &draw_calls,
                    &combat_frames, &combat_seconds) != 6 ||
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
    if (combat_frames > 0) state.counters["combat_frame_ms"] = 1000.0 * combat_seconds / combat_frames;
  }
}

void software_renderer(benchmark::State& state, const char* log) { replay_frames(state, log, false); }
void opengl_renderer(benchmark::State& state, const char* log) { replay_frames(state, log, true); }

}  // namespace

BENCHMARK_CAPTURE(software_renderer, shop, "shop")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(opengl_renderer, shop, "shop")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(software_renderer, fight, "fight")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(opengl_renderer, fight, "fight")->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_MAIN();

// Zone entry and the busiest frame as the crowd grows: Marrow Wood entered
// with 1, 40 and 100 creatures (the party's one member and the rest placed
// round the entrance by the zone's own placements, in a copy of the demo
// campaign), the whole-zone blockage rebuild of that entry on its own, and
// a combat world step with its drawn frame. Per creature the cost should
// stay flat: compare /1, /40 and /100. The 2-second wait of zone entry runs
// on the headless clock and costs nothing here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/demo_game.h"
#include "core/blockage.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"

namespace fs = std::filesystem;

namespace {

constexpr int16_t crowd_zone = 1, crowd_entrance = 1;
std::string campaign_copy;
bool ready = false;
int placed_for = -1;

// A program folder whose files are the demo's own, but for a campaign file
// the benchmark may rewrite.
bool set_up() {
  if (ready) return true;
  const fs::path demo = fs::path(KV5_BUILD_DIR) / "game" / "Kestrival 5 Files";
  char pattern[] = "/tmp/kv5_zone_crowd_XXXXXX";
  if (!mkdtemp(pattern)) return false;
  const fs::path files = fs::path(pattern) / "Kestrival 5 Files";
  std::error_code error;
  fs::create_directories(files, error);
  for (const fs::directory_entry& e : fs::directory_iterator(demo, error)) {
    if (e.path().filename() == "aKV5ScenData.dat")
      fs::copy_file(e.path(), files / "aKV5ScenData.dat", error);
    else
      fs::create_directory_symlink(e.path(), files / e.path().filename(), error);
  }
  campaign_copy = (files / "aKV5ScenData.dat").string();
  ptk_headless_set_reads_per_ms(1);
  if (!start_demo_game(pattern, files.c_str(), "zone crowd", 1)) return false;
  ready = true;
  return true;
}

// The zone's placements become creatures - 1 monsters on a grid round the
// entrance, written into the campaign copy.
bool place_crowd(int creatures_wanted) {
  if (placed_for == creatures_wanted) return true;
  if (read_zone_record(crowd_zone)) return false;
  zone_record zone = loaded_zone;
  const location entrance = zone.entrances[crowd_entrance];
  static const int16_t kinds[3] = {60, 62, 61};
  for (int n = 0; n < zone_creature_placement_count; n++) {
    creature_placement_record& p = zone.creature_placements[n];
    p = creature_placement_record();
    if (n >= creatures_wanted - 1) continue;
    p.creature_type = kinds[n % 3];
    p.where = location{256 * (entrance.x - 5 + n % 10) + 128, 256 * (entrance.y + 3 + n / 10) + 128};
  }
  FILE* f = std::fopen(campaign_copy.c_str(), "r+b");
  if (!f) return false;
  bool ok = std::fseek(f, campaign_header_size + long(crowd_zone) * campaign_zone_size, SEEK_SET) == 0 &&
            std::fwrite(&zone, sizeof zone, 1, f) == 1;
  std::fclose(f);
  placed_for = creatures_wanted;
  return ok;
}

int creatures_present() {
  int n = 0;
  for (const creature_record& c : creatures) n += creature_exists(c);
  return n;
}

bool enter_crowd(benchmark::State& state) {
  if (!set_up() || !place_crowd(int(state.range(0)))) {
    state.SkipWithError("no window or no demo scenario");
    return false;
  }
  screen_mode = screen_exploring;
  enter_zone(crowd_zone, crowd_entrance);
  return true;
}

void zone_entry(benchmark::State& state) {
  if (!enter_crowd(state)) return;
  for (auto _ : state) {
    screen_mode = screen_exploring;
    enter_zone(crowd_zone, crowd_entrance);
  }
  state.counters["creatures"] = creatures_present();
}

void blockage_rebuild(benchmark::State& state) {
  if (!enter_crowd(state)) return;
  for (auto _ : state) rebuild_blockage_rects(whole_zone_rect);
  state.counters["creatures"] = creatures_present();
}

// A combat world step (two missile steps, the animations, movement and the
// draw list) and the frame it draws, from the same scene every time.
void busiest_frame(benchmark::State& state) {
  if (!enter_crowd(state)) return;
  screen_mode = screen_combat;
  centre_on_party();
  std::vector<creature_record> kept(creatures, creatures + creature_count);
  const uint32_t kept_now = now_ms;
  build_draw_list();
  draw_one_frame();
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(kept.begin(), kept.end(), creatures);
    now_ms = kept_now;
    state.ResumeTiming();
    world_step();
    draw_one_frame();
  }
  state.counters["creatures"] = creatures_present();
}

}  // namespace

BENCHMARK(zone_entry)->Arg(1)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(blockage_rebuild)->Arg(1)->Arg(40)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(busiest_frame)->Arg(1)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

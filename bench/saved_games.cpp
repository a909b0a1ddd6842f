// Saving and loading the demo zone with the most creatures and objects, the
// thumbnail taken from a drawn frame. save_game against plain_write_reference
// (the same bytes written with one fwrite a file, unflushed, nothing put in
// place) shows what writing beside the old files and flushing costs;
// load_game against plain_read_reference (the same bytes read back, nothing
// checked) what checking and re-tokenizing the scripts cost. The goal is each
// under 200 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/saved_games.h"
#include "core/scenario_library.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/frame.h"
#include "platform/headless.h"
#include "platform/ptk.h"
#include "script/data_scripts.h"
#include "script/script_instances.h"

namespace {

constexpr int bench_slot = 7;
std::filesystem::path saves_root;

int things_in_zone() {
  int count = 0;
  for (int n = 0; n < creature_count; ++n) count += creatures[n].type >= 0 ? 1 : 0;
  for (int j = 0; j < object_count; ++j) count += objects[j].object_type >= 0 ? 1 : 0;
  return count;
}

// The demo from the build's game folder, its busiest zone entered, one frame drawn.
bool set_up() {
  static int result = -1;
  if (result >= 0) return result == 1;
  result = 0;
  ptk_select_headless(true);
  std::string game = std::string(ptk_program_folder()) + "/../game";
  ptk_set_program_folder(game.c_str());
  std::snprintf(game_files_folder, sizeof game_files_folder, "%s/Kestrival 5 Files/", game.c_str());
  char pattern[] = "/tmp/kv5_bench_saves_XXXXXX";
  if (!mkdtemp(pattern)) return false;
  saves_root = pattern;
  std::snprintf(saves_base_folder, sizeof saves_base_folder, "%s", pattern);
  use_saves_folder = 1;
  create_save_folders();
  game_window = ptk_create_window_object(ptk_renderer_software);
  if (!ptk_window_create(game_window, 1024, 768, -1, true, "bench")) return false;
  SetRect(&screen_rect, 0, 0, 1024, 768);
  load_scenario_data();
  read_campaign_header();
  for (int16_t n = 0; n < creature_count; ++n) creatures[n].number = n;
  for (int16_t j = 0; j < object_count; ++j) objects[j].number = j;
  if (!create_summoned_creature(-1, -1, 0, 0, 0)) return false;
  int16_t busiest = 0;
  int most = -1;
  for (int16_t zone = 0; zone < campaign.zone_count; ++zone) {
    enter_zone(zone, 1);
    if (things_in_zone() > most) {
      most = things_in_zone();
      busiest = zone;
    }
  }
  enter_zone(busiest, 1);
  screen_mode = screen_exploring;
  game_mode = 0;
  draw_frame();
  std::printf("zone %d: %d creatures and objects\n", busiest, most);
  result = 1;
  return true;
}

void save_game_with_thumbnail(benchmark::State& state) {
  if (!set_up()) {
    state.SkipWithError("no demo game");
    return;
  }
  for (auto _ : state) {
    fill_save_header();
    capture_save_thumbnail();
    if (!save_game("Bench", bench_slot)) state.SkipWithError("not saved");
  }
}
BENCHMARK(save_game_with_thumbnail)->Unit(benchmark::kMillisecond);

// The same four files' bytes written plainly.
void plain_write_reference(benchmark::State& state) {
  if (!set_up()) {
    state.SkipWithError("no demo game");
    return;
  }
  std::vector<char> bytes(87676 + 3196096 + 2432000 + 2562);
  for (auto _ : state) {
    std::string path = (saves_root / "plain").string();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) state.SkipWithError("no file");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}
BENCHMARK(plain_write_reference)->Unit(benchmark::kMillisecond);

void load_game_checked(benchmark::State& state) {
  if (!set_up() || !save_game("Bench", bench_slot)) {
    state.SkipWithError("no demo game");
    return;
  }
  for (auto _ : state) {
    free_all_ais();
    if (!load_game(bench_slot)) state.SkipWithError("not loaded");
  }
}
BENCHMARK(load_game_checked)->Unit(benchmark::kMillisecond);

void plain_read_reference(benchmark::State& state) {
  if (!set_up()) {
    state.SkipWithError("no demo game");
    return;
  }
  std::vector<char> bytes(87676 + 3196096 + 2432000 + 2562);
  std::string path = (saves_root / "plain").string();
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  for (auto _ : state) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) state.SkipWithError("no file");
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
  }
}
BENCHMARK(plain_read_reference)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  if (!saves_root.empty()) std::filesystem::remove_all(saves_root, ignored);
  return 0;
}

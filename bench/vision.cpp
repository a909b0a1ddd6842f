// Party vision and the sight test it rests on, in a zone of wall rows and
// pillars and in open ground. gathered_party against one_member shows what
// the members after the first cost when they stand together (tiles none of
// them sees are tested again for each); segment_in_regions against
// segment_all_lists_reference shows what cutting the zone into regions saves
// over testing every blocker rectangle of the zone.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/blockage.h"
#include "core/geometry.h"
#include "core/objects.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/creature_record.h"

namespace {

void set_up_zone(bool walls = true) {
  init_angle_tables();
  construct_scen_library();
  construct_scen_library_2();
  for (object_record& o : objects) construct_object(o);
  for (creature_record& c : creatures) construct_creature(c);
  terrain_type_record& wall = scen_library.terrain_types[1];
  SetRect(&wall.tr_block_rect1, 0, 0, 256, 256);
  wall.tr_blockage_type1 = 3;
  terrain_type_record& pillar = scen_library.terrain_types[2];
  SetRect(&pillar.tr_block_rect1, 96, 96, 160, 160);
  pillar.tr_blockage_type1 = 3;
  std::memset(loaded_zone.terrain_grid, 0, sizeof loaded_zone.terrain_grid);
  for (int x = 0; x < 64 && walls; x++)
    for (int y = 0; y < 64; y++) {
      if (y % 10 == 0 && x % 12 != 5) loaded_zone.terrain_grid[x][y] = 1;
      else if (x % 4 == 2 && y % 4 == 2) loaded_zone.terrain_grid[x][y] = 2;
    }
  clear_blockage_arrays();
  rebuild_blockage_rects(whole_zone_rect);
}

void place_party(int members) {
  for (int n = 0; n < 8; n++) creatures[n].type = -1;
  for (int n = 0; n < members; n++) {
    creatures[n].type = 0;
    place_map_position(creatures[n].position, 30 * 256 + 64 * (n % 4), 25 * 256 + 64 * (n / 4),
                       64, 64, 0, 0);
  }
}

// Argument 1: the walled zone, 0: open ground.
void one_member(benchmark::State& state) {
  set_up_zone(state.range(0) != 0);
  place_party(1);
  for (auto _ : state) benchmark::DoNotOptimize(update_party_vision());
}
BENCHMARK(one_member)->Arg(1)->Arg(0);

void gathered_party(benchmark::State& state) {
  set_up_zone(state.range(0) != 0);
  place_party(8);
  for (auto _ : state) benchmark::DoNotOptimize(update_party_vision());
}
BENCHMARK(gathered_party)->Arg(1)->Arg(0);

// Sight lines from the middle of the zone to every tile centre 12 tiles around.
template <typename F>
void sight_lines(benchmark::State& state, F blocked) {
  set_up_zone();
  const int cx = 30 * 256 + 128, cy = 25 * 256 + 128;
  for (auto _ : state) {
    int seen = 0;
    for (int x = 18; x <= 42; x++)
      for (int y = 13; y <= 37; y++) seen += !blocked(cx, cy, 256 * x + 128, 256 * y + 128);
    benchmark::DoNotOptimize(seen);
  }
}

void segment_in_regions(benchmark::State& state) {
  sight_lines(state, [](int x1, int y1, int x2, int y2) {
    return is_segment_blocked(x1, y1, x2, y2, 0, 0, 0, 0);
  });
}
BENCHMARK(segment_in_regions);

void segment_all_lists_reference(benchmark::State& state) {
  sight_lines(state, [](int x1, int y1, int x2, int y2) {
    if (get_distance(x1, y1, x2, y2) >= 4096) return true;
    for (auto& column : blocker_lists[blocker_sight_list])
      for (auto& list : column)
        for (const RECT& r : list) {
          if (r.right < 0) break;
          if (segment_crosses_rect(x1, y1, x2, y2, r)) return true;
        }
    return false;
  });
}
BENCHMARK(segment_all_lists_reference);

// What entering a zone pays: every list and every cell of the walled zone.
void rebuild_whole_zone(benchmark::State& state) {
  set_up_zone();
  place_party(8);
  for (auto _ : state) rebuild_blockage_rects(whole_zone_rect);
}
BENCHMARK(rebuild_whole_zone);

}  // namespace

BENCHMARK_MAIN();

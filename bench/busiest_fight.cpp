// The busiest fight of the demo: Marrow Wood with 30 creatures in combat, 60
// missiles in flight and 100 effects playing. One world step (the action
// machine of every creature, two missile steps, movement, the draw list) and
// one drawn frame of that scene, each against the same work in the quiet wood
// (the zone as entered, nothing flying), and the pair against the 32 ms world
// step they must fit in ("budget_share"). The scene is put back between runs,
// outside the timing, so every run measures the same step.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "bench/demo_game.h"
#include "core/party.h"
#include "core/zone_entry.h"
#include "creatures/actions.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/sfx.h"

namespace {

struct scene_copy {
  std::vector<creature_record> creatures_kept;
  std::vector<missile_record> missiles_kept;
  std::vector<sfx_record> effects_kept;
  uint32_t now = 0;
  uint32_t random = 0;
};

bool ready = false;
scene_copy busy, quiet;

void keep(scene_copy& s) {
  s.creatures_kept.assign(creatures, creatures + creature_count);
  s.missiles_kept.assign(missiles, missiles + missile_count);
  s.effects_kept.assign(active_sfx, active_sfx + sfx_count);
  s.now = now_ms;
  s.random = random_state;
}

void put_back(const scene_copy& s) {
  std::copy(s.creatures_kept.begin(), s.creatures_kept.end(), creatures);
  std::copy(s.missiles_kept.begin(), s.missiles_kept.end(), missiles);
  std::copy(s.effects_kept.begin(), s.effects_kept.end(), active_sfx);
  now_ms = s.now;
  random_state = s.random;
}

// The wood entered by a party of four; 26 monsters round it; then 60 missiles
// from the monsters at the party and 100 effects on everyone.
bool set_up() {
  if (ready) return true;
  if (!start_demo_game(KV5_BUILD_DIR "/game", KV5_BUILD_DIR "/game/Kestrival 5 Files", "busiest fight", 4))
    return false;
  enter_zone(1, 1);
  const location c = creatures[0].position.point;
  for (int16_t n = 1; n < 4; n++) relocate_char(n, c.x + 256 * n, c.y);
  keep(quiet);
  static const int16_t kinds[3] = {60, 62, 61};
  int made = 0;
  for (int16_t n = first_placed_slot; n < creature_count && made < 26; n++)
    if (char_ok(n)) made++;
  for (int16_t slot = first_placed_slot, i = 0; made < 26 && slot < creature_count && i < 300; i++) {
    while (slot < creature_count && char_ok(slot)) slot++;
    if (slot >= creature_count) break;
    const int x = c.x + 256 * (i % 9) - 1024, y = c.y + 256 * (i / 9) - 1536;
    if (create_summoned_creature(x, y, kinds[i % 3], slot, 10)) made++;
  }
  screen_mode = screen_combat;
  int16_t shooters[creature_count];
  int shooter_count = 0;
  for (int16_t n = first_placed_slot; n < creature_count; n++)
    if (char_ok(n)) shooters[shooter_count++] = n;
  for (int i = 0; i < 60 && shooter_count > 0; i++) {
    const int16_t from = shooters[i % shooter_count];
    const int16_t slot = launch_missile_from_attack(-1, int16_t(i % 3), 2, creatures[from].position, 3,
                                                    int16_t(i % 4), 0, 50, int16_t(i % 5 - 2), 0);
    if (slot >= 0) missiles[slot].shooter = from;
  }
  for (int i = 0; i < 100; i++)
    start_sfx(active_sfx[i], int16_t(i % 3), int16_t(i % creature_count), c.x + 64 * (i % 10),
              c.y + 64 * (i / 10), 0, "", 20, int16_t(i % 5));
  keep(busy);
  centre_on_party();
  // Every sheet of both scenes loaded before anything is timed.
  for (const scene_copy* scene : {&quiet, &busy}) {
    put_back(*scene);
    build_draw_list();
    draw_one_frame();
  }
  ready = true;
  return true;
}

template <typename Work>
void run(benchmark::State& state, const scene_copy& scene, Work work) {
  if (!set_up()) {
    state.SkipWithError("no window or no demo scenario");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    put_back(scene);
    state.ResumeTiming();
    work();
  }
}

void count_scene(benchmark::State& state, const scene_copy& scene) {
  put_back(scene);
  int c = 0, m = 0, e = 0;
  for (const creature_record& r : creatures) c += creature_exists(r);
  for (const missile_record& r : missiles) m += missile_exists(r);
  for (const sfx_record& r : active_sfx) e += sfx_exists(r);
  state.counters["creatures"] = c;
  state.counters["missiles"] = m;
  state.counters["effects"] = e;
}

void busy_world_step(benchmark::State& state) {
  run(state, busy, world_step);
  count_scene(state, busy);
}
void quiet_world_step(benchmark::State& state) {
  run(state, quiet, world_step);
  count_scene(state, quiet);
}
void frame_of(benchmark::State& state, const scene_copy& scene) {
  if (!set_up()) {
    state.SkipWithError("no window or no demo scenario");
    return;
  }
  put_back(scene);
  build_draw_list();
  for (auto _ : state) draw_one_frame();
  count_scene(state, scene);
}
void busy_frame(benchmark::State& state) { frame_of(state, busy); }
void quiet_frame(benchmark::State& state) { frame_of(state, quiet); }

}  // namespace

BENCHMARK(quiet_world_step)->Unit(benchmark::kMicrosecond);
BENCHMARK(busy_world_step)->Unit(benchmark::kMicrosecond);
BENCHMARK(quiet_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(busy_frame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

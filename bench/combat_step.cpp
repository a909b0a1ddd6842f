// A combat round of 30 creatures in the demo's Marrow Wood: the main character
// with seven creations that fight on their own, against 22 monsters of the
// wood, nobody able to die (unkillable), so the fight never runs out.
// combat_step is the main loop's combat work of one 16 ms loop step, the
// world update of that step beside it as the reference (world_step_reference,
// the same scene out of combat); new_round is one start_new_round of the 30.
// "allocations" counts heap allocations per step: it must stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/world_update.h"
#include "core/zone_entry.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "platform/headless.h"
#include "script/data_scripts.h"
#include "ui/window_slots.h"

namespace {
std::atomic<long> allocations{0};
}

// The counting operator new pairs with free through malloc; the compiler
// cannot see that the two replacements belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations++;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void set_up_fight(bool combat) {
  static bool loaded = false;
  ptk_select_headless(true);
  if (!loaded) {
    std::snprintf(game_files_folder, folder_path_length, "%s/", KV5_BUILD_DIR "/game/Kestrival 5 Files");
    load_scenario_data();
    read_campaign_header();
    loaded = true;
  }
  for (creature_record& c : creatures) construct_creature(c);
  for (int n = 0; n < creature_count; n++) creatures[n].number = int16_t(n);
  party = party_record{};
  ptk_headless_set_clock(9000000);
  read_tick_count_now();
  seed_random(5);
  create_summoned_creature(-1, -1, 44, 0, 0);
  for (int16_t n = 1; n < party_slot_count; n++) create_summoned_creature(-1, -1, 20, n, 1);
  enter_zone(1, 1);
  screen_mode = screen_exploring;
  game_mode = 0;
  // The party in a block on the trail, the monsters in rows east of it.
  for (int16_t n = 0; n < party_slot_count; n++)
    relocate_char(n, (14 + n % 2) * 256, (29 + n / 2) * 256);
  int placed = 0;
  for (int16_t n = first_placed_slot; n < creature_count && placed < 22; n++) {
    if (!char_ok(n)) create_summoned_creature((18 + placed % 4) * 256, (26 + placed / 4) * 256, 60, n, 10);
    if (char_ok(n)) placed++;
  }
  for (creature_record& c : creatures)
    if (creature_exists(c)) {
      c.unkillable = 1;
      c.act_at_dist = 1;
      c.courage = 100;
    }
  reset_all_timers();
  if (combat) start_combat(false);
}

void keep_fighting() {
  const int16_t main = get_main_character();
  if (in_combat() && active_char == main && !actions_in_progress()) end_creature_turn(main);
  if (!in_combat()) start_combat(false);
}

void combat_step_bench(benchmark::State& state) {
  set_up_fight(true);
  long before = allocations;
  int64_t steps = 0;
  for (auto _ : state) {
    ptk_headless_advance_clock(16);
    read_tick_count_now();
    update_world();
    combat_step();
    keep_fighting();
    steps++;
  }
  state.counters["allocations"] = double(allocations - before) / double(steps ? steps : 1);
  state.counters["rounds"] = combat_round_count;
}
BENCHMARK(combat_step_bench)->Name("combat_step");

void world_step_reference(benchmark::State& state) {
  set_up_fight(false);
  for (creature_record& c : creatures) c.aggression = 0;  // nobody starts a fight
  for (auto _ : state) {
    ptk_headless_advance_clock(16);
    read_tick_count_now();
    update_world();
    if (in_combat()) end_combat_mode(true);
  }
}
BENCHMARK(world_step_reference);

void new_round(benchmark::State& state) {
  set_up_fight(true);
  long before = allocations;
  int64_t rounds = 0;
  for (auto _ : state) {
    for (creature_record& c : creatures) c.action_points = 0;
    combat_order_pos = creature_count;
    start_new_round();
    rounds++;
  }
  state.counters["allocations"] = double(allocations - before) / double(rounds ? rounds : 1);
}
BENCHMARK(new_round);

}  // namespace

BENCHMARK_MAIN();

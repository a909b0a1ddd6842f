// get_approx_distance against get_distance over the same point pairs: the
// table lookup is what the per-tick searches and the path finder use.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/geometry.h"
#include "core/numbers.h"

namespace {

std::vector<location> sample_points() {
  seed_random(7);
  std::vector<location> points(4096);
  for (location& p : points) {
    p.x = random_range(1, 0, 16383);
    p.y = random_range(1, 0, 16383);
  }
  return points;
}

// The same point pairs through either distance, so the two figures compare.
template <typename Distance>
void run_distance(benchmark::State& state, Distance distance) {
  init_angle_tables();
  const std::vector<location> points = sample_points();
  size_t i = 0;
  for (auto _ : state) {
    const location& a = points[i & 4095];
    const location& b = points[(i * 7 + 1) & 4095];
    benchmark::DoNotOptimize(distance(a, b));
    i++;
  }
}

void bench_get_distance(benchmark::State& state) {
  run_distance(state, [](const location& a, const location& b) { return get_distance(a, b); });
}
BENCHMARK(bench_get_distance);

void bench_get_approx_distance(benchmark::State& state) {
  run_distance(state,
               [](const location& a, const location& b) { return get_approx_distance(a, b); });
}
BENCHMARK(bench_get_approx_distance);

}  // namespace

BENCHMARK_MAIN();

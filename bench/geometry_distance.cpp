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

void bench_get_distance(benchmark::State& state) {
  init_angle_tables();
  const std::vector<location> points = sample_points();
  size_t i = 0;
  for (auto _ : state) {
    const location& a = points[i & 4095];
    const location& b = points[(i * 7 + 1) & 4095];
    benchmark::DoNotOptimize(get_distance(a, b));
    i++;
  }
}
BENCHMARK(bench_get_distance);

void bench_get_approx_distance(benchmark::State& state) {
  init_angle_tables();
  const std::vector<location> points = sample_points();
  size_t i = 0;
  for (auto _ : state) {
    const location& a = points[i & 4095];
    const location& b = points[(i * 7 + 1) & 4095];
    benchmark::DoNotOptimize(get_approx_distance(a, b));
    i++;
  }
}
BENCHMARK(bench_get_approx_distance);

}  // namespace

BENCHMARK_MAIN();

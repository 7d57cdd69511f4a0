// Path-finding on a 64 m x 64 m map of 1 m cells with rows of walls that leave gaps: the scan, and
// frames of 100 units that each ask for a path to the middle every half second, as units chasing
// the hero do. A frame is one world step, so the figure is the path point's share of a frame.
#include <benchmark/benchmark.h>

#include "path_map.h"

namespace {

using namespace path_bench;

constexpr int k_units = 100;

void path_scan_64x64(benchmark::State& state) {
    engine::world w;
    auto& f = build_map(w, 4000);
    for (auto _ : state) f.scan();
}
BENCHMARK(path_scan_64x64)->Unit(benchmark::kMillisecond);

void path_100_units_frame(benchmark::State& state) {
    engine::world w;
    w.service<engine::random_generator>().seed(7);
    auto& f = build_map(w, static_cast<int>(state.range(0)));
    f.scan();
    add_chasers(w, k_units);
    for (int i = 0; i < 60; ++i) w.step(k_frame);
    const std::uint64_t searches_before = f.searches_done();
    std::int64_t frames = 0;
    for (auto _ : state) {
        w.step(k_frame);
        ++frames;
    }
    state.counters["searches_per_frame"] =
        static_cast<double>(f.searches_done() - searches_before) / static_cast<double>(frames);
}
BENCHMARK(path_100_units_frame)->Arg(4000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

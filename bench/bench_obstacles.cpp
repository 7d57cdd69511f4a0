// Moving obstacles on the path benchmarks' map: 100 chasers and 20 boulders that keep the graph
// up to date as they roll, beside the same frame with the boulders standing still. A frame is
// one world step; the counter is the graph updates asked for per second of play.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/world/dynamic_obstacle.h"
#include "path_map.h"

namespace {

using namespace path_bench;

constexpr int k_units = 100;
constexpr int k_obstacles = 20;

// Rolls its boulder round a circle, 3 m a second.
struct roller : engine::component {
    glm::vec3 centre{0.0f};
    float phase = 0.0f;
    bool moving = true;
    void update() override {
        if (!moving) return;
        phase += time().delta_time * 0.5f;
        get_transform().set_position(centre +
                                     glm::vec3(std::cos(phase) * 6.0f, 0.0f, std::sin(phase) * 6.0f));
    }
};

void obstacles_frame(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    engine::world w;
    w.service<engine::random_generator>().seed(7);
    auto& f = build_map(w, 4000);
    f.scan();
    add_chasers(w, k_units);
    for (int i = 0; i < k_obstacles; ++i) {
        const glm::vec3 centre{engine::random::range(-k_half + 8, k_half - 8), 1.0f,
                               engine::random::range(-k_half + 8, k_half - 8)};
        engine::object& o = add_box(w, centre, {1.5f, 2.0f, 1.5f}, 9);
        o.set_active(false);
        auto& mover = o.add_component<game::DynamicGridObstacle_ex>();
        mover.coll = o.get_component<engine::box_collider>();
        auto& r = o.add_component<roller>();
        r.centre = centre;
        r.phase = engine::random::range(0.0f, 6.0f);
        r.moving = moving;
        o.set_active(true);
    }
    for (int i = 0; i < 60; ++i) w.step(k_frame);
    const std::uint64_t updates_before = f.updates_requested();
    std::int64_t frames = 0;
    for (auto _ : state) {
        w.step(k_frame);
        ++frames;
    }
    const double seconds = static_cast<double>(frames) * k_frame;
    state.counters["graph_updates_per_second"] =
        static_cast<double>(f.updates_requested() - updates_before) / seconds;
}
// Repeated so the report carries the frame's median.
BENCHMARK(obstacles_frame)
    ->ArgName("moving")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

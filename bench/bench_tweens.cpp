// Moving tweens at the count of a busy fight: many missiles on paths, each facing its way,
// beside a plain float tween per missile, so the ratio shows what the path and facing cost.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/tween/move_tween.h"

namespace {

constexpr int k_missiles = 500;
constexpr float k_frame = 1.0f / 60.0f;

// About 50 m: at the slow speed below no move ends within the measured frames.
constexpr float k_speed = 0.01f;

std::vector<glm::vec3> flight(int i) {
    const float side = static_cast<float>(i % 20);
    return {{side, 0, 0}, {side, 2, 0}, {side + 3, 4, 18}, {side, 0, 40}};
}

void path_moves_500_facing(benchmark::State& state) {
    engine::world w;
    engine::tween_clock clock;
    std::vector<engine::object*> missiles;
    for (int i = 0; i < k_missiles; ++i) {
        engine::object& o = w.create_object("missile");
        clock.path_move(o, flight(i), k_speed, 10).set_ease(engine::ease::in_sine).orient_to_path(0.01f);
        missiles.push_back(&o);
    }
    for (auto _ : state) {
        clock.step(k_frame, k_frame);
        benchmark::DoNotOptimize(missiles.front()->get_transform().local_position());
    }
}
BENCHMARK(path_moves_500_facing)->Unit(benchmark::kMicrosecond);

void float_tweens_500(benchmark::State& state) {
    engine::tween_clock clock;
    std::vector<float> values(k_missiles);
    for (int i = 0; i < k_missiles; ++i) clock.to(0, 1, 1e6f, [&values, i](float v) { values[i] = v; });
    for (auto _ : state) {
        clock.step(k_frame, k_frame);
        benchmark::DoNotOptimize(values.front());
    }
}
BENCHMARK(float_tweens_500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

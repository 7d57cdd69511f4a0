// The engine core's hot paths, each measured beside the simplest code doing the same work,
// so the ratio holds on a noisy machine. The ratios are printed after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace {

// ---- Pairs and their ratios ----

// A measured benchmark and its baseline; the ratio of their real times is printed at the end.
std::vector<std::pair<std::string, std::string>>& ratio_pairs() {
    static std::vector<std::pair<std::string, std::string>> pairs;
    return pairs;
}

struct ratio_pair {
    ratio_pair(std::string measured, std::string baseline) {
        ratio_pairs().emplace_back(std::move(measured), std::move(baseline));
    }
};

class ratio_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The median of repetitions when there are any, else the run itself.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [measured, baseline] : ratio_pairs()) {
            const auto m = m_seconds.find(measured);
            const auto b = m_seconds.find(baseline);
            if (m == m_seconds.end() || b == m_seconds.end() || b->second <= 0.0) continue;
            std::printf("ratio %s / %s = %.2f\n", measured.c_str(), baseline.c_str(), m->second / b->second);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

// ---- Frame loop ----

// Overrides no hook: the loop should cost next to nothing for it.
struct empty_component : engine::component {};

constexpr int frame_loop_components = 10000;
constexpr float frame_loop_dt = 1.0f / 60.0f;

// Overrides every per-frame hook: the loop's own cost per visit shows beside the plain vector.
struct ticking_component : engine::component {
    int ticks = 0;
    void fixed_update() override { ++ticks; }
    void update() override { ++ticks; }
    void late_update() override { ++ticks; }
};

// 10,000 components on leaves `depth` levels down (the top level counts as one), under
// 100 top-level trees; one fixed step per frame.
template <class C>
void frame_loop_10k(benchmark::State& state, int depth) {
    engine::world w;
    w.set_fixed_delta_time(frame_loop_dt);
    constexpr int trees = 100;
    for (int t = 0; t < trees; ++t) {
        engine::object* branch = &w.create_object("tree");
        for (int level = 2; level < depth; ++level) branch = &branch->create_child("branch");
        for (int i = 0; i < frame_loop_components / trees; ++i) {
            engine::object& leaf = depth > 1 ? branch->create_child("leaf") : w.create_object("leaf");
            leaf.add_component<C>();
        }
    }
    w.step(frame_loop_dt);  // start everything before measuring
    for (auto _ : state) w.step(frame_loop_dt);
    state.SetLabel("per frame");
}

void frame_loop_empty_10k_depth1(benchmark::State& state) { frame_loop_10k<empty_component>(state, 1); }
void frame_loop_empty_10k_depth6(benchmark::State& state) { frame_loop_10k<empty_component>(state, 6); }
void frame_loop_empty_10k_depth12(benchmark::State& state) { frame_loop_10k<empty_component>(state, 12); }
void frame_loop_ticking_10k_depth6(benchmark::State& state) { frame_loop_10k<ticking_component>(state, 6); }
void frame_loop_ticking_10k_depth12(benchmark::State& state) { frame_loop_10k<ticking_component>(state, 12); }

// The same hook calls through a plain vector of components.
template <class C>
void frame_loop_plain_vector(benchmark::State& state) {
    std::vector<std::unique_ptr<engine::component>> components;
    for (int i = 0; i < frame_loop_components; ++i) components.push_back(std::make_unique<C>());
    for (auto _ : state) {
        for (auto& c : components) c->fixed_update();
        for (auto& c : components) c->update();
        for (auto& c : components) c->late_update();
        benchmark::ClobberMemory();
    }
    state.SetLabel("per frame");
}

void frame_loop_plain_vector_10k(benchmark::State& state) { frame_loop_plain_vector<empty_component>(state); }
void frame_loop_plain_vector_ticking_10k(benchmark::State& state) {
    frame_loop_plain_vector<ticking_component>(state);
}

BENCHMARK(frame_loop_empty_10k_depth1)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_empty_10k_depth6)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_empty_10k_depth12)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_plain_vector_10k)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_ticking_10k_depth6)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_ticking_10k_depth12)->Unit(benchmark::kMicrosecond);
BENCHMARK(frame_loop_plain_vector_ticking_10k)->Unit(benchmark::kMicrosecond);
const ratio_pair frame_loop_depth1{"frame_loop_empty_10k_depth1", "frame_loop_plain_vector_10k"};
const ratio_pair frame_loop_depth6{"frame_loop_empty_10k_depth6", "frame_loop_plain_vector_10k"};
const ratio_pair frame_loop_depth12{"frame_loop_empty_10k_depth12", "frame_loop_plain_vector_10k"};
const ratio_pair frame_loop_ticking_depth6{"frame_loop_ticking_10k_depth6",
                                           "frame_loop_plain_vector_ticking_10k"};
const ratio_pair frame_loop_ticking_depth12{"frame_loop_ticking_10k_depth12",
                                            "frame_loop_plain_vector_ticking_10k"};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

#pragma once
// A benchmark measured beside its baseline in the same run: the ratio of their real times is
// printed after the table, so it holds on a noisy machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline std::vector<std::pair<std::string, std::string>>& ratio_pairs() {
    static std::vector<std::pair<std::string, std::string>> pairs;
    return pairs;
}

// Declared at namespace scope: `const bench::ratio_pair name{"measured", "baseline"};`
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

// The benchmark program's main: every benchmark, then the ratios.
inline int run_with_ratios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

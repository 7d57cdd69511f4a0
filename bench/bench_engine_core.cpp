// Engine core paths, each measured in the same run beside the most direct form of the same work,
// so the ratio holds on a noisy machine.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/csv_parser.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/game_data.h"

namespace {

// ---- Tables: the full table load against the CSV layer alone on the same bytes ----------------

// Asks nothing of the lookup but remembers every path requested, in order.
class recording_source : public engine::asset_source {
public:
    std::vector<std::string> paths;
    std::optional<std::string> read(std::string_view path) override {
        paths.emplace_back(path);
        return std::nullopt;
    }
    std::optional<engine::asset> load(std::string_view path) override {
        read(path);
        return std::nullopt;
    }
    bool contains(std::string_view) override { return false; }
};

// Every table file a full load reads from the sample content, with its bytes (the settings file the
// data layer also reads is no table).
const std::vector<std::string>& table_bytes() {
    static const std::vector<std::string> bytes = [] {
        engine::world w;
        auto& assets = w.service<engine::asset_db>();
        auto recorder = std::make_shared<recording_source>();
        assets.add_source(recorder);
        assets.set_builtin_root(DELVE_CONTENT_DIR);
        std::string error;
        game::game_data::instance().load_txt(error);
        std::vector<std::string> out;
        for (const auto& path : recorder->paths) {
            if (!path.starts_with("config/") && !path.starts_with("update/")) continue;
            if (auto text = assets.builtin()->read(path)) out.push_back(std::move(*text));
        }
        return out;
    }();
    return bytes;
}

// Start-up's table pass: a fresh world, the built-in folder indexed, every table read and loaded.
void tables_full_load(benchmark::State& state) {
    engine::log::set_level(engine::log::level::error);
    for (auto _ : state) {
        engine::world w;
        w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
        std::string error;
        auto& data = game::game_data::instance();
        if (!data.load_txt(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(data.m_unit.size());
    }
}
BENCHMARK(tables_full_load)->Unit(benchmark::kMillisecond);

void tables_parse_only(benchmark::State& state) {
    engine::log::set_level(engine::log::level::error);
    const auto& tables = table_bytes();
    for (auto _ : state) {
        for (const auto& text : tables) {
            engine::csv_rows rows;
            engine::csv_error bad;
            benchmark::DoNotOptimize(engine::parse_csv(text, rows, bad));
        }
    }
    state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(tables_parse_only)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Engine core paths, each measured in the same run beside the most direct form of the same work,
// so the ratio holds on a noisy machine.
#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/csv_parser.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/cmessage_center.h"
#include "game/data/game_data.h"

namespace {

// ---- Bus: 500 receivers, 200 messages a frame ------------------------------------------------
// The baseline makes the same 200 records and calls every receiver's handler through the
// interface in a plain loop: what is left over is the bus's own bookkeeping. The handler is kept
// out of line, or the compiler inlines it into the baseline (it sees the only override there),
// which no call through the bus from the game's other files can do.

struct bus_receiver : engine::component, game::IMessage {
    int hits = 0;
    [[gnu::noinline]] void message(game::s_message& m) override {
        // Receivers compare the name first and return, as the game's do.
        if (m.m_type == "hit_me") ++hits;
    }
};

constexpr int k_bus_receivers = 500;
constexpr int k_bus_messages = 200;
const char* const k_bus_names[] = {"updata_res", "create_unit", "task_judge", "restart_ui_skill"};

std::vector<game::IMessage*> add_bus_receivers(engine::world& w) {
    std::vector<game::IMessage*> receivers;
    for (int i = 0; i < k_bus_receivers; ++i)
        receivers.push_back(&w.create_object("r").add_component<bus_receiver>());
    return receivers;
}

void bus_500x200(benchmark::State& state) {
    engine::world w;
    auto& bus = w.create_object("bus").add_component<game::cmessage_center>();
    for (game::IMessage* r : add_bus_receivers(w)) bus.add_handle(r);
    for (auto _ : state) {
        for (int m = 0; m < k_bus_messages; ++m) bus.add_message(k_bus_names[m % std::size(k_bus_names)]);
        bus.dispatch(1.0f / 60.0f);
    }
}
BENCHMARK(bus_500x200)->Unit(benchmark::kMicrosecond);

void bus_500x200_plain_loop(benchmark::State& state) {
    engine::world w;
    const std::vector<game::IMessage*> receivers = add_bus_receivers(w);
    std::vector<std::shared_ptr<game::s_message>> messages;
    for (auto _ : state) {
        for (int m = 0; m < k_bus_messages; ++m)
            messages.push_back(std::make_shared<game::s_message>(k_bus_names[m % std::size(k_bus_names)]));
        for (const auto& msg : messages)
            for (game::IMessage* r : receivers) r->message(*msg);
        messages.clear();
    }
}
BENCHMARK(bus_500x200_plain_loop)->Unit(benchmark::kMicrosecond);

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

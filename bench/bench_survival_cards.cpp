// A level-up deal on a 300-row card table where no slot can get a legal card: four skill cards
// held at the cap, every other skill line shut out by the skill count, and a trap card legal but
// of weight 0, so every slot draws to the bound and deals a filler. Each slot is one frame of the
// deal; the longest of the three is reported (median of 5 repetitions of one deal) beside a legal
// deal on the same table. Budget: 2 ms a frame in Release.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/screens/survival/card_draw.h"

namespace {

constexpr int k_rows = 300;
constexpr int k_traps = 8;

struct card_table {
    std::vector<game::s_t_exp_flop> rows;
    game::s_t_exp_part part;

    card_table() {
        const auto add = [this](std::int32_t id, game::e_card_type type) {
            game::s_t_exp_flop f;
            f.m_id = id;
            f.m_type = static_cast<std::int32_t>(type);
            rows.push_back(f);
        };
        for (int i = 0; i < k_rows - k_traps - 2; ++i) add(i + 1, game::e_card_type::Skill);
        for (int i = 0; i < k_traps; ++i) add(1000 + i, game::e_card_type::Trap);
        add(100, game::e_card_type::FillSkill);
        add(101, game::e_card_type::FillItem);
        part.m_level = 1;
        part.m_rate = {1, 100, 3, 0};
        part.m_stars = 3;
    }
};

// One deal of three slots, each slot timed as the frame that draws it.
void deal(benchmark::State& state, bool capped) {
    engine::world w;
    engine::log::capture quiet;  // the bound's line, three times a deal
    const card_table table;
    std::vector<std::pair<const game::s_t_exp_flop*, std::int32_t>> owned;
    if (capped)
        for (int i = 0; i < 4; ++i) owned.emplace_back(&table.rows[static_cast<std::size_t>(i)], 3);
    double longest_ms = 0.0;
    for (auto _ : state) {
        std::vector<const game::s_t_exp_flop*> shown(3, nullptr);
        longest_ms = 0.0;
        for (std::size_t slot = 0; slot < shown.size(); ++slot) {
            const auto start = std::chrono::steady_clock::now();
            shown[slot] = game::level_card_slot(table.rows, table.part, owned, shown, {}).deal();
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            longest_ms = std::max(longest_ms, took.count());
        }
        benchmark::DoNotOptimize(shown.data());
        quiet.clear();
    }
    state.counters["longest_frame_ms"] = longest_ms;
}

void deal_reaching_the_bound(benchmark::State& state) { deal(state, true); }
void legal_deal(benchmark::State& state) { deal(state, false); }

BENCHMARK(deal_reaching_the_bound)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(legal_deal)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

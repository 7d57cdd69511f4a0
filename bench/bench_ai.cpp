// A fight on the arena: the controlled hero at its centre pressing its first skill key, and a
// hundred sample monsters around it (all on the floor), every one with its controller, finder,
// motor and path requester, none able to die, nor the hero. Reports the
// median, 99th percentile and longest frame of 1,800 frames (after 60 to warm up), the path
// searches per frame, and the ratio to the same frames with the controllers switched off;
// each figure is the median of five runs. monsters_fight/N does the same with N monsters,
// beside the hundred in five runs taken in turn, its ratio the median of the pairs' ratios, so
// that it holds on a loaded machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "ai_arena.h"
#include "engine/assets/asset_db.h"
#include "engine/assets/prefab.h"
#include "engine/assets/scene.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/path/path_finder.h"
#include "engine/physics/character_controller.h"
#include "game/app/boot.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/profile/player.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_assets.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace {

constexpr float frame_time = 1.0f / 60;
constexpr int warm_up_frames = 60;
constexpr int timed_frames = 1800;
constexpr int runs = 5;
constexpr std::int32_t whirlwind_id = 10000200;
constexpr int press_every = 30;  // frames between presses of the first skill key

struct run_figures {
    double median_ms, p99_ms, max_ms, searches_per_frame;
};

// Puts the whirlwind on the first skill key, as the quick bar does, with mana to spare.
void ready_whirlwind(game::unit_ex& hero) {
    for (const auto& s : hero.m_data->m_skills)
        if (s->m_id == whirlwind_id) s->m_use = true;
    hero.m_data->m_mp_heal = 100.0f;
}

// Presses the first skill key every `press_every` frames and lets it go the frame after.
void press_skill(engine::input& in, int frame) {
    if (frame % press_every == 0)
        in.press_button("skill0");
    else if (frame % press_every == 1)
        in.release_button("skill0");
}

// Keeps the units alive: hit points back to full after every frame.
void heal_all(const game::sys& root) {
    for (const auto& w : root.m_units)
        if (game::unit_ex* u = w.get(); u && u->m_data)
            u->m_data->set_hp(u->m_data->get_att(game::e_unit_attribute::e_max_hp));
}

run_figures fight(bool controllers, int monster_count = 100) {
    engine::log::capture quiet;
    engine::world w;
    engine::input& in = w.service<engine::input>();
    game::unit_ex* hero = &arena_hero(w);
    game::sys& root = *game::sys::instance();
    if (!hero->m_unit_player.get()) throw std::runtime_error("the sample hero has no controller");
    ready_whirlwind(*hero);
    monster_ring(root, monster_count);
    w.step(frame_time);
    if (!controllers)
        for (const auto& u : root.m_units)
            if (game::unit_ex* unit = u.get())
                if (game::unit_ai* ai = unit->m_ai.get()) ai->set_enabled(false);

    for (int i = 0; i < warm_up_frames; ++i) {
        press_skill(in, i);
        w.step(frame_time);
        heal_all(root);
    }
    const engine::path_finder* graph = engine::path_finder::active_in(w);
    const std::uint64_t searches_before = graph ? graph->searches_done() : 0;
    std::vector<double> ms;
    ms.reserve(timed_frames);
    for (int i = 0; i < timed_frames; ++i) {
        press_skill(in, i);
        const auto start = std::chrono::steady_clock::now();
        w.step(frame_time);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        heal_all(root);
    }
    if (hero->is_die()) throw std::runtime_error("the hero fell: the figures would be of a fight without it");
    const std::uint64_t searches = (graph ? graph->searches_done() : 0) - searches_before;
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(),
            static_cast<double>(searches) / static_cast<double>(timed_frames)};
}

double median_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void hundred_monsters_fight(benchmark::State& state) {
    std::vector<double> median, p99, longest, searches, off;
    for (auto _ : state)
        for (int r = 0; r < runs; ++r) {
            const run_figures on = fight(true);
            median.push_back(on.median_ms);
            p99.push_back(on.p99_ms);
            longest.push_back(on.max_ms);
            searches.push_back(on.searches_per_frame);
            off.push_back(fight(false).median_ms);
        }
    state.counters["median_ms"] = median_of(median);
    state.counters["p99_ms"] = median_of(p99);
    state.counters["max_ms"] = median_of(longest);
    state.counters["searches_per_frame"] = median_of(searches);
    state.counters["off_median_ms"] = median_of(off);
    state.counters["ratio_to_off"] = median_of(median) / median_of(off);
}
BENCHMARK(hundred_monsters_fight)->Iterations(1)->Unit(benchmark::kMillisecond);

void monsters_fight(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<double> median, p99, hundred, ratio;
    for (auto _ : state)
        for (int r = 0; r < runs; ++r) {
            const run_figures crowd = fight(true, count);
            median.push_back(crowd.median_ms);
            p99.push_back(crowd.p99_ms);
            hundred.push_back(fight(true).median_ms);
            // Each crowd beside the hundred run right after it: the machine's speed drifts
            // less within a pair than over the whole benchmark.
            ratio.push_back(median.back() / hundred.back());
        }
    state.counters["median_ms"] = median_of(median);
    state.counters["p99_ms"] = median_of(p99);
    state.counters["hundred_median_ms"] = median_of(hundred);
    state.counters["ratio_to_hundred"] = median_of(ratio);
}
BENCHMARK(monsters_fight)->Arg(25)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The HUD's cost in a fight: bench_ai's hundred monsters round the hero on the arena, each with
// its floating bar, plus the mini map, the boss panel (one boss among them) and 20 drops in the
// drop list; 1,800 frames of 1/60 s after 60 to warm up. Reports the median and 99th percentile
// frame with the HUD and of the same world without it (no floating bars, panels or drop list),
// and the median added per frame; each figure is the median of five runs.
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
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "game/app/boot.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/profile/item_manager.h"
#include "game/units/core/unit_assets.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/look/unit_widgets.h"

namespace {

constexpr float frame_time = 1.0f / 60;
constexpr int warm_up_frames = 60;
constexpr int timed_frames = 1800;
constexpr int runs = 5;
constexpr int monster_count = 100;
constexpr int drop_count = 20;
constexpr std::int32_t boss_id = 100104301;
constexpr std::int32_t drop_item = 5010100;

struct run_figures {
    double median_ms, p99_ms;
};

// Every unit's hit points back to full after each frame; a scratch first on every fifth frame,
// so the bars keep changing as they do in a fight.
void heal_all(const game::sys& root, int frame) {
    for (const auto& w : root.m_units)
        if (game::unit_ex* u = w.get(); u && u->m_data) {
            const float max = u->m_data->get_att(game::e_unit_attribute::e_max_hp);
            u->m_data->set_hp(frame % 5 == 0 ? 0.9f * max : max);
        }
}

run_figures fight(bool hud) {
    engine::log::capture quiet;
    engine::world w;
    game::unit_ex* hero = &arena_hero(w);
    game::sys& root = *game::sys::instance();
    monster_ring(root, monster_count, boss_id);
    auto& assets = w.service<engine::asset_db>();
    engine::object* ui = root.m_ui_root.get();
    if (hud) {
        for (const char* panel : {"ui/hud/mini_map", "ui/hud/boss_hp"})
            if (engine::prefab_result made = engine::instantiate_prefab(w, assets, panel, ui); made.root())
                made.root()->set_active(true);
        if (engine::object* drops = ui->find("drop_root")) drops->set_active(true);
        game::item_manager& items = *root.m_item_manager;
        for (int i = 0; i < drop_count; ++i)
            items.create_drop(hero->position() + glm::vec3(0.1f * static_cast<float>(i % 5), 0, 0.1f * (i / 5)),
                              items.create_item(drop_item, 1, false), false);
    }
    w.step(frame_time);
    for (int i = 0; i < warm_up_frames; ++i) {
        w.step(frame_time);
        heal_all(root, i);
    }
    if (!hud)
        for (const auto& u : root.m_units)
            if (game::unit_ex* unit = u.get())
                if (engine::object* bar = unit->m_mini_hp_pro.get()) bar->set_active(false);
    std::vector<double> ms;
    ms.reserve(timed_frames);
    for (int i = 0; i < timed_frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        w.step(frame_time);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        heal_all(root, i);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 99 / 100]};
}

double median_of(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void hundred_monsters_with_hud(benchmark::State& state) {
    std::vector<double> median, p99, off_median, off_p99, added;
    for (auto _ : state)
        for (int r = 0; r < runs; ++r) {
            const run_figures on = fight(true);
            const run_figures off = fight(false);
            median.push_back(on.median_ms);
            p99.push_back(on.p99_ms);
            off_median.push_back(off.median_ms);
            off_p99.push_back(off.p99_ms);
            added.push_back(on.median_ms - off.median_ms);
        }
    state.counters["median_ms"] = median_of(median);
    state.counters["p99_ms"] = median_of(p99);
    state.counters["off_median_ms"] = median_of(off_median);
    state.counters["off_p99_ms"] = median_of(off_p99);
    state.counters["added_ms"] = median_of(added);
}
BENCHMARK(hundred_monsters_with_hud)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

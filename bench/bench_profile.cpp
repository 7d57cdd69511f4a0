// Saving and loading a full profile (every bag cell and warehouse slot filled with rolled pieces,
// gems and stacks) beside a bare store commit of a text of the same size, measured in one run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/asset_db.h"
#include "engine/assets/scene.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/data/tables/shop.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace {

// Fills a bag and a warehouse up to the limits in get_t_vip(), then times saving and loading that
// profile. Each of the three benchmarks builds its own fixture before its loop, so scene loading
// and filling stay out of the figures. The store is opened on a temp file before the scene loads,
// and the bare commit takes its text length from save_text() so that it can be set beside a real
// save.
struct full_profile {
    engine::log::capture quiet;
    engine::world w;
    engine::kv_store& store = w.service<engine::kv_store>();
    game::player* profile = nullptr;
    game::unit_ex* hero = nullptr;
    std::filesystem::path file = std::filesystem::temp_directory_path() / "delve_bench_profile.db";

    full_profile() {
        // A file left by an interrupted run would otherwise be opened with its old contents.
        std::filesystem::remove(file);
        store.open(file);
        w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
        engine::load_scene(w, w.service<engine::asset_db>(), "scene/main");
        w.step(1.0f / 60);
        game::sys* root = game::sys::instance();
        profile = root->m_player.get();
        hero = root->create_unit(game::Constants::PlayerUnitId);
        game::item_manager& items = *root->m_item_manager;
        auto& bag = hero->m_data->m_items;
        const auto cells = static_cast<std::size_t>(profile->get_t_vip()->m_bag);
        // Stops on the bag's size, not on a count of passes, so it relies on add_item growing the
        // bag. With m_bag at 20 it ends at 27 entries: 7 worn positions and 20 cells.
        for (int i = 0; bag.size() < 7 + cells; ++i)
            profile->add_item(items.create_item(i % 2 ? 6000100 : 5040400, 1, false), false, false);
        for (int i = 0; i < profile->get_t_vip()->m_warehouse; ++i)
            profile->add_warehouse(items.create_item(i % 2 ? 6000100 : 5040300, 1, false));
    }
    ~full_profile() {
        // The destructor body runs before the members are destroyed, so the store is still alive
        // here; it is closed first so that the file is no longer in use when it is removed.
        store.close();
        std::filesystem::remove(file);
    }
};

void profile_save(benchmark::State& state) {
    full_profile f;
    for (auto _ : state) f.profile->save();
    state.counters["bytes"] = static_cast<double>(f.store.get_string("save1").size());
}
BENCHMARK(profile_save)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

void bare_commit_of_the_same_size(benchmark::State& state) {
    full_profile f;
    // Built before the loop, so making the text is not timed, only storing and committing it.
    const std::string text(f.profile->save_text().size(), 'x');
    for (auto _ : state) {
        f.store.set_string("bare", text);
        f.store.save();
    }
}
BENCHMARK(bare_commit_of_the_same_size)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void profile_load(benchmark::State& state) {
    full_profile f;
    // Puts a saved text in the store for the loads below to read.
    f.profile->save();
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh profile on the same hero, its bag emptied back to the worn positions.
        auto& fresh = f.w.create_object("p").add_component<game::player>();
        fresh.m_unit = f.hero;
        // Drops what the previous pass loaded; otherwise each load would start from a bag that is
        // already full.
        f.hero->m_data->m_items.resize(7);
        state.ResumeTiming();
        benchmark::DoNotOptimize(fresh.load());
        state.PauseTiming();
        f.w.destroy(fresh.owner());
        f.w.step(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(profile_load)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// Fifty monsters killed in one frame, each leaving three pickups, and the frame in which all of
// those pickups fly toward the hero.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/scene.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/item_drop.h"
#include "game/profile/item_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace {

constexpr float frame_time = 1.0f / 60;
constexpr int monsters = 50;
// A slime whose row names the always-giving drop group three times.
constexpr std::int32_t bench_unit = 990000001;

// Holds what both benchmarks set up alike. The members die in reverse order, so the log capture,
// declared first, is still alive while the world is torn down.
struct fight {
    engine::log::capture quiet;
    engine::world w;
    game::sys* root = nullptr;
    game::unit_ex* hero = nullptr;

    fight() {
        w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
        engine::load_scene(w, w.service<engine::asset_db>(), "scene/main");
        // The scene is loaded and stepped once before the root is asked for, because the root
        // comes with the scene.
        w.step(frame_time);
        root = game::sys::instance();
        game::game_data& data = game::game_data::instance();
        // A copy under a new id leaves the slime's own row as it was. It has to be in the table
        // before spawn() asks for bench_unit.
        game::s_t_unit row = *data.get_t_unit(100101101);
        row.m_id = bench_unit;
        row.m_drops = {2, 2, 2};
        data.m_unit.put(bench_unit, row);
        hero = root->create_unit(game::Constants::PlayerUnitId);
        w.step(frame_time);
    }

    std::vector<game::unit_ex*> spawn() {
        std::vector<game::unit_ex*> made;
        // Rows of ten, 2 m apart: monster 0 stands at x -9, z 4 and monster 49 at x 9, z 12.
        for (int i = 0; i < monsters; ++i) {
            game::unit_ex* u = root->create_unit(bench_unit);
            u->get_transform().set_position(
                {static_cast<float>(i % 10) * 2.0f - 9.0f, 0.0f, static_cast<float>(i / 10) * 2.0f + 4.0f});
            made.push_back(u);
        }
        // Spends the units' first frame here, so that it does not fall into the timed one.
        w.step(frame_time);
        return made;
    }
    // Every pickup lying in the map goes.
    void clear() {
        for (const auto& d : root->m_item_manager->m_drops)
            if (engine::object* o = d.get()) w.destroy(*o);
        root->clear_unit();
        w.step(frame_time);
    }
};

static void fifty_deaths_frame(benchmark::State& state) {
    fight f;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<game::unit_ex*> doomed = f.spawn();
        state.ResumeTiming();
        // One point more than the unit has left, so the blow kills whatever the row's hit points
        // are.
        for (game::unit_ex* u : doomed) u->m_data->cost_hp(u->m_data->get_hp() + 1.0f);
        f.w.step(frame_time);
        state.PauseTiming();
        // Fifty deaths with three groups each must leave 150 pickups; any other count is reported
        // as an error, since the time would be for different work.
        if (f.root->m_item_manager->m_drops.size() != 3u * monsters) state.SkipWithError("drops missing");
        f.clear();
        state.ResumeTiming();
    }
}
// The iterations are fixed because the untimed spawning and clearing far outweigh what the library
// would see when choosing a count itself.
BENCHMARK(fifty_deaths_frame)->Unit(benchmark::kMicrosecond)->Iterations(10)->Repetitions(5)->ReportAggregatesOnly();

static void hundred_fifty_pickups_flying_frame(benchmark::State& state) {
    fight f;
    game::unit_player* control = f.hero->m_unit_player.get();
    for (auto _ : state) {
        state.PauseTiming();
        // Deaths and drops happen with the clock stopped. The pickups exist only after this step,
        // and only then can they be given the hero's controller to fly to.
        for (game::unit_ex* u : f.spawn()) u->m_data->cost_hp(u->m_data->get_hp() + 1.0f);
        f.w.step(frame_time);
        for (const auto& d : f.root->m_item_manager->m_drops)
            d->get_component<game::item_drop>()->set_player(control);
        state.ResumeTiming();
        f.w.step(frame_time);
        state.PauseTiming();
        f.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(hundred_fifty_pickups_flying_frame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();

// The map builder's costs beside the 16.7-ms frame: building the mine's cells, fifty placed
// monsters recorded dead in one frame (one commit of the map's saved state), and fifty map scripts
// stepping. Each reports "frame", its median as a share of one 60-Hz frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/asset_db.h"
#include "engine/assets/scene.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/frame_batch.h"
#include "engine/store/kv_store.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/world/map_file.h"
#include "game/world/scene_manager.h"
#include "game/world/scene_mark.h"

namespace {

namespace fs = std::filesystem;
// Each benchmark starts a full game on temporary files through game_on_file, then times one
// operation on it: loading a map, a world step in which fifty deaths are recorded, or an update of
// the map's scripts. The fixture is built before the timed loop and built anew for each
// repetition, so no saved state passes from one repetition to the next. Every benchmark ends in
// share_of_frame, which turns its time into a fraction of a frame.
constexpr float frame_time = 1.0f / 60;
constexpr int count = 50;

void share_of_frame(benchmark::State& state) {
    // A rate divides the value by the measured time, and inverting it gives time over iterations
    // times frame length. An iteration of 1.67 ms therefore reports about 0.1.
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * frame_time,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The started game with its hero, on a store file, with extra maps in a folder of their own.
struct game_on_file {
    engine::log::capture quiet;
    // The process id keeps benchmark programs running at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("delve_bench_world_" + std::to_string(getpid()));
    engine::world w;
    game::sys* root = nullptr;
    game::scene_manager* tiles = nullptr;

    // Order matters here: the script map is written and the content sources and store are set up
    // before the main scene loads, and the sys instance is fetched only after the first step.
    game_on_file() {
        fs::create_directories(dir / "map");
        write_scripts_map();
        auto& assets = w.service<engine::asset_db>();
        assets.set_builtin_root(DELVE_CONTENT_DIR);
        assets.add_source(std::make_shared<engine::folder_source>(dir));
        w.service<engine::kv_store>().open(dir / "store.db");
        w.service<engine::frame_batch>();
        engine::load_scene(w, assets, "scene/main");
        w.step(frame_time);
        root = game::sys::instance();
        root->create_unit(game::Constants::PlayerUnitId);
        tiles = root->m_scene_tile.get();
        w.step(frame_time);
    }
    ~game_on_file() {
        std::error_code ec;
        // This runs before the world member is destroyed. The error_code overload keeps a failed
        // removal from throwing out of the destructor.
        fs::remove_all(dir, ec);
    }
    // Fifty scripts that wait a frame and show a tip, over and over, all started by "game_start".
    void write_scripts_map() const {
        std::ofstream map(dir / "map/bench_scripts.xml");
        // The "game_start" entry launches s0 to s49, so its names must match those written by the
        // second loop. Each script's wait of 0.01 s is shorter than one 60-Hz frame.
        map << "<map width=\"1\" height=\"1\" tile_id=\"0\" is_town=\"false\"><scenes>\n<time_ecents name=\"game_start\">";
        for (int i = 0; i < count; ++i) map << "<event type=\"start_time_event\" name=\"s" << i << "\"/>";
        map << "</time_ecents>\n";
        for (int i = 0; i < count; ++i)
            map << "<time_ecents name=\"s" << i << "\" repeat=\"true\"><event type=\"wait\" time=\"0.01\"/>"
                << "<event type=\"stop_round\"/></time_ecents>\n";
        map << "</scenes></map>\n";
    }
    std::shared_ptr<const game::map_file> read(const std::string& name) {
        std::string error;
        auto map = game::read_map_file(w.service<engine::asset_db>(), name, error);
        if (!map) engine::log::error(error);
        return map;
    }
};

static void load_map_of_main_1(benchmark::State& state) {
    game_on_file g;
    const auto map = g.read("main_1");
    // After SkipWithError the loop below runs no iterations, so an empty map is not dereferenced
    // there.
    if (!map) state.SkipWithError("main_1 does not read");
    for (auto _ : state) {
        // Clearing the old map and the step after it are left out of the time, so only load_map is
        // measured.
        state.PauseTiming();
        g.tiles->clear_all();
        g.w.step(frame_time);
        state.ResumeTiming();
        g.tiles->load_map("main_1", *map, "0");
    }
    share_of_frame(state);
}
BENCHMARK(load_map_of_main_1)->Unit(benchmark::kMicrosecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly();

// Records fifty deaths of placed units during its next update, as the deaths of one frame do.
class fifty_deaths : public engine::component {
public:
    game::scene_mark* m_mark = nullptr;
    int m_round = -1;
    // Works once per request: the benchmark sets m_round, the next world step records the deaths,
    // and -1 then makes later updates do nothing. Round 2 with i 7 gives a name ending in
    // "units_2_skeleton_7".
    void update() override {
        if (m_round < 0 || !m_mark) return;
        for (int i = 0; i < count; ++i)
            m_mark->kill_unit("main_1_main_1_hall_main_1_hall_units_" + std::to_string(m_round) + "_skeleton_" +
                              std::to_string(i));
        m_round = -1;
    }
};

static void fifty_placed_monsters_dying_in_a_frame(benchmark::State& state) {
    game_on_file g;
    auto& store = g.w.service<engine::kv_store>();
    game::scene_mark mark(store, "save1", "main_1", 12, 8, [] { return false; });
    auto& deaths = g.w.create_object("deaths").add_component<fifty_deaths>();
    deaths.m_mark = &mark;
    int round = 0;
    for (auto _ : state) {
        const std::uint64_t commits = store.commit_count();
        deaths.m_round = round;
        g.w.step(frame_time);
        // The figure only counts if all fifty deaths share one commit, so zero commits or several
        // end the benchmark with an error.
        if (store.commit_count() != commits + 1) {
            state.SkipWithError(("the frame committed " + std::to_string(store.commit_count() - commits) + " times").c_str());
            break;
        }
        // A new round gives fifty new names, so no death repeats one already recorded in this
        // store.
        ++round;
    }
    share_of_frame(state);
}
BENCHMARK(fifty_placed_monsters_dying_in_a_frame)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

static void fifty_scripts_stepping(benchmark::State& state) {
    game_on_file g;
    const auto map = g.read("bench_scripts");
    if (!map) state.SkipWithError("the scripts map does not read");
    g.tiles->load_map("bench_scripts", *map, "0");
    // Calls the script update directly instead of stepping the world, which keeps the other
    // systems out of the time. The 200 iterations cover about 3.3 s of game time.
    for (auto _ : state) g.tiles->event_uptate(frame_time);
    share_of_frame(state);
}
BENCHMARK(fifty_scripts_stepping)->Unit(benchmark::kMicrosecond)->Iterations(200)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();

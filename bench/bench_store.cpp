// The store's commit scope: a frame in which a mid-game profile saves 50 times, inside the frame's
// batch, beside one bare SQLite transaction (WAL, synchronous=FULL) writing the same keys and bytes
// with no game code: batching keeps the fifty saves near one commit. And one profile save alone.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/scene.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/tables/shop.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "ratio_pairs.h"

namespace {

namespace fs = std::filesystem;

// SQLite keeps a write-ahead log and a shared-memory index beside a database under these suffixes,
// so leftovers of an earlier run go together with the main file. Removing a file that does not
// exist is no error.
fs::path bench_file(const char* name) {
    const fs::path file = fs::temp_directory_path() / name;
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
    return file;
}

// The game booted on a store file, its hero half way through the game: half the bag and the
// warehouse filled with rolled pieces and gems, some of every resource.
struct mid_game {
    engine::log::capture quiet;
    engine::world w;
    // This reference is taken from w, so w must stay declared above it: members are initialised in
    // the order of their declaration.
    engine::kv_store& store = w.service<engine::kv_store>();
    game::player* profile = nullptr;
    fs::path file = bench_file("delve_bench_store.db");

    mid_game() {
        // Opened before the scene loads, so the store is already on the temporary file when the
        // game starts.
        store.open(file);
        w.service<engine::asset_db>().set_builtin_root(DELVE_CONTENT_DIR);
        engine::load_scene(w, w.service<engine::asset_db>(), "scene/main");
        w.step(1.0f / 60);
        game::sys* root = game::sys::instance();
        profile = root->m_player.get();
        game::unit_ex* hero = root->create_unit(game::Constants::PlayerUnitId);
        game::item_manager& items = *root->m_item_manager;
        auto& bag = hero->m_data->m_items;
        const auto cells = static_cast<std::size_t>(profile->get_t_vip()->m_bag) / 2;
        // The bound is the bag's size, not the number of adds, and i only alternates the two item
        // ids. A bag of 60 cells gives 30, so the loop ends at 37 entries.
        for (int i = 0; bag.size() < 7 + cells; ++i)
            profile->add_item(items.create_item(i % 2 ? 6000100 : 5040400, 1, false), false, false);
        // Here the number of adds is the bound, unlike the bag above.
        for (int i = 0; i < profile->get_t_vip()->m_warehouse / 2; ++i)
            profile->add_warehouse(items.create_item(i % 2 ? 6000100 : 5040300, 1, false));
        // Slot 0 is left out, and the amounts differ by slot: slot 3 receives 3000.
        for (int slot = 1; slot < static_cast<int>(game::e_res_slot::e_res_slot_max); ++slot)
            profile->add_res(static_cast<game::e_res_slot>(slot), 1000 * slot);
        // This first save puts the documents into the store, where the bare SQLite benchmark reads
        // them back.
        profile->save();
    }
    ~mid_game() {
        // The store lets go of the file before it is deleted; w is still alive here, since members
        // are destroyed after this body.
        store.close();
        fs::remove(file);
    }
};

// Saves the profile `saves` times in its update.
struct saving_component : engine::component {
    // May stay null while saves is 0, because the loop then never runs; set it before a step with
    // a larger count.
    game::player* profile = nullptr;
    int saves = 0;
    void update() override {
        for (int i = 0; i < saves; ++i) profile->save();
    }
};

void frame_50_saves_batched(benchmark::State& state) {
    mid_game g;
    auto& saver = g.w.create_object("saver").add_component<saving_component>();
    saver.profile = g.profile;
    saver.saves = 50;
    // One step with the saver in place runs before the count is read, so its commits stay out of
    // the figure.
    g.w.step(1.0f / 60);
    const auto commits = g.store.commit_count();
    for (auto _ : state) g.w.step(1.0f / 60);
    // A value near 1 means the fifty saves shared a commit; 50 would mean that each save committed
    // by itself.
    state.counters["commits_per_frame"] =
        static_cast<double>(g.store.commit_count() - commits) / static_cast<double>(state.iterations());
}
BENCHMARK(frame_50_saves_batched)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The keys and bytes one profile save commits, written by SQLite alone.
void sqlite_commit_same_bytes(benchmark::State& state) {
    std::vector<std::pair<std::string, std::string>> rows;
    {
        // The game lives only in this scope: rows keeps its own copies of the strings, and the
        // store is closed before the bare database is timed.
        mid_game g;
        for (const char* key : {"save1", "skills", "quick_bar"})
            rows.emplace_back(key, g.store.get_string(key));
    }
    const fs::path file = bench_file("delve_bench_bare.db");
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // With these settings SQLite syncs the write-ahead log at every commit, which is the main cost
    // being compared.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE kv (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    // Prepared once, after the table exists, so parsing the SQL is not timed. Each iteration
    // replaces the same keys, so the table does not grow.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?, 2, ?)", -1, &put,
                       nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const auto& [key, value] : rows) {
            // A statement that has been stepped must be reset before it accepts new bindings.
            sqlite3_reset(put);
            // SQLITE_STATIC makes SQLite use the bytes in place without a copy, which holds
            // because rows is unchanged until after the loop.
            sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(put, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
            sqlite3_step(put);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
    }
    // The statement goes first, as sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(put);
    sqlite3_close(db);
    fs::remove(file);
}
BENCHMARK(sqlite_commit_same_bytes)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void profile_save_once(benchmark::State& state) {
    mid_game g;
    // These saves are called directly, not from a component's update during a world step as in the
    // fifty-save benchmark.
    for (auto _ : state) g.profile->save();
    // Counts the save1 document alone, without skills and quick_bar.
    state.counters["document_bytes"] = static_cast<double>(g.store.get_string("save1").size());
}
BENCHMARK(profile_save_once)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Both names must match the registered benchmark functions, so renaming one means changing it here
// too.
const bench::ratio_pair frame_pair{"frame_50_saves_batched", "sqlite_commit_same_bytes"};

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv); }

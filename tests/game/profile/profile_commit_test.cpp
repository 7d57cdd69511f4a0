// How the profile reaches the disk: a save on a file read back by a fresh world, one commit per
// frame, the paths that commit at once, a purchase committed whole, and a purchase loop killed at
// random moments.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <pugixml.hpp>
#include <random>

#include "engine/assets/scene.h"
#include "engine/core/component.h"
#include "engine/store/kv_store.h"
#include "profile_world.h"

namespace {

using namespace profile_test;
using game::e_res_slot;
namespace fs = std::filesystem;

// Returns a path at which no database exists yet. The process id in the directory name keeps test
// programs running side by side from sharing files.
fs::path temp_store(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("delve_profile_commit_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / name;
    // SQLite keeps a write-ahead log and a shared-memory file beside the database. A log left from
    // an earlier run must go too, as it belongs to the old file. Removing a missing file is no
    // error.
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
    return file;
}

// A resource of the profile document as another program reads it from the file; -1 when the
// file holds no document.
std::int64_t stored_res(const fs::path& file, e_res_slot slot) {
    // A connection of its own sees only what has been committed, never what the world's store
    // still holds back.
    engine::kv_store s;
    pugi::xml_document doc;
    if (!s.open(file) || !doc.load_string(s.get_string("save1").c_str())) return -1;
    std::string res = doc.child("player").attribute("res").value();
    // Each pass drops one field with its separator, and stoll stops at the next one: from "7|8|9",
    // slot 1 leaves "8|9" and gives 8.
    for (int i = 0; i < static_cast<int>(slot); ++i) res.erase(0, res.find('|') + 1);
    return res.empty() ? -1 : std::stoll(res);
}

// Runs `during` once, inside the next frame's update.
struct in_frame : engine::component {
    std::function<void()> during;
    void update() override {
        // The callback is moved out before it runs, so it stays alive during the call and may set
        // a new one for the next frame. The explicit null is needed because a moved-from
        // std::function has no specified state.
        if (auto d = std::move(during)) {
            during = nullptr;
            d();
        }
    }
};

TEST(profile_commits, a_save_on_a_file_is_read_back_by_a_fresh_world) {
    engine::log::capture quiet;
    const fs::path file = temp_store("round_trip.db");
    std::int32_t diamonds = 0;
    {
        // The block destroys the first world before the second opens the file, so the file is the
        // only thing that links them.
        profile_world w("", file);
        w.make_hero();
        w.profile->add_res(e_res_slot::e_res_slot_diamond, 77);
        diamonds = w.profile->get_res(e_res_slot::e_res_slot_diamond);
        w.profile->m_playername = "Ann";
        w.profile->m_quick_bar = {{0, 2000700}};
        EXPECT_TRUE(w.profile->save());
    }
    profile_world again("", file);
    ASSERT_TRUE(again.g.store.has_key("save1"));
    again.make_hero();
    EXPECT_EQ(again.profile->m_playername, "Ann");
    EXPECT_EQ(again.profile->get_res(e_res_slot::e_res_slot_diamond), diamonds);
    // The quick bar lives under its own key, apart from the profile document, as slot and item id,
    // each followed by a bar.
    EXPECT_EQ(again.g.store.get_string("quick_bar"), "0|2000700|");
}

TEST(profile_commits, fifty_saves_in_a_frame_make_one_commit_at_its_end) {
    engine::log::capture quiet;
    const fs::path file = temp_store("frame.db");
    profile_world w("", file);
    w.make_hero();
    game::player& p = *w.profile;
    // The saves have to come from inside a frame's update to be queued. Outside a frame save()
    // commits at once, as the busy-file test shows when save() itself returns the failure.
    auto& probe = w.g.w.create_object("probe").add_component<in_frame>();
    const auto before = w.g.store.commit_count();
    const std::int32_t diamonds = p.get_res(e_res_slot::e_res_slot_diamond);
    probe.during = [&] {
        for (int i = 0; i < 50; ++i) {
            p.add_res(e_res_slot::e_res_slot_diamond, 1);
            EXPECT_TRUE(p.save()) << "queued";
        }
        // True from save() inside a frame means queued: after fifty of them the file has not been
        // touched.
        EXPECT_EQ(w.g.store.commit_count(), before);
    };
    w.g.frames(1);
    EXPECT_EQ(w.g.store.commit_count(), before + 1);
    // The single commit carries the last state, all fifty diamonds, not the state at the first
    // save.
    EXPECT_EQ(stored_res(file, e_res_slot::e_res_slot_diamond), diamonds + 50);
}

// What must not wait for the frame's end commits the frame's saves at once.
TEST(profile_commits, going_to_the_background_quitting_and_a_scene_change_commit_at_once) {
    // The name labels a failure. The lambdas below capture nothing, which is what lets them
    // convert to a plain function pointer.
    struct closing_path {
        const char* name;
        void (*run)(game::testing::game_world&);
    };
    const closing_path paths[] = {
        {"going to the background", [](game::testing::game_world& g) { g.w.notify_application_pause(true); }},
        {"quitting", [](game::testing::game_world& g) { g.w.notify_application_quit(); }},
        {"a scene change",
         [](game::testing::game_world& g) {
             EXPECT_TRUE(engine::load_scene(g.w, g.assets, "scene/room").ok());
         }},
    };
    for (const auto& path : paths) {
        engine::log::capture quiet;
        // The same name serves each path; the previous world is gone by then and temp_store
        // removes its files, so the -1 below means nothing was written in this turn.
        const fs::path file = temp_store("at_once.db");
        profile_world w("", file);
        w.make_hero();
        game::player& p = *w.profile;
        const std::int32_t diamonds = p.get_res(e_res_slot::e_res_slot_diamond);
        auto& probe = w.g.w.create_object("probe").add_component<in_frame>();
        probe.during = [&] {
            p.add_res(e_res_slot::e_res_slot_diamond, 5);
            p.save();
            EXPECT_EQ(stored_res(file, e_res_slot::e_res_slot_diamond), -1)
                << path.name << ": waits for the frame";
            path.run(w.g);
            // Checked within the callback, before the frame ends, so the commit at the frame's end
            // cannot be what wrote the value.
            EXPECT_EQ(stored_res(file, e_res_slot::e_res_slot_diamond), diamonds + 5) << path.name;
        };
        w.g.frames(1);
    }
}

TEST(profile_commits, a_purchase_and_the_reward_it_saves_commit_once_whole) {
    engine::log::capture quiet;
    const fs::path file = temp_store("purchase.db");
    profile_world w("", file);
    w.make_hero();
    game::player& p = *w.profile;
    p.add_res(e_res_slot::e_res_slot_gold, 1000);
    // Commits the added gold first, so the count taken below covers the purchase alone.
    ASSERT_TRUE(p.save());
    const std::int32_t gold_before = p.get_res(e_res_slot::e_res_slot_gold);
    const std::int32_t diamonds_before = p.get_res(e_res_slot::e_res_slot_diamond);
    const auto before = w.g.store.commit_count();
    ASSERT_TRUE(p.buy_item(w.make(diamond, 4), w.make(gold, 300)));
    // No frame is running, so separate saves would show up as separate commits; one commit means
    // charge and reward were written together.
    EXPECT_EQ(w.g.store.commit_count(), before + 1);
    EXPECT_EQ(stored_res(file, e_res_slot::e_res_slot_gold), gold_before - 300);
    EXPECT_EQ(stored_res(file, e_res_slot::e_res_slot_diamond), diamonds_before + 4);
}

TEST(profile_commits, a_failed_save_says_so_keeps_the_changes_and_the_next_save_writes_them) {
    engine::log::capture logs;
    const fs::path file = temp_store("busy.db");
    profile_world w("", file);
    w.make_hero();
    game::player& p = *w.profile;
    const std::int32_t diamonds = p.get_res(e_res_slot::e_res_slot_diamond);
    p.add_res(e_res_slot::e_res_slot_diamond, 9);
    // Another writer holds the file.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once. There can be only one writer, so the
    // world's commits fail until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(p.save());
    w.g.w.notify_application_quit();
    EXPECT_TRUE(logs.contains("exit game: the profile could not be saved"))
        << ::testing::PrintToString(logs.lines());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(stored_res(file, e_res_slot::e_res_slot_diamond), -1);
    // The store is saved here, not the profile, so the nine diamonds can only come from what the
    // failed commits left pending.
    EXPECT_TRUE(w.g.store.save()) << "what failed is still pending";
    EXPECT_EQ(stored_res(file, e_res_slot::e_res_slot_diamond), diamonds + 9);
}

// A child process buys in a loop, each purchase charged and granted with a save after each step,
// inside one batch, and reports every batch that closed; it is killed at a random moment. The
// file never shows a charge without its grant, and holds every purchase reported.
TEST(profile_commits, a_purchase_loop_killed_at_random_never_keeps_a_charge_without_its_grant) {
    engine::log::capture quiet;
    constexpr std::int32_t price = 3;
    // Built without the file. Each child opens it after the fork, because an SQLite connection
    // must not be carried across one.
    profile_world w;
    w.make_hero();
    game::player& p = *w.profile;
    // At 3 gold each this pays for 333,333 purchases, so the child is not meant to run out before
    // it is killed.
    p.add_res(e_res_slot::e_res_slot_gold, 1'000'000);
    // The child spends from its own copy of the memory, so these amounts hold as the starting
    // point of every run.
    const std::int32_t gold_before = p.get_res(e_res_slot::e_res_slot_gold);
    const std::int32_t diamonds_before = p.get_res(e_res_slot::e_res_slot_diamond);
    const fs::path file = temp_store("killed.db");
    std::mt19937 rng(21);
    for (int run = 0; run < 20; ++run) {
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            // The child leaves through _exit, which skips destructors and exit handlers that
            // belong to the parent's test run. The codes 3, 4 and 5 tell the failed steps apart.
            if (!w.g.store.open(file)) _exit(3);
            for (int bought = 1;; ++bought) {
                // Between the two saves the profile holds a charge without its grant; the open
                // batch is what keeps that state off the disk.
                engine::store_batch purchase(w.g.store);
                p.consume_item(gold, price);
                p.save();
                p.add_item(w.make(diamond, 1), false, false);
                p.save();
                if (!purchase.close()) _exit(4);
                // Reported only after the batch has closed, so a number in the pipe stands for a
                // purchase already committed.
                if (write(reports[1], &bought, sizeof bought) != sizeof bought) _exit(5);
            }
        }
        // With the parent's write end still open, the reading loop after the kill would never see
        // the end of the pipe and would block.
        close(reports[1]);
        int reported = 0;
        pollfd first{reports[0], POLLIN, 0};
        // Waiting for the first report ensures the file holds a document before the kill, so
        // stored_res does not return -1 below.
        const bool started = poll(&first, 1, 10'000) == 1 &&
                             read(reports[0], &reported, sizeof reported) == (ssize_t)sizeof reported;
        // Killed before the assertion leaves the test, otherwise the endless loop would go on
        // without a parent.
        if (!started) kill(child, SIGKILL);
        ASSERT_TRUE(started) << "run " << run << ": no purchase within 10 s";
        usleep(std::uniform_int_distribution<useconds_t>(0, 20'000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that gave up through _exit was not ended by a signal, so its failure is caught
        // here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;
        // Reports written before the kill are still in the pipe; the last one read is the highest.
        for (int n = 0; read(reports[0], &n, sizeof n) == (ssize_t)sizeof n;) reported = n;
        close(reports[0]);

        const std::int64_t spent = gold_before - stored_res(file, e_res_slot::e_res_slot_gold);
        const std::int64_t granted = stored_res(file, e_res_slot::e_res_slot_diamond) - diamonds_before;
        // After 7 purchases 21 gold is gone and 7 diamonds are there, 21 = 3 * 7. A charge kept
        // alone would make it 24 against 21.
        EXPECT_EQ(spent, price * granted) << "run " << run;
        EXPECT_GE(granted, reported) << "run " << run;
        // The kill can fall between closing the batch and writing the report, which leaves one
        // purchase on disk that was not reported.
        EXPECT_LE(granted, reported + 1) << "run " << run;
    }
}

}  // namespace

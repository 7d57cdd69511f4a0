// A map's saved state: what it stores, what it reads back, what it refuses, and that a kill
// reported as committed survives the process being killed.
#include "game/world/scene_mark.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/frame_batch.h"
#include "engine/store/kv_store.h"

namespace {

namespace fs = std::filesystem;
using game::scene_mark;

// Marks made with the defaults are stored under "save1main_1", the save's name followed directly
// by the map's. The flag is captured by value because the mark asks for it long after this
// function has returned. The mark writes to the store by itself, so the store must outlive it.
scene_mark mark_of(engine::kv_store& store, const std::string& map = "main_1", int width = 2, int height = 3,
                   bool in_task = false) {
    return scene_mark(store, "save1", map, width, height, [in_task] { return in_task; });
}

TEST(scene_mark, a_map_never_visited_is_new_and_holds_nothing) {
    engine::kv_store store;
    const scene_mark mark = mark_of(store);
    EXPECT_TRUE(mark.m_new());
    EXPECT_FALSE(mark.has_kill_unit("a"));
    // The width of 2 gives the number of rows and the height of 3 the digits in each, so a row
    // holds the cells of one x.
    EXPECT_EQ(mark.text(),
              "<root><tiles><row>000</row><row>000</row></tiles><units id=\"\"/><interacts id=\"\"/>"
              "<interacts_status id=\"\"/><time_event id=\"\"/></root>");
}

// Fills one mark, saves it and compares it with a second mark made from the same store. Names the
// mark refuses must be missing from both.
TEST(scene_mark, what_is_stored_reads_back_in_the_order_it_was_added) {
    struct round_trip {
        const char* what;
        std::vector<std::string> units, interacts, statuses, events;
        std::vector<std::pair<int, int>> dug;  // cells set to 1 before the save
    };
    const round_trip cases[] = {
        {"nothing", {}, {}, {}, {}, {}},
        {"an empty name or one holding the separator is no name", {"", "a|b"}, {}, {}, {}, {}},
        {"order kept", {"z_unit", "a_unit", "m_unit"}, {"b", "a"}, {"s"}, {"intro", "boss"}, {}},
        {"rows of the grid", {"u"}, {}, {}, {}, {{0, 0}, {1, 2}}},
    };
    for (const auto& c : cases) {
        engine::kv_store store;
        scene_mark mark = mark_of(store);
        // Cell (0, 0) turns the first row into 100, and (1, 2) turns the second into 001.
        for (auto [x, y] : c.dug) mark.set_tile(x, y, 1);
        for (const auto& n : c.units) mark.kill_unit(n);
        for (const auto& n : c.interacts) mark.kill_interact(n, {}, false);
        for (const auto& n : c.statuses) mark.kill_interact(n, {"mark"}, true);
        for (const auto& n : c.events) mark.kill_event(n);
        // The case with nothing in it needs this call: once an empty state is stored, the map no
        // longer counts as new.
        mark.save();
        const std::string stored = store.get_string("save1main_1");
        // Each member is followed by "|": a non-empty list ends with one.
        if (!c.units.empty() && !c.units.front().empty()) {
            EXPECT_NE(stored.find("<units id=\"" + c.units.front() + "|"), std::string::npos) << c.what << stored;
        }

        const scene_mark back = mark_of(store);
        EXPECT_FALSE(back.m_new()) << c.what;
        std::vector<std::string> units;
        // The same rule the mark applies to names. An empty name or one with a bar could not be
        // told apart from its neighbours in the joined list, so {"", "a|b"} leaves nothing.
        for (const auto& n : c.units)
            if (!n.empty() && n.find('|') == std::string::npos) units.push_back(n);
        EXPECT_EQ(back.m_unit_mark.names(), units) << c.what;
        EXPECT_EQ(back.m_interact_mark.names(), c.interacts) << c.what;
        EXPECT_EQ(back.m_interact_status.names(), c.statuses) << c.what;
        EXPECT_EQ(back.m_time_event.names(), c.events) << c.what;
        for (auto [x, y] : c.dug) EXPECT_TRUE(back.get_tile(x, y)) << c.what;
        EXPECT_EQ(back.text(), mark.text()) << c.what;
    }
}

// Covers the three outcomes: resettable without the word leaves no trace, resettable with it
// leaves a status, and not resettable is a kill whatever the words say.
TEST(scene_mark, a_resettable_use_records_a_status_only_when_its_words_say_mark) {
    engine::kv_store store;
    scene_mark mark = mark_of(store);
    mark.kill_interact("spring", {"recover_hp_per"}, true);
    // The word counts at any place in the list, not just as the first.
    mark.kill_interact("lever", {"tip", "mark"}, true);
    mark.kill_interact("chest", {"mark"}, false);
    EXPECT_FALSE(mark.has_status_interact("spring"));
    EXPECT_FALSE(mark.has_kill_interact("spring"));
    EXPECT_TRUE(mark.has_status_interact("lever"));
    EXPECT_TRUE(mark.has_kill_interact("chest"));
    EXPECT_FALSE(mark.has_status_interact("chest"));
}

TEST(scene_mark, inside_a_task_nothing_is_stored_but_memory_keeps_the_kill) {
    engine::kv_store store;
    scene_mark mark = mark_of(store, "main_1", 2, 3, true);
    mark.kill_unit("skeleton");
    mark.dig(0, 0);
    EXPECT_TRUE(mark.has_kill_unit("skeleton"));
    EXPECT_FALSE(store.has_key("save1main_1"));
    // Still new, because only a stored state makes a map a visited one.
    EXPECT_TRUE(mark.m_new());
}

TEST(scene_mark, clear_forgets_the_key_and_the_sets_but_keeps_the_grid) {
    engine::kv_store store;
    scene_mark mark = mark_of(store);
    mark.set_tile(1, 1, 1);
    mark.kill_unit("skeleton");
    mark.kill_event("intro");
    mark.clear();
    EXPECT_FALSE(store.has_key("save1main_1"));
    EXPECT_TRUE(mark.m_new());
    EXPECT_FALSE(mark.has_kill_unit("skeleton"));
    EXPECT_FALSE(mark.has_event("intro"));
    // The dug cell now lives in this object alone, since the stored text went with the key.
    EXPECT_TRUE(mark.get_tile(1, 1));
}

// Changes inside a batch wait for its end, and the braces set that end: the commit comes when the
// batch goes out of scope.
TEST(scene_mark, within_one_batch_the_last_change_is_what_the_commit_stores) {
    engine::kv_store store;
    scene_mark mark = mark_of(store);
    {
        engine::store_batch frame(store);
        mark.kill_unit("first");
        mark.kill_unit("second");
        EXPECT_FALSE(store.has_key("save1main_1")) << "written at the commit";
    }
    // Read through a fresh mark, so the names come from the store and not from the first mark's
    // memory.
    EXPECT_EQ(mark_of(store).m_unit_mark.names(), (std::vector<std::string>{"first", "second"}));
    {
        engine::store_batch frame(store);
        mark.kill_unit("third");
        // The key exists from the first batch and a write of "third" is waiting. The clear has to
        // remove the one and overrule the other, or the commit would bring the state back.
        mark.clear();  // a map reset in the same frame
    }
    EXPECT_FALSE(store.has_key("save1main_1"));
}

TEST(scene_mark, the_grid_off_its_edges_is_nothing) {
    engine::kv_store store;
    scene_mark mark = mark_of(store);
    // The cells just outside each edge of a 2 x 3 grid, where x runs from 0 to 1 and y from 0 to
    // 2.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 3}}) {
        mark.set_tile(x, y, 1);
        mark.dig(x, y);
        EXPECT_FALSE(mark.get_tile(x, y)) << x << "," << y;
    }
    EXPECT_FALSE(store.has_key("save1main_1")) << "a dig off the grid saves nothing";
    mark.set_tile(0, 0, 12);  // more than one digit would break the rows
    EXPECT_FALSE(mark.get_tile(0, 0));
    // Looks at the cell itself: the refused 12 must leave the earlier 0, not a shortened digit.
    EXPECT_EQ(mark.m_dig_mark[0][0], 0);
}

// A state is taken whole or not at all. In the third case the units list is fine and only a cell
// is wrong, yet unit "a" is dropped as well.
TEST(scene_mark, a_damaged_state_is_kept_aside_and_the_map_starts_fresh) {
    struct damaged {
        const char* what;
        const char* text;
    };
    const damaged cases[] = {
        {"not XML", "<root><units id=\"a|\""},
        {"another root", "<state/>"},
        {"a cell that is not a digit", "<root><tiles><row>0x0</row></tiles><units id=\"a|\"/></root>"},
        {"something else among the rows", "<root><tiles><row>000</row><cell/></tiles></root>"},
    };
    for (const auto& c : cases) {
        engine::log::capture logs;
        engine::kv_store store;
        store.set_string("save1main_1", c.text);
        // Reading happens in the constructor, which also moves the bad text to the key ending in
        // "|damaged" and logs it. The capture has to be in place before this line.
        const scene_mark mark = mark_of(store);
        EXPECT_TRUE(mark.m_new()) << c.what;
        EXPECT_FALSE(mark.has_kill_unit("a")) << c.what;
        EXPECT_FALSE(store.has_key("save1main_1")) << c.what;
        EXPECT_EQ(store.get_string("save1main_1|damaged"), c.text) << c.what;
        bool logged = false;
        for (const auto& line : logs.lines()) logged = logged || line.find("save1main_1 is damaged") != std::string::npos;
        EXPECT_TRUE(logged) << c.what;
    }
}

TEST(scene_mark, a_stored_grid_of_another_size_keeps_the_overlap) {
    engine::log::capture logs;
    engine::kv_store store;
    // Three rows of uneven length for a map of two rows of three. The first is cut to 111, the
    // second to 010 and the third is dropped. Another size is no damage, so the units stay.
    store.set_string("save1main_1", "<root><tiles><row>1111</row><row>0100</row><row>1</row></tiles>"
                                    "<units id=\"a|\"/></root>");
    const scene_mark mark = mark_of(store);  // 2 x 3
    EXPECT_FALSE(mark.m_new());
    EXPECT_TRUE(mark.has_kill_unit("a"));
    EXPECT_TRUE(mark.get_tile(0, 2));
    EXPECT_TRUE(mark.get_tile(1, 1));
    EXPECT_FALSE(mark.get_tile(1, 2));
    EXPECT_FALSE(store.has_key("save1main_1|damaged"));
}

// A child kills one unit a frame and reports each frame whose commit is over; it is killed at a
// random moment. The stored state always reads, with every reported kill in it.
TEST(scene_mark, kills_reported_committed_survive_the_process_being_killed) {
    engine::log::capture quiet;
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("delve_scene_mark_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "marks.db";
    // The fixed seed repeats the same delays each time, though where in a frame the kill lands
    // still depends on the machine.
    std::mt19937 rng(25);
    for (int run = 0; run < 15; ++run) {
        // The store's side files go too. Anything left from the run before could supply kills that
        // this run lost.
        for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        // No store is open on the file at this point. The child opens its own, and the parent
        // opens the file only after the child is dead.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            engine::world w;
            engine::kv_store& store = w.service<engine::kv_store>();
            // _exit ends the child without running the exit handlers and test reporting it
            // inherited from the parent.
            if (!store.open(file)) _exit(3);
            w.service<engine::frame_batch>();
            scene_mark mark = mark_of(store, "main_1", 12, 8);
            for (int killed = 1;; ++killed) {
                mark.kill_unit("main_1_only_units_1_skeleton_" + std::to_string(killed));
                // The step ends the frame and commits it. Reporting before it would claim a kill
                // that may not be stored yet.
                w.step(1.0f / 60.0f);
                if (write(reports[1], &killed, sizeof killed) != sizeof killed) _exit(5);
            }
        }
        // While the parent holds this end open, the reading loop below would never see the end of
        // the pipe and would wait for ever.
        close(reports[1]);
        int reported = 0;
        pollfd first{reports[0], POLLIN, 0};
        // If the child ends early, poll wakes on the closed pipe and read returns 0, so this comes
        // out false without the full wait.
        const bool started = poll(&first, 1, 10'000) == 1 &&
                             read(reports[0], &reported, sizeof reported) == (ssize_t)sizeof reported;
        // Must come before the assertion, which leaves the test and would let the child run on.
        if (!started) kill(child, SIGKILL);
        ASSERT_TRUE(started) << "run " << run << ": no kill within 10 s";
        usleep(std::uniform_int_distribution<useconds_t>(0, 20'000)(rng));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Tells death by the signal from the child's own exits with 3 or 5, which would mean it
        // failed before it was killed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;
        // Reports written before the kill are still in the pipe. They rise by one, so the last one
        // read is the highest.
        for (int n = 0; read(reports[0], &n, sizeof n) == (ssize_t)sizeof n;) reported = n;
        close(reports[0]);

        engine::kv_store store;
        ASSERT_TRUE(store.open(file)) << "run " << run;
        const scene_mark back = mark_of(store, "main_1", 12, 8);
        EXPECT_FALSE(back.m_new()) << "run " << run;
        EXPECT_FALSE(store.has_key("save1main_1|damaged")) << "run " << run;
        // After a last report of 7, kills 1 to 7 must be there. Kill 8 may have been committed
        // without being reported, so nothing is asked about it.
        for (int n = 1; n <= reported; ++n)
            EXPECT_TRUE(back.has_kill_unit("main_1_only_units_1_skeleton_" + std::to_string(n)))
                << "run " << run << " kill " << n << " of " << reported;
    }
    fs::remove_all(dir);
}

}  // namespace

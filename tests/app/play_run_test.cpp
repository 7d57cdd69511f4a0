// Whole runs of the real `delve` on a fresh data folder, started and played by a script as a
// player plays them.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/kv_store.h"
#include "run_delve.h"

namespace {

namespace fs = std::filesystem;
using delve_run::run_delve;
using delve_run::temp_root;

std::string fixture(const char* name) { return std::string(DELVE_TEST_DIR) + "/app/fixtures/" + name; }
// The script `make run` plays.
const std::string run_login = std::string(DELVE_TEST_DIR) + "/../scripts/run_login.txt";

// Runs with the same root share one data folder, which lets a second run find what the first
// saved. Each needs its own output name to keep the logs apart.
delve_run::run_result play(const temp_root& root, const std::string& script, const char* frames, const char* output) {
    return run_delve({"--headless", "--data", (root.path / "data").string(), "--content", DELVE_CONTENT_DIR,
                      "--script", script, "--frames", frames},
                     root.path / output);
}

TEST(play_run, the_login_takes_the_new_hero_to_the_camp) {
    temp_root root;
    const auto r = play(root, run_login, "600", "output.txt");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("进入游戏"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("build home at born point \"0\""), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("FileName:"), std::string::npos) << r.output;
}

TEST(play_run, the_hud_controls_reach_the_hero_in_the_mine) {
    temp_root root;
    const auto r = play(root, fixture("hud_controls.txt"), "1500", "output.txt");
    EXPECT_EQ(r.exit_code, 0) << r.output;
    // The controls are searched for from this position on, so the same lines logged before the
    // mine was built do not count. Their order among themselves is not checked.
    const std::size_t mine = r.output.find("build main_1 at born point");
    ASSERT_NE(mine, std::string::npos) << r.output;
    for (const char* control : {"hud: attack down", "hud: attack up", "hud: skill ", "hud: dodge", "hud: block on",
                                "hud: block off", "hud: pick"})
        EXPECT_NE(r.output.find(control, mine), std::string::npos) << control << "\n" << r.output;
    // The log uses these words for a script line that could not be done, so their absence means
    // the whole script was carried out.
    EXPECT_EQ(r.output.find("input script line"), std::string::npos) << r.output;
}

// The mine's skeletons fall to the first skill, the chest opens by the second button, the gate
// raises the knight; a second run enters a mine that remembers all of it.
TEST(play_run, the_first_chapter_played_through_is_remembered_by_the_next_run) {
    temp_root root;
    const auto first = play(root, fixture("first_chapter.txt"), "2400", "first.txt");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    EXPECT_NE(first.output.find("build main_1 at born point \"0\""), std::string::npos) << first.output;
    std::string kept;
    {
        // The inner scope destroys this store before the second run opens the same file; the
        // string read from it is kept outside.
        engine::kv_store store;
        ASSERT_TRUE(store.open(root.path / "data/store.db"));
        kept = store.get_string("save1main_1");
    }
    // The closing bar is part of each name searched for: without it, "skeleton_1" would also be
    // found in a longer name such as "skeleton_10".
    for (const char* name : {"main_1_main_1_hall_main_1_hall_units_1_skeleton_1|", "main_1_main_1_hall_main_1_hall_units_1_skeleton_2|",
                             "main_1_main_1_hall_chest|", "intro|"})
        EXPECT_NE(kept.find(name), std::string::npos) << name << "\n" << kept;

    // Plays the same script on the same data folder, so any difference in the log comes from what
    // the first run saved. It gets 900 frames instead of 2400.
    const auto second = play(root, fixture("first_chapter.txt"), "900", "second.txt");
    EXPECT_EQ(second.exit_code, 0) << second.output;
    const std::size_t build = second.output.find("build main_1 at born point \"0\"");
    ASSERT_NE(build, std::string::npos) << second.output;
    EXPECT_NE(second.output.find("skipped", build), std::string::npos);
    // Searched from the build of the mine onwards: a kill logged here would mean that a skeleton
    // already beaten had come back.
    EXPECT_EQ(second.output.find("kill_enemy", build), std::string::npos) << "nothing left to kill";
}

}  // namespace

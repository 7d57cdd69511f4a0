// The mushroom cave in a whole run of the real `delve` on a fresh data folder, played by a script
// as a player plays it. The waves and the cards are drawn unseeded: the script takes whatever
// comes.
#include <gtest/gtest.h>

#include <string>

#include "run_delve.h"

namespace {

using delve_run::run_delve;
using delve_run::temp_root;

// The script's lines that could not be done, but for what the unseeded play may leave out: a
// story line or a guide page the first wave does not bring, the pick of a round the hero falls in.
std::string script_faults(const std::string& output) {
    const std::string mark = "input script line ";
    std::string faults;
    for (std::size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
        const std::string line = output.substr(at, output.find('\n', at) - at);
        bool may_be_left_out = false;
        for (const char* path : {"sys/novel/stage/", "ui_guide/", "ui_select_card/"})
            may_be_left_out = may_be_left_out || line.find(path) != std::string::npos;
        if (!may_be_left_out) faults += line + "\n";
    }
    return faults;
}

TEST(cave_run, a_new_hero_plays_the_cave_from_the_camp_buys_at_the_merchant_falls_and_continues) {
    temp_root root;
    const auto r = run_delve({"--headless", "--data", (root.path / "data").string(), "--content", DELVE_CONTENT_DIR,
                              "--script", std::string(DELVE_TEST_DIR) + "/app/fixtures/cave_run.txt",
                              "--frames", "100000"},
                             root.path / "output.txt", 240000);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // The settings showed for their cancel, the merchant's shop for its card and its close.
    EXPECT_EQ(script_faults(r.output), "") << r.output;
    // Each step as the log tells it, in order: the first round falls to the whirlwind and the
    // held strikes, the merchant's first deal is bought, the skeletons' round falls, the lich's
    // comes, and the fallen hero continues into it.
    std::size_t at = 0;
    for (const char* step : {"build home at born point \"0\"", "hud: second button", "build main_2 at born point \"0\"",
                             "spawn", "hud: skill 10000200", "kill_enemy", "hud: second button",
                             "ui_buy_card: bought card 30700 for 5 coins", "kill_enemy 100101102",
                             "kill_enemy 100101102", "spawn", "continue: the hero revives at the round's start",
                             "spawn"}) {
        at = r.output.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << "\n" << r.output;
    }
}

}  // namespace

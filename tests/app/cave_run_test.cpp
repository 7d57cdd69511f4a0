// The mushroom cave in a whole run of the real `delve` on a fresh data folder, played by a script
// as a player plays it. The waves and the cards are drawn unseeded: the script holds for whatever
// comes.
#include <gtest/gtest.h>

#include <string>

#include "run_delve.h"

namespace {

using delve_run::run_delve;
using delve_run::temp_root;

TEST(cave_run, a_new_hero_enters_from_the_camp_opens_the_settings_brings_the_first_round_down_and_picks_a_card) {
    temp_root root;
    const auto r = run_delve({"--headless", "--data", (root.path / "data").string(), "--content", DELVE_CONTENT_DIR,
                              "--script", std::string(DELVE_TEST_DIR) + "/app/fixtures/cave_run.txt",
                              "--frames", "30000"},
                             root.path / "output.txt");
    ASSERT_EQ(r.exit_code, 0) << r.output;
    // Every line of the script was done: the settings showed for their cancel, the card pick
    // came for its first card.
    EXPECT_EQ(r.output.find("input script line"), std::string::npos) << r.output;
    // Each step as the log tells it, in order: the first round's wave falls (two bats or three
    // slimes), and only after the pick does the second round's wave come.
    std::size_t at = 0;
    for (const char* step : {"build home at born point \"0\"", "hud: second button", "build main_2 at born point \"0\"",
                             "spawn", "hud: skill 10000300", "hud: skill 10000200", "kill_enemy", "kill_enemy"}) {
        at = r.output.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << "\n" << r.output;
    }
    const bool slimes = r.output.find("kill_enemy 100101101") != std::string::npos;
    std::size_t kills = 0, last_kill = 0;
    for (std::size_t k = r.output.find("kill_enemy"); k != std::string::npos; k = r.output.find("kill_enemy", k + 1))
        ++kills, last_kill = k;
    EXPECT_EQ(kills, slimes ? 3u : 2u) << r.output;
    EXPECT_NE(r.output.find("spawn", last_kill), std::string::npos) << "the second round came after the pick\n" << r.output;
}

}  // namespace

// The opening story and the first guide in whole runs of the real `delve` on a fresh data folder,
// clicked through by a script as a player clicks.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/kv_store.h"
#include "run_delve.h"

namespace {

using delve_run::run_delve;
using delve_run::temp_root;

std::string fixture(const char* name) { return std::string(DELVE_TEST_DIR) + "/app/fixtures/" + name; }

delve_run::run_result play(const temp_root& root, const char* script, const char* output) {
    return run_delve({"--headless", "--data", (root.path / "data").string(), "--content", DELVE_CONTENT_DIR,
                      "--script", fixture(script), "--frames", "3000"},
                     root.path / output);
}

bool stored(const temp_root& root, const char* key) {
    engine::kv_store store;
    return store.open(root.path / "data/store.db") && store.has_key(key);
}

// The script's lines that could not be done, but the terms' "ok" a second run need not press.
std::string script_faults(const std::string& output, int terms_line) {
    const std::string mark = "input script line ";
    const std::string terms = mark + std::to_string(terms_line) + ":";
    std::string faults;
    for (std::size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
        const std::string line = output.substr(at, output.find('\n', at) - at);
        if (line.rfind(terms, 0) != 0) faults += line + "\n";
    }
    return faults;
}

TEST(story_run, the_first_run_plays_the_opening_takes_a_name_and_builds_the_opening_map) {
    temp_root root;
    const auto first = play(root, "opening.txt", "first.txt");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    const std::size_t camp = first.output.find("build home at born point \"0\"");
    ASSERT_NE(camp, std::string::npos) << first.output;
    // The refused name kept the dialog open: its dice and the second submit were pressed.
    EXPECT_EQ(script_faults(first.output, 0), "") << first.output;
    const std::size_t opening = first.output.find("build opening at born point \"0\"", camp);
    EXPECT_NE(opening, std::string::npos) << "the opening map built once the name was taken\n" << first.output;
    EXPECT_TRUE(stored(root, "main_story"));

    const auto second = play(root, "guide_after_opening.txt", "second.txt");
    ASSERT_EQ(second.exit_code, 0) << second.output;
    EXPECT_EQ(script_faults(second.output, 4), "") << "the guide, not the opening\n" << second.output;
    EXPECT_TRUE(stored(root, "first_unlock_200000"));
}

TEST(story_run, a_run_stopped_inside_the_opening_plays_it_again) {
    temp_root root;
    const auto first = play(root, "opening_stopped.txt", "first.txt");
    ASSERT_EQ(first.exit_code, 0) << first.output;
    EXPECT_FALSE(stored(root, "main_story"));
    const auto second = play(root, "opening.txt", "second.txt");
    ASSERT_EQ(second.exit_code, 0) << second.output;
    EXPECT_EQ(script_faults(second.output, 5), "") << "the opening again\n" << second.output;
    EXPECT_TRUE(stored(root, "main_story"));
}

}  // namespace

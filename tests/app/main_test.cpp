// The executable itself: how it reports bad options and each start-up step that fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/content_pack.h"
#include "run_delve.h"

namespace {

namespace fs = std::filesystem;
using delve_run::run_delve;
using delve_run::temp_root;

void write_pack(const fs::path& file, std::vector<engine::pack_entry> entries) {
    fs::create_directories(file.parent_path());
    std::string error;
    // ASSERT_TRUE returns only from this helper when it fails: the test is marked as failed, but
    // its case still goes on to run.
    ASSERT_TRUE(engine::write_content_pack(file, std::move(entries), error)) << error;
}

TEST(delve, each_start_up_failure_is_logged_naming_its_step_or_the_content_folder_and_exits_with_1) {
    // One way to make start-up fail: prepare sets up the folder and returns the case's own
    // arguments, expected gives the log text to find. Both receive the root because its path is
    // known only once the loop has made the folder.
    struct failure_case {
        const char* name;
        std::vector<std::string> (*prepare)(const fs::path& root);
        std::string (*expected)(const fs::path& root);
    };
    const failure_case cases[] = {
        {"data folder cannot be made",
         [](const fs::path& root) {
             // A regular file stands where a parent folder is needed, so the data folder below it
             // cannot be created.
             std::ofstream(root / "a_file") << "not a folder";
             return std::vector<std::string>{"--data", (root / "a_file/data").string()};
         },
         [](const fs::path& root) {
             // The text stops after the colon, leaving the reason that follows in the log
             // unchecked.
             return "[error] start-up step create the data folder failed: " +
                    (root / "a_file/data").string() + ": ";
         }},
        {"store will not open",
         [](const fs::path& root) {
             // Makes store.db itself a folder, with another inside, so it cannot be opened as a
             // database file.
             fs::create_directories(root / "data/store.db/inside");
             return std::vector<std::string>{"--data", (root / "data").string()};
         },
         [](const fs::path& root) {
             return "[error] start-up step open the store failed: " + (root / "data/store.db").string() +
                    ": ";
         }},
        {"content folder does not exist",
         [](const fs::path& root) {
             return std::vector<std::string>{"--data", (root / "data").string(), "--content",
                                             (root / "none").string()};
         },
         [](const fs::path& root) {
             return "[error] content folder " + (root / "none").string() + " does not exist\n";
         }},
        {"content folder to check does not exist",
         [](const fs::path& root) {
             return std::vector<std::string>{"--check-content", "--content", (root / "none").string()};
         },
         [](const fs::path& root) {
             return "[error] content folder " + (root / "none").string() + " does not exist\n";
         }},
        {"first scene missing",
         [](const fs::path& root) {
             fs::create_directories(root / "content/config");
             // The content folder exists and holds a config table, so the run gets past the
             // missing-folder check and fails only at the scene.
             std::ofstream(root / "content/config/t_a.txt") << "id\n";
             return std::vector<std::string>{"--data", (root / "data").string(), "--content",
                                             (root / "content").string()};
         },
         [](const fs::path& root) {
             return "[error] start-up step load the first scene failed: content folder " +
                    (root / "content").string() + " has no scene/main\n";
         }},
        {"downloaded manifest fails validation",
         [](const fs::path& root) {
             write_pack(root / "data/packs/res_version",
                        {{"version.xml", "<root><version ver=\"1.0.1\"/></root>"}});
             // A lone opening brace is incomplete JSON, so the manifest cannot be parsed into the
             // object that start-up expects.
             write_pack(root / "data/packs/StreamingAssets", {{"AssetBundleManifest.json", "{"}});
             return std::vector<std::string>{"--data", (root / "data").string()};
         },
         [](const fs::path&) {
             return std::string(
                 "[error] start-up step game_data.Init_mainAB failed: manifest is not a JSON object with "
                 "\"packs\"\n");
         }},
    };
    for (const auto& c : cases) {
        temp_root root;
        auto args = c.prepare(root.path);
        // Cases that are not about the content folder get the real one, so that only the prepared
        // fault can stop them. Cases that name their own keep it.
        if (std::find(args.begin(), args.end(), "--content") == args.end())
            args.insert(args.end(), {"--content", DELVE_CONTENT_DIR});
        // The frame limit makes a run that wrongly starts up end by itself, and the exit code
        // check then reports it.
        args.insert(args.end(), {"--headless", "--frames", "5"});
        const auto r = run_delve(args, root.path / "output.txt");
        EXPECT_EQ(r.exit_code, 1) << c.name << "\n" << r.output;
        // Looks for the text anywhere in the output, so other log lines around it do no harm.
        // Where the expected text ends in a newline, the end of the message is checked too.
        EXPECT_NE(r.output.find(c.expected(root.path)), std::string::npos) << c.name << "\n" << r.output;
    }
}

TEST(delve, a_negative_or_non_number_frame_count_is_an_option_error) {
    // "3x" and "1.5" begin with a valid number: a parser that stopped at the first bad character
    // would take them as 3 and 1.
    for (const char* frames : {"-1", "-30", "abc", "3x", "1.5"}) {
        temp_root root;
        const auto r = run_delve({"--headless", "--data", (root.path / "data").string(), "--content",
                                  DELVE_CONTENT_DIR, "--frames", frames},
                                 root.path / "output.txt");
        EXPECT_NE(r.exit_code, 0) << frames;
        // An exit code of -1 stands for a run that did not end by itself, which the check for
        // non-zero alone would let through.
        EXPECT_NE(r.exit_code, -1) << frames << ": it did not end by itself";
        EXPECT_NE(r.output.find("--frames"), std::string::npos) << frames << "\n" << r.output;
        // Options have to be rejected before any start-up step runs, so not even a failed step may
        // appear in the log.
        EXPECT_EQ(r.output.find("start-up"), std::string::npos) << frames << ": the game started\n"
                                                                << r.output;
    }
}

}  // namespace

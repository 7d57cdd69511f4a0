#include "game/app/boot.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/sys.h"

namespace {

namespace fs = std::filesystem;

TEST(boot, a_missing_built_in_version_fails_the_start_up_step_that_reads_it) {
    std::string pattern = (fs::temp_directory_path() / "delve-boot-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    fs::copy(DELVE_CONTENT_DIR, root / "content", fs::copy_options::recursive);
    fs::remove_all(root / "content/version");
    {
        engine::world w;
        game::boot_options options;
        options.data_dir = root / "data";
        options.content_dir = root / "content";  // no shipped packs: the version is a built-in file
        engine::log::capture logs;
        std::string error;
        ASSERT_TRUE(game::boot(w, options, error)) << error;
        w.step(1.0f / 60.0f);
        const game::sys* s = game::sys::instance();
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->startup_done());
        const std::string step =
            "start-up step game_data.load failed: the built-in version file version/version is missing";
        EXPECT_EQ(s->startup_error(), step);
        ASSERT_FALSE(logs.entries().empty());
        EXPECT_EQ(logs.entries().back().lvl, engine::log::level::error);
        EXPECT_EQ(logs.entries().back().text, step);
    }
    engine::log::open_file("");
    fs::remove_all(root);
}

}  // namespace

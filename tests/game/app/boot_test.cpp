/*
 * Boots the game's start-up and its input names in a bare engine world and checks what a caller
 * can see afterwards. One test takes a needed file out of a private copy of the content and
 * follows the failure from the root's start-up state to the log. The other registers the input
 * names, loads a script that uses them and steps the world until the input service reports them.
 * In both, nothing happens until the world is stepped.
 */
#include "game/app/boot.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "game/core/sys.h"

namespace {

namespace fs = std::filesystem;

TEST(boot, a_missing_built_in_version_fails_the_start_up_step_that_reads_it) {
    // mkdtemp writes the chosen name over the six X's, so the pattern has to be a string that can
    // be changed.
    std::string pattern = (fs::temp_directory_path() / "delve-boot-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    // A full copy, because the next line deletes from it and other tests read the same content
    // folder.
    fs::copy(DELVE_CONTENT_DIR, root / "content", fs::copy_options::recursive);
    fs::remove_all(root / "content/version");
    {
        // The inner block ends the world and the log capture before the folder they work on is
        // removed.
        engine::world w;
        game::boot_options options;
        options.data_dir = root / "data";
        options.content_dir = root / "content";  // no shipped packs: the version is a built-in file
        engine::log::capture logs;
        std::string error;
        // boot() itself succeeds; the missing file only shows in the first step, as the root's
        // start-up error.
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

TEST(boot, a_script_can_drive_every_button_and_axis_the_heros_control_reads) {
    engine::world w;
    auto& in = w.service<engine::input>();
    game::add_input_names(in);
    std::string error;
    ASSERT_TRUE(
        w.service<engine::input_script>().load("button_down attack\nbutton_down dodge\n"
                                               "button_down dffanse\nbutton_down skill0\n"
                                               "button_down skill1\nbutton_down skill2\n"
                                               "button_down skill3\naxis Horizontal 1\n"
                                               "axis Vertical -1\n",
                                               error))
        << error;
    // Opened after the load, so the check for an empty log covers just the two steps that play the
    // script.
    engine::log::capture logs;
    w.step(0.02f);
    w.step(0.02f);
    EXPECT_TRUE(logs.entries().empty());
    for (const char* name : {"attack", "dodge", "dffanse", "skill0", "skill1", "skill2", "skill3"})
        EXPECT_TRUE(in.get_button_down(name)) << name;
    EXPECT_FLOAT_EQ(in.get_axis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(in.get_axis("Vertical"), -1.0f);
}

}  // namespace

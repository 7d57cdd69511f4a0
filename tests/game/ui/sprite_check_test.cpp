// The content check refuses a screen whose image names a sprite that is no PNG of the content.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "game/data/content_check.h"

namespace {

TEST(sprite_check, a_sprite_naming_no_png_fails_the_content_check_at_its_line) {
    engine::log::capture quiet;
    const std::filesystem::path copy = std::filesystem::path(::testing::TempDir()) / "sprite_check_content";
    // A run that stopped halfway can leave its copy behind, and the recursive copy below would
    // fail on files that already exist.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(DELVE_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path hud = copy / "ui/main_gui.xml";
    std::stringstream text;
    text << std::ifstream(hud).rdbuf();
    std::string xml = text.str();
    // The closing quote belongs to the search text, so a longer sprite name that merely starts the
    // same way is not matched.
    const std::string named = "ui/icon/bag\"";
    const auto at = xml.find(named);
    ASSERT_NE(at, std::string::npos);
    const auto line = 1 + std::count(xml.begin(), xml.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    xml.replace(at, named.size(), "ui/icon/no_such_bag\"");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check reads it.
    std::ofstream(hud) << xml;

    engine::asset_db assets;
    assets.set_builtin_root(copy);
    std::string problem;
    EXPECT_FALSE(game::check_content(assets, problem));
    EXPECT_EQ(problem, "ui/main_gui.xml:" + std::to_string(line) + ": sprite 'ui/icon/no_such_bag' names no PNG");
    std::filesystem::remove_all(copy);
}

}  // namespace

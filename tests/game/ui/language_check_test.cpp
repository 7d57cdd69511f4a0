// The content check refuses a screen whose language label names no text of the tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "game/data/content_check.h"

namespace {

TEST(language_check, a_label_naming_no_text_fails_the_content_check_at_its_line) {
    engine::log::capture quiet;
    const std::filesystem::path copy = std::filesystem::path(::testing::TempDir()) / "language_check_content";
    // An assertion that fails leaves the test at once and its copy on disk, and copying onto
    // existing files without an overwrite option throws, so an old copy is cleared first.
    std::filesystem::remove_all(copy);
    std::filesystem::copy(DELVE_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path win = copy / "ui/ui_win.xml";
    std::stringstream text;
    text << std::ifstream(win).rdbuf();
    std::string xml = text.str();
    const std::string named = "m_id=\"t_win_title\"";
    const auto at = xml.find(named);
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, named.size(), "m_id=\"t_no_such_title\"");
    // The unnamed stream closes at the end of this statement, so the changed layout is fully on
    // disk before the check reads it.
    std::ofstream(win) << xml;

    engine::asset_db assets;
    assets.set_builtin_root(copy);
    std::string problem;
    EXPECT_FALSE(game::check_content(assets, problem));
    // The replacement adds no line break, so the label keeps its line; a line added above it in
    // the layout changes the 10 expected here.
    EXPECT_EQ(problem, "ui/ui_win.xml:10: language id 't_no_such_title' names no text");
    std::filesystem::remove_all(copy);
}

}  // namespace

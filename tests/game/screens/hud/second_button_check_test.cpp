// The content check refuses content where an interactable asks for an icon the HUD's interaction
// button has no child for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "game/data/content_check.h"

namespace {

// The line of the interaction button in the HUD's file, which other work moves about.
int button_line(const std::filesystem::path& content) {
    std::stringstream text;
    text << std::ifstream(content / "ui/main_gui.xml").rdbuf();
    const std::string xml = text.str();
    const auto at = xml.find("<object name=\"second\">");
    return at == std::string::npos ? -1
                                   : 1 + static_cast<int>(std::count(xml.begin(), xml.begin() + at, '\n'));
}

// One way to spoil the content: the first match of one text in a file is replaced by another, and
// the check must then report exactly the given problem. "{button}" in it stands for the line of
// the interaction button.
struct broken_content {
    const char* name;
    const char* file;  // under content/
    std::string from, to;
    std::string problem;
};

TEST(second_button_check, an_icon_without_its_child_under_the_button_fails_the_content_check) {
    engine::log::capture quiet;
    const std::vector<broken_content> cases = {
        {"a prefab's own icon", "ui/main_gui.xml", "<object name=\"door\" active=\"false\">",
         "<object name=\"gate\" active=\"false\">",
         "prefab/map/objects/door.xml:8: interaction icon 'door' has no child under the second button "
         "(ui/main_gui.xml:{button})"},
        // The pick button of the fight controls comes first in the file: this is the button's child.
        {"the default icon", "ui/main_gui.xml",
         "<object name=\"pick\">\n            <component type=\"rect\" m_anchor_min=\"0 0\"",
         "<object name=\"grab\">\n            <component type=\"rect\" m_anchor_min=\"0 0\"",
         "prefab/map/board.xml:5: interaction icon 'pick' has no child under the second button "
         "(ui/main_gui.xml:{button})"},
        {"an icon a map sets", "map/main_1_hall.xml", "<interact activate_event_id=\"chest_open\"/>",
         "<interact activate_event_id=\"chest_open\" pick=\"lever\"/>",
         "map/main_1_hall.xml:8: interaction icon 'lever' has no child under the second button "
         "(ui/main_gui.xml:{button})"},
        {"a button path naming nothing", "ui/main_gui.xml",
         "m_second_button=\"main_gui/right_bottom/0/second\"",
         "m_second_button=\"main_gui/right_bottom/0/none\"",
         "ui/main_gui.xml:4: m_second_button 'main_gui/right_bottom/0/none' names no object of the file"},
    };
    // The edits are made on a copy in the temporary directory, so the real content stays as it is.
    const std::filesystem::path copy = std::filesystem::path(::testing::TempDir()) / "second_button_content";
    for (const broken_content& c : cases) {
        // Removes the previous case's spoilt copy or one left by an earlier run. The copy below
        // does not overwrite, so it would throw on files already there.
        std::filesystem::remove_all(copy);
        std::filesystem::copy(DELVE_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
        const std::filesystem::path file = copy / c.file;
        std::stringstream text;
        text << std::ifstream(file).rdbuf();
        std::string xml = text.str();
        const auto at = xml.find(c.from);
        // If the content no longer has the text, the case would spoil nothing, so it stops here
        // and names itself.
        ASSERT_NE(at, std::string::npos) << c.name;
        xml.replace(at, c.from.size(), c.to);
        // The stream is a temporary, closed at the end of this statement, so the whole file is
        // written before the check reads it.
        std::ofstream(file) << xml;

        // A new database for each case, so nothing loaded from the previous copy can be reused.
        engine::asset_db assets;
        assets.set_builtin_root(copy);
        std::string problem;
        EXPECT_FALSE(game::check_content(assets, problem)) << c.name;
        std::string expected = c.problem;
        // Puts the real line number in place of the 8 characters of "{button}", counted in the
        // spoilt copy. The last case names a fixed line and has no such mark.
        if (const auto at_button = expected.find("{button}"); at_button != std::string::npos)
            expected.replace(at_button, 8, std::to_string(button_line(copy)));
        EXPECT_EQ(problem, expected) << c.name;
    }
    std::filesystem::remove_all(copy);
}

}  // namespace

// The attribute change list and the attribute sheet, on the started game's hero.
#include <gtest/gtest.h>

#include "../../profile/profile_world.h"
#include "engine/ui/text.h"
#include "game/data/number_format.h"
#include "game/screens/popups/ui_attr_change.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_data.h"

namespace {

using namespace profile_test;
using game::e_unit_attribute;

struct panels : ::testing::Test {
    profile_world w;
    panels() {
        w.make_hero();
        w.g.frames(2);
    }
    engine::object& change_root() { return *w.root->m_ui_root->find("ui_attr_change/root"); }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& l : change_root().children())
            if (!l->is_destroying()) out.push_back(l->find("Text")->get_component<engine::text>()->get_text());
        return out;
    }
    game::ui_attr_change& change() { return *w.root->m_attr_change; }
};

TEST_F(panels, a_level_rise_lists_its_increases_one_line_a_frame_after_a_frame_and_restarts) {
    change().show_text([&] { w.hero().m_level += 5; });
    EXPECT_TRUE(lines().empty()) << "the list waits a frame";
    w.g.frames(1);
    EXPECT_TRUE(lines().empty());
    w.g.frames(1);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NE(lines()[0].find(" + "), std::string::npos) << lines()[0];
    // A second change while the first is showing starts over.
    change().show_text([&] { w.hero().m_level -= 5; });
    w.g.frames(2);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NE(lines()[0].find(" - "), std::string::npos) << lines()[0];
    w.g.frames(40);
    for (const std::string& l : lines()) EXPECT_NE(l.find(" - "), std::string::npos) << l;
}

TEST_F(panels, the_sheet_shows_hit_points_as_current_over_maximum) {
    w.hero().set_hp(850.4f);
    w.root->show_att_detailed();
    engine::object& row = *w.root->m_ui_root->find("ui_others/ui_att_detailed/rows/1");
    const std::string max = game::ui_manager::set_atttext(w.hero().get_att(e_unit_attribute::e_max_hp), e_unit_attribute::e_max_hp);
    const std::string hp = *game::format_number(w.hero().get_hp(), "F0");
    EXPECT_EQ(row.find("value")->get_component<engine::text>()->get_text(), hp + "/" + max);
    EXPECT_TRUE(w.root->m_ui_root->find("ui_others/ui_att_detailed/rows/30"));
}

}  // namespace

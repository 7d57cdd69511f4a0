// The attribute change list and the attribute sheet, on the started game's hero.
#include <gtest/gtest.h>

#include "../../profile/profile_world.h"
#include "engine/ui/text.h"
#include "game/combat/buffer.h"
#include "game/data/tables/units.h"
#include "game/screens/popups/ui_attr_change.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_data.h"

namespace {

using namespace profile_test;
using game::e_unit_attribute;

// Checks the attribute change list and the attribute sheet on a real hero in a started game. A
// test changes the hero inside the callback it hands to show_text, steps frames by hand, and reads
// the resulting lines back from the object tree. Expected wording comes from the game's own
// attribute table and formatter, so the tests follow the data instead of fixed names. Frame counts
// matter throughout, because the list is filled over several frames and not by the call itself.
struct panels : ::testing::Test {
    profile_world w;
    panels() {
        w.make_hero();
        w.g.frames(2);
    }
    engine::object& change_root() { return *w.root->m_ui_root->find("ui_attr_change/root"); }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        // A line on its way out can still be among the children, so it is skipped; otherwise a
        // restarted list would seem to hold old and new lines together.
        for (const auto& l : change_root().children())
            if (!l->is_destroying()) out.push_back(l->find("Text")->get_component<engine::text>()->get_text());
        return out;
    }
    game::ui_attr_change& change() { return *w.root->m_attr_change; }
    // A lasting buff of fixed amounts, the smallest stand-in for an enhancement or an equipment
    // change; its row is a fixture of the test.
    void buff(std::int32_t id, std::vector<std::pair<e_unit_attribute, float>> amounts) {
        game::s_t_buffer row;
        row.m_id = id;
        row.m_level = 1;
        row.m_type = static_cast<std::int32_t>(game::e_type_buffer::e_att);
        for (auto [attr, amount] : amounts) {
            // Attribute number and amount go in as neighbouring strings, so two amounts make four
            // values. The amount is written with six decimals, 12.4 as "12.400000".
            row.m_values.push_back(std::to_string(static_cast<int>(attr)));
            row.m_values.push_back(std::to_string(amount));
        }
        // The row is keyed by id + 1, while the row itself and add_buffer use the plain id; change
        // one and the other must follow.
        w.data().m_buffers.put(id + 1, row);
        w.hero().add_buffer(nullptr, id, 1);
    }
    std::string name(e_unit_attribute attr) {
        // The table starts at attribute 1, so attribute 1 is at index 0. An attribute numbered 0
        // would wrap round to a huge index.
        return w.data().m_attr_shows[static_cast<std::size_t>(attr) - 1].m_text;
    }
    std::string shown(e_unit_attribute attr, float value) {
        return game::ui_manager::set_atttext(value, attr);
    }
};

TEST_F(panels, a_change_shows_as_its_format_shows_it_increases_first) {
    using a = e_unit_attribute;
    const float attack = w.hero().get_att(a::e_physical_attack);
    // Whether 0.3 shows depends on the hero's base value: 10.0 and 10.3 read alike, 10.3 and 10.6
    // do not. If base data changes, this stops the test before the second case fails for the wrong
    // reason.
    ASSERT_EQ(shown(a::e_physical_attack, attack), shown(a::e_physical_attack, attack + 0.3f))
        << "the premise: 0.3 more attack reads the same without decimals";
    ASSERT_EQ(w.data().m_attr_shows[2].m_form, "F0");
    const glm::vec4 green{0, 1, 0, 1}, red{1, 0, 0, 1};
    struct line {
        std::string text;
        glm::vec4 colour;
        bool up;
    };
    struct case_ {
        const char* what;
        std::vector<std::pair<e_unit_attribute, float>> amounts;
        std::vector<line> lines;
    };
    // The last case applies the loss of speed before the gain in attack yet expects the attack
    // line first, so the order of the buff's values cannot produce the expected list.
    const std::vector<case_> cases = {
        {"12.4 attack without decimals",
         {{a::e_physical_attack, 12.4f}},
         {{name(a::e_physical_attack) + " + 12", green, true}}},
        {"0.3 attack reads the same", {{a::e_physical_attack, 0.3f}}, {}},
        {"slower and stronger: the increase first",
         {{a::e_move_speed, -2.0f}, {a::e_physical_attack, 12.4f}},
         {{name(a::e_physical_attack) + " + 12", green, true}, {name(a::e_move_speed) + " - 2", red, false}}},
    };
    std::int32_t id = 990000;
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        change().show_text([&] { buff(++id, c.amounts); });
        // One frame of waiting, one for each expected line, and two to spare in which a surplus
        // line would show: 3 frames for no lines, 5 for two.
        w.g.frames(1 + static_cast<int>(c.lines.size()) + 2);
        // This has to stop the test on a mismatch, because the loop below indexes c.lines by the
        // number of live children.
        ASSERT_EQ(lines().size(), c.lines.size());
        std::size_t i = 0;
        for (const auto& l : change_root().children()) {
            if (l->is_destroying()) continue;
            const auto& text = *l->find("Text")->get_component<engine::text>();
            EXPECT_EQ(text.get_text(), c.lines[i].text);
            EXPECT_EQ(text.color(), c.lines[i].colour);
            EXPECT_EQ(l->find("up")->active_self(), c.lines[i].up);
            EXPECT_EQ(l->find("down")->active_self(), !c.lines[i].up);
            ++i;
        }
        // Each case must start from the unbuffed hero, the state in which the rounding premise
        // above was checked.
        w.hero().remove_all_buffer();
    }
}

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
    // Two frames are again enough for exactly one line, so the restart waits afresh and drops the
    // line already shown.
    w.g.frames(2);
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NE(lines()[0].find(" - "), std::string::npos) << lines()[0];
    // Long enough for further lines to follow; none of them may be left from the first, rising
    // change.
    w.g.frames(40);
    for (const std::string& l : lines()) EXPECT_NE(l.find(" - "), std::string::npos) << l;
}

TEST_F(panels, the_sheet_shows_hit_points_as_current_over_maximum) {
    // The buff is the gap to 1200, whatever the hero's own maximum is: a hero with 1000 gets 200.
    buff(990100, {{e_unit_attribute::e_max_hp, 1200.0f - w.hero().get_att(e_unit_attribute::e_max_hp)}});
    ASSERT_EQ(shown(e_unit_attribute::e_max_hp, w.hero().get_att(e_unit_attribute::e_max_hp)), "1200");
    w.hero().set_hp(850.4f);
    w.root->show_att_detailed();
    engine::object& row = *w.root->m_ui_root->find("ui_others/ui_att_detailed/rows/1");
    EXPECT_EQ(row.find("value")->get_component<engine::text>()->get_text(), "850/1200");
    EXPECT_TRUE(w.root->m_ui_root->find("ui_others/ui_att_detailed/rows/30"));
}

}  // namespace

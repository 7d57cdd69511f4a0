/*
 * Checks that a slider keeps its value inside its range, reports changes to listeners, and shows
 * the value as the right anchor of its fill rect. The fixture wires a slider to a fill by hand,
 * while the last test gets the same wiring from prefab text.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/core/world.h"

namespace {

struct listener : engine::component {};

class slider_test : public ::testing::Test {
protected:
    slider_test() {
        engine::object& bar = w.create_object("bar");
        bar.add_component<engine::rect>();
        fill = &bar.create_child("fill").add_component<engine::rect>();
        // Stretched over the bar at first, so the slider has just the right anchor to move.
        fill->set_anchor_min({0, 0});
        fill->set_anchor_max({1, 1});
        s = &bar.add_component<engine::slider>();
        s->m_fill_rect = fill;
        auto& owner = w.create_object("screen").add_component<listener>();
        s->on_value_changed().add(owner, [this](float v) { heard.push_back(v); });
    }
    engine::world w;
    engine::rect* fill = nullptr;
    engine::slider* s = nullptr;
    std::vector<float> heard;
};

TEST_F(slider_test, a_value_is_clamped_into_the_range_and_each_change_is_heard_once) {
    // The value is 0 here and lies inside the widened range, so this call is not heard.
    s->set_max_value(20);
    s->set_min_value(10);  // the value 0 rose to 10
    s->set_value(15);
    s->set_value(15);
    s->set_value(30);
    // Not a number is ignored: the value stays 20 and nothing is heard.
    s->set_value(NAN);
    s->set_value(-5);
    EXPECT_EQ(heard, (std::vector<float>{10, 15, 20, 10}));
    EXPECT_FLOAT_EQ(s->value(), 10);
}

TEST_F(slider_test, the_fill_rects_right_anchor_follows_the_values_place_in_the_range) {
    struct fill_case {
        float min, max, value, anchor;
    };
    // The anchor is (value - min) / (max - min), so 12 in 10..20 gives 0.2. A reversed range works
    // too: (0.75 - 1) / (0 - 1) = 0.25. An empty range gives 0 instead of dividing by zero.
    const fill_case cases[] = {
        {0, 1, 0.25f, 0.25f}, {0, 1, 1, 1},         {10, 20, 12, 0.2f},
        {-1, 1, 0, 0.5f},     {1, 0, 0.75f, 0.25f}, {3, 3, 3, 0},
    };
    // One slider goes through all the cases, so the value is set last, once both ends of its range
    // are in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " at " << c.value);
        s->set_min_value(c.min);
        s->set_max_value(c.max);
        s->set_value(c.value);
        EXPECT_FLOAT_EQ(s->value(), c.value);
        EXPECT_FLOAT_EQ(fill->anchor_max().x, c.anchor);
        EXPECT_FLOAT_EQ(fill->anchor_max().y, 1);
    }
}

TEST(slider, a_prefabs_value_shows_in_its_fill_once_the_fill_rect_is_known) {
    engine::world w;
    // The slider names bar/fill before that object appears in the text, so the fill can be updated
    // no earlier than when the path is resolved. The expected anchor is 1 / 4 = 0.25.
    const char* text = R"(<prefab><object name="bar">
        <component type="rect"/>
        <component type="slider" m_fill_rect="bar/fill" m_min_value="0" m_max_value="4" m_value="1"/>
        <object name="fill"><component type="rect" m_anchor_min="0 0" m_anchor_max="1 1"/></object>
    </object></prefab>)";
    auto built = engine::build_prefab(w, text, "bar.xml");
    ASSERT_TRUE(built.ok()) << built.error;
    EXPECT_FLOAT_EQ(w.find("bar/fill")->get_component<engine::rect>()->anchor_max().x, 0.25f);
}

}  // namespace

/*
 * Checks how long floating texts live and where they stand, by stepping the world and reading the
 * display's entries. A text is shown either at a fixed point or on an object, whose position its
 * entry then takes over.
 */
#include "engine/ui/floating_text_display.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

struct display_fixture : ::testing::Test {
    engine::world w;
    engine::floating_text_display& display =
        w.create_object("numbers").add_component<engine::floating_text_display>();
    void seconds(float s) {
        // Steps of 0.1 s. Adding 0.5 rounds to the nearest count, so a product just under a whole
        // number loses no step.
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5f); ++i) w.step(0.1f);
    }
};

TEST_F(display_fixture, a_text_at_a_point_stays_there_until_its_lifetime_is_over) {
    display.m_lifetime = 1.0f;
    display.show("12", "red", glm::vec3(1, 2, 3));
    seconds(0.5f);
    display.show("7", "white", glm::vec3(0, 0, 0));
    ASSERT_EQ(display.entries().size(), 2u);
    EXPECT_EQ(display.entries()[0].text, "12");
    EXPECT_EQ(display.entries()[0].color, "red");
    EXPECT_EQ(display.entries()[0].point, glm::vec3(1, 2, 3));
    // The first text is now 1.1 s old, the second only 0.6 s.
    seconds(0.6f);
    ASSERT_EQ(display.entries().size(), 1u) << "the first is gone after a second, the second stays";
    EXPECT_EQ(display.entries()[0].text, "7");
    seconds(0.5f);
    EXPECT_TRUE(display.entries().empty());
}

TEST_F(display_fixture, a_text_on_an_object_follows_it_and_stays_where_it_was_last_seen) {
    engine::object& marker = w.create_object("marker");
    marker.get_transform().set_position({1, 0, 0});
    display.show("Bleeding 3", "red", marker);
    marker.get_transform().set_position({2, 0, 0});
    seconds(0.1f);
    EXPECT_EQ(display.entries()[0].point, glm::vec3(2, 0, 0));
    w.destroy(marker);
    seconds(0.1f);
    ASSERT_EQ(display.entries().size(), 1u);
    // The link to the object is empty now, but the entry keeps the last point it copied.
    EXPECT_EQ(display.entries()[0].follow.get(), nullptr);
    EXPECT_EQ(display.entries()[0].point, glm::vec3(2, 0, 0));
}

}  // namespace

#include "engine/ui/joystick.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/input_script.h"

namespace {

TEST(joystick, shows_the_scripts_drag_and_reads_zero_while_hidden) {
    engine::world w;
    std::string error;
    ASSERT_TRUE(w.service<engine::input_script>().load("joystick 0.6 -0.8\nwait 1\njoystick 3 4\n", error))
        << error;
    engine::object& hud = w.create_object("hud");
    const auto& stick = hud.create_child("stick").add_component<engine::joystick>();
    w.step(0.5f);  // the script's first line ran at the frame's end
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.6f);
    EXPECT_FLOAT_EQ(stick.vertical(), -0.8f);
    hud.set_active(false);
    EXPECT_EQ(stick.direction(), glm::vec2(0.0f));
    hud.set_active(true);
    w.step(1.0f);
    EXPECT_FLOAT_EQ(stick.horizontal(), 0.6f);  // a drag past the ring stays on it
    EXPECT_FLOAT_EQ(stick.vertical(), 0.8f);
}

}  // namespace

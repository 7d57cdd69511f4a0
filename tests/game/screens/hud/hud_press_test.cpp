// The first scene's HUD under the pointer dispatch, made as the window backend makes it: a press
// on the move joystick drags it, and the input-blocking mask over every screen swallows presses.
#include <gtest/gtest.h>

#include "../../core/game_world.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/rect.h"
#include "game/ui/ui_manager.h"

namespace {

TEST(hud_presses, the_move_joystick_takes_a_press_until_the_mask_covers_the_screens) {
    game::testing::game_world g;
    game::sys& root = g.start();
    root.m_ui_manager->show_main_gui();  // standing in for the login's way in, not built yet
    g.w.service<engine::pointer_dispatch>();
    auto& in = g.w.service<engine::input>();
    const engine::object* joy = g.w.find("sys/ui_root/main_gui/joy_move");
    ASSERT_NE(joy, nullptr);
    const engine::rectangle area = joy->get_component<engine::rect>()->screen_rect();
    const glm::vec2 right_of_centre = area.min + area.size * glm::vec2(0.75f, 0.5f);
    const auto press_and_read = [&] {
        in.set_mouse_position(right_of_centre);
        in.press(engine::mouse_button::left);
        g.frames(1);
        const glm::vec2 drag = in.joystick();
        in.release(engine::mouse_button::left);
        g.frames(1);
        EXPECT_EQ(in.joystick(), glm::vec2(0.0f));  // let go
        return drag;
    };
    const glm::vec2 dragged = press_and_read();
    EXPECT_FLOAT_EQ(dragged.x, 0.5f);
    EXPECT_FLOAT_EQ(dragged.y, 0.0f);

    root.m_ui_manager->set_mask(true);
    EXPECT_EQ(press_and_read(), glm::vec2(0.0f));
}

}  // namespace

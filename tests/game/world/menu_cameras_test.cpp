// The menus' small camera components: the screens' camera stacked on a camera, an object kept
// facing a target, a model spun by a drag, and a camera angle that widens with the screen.
#include "game/world/menu_cameras.h"

#include <gtest/gtest.h>

#include "../units/unit_fixture.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/core/cmessage_center.h"

namespace {

// The references are bound once the base class has built the world w, so the tests can drive the
// pointer and the screen size directly.
class menu_cameras : public unit_test::unit_world {
protected:
    engine::input& in = w.service<engine::input>();
    engine::application& app = w.service<engine::application>();
};

// Two frames are run on purpose: a component that added the camera each frame would leave two
// entries in the stack.
TEST_F(menu_cameras, add_stack_puts_the_screens_camera_on_its_own_camera_once) {
    engine::object& o = w.create_object("preview_cam");
    auto& own = o.add_component<engine::camera>();
    o.add_component<game::add_stack>();
    frame();
    frame();
    ASSERT_EQ(own.stack().size(), 1u);
    EXPECT_EQ(own.stack().front(), root->m_ui_cam.get());
}

TEST_F(menu_cameras, look_at_faces_the_target_with_its_up_direction) {
    engine::object& target = w.create_object("target");
    target.get_transform().set_position({0.0f, 0.0f, 10.0f});
    engine::object& o = w.create_object("eye");
    auto& look = o.add_component<game::look_at>();
    look.m_target = &target;
    // An up direction along x instead of the usual y makes the test notice a wrong roll, which the
    // forward check alone would miss.
    look.m_up = {1.0f, 0.0f, 0.0f};
    frame();
    EXPECT_NEAR(glm::distance(o.get_transform().forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(o.get_transform().rotation() * glm::vec3(0, 1, 0), glm::vec3(1, 0, 0)), 0.0f,
                1e-5f);
}

// The expected yaws fit y + 10 * x * (width / height - 1). For 2400 by 1080 that is 30 + 20 *
// 1.2222 = 54.4444; a square screen adds nothing, and neither does an x of 0.
TEST_F(menu_cameras, cam_rotate_widens_the_yaw_with_the_screen) {
    struct screen_case {
        int width, height;
        glm::vec3 value;
        float yaw;
    };
    for (const screen_case c : {screen_case{2400, 1080, {2, 30, 0}, 54.4444f},
                                {1080, 1080, {2, 30, 0}, 30.0f},
                                {1920, 1080, {0, 12, 0}, 12.0f}}) {
        app.set_screen_size(c.width, c.height);
        engine::object& o = w.create_object("show_cam");
        // The object is off while the component is added and set up, so that the values are in
        // place when switching it on computes the angle.
        o.set_active(false);
        auto& angle = o.add_component<game::cam_rotate>();
        angle.m_value = c.value;
        // Without easing the angle reaches the transform at once, so no frame is needed before the
        // checks.
        angle.m_lerp = false;
        o.set_active(true);
        EXPECT_NEAR(angle.m_angle.y, c.yaw, 1e-3f) << c.width;
        EXPECT_NEAR(o.get_transform().local_euler_angles().y, c.yaw, 1e-3f) << c.width;
    }
}

// The first frame covers 2 * 0.1 = 0.2 of the way from 0, about 10.89 degrees. The second would
// cover 2 * 2.0 = 4, which has to be capped at 1 so the yaw stops at the target.
TEST_F(menu_cameras, cam_rotate_eases_by_twice_the_frame_time_and_lands_on_a_long_frame) {
    app.set_screen_size(2400, 1080);
    engine::object& o = w.create_object("show_cam");
    o.set_active(false);
    auto& angle = o.add_component<game::cam_rotate>();
    angle.m_value = {2, 30, 0};
    o.set_active(true);
    frame(0.1f);
    EXPECT_NEAR(o.get_transform().local_euler_angles().y, 54.4444f * 0.2f, 1e-2f);
    frame(2.0f);
    EXPECT_NEAR(o.get_transform().local_euler_angles().y, 54.4444f, 1e-3f);
}

// A height of 0 can't give a width-to-height ratio, so the angle is left at 0. Calling init twice
// shows that the message isn't repeated.
TEST_F(menu_cameras, cam_rotate_on_a_screen_without_height_does_nothing_and_says_so_once) {
    app.set_screen_size(1000, 0);
    engine::object& o = w.create_object("show_cam");
    auto& angle = o.add_component<game::cam_rotate>();
    angle.init();
    angle.init();
    EXPECT_EQ(angle.m_angle.y, 0.0f);
    EXPECT_TRUE(logged("cam_rotate on show_cam: the screen has no height"));
    int lines = 0;
    for (const auto& e : log.entries()) lines += e.text.find("the screen has no height") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

class spin : public menu_cameras {
protected:
    // The frame at the end runs the component once on the unturned stage, before a test changes
    // its rotation.
    spin() {
        stage = &w.create_object("stage");
        rotor = &stage->add_component<game::mouse_rotate>();
        rotor->m_unit_root = stage;
        frame();
    }
    // Keeps y fixed and runs one frame per call, so each call is one horizontal pointer step.
    void drag_to(float x) {
        in.set_mouse_position({x, 100.0f});
        frame();
    }
    float yaw() const { return stage->get_transform().local_euler_angles().y; }
    engine::object* stage = nullptr;
    game::mouse_rotate* rotor = nullptr;
};

TEST_F(spin, a_drag_spins_the_model_only_after_the_screen_asks_for_it) {
    in.press(engine::mouse_button::left);
    drag_to(200.0f);
    drag_to(180.0f);
    EXPECT_NEAR(yaw(), 0.0f, 1e-4f);  // no "unit_rotation" yet
    game::cmessage_center::instance()->add_message("unit_rotation");
    frame();  // the word arrives; the drag starts where the pointer is
    frame();
    drag_to(170.0f);
    drag_to(150.0f);
    // The drag counts from 180, where the pointer was when the message arrived: 10 and then 20
    // pixels to the left turn the model 30 degrees, one per pixel.
    EXPECT_NEAR(yaw(), 30.0f, 1e-3f);
    in.release(engine::mouse_button::left);
    frame();
    EXPECT_FALSE(rotor->m_start);
}

TEST_F(spin, released_it_eases_back_to_its_rest_when_asked_to) {
    rotor->m_restart = true;
    stage->get_transform().set_local_euler_angles({0.0f, 60.0f, 0.0f});
    frame(0.1f);
    EXPECT_GT(yaw(), 1.0f);
    EXPECT_LT(yaw(), 59.0f);
    frame(2.0f);  // a long frame lands on the rest, never past it
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(glm::abs(glm::dot(stage->get_transform().local_rotation(), rotor->m_q)), 1.0f, 1e-5f);
}

// Needs neither the message nor a pressed button: 45 degrees a second over a one-second frame.
TEST_F(spin, it_turns_on_its_own_by_its_degrees_a_second) {
    rotor->m_auto_rot = 45.0f;
    frame(1.0f);
    EXPECT_NEAR(yaw(), 45.0f, 1e-3f);
}

}  // namespace

// The hero camera's arm: pitch limits, pinch zoom, walls between the pivot and the camera, the
// lock-on, the drag rule and the bus words.
#include "game/world/camera_control.h"

#include <gtest/gtest.h>

#include "camera_rig_fixture.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/core/cmessage_center.h"

namespace {

using camera_test::camera_rig;

// The hero camera's arm is tested by setting its fields, touching the screen or placing walls,
// then running a frame and reading the angles and distances that result. The constructor makes the
// hero first, which switches the rig on, and runs one frame so that the control has started before
// a test changes it. Distances along the arm are negative, since the camera sits behind the pivot:
// -4.5 is farther away than -1.5. Messages on the bus need a frame before the control acts on
// them.
class camera_arm : public camera_rig {
protected:
    camera_arm() {
        hero();
        frame();
    }
    engine::input& in = w.service<engine::input>();
    // A wall on layer 16 whose face is `distance` + the cast's radius behind the pivot.
    engine::object& wall_behind(float distance) {
        engine::object& o = w.create_object("wall");
        o.set_layer(16);
        o.add_component<engine::box_collider>().set_size({10.0f, 10.0f, 0.2f});
        const glm::vec3 back = -pivot->get_transform().forward();
        // The 0.2 is the cast's radius and the 0.1 half the box's thickness. For a distance of 1.2
        // the centre lies 1.5 behind the pivot and the face 1.4, so a sphere of radius 0.2 stops
        // at 1.2.
        o.get_transform().set_position(pivot->get_transform().position() + back * (distance + 0.2f + 0.1f));
        // Turned with the pivot so that the face stands square to the arm; a slanted wall would be
        // met at another distance.
        o.get_transform().set_rotation(pivot->get_transform().rotation());
        return o;
    }
};

TEST_F(camera_arm, starts_with_its_defaults_and_its_pivot_rotation) {
    EXPECT_EQ(control->minimumY, -50.0f);
    EXPECT_EQ(control->maximumY, 0.0f);
    EXPECT_EQ(control->m_maxc, -4.5f);
    EXPECT_EQ(control->m_minc, -1.5f);
    EXPECT_EQ(control->originalRotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The rig's control has already run a frame, which may move its angles and distances, so the
    // starting values are read from one that never ran.
    game::camera_control fresh;
    EXPECT_EQ(fresh.rotationX, 5.0f);
    EXPECT_EQ(fresh.rotationY, -10.0f);
    EXPECT_EQ(fresh.m_dis, -4.0f);
    EXPECT_EQ(fresh.m_cur_dis, -3.0f);
    EXPECT_FALSE(fresh.m_show);
}

TEST_F(camera_arm, pitch_wraps_once_then_stays_within_its_limits) {
    struct pitch_case {
        float dragged, kept;
    };
    // One turn of 360 is added or taken off at most, then the limits apply. -400 becomes -40 and
    // is kept, 370 becomes 10 and is held at 0, and -730 becomes -370, still too low, so it is
    // held at -50.
    for (const pitch_case c :
         {pitch_case{-70, -50}, {20, 0}, {-25, -25}, {-400, -40}, {370, 0}, {-730, -50}}) {
        control->rotationY = c.dragged;
        frame();
        EXPECT_FLOAT_EQ(control->rotationY, c.kept) << c.dragged;
    }
}

TEST_F(camera_arm, the_pivot_eases_toward_yaw_then_pitch_and_a_long_frame_lands_exactly) {
    control->rotationX = 90.0f;
    control->rotationY = -30.0f;
    // Two seconds is long enough for the easing to cover the whole way, so the direction can be
    // compared with exact values.
    frame(2.0f);
    const glm::vec3 forward = pivot->get_transform().forward();
    // Yawed to +x, then pitched down by 30 degrees.
    EXPECT_NEAR(forward.x, std::cos(glm::radians(30.0f)), 1e-4f);
    EXPECT_NEAR(forward.y, -0.5f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
    control->rotationX = 0.0f;
    // A short step from 90 back toward 0 must stop somewhere between; the wide bounds leave the
    // easing speed open.
    frame(0.1f);
    const float yaw = pivot->get_transform().local_euler_angles().y;
    EXPECT_GT(yaw, 1.0f);  // on its way, not there
    EXPECT_LT(yaw, 89.0f);
}

TEST_F(camera_arm, a_scripted_shot_looks_down_forty_degrees_from_ten_behind) {
    control->m_show = true;
    // A heading the shot has to ignore: the yaw still ends at 0.
    control->rotationX = 120.0f;
    frame(2.0f);
    frame(2.0f);
    EXPECT_NEAR(pivot->get_transform().local_euler_angles().x, 40.0f, 1e-3f);
    EXPECT_NEAR(pivot->get_transform().local_euler_angles().y, 0.0f, 1e-3f);
    EXPECT_NEAR(arm->get_transform().local_position().z, -10.0f, 1e-4f);
}

TEST_F(camera_arm, a_pinch_zooms_by_three_hundredths_a_pixel_within_the_limits) {
    in.touch_down(0, {0.0f, 0.0f});
    in.touch_down(1, {250.0f, 0.0f});
    frame();
    EXPECT_TRUE(control->m_bIsDoubleFinger);
    EXPECT_EQ(control->m_scale_dis, 0.0f);  // nothing moved yet
    in.touch_move(1, {300.0f, 0.0f});
    frame();
    // The first movement just records the finger distance as the base to measure from, so the zoom
    // stays at -4 although the fingers moved 50 pixels apart.
    EXPECT_EQ(control->m_scale_dis, 300.0f);
    EXPECT_EQ(control->m_dis, -4.0f);
    in.touch_move(1, {280.0f, 0.0f});
    frame();
    // From 300 to 280 pixels is -20 * 0.03 = -0.6, which would give -4.6 and is held at -4.5.
    EXPECT_NEAR(control->m_dis, -4.5f, 1e-5f);  // 20 pixels in: -0.6, held at the far limit
    in.touch_move(1, {380.0f, 0.0f});
    frame();
    EXPECT_NEAR(control->m_dis, -1.5f, 1e-5f);  // 100 pixels out: +3, held at the near limit
    in.touch_up(1);
    frame();
    // Lifting one finger drops the measured distance, but the two-finger flag stays set until the
    // last finger is up.
    EXPECT_EQ(control->m_scale_dis, 0.0f);
    EXPECT_TRUE(control->m_bIsDoubleFinger);
    in.touch_up(0);
    frame();
    EXPECT_FALSE(control->m_bIsDoubleFinger);
}

TEST_F(camera_arm, while_the_move_control_is_held_two_fingers_neither_zoom_nor_move_the_camera) {
    auto& bus = *game::cmessage_center::instance();
    bus.add_message("cam_control_move_start");
    frame();
    EXPECT_TRUE(control->m_cam_control_move);
    // Read once the move control is held and compared exactly below, so even one step of zoom or
    // easing would show.
    const float z = arm->get_transform().local_position().z;
    in.touch_down(0, {0.0f, 0.0f});
    in.touch_down(1, {300.0f, 0.0f});
    frame();
    in.touch_move(1, {400.0f, 0.0f});
    frame();
    EXPECT_EQ(control->m_scale_dis, 0.0f);
    EXPECT_EQ(arm->get_transform().local_position().z, z);
    // ... while a drag still turns it.
    const float yaw = control->rotationX;
    control->add_cam_rot(10.0f, 0.0f);
    EXPECT_EQ(control->rotationX, yaw + 10.0f);
    bus.add_message("cam_control_move_end");
    frame();
    EXPECT_FALSE(control->m_cam_control_move);
}

TEST_F(camera_arm, a_drag_turns_unless_two_fingers_pinch) {
    struct drag_case {
        int fingers;
        bool turns;
    };
    for (const drag_case c : {drag_case{0, true}, {1, true}, {2, false}, {3, false}}) {
        // The cases share one control and one input, so fingers of the case before are lifted
        // first or they would add up.
        for (int id = 0; id < 3; ++id) in.touch_up(id);
        for (int id = 0; id < c.fingers; ++id) in.touch_down(id, {100.0f * static_cast<float>(id), 0.0f});
        // Lets the control see the new fingers before the drag comes.
        frame();
        const float before = control->rotationX;
        control->add_cam_rot(15.0f, -5.0f);
        EXPECT_EQ(control->rotationX, c.turns ? before + 15.0f : before) << c.fingers;
    }
}

TEST_F(camera_arm, a_wall_pulls_the_camera_in_at_once_and_it_glides_back_when_gone) {
    engine::object& wall = wall_behind(1.2f);
    frame();
    ASSERT_TRUE(control->m_hit_info.has_value());
    EXPECT_NEAR(control->m_cur_dis, -1.2f, 1e-3f);
    EXPECT_NEAR(arm->get_transform().local_position().z, -1.2f, 1e-3f);
    w.destroy(wall);
    frame();
    float last = control->m_cur_dis;
    // Being negative, the distance must shrink in value on each frame as the camera moves out.
    // After three seconds it is near -4 without having reached it, so the way back is eased while
    // the way in took a single frame.
    for (int i = 0; i < 30; ++i) {
        frame(0.1f);
        EXPECT_LT(control->m_cur_dis, last);
        last = control->m_cur_dis;
    }
    EXPECT_GT(last, -4.0f);
    EXPECT_LT(last, -3.8f);
}

TEST_F(camera_arm, triggers_and_other_layers_do_not_block_the_camera) {
    engine::object& ghost = wall_behind(1.0f);
    // Each wall misses one condition for blocking: this one is on the right layer but is a
    // trigger, the other is solid but on layer 9.
    ghost.get_component<engine::box_collider>()->set_trigger(true);
    engine::object& prop = wall_behind(1.5f);
    prop.set_layer(9);
    frame();
    EXPECT_FALSE(control->m_hit_info.has_value());
}

TEST_F(camera_arm, the_lock_on_takes_the_nearest_enemy_to_the_arm_and_the_later_on_a_tie) {
    const glm::vec3 at = arm->get_transform().position();
    // Both enemies are 5 from the arm, on opposite sides, so the distance cannot decide and the
    // one created later must win.
    enemy_at(at + glm::vec3(5.0f, 0.0f, 0.0f));
    game::unit_ex& later = enemy_at(at + glm::vec3(-5.0f, 0.0f, 0.0f));
    control->auto_angle();
    EXPECT_EQ(control->m_target.get(), &later);
    control->auto_angle();  // again: off
    EXPECT_EQ(control->m_target.get(), nullptr);
}

TEST_F(camera_arm, nothing_is_locked_beyond_a_thousand) {
    enemy_at(arm->get_transform().position() + glm::vec3(1200.0f, 0.0f, 0.0f));
    // Asked for over the bus this time, which also covers the message's way to the lock-on. The
    // enemy is 1200 away, past the limit of 1000.
    game::cmessage_center::instance()->add_message("cam_auto_angle");
    frame();
    EXPECT_EQ(control->m_target.get(), nullptr);
}

TEST_F(camera_arm, a_locked_target_sets_the_heading_until_it_dies) {
    struct heading_case {
        glm::vec3 offset;
        float yaw;
    };
    game::unit_ex& h = *profile->m_unit.get();
    // The yaw is counted from +z toward +x and runs from 0 to 360, so a target at -x gives 270 and
    // not -90.
    for (const heading_case c :
         {heading_case{{0, 0, 8}, 0}, {{8, 0, 0}, 90}, {{0, 0, -8}, 180}, {{-8, 0, 0}, 270}}) {
        game::unit_ex& target = enemy_at(h.position() + c.offset);
        control->m_target = &target;
        frame();
        EXPECT_NEAR(control->rotationX, c.yaw, 1e-3f) << c.yaw;
        // The flag is set directly, and one frame later the lock must be gone; the next round then
        // locks a new enemy.
        target.m_die = true;
        frame();
        EXPECT_EQ(control->m_target.get(), nullptr);
    }
}

TEST_F(camera_arm, restart_changes_nothing) {
    // Different from the starting heading of 5, so a restart that reset the angle would be
    // noticed.
    control->rotationX = 33.0f;
    control->restart();
    EXPECT_EQ(control->rotationX, 33.0f);
}

}  // namespace

// The hero's camera rig: pointed at the hero by unit creation, following it, shaken over the
// bus, and shown and hidden by action scripts and bus words.
#include "game/world/camera_root.h"

#include <gtest/gtest.h>

#include "camera_rig_fixture.h"
#include "game/core/cmessage_center.h"

namespace {

using camera_test::camera_rig;

// The rig is checked from the outside: whom it follows, where it stands, whether it is shown and
// how its camera shakes. It begins switched off, and a test turns it on either by creating the
// hero or by hand when no hero is wanted. Bus words reach it after it has been active for a frame,
// while script words and direct calls act at once. Following and scripted shots both move the same
// object, so several tests check that starting one ends the other.
class camera_root_rig : public camera_rig {
protected:
    void shake_on_the_bus(float seconds) {
        root->shake_cam(seconds);
        frame();  // the bus hands the message over
    }

    // The fixture never moves the camera object within the arm, so its local position at rest is
    // zero.
    const glm::vec3 rest{0.0f};
};

TEST_F(camera_root_rig, creating_the_hero_switches_the_rig_and_its_camera_on_and_follows_the_hero) {
    game::unit_ex* hero = root->create_unit(game::Constants::PlayerUnitId);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(rig->owner().active_self());
    EXPECT_TRUE(cam->active_self());
    EXPECT_EQ(rig->m_unit.get(), hero);
    hero->get_transform().set_position({3.0f, 0.0f, 4.0f});
    frame(2.0f);  // a long frame lands on the hero, never past it
    EXPECT_EQ(rig->get_transform().position(), glm::vec3(3.0f, 0.0f, 4.0f));
}

TEST_F(camera_root_rig, follows_the_world_position_by_five_times_the_frame_time) {
    game::unit_ex& h = hero();
    engine::object& holder = w.create_object("holder");
    holder.get_transform().set_position({10.0f, 0.0f, 0.0f});
    // The local position is kept, so the hero's world position shifts by the holder's 10.
    h.owner().set_parent(&holder, false);  // the hero's local position is no world one
    frame(2.0f);
    EXPECT_NEAR(rig->get_transform().position().x, h.position().x, 1e-4f);
    h.owner().get_transform().set_local_position({2.0f, 0.0f, 0.0f});
    const float before = rig->get_transform().position().x;
    frame(0.1f);
    // The step is 5 * 0.1 = 0.5 of the gap. The hero's world x is 10 + 2 = 12, so a rig at 10
    // would move to 11; following the local 2 would pull it the other way.
    EXPECT_NEAR(rig->get_transform().position().x, before + (12.0f - before) * 0.5f, 1e-4f);
}

TEST_F(camera_root_rig, a_dead_unit_ends_the_following) {
    game::unit_ex& h = hero();
    frame();
    h.m_die = true;
    // Moved in the same step as the death: a rig still following would land on x = 5 in the long
    // frame.
    h.get_transform().set_position({5.0f, 0.0f, 0.0f});
    frame(2.0f);
    EXPECT_EQ(rig->m_unit.get(), nullptr);
    EXPECT_NE(rig->get_transform().position().x, 5.0f);
}

// The arm pulled in under 0.6 from the pivot would put the camera inside the hero's model.
TEST_F(camera_root_rig, the_model_hides_while_the_arm_is_close_and_comes_back_after) {
    game::unit_ex& h = hero();
    engine::object& model = h.owner().create_child("model");  // the fixture hero comes bare
    h.m_show_obj = &model;
    struct step {
        float arm_z;
        bool active;
        bool shown;
    };
    // The limit itself counts as far enough: at -0.59 the model is hidden, at -0.6 it is shown.
    // The last step shows that an inactive hero stays visible even at -0.3.
    for (const step s : {step{-0.5f, true, false}, step{-0.59f, true, false}, step{-0.6f, true, true},
                         step{-3.0f, true, true}, step{-0.3f, false, true}}) {
        SCOPED_TRACE(s.arm_z);
        h.m_activate = s.active;
        // Both the current and the wanted distance are set, and the frame takes no time, so easing
        // cannot move the arm off the tested value.
        control->m_cur_dis = control->m_dis = s.arm_z;
        frame(0.0f);
        EXPECT_EQ(model.active_self(), s.shown);
        EXPECT_EQ(rig->m_unit_show, s.shown);
    }
}

TEST_F(camera_root_rig, bus_words_hide_and_show_the_rig) {
    hero();
    // Gives the rig a frame to start and listen. It must go on listening while switched off, or
    // the word to show it again would be lost.
    frame();
    auto& bus = *game::cmessage_center::instance();
    bus.add_message("hide_player_cam");
    frame();
    EXPECT_FALSE(rig->owner().active_self());
    bus.add_message("show_player_cam");
    frame();
    EXPECT_TRUE(rig->owner().active_self());
}

TEST_F(camera_root_rig, asking_for_the_hero_again_points_the_rig_back_at_it_and_ends_a_show) {
    game::unit_ex* hero = root->create_unit(game::Constants::PlayerUnitId);
    game::unit_ex* other = root->create_unit(100);
    rig->m_unit = other;
    control->m_show = true;
    // Asking for the player's unit id a second time returns the existing hero instead of making
    // another, and points the rig at it again.
    EXPECT_EQ(root->create_unit(game::Constants::PlayerUnitId), hero);
    EXPECT_EQ(rig->m_unit.get(), hero);
    EXPECT_FALSE(control->m_show);
}

TEST_F(camera_root_rig, a_shake_moves_the_camera_for_its_seconds_and_puts_it_back) {
    rig->owner().set_active(true);
    cam->set_active(true);
    frame();  // the rig starts and listens
    shake_on_the_bus(0.3f);
    frame();
    const glm::vec3 moved = cam->get_transform().local_position();
    EXPECT_GT(glm::distance(moved, rest), 0.0f);
    // The shake may push the camera no farther than 0.3 from its rest position.
    EXPECT_LE(glm::distance(moved, rest), 0.3f);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(cam->get_transform().local_position(), rest);
}

TEST_F(camera_root_rig, a_new_shake_replaces_a_running_one_from_the_rest_position) {
    rig->owner().set_active(true);
    frame();
    shake_on_the_bus(1.0f);
    frame();
    shake_on_the_bus(0.1f);
    // Ten frames outlast the second shake but not the first. Being back at rest shows that the
    // first was cancelled, and that the second did not take the shaken position as the place to
    // return to.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(cam->get_transform().local_position(), rest);
}

TEST_F(camera_root_rig, script_words_hide_and_show_the_rig) {
    game::unit_ex& u = *root->create_unit(100);
    rig->owner().set_active(true);
    // Sent through an ordinary unit, since the word acts on the rig whichever unit's script
    // carries it. No frame is needed here, unlike with the bus.
    u.action_update("hide_player_cam", 0, "");
    EXPECT_FALSE(rig->owner().active_self());
    u.action_update("show_player_cam", 0, "");
    EXPECT_TRUE(rig->owner().active_self());
    root->m_player_cam = nullptr;
    u.action_update("hide_player_cam", 0, "");  // no rig: nothing
    EXPECT_TRUE(rig->owner().active_self());
}

TEST_F(camera_rig, a_scripted_shot_moves_the_rig_in_show_mode_until_a_unit_is_followed_again) {
    game::unit_ex* hero = root->create_unit(game::Constants::PlayerUnitId);
    game::unit_ex* other = root->create_unit(100);
    ASSERT_TRUE(hero && other);
    hero->get_transform().set_position({0.0f, 0.0f, 0.0f});
    other->get_transform().set_position({-5.0f, 0.0f, 2.0f});
    frame();
    rig->set_pos({10.0f, 0.0f, 4.0f}, 1.0f);
    EXPECT_TRUE(control->m_show);
    // A shot lets go of the followed unit, otherwise following would pull against the move.
    EXPECT_FALSE(rig->m_unit);
    for (int i = 0; i < 30; ++i) frame();
    const glm::vec3 halfway = rig->get_transform().position();
    EXPECT_GT(halfway.x, 0.5f);
    EXPECT_LT(halfway.x, 9.5f);
    for (int i = 0; i < 40; ++i) frame();
    // Seventy frames are past the shot's one second, and the end point is met exactly rather than
    // eased toward.
    EXPECT_EQ(rig->get_transform().position(), glm::vec3(10.0f, 0.0f, 4.0f));

    // A follow cuts a shot still moving short.
    rig->set_pos({-10.0f, 0.0f, 0.0f}, 1.0f);
    frame();
    // The shot toward x = -10 has barely begun. If it ran on, the rig would not settle on the
    // followed unit at x = -5.
    rig->set_unit(other);
    EXPECT_FALSE(control->m_show);
    // The rig eases after what it follows.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_LT(glm::distance(rig->get_transform().position(), other->position()), 0.01f);
    // Goes back to the hero without being told which unit that is.
    rig->set_player();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(rig->m_unit.get(), hero);
    EXPECT_LT(glm::distance(rig->get_transform().position(), hero->position()), 0.01f);
}

}  // namespace

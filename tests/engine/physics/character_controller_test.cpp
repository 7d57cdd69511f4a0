/*
 * Drives a character controller, and later a rigid body, through small worlds stepped 0.02 s at a
 * time and checks where they end up. In the walking scene a walker component passes its velocity
 * to the controller in each update and records the colliders reported back, so a test sets a
 * velocity, runs some seconds, then reads position, grounding and hits. Some tests also move the
 * controller directly, on top of the walker's own call. State carries over within a test, so loops
 * over cases put the body back and destroy their obstacle before the next one.
 */
#include "engine/physics/character_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

using namespace physics_test;

constexpr float frame = 0.02f;  // one fixed step per frame

// Walks its controller at a velocity each frame and keeps what the controller ran into.
struct walker : engine::component, engine::controller_hit_receiver {
    glm::vec3 velocity{0.0f};
    std::vector<engine::collider*> hits;
    // Looks the controller up on its own object, so a walker belongs on an object that has one.
    // The call is made at zero velocity too, which is how a standing body still gets gravity.
    void update() override { owner().get_component<engine::character_controller>()->simple_move(velocity); }
    void on_controller_collider_hit(const engine::controller_hit& hit) override {
        // Repeats are kept: each report adds an entry, so the size shows whether reports still
        // arrive.
        hits.push_back(hit.hit_collider);
    }
};

struct walking_scene : ::testing::Test {
    engine::world w;
    engine::box_collider& floor = box(w, "floor", {0, -0.5f, 0}, {40, 1, 40}, 15);
    engine::object& body = placed(w, "body", {0, 0, 0}, 13);
    engine::character_controller& controller = body.add_component<engine::character_controller>();
    walker& legs = body.add_component<walker>();
    // Lifting the capsule's centre by 1 m puts the object's origin at its feet, so position().y
    // reads 0 on the floor.
    walking_scene() { controller.set_center({0, 1, 0}); }
    glm::vec3 position() const { return body.get_transform().position(); }
    void run(float seconds) {
        // Adding up rounded floats can make the count one step off seconds / frame; at 2 m/s that
        // is 0.04 m, within the 0.1 m the speed test allows.
        for (float t = 0; t < seconds; t += frame) w.step(frame);
    }
};

TEST_F(walking_scene, stands_on_the_floor_and_walks_at_its_speed) {
    legs.velocity = {2, 0, 0};
    run(1.0f);
    EXPECT_TRUE(controller.is_grounded());
    EXPECT_NEAR(position().y, 0.0f, 0.05f);
    EXPECT_NEAR(position().x, 2.0f, 0.1f);
    EXPECT_NEAR(controller.velocity().x, 2.0f, 0.05f);
}

// What a ground snap would cast its ray for: flat ground right under the axis, found by this
// frame's move, while the controller stays where that move left it.
TEST_F(walking_scene, a_move_that_lands_on_flat_ground_tells_where_until_it_moves_otherwise) {
    legs.velocity = {1, 0, 0};
    run(0.5f);
    const auto ground = controller.ground_below();
    ASSERT_TRUE(ground.has_value());
    EXPECT_EQ(ground->layer, 15);
    EXPECT_NEAR(ground->point.x, position().x, 1e-3f);
    EXPECT_NEAR(ground->point.z, position().z, 1e-3f);
    EXPECT_NEAR(ground->point.y, 0.0f, 1e-4f);
    // Setting the position directly is not a controller move, so the ground found by the last move
    // no longer counts, though the floor here is just as flat.
    body.get_transform().set_position(position() + glm::vec3(0, 0, 1));
    EXPECT_FALSE(controller.ground_below().has_value());

    auto& ramp = box(w, "ramp", {0, 0, 1}, {4, 0.2f, 4}, 15);
    ramp.owner().get_transform().set_local_euler_angles({0, 0, 10});
    body.get_transform().set_position({0, 1, 1});
    // Dropped from above the tilted box, the body does land, but on a 10 degree slope: being
    // grounded and having flat ground below are separate answers.
    run(0.5f);
    EXPECT_TRUE(controller.is_grounded());
    EXPECT_FALSE(controller.ground_below().has_value());
}

// Queries later in the frame see the body where the move left it, not where the frame began.
TEST_F(walking_scene, a_moved_body_is_found_at_its_new_place_before_the_next_frame) {
    run(0.1f);
    auto& physics = w.service<engine::physics_world>();
    const auto ray_at = [&](float x) {
        // The ray runs along z at the given x and sees layer 13 alone, so the floor on layer 15
        // cannot answer for the body.
        return physics.raycast({x, 1, -5}, {0, 0, 1}, 10, engine::layer_bit(13));
    };
    ASSERT_TRUE(ray_at(0.0f));
    controller.move({3, 0, 0});
    const auto there = ray_at(3.0f);
    ASSERT_TRUE(there);
    EXPECT_EQ(there->hit_collider, &controller);
    EXPECT_FALSE(ray_at(0.0f)) << "nothing left at the old place";
}

TEST_F(walking_scene, slides_along_a_wall_it_walks_into_at_an_angle) {
    auto& wall = box(w, "wall", {2, 1, 0}, {1, 2, 40}, 9);  // near face at x = 1.5
    legs.velocity = {1, 0, 1};
    run(3.0f);
    EXPECT_NEAR(position().x, 1.0f, 0.05f) << "stopped by the wall, radius 0.5 away";
    EXPECT_GT(position().z, 2.8f) << "kept moving along the wall";
    EXPECT_TRUE(controller.last_collision_flags() & engine::character_controller::sides);
    EXPECT_NE(std::find(legs.hits.begin(), legs.hits.end(), &wall), legs.hits.end());
}

TEST_F(walking_scene, hits_reach_receivers_added_after_the_first_moves_and_not_disabled_ones) {
    box(w, "wall", {2, 1, 0}, {1, 2, 40}, 9);
    legs.velocity = {1, 0, 0};
    run(0.2f);
    // Its own velocity stays zero, so legs alone carries the body to the wall: 0.2 m so far, then
    // the remaining 0.8 m well within 1.5 s.
    auto& late = body.add_component<walker>();  // walks too: two moves a frame
    run(1.5f);
    EXPECT_FALSE(late.hits.empty());
    const auto before = legs.hits.size();
    // The late walker goes on calling simple_move, so the controller is still driven each frame
    // while legs must get no more reports.
    legs.set_enabled(false);
    run(0.5f);
    EXPECT_EQ(legs.hits.size(), before);
}

TEST_F(walking_scene, climbs_a_step_below_its_step_offset_and_is_stopped_by_a_higher_one) {
    box(w, "low_step", {3, 0.1f, -5}, {2, 0.2f, 2}, 16);  // 0.2 high, from x = 2
    box(w, "high_step", {3, 0.3f, 5}, {2, 0.6f, 2}, 16);  // 0.6 high
    // The two steps lie in separate lanes, z = -5 and z = 5, so each walk meets one of them. The
    // step offset is left at its default, which has to lie between the two heights for both halves
    // to hold.
    body.get_transform().set_position({0, 0, -5});
    legs.velocity = {1, 0, 0};
    run(3.0f);
    EXPECT_NEAR(position().y, 0.2f, 0.05f);
    EXPECT_GT(position().x, 2.5f);
    EXPECT_TRUE(controller.is_grounded());

    body.get_transform().set_position({0, 0, 5});
    run(3.0f);
    EXPECT_NEAR(position().y, 0.0f, 0.05f);
    EXPECT_NEAR(position().x, 1.5f, 0.05f);
}

TEST_F(walking_scene, walks_up_slopes_within_its_limit_and_not_steeper_ones) {
    struct slope_case {
        float degrees;
        bool climbs;
    };
    for (const slope_case c : {slope_case{30, true}, slope_case{60, false}}) {
        // A ramp rising toward +x from about x = 2.
        auto& ramp = box(w, "ramp", {3, 0, 0}, {4, 0.2f, 4}, 15);
        ramp.owner().get_transform().set_local_euler_angles({0, 0, c.degrees});
        body.get_transform().set_position({0, 0, 0});
        legs.velocity = {1, 0, 0};
        run(4.0f);
        if (c.climbs)
            EXPECT_GT(position().y, 0.5f) << c.degrees;
        else
            EXPECT_LT(position().y, 0.1f) << c.degrees;
        w.destroy(ramp.owner());
        w.step(frame);
    }
}

// Steps from just above the step offset upward stop the controller at their face, whatever
// the slope limit makes of the contact with their edge; a lower one is climbed.
TEST_F(walking_scene, a_step_higher_than_the_step_offset_is_never_climbed) {
    struct step_case {
        float height, slope_limit;
        bool climbs;
    };
    // With a radius of 0.5 the capsule's round bottom meets the edge of a 0.12 m step at acos(0.38
    // / 0.5), about 40 degrees from the vertical. A limit of 45 would accept that as a slope, so
    // the step offset has to refuse it; the 0.08 m step meets at about 33 degrees and must be
    // climbed even with a limit of 2.
    const step_case cases[] = {{0.08f, 45, true},  {0.08f, 2, true},  {0.12f, 45, false}, {0.12f, 2, false},
                               {0.15f, 45, false}, {0.15f, 2, false}, {0.2f, 45, false},  {0.2f, 2, false},
                               {0.25f, 45, false}, {0.25f, 2, false}};
    controller.set_step_offset(0.1f);
    for (const step_case c : cases) {
        auto& step = box(w, "step", {3, c.height / 2, 0}, {2, c.height, 4}, 16);  // face at x = 2
        controller.set_slope_limit(c.slope_limit);
        body.get_transform().set_position({0, 0, 0});
        legs.velocity = {1, 0, 0};
        run(3.0f);
        if (c.climbs) {
            EXPECT_NEAR(position().y, c.height, 0.03f) << c.height << " m, limit " << c.slope_limit;
            EXPECT_GT(position().x, 2.5f) << c.height << " m, limit " << c.slope_limit;
        } else {
            EXPECT_NEAR(position().y, 0.0f, 0.02f) << c.height << " m, limit " << c.slope_limit;
            EXPECT_LT(position().x, 1.7f) << c.height << " m, limit " << c.slope_limit;
        }
        EXPECT_TRUE(controller.is_grounded()) << c.height << " m, limit " << c.slope_limit;
        w.destroy(step.owner());
        w.step(frame);
    }
}

// Ramps steeper than the slope limit, walked into with move (no gravity) and simple_move: the
// controller stays at the ramp's foot, and simple_move keeps it on the floor there.
TEST_F(walking_scene, a_ramp_steeper_than_the_slope_limit_stops_move_and_simple_move) {
    struct ramp_case {
        float degrees, slope_limit;
    };
    const ramp_case cases[] = {{50, 45}, {5, 2}, {10, 2}};
    controller.set_step_offset(0.1f);
    for (const bool with_gravity : {false, true}) {
        for (const ramp_case c : cases) {
            auto& ramp = box(w, "ramp", {3, 0, 0}, {4, 0.2f, 4}, 15);
            ramp.owner().get_transform().set_local_euler_angles({0, 0, c.degrees});
            controller.set_slope_limit(c.slope_limit);
            body.get_transform().set_position({0, 0, 0});
            legs.velocity = glm::vec3(0.0f);
            w.step(frame);
            // Both ways ask for 0.02 m a turn, 3 m in all, which would pass the foot of each ramp
            // here if nothing stopped the body.
            for (int i = 0; i < 150; ++i) {
                if (with_gravity)
                    controller.simple_move({1, 0, 0});
                else
                    controller.move({0.02f, 0, 0});
                w.step(frame);
            }
            const auto label = ::testing::Message() << c.degrees << " degrees, limit " << c.slope_limit
                                                    << (with_gravity ? ", simple_move" : ", move");
            EXPECT_LT(position().y, 0.02f) << label;
            // The top face lies 0.1 m from the box's centre plane, so it crosses y = 0 at 0.1 /
            // sin(angle) before x = 3: about 2.87 at 50 degrees and 1.85 at 5.
            const float foot_of_ramp = 3.0f - 0.1f / std::sin(glm::radians(c.degrees));
            EXPECT_LT(position().x, foot_of_ramp) << label;
            if (with_gravity) {
                EXPECT_TRUE(controller.is_grounded()) << label;
            }
            w.destroy(ramp.owner());
            w.step(frame);
        }
    }
}

TEST_F(walking_scene, falls_with_gravity_off_an_edge_and_lands) {
    body.get_transform().set_position({0, 5, 0});
    w.step(frame);
    EXPECT_FALSE(controller.is_grounded());
    run(2.0f);
    EXPECT_TRUE(controller.is_grounded());
    EXPECT_NEAR(position().y, 0.0f, 0.05f);
}

TEST_F(walking_scene, a_disabled_controller_neither_moves_nor_blocks) {
    controller.set_enabled(false);
    legs.velocity = {1, 0, 0};
    run(1.0f);
    EXPECT_EQ(position(), glm::vec3(0.0f));
    EXPECT_FALSE(
        w.service<engine::physics_world>().raycast({-5, 1, 0}, {1, 0, 0}, 10, engine::layer_bit(13)));
    controller.set_enabled(true);
    // No step runs between enabling and this ray, so the collider must be back at once.
    EXPECT_TRUE(w.service<engine::physics_world>().raycast({-5, 1, 0}, {1, 0, 0}, 10, engine::layer_bit(13)));
}

TEST_F(walking_scene, collision_mask_chooses_what_blocks_it) {
    box(w, "curtain", {2, 1, 0}, {1, 2, 40}, 20);
    controller.set_collision_mask(~engine::layer_bit(20));
    legs.velocity = {2, 0, 0};
    run(2.0f);
    // 2 m/s for 2 s makes 4 m; a blocked body would have stopped near x = 1, in front of the
    // curtain.
    EXPECT_GT(position().x, 3.5f);
}

struct falling_scene : ::testing::Test {
    engine::world w;
    engine::box_collider& floor = box(w, "floor", {0, -0.5f, 0}, {40, 1, 40}, 15);
    engine::sphere_collider& ball = sphere(w, "ball", {0, 5, 0}, 0.5f, 0);
    engine::rigid_body& body = ball.owner().add_component<engine::rigid_body>();
};

TEST_F(falling_scene, a_body_falls_with_gravity_and_comes_to_rest_on_the_floor) {
    w.step(frame);
    EXPECT_LT(ball.owner().get_transform().position().y, 5.0f);
    for (int i = 0; i < 150; ++i) w.step(frame);
    EXPECT_NEAR(ball.owner().get_transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.velocity().y, 0.0f, 0.2f);
}

TEST_F(falling_scene, a_one_time_force_acts_for_one_step_only) {
    body.set_use_gravity(false);
    body.set_mass(2.0f);
    body.add_force({100, 0, 0});  // continuous force for one step: 100 / 2 * 0.02 = 1 m/s
    w.step(frame);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
    w.step(frame);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
    // A velocity change ignores mass: 3 stays 3 m/s although the mass is 2.
    body.add_force({0, 0, 3}, engine::force_mode::velocity_change);
    w.step(frame);
    EXPECT_NEAR(body.velocity().z, 3.0f, 1e-4f);
    // The 1 m/s from the first force covers all three steps, the one it was applied in included: 3
    // * 0.02 * 1 = 0.06 m.
    EXPECT_NEAR(ball.owner().get_transform().position().x, 0.06f, 1e-3f);
}

TEST_F(falling_scene, a_kinematic_body_is_moved_only_by_code) {
    body.set_kinematic(true);
    // Gravity is left on, so without the kinematic flag ten steps would lower the ball; the
    // comparison below is exact because the position must not change at all.
    for (int i = 0; i < 10; ++i) w.step(frame);
    EXPECT_EQ(ball.owner().get_transform().position(), glm::vec3(0, 5, 0));
}

}  // namespace

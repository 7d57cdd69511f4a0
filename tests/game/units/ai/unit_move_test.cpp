// The movement motor on the arena: knock-backs, walking and turning under bind and stun, and the
// ground snap over the step and the ramps.
#include <gtest/gtest.h>

#include <cmath>

#include "game/units/ai_fixture.h"

namespace {

using ai_test::ai_world;
using unit_move_test = ai_world;

// Spawns units on the arena, feeds their motor directions, speeds and blasts, and compares
// positions before and after it steps. Tests call the motor's move themselves and then advance the
// world, so a displacement can be measured apart from the rest of the frame. The walking helper at
// the end does the same over many frames and returns the path for the height checks on the ramps
// and the step.
constexpr float dt = 1.0f / 60;

TEST_F(unit_move_test, a_knock_back_of_ten_lasts_36_frames_and_nothing_else_moves_the_unit_meanwhile) {
    auto& u = spawn(ai_test::dummy_id, {0, 0, -14});
    auto& m = motor(u);
    m.m_speed = 4.0f;
    m.blast({10, 0, 0});
    int frames_moving = 0;
    // The loop stops on an exact zero, so the motor has to end a blast by clearing it, not by
    // letting it fade towards zero. The cap of 60 keeps a blast that never ends from hanging the
    // test.
    for (int i = 0; i < 60 && m.m_blast != glm::vec3(0.0f); ++i) {
        m.set_move_dir({0, 0, 1});  // walking is ignored while knocked back
        const glm::vec3 before = u.position();
        m.move();
        const glm::vec3 step = u.position() - before;
        EXPECT_NEAR(step.z, 0.0f, 1e-4f) << "frame " << i;
        EXPECT_GT(step.x, 0.0f);
        ++frames_moving;
        frame();
    }
    EXPECT_EQ(frames_moving, 36);
    EXPECT_EQ(m.m_blast, glm::vec3(0.0f));
}

TEST_F(unit_move_test, a_knock_back_needs_the_gate_and_asking_for_it_runs_no_frame_step) {
    auto& u = spawn(ai_test::soldier_id, {0, 0, -14});
    auto& m = motor(u);
    auto& control = ai(u);
    control.set_stun_time(1.0f);
    m.blast({5, 0, 0});
    EXPECT_EQ(m.m_blast, glm::vec3(0.0f)) << "stunned";
    EXPECT_FLOAT_EQ(control.m_stun_time, 1.0f) << "no stun countdown from asking";

    control.m_stun_time = 0.0f;
    u.m_activate = false;
    m.blast({5, 0, 0});
    EXPECT_EQ(m.m_blast, glm::vec3(0.0f)) << "inactive";

    u.m_activate = true;
    const glm::vec3 before = u.position();
    // The ratio scales the incoming blast: 4 along x times 0.5 is stored as 2.
    m.m_blast_ratio = 0.5f;
    m.blast({4, 0, 0});
    EXPECT_EQ(m.m_blast, glm::vec3(2, 0, 0));
    EXPECT_EQ(u.position(), before) << "the motor did not step";

    auto& plain = spawn(ai_test::dummy_id, {4, 0, -14});  // no controller: always applies
    motor(plain).blast({1, 0, 0});
    EXPECT_EQ(motor(plain).m_blast, glm::vec3(1, 0, 0));
}

TEST_F(unit_move_test, a_bound_unit_turns_without_walking_and_a_stunned_one_does_neither) {
    // One case: the buffer to add, with 0 meaning none, and whether the unit should still walk and
    // turn.
    struct row {
        std::int32_t buff;
        bool walks, turns;
    };
    for (const row r : {row{0, true, true}, row{ai_test::bind_buff, false, true}, row{ai_test::stun_buff, false, false}}) {
        auto& u = spawn(ai_test::dummy_id, {-4, 0, -14});
        if (r.buff) u.m_data->add_buffer(&u, r.buff, 0);
        auto& m = motor(u);
        m.m_speed = 3.0f;
        m.set_move_dir({1, 0, 0});
        m.set_rotation(glm::vec3(1, 0, 0), false);
        const glm::vec3 before = u.position();
        for (int i = 0; i < 20; ++i) {
            m.move_update();
            frame();
        }
        // At 3 m/s, 20 frames of 1/60 s cover about 1 m, so half a metre separates walking from
        // standing still.
        EXPECT_EQ(u.position().x - before.x > 0.5f, r.walks) << "buffer " << r.buff;
        EXPECT_EQ(u.get_transform().forward().x > 0.5f, r.turns) << "buffer " << r.buff;
        // Every row spawns at the same point, so the unit must go before the next one arrives.
        w.destroy(u.owner());
    }
}

TEST_F(unit_move_test, a_short_direction_keeps_the_facing_and_now_applies_it_at_once) {
    auto& u = spawn(ai_test::dummy_id, {0, 0, -14});
    auto& m = motor(u);
    m.set_rotation(glm::vec3(0, 0, -1), true);
    frame();
    EXPECT_NEAR(u.get_transform().forward().z, -1.0f, 1e-4f);
    // The vector is only 0.005 long, too short to give a heading. The request to turn at once is
    // still recorded, while the facing stays at -z.
    m.set_rotation(glm::vec3(0.005f, 0, 0), true);
    EXPECT_TRUE(m.m_rot_now);
    frame();
    EXPECT_NEAR(u.get_transform().forward().z, -1.0f, 1e-4f);
}

TEST_F(unit_move_test, turrets_and_drones_are_never_walked) {
    for (std::int32_t id : {ai_test::turret_id, ai_test::drone_id}) {
        auto& u = spawn(id, {0, 0, -14});
        auto& m = motor(u);
        m.set_move_dir({1, 0, 0});
        // Walking and a blast are both requested, and the position must still be exactly equal
        // after ten steps.
        m.blast({5, 0, 0});
        const glm::vec3 before = u.position();
        for (int i = 0; i < 10; ++i) m.move();
        EXPECT_EQ(u.position(), before) << id;
        w.destroy(u.owner());
    }
}

// Walks the unit at 3 m/s along +x for the frames, snapping as the motor does; heights seen.
std::vector<glm::vec3> walk_x(engine::world& world, game::unit_ex& u, float dir, int frames) {
    auto& m = *u.owner().get_component<game::unit_move>();
    m.m_speed = 3.0f;
    m.set_move_dir({dir, 0, 0});
    std::vector<glm::vec3> seen;
    for (int i = 0; i < frames; ++i) {
        m.move();
        // Recorded after the motor's move and before the world steps, so the heights are those the
        // snap itself produced.
        seen.push_back(u.position());
        world.step(dt);
    }
    return seen;
}

TEST_F(unit_move_test, the_snap_keeps_a_walker_on_a_walkable_ramp_and_off_a_high_step_or_steep_ramp) {
    // The walkable ramp rises 15 degrees from x = 9.1 to 14.9 at z = -10; the steep one 50
    // degrees from x = 10.7 at z = 10; the step is 0.5 m high over x in [-14, -10] at z = -10.
    const float tan15 = std::tan(glm::radians(15.0f));
    auto& climber = spawn(ai_test::dummy_id, {7, 0, -10});
    climber.m_unit_controller->set_slope_limit(30.0f);
    climber.m_unit_controller->set_step_offset(0.3f);
    // 190 frames at 0.05 m each make 9.5 m, taking the climber from x = 7 to about 16.5, beyond
    // the ramp's top.
    for (const glm::vec3 p : walk_x(w, climber, 1.0f, 190)) {
        // The ends of the ramp are left out, where the ground changes slope. In between, x = 12
        // should give 2.9 * tan 15, about 0.78 m.
        if (p.x < 9.5f || p.x > 14.5f) continue;
        EXPECT_NEAR(p.y, (p.x - 9.1f) * tan15, 0.06f) << "up at x " << p.x;
    }
    EXPECT_GT(climber.position().y, 1.4f) << "on the ledge";
    for (const glm::vec3 p : walk_x(w, climber, -1.0f, 190)) {
        if (p.x < 9.5f || p.x > 14.5f) continue;
        EXPECT_NEAR(p.y, (p.x - 9.1f) * tan15, 0.06f) << "down at x " << p.x;
    }
    EXPECT_NEAR(climber.position().y, 0.0f, 0.01f);

    // The limits set above belong to the climber's controller alone; this unit and the next keep
    // their own. Unhindered, 90 frames would carry this one 4.5 m to x = 12.5, well up the ramp,
    // so stopping before 10.8 shows that it was held.
    auto& steep = spawn(ai_test::dummy_id, {8, 0, 10});
    walk_x(w, steep, 1.0f, 90);
    EXPECT_LT(steep.position().y, 0.05f);
    EXPECT_LT(steep.position().x, 10.8f);

    // The same 4.5 m would end at x = -11.5, on top of the step, so it must stay short of the edge
    // at -10.
    auto& stepper = spawn(ai_test::dummy_id, {-7, 0, -10});
    walk_x(w, stepper, -1.0f, 90);
    EXPECT_LT(stepper.position().y, 0.05f);
    EXPECT_GT(stepper.position().x, -10.0f);
}

}  // namespace

/*
 * Checks Catmull-Rom paths and the tweens that move objects, on a clock stepped by hand. The path
 * cases build curves directly and read back their length and points. The movement cases share a
 * fixture: each starts a tween, runs a known number of equal steps, then compares the object's
 * position and a completion counter. Starting a tween changes nothing by itself; values and
 * completions arrive only with a clock step, and several cases depend on that. The closing cases
 * cover plain value tweens and the sine easing curves alone.
 */
#include "engine/tween/move_tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/catmull_rom_path.h"

namespace {

// A step that adds up exactly in binary, so "done at 0.5 s" means the eighth step.
constexpr float dt = 0.0625f;

// Compared axis by axis, so a failure names the coordinate that is off. Callers pass a wider
// tolerance where the position comes from the measured length of a path.
void expect_near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(catmull_rom_path, walks_evenly_spaced_points_on_a_line_at_an_even_speed) {
    const engine::catmull_rom_path path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 10);
    EXPECT_NEAR(path.length(), 3.0f, 1e-4f);
    // The fraction is of the length, not of the point index: 0.25 of 3 m is x = 0.75.
    for (float f : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) expect_near(path.point_at(f), {3 * f, 0, 0}, 2e-3f);
}

TEST(catmull_rom_path, passes_through_its_middle_point_and_ends_on_its_points) {
    // Symmetric about x = 1, so half of the length along is the middle point.
    const engine::catmull_rom_path path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 10);
    expect_near(path.point_at(0.0f), {0, 0, 0});
    expect_near(path.point_at(0.5f), {1, 1, 0}, 1e-3f);
    expect_near(path.point_at(1.0f), {2, 0, 0});
    // It is a curve, not the two straight legs: it leaves along the first leg and arrives
    // level at the top, so in between it runs above the first leg.
    const glm::vec3 quarter = path.point_at(0.25f);
    EXPECT_GT(quarter.y, quarter.x + 0.01f);
}

TEST(catmull_rom_path, a_single_point_or_repeated_points_have_no_length) {
    const engine::catmull_rom_path single({{4, 5, 6}}, 10);
    // With no length there is no distance to divide by, so the path has to hand back its point.
    // Exact comparison also fails on a NaN.
    EXPECT_EQ(single.length(), 0.0f);
    EXPECT_EQ(single.point_at(0.5f), glm::vec3(4, 5, 6));
    const engine::catmull_rom_path same({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 10);
    EXPECT_EQ(same.length(), 0.0f);
    EXPECT_EQ(same.point_at(0.3f), glm::vec3(1, 1, 1));
}

TEST(catmull_rom_path, a_finer_resolution_measures_a_curve_closer_to_its_true_length) {
    const std::vector<glm::vec3> arc{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    const float coarse = engine::catmull_rom_path(arc, 1).length();
    const float fine = engine::catmull_rom_path(arc, 10).length();
    const float finest = engine::catmull_rom_path(arc, 200).length();
    // Measuring a curve by straight pieces cuts its corners, so fewer pieces give a shorter
    // length. Ten per segment already come within 2% of two hundred.
    EXPECT_LT(coarse, fine);
    EXPECT_LT(fine, finest);
    EXPECT_NEAR(fine, finest, 0.02f * finest);
}

struct moving_an_object : ::testing::Test {
    // Declared before the object, since members are built in order and `o` is created in this
    // world.
    engine::world w;
    engine::tween_clock clock;
    engine::object& o = w.create_object("mover");
    int completions = 0;
    // The callback holds a pointer to the fixture, so it may only go to tweens on a clock that
    // does not outlive it, as the member clock does not.
    std::function<void()> count() {
        return [this] { ++completions; };
    }
    void run(int steps) {
        // Both of the clock's times get the same value, so no case depends on which of them a
        // tween follows.
        for (int i = 0; i < steps; ++i) clock.step(dt, dt);
    }
    glm::vec3 position() const { return o.get_transform().position(); }
};

TEST_F(moving_an_object, path_move_takes_length_over_speed_and_completes_once_at_the_end) {
    // 3 m at 6 m/s: 0.5 s, the eighth step.
    clock.path_move(o, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 6.0f, 10).on_complete(count());
    run(4);
    // Four steps are 0.25 s, and 0.25 * 6 is 1.5 m.
    expect_near(position(), {1.5f, 0, 0}, 2e-3f);
    // Seven steps in all, 0.4375 s: one step short of the end, so completion must not have been
    // reported.
    run(3);
    EXPECT_EQ(completions, 0);
    run(1);
    EXPECT_EQ(completions, 1);
    // Exact on purpose: the end is the last point itself, not a position worked out from the
    // length.
    EXPECT_EQ(position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(clock.active_count(), 0u);
    // Further steps must not report again, as the finished tween has left the clock.
    run(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(moving_an_object, path_move_eased_in_with_a_sine_starts_slow) {
    clock.path_move(o, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, 6.0f, 10)
        .set_ease(engine::ease::in_sine);
    run(4);  // half the time: 1 - cos(45 degrees) of the way
    // About 0.88 m, where an even speed would have reached 1.5 m.
    expect_near(position(), {3.0f * (1.0f - std::sqrt(0.5f)), 0, 0}, 3e-3f);
}

TEST_F(moving_an_object, path_move_places_the_object_on_the_first_point_at_the_first_step) {
    o.get_transform().set_position({9, 9, 9});
    clock.path_move(o, {{0, 0, 0}, {0, 0, 10}}, 1.0f, 10);
    // The call leaves the object where it was; the jump to the path belongs to the first step.
    EXPECT_EQ(position(), glm::vec3(9, 9, 9));
    run(1);
    // One step at 1 m/s is 0.0625 m along z from the first point, with nothing left of (9, 9, 9).
    expect_near(position(), {0, 0, dt}, 0.02f);
}

TEST_F(moving_an_object, path_move_faces_along_the_path_when_oriented) {
    // Rising straight up first (as a missile leaving its launcher), then over the top and down.
    clock.path_move(o, {{0, 0, 0}, {0, 2, 0}, {2, 3, 0}, {4, 0, 0}}, 4.0f, 10).orient_to_path(0.01f);
    run(1);
    // A dot product of 0.9 allows about 26 degrees off straight up, since the curve may already be
    // bending after one step.
    EXPECT_GT(glm::dot(o.get_transform().forward(), glm::vec3(0, 1, 0)), 0.9f);
    // The cap of 200 steps, 12.5 s, keeps the test from hanging should the tween never finish.
    for (int i = 0; i < 200 && clock.active_count() > 0; ++i) {
        const glm::vec3 before = position();
        run(1);
        const glm::vec3 moved = position() - before;
        // A tiny move has no reliable direction, and normalizing a zero one gives NaN. The step
        // that ends the tween is left out too; the checks after the loop cover the arrival.
        if (clock.active_count() > 0 && glm::length(moved) > 1e-3f) {
            EXPECT_GT(glm::dot(o.get_transform().forward(), glm::normalize(moved)), 0.95f);
        }
    }
    // It arrives heading down towards the last point, and keeps that facing there.
    EXPECT_EQ(position(), glm::vec3(4, 0, 0));
    // The last leg runs from (2, 3) to (4, 0), a direction with y near -0.83, so -0.5 leaves room
    // for the curve.
    EXPECT_LT(o.get_transform().forward().y, -0.5f);
}

TEST_F(moving_an_object, path_move_without_orientation_leaves_the_rotation) {
    const glm::quat turned = glm::angleAxis(1.0f, glm::vec3(0, 1, 0));
    o.get_transform().set_rotation(turned);
    clock.path_move(o, {{0, 0, 0}, {0, 2, 0}, {2, 3, 0}}, 4.0f, 10);
    run(3);
    // Compared exactly: without orient_to_path the rotation is not written at all.
    EXPECT_EQ(o.get_transform().rotation(), turned);
}

TEST_F(moving_an_object, zero_length_moves_complete_at_the_next_step_not_inside_the_call) {
    o.get_transform().set_position({1, 2, 3});
    // No length over any speed is no time, so this one is due at the first step.
    clock.path_move(o, {{1, 2, 3}, {1, 2, 3}}, 10.0f, 10).on_complete(count());
    clock.move(o, {1, 2, 3}, 1.0f).on_complete(count());  // already there: still takes its second
    clock.move(o, {5, 5, 5}, 0.0f).on_complete(count());
    EXPECT_EQ(completions, 0);
    run(1);
    // The path and the zero-second move are done; the one-second move has fifteen steps to go.
    EXPECT_EQ(completions, 2);
    // The one-second move is still active with (1, 2, 3) as its target, so the move started last
    // must have the last word.
    EXPECT_EQ(position(), glm::vec3(5, 5, 5));
}

TEST_F(moving_an_object, refused_path_moves_are_logged_and_complete_without_moving) {
    struct refused {
        std::vector<glm::vec3> points;
        float speed;
        int resolution;
        const char* logged;
    };
    const std::vector<glm::vec3> line{{0, 0, 0}, {5, 0, 0}};
    const refused cases[] = {
        {{}, 10.0f, 10, "no points"},
        {line, 0.0f, 10, "speed"},
        {line, -2.0f, 10, "speed"},
        {line, std::numeric_limits<float>::quiet_NaN(), 10, "speed"},
        {line, std::numeric_limits<float>::infinity(), 10, "speed"},
        {line, 10.0f, 0, "resolution"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message from an earlier one cannot satisfy this one.
        engine::log::capture log;
        // Off the line the points describe, so even a single step along it would show.
        o.get_transform().set_position({7, 0, 7});
        completions = 0;
        clock.path_move(o, c.points, c.speed, c.resolution).on_complete(count());
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        // The message has to name the object, so the faulty call can be found from the log.
        EXPECT_TRUE(log.contains("mover")) << c.logged;
        run(1);
        // A refused move still completes, so whatever waits on it goes on.
        EXPECT_EQ(completions, 1) << c.logged;
        EXPECT_EQ(position(), glm::vec3(7, 0, 7)) << c.logged;
    }
}

TEST_F(moving_an_object, straight_move_eased_in_and_out_with_a_sine) {
    // 4 m over 1 s: a quarter of the time is (1 - cos 45 degrees) / 2 of the way, half the time
    // is half the way.
    clock.move(o, {4, 0, 0}, 1.0f).set_ease(engine::ease::in_out_sine).on_complete(count());
    run(4);
    // 2 * (1 - 0.7071) is about 0.59 m.
    expect_near(position(), {2.0f * (1.0f - std::sqrt(0.5f)), 0, 0});
    run(4);
    expect_near(position(), {2, 0, 0});
    // Fifteen steps so far, 0.9375 s; the sixteenth reaches the full second.
    run(7);
    EXPECT_EQ(completions, 0);
    run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(position(), glm::vec3(4, 0, 0));
}

TEST_F(moving_an_object, straight_move_runs_in_world_space_under_a_moved_parent) {
    engine::object& parent = w.create_object("parent");
    parent.get_transform().set_position({10, 0, 0});
    engine::object& child = parent.create_child("child");
    clock.move(child, {10, 0, 4}, 0.5f);
    run(8);
    EXPECT_EQ(child.get_transform().position(), glm::vec3(10, 0, 4));
    // The target is a world position: under a parent at x = 10 it becomes (0, 0, 4) locally. Read
    // as a local target it would have put the child at x = 20.
    EXPECT_EQ(child.get_transform().local_position(), glm::vec3(0, 0, 4));
}

TEST_F(moving_an_object, a_move_whose_object_is_destroyed_ends_without_completing) {
    engine::object& other = w.create_object("other");
    clock.move(o, {4, 0, 0}, 1.0f).on_complete(count());
    clock.path_move(other, {{0, 0, 0}, {5, 0, 0}}, 1.0f, 10).on_complete(count());
    run(2);
    w.destroy(o);
    w.destroy(other);
    w.step(dt);  // the destroys land at the end of the frame
    // 1.25 s, long enough for the one-second move to have completed had it lived on. The path move
    // would need 5 s, so for that one the empty clock is the proof.
    run(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(clock.active_count(), 0u);
}

TEST(tween_clock, a_tween_started_by_a_completion_begins_at_the_next_step) {
    engine::tween_clock clock;
    std::vector<float> seen;
    clock.to(0, 1, 0.0f, [&](float v) { seen.push_back(v); }).on_complete([&] {
        clock.to(10, 20, 1.0f, [&](float v) { seen.push_back(v); });
    });
    clock.step(0.5f, 0.5f);
    // The zero-second tween goes straight to its end value, 1. Had the new tween joined the same
    // step, 15 would be here as well.
    EXPECT_EQ(seen, std::vector<float>({1.0f}));
    clock.step(0.5f, 0.5f);
    // Half of its one second takes 10 to 20 as far as 15, and the other half keeps it active.
    EXPECT_EQ(seen, std::vector<float>({1.0f, 15.0f}));
    EXPECT_EQ(clock.active_count(), 1u);
}

TEST(tween_clock, a_duration_that_is_not_finite_is_logged_and_ends_at_the_next_step) {
    engine::log::capture log;
    engine::tween_clock clock;
    float value = 0;
    clock.to(0, 3, std::numeric_limits<float>::infinity(), [&](float v) { value = v; });
    EXPECT_TRUE(log.contains("not a finite number of seconds"));
    clock.step(0.1f, 0.1f);
    // The tween is not dropped: it acts like one with no duration and delivers its end value.
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(clock.active_count(), 0u);
}

TEST(ease, sine_curves_start_end_and_meet_their_midpoints) {
    struct point {
        engine::ease e;
        float t, expected;
    };
    const point points[] = {
        {engine::ease::in_sine, 0.0f, 0.0f},
        {engine::ease::in_sine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {engine::ease::in_sine, 1.0f, 1.0f},
        {engine::ease::in_out_sine, 0.0f, 0.0f},
        {engine::ease::in_out_sine, 0.5f, 0.5f},
        {engine::ease::in_out_sine, 0.25f, 0.5f - 0.5f * std::sqrt(0.5f)},
        {engine::ease::in_out_sine, 1.0f, 1.0f},
    };
    // At t = 0.25 the in-out curve gives 0.5 - 0.5 * 0.7071, about 0.146; at 0.5 the in curve
    // gives about 0.293.
    for (const auto& p : points) EXPECT_NEAR(engine::apply_ease(p.e, p.t), p.expected, 1e-6f) << p.t;
}

}  // namespace

// Obstacles of the path graph: a still one refreshes it when it starts and is switched, a
// moving one when it moved or turned far enough, checked on real time.
#include <gtest/gtest.h>

#include "../../engine/path/path_scene.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/world/dynamic_obstacle.h"

namespace {

constexpr float frame = 1.0f / 60.0f;

// A path graph with a cube two units wide standing on the ground at the origin. After the
// constructor the mover has made its first check, so one update is already counted and its last
// seen box is (-1, 0, -1) to (1, 2, 1). The tests change something from there and look at what the
// next check sends.
struct obstacle_scene : path_test::path_scene {
    engine::path_finder& graph = finder();
    engine::object& boulder = w.create_object("boulder");
    engine::box_collider* body = nullptr;
    game::DynamicGridObstacle_ex* mover = nullptr;

    obstacle_scene() {
        // The object stays off while its parts are put together, so that the mover is enabled only
        // once its collider is sized and assigned to coll.
        boulder.set_active(false);
        boulder.set_layer(path_test::wall_layer);
        // At height 1 a box of side 2 spans 0 to 2 in y, which gives the corners the tests compare
        // against.
        boulder.get_transform().set_position({0.0f, 1.0f, 0.0f});
        body = &boulder.add_component<engine::box_collider>();
        body->set_size({2.0f, 2.0f, 2.0f});
        mover = &boulder.add_component<game::DynamicGridObstacle_ex>();
        mover->coll = body;
        boulder.set_active(true);
        steps(1);  // the first check sends the obstacle's first update
    }
    void steps(int n, float dt = frame) {
        for (int i = 0; i < n; ++i) w.step(dt);
    }
    // Updates asked for over the next check (0.2 s of real time and a frame).
    std::uint64_t updates_over_a_check() {
        // Taking the difference leaves out the update the constructor already caused.
        const std::uint64_t before = graph.updates_requested();
        // Twelve frames come to 0.2 s only up to rounding; the thirteenth, at about 0.217 s, takes
        // the time clearly past the interval.
        steps(13);
        return graph.updates_requested() - before;
    }
};

TEST(moving_obstacle, its_first_check_sends_one_update_over_its_box) {
    obstacle_scene s;
    EXPECT_EQ(s.graph.updates_requested(), 1u);
    EXPECT_EQ(s.graph.last_update_area().min, glm::vec3(-1.0f, 0.0f, -1.0f));
    EXPECT_EQ(s.graph.last_update_area().max, glm::vec3(1.0f, 2.0f, 1.0f));
    EXPECT_TRUE(s.mover->prevEnabled);
}

TEST(moving_obstacle, moves_and_turns_count_past_the_update_error) {
    struct move_case {
        const char* what;
        glm::vec3 by;
        float turn_degrees;
        std::uint64_t updates;
    };
    // A right angle about y leaves the axis-aligned box of a cube as it was, so the turn has to be
    // noticed by itself and not through the bounds. Half a unit and 0.05 degrees both stay within
    // the error and send nothing.
    for (const move_case c : {move_case{"half a unit", {0.5f, 0, 0}, 0, 0},
                              {"a unit and a half", {1.5f, 0, 0}, 0, 1},
                              {"a right angle", {0, 0, 0}, 90, 1},
                              {"a twentieth of a degree", {0, 0, 0}, 0.05f, 0}}) {
        SCOPED_TRACE(c.what);
        // Each case gets a new scene, so that small moves cannot add up from one case to the next.
        obstacle_scene s;
        s.boulder.get_transform().set_position(s.boulder.get_transform().position() + c.by);
        s.boulder.get_transform().set_euler_angles({0.0f, c.turn_degrees, 0.0f});
        EXPECT_EQ(s.updates_over_a_check(), c.updates);
    }
}

TEST(moving_obstacle, a_small_move_sends_the_merged_box_and_a_far_one_two_boxes) {
    struct overlap_case {
        glm::vec3 by;
        std::uint64_t updates;
        glm::vec3 last_min;
    };
    // Along x the merged box (3.5 x 2 x 2 = 14) is below the two (8 + 8); diagonally, the boxes
    // barely overlapping, it is not (3.9 x 2 x 3.9).
    for (const overlap_case c :
         {overlap_case{{1.5f, 0, 0}, 1, {-1.0f, 0.0f, -1.0f}}, {{1.9f, 0, 1.9f}, 2, {0.9f, 0.0f, 0.9f}}}) {
        // The z of the move is enough to tell the cases apart: 0 for the merged box, 1.9 for the
        // two boxes.
        SCOPED_TRACE(c.by.z);
        obstacle_scene s;
        s.boulder.get_transform().set_position(glm::vec3(0.0f, 1.0f, 0.0f) + c.by);
        EXPECT_EQ(s.updates_over_a_check(), c.updates);
        // For the merged box the lowest corner is still the old one, x = -1. With two boxes it is
        // 1.9 - 1 = 0.9, so the box at the new place is sent last.
        EXPECT_NEAR(glm::distance(s.graph.last_update_area().min, c.last_min), 0.0f, 1e-4f);
        // Whichever way the update was sent, the mover remembers the new box: its x starts at 1.5
        // - 1 = 0.5 or 1.9 - 1 = 0.9. The next move is measured from there.
        EXPECT_NEAR(s.mover->prevBounds.min.x, c.by.x - 1.0f, 1e-4f);
    }
}

TEST(moving_obstacle, checks_run_on_real_time_whatever_the_time_scale) {
    obstacle_scene s;
    // At this scale thirteen frames are only about 0.0002 s of game time, so a check timed by the
    // scaled clock would not come round.
    s.w.set_time_scale(0.001f);
    s.boulder.get_transform().set_position({1.5f, 1.0f, 0.0f});
    EXPECT_EQ(s.updates_over_a_check(), 1u);
}

TEST(moving_obstacle, a_check_waits_its_time) {
    obstacle_scene s;
    s.boulder.get_transform().set_position({1.5f, 1.0f, 0.0f});
    const std::uint64_t before = s.graph.updates_requested();
    // Six frames and then seven make up the same thirteen that updates_over_a_check steps through.
    s.steps(6);  // 0.1 s: too early
    EXPECT_EQ(s.graph.updates_requested(), before);
    s.steps(7);
    EXPECT_EQ(s.graph.updates_requested(), before + 1);
}

TEST(moving_obstacle, switching_its_collider_off_and_on_sends_an_update_each_time) {
    obstacle_scene s;
    // Nothing moves here; the change of the enabled state alone has to cause the update.
    // prevEnabled stores what was last seen, so the following check finds no difference and sends
    // nothing.
    s.body->set_enabled(false);
    EXPECT_EQ(s.updates_over_a_check(), 1u);
    EXPECT_FALSE(s.mover->prevEnabled);
    EXPECT_EQ(s.updates_over_a_check(), 0u);
    s.body->set_enabled(true);
    EXPECT_EQ(s.updates_over_a_check(), 1u);
}

TEST(moving_obstacle, disabling_it_sends_an_update_over_its_last_box) {
    obstacle_scene s;
    const std::uint64_t before = s.graph.updates_requested();
    // No frame is stepped before the count is read, so the update goes out from the disabling
    // itself and does not wait for the next check.
    s.mover->set_enabled(false);
    EXPECT_EQ(s.graph.updates_requested(), before + 1);
    EXPECT_EQ(s.graph.last_update_area().max, glm::vec3(1.0f, 2.0f, 1.0f));
    EXPECT_FALSE(s.mover->prevEnabled);
}

TEST(moving_obstacle, waits_while_the_graph_scans_and_takes_the_scan_as_seen) {
    obstacle_scene s;
    // The collider has to go off before the scan, because the scan takes in its state at that
    // moment.
    s.body->set_enabled(false);
    s.graph.scan();  // its hook reads the collider as off: nothing left to send
    EXPECT_FALSE(s.mover->prevEnabled);
    EXPECT_EQ(s.updates_over_a_check(), 0u);
}

TEST(moving_obstacle, a_removed_collider_is_logged_and_switches_it_off) {
    // The capture starts before the scene is made, so that it covers all the scene logs.
    engine::log::capture log;
    obstacle_scene s;
    s.w.destroy(*s.body);
    // Two frames are about 0.03 s, well short of the 0.2 s between checks, so the removal is
    // noticed without waiting for one.
    s.steps(2);
    EXPECT_TRUE(log.contains("DynamicGridObstacle_ex on boulder: its collider was removed"));
    EXPECT_FALSE(s.mover->enabled());
}

TEST(moving_obstacle, bounds_volume_is_the_absolute_product_of_the_sides) {
    EXPECT_EQ(game::DynamicGridObstacle_ex::BoundsVolume({{0, 0, 0}, {2, 3, 4}}), 24.0f);
    // The x side runs backwards, 0 - 2 = -2, so the plain product would be -24; the sign is
    // dropped.
    EXPECT_EQ(game::DynamicGridObstacle_ex::BoundsVolume({{2, 0, 0}, {0, 3, 4}}), 24.0f);
}

// A door with a thin leaf, left switched off by its constructor so that a test can turn it on
// itself and count updates from zero. With listed false the collider list holds one null entry,
// and the obstacle has to find the leaf on its own object.
struct door_scene : path_test::path_scene {
    engine::path_finder& graph = finder();
    engine::object& door = w.create_object("door");
    engine::box_collider* leaf = nullptr;
    game::dynamic_obstacle* obstacle = nullptr;

    explicit door_scene(bool listed) {
        door.set_active(false);
        door.get_transform().set_position({2.0f, 1.0f, 0.0f});
        leaf = &door.add_component<engine::box_collider>();
        leaf->set_size({1.0f, 2.0f, 0.2f});
        obstacle = &door.add_component<game::dynamic_obstacle>();
        if (listed)
            obstacle->m_colliders.emplace_back(leaf);
        else
            obstacle->m_colliders.emplace_back(nullptr);  // a missing entry
    }
};

TEST(still_obstacle, sends_its_grown_box_at_once_when_switched_and_a_tenth_of_a_second_after_it_starts) {
    // Both lists must lead to the same box and the same counts.
    for (const bool listed : {true, false}) {
        door_scene s(listed);
        s.door.set_active(true);  // enabled: at once
        EXPECT_EQ(s.graph.updates_requested(), 1u);
        const engine::bounds grown = s.graph.last_update_area();
        // The box grows by a fifth about its centre: 1 x 1.2 = 1.2 wide and 2 x 1.2 = 2.4 high,
        // with the centre still at x = 2.
        EXPECT_NEAR(grown.size().x, 1.2f, 1e-4f);
        EXPECT_NEAR(grown.size().y, 2.4f, 1e-4f);
        EXPECT_NEAR(grown.center().x, 2.0f, 1e-4f);
        s.w.step(frame);  // started: another after 0.1 s
        EXPECT_EQ(s.graph.updates_requested(), 2u);
        s.obstacle->set_enabled(false);
        EXPECT_EQ(s.graph.updates_requested(), 3u);
        // The list keeps its one entry, whether that is the leaf or the null.
        EXPECT_EQ(s.obstacle->m_colliders.size(), 1u);
    }
}

}  // namespace

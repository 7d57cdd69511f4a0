/*
 * Checks the physics world against small scenes whose geometry can be worked out by hand: spatial
 * queries, trigger callbacks, and collider fields set from a prefab or through the component
 * registry. No world is shared between tests, so settings and moves do not leak from one to the
 * next. Where a test moves a transform and then casts a ray through the world, it first calls
 * `step` or `sync_transforms` to carry the move over. The trigger tests attach components that
 * append a line of text per callback to a vector, then compare the whole vector, so the order and
 * number of events matter as much as their kind.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/prefab.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigid_body.h"

namespace {

using namespace physics_test;
using engine::layer_bit;
using engine::trigger_query;

// For results with an exact expected value; the sphere and box casts below allow a looser 1e-2.
constexpr float eps = 1e-3f;

// floor (layer 15) with its top at y = 0; a wall (layer 9) whose near face is at x = 4.5;
// a ball (layer 13) at z = 5; a trigger ball (layer 0) at z = -5; a capsule (layer 13) at x = -5.
struct query_scene : ::testing::Test {
    // Must stay the first member: the initialisers below create their objects in it, and members
    // are initialised in declaration order.
    engine::world w;
    engine::physics_world& physics = w.service<engine::physics_world>();
    engine::box_collider& floor = box(w, "floor", {0, -0.5f, 0}, {40, 1, 40}, 15);
    engine::box_collider& wall = box(w, "wall", {5, 2, 0}, {1, 4, 10}, 9);
    engine::sphere_collider& ball = sphere(w, "ball", {0, 1, 5}, 0.5f, 13);
    // The only trigger in the scene. It reaches from z = -6 to z = -4, which the ray and linecast
    // distances below rely on.
    engine::sphere_collider& zone = sphere(w, "zone", {0, 1, -5}, 1.0f, 0, true);
    // Left at its default shape, which the tests below take to be radius 0.5 and height 2: side at
    // x = -4.5, top at y = 2.
    engine::capsule_collider& pillar =
        placed(w, "pillar", {-5, 1, 0}, 13).add_component<engine::capsule_collider>();
};

TEST_F(query_scene, ray_reports_the_first_collider_with_point_normal_and_distance) {
    auto down = physics.raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->hit_collider, &floor);
    EXPECT_EQ(down->hit_object, &floor.owner());
    EXPECT_NEAR(down->point.y, 0.0f, eps);
    EXPECT_NEAR(down->normal.y, 1.0f, eps);
    EXPECT_NEAR(down->distance, 5.0f, eps);

    auto side = physics.raycast({0, 1, 0}, {2, 0, 0}, 100);  // direction need not be unit length
    ASSERT_TRUE(side);
    EXPECT_EQ(side->hit_collider, &wall);
    EXPECT_NEAR(side->point.x, 4.5f, eps);
    EXPECT_NEAR(side->normal.x, -1.0f, eps);
}

TEST_F(query_scene, a_colliders_world_bounds_follow_its_placement_and_are_empty_while_it_is_off) {
    struct bounds_case {
        const char* what;
        engine::collider* c;
        glm::vec3 min, max;
    };
    // A quarter turn about y swaps the wall's extents: its length of 10 now spans x = 0 to 10 and
    // its thickness of 1 spans z = -0.5 to 0.5. No step follows, so the bounds must come from the
    // current transform.
    wall.owner().get_transform().set_euler_angles({0, 90, 0});
    for (const bounds_case& b : {bounds_case{"turned wall", &wall, {0, 0, -0.5f}, {10, 4, 0.5f}},
                                 bounds_case{"ball", &ball, {-0.5f, 0.5f, 4.5f}, {0.5f, 1.5f, 5.5f}}}) {
        const engine::bounds got = b.c->world_bounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got.min[i], b.min[i], eps) << b.what << " " << i;
            EXPECT_NEAR(got.max[i], b.max[i], eps) << b.what << " " << i;
        }
    }
    // A disabled collider still gives bounds, but they shrink to a point at the object's position.
    // Code that merges bounds would therefore take in that point.
    ball.set_enabled(false);
    const engine::bounds off = ball.world_bounds();
    EXPECT_EQ(off.min, off.max);
    EXPECT_EQ(off.center(), glm::vec3(0, 1, 5));
}

TEST_F(query_scene, a_ray_against_one_collider_sees_only_that_one_whatever_its_layer_or_trigger) {
    // The ball stands in front of the wall along this ray.
    const glm::vec3 from{0, 1, 10}, down_the_z{0, 0, -1};
    const auto through_ball = wall.raycast(from, down_the_z, 100.0f);
    EXPECT_FALSE(through_ball.has_value());  // the wall is not on this line
    const auto on_ball = ball.raycast(from, down_the_z, 100.0f);
    ASSERT_TRUE(on_ball.has_value());
    // The ball's near side is at z = 5 + 0.5, so 10 - 5.5 = 4.5.
    EXPECT_NEAR(on_ball->distance, 4.5f, eps);
    EXPECT_EQ(on_ball->hit_collider, &ball);
    // The ball would block a ray cast through the world here; asked directly, the zone answers
    // with its near side at z = -4, 14 away.
    const auto on_zone = zone.raycast(from, down_the_z, 100.0f);  // past the ball, a trigger
    ASSERT_TRUE(on_zone.has_value());
    EXPECT_NEAR(on_zone->distance, 14.0f, eps);
    EXPECT_FALSE(zone.raycast(from, down_the_z, 10.0f).has_value());  // too short
    EXPECT_TRUE(floor.raycast({0, 5, 0}, {0, -1, 0}, 10.0f).has_value());
}

TEST_F(query_scene, ray_stops_at_its_length_and_skips_layers_outside_the_mask) {
    // The wall's face is 4.5 away, so these two lengths fall just short of it and just past it.
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {1, 0, 0}, 4.4f));
    EXPECT_TRUE(physics.raycast({0, 1, 0}, {1, 0, 0}, 4.6f));
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {1, 0, 0}, 100, ~layer_bit(9)));
    // Starts above the wall, whose top is at y = 4. The mask lets the ray pass through the wall to
    // the floor beneath.
    auto ground_only = physics.raycast({5, 10, 0}, {0, -1, 0}, 20, layer_bit(15));
    ASSERT_TRUE(ground_only);
    EXPECT_EQ(ground_only->hit_collider, &floor);
}

TEST_F(query_scene, ray_starting_inside_a_collider_does_not_hit_it) {
    // Starts at the ball's centre and leaves through its far side. The mask also admits the
    // pillar, but that is not on this line.
    auto out = physics.raycast({0, 1, 5}, {0, 0, 1}, 10, layer_bit(13));
    EXPECT_FALSE(out);
}

TEST_F(query_scene, ray_all_lists_each_collider_crossed_nearest_first) {
    // At y = 1 and z = 0 the line clears the floor, ball and zone. It meets the pillar at x = -5.5
    // and the wall at x = 4.5, so the distances are 4.5 and 14.5.
    auto hits = physics.raycast_all({-10, 1, 0}, {1, 0, 0}, 30);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].hit_collider, &pillar);
    EXPECT_EQ(hits[1].hit_collider, &wall);
    EXPECT_LT(hits[0].distance, hits[1].distance);
}

TEST_F(query_scene, triggers_are_hit_by_the_global_setting_or_the_query_choice) {
    // These are two end points, not a start and a direction. The segment crosses the zone between
    // z = -4 and z = -6 and meets nothing else.
    const glm::vec3 from{0, 1, 0}, to{0, 1, -10};
    EXPECT_EQ(physics.linecast(from, to)->hit_collider, &zone);  // global default: hit triggers
    EXPECT_FALSE(physics.linecast(from, to, engine::default_raycast_layers, trigger_query::ignore));
    // Changes the default for this world only; a query that names its own choice, as the last one
    // does, overrides it.
    physics.set_queries_hit_triggers(false);
    EXPECT_FALSE(physics.linecast(from, to));
    EXPECT_EQ(
        physics.linecast(from, to, engine::default_raycast_layers, trigger_query::collide)->hit_collider,
        &zone);
}

TEST_F(query_scene, plain_casts_skip_the_ignore_raycast_layer) {
    // The default mask leaves this layer out, so the wall is found only when the caller passes
    // `all_layers`.
    wall.owner().set_layer(engine::ignore_raycast_layer);
    EXPECT_FALSE(physics.linecast({0, 1, 0}, {10, 1, 0}));
    EXPECT_TRUE(physics.linecast({0, 1, 0}, {10, 1, 0}, engine::all_layers));
}

TEST_F(query_scene, sphere_and_box_casts_stop_where_the_swept_shape_first_touches) {
    auto s = physics.sphere_cast({0, 1, 0}, 0.5f, {1, 0, 0}, 100);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->hit_collider, &wall);
    // Distance is how far the sphere's centre travels, 4.5 - 0.5 = 4, while the point lies on the
    // wall's surface.
    EXPECT_NEAR(s->distance, 4.0f, 1e-2f);
    EXPECT_NEAR(s->point.x, 4.5f, 1e-2f);

    // The vector holds half extents, so the box's leading face starts 0.25 ahead of its centre.
    // The ball's near side is at z = 4.5, which leaves 4.25 to travel.
    auto b = physics.box_cast({0, 1, 0}, glm::vec3(0.25f), {0, 0, 1}, 100);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->hit_collider, &ball);
    EXPECT_NEAR(b->distance, 4.25f, 1e-2f);

    // Going up by 1 from y = 1 takes the box's top to 2.25 and meets nothing, though the mask
    // admits the floor, wall, ball and pillar.
    EXPECT_FALSE(physics.box_cast({0, 1, 0}, glm::vec3(0.25f), {0, 1, 0}, 1, glm::quat(1, 0, 0, 0),
                                  layer_bit(9) | layer_bit(13) | layer_bit(15)));
}

TEST_F(query_scene, sweeps_ignore_what_they_start_in_and_report_all_hits_in_order) {
    // Starting inside the floor (it touches y = 0 with radius 0.5), the sweep still finds the wall.
    auto s = physics.sphere_cast({0, 0.25f, 0}, 0.5f, {1, 0, 0}, 100, ~layer_bit(0));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->hit_collider, &wall);
    // At radius 0.25 the sphere's lowest point is y = 0.75, so the floor stays out of the list.
    // The pillar is met after 4.25 and the wall after 14.25.
    auto all = physics.sphere_cast_all({-10, 1, 0}, 0.25f, {1, 0, 0}, 30);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].hit_collider, &pillar);
    EXPECT_EQ(all[1].hit_collider, &wall);
}

TEST_F(query_scene, zero_length_sphere_cast_reports_the_overlaps_at_its_start) {
    // The sphere reaches back to z = 5.35, inside the ball, which ends at z = 5.5. A sweep with
    // some length ignores what it starts in; with length zero the call acts as an overlap test
    // instead.
    auto all = physics.sphere_cast_all({0, 1, 5.6f}, 0.25f, {0, 0, 1}, 0, layer_bit(13));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].hit_collider, &ball);
}

TEST_F(query_scene, overlaps_list_touching_colliders_within_mask_and_trigger_choice) {
    // The ball's far side is at z = 5.5. This sphere reaches back to 5.45 and touches it; the one
    // at 5.7 below reaches only 5.6.
    EXPECT_EQ(physics.overlap_sphere({0, 1, 5.55f}, 0.1f), std::vector<engine::collider*>{&ball});
    EXPECT_TRUE(physics.overlap_sphere({0, 1, 5.55f}, 0.1f, ~layer_bit(13)).empty());
    EXPECT_TRUE(physics.overlap_sphere({0, 1, 5.7f}, 0.1f).empty());

    // With half extents of 0.6 the box spans x = 3.4 to 4.6, just into the wall, and y = 0.4 to
    // 1.6, clear of the floor.
    auto near_wall = physics.overlap_box({4, 1, 0}, glm::vec3(0.6f));
    ASSERT_EQ(near_wall.size(), 1u);
    EXPECT_EQ(near_wall[0], &wall);
    // Lowered so that its underside is at y = -0.3, the same box now dips into the floor.
    EXPECT_TRUE(physics.check_box({4, 0.3f, 0}, glm::vec3(0.6f), glm::quat(1, 0, 0, 0), layer_bit(15)));
    EXPECT_FALSE(physics.check_box({4, 0.3f, 0}, glm::vec3(0.6f), glm::quat(1, 0, 0, 0), layer_bit(13)));

    EXPECT_TRUE(physics.check_sphere({0, 1, -5}, 0.1f));
    // The zone is the only collider there, so ignoring triggers leaves nothing to find.
    EXPECT_FALSE(physics.check_sphere({0, 1, -5}, 0.1f, engine::all_layers, trigger_query::ignore));
}

TEST_F(query_scene, closest_point_lies_on_the_collider_or_is_the_point_inside) {
    struct point_case {
        engine::collider* c;
        glm::vec3 from, expected;
    };
    // A point inside comes back unchanged, as in the second case. A point beyond several faces is
    // clamped on each axis: from {0, 10, 10} the result is the wall's corner at {4.5, 4, 5}.
    const std::vector<point_case> cases{
        {&wall, {0, 1, 0}, {4.5f, 1, 0}},   {&wall, {5, 1, 0}, {5, 1, 0}},
        {&wall, {0, 10, 10}, {4.5f, 4, 5}}, {&ball, {0, 1, 0}, {0, 1, 4.5f}},
        {&pillar, {-5, 10, 0}, {-5, 2, 0}}, {&pillar, {0, 1, 0}, {-4.5f, 1, 0}},
    };
    for (const auto& c : cases) {
        const glm::vec3 p = c.c->closest_point(c.from);
        EXPECT_NEAR(glm::distance(p, c.expected), 0.0f, eps) << c.c->owner().name();
    }
}

TEST_F(query_scene, colliders_follow_their_objects_moved_rotated_and_scaled) {
    wall.owner().get_transform().set_position({10, 2, 0});
    w.step(0.02f);
    // The centre is at x = 10 and half the thickness is 0.5, so the face is at 9.5.
    EXPECT_NEAR(physics.raycast({0, 1, 0}, {1, 0, 0}, 100)->point.x, 9.5f, eps);
    // The thickness becomes 3, so the near face moves out to 10 - 1.5 = 8.5. `sync_transforms`
    // carries this over without running a step.
    wall.owner().get_transform().set_local_scale({3, 1, 1});
    physics.sync_transforms();
    EXPECT_NEAR(physics.raycast({0, 1, 0}, {1, 0, 0}, 100)->point.x, 8.5f, eps);
    wall.owner().get_transform().set_local_euler_angles({0, 90, 0});
    physics.sync_transforms();  // now 10 long along x, 3 deep along z
    EXPECT_NEAR(physics.raycast({0, 1, 0}, {1, 0, 0}, 100)->point.x, 5.0f, eps);
}

TEST_F(query_scene, colliders_below_a_moved_turned_or_changed_parent_follow_it) {
    // Placed at z = 20, away from the fixture's own colliders. Only the hand has a collider, so a
    // move of `rig` or `arm` must travel down the hierarchy to reach it.
    auto& rig = placed(w, "rig", {0, 0, 20});
    auto& arm = rig.create_child("arm");
    arm.get_transform().set_local_position({0, 1, 0});
    auto& hand = arm.create_child("hand");
    hand.get_transform().set_local_position({2, 0, 0});
    hand.set_layer(20);
    hand.add_component<engine::sphere_collider>().set_radius(0.5f);
    const engine::layer_mask hands = layer_bit(20);
    // The ray meets the sphere's near side, so adding the radius gives the centre. A miss gives
    // -100, which fails the comparison instead of reading an empty result.
    auto hand_x = [&] {
        auto hit = physics.raycast({-10, 1, 20}, {1, 0, 0}, 40, hands);
        return hit ? hit->point.x + 0.5f : -100.0f;
    };
    w.step(0.02f);
    EXPECT_NEAR(hand_x(), 2.0f, eps);
    rig.get_transform().set_position({3, 0, 20});  // the grandparent moves
    w.step(0.02f);
    EXPECT_NEAR(hand_x(), 5.0f, eps);
    // The hand's local offset of 2 along x now points the other way: 3 - 2 = 1.
    arm.get_transform().set_local_euler_angles({0, 180, 0});  // the parent turns
    w.step(0.02f);
    EXPECT_NEAR(hand_x(), 1.0f, eps);
    auto& other = placed(w, "other", {10, 0, 20});
    // Passing false keeps the arm's local pose, so it jumps to the new parent. Still turned by 180
    // degrees, it puts the hand at 10 - 2 = 8.
    arm.set_parent(&other, false);  // a new parent
    w.step(0.02f);
    EXPECT_NEAR(hand_x(), 8.0f, eps);
    // The centre is in local space, so under the turned arm +1 becomes -1 in the world: 8 - 1 = 7.
    // No step or sync comes before the ray, so the setter itself must update the collision shape.
    hand.get_component<engine::sphere_collider>()->set_center({1, 0, 0});  // in the same frame
    EXPECT_NEAR(hand_x(), 7.0f, eps);
}

TEST_F(query_scene, disabled_or_destroyed_colliders_are_not_found) {
    // Switching a collider off or on shows in the next query without a step. The destroyed object
    // further down is looked for only after one.
    wall.set_enabled(false);
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {1, 0, 0}, 100, layer_bit(9)));
    wall.set_enabled(true);
    EXPECT_TRUE(physics.raycast({0, 1, 0}, {1, 0, 0}, 100, layer_bit(9)));
    w.destroy(wall.owner());
    w.step(0.02f);
    EXPECT_FALSE(physics.raycast({0, 1, 0}, {1, 0, 0}, 100, layer_bit(9)));
}

// Trigger enter and exit as seen by the components of both objects.
struct trigger_log : engine::component {
    // Points to a vector owned by the test, which must outlive the component.
    std::vector<std::string>* out = nullptr;
    explicit trigger_log(std::vector<std::string>& o) : out(&o) {}
    // The receiver's name comes first, so one contact heard on both sides gives two different
    // lines.
    void on_trigger_enter(engine::component& other) override {
        out->push_back(owner().name() + " enter " + other.owner().name());
    }
    void on_trigger_exit(engine::component& other) override {
        out->push_back(owner().name() + " exit " + other.owner().name());
    }
};

struct trigger_scene : ::testing::Test {
    // Declared before the world so that it is destroyed after it, and the log components in the
    // world never point to a dead vector.
    std::vector<std::string> log;
    engine::world w;
    engine::sphere_collider& zone = sphere(w, "zone", {0, 0, 0}, 1.0f, 0, true);
    trigger_scene() { zone.owner().add_component<trigger_log>(log); }
    // Moved by code: a kinematic body, so its pairs with static colliders count.
    engine::box_collider& visitor(glm::vec3 at) {
        // An edge of 0.5 reaches 0.25 either side of the centre, so level with the zone's centre
        // the box touches the zone while its own centre is within 1.25 of it.
        auto& b = box(w, "visitor", at, glm::vec3(0.5f), 13);
        b.owner().add_component<engine::rigid_body>().set_kinematic(true);
        b.owner().add_component<trigger_log>(log);
        return b;
    }
};

TEST_F(trigger_scene, moving_in_and_out_reports_enter_then_exit_to_both_objects) {
    auto& v = visitor({5, 0, 0});
    w.step(0.02f);
    EXPECT_TRUE(log.empty());
    // The near face is now at x = 0.85, inside the zone's radius of 1.
    v.owner().get_transform().set_position({1.1f, 0, 0});
    w.step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter visitor", "visitor enter zone"}));
    log.clear();
    w.step(0.02f);
    EXPECT_TRUE(log.empty()) << "staying inside reports nothing";
    v.owner().get_transform().set_position({5, 0, 0});
    w.step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit visitor", "visitor exit zone"}));
}

// Stay reports beside enter and exit, in the order a step delivers them.
struct stay_log : engine::component {
    std::vector<std::string>* out = nullptr;
    explicit stay_log(std::vector<std::string>& o) : out(&o) {}
    void on_trigger_enter(engine::component& other) override { out->push_back(owner().name() + " enter " + other.owner().name()); }
    void on_trigger_stay(engine::component& other) override { out->push_back(owner().name() + " stay " + other.owner().name()); }
    void on_trigger_exit(engine::component& other) override { out->push_back(owner().name() + " exit " + other.owner().name()); }
};

// A trigger zone at the origin and a box moved by code (kinematic) starting at `at`.
struct zone_and_visitor {
    // Declared first because the zone and the visitor are both created in it.
    engine::world w;
    engine::sphere_collider& zone = sphere(w, "zone", {0, 0, 0}, 1.0f, 0, true);
    engine::box_collider& visitor;
    explicit zone_and_visitor(glm::vec3 at) : visitor(box(w, "visitor", at, glm::vec3(0.5f), 13)) {
        visitor.owner().add_component<engine::rigid_body>().set_kinematic(true);
    }
};

TEST(trigger_stay, every_step_of_touching_reports_stay_to_both_after_the_enter_and_none_after_the_exit) {
    // Declared before the scene, so it outlives the components that write to it.
    std::vector<std::string> events;
    zone_and_visitor scene({5, 0, 0});
    auto& w = scene.w;
    auto& v = scene.visitor;
    scene.zone.owner().add_component<stay_log>(events);
    v.owner().add_component<stay_log>(events);
    w.step(0.02f);
    EXPECT_TRUE(events.empty());
    v.owner().get_transform().set_position({1.1f, 0, 0});
    // The step that finds the contact delivers both enters and then both stays; the next one
    // delivers stays alone. That makes the two pairs of stay lines expected below.
    w.step(0.02f);
    w.step(0.02f);
    v.owner().get_transform().set_position({5, 0, 0});
    w.step(0.02f);
    w.step(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"zone enter visitor", "visitor enter zone", "zone stay visitor",
                                                "visitor stay zone", "zone stay visitor", "visitor stay zone",
                                                "zone exit visitor", "visitor exit zone"}));
}

// The step calls stay only on types that override it; one that takes the override from its base
// hears it all the same.
struct inherited_stay_log : stay_log {
    using stay_log::stay_log;
};
// Checked at compile time in both directions: an inherited override counts as listening, and a
// type that leaves the callback alone does not.
static_assert(engine::hears_trigger_stay<inherited_stay_log>() && !engine::hears_trigger_stay<trigger_log>());

TEST(trigger_stay, a_component_whose_base_listens_hears_stay_beside_an_object_with_no_ear_for_it) {
    std::vector<std::string> events, visitor_events;
    zone_and_visitor scene({1.1f, 0, 0});
    scene.zone.owner().add_component<inherited_stay_log>(events);
    scene.visitor.owner().add_component<trigger_log>(visitor_events);
    // The visitor's log has no stay callback, so it records the enter only. That must not keep the
    // zone from hearing a stay in both steps.
    scene.w.step(0.02f);
    scene.w.step(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"zone enter visitor", "zone stay visitor", "zone stay visitor"}));
    EXPECT_EQ(visitor_events, (std::vector<std::string>{"visitor enter zone"}));
}

// Puts an ear for stay on its object when something enters.
struct stay_ear_on_enter : engine::component {
    std::vector<std::string>* out = nullptr;
    explicit stay_ear_on_enter(std::vector<std::string>& o) : out(&o) {}
    // Adds a component to the object while its enter is being delivered, so the step has to cope
    // with an object's components changing during a callback.
    void on_trigger_enter(engine::component&) override { owner().add_component<stay_log>(*out); }
};

TEST(trigger_stay, an_ear_put_on_by_an_enter_hears_that_step_and_none_is_heard_once_the_last_ear_is_gone) {
    std::vector<std::string> events;
    zone_and_visitor scene({1.1f, 0, 0});
    auto& w = scene.w;
    auto& zone = scene.zone;
    zone.owner().add_component<stay_ear_on_enter>(events);
    w.step(0.02f);
    // The new listener came too late for the enter, but the same step still delivers a stay to it.
    EXPECT_EQ(events, (std::vector<std::string>{"zone stay visitor"}));
    // Removes the listener and leaves both colliders touching, so the silence that follows is due
    // to nobody listening, not to a lost contact.
    w.destroy(*zone.owner().get_component<stay_log>());
    w.step(0.02f);
    w.step(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"zone stay visitor"}));
    // The contact never broke, so the new listener hears a stay and no second enter.
    zone.owner().add_component<stay_log>(events);
    w.step(0.02f);
    EXPECT_EQ(events, (std::vector<std::string>{"zone stay visitor", "zone stay visitor"}));
}

TEST_F(trigger_scene, colliders_inside_when_a_trigger_appears_are_reported) {
    visitor({0.5f, 0, 0});
    w.step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter visitor", "visitor enter zone"}));
    log.clear();
    // Overlaps both the zone and the visitor, so one step must report two new pairs, one of them
    // between two triggers. The older pair of zone and visitor stays silent.
    auto& late = sphere(w, "late", {0.5f, 0, 0}, 0.3f, 0, true);
    late.owner().add_component<engine::rigid_body>().set_kinematic(true);
    late.owner().add_component<trigger_log>(log);
    w.step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter late", "late enter zone", "visitor enter late",
                                             "late enter visitor"}));
}

TEST_F(trigger_scene, a_destroyed_or_disabled_collider_leaves_without_an_exit) {
    auto& v = visitor({0.5f, 0, 0});
    w.step(0.02f);
    log.clear();
    // No exit is sent to either side, yet switching the collider back on sends a fresh enter. A
    // listener that balances enters against exits cannot rely on exits alone.
    v.set_enabled(false);
    w.step(0.02f);
    EXPECT_TRUE(log.empty());
    v.set_enabled(true);
    w.step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter visitor", "visitor enter zone"}));
    log.clear();
    w.destroy(v.owner());
    w.step(0.02f);
    // A second step, in case an exit were to arrive a step late.
    w.step(0.02f);
    EXPECT_TRUE(log.empty());
}

TEST_F(trigger_scene, walking_through_in_small_steps_gives_one_enter_and_one_exit) {
    // The broadphase pairs the two well before they touch and keeps the pair a while after.
    auto& v = visitor({-5, 0, 0});
    std::vector<std::string> events;
    // Moves from x = -5 to x = 5 in steps of 0.1. The shapes touch only while the box's centre is
    // within about 1.25 of the zone's, so a pair that is merely near must not be reported.
    for (int i = 0; i <= 100; ++i) {
        v.owner().get_transform().set_position({-5.0f + 0.1f * static_cast<float>(i), 0.3f, 0});
        w.step(0.02f);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter visitor", "visitor enter zone", "zone exit visitor",
                                             "visitor exit zone"}));
}

TEST_F(trigger_scene, a_collider_made_a_trigger_reports_what_already_touches_it) {
    auto& plain = sphere(w, "plain", {5, 0, 0}, 1.0f, 0, false);
    plain.owner().add_component<trigger_log>(log);
    visitor({5.5f, 0, 0});
    w.step(0.02f);
    EXPECT_TRUE(log.empty());
    // Nothing moves here: the change of flag alone brings an enter for the visitor already inside.
    // Clearing the flag below likewise brings an exit, though the two still overlap.
    plain.set_trigger(true);
    w.step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"plain enter visitor", "visitor enter plain"}));
    log.clear();
    plain.set_trigger(false);
    w.step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"plain exit visitor", "visitor exit plain"}));
}

TEST_F(trigger_scene, static_colliders_touching_a_trigger_report_nothing_until_one_moves) {
    // Its near face at x = 0.95 lies inside the zone, and `other_zone` below overlaps the zone
    // from the other side. Both carry a log, so any report would show.
    auto& wall = box(w, "wall", {1.2f, 0, 0}, glm::vec3(0.5f), 9);
    wall.owner().add_component<trigger_log>(log);
    auto& other_zone = sphere(w, "other_zone", {-1.5f, 0, 0}, 1.0f, 0, true);
    other_zone.owner().add_component<trigger_log>(log);
    w.step(0.02f);
    w.step(0.02f);
    EXPECT_TRUE(log.empty()) << "neither side of any pair moves by a body or a controller";
    // A character controller counts as a mover without a rigid body, so its contact with the
    // static zone is reported.
    auto& walker = placed(w, "walker", {0, -1.0f, 0}, 13).add_component<engine::character_controller>();
    walker.owner().add_component<trigger_log>(log);
    w.step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter walker", "walker enter zone"}));
}

TEST_F(trigger_scene, colliders_of_the_same_object_do_not_report_each_other) {
    zone.owner().add_component<engine::box_collider>();
    w.step(0.02f);
    EXPECT_TRUE(log.empty());
}

}  // namespace

namespace {

TEST(physics_prefab, colliders_and_controllers_take_their_editor_fields) {
    engine::world w;
    // The children name no layer and do not take the unit's 13, which is why the beam is looked
    // for on layer 0 below.
    auto r = engine::build_prefab(w, R"(<prefab>
        <object name="unit" layer="13" position="0 0 0">
          <component type="character_controller" m_center="0 1 0" m_radius="0.4" m_height="1.8" m_step_offset="0.1"
                     m_slope_limit="2"/>
          <object name="hearing"><component type="sphere_collider" m_is_trigger="true" m_radius="5"/></object>
          <object name="crate" position="3 0.5 0"><component type="box_collider" m_size="1 1 1"/></object>
          <object name="beam"><component type="capsule_collider" m_direction="2" m_height="4" m_center="0 0 2"/></object>
        </object></prefab>)",
                                  "unit.xml");
    ASSERT_TRUE(r.ok()) << r.error;
    auto* cc = r.root()->get_component<engine::character_controller>();
    ASSERT_TRUE(cc);
    EXPECT_FLOAT_EQ(cc->radius(), 0.4f);
    EXPECT_FLOAT_EQ(cc->step_offset(), 0.1f);
    EXPECT_TRUE(r.root()->find("hearing")->get_component<engine::sphere_collider>()->is_trigger());
    auto& physics = w.service<engine::physics_world>();
    // The mask keeps out the hearing sphere, a trigger on layer 0 that surrounds the unit. The ray
    // then meets the controller at its radius, z = -0.4.
    auto hit = physics.raycast({0, 1, -10}, {0, 0, 1}, 20, engine::layer_bit(13));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->hit_collider, cc);
    EXPECT_NEAR(hit->point.z, -0.4f, 1e-3f);
    // The beam capsule lies along z from 0 to 4: its rounded end is met just past z = 0.
    auto beam =
        physics.raycast({0, 0.1f, -10}, {0, 0, 1}, 20, engine::layer_bit(0), engine::trigger_query::ignore);
    // Triggers are ignored in this cast because the hearing sphere, on the same layer, would be
    // met first.
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->hit_object->name(), "beam");
    // The end cap is centred at z = 0.5 with radius 0.5, and the ray passes 0.1 above the axis. It
    // meets the cap at 0.5 - sqrt(0.25 - 0.01), about 0.01.
    EXPECT_NEAR(beam->point.z, 0.5f - std::sqrt(0.25f - 0.01f), 1e-3f);
}

// Editor fields written through the registry on a live component reshape its collision
// object at once: each case makes the ray from x = -10 meet the collider at `surface_x`.
TEST(physics_prefab, fields_written_through_the_registry_reshape_live_colliders) {
    struct field_case {
        const char* type;
        const char* field;
        const char* text;
        float surface_x;
    };
    // Fields not named keep their defaults. Moving the sphere's centre to x = 1, for instance,
    // leaves its radius at 0.5 and puts its near side at 0.5.
    const field_case cases[] = {
        {"sphere_collider", "m_radius", "2", -2.0f},      {"sphere_collider", "m_center", "1 0 0", 0.5f},
        {"box_collider", "m_size", "4 4 4", -2.0f},       {"capsule_collider", "m_radius", "1.5", -1.5f},
        {"capsule_collider", "m_direction", "0", -1.0f},  // now lying along x, 2 long
        {"character_controller", "m_radius", "2", -2.0f},
    };
    for (const auto& c : cases) {
        // A new world for each case, so that a collider from an earlier one cannot stand in the
        // ray's way.
        engine::world w;
        auto& physics = w.service<engine::physics_world>();
        const auto* type = engine::component_registry::global().find(c.type);
        ASSERT_TRUE(type) << c.type;
        auto& o = w.create_object("o");
        auto& made = o.add_component(type->make());
        // Brings the physics world up to date before the field is written. Nothing is synced
        // afterwards, so the ray sees the new shape only if the write itself applies it.
        physics.sync_transforms();
        std::string error;
        ASSERT_TRUE(type->field(c.field)->set(made, c.text, {}, error)) << error;
        auto hit = physics.raycast({-10, 0, 0}, {1, 0, 0}, 20);
        ASSERT_TRUE(hit) << c.type << "." << c.field;
        EXPECT_NEAR(hit->point.x, c.surface_x, 1e-3f) << c.type << "." << c.field;
    }
}

TEST(physics_prefab, a_trigger_field_written_through_the_registry_makes_a_live_collider_a_trigger) {
    engine::world w;
    auto& physics = w.service<engine::physics_world>();
    auto& ball = w.create_object("ball").add_component<engine::sphere_collider>();
    const auto* type = engine::component_registry::global().find("sphere_collider");
    std::string error;
    ASSERT_TRUE(type->field("m_is_trigger")->set(ball, "true", {}, error));
    // The ray runs straight through the ball's centre, so a miss with triggers ignored shows that
    // the live collider has become one.
    EXPECT_FALSE(physics.raycast({-10, 0, 0}, {1, 0, 0}, 20, engine::all_layers, trigger_query::ignore));
}

}  // namespace

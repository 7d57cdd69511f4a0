// The sweeps, the damage-over-time area, the whirlpool and the beam.
#include "game/units/skills/skill_areas.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/units/effect_fixture.h"
#include "engine/render/line_renderer.h"

namespace {

using unit_test::effect_world;

// Puts area effects next to units with known positions, runs frames and counts the recorded
// strikes or measures where things end up. The sweeps find units by casting along segments, the
// trigger areas by the physics overlap of a sphere, and the beam by a cast ahead. The releaser is
// created first and kept far from the origin, because effects take it from their skill and should
// not meet it by accident. Tests that depend on its position move it themselves.
class areas : public effect_world {
public:
    areas() {
        from = &body("from", {-10.0f, 0.0f, -10.0f}, 0);
        frame();
    }
    // A trigger sphere of that radius on the effect's object.
    template <class T>
    T& trigger_area(glm::vec3 pos, float radius, const std::shared_ptr<game::skill>& with_skill) {
        T& area = effect<T>(pos, with_skill);
        // The type of area depends on T, so the template keyword is needed for the call to parse.
        auto& sphere = area.owner().template add_component<engine::sphere_collider>();
        sphere.set_radius(radius);
        // As a trigger the sphere reports what overlaps it without pushing the units about.
        sphere.set_trigger(true);
        return area;
    }
    game::unit_ex* from = nullptr;
};

struct arc_case {
    const char* what;
    // The number of rings and the number of segments in each. No rings or a negative number of
    // segments gives nothing to cast, and 0 segments leaves a single point.
    int cut, step;
    glm::vec3 unit_at;
    int struck;
};

class arc_cases : public areas, public ::testing::WithParamInterface<arc_case> {};

TEST_P(arc_cases, an_arc_sweep_strikes_what_crosses_its_half_circle) {
    const arc_case& c = GetParam();
    game::unit_ex& u = body("u", c.unit_at, 1);
    auto& sweep = effect<game::skill_cut_ex>({0, 1, 0}, skill_of(*from));
    // Set before the first frame, so the sweep is already built with the case's numbers when it
    // casts.
    sweep.m_cut = c.cut;
    sweep.m_step = c.step;
    frames(5);
    EXPECT_EQ(strikes_on(u), c.struck) << c.what;
}

// The second unit is also 2 m out, since 1.414 squared twice makes 4. The one at 1 m reaches out
// to only 1.4 m with its 0.4 m capsule, which leaves it clear of the ring. The last three rows
// check that an empty sweep does nothing.
INSTANTIATE_TEST_SUITE_P(
    areas, arc_cases,
    ::testing::Values(arc_case{"ahead, on the arc", 1, 6, {0, 0, 2}, 1},
                      arc_case{"ahead and right, on the arc", 1, 6, {1.414f, 0, 1.414f}, 1},
                      arc_case{"inside, clear of the segments", 1, 6, {0, 0, 1}, 0},
                      arc_case{"behind", 1, 6, {0, 0, -2}, 0}, arc_case{"no rings", 0, 6, {0, 0, 2}, 0},
                      arc_case{"negative steps", 1, -1, {0, 0, 2}, 0},
                      arc_case{"one point, no segment", 1, 0, {0, 0, 2}, 0}));

TEST_F(areas, a_shown_sweep_strikes_once_per_showing_and_hides_after_its_show_time) {
    game::unit_ex& u = body("u", {0, 0, 2}, 1);
    auto& sweep = effect<game::skill_cut_ex>({0, 1, 0}, skill_of(*from));
    sweep.m_show_time = 0.5f;
    // Hiding and showing starts a new activation after the show time is set, so the half second
    // counts from here.
    sweep.owner().set_active(false);
    sweep.owner().set_active(true);
    frames(10);
    EXPECT_EQ(strikes_on(u), 1);
    // 35 frames since the showing are about 0.58 s, past the 0.5 s show time, so the sweep has
    // switched its own object off.
    frames(25);
    EXPECT_FALSE(sweep.owner().active_self());
    // A new showing forgets who was struck, and the same unit can be hit a second time.
    sweep.owner().set_active(true);
    frames(10);
    EXPECT_EQ(strikes_on(u), 2);
}

TEST_F(areas, a_blade_point_strikes_along_the_path_it_moved_and_not_when_it_stands) {
    game::unit_ex& u = body("u", {0, 0, 2}, 1);
    auto& blade = effect<game::skill_cut>({0, 0, 0}, skill_of(*from));
    engine::object& tip = blade.owner().create_child("tip");
    tip.get_transform().set_position({-2, 1, 2});
    blade.m_points = {&tip};
    // The point is added after the blade was created, so the blade is activated again to begin
    // with it in place.
    blade.owner().set_active(false);
    blade.owner().set_active(true);
    frames(3);
    EXPECT_EQ(strikes_on(u), 0);
    // The tip jumps from x -2 to x 2 in a single frame. Neither end is within 0.4 m of the unit at
    // x 0, so only a cast along the path between them can find it.
    tip.get_transform().set_position({2, 1, 2});
    frame();
    EXPECT_EQ(strikes_on(u), 1);
}

TEST_F(areas, a_line_sweep_casts_between_neighbouring_corners) {
    game::unit_ex& u = body("u", {0, 0, 3}, 1);
    auto& sweep = effect<game::skill_line>({0, 0, 0}, skill_of(*from));
    engine::object& line = sweep.owner().create_child("line");
    // The first segment runs along x -2 and misses the unit. The second, at z 3 from x -2 to 2,
    // goes through it. The order of the corners is the order of creation, so swapping them changes
    // the path.
    for (glm::vec3 p : {glm::vec3(-2, 1, 0), glm::vec3(-2, 1, 3), glm::vec3(2, 1, 3)})
        line.create_child("corner").get_transform().set_position(p);
    sweep.m_lines = {&line};
    frames(3);
    EXPECT_EQ(strikes_on(u), 1);
}

TEST_F(areas, a_trigger_volume_strikes_what_enters_at_its_nearest_point) {
    game::unit_ex& u = body("u", {0, 0, 1}, 1);
    trigger_area<game::skill_range>({0, 1, 0}, 2.0f, skill_of(*from));
    frames(3);
    ASSERT_EQ(strikes_on(u), 1);
    // The unit stands at z 1 with a radius of 0.4, and 1 - 0.4 = 0.6.
    EXPECT_NEAR(strikes[0].hit_pos.z, 0.6f, 1e-3f);  // the capsule's side facing the centre
}

TEST_F(areas, a_damage_area_ticks_each_collider_every_interval_and_forgets_the_gone) {
    game::unit_ex& u = body("u", {0, 0, 0}, 1);
    // A second collider that belongs to the same unit, to show that the area keeps its time per
    // collider and not per unit.
    engine::object& arm = u.owner().create_child("arm");
    arm.set_layer(game::unit_ex::unit_layer);
    arm.add_component<engine::box_collider>();
    auto& area = trigger_area<game::skill_interval_ex>({0, 1, 0}, 3.0f, skill_of(*from));
    area.m_damage_multiplier = 0.5f;
    frames(3);
    EXPECT_EQ(strikes_on(u), 2);  // one record per collider, ticked on the first frame
    EXPECT_TRUE(strikes[0].short_form);
    EXPECT_FLOAT_EQ(strikes[0].damage_multiplier, 0.5f);
    // Another second brings one more tick for each of the two colliders: 2 + 2 = 4.
    frames(60);
    EXPECT_EQ(strikes_on(u), 4);

    w.destroy(u.owner());  // destroyed colliders send no exit
    // With no exit reported, the area has to drop the records of destroyed colliders itself while
    // it updates.
    frames(2);
    EXPECT_TRUE(area.m_skill_intervals.empty());
}

TEST_F(areas, a_damage_area_does_nothing_once_its_releaser_is_gone_or_for_the_dead) {
    game::unit_ex& u = body("u", {0, 0, 0}, 1);
    game::unit_ex& dead = body("dead", {1, 0, 0}, 1);
    auto& area = trigger_area<game::skill_interval_ex>({0, 1, 0}, 3.0f, skill_of(*from));
    frames(3);
    EXPECT_EQ(strikes_on(u), 1);
    EXPECT_EQ(strikes_on(dead), 1);
    // The body stays inside the sphere, so it is the empty health alone that ends its strikes.
    dead.m_data->m_hp = 0.0f;
    frames(70);
    EXPECT_EQ(strikes_on(u), 2);
    EXPECT_EQ(strikes_on(dead), 1);
    w.destroy(from->owner());
    frames(90);
    // Two strikes on the living unit and one on the other before it died. 90 frames without a
    // releaser add none.
    EXPECT_EQ(strikes.size(), 3u);
    // Both units are still inside, so their records stay although nothing is struck any more.
    EXPECT_EQ(area.m_skill_intervals.size(), 2u);
}

struct pull_case {
    const char* what;
    bool with_ai;
    float force;
    // Expected at a move speed of 4: force 0.5 gives 2 and force 1 gives 4. A unit without a
    // controller isn't pulled at all.
    float speed;  // metres a second towards the centre
};

class pull_cases : public areas, public ::testing::WithParamInterface<pull_case> {};

TEST_P(pull_cases, a_whirlpool_pulls_at_the_units_move_speed_times_its_force) {
    const pull_case& c = GetParam();
    game::unit_ex& u = body("u", {3, 0, 0}, 1, 100, c.with_ai);  // move speed 4
    auto& vortex = trigger_area<game::skill_vortex>({0, 1, 0}, 5.0f, skill_of(*from));
    vortex.m_force = c.force;
    frames(3);
    const glm::vec3 push = u.owner().get_component<game::unit_move>()->m_push;
    // The unit is at x 3 and the centre at x 0, so the pull is along -x. The centre is also 1 m
    // higher, yet the check below allows no upward part.
    EXPECT_NEAR(push.x, -c.speed, 1e-4f) << c.what;
    EXPECT_NEAR(push.y, 0.0f, 1e-4f);
    EXPECT_NEAR(push.z, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(areas, pull_cases,
                         ::testing::Values(pull_case{"half force", true, 0.5f, 2.0f},
                                           pull_case{"full force", true, 1.0f, 4.0f},
                                           pull_case{"no controller", false, 0.5f, 0.0f}));

struct snap_case {
    const char* what;
    glm::vec3 unit_at;
    bool wall_beside;
    bool with_skill;
    bool snapped;
};

class snap_cases : public areas, public ::testing::WithParamInterface<snap_case> {};

TEST_P(snap_cases, a_snapping_whirlpool_places_far_units_on_itself_unless_scenery_is_at_hand) {
    const snap_case& c = GetParam();
    // Snapping depends on the distance between unit and releaser, so the releaser is brought to
    // the origin.
    from->get_transform().set_position({0, 0, 0});
    game::unit_ex& u = body("u", c.unit_at, 1, 100, true);
    // The wall is 0.2 thick around z 5.5, so its near face is at 5.4, only 0.4 m from the
    // whirlpool's centre.
    if (c.wall_beside) wall({0, 0.5f, 5.5f}, {2, 1, 0.2f}, 9);
    auto& vortex =
        trigger_area<game::skill_vortex>({0, 0, 5}, 6.0f, c.with_skill ? skill_of(*from) : nullptr);
    // A negative force selects snapping instead of a steady pull.
    vortex.m_force = -1.0f;
    frames(3);
    const glm::vec3 at = u.position();
    // The sphere reaches 6 m and the units start about 3 m from its centre, so all of them are
    // inside. Ending within a millimetre of the centre can only mean that the unit was placed
    // there.
    EXPECT_EQ(glm::distance(at, glm::vec3(0, 0, 5)) < 1e-3f, c.snapped) << c.what;
}

INSTANTIATE_TEST_SUITE_P(areas, snap_cases,
                         ::testing::Values(snap_case{"6 m away", {0, 0, 8}, false, true, true},
                                           snap_case{
                                               "1.5 m from the releaser", {0, 0, 1.9f}, false, true, false},
                                           snap_case{"scenery by the centre", {0, 0, 8}, true, true, false},
                                           snap_case{"no releaser", {0, 0, 8}, false, false, false}));

TEST_F(areas, a_beam_with_nothing_ahead_reaches_100_m_and_its_capsule_101_m) {
    auto& beam = effect<game::skill_ray>({0, 1, 0}, skill_of(*from));
    auto& capsule = beam.owner().add_component<engine::capsule_collider>();
    // Direction 2 lays the capsule along its z axis, the way the beam points.
    capsule.set_direction(2);
    capsule.set_radius(0.2f);
    capsule.set_trigger(true);
    engine::object& body_piece = beam.owner().create_child("body");
    auto& line = body_piece.add_component<engine::line_renderer>();
    engine::object& start_piece = beam.owner().create_child("start");
    engine::object& end_piece = beam.owner().create_child("end");
    beam.beam = &body_piece;
    beam.beamStart = &start_piece;
    beam.beamEnd = &end_piece;
    frame();
    EXPECT_NEAR(capsule.height(), 101.0f, 1e-3f);
    // Half of 101, so the capsule begins at the beam's origin and runs 1 m past the end of the
    // line.
    EXPECT_NEAR(capsule.center().z, 50.5f, 1e-3f);
    ASSERT_EQ(line.position_count(), 2u);
    EXPECT_NEAR(line.get_position(1).z, 100.0f, 1e-3f);
    EXPECT_NEAR(end_piece.get_transform().position().z, 100.0f, 1e-3f);

    wall({0, 1, 10.1f}, {4, 4, 0.2f}, 9);  // its near face at 10 m
    frame();
    EXPECT_NEAR(line.get_position(1).z, 9.0f, 1e-2f);  // pulled back by the end offset
    // The line now ends at 10 - 1 = 9 m, and the capsule again goes 1 m further, to 10 m. That
    // lets it overlap the thing the beam stopped at.
    EXPECT_NEAR(capsule.height(), 10.0f, 1e-2f);
}

TEST_F(areas, a_beam_aims_at_its_carriers_target_and_ahead_once_it_is_gone) {
    game::unit_ex& carrier = body("carrier", {0, 0, 0}, 0);
    game::unit_ex& target = body("target", {10, 0, 0}, 1);
    carrier.m_skill_targets = {&target};
    auto& beam = effect<game::skill_ray>({0, 0.9f, 0}, skill_of(carrier));
    beam.m_unit = &carrier;
    beam.m_look_at = true;
    engine::object& end_piece = beam.owner().create_child("end");
    beam.beamEnd = &end_piece;
    frame();
    // The target's centre is at x 10 and its radius is 0.4, so the cast meets it at 9.6 and the
    // end piece sits at 8.6.
    EXPECT_NEAR(end_piece.get_transform().position().x, 9.6f - 1.0f, 1e-2f);  // the target's surface, less 1
    w.destroy(target.owner());
    frame();
    frame();
    // The target list still has its entry when the unit is destroyed. The beam must notice that
    // and go back to pointing along z at its full 100 m.
    EXPECT_NEAR(end_piece.get_transform().position().z, 100.0f, 1e-2f);
}

TEST_F(areas, a_wall_turns_to_face_its_releaser) {
    from->get_transform().set_position({5, 0, 0});
    auto& wall_effect = effect<game::skill_wall>({0, 0, 0}, skill_of(*from));
    frame();
    // The releaser is at x 5 and the wall at the origin, so the wall's forward turns to +x.
    EXPECT_NEAR(wall_effect.get_transform().forward().x, 1.0f, 1e-4f);
}

}  // namespace

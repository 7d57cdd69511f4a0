// The flying effect kinds: the shell's arc, the arrow, the homing missile and its launcher,
// the path missile's aim, the grenade and the orb.
#include "game/units/skills/skill_projectiles.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <map>

#include "engine/physics/collider.h"
#include "game/units/effect_fixture.h"
#include "game/units/skills/skill_areas.h"
#include "game/units/skills/skill_cannon.h"

namespace {

using unit_test::effect_world;

class projectiles : public effect_world {
public:
    projectiles() {
        // The releaser stands at x = 10, clear of the flights, which run along z or along x up to
        // 8, so no projectile meets the unit that sent it.
        from = &body("from", {10.0f, 0.0f, 0.0f}, 0);
        frame();
    }
    // A hidden child of `parent` that a landing shows.
    engine::object& release_child(engine::object& parent) {
        engine::object& blast = parent.create_child("blast");
        // Hidden from the start, so active_self() turning true can only mean that the effect has
        // landed.
        blast.set_active(false);
        return blast;
    }
    game::unit_ex* from = nullptr;
};

// The numbers follow from the distance: 8 m at speed 4 takes 2 s, so after 1 s the shell is
// half-way at x = 4 and at the top of its arc, a quarter of the distance up, which is 2 m.
TEST_F(projectiles, a_shell_to_a_point_8_m_away_at_speed_4_peaks_2_m_up_and_lands_after_2_s) {
    auto& shell = effect<game::skill_cannon>({0.0f, 0.0f, 0.0f}, skill_of(*from));
    shell.m_target_pos = {8.0f, 0.0f, 0.0f};
    shell.m_speed = 4.0f;
    // The test reads the shell and its child after the landing, so this time has to be longer than
    // the 2.05 s of frames below.
    shell.m_destroy_time = 5.0f;
    engine::object& blast = release_child(shell.owner());
    shell.m_release_effects = {&blast};
    frames(20, 0.05f);  // 1 s
    const glm::vec3 mid = shell.get_transform().position();
    EXPECT_NEAR(mid.x, 4.0f, 1e-3f);
    EXPECT_NEAR(mid.y, 2.0f, 1e-3f);
    EXPECT_FALSE(blast.active_self());
    frames(21, 0.05f);  // 2 s and a step for the sum of the steps
    EXPECT_TRUE(blast.active_self());
    // The shown effect must still hang below the shell that landed, because it finds the shell by
    // walking up its parents.
    EXPECT_EQ(blast.get_component_in_parent<game::skill_cannon>(), &shell);
    EXPECT_NEAR(shell.get_transform().position().x, 8.0f, 1e-3f);
}

// With a distance of zero there is no direction to normalise and the flight time is 0, so a plain
// division would give NaN positions. The shell has to land in its first frame with its position
// still a number.
TEST_F(projectiles, a_shell_aimed_at_its_own_start_lands_at_once) {
    auto& shell = effect<game::skill_cannon>({3.0f, 0.0f, 3.0f}, skill_of(*from));
    shell.m_target_pos = {3.0f, 0.0f, 3.0f};
    shell.m_destroy_time = 5.0f;
    engine::object& blast = release_child(shell.owner());
    shell.m_release_effects = {&blast};
    frame();
    EXPECT_TRUE(blast.active_self());
    const glm::vec3 p = shell.get_transform().position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
}

// One row of the arrow test: the set-up, the strikes expected on each of the three bodies, and
// whether the arrow's object is gone at the end.
struct arrow_case {
    const char* what;
    bool with_skill;
    bool penetrate;
    int ally_struck, first_struck, second_struck;
    bool stopped;
};

class arrow_cases : public projectiles, public ::testing::WithParamInterface<arrow_case> {};

// The bodies stand in line at z = 3, 6 and 9. At speed 20 the 45 frames last 0.75 s and cover 15
// m, so an arrow that is not stopped passes all three, and a count of 0 cannot come from falling
// short.
TEST_P(arrow_cases, an_arrow_passes_allies_and_strikes_the_first_enemy) {
    const arrow_case& c = GetParam();
    game::unit_ex& ally = body("ally", {0, 0, 3}, 0);
    game::unit_ex& first = body("first", {0, 0, 6}, 1);
    game::unit_ex& second = body("second", {0, 0, 9}, 1);
    auto& arrow = effect<game::skill_bow>({0, 1, 0}, c.with_skill ? skill_of(*from) : nullptr);
    arrow.m_move = {0.0f, 0.0f, 20.0f};
    arrow.m_penetrate = c.penetrate;
    // An arrow that stops destroys its object, and the reference `arrow` is then no longer valid.
    // The weak handle turns empty instead, so it can be asked after the flight.
    const engine::weak<engine::object> shot(&arrow.owner());
    frames(45);
    EXPECT_EQ(strikes_on(ally), c.ally_struck) << c.what;
    EXPECT_EQ(strikes_on(first), c.first_struck) << c.what;
    EXPECT_EQ(strikes_on(second), c.second_struck) << c.what;
    EXPECT_EQ(!shot, c.stopped) << c.what;
    // A strike by an arrow carries no changes of its own: the multiplier stays 1 and the hit
    // action stays empty. In the case without a skill no strike is expected, so the loop has
    // nothing to look at.
    for (const auto& s : strikes) {
        EXPECT_TRUE(s.short_form);
        EXPECT_FLOAT_EQ(s.damage_multiplier, 1.0f);
        EXPECT_EQ(s.hit_action, "");
    }
}

// The plain arrow ends on the first enemy and never reaches the second. The penetrating one
// strikes both and is still flying after 15 m. Without a skill the arrow ends as well, but nobody
// is struck.
INSTANTIATE_TEST_SUITE_P(projectiles, arrow_cases,
                         ::testing::Values(arrow_case{"plain", true, false, 0, 1, 0, true},
                                           arrow_case{"penetrating", true, true, 0, 1, 1, false},
                                           arrow_case{"without a skill", false, false, 0, 0, 0, true}));

TEST_F(projectiles, an_arrow_whose_releaser_is_gone_strikes_nobody) {
    game::unit_ex& enemy = body("enemy", {0, 0, 6}, 1);
    auto& arrow = effect<game::skill_bow>({0, 1, 0}, skill_of(*from));
    arrow.m_move = {0.0f, 0.0f, 20.0f};
    frame();
    // After one frame the arrow has flown about 0.33 m, so the releaser goes long before the enemy
    // at z = 6 is reached. The 30 frames that follow would carry the arrow 10 m, enough to strike
    // if it still could.
    w.destroy(from->owner());
    frames(30);
    EXPECT_EQ(strikes_on(enemy), 0);
}

// The missile starts out facing +z and the target lies at 45 degrees between +z and +x, so a
// positive x in its forward vector shows a turn to the right side.
TEST_F(projectiles, a_homing_missile_turns_to_its_target_and_flies_straight_once_it_is_gone) {
    game::unit_ex& target = body("target", {6, 0, 6}, 1);
    auto& missile = effect<game::skill_missile_ex>({0, 1, 0}, skill_of(*from));
    missile.m_target = &target;
    missile.m_move_speed = {2.0f, 2.0f, 0.0f};
    missile.m_angle_speed = {3.0f, 3.0f, 0.0f};
    frames(10);
    const glm::vec3 turned = missile.get_transform().forward();
    EXPECT_GT(turned.x, 0.05f);  // towards the target at +x

    w.destroy(target.owner());
    frame();
    // The rotation is taken one frame after the target was destroyed, so the comparison covers
    // only frames flown without a target. The dot product of two equal unit quaternions is 1.
    const glm::quat before = missile.get_transform().rotation();
    frames(10);
    const glm::quat after = missile.get_transform().rotation();
    EXPECT_NEAR(glm::dot(before, after), 1.0f, 1e-5f);
}

// The delay is 0.5 s. At 0.45 s the turning speed is still 0 and the heading unchanged. At 57
// frames, 0.95 s, the missile has tracked for 0.45 s and the turning speed lies between 0.4 and
// 0.5, so it grows by about 1 per second.
TEST_F(projectiles, a_homing_missile_flies_straight_through_its_track_delay_then_turns_faster_and_faster) {
    game::unit_ex& target = body("target", {8, 0, 8}, 1);
    auto& missile = effect<game::skill_missile_ex>({0, 1, 0}, skill_of(*from));
    missile.m_target = &target;
    missile.m_move_speed = {1.0f, 1.0f, 0.0f};
    missile.m_track_delay = 0.5f;
    frames(27);  // 0.45 s
    EXPECT_NEAR(missile.get_transform().forward().z, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(missile.m_angle_speed.x, 0.0f);
    frames(30);
    EXPECT_GT(missile.m_angle_speed.x, 0.4f);
    EXPECT_LT(missile.m_angle_speed.x, 0.5f);
    EXPECT_GT(missile.get_transform().forward().x, 0.0f);
}

// The enemy at z = 3 and the wall at z = 5 both stand in the way. After 50 frames at speed 10 the
// missile is near z = 8.3, so passing 7 proves it went through both. The life of 1 s ends at about
// frame 60, between the two checks of the blast.
TEST_F(projectiles, a_ground_only_missile_ignores_units_and_walls_until_its_life_ends) {
    body("enemy", {0, 0, 3}, 1);
    wall({0, 1, 5}, {4, 4, 0.2f}, 9);
    auto& missile = effect<game::skill_missile_ex>({0, 1, 0}, skill_of(*from));
    missile.m_olny_ground = true;
    missile.m_life = 1.0f;
    missile.m_destroy_time = 5.0f;
    engine::object& blast = release_child(missile.owner());
    missile.m_release_effects = {&blast};
    frames(50);
    EXPECT_FALSE(blast.active_self());
    EXPECT_GT(missile.get_transform().position().z, 7.0f);
    frames(15);
    EXPECT_TRUE(blast.active_self());
}

// Sixty frames at speed 10 would cover 10 m. Resting at 5.6 instead, 0.4 m before the enemy's
// centre at z = 6, shows that the missile stops at the surface and stays there.
TEST_F(projectiles, a_homing_missile_arrives_on_an_enemy_or_a_wall_and_shows_its_release_effects) {
    game::unit_ex& ally = body("ally", {0, 0, 3}, 0);
    body("enemy", {0, 0, 6}, 1);
    auto& missile = effect<game::skill_missile_ex>({0, 1, 0}, skill_of(*from));
    missile.m_destroy_time = 5.0f;
    engine::object& blast = release_child(missile.owner());
    missile.m_release_effects = {&blast};
    frames(60);  // speed 10: past the ally, into the enemy
    EXPECT_TRUE(blast.active_self());
    // The release effect reads the skill from the missile above it, so the missile must keep its
    // skill after arriving.
    EXPECT_EQ(blast.get_component_in_parent<game::skill_missile_ex>()->m_skill, missile.m_skill);
    EXPECT_NEAR(missile.get_transform().position().z, 5.6f, 0.05f);  // the enemy's surface
    EXPECT_EQ(strikes_on(ally), 0);
}

// Five missiles go to three targets, so each target gets one before any gets a second and the
// split is 2, 2 and 1 in some order. The interval of 10 s keeps a second volley out of the two
// frames that are stepped.
TEST_F(projectiles, a_missile_launcher_gives_three_targets_one_missile_each_before_a_second) {
    auto& root_units = root->m_units;
    std::vector<game::unit_ex*> enemies;
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        enemies.push_back(&body("enemy", {x, 0, 8}, 1));
        root_units.emplace_back(enemies.back());
    }
    game::unit_ex& behind = body("behind", {0, 0, -8}, 1);
    // The unit behind is listed like the others and is within 20 m. That it gets no missile
    // therefore comes from the 90 degree limit and not from its absence in the list.
    root_units.emplace_back(&behind);
    game::unit_ex& carrier = body("carrier", {0, 0, 0}, 0);
    engine::object& launcher_object = carrier.owner().create_child("launcher");
    engine::object& missile = launcher_object.create_child("missile");
    missile.set_active(false);
    missile.add_component<game::skill_missile_ex>();
    auto& launcher = launcher_object.add_component<game::skill_missile_launcher>();
    launcher.m_skill = skill_of(carrier);
    launcher.m_missile_effect = {&missile};
    launcher.m_num = 5;
    launcher.m_interval = 10.0f;
    launcher.m_max_angle = 90.0f;
    launcher.m_max_distance = 20.0f;
    frame();
    frame();
    std::map<const game::unit_ex*, int> aimed;
    int fired = 0;
    for (const auto& o : w.roots()) {
        // The copies are roots of the world, while the template stays a child of the launcher, so
        // the template is not counted here.
        if (o->name() != "missile") continue;
        ++fired;
        auto* copy = o->get_component<game::skill_missile_ex>();
        EXPECT_EQ(copy->m_skill, launcher.m_skill);
        ++aimed[copy->m_target.get()];
    }
    EXPECT_EQ(fired, 5);
    EXPECT_EQ(aimed.count(&behind), 0u);
    int total = 0;
    for (const auto* e : enemies) {
        EXPECT_GE(aimed[e], 1);
        total += aimed[e];
    }
    // Five were fired and the three enemies' shares add up to five, so no missile was left with a
    // null target.
    EXPECT_EQ(total, 5);
    EXPECT_EQ(launcher.m_num_index, 5);
}

// One volley of 3 already reaches the limit of 3. The 30 frames last 0.5 s, room for several more
// volleys at an interval of 0.1 s, so a count that stays at 3 shows the limit at work.
TEST_F(projectiles, a_volley_launcher_fires_its_count_until_its_limit_and_starts_again_when_shown) {
    engine::object& launcher_object = w.create_object("launcher");
    engine::object& bolt = launcher_object.create_child("bolt");
    bolt.set_active(false);
    bolt.get_transform().set_local_scale(glm::vec3(0.5f));
    bolt.add_component<game::skill_magic_ball>();
    engine::object& holder = w.create_object("holder");
    auto& launcher = launcher_object.add_component<game::skill_launcher>();
    launcher.m_skill = skill_of(*from);
    launcher.m_missile_effect = &bolt;
    launcher.m_num = 3;
    launcher.m_max_num = 3;
    launcher.m_interval = 0.1f;
    launcher.m_local = &holder;
    frames(30);
    ASSERT_EQ(holder.children().size(), 3u);  // the limit holds after the first volley
    // The template is inactive and half size. Each copy has to be switched on, keep the scale of
    // 0.5 under its new parent and carry the launcher's skill.
    for (const auto& copy : holder.children()) {
        EXPECT_TRUE(copy->active_self());
        EXPECT_NEAR(copy->get_transform().local_scale().x, 0.5f, 1e-5f);
        EXPECT_EQ(copy->get_component<game::skill_magic_ball>()->m_skill, launcher.m_skill);
    }
    // Hiding and showing the launcher clears its count, so the next frame fires 3 more. The
    // earlier copies stay under the holder, which makes 6.
    launcher_object.set_active(false);
    launcher_object.set_active(true);
    frame();
    EXPECT_EQ(holder.children().size(), 6u);
}

struct aim_case {
    const char* what;
    bool with_skill;
    bool first_target_gone;
    bool with_target_obj;
    glm::vec3 expected;
};

class path_aim : public projectiles, public ::testing::WithParamInterface<aim_case> {};

// The aim is settled in the missile's first frame and written back to m_target. Units come first,
// then the object, and last the point that was set. The order of m_skill_targets decides among
// units, with destroyed ones skipped.
TEST_P(path_aim, a_path_missile_aims_at_the_releasers_live_target_then_its_authored_aims) {
    const aim_case& c = GetParam();
    game::unit_ex& gone = body("gone", {1, 0, 1}, 1);
    game::unit_ex& live = body("live", {4, 0, 9}, 1);
    from->m_skill_targets = {&gone, &live};
    if (c.first_target_gone) w.destroy(gone.owner());
    frame();
    auto& missile = effect<game::skill_missile>({0, 0, 0}, c.with_skill ? skill_of(*from) : nullptr);
    missile.m_target = {-5.0f, 0.0f, 0.0f};
    if (c.with_target_obj) missile.m_target_obj = &wall({7, 0, 7}, glm::vec3(0.1f), 0);
    frame();
    EXPECT_NEAR(glm::distance(missile.m_target, c.expected), 0.0f, 1e-4f) << c.what;
    // The path is four points with the aim as the last. The size is asserted first because index 3
    // would be out of range on a shorter path.
    ASSERT_EQ(missile.m_path.size(), 4u);
    EXPECT_NEAR(glm::distance(missile.m_path[3], c.expected), 0.0f, 1e-4f);
}

// In the first two rows an object is set as well, yet the unit wins. In the last row nothing
// replaces the point set by the test, so (-5, 0, 0) stays.
INSTANTIATE_TEST_SUITE_P(projectiles, path_aim,
                         ::testing::Values(aim_case{"first target", true, false, true, {1, 0, 1}},
                                           aim_case{"first live target", true, true, true, {4, 0, 9}},
                                           aim_case{"no skill: the object", false, false, true, {7, 0, 7}},
                                           aim_case{"no skill, no object", false, false, false, {-5, 0, 0}}));

// The releaser has a skill but no targets here, so the missile keeps the point that was set, 5 m
// ahead.
TEST_F(projectiles, a_path_missile_arrives_at_its_aim_and_shows_its_release_effects) {
    auto& missile = effect<game::skill_missile>({0, 0, 0}, skill_of(*from));
    missile.m_target = {0.0f, 0.0f, 5.0f};
    missile.m_destroy_time = 5.0f;
    engine::object& blast = release_child(missile.owner());
    missile.m_release_effects = {&blast};
    frames(90);
    EXPECT_TRUE(blast.active_self());
    EXPECT_NEAR(glm::distance(missile.get_transform().position(), glm::vec3(0, 0, 5)), 0.0f, 1e-3f);
}

// Seventy frames are 1.17 s, just past the default timer of 1 s and well before the 3 s of
// m_destroy_time, so it is the explosion that removes the grenade. The dud lives through the same
// frames because it has no template.
TEST_F(projectiles, a_grenade_explodes_into_a_copy_of_its_template_and_one_without_stays) {
    auto& grenade = effect<game::skill_grenade>({0, 0, 0}, skill_of(*from));
    auto& dud = effect<game::skill_grenade>({3, 0, 0}, skill_of(*from), "dud");
    engine::object& burst = w.create_object("burst");
    burst.set_active(false);
    grenade.m_release_effects = &burst;
    grenade.m_destroy_time = 3.0f;
    const engine::weak<engine::object> thrown(&grenade.owner());
    frames(70);
    EXPECT_FALSE(thrown);
    EXPECT_EQ(count_named("burst"), 1);
    EXPECT_FALSE(dud.owner().is_destroying());
}

// The lifetime is left at its default on purpose here. The enemy at z = 1 is inside the trigger
// radius of 2, and 75 frames leave 0.25 s after the explosion for the copy to strike, which it
// must do exactly once.
TEST_F(projectiles, a_grenade_blast_with_the_default_lifetime_strikes_what_stands_in_it) {
    game::unit_ex& near = body("near", {0, 0, 1}, 1);
    auto& grenade = effect<game::skill_grenade>({0, 0, 0}, skill_of(*from));
    engine::object& burst = w.create_object("burst");
    burst.set_active(false);
    burst.set_layer(2);
    burst.add_component<game::skill_range>();
    auto& sphere = burst.add_component<engine::sphere_collider>();
    sphere.set_radius(2.0f);
    sphere.set_trigger(true);
    grenade.m_release_effects = &burst;
    frames(75);  // the default timer is 1 s
    EXPECT_EQ(strikes_on(near), 1);
}

// At speed 6 the first 30 frames carry the orb to z = 3, past the ally at 2. The next 30 would
// bring it to z = 6, the centre of the enemy, so it has to burst on the way.
TEST_F(projectiles, an_orb_bursts_on_scenery_or_another_camps_unit_but_passes_its_own_camp) {
    body("ally", {0, 0, 2}, 0);
    auto& orb = effect<game::skill_magic_ball>({0, 1, 0}, skill_of(*from));
    orb.m_move = {0.0f, 0.0f, 6.0f};
    engine::object& burst = w.create_object("burst");
    burst.set_active(false);
    orb.m_release_effects = {&burst};
    frames(30);  // through the ally
    EXPECT_FALSE(orb.owner().is_destroying());
    body("enemy", {0, 0, 6}, 1);
    const engine::weak<engine::object> flying(&orb.owner());
    frames(30);
    EXPECT_FALSE(flying);
    EXPECT_EQ(count_named("burst"), 1);
}

}  // namespace

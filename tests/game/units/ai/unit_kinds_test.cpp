// The kinds of controller on the arena: soldiers chase, release, back off and get unstuck;
// medics choose patients; followers keep behind their leader; drones hover on their leash;
// turrets release only what they were given.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/units/ai_fixture.h"
#include "engine/physics/collider.h"
#include "game/combat/skill_manager.h"

namespace {

using ai_test::ai_world;
// Adds to the arena a way to run frames until a release starts, shared by the chasing and the
// backing-off soldier.
class kinds_test : public ai_world {
protected:
    // Steps up to five seconds until the soldier releases; the distance then, or -1.
    float distance_at_first_release(game::unit_ex& u, const game::unit_ex& target) {
        // 300 frames at 60 a second are five seconds. The flag is read after every frame, so the
        // distance belongs to the first frame in which it is up. The callers take a negative
        // result as no release.
        for (int i = 0; i < 300; ++i) {
            frame();
            if (ai(u).m_release_skill) return u.unit_dis(&target);
        }
        return -1.0f;
    }
};

// Height is left out, so a drone can be compared with a target on the ground and a walker with a
// path point.
float horizontal(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

TEST_F(kinds_test, a_soldier_chases_stops_within_reach_and_releases) {
    auto& u = spawn(ai_test::soldier_id, {0, 0, -14});
    auto& target = spawn(ai_test::dummy_id, {9, 0, -14});
    // With the skills ready from the start, the time to the first release depends on the walk and
    // not on a cool-down.
    cool_all(u);
    auto& control = ai<game::unit_soldier>(u);
    const float at_release = distance_at_first_release(u, target);
    ASSERT_GE(at_release, 0.0f) << "never released";
    EXPECT_LT(at_release, 2.0f);
    EXPECT_EQ(control.m_skill_target.get(), &target);
    EXPECT_EQ(u.m_skill_targets.size(), 1u);
    EXPECT_EQ(control.m_move, glm::vec3(0.0f)) << "stopped to release";
}

TEST_F(kinds_test, a_soldier_too_close_backs_off_until_its_minimum_distance) {
    auto& u = spawn(ai_test::archer_id, {0, 0, -14});
    auto& target = spawn(ai_test::dummy_id, {1.5f, 0, -14});
    cool_all(u);
    const float at_release = distance_at_first_release(u, target);
    ASSERT_GE(at_release, 0.0f) << "never released";
    // It starts 1.5 m away, inside its minimum distance, so a release at 3 m or more is possible
    // only after backing off.
    EXPECT_GE(at_release, 3.0f);
    EXPECT_LT(u.position().x, -0.5f) << "walked away from the target";
}

TEST_F(kinds_test, the_stuck_check_waits_a_second_then_compares_one_call_apart) {
    auto& u = spawn(ai_test::soldier_id, {0, 0, -14});
    auto& control = ai<game::unit_soldier>(u);
    // is_stop remembers the position from call to call. With the controller off, only the calls
    // made here move that memory on.
    control.set_enabled(false);
    EXPECT_FALSE(control.is_stop()) << "the first call starts it";
    frames(30);
    EXPECT_FALSE(control.is_stop()) << "within the first second";
    // 30 and 31 frames make 61, just over a second at 60 a second; exactly 60 might fall short
    // through rounding.
    frames(31);
    EXPECT_TRUE(control.is_stop()) << "unmoved after a second";
    u.get_transform().set_position({1.5f, 0, -14});
    EXPECT_FALSE(control.is_stop()) << "moved 1.5 m since the last call";
    // The unit now stands 2 m from where it began but only 0.5 m from the last call's position.
    // Reporting it as stopped shows that the comparison is with the last call and not with the
    // start.
    u.get_transform().set_position({2.0f, 0, -14});
    EXPECT_TRUE(control.is_stop()) << "0.5 m since the last call";
}

TEST_F(kinds_test, a_soldier_held_by_a_low_wall_without_a_path_reselects_its_skill_while_stuck) {
    // Knee high: it stops the walk, not the sight.
    engine::object& wall = w.create_object("low_wall");
    wall.set_layer(9);
    // The wall reaches from the ground to 0.8 m and from x -4 to 4, squarely between the soldier
    // at z -14 and its target at z -6.
    wall.get_transform().set_position({0, 0.4f, -10});
    wall.add_component<engine::box_collider>().set_size({8, 0.8f, 0.5f});
    auto& u = spawn(ai_test::soldier_id, {0, 0, -14});
    auto& target = spawn(ai_test::dummy_id, {0, 0, -6});
    auto& control = ai<game::unit_soldier>(u);
    control.m_seeker = nullptr;  // straight at it, into the wall
    cool_all(u);
    frames(30);
    ASSERT_EQ(control.m_skill_target.get(), &target);
    // No skill has this name. A selection empties the queue even of unknown names, so the entry
    // acts as a marker: still there means no selection ran, gone means one did.
    control.m_select_skills = {"probe"};
    frame();
    EXPECT_EQ(control.m_select_skills.size(), 1u) << "not stuck yet";
    frames(90);
    // The marker is set again because one of the 90 frames may already have used it up; the next
    // single frame then shows that a stuck soldier selects in each such frame.
    control.m_select_skills = {"probe"};
    frame();
    EXPECT_TRUE(control.m_select_skills.empty()) << "the stuck check selected anew";
    // The wall's centre is at z -10, so the soldier is still on the near side and was really held.
    EXPECT_LT(u.position().z, -10.0f);
    EXPECT_EQ(control.m_skill_target.get(), &target) << "still after it";
}

// One row of the table: who is listed and in which order, whether the heal is ready, and which
// unit and skill find_unit must settle on.
struct patient_case {
    std::string what;
    std::vector<int> listed;  // indices into friend_a, friend_b, healthy, enemy
    bool heal_cooling;
    int expected_target;  // -1: none
    // An index for skill_at: 1 is the heal, 0 the attack. It is not checked when no target is
    // expected.
    std::size_t expected_skill;
};

TEST_F(kinds_test, a_medic_heals_the_most_hurt_nearer_friend_in_list_order_else_attacks) {
    auto& medic = spawn(ai_test::medic_id, {0, 0, -14});
    auto& control = ai<game::unit_medic>(medic);
    control.set_enabled(false);
    control.cancel_invoke();
    // Makes a dummy a patient by giving it the medic's camp and a share of its full health, for
    // example 0.4 for a unit hurt to 40 percent.
    auto friendly = [&](glm::vec3 at, float ratio) -> game::unit_ex& {
        auto& f = spawn(ai_test::dummy_id, at);
        f.m_camp = medic.m_camp;
        f.m_data->m_hp = ratio * f.m_data->get_att(game::e_unit_attribute::e_max_hp);
        return f;
    };
    // By index: 0 is hurt most but 6 m away, 1 is less hurt and 3 m away, 2 is nearest but in full
    // health, and 3 is the enemy, 4 m off on the other side.
    std::vector<game::unit_ex*> units{&friendly({6, 0, -14}, 0.4f), &friendly({3, 0, -14}, 0.5f),
                                      &friendly({1.5f, 0, -14}, 1.0f), &spawn(ai_test::dummy_id, {-4, 0, -14})};
    // A later friend replaces an earlier one only when it is both more hurt and nearer. In the
    // first row B is nearer but less hurt, so A stays; in the second A is more hurt but farther,
    // so B stays.
    const std::vector<patient_case> cases{
        {"A listed first: A, though farther", {2, 0, 1}, false, 0, 1},
        {"B listed first: B, as A is farther", {1, 0}, false, 1, 1},
        {"the heal cooling: the enemy", {0, 3}, true, 3, 0},
        {"nobody hurt: the enemy", {2, 3}, false, 3, 0},
        {"nobody hurt, no enemy", {2}, false, -1, 0},
    };
    auto& finder = *control.m_ai_find_target;
    auto heal = control.skill_at(1);
    for (const patient_case& c : cases) {
        SCOPED_TRACE(c.what);
        finder.m_targets.clear();
        finder.m_target_unit.reset();
        // Everyone gets the same enmity of 0, so the rows differ in who is listed and in which
        // order, not in enmity.
        for (int i : c.listed) finder.set_target_enmity(*units[static_cast<std::size_t>(i)], 0.0f);
        heal->set_count(1);
        // A cool time of 0 lies behind the world's time and makes the heal ready; 10 seconds ahead
        // keeps it waiting.
        heal->m_cool_time = c.heal_cooling ? static_cast<float>(w.time().time) + 10.0f : 0.0f;
        // The search state is put back for every row, otherwise the target and skill of the row
        // before could pass for a result of this one.
        control.m_skill = nullptr;
        control.m_skill_target = nullptr;
        control.m_find_unit = true;
        control.find_unit();
        EXPECT_EQ(control.m_skill_target.get(), c.expected_target < 0 ? nullptr : units[static_cast<std::size_t>(c.expected_target)]);
        if (c.expected_target >= 0) {
            EXPECT_EQ(control.m_skill, control.skill_at(c.expected_skill));
            EXPECT_FALSE(control.m_find_unit);
        }
    }
}

TEST_F(kinds_test, a_medic_without_work_patrols_its_points_and_wraps) {
    // Spawned with false so that the type and the points can be set before the controller starts,
    // which happens in the frames that follow.
    auto& medic = spawn(ai_test::medic_id, {0, 0, -14}, false);
    auto& control = ai<game::unit_medic>(medic);
    control.m_ai_type = game::ai_type::patrol;
    control.m_paths = {{4, 0, -14}, {4, 0, -10}};  // as a map's placement sets them
    frame();
    std::vector<int> visited;
    for (int i = 0; i < 900; ++i) {
        frame();
        // A point is noted only when it differs from the last one noted, so lingering near it
        // counts once. The points are 4 m apart, so the medic cannot be within 1 m of both.
        for (int p = 0; p < 2; ++p)
            if (horizontal(medic.position(), control.m_paths[static_cast<std::size_t>(p)]) < 1.0f &&
                (visited.empty() || visited.back() != p))
                visited.push_back(p);
    }
    ASSERT_GE(visited.size(), 3u);
    EXPECT_EQ(visited[0], 0);
    EXPECT_EQ(visited[1], 1);
    EXPECT_EQ(visited[2], 0) << "wrapped to the first point";

    auto& hunter = spawn(ai_test::medic_id, {-6, 0, -14}, false);
    auto& still = ai<game::unit_medic>(hunter);
    still.m_ai_type = game::ai_type::hunter;
    still.m_paths = {{-6, 0, -6}};
    frames(120);
    EXPECT_LT(horizontal(hunter.position(), {-6, 0, -14}), 0.2f) << "a hunter never walks its points";
}

TEST_F(kinds_test, a_follower_keeps_behind_its_leader_and_takes_the_next_leader_when_it_dies) {
    auto& chief = spawn(ai_test::soldier_id, {-6, 0, -14});
    auto& leader = spawn(ai_test::soldier_id, {0, 0, -14});
    auto& follower = spawn(ai_test::follower_id, {-3, 0, -14});
    auto& control = ai<game::unit_follow>(follower);
    // The targets form a chain: the follower goes after the leader, and the leader's own target is
    // the chief. The follower needs that second link when its leader dies.
    ai(leader).m_move_target = &ai(chief);
    control.m_move_target = &ai(leader);
    // The jump puts the leader 11 m ahead of the follower, far enough to make it hurry and show
    // its top speed.
    leader.get_transform().set_position({8, 0, -14});
    leader.m_unit_controller->sync_transform();
    float fastest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        const glm::vec3 before = follower.position();
        frame();
        // The ground covered in one frame times 60 is the speed in metres a second; a step of 0.1
        // m counts as 6, the limit checked below before its tolerance.
        fastest = std::max(fastest, horizontal(before, follower.position()) * 60.0f);
    }
    const float d = horizontal(follower.position(), leader.position());
    EXPECT_LE(d, 2.0f * control.m_step_dis + 0.1f);
    EXPECT_LE(fastest, 4.0f * 1.5f + 0.1f);

    // Health of 0 makes the leader dead while its object remains, so the follower can still read
    // the leader's own target and take it over.
    leader.m_data->m_hp = 0.0f;
    const glm::vec3 before = follower.position();
    frame();
    EXPECT_EQ(control.m_move_target.get(), &ai(chief));
    EXPECT_LT(horizontal(before, follower.position()), 1e-3f) << "no move in the switching frame";

    // This time the object itself goes. The handle to it becomes empty, and with no living leader
    // left to hand on another target, it stays empty.
    w.destroy(chief.owner());
    frames(3);
    EXPECT_EQ(control.m_move_target.get(), nullptr);  // a gone leader is never followed
}

TEST_F(kinds_test, a_drone_hovers_above_heads_and_never_strays_past_its_leash) {
    auto& owner = spawn(ai_test::soldier_id, {0, 0, -14});
    // The anchor hangs 2 m above its owner as a child, so the centre of the drone's leash moves
    // along with the soldier.
    engine::object& anchor = owner.owner().create_child("drone_anchor");
    anchor.get_transform().set_local_position({0, 2, 0});
    auto& control = ai(owner);
    control.m_uav_root = &anchor;
    control.add_uav(ai_test::drone_id, 1);
    ASSERT_NE(control.m_uav.get(), nullptr);
    game::unit_ex& drone = *control.m_uav;
    drone.get_transform().set_position({0, 2, -14});
    auto& target = spawn(ai_test::dummy_id, {2, 0, -14});
    auto& hover = ai<game::unit_uav>(drone);
    frames(240);
    EXPECT_EQ(hover.m_skill_target.get(), &target);
    // The drone's height follows the name position of the unit below it, half a metre above that,
    // and not the height of the anchor.
    EXPECT_NEAR(drone.position().y, target.get_name_pos().y + 0.5f, 0.05f) << "above the tall one in its sphere";
    EXPECT_NEAR(horizontal(drone.position(), target.position()), 1.0f, 0.1f) << "a metre off its target";

    // The target is now 9 m from the owner, too far for the leash, so the drone has to give up the
    // hover and return.
    target.get_transform().set_position({9, 0, -14});
    target.m_unit_controller->sync_transform();
    for (int i = 0; i < 240; ++i) {
        frame();
        // Near the anchor the way left to go shrinks to nothing, and normalising a zero vector
        // gives NaN, which would then spread through the position. Checking every frame stops the
        // test where it begins.
        ASSERT_TRUE(std::isfinite(drone.position().x));
    }
    EXPECT_LT(horizontal(drone.position(), anchor.get_transform().position()), 0.1f) << "back on the leash";

    // A lower level leaves it; the same level and model leaves it too.
    control.add_uav(ai_test::drone_id, 0);
    control.add_uav(ai_test::drone_id, 1);
    // The address is compared, as a drone made anew would be a different unit even with the same
    // id and level.
    EXPECT_EQ(control.m_uav.get(), &drone);
}

TEST_F(kinds_test, a_turret_releases_only_a_skill_set_from_outside_and_only_in_range) {
    auto& turret = spawn(ai_test::turret_id, {0, 0, -14});
    auto& target = spawn(ai_test::dummy_id, {5, 0, -14});
    auto& control = ai<game::unit_defend>(turret);
    frames(30);
    EXPECT_EQ(control.m_skill, nullptr) << "never selects its first skill";
    EXPECT_FALSE(control.m_release_skill);

    cool_all(turret);
    // The skill is given by hand because the turret does not choose one; from here on it only has
    // to find the target and start the release.
    control.m_skill = control.skill_at(0);
    control.m_release_skill = true;  // as after a release given from outside
    frames(2);
    EXPECT_TRUE(control.m_skill->is_release()) << "in range 3-8 m and in sight";
    // A second is enough for the release to end. The turret then looks for a ready skill, and its
    // only candidate is cooling.
    frames(60);
    EXPECT_EQ(control.m_skill, nullptr) << "its skill cooling when the release ended: none selected";

    target.get_transform().set_position({1.5f, 0, -14});
    target.m_unit_controller->sync_transform();
    // The skill is made ready again, so the distance of 1.5 m, below its minimum of 3 m, is what
    // holds the release back.
    cool_all(turret);
    control.m_skill = control.skill_at(0);
    frames(10);
    EXPECT_FALSE(control.m_skill->is_release()) << "too close: dropped each time it is found";
}

}  // namespace

namespace {

TEST_F(kinds_test, the_sample_monsters_find_a_foe_on_the_arena_and_strike_it) {
    // Skeleton, slime, archer, bat, knight, healer, squire and turret of the sample content.
    const std::int32_t ids[] = {100101102, 100101101, 100101103, 100102101, 100103201, 100101104, 100101105,
                                100101106};
    auto& foe = spawn(ai_test::dummy_id, {0, 0, -8});
    std::vector<game::unit_ex*> monsters;
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        // 0.785 is about an eighth of a turn in radians, so the eight monsters stand evenly on a
        // circle of 4 m round the foe.
        const float angle = static_cast<float>(i) * 0.785f;
        monsters.push_back(&spawn(ids[i], {4 * std::cos(angle), 0, -8 + 4 * std::sin(angle)}, false));
    }
    frames(5);
    // A release lasts only some frames, so a strike is noted when seen and kept; looking only at
    // the end would miss those already over.
    std::vector<bool> struck(monsters.size(), false);
    for (int f = 0; f < 600; ++f) {
        frame();
        foe.m_data->set_hp(foe.m_data->get_att(game::e_unit_attribute::e_max_hp));  // the blows land: keep it up
        for (std::size_t i = 0; i < monsters.size(); ++i)
            for (const auto& s : monsters[i]->m_data->m_skills)
                if (s->is_release()) struck[i] = true;
    }
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        const bool follower = ids[i] == 100101105;  // a follower only keeps close and looks
        EXPECT_EQ(struck[i], !follower) << "unit " << ids[i];
        // The follower is held to this as well: it must have found the foe although it does not
        // strike.
        EXPECT_EQ(ai(*monsters[i]).m_skill_target.get(), &foe) << "unit " << ids[i];
    }
}

}  // namespace

namespace {

TEST_F(kinds_test, placed_soldiers_of_each_type_stand_their_ground_but_a_hunter_finds_the_hero_anywhere) {
    // The hero stands in the opposite corner, more than 40 m from each soldier, so a search of
    // limited reach should not find it.
    auto& hero = spawn(ai_test::dummy_id, {-16, 0, 16});
    make_hero(hero);
    struct placed {
        game::ai_type type;
        glm::vec3 at;
    };
    const placed placements[] = {{game::ai_type::defense, {10, 0, -16}},
                                 {game::ai_type::charge, {12, 0, -16}},
                                 {game::ai_type::patrol, {14, 0, -16}},
                                 {game::ai_type::hunter, {16, 0, -16}}};
    std::vector<game::unit_ex*> skeletons;
    for (const placed& p : placements) {
        // As a map places a unit: its type, its place and its patrol points before it starts.
        auto& u = spawn(100101102, p.at, false);
        ai(u).m_ai_type = p.type;
        // Both points lie at least 4 m away, so a soldier that did take up a patrol would soon
        // leave the 0.2 m allowed below.
        ai(u).m_paths = {p.at + glm::vec3(0, 0, 4), p.at + glm::vec3(-4, 0, 4)};
        skeletons.push_back(&u);
    }
    // Four seconds let the hunter get well past 5 m on its way to the hero.
    frames(240);
    for (std::size_t i = 0; i < skeletons.size(); ++i) {
        const bool hunter = placements[i].type == game::ai_type::hunter;
        SCOPED_TRACE(static_cast<int>(placements[i].type));
        EXPECT_EQ(ai(*skeletons[i]).m_skill_target.get(), hunter ? &hero : nullptr);
        // Measured straight from the place to the final position, not along the way walked.
        const float walked = horizontal(skeletons[i]->position(), placements[i].at);
        if (hunter)
            EXPECT_GT(walked, 5.0f) << "after the hero";
        else
            EXPECT_LT(walked, 0.2f) << "soldiers keep no patrol";
    }
}

}  // namespace

// The controller: skill choice and chains, walking along paths, stun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/units/ai_fixture.h"
#include "engine/path/path_finder.h"
#include "engine/physics/collider.h"
#include "game/combat/skill_manager.h"

namespace {

using ai_test::ai_world;
using unit_ai_test = ai_world;

// One skill of a choice: its rule, and whether it is cooling down.
struct rule {
    std::string name;
    // In the cases below, 1 needs the target inside its distance band, 0 is taken outside its band
    // too, -1 only when neither of those is found, and 2 only when the queue names it.
    std::int32_t type;
    // Both ends are exclusive: offsets 0 to 1 start exactly at d and offsets -1 to 0 end exactly
    // there, and the table expects both to miss.
    float min_dis, max_dis;  // offsets from the target's distance d
    // These ends are inclusive, unlike the distances: at a health ratio of 0.5 the bands 0.5 to 1
    // and 0 to 0.5 both match, while 0.6 to 1 does not.
    float min_hp = 0.0f, max_hp = 1.0f;
    bool cooling = false;
};

// One row of the table: the skills the unit owns, its health and queue going in, and the name of
// the skill that must come out of select_skill.
struct choice_case {
    std::string what;
    std::vector<rule> skills;
    std::string expected;  // empty: none
    float hp_ratio = 1.0f;
    std::vector<std::string> queue = {};
};

TEST_F(unit_ai_test, select_skill_prefers_in_range_then_general_then_fallback_within_its_bands) {
    auto& u = spawn(ai_test::soldier_id, {0, 0, -14});
    auto& target = spawn(ai_test::dummy_id, {3, 0, -14});
    auto& control = ai(u);
    control.set_enabled(false);  // the test chooses; the soldier's own frame would too
    control.m_skill_target = &target;
    // The bands are built round the measured distance, so an offset of 0 lands exactly on it and
    // the ends can be tested without a tolerance.
    const float d = u.unit_dis(&target);
    const std::vector<choice_case> cases{
        {"in range beats general", {{"general", 0, d, d + 1}, {"ranged", 1, -1, 1}}, "ranged"},
        {"the upper end is out of range; general still picks", {{"ranged", 1, -1, 0}, {"general", 0, -1, 0}}, "general"},
        {"the lower end is out of range", {{"ranged", 1, 0, 1}}, ""},
        {"type 2 is never chosen", {{"never", 2, -1, 1}}, ""},
        {"type -1 only as a last resort", {{"last", -1, -1, 1}, {"far", 1, 2, 3}}, "last"},
        {"general beats the last resort", {{"last", -1, -1, 1}, {"general", 0, 2, 3}}, "general"},
        {"a cooling skill waits", {{"cooling", 0, -1, 1, 0, 1, true}}, ""},
        {"hp at the band's lower end", {{"band", 1, -1, 1, 0.5f, 1}}, "band", 0.5f},
        {"hp at the band's upper end", {{"band", 1, -1, 1, 0, 0.5f}}, "band", 0.5f},
        {"hp outside the band", {{"band", 1, -1, 1, 0.6f, 1}}, "", 0.5f},
        {"the queue ignores cool-down and unknown names",
         {{"cooling", 2, -1, 1, 0, 1, true}, {"general", 0, -1, 1}},
         "cooling",
         1.0f,
         {"unknown", "cooling"}},
    };
    std::vector<game::skill_controller> controllers;
    for (const choice_case& c : cases) {
        SCOPED_TRACE(c.what);
        // The full size is set before the loop takes addresses of the elements. Growing the vector
        // inside the loop could move them and invalidate the pointers already given to
        // set_controller.
        controllers.assign(c.skills.size(), {});
        u.m_data->m_skills.clear();
        const float now = static_cast<float>(w.time().time);
        for (std::size_t i = 0; i < c.skills.size(); ++i) {
            const rule& r = c.skills[i];
            game::skill_controller& rc = controllers[i];
            rc.m_name = r.name, rc.m_type = r.type, rc.m_min_hp = r.min_hp, rc.m_max_hp = r.max_hp;
            // If d were 2.5, offsets of -1 and 1 would give a band from 1.5 to 3.5.
            rc.m_min_dis = d + r.min_dis, rc.m_max_dis = d + r.max_dis, rc.m_cd = 1;
            auto s = game::skill_manager::create_skill(ai_test::strike_id, 0);
            s->init(&u, ai_test::strike_id);
            s->set_controller(&rc);
            // All the skills are made from the same id, so the name is what tells them apart, both
            // for the queue and for the expectation.
            s->m_name = r.name;
            if (r.cooling) {
                // A skill waits while m_cool_time lies ahead of the world's time; 10 seconds is
                // far more than the test lasts, as no frame runs in between.
                s->set_count(1);
                s->m_cool_time = now + 10.0f;
            }
            u.m_data->m_skills.push_back(s);
        }
        u.m_data->m_hp = c.hp_ratio * u.m_data->get_att(game::e_unit_attribute::e_max_hp);
        control.m_select_skills = c.queue;
        EXPECT_EQ(control.select_skill(), !c.expected.empty());
        // m_skill is not reset between the cases, so an empty expectation also proves that
        // select_skill dropped the choice made in the case before.
        EXPECT_EQ(control.m_skill ? control.m_skill->m_name : "", c.expected);
        // In the queue case both names must be used up: the unknown one is dropped and the next
        // one taken, although it is cooling and of type 2.
        EXPECT_TRUE(control.m_select_skills.empty());
    }
    control.m_skill_delay = 1.0f;
    control.m_select_skills = {"general"};
    EXPECT_FALSE(control.select_skill());
    EXPECT_EQ(control.m_select_skills.size(), 1u) << "a delay stops before the queue";
}

TEST_F(unit_ai_test, a_release_chains_to_the_next_skill_unstarted_to_a_connected_one_started_else_selects) {
    auto& u = spawn(ai_test::chain_id, {0, 0, -14});
    auto& control = ai(u);
    control.set_enabled(false);
    ASSERT_EQ(u.m_data->m_skills.size(), 2u);
    auto first = u.m_data->m_skills[0], second = u.m_data->m_skills[1];
    EXPECT_EQ(first->m_name, "first");
    EXPECT_EQ(first->m_id, ai_test::strike_id);
    EXPECT_EQ(second->m_id, ai_test::shot_id);

    // The skill is set by hand, so the chain starts at a known place instead of depending on what
    // select_skill would choose.
    control.m_skill = first;
    control.release_skill();
    EXPECT_TRUE(control.m_release_skill);
    control.release_skill_end();
    EXPECT_EQ(control.m_skill, second);
    EXPECT_FALSE(second->is_release()) << "a next skill waits for the kind to start it";

    // The current skill is now the second one, whose next skill does not exist. Raising the flag
    // by hand stands for its release, because release_skill_end changes nothing without it.
    control.m_release_skill = true;
    // The first skill has just been released; made ready again, it cannot be passed over for
    // cooling when the controller selects anew.
    ai_test::ai_world::cool_all(u);
    control.release_skill_end();
    EXPECT_TRUE(logged("has no next skill 'missing'"));
    EXPECT_EQ(control.m_skill, first) << "selected anew (the second is never chosen)";

    // The combo is only made the current skill and is not added to the unit's m_skills, so what
    // follows comes from its own connection and not from the unit's list.
    auto combo = game::skill_manager::create_skill(ai_test::combo_id, 0);
    combo->init(&u, ai_test::combo_id);
    control.m_skill = combo;
    control.m_release_skill = true;
    control.release_skill_end();
    ASSERT_NE(control.m_skill, nullptr);
    EXPECT_EQ(control.m_skill->m_id, ai_test::strike_id);
    EXPECT_TRUE(control.m_skill->is_release()) << "a connected skill starts at once";

    control.m_release_skill = false;
    control.m_skill = second;
    control.release_skill_end();
    EXPECT_EQ(control.m_skill, second) << "nothing without a release";
}

// Walks the controller toward the goal for the frames; the positions it passed.
std::vector<glm::vec3> walk_to(engine::world& w, game::unit_ai& control, glm::vec3 goal, int frames) {
    std::vector<glm::vec3> seen;
    for (int i = 0; i < frames; ++i) {
        // The goal is asked for again before every step, as a chasing controller would do, and the
        // position is read after the step has moved the unit.
        control.unit_move(goal);
        w.step(1.0f / 60);
        seen.push_back(control.m_unit->position());
    }
    return seen;
}

// Looks at each step between successive positions. A position on the line counts as the far side,
// so a step from 5.9 to 6.0 crosses a line at 6 and the next one to 6.1 does not cross it again.
bool crosses(const std::vector<glm::vec3>& seen, float z_line, float x_min, float x_max) {
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const glm::vec3 a = seen[i - 1], b = seen[i];
        if ((a.z < z_line) != (b.z < z_line) && a.x > x_min && a.x < x_max) return true;
    }
    return false;
}

TEST_F(unit_ai_test, walking_to_a_point_goes_round_the_wall_along_the_path) {
    auto& u = spawn(ai_test::soldier_id, {0, 0, 3});
    auto& control = ai(u);
    const glm::vec3 goal{0, 0, 12};
    const auto seen = walk_to(w, control, goal, 600);
    // The walk starts at z 3 and has to end near z 12, so it must cross z 6 somewhere; this leaves
    // only crossings at 8.2 m or more to either side.
    EXPECT_FALSE(crosses(seen, 6.0f, -8.2f, 8.2f));
    EXPECT_LT(glm::distance(u.position(), goal), 1.0f);
}

TEST_F(unit_ai_test, without_a_route_the_unit_stops_and_an_update_reroutes_it) {
    // A box of walls round the goal, read into the graph.
    auto wall = [&](glm::vec3 at, glm::vec3 size) {
        engine::object& o = w.create_object("wall");
        o.set_layer(9);
        o.get_transform().set_position(at);
        o.add_component<engine::box_collider>().set_size(size);
    };
    // The four walls are 6 m long and centred 3 m from the goal, so they meet at the corners and
    // leave no gap.
    wall({-12, 1.5f, 15}, {6, 3, 0.5f});
    wall({-12, 1.5f, 9}, {6, 3, 0.5f});
    wall({-15, 1.5f, 12}, {0.5f, 3, 6});
    wall({-9, 1.5f, 12}, {0.5f, 3, 6});
    auto& graph = *engine::path_finder::active_in(w);
    // The graph is updated after the walls stand, over an area reaching 0.75 m beyond their outer
    // faces; before that its routes would still lead through them.
    graph.update_graphs(engine::bounds{{-16, -1, 8}, {-8, 4, 16}});
    auto& shut_out = spawn(ai_test::soldier_id, {-12, 0, 0});
    const glm::vec3 start = shut_out.position();
    walk_to(w, ai(shut_out), {-12, 0, 12}, 60);
    EXPECT_LT(glm::distance(shut_out.position(), start), 0.05f);
    EXPECT_EQ(ai(shut_out).m_move, glm::vec3(0.0f));

    // A wall dropped across an open line: the next request goes round it.
    auto& walker = spawn(ai_test::soldier_id, {-5, 0, -14});
    auto& control = ai(walker);
    // Ten frames put the walker on a route along the open line before the wall drops across it, so
    // the later frames test a change of route.
    auto seen = walk_to(w, control, {5, 0, -14}, 10);
    wall({0, 1.5f, -14}, {0.5f, 3, 8});
    graph.update_graphs(engine::bounds{{-1, -1, -19}, {1, 4, -9}});
    const auto after = walk_to(w, control, {5, 0, -14}, 420);
    // Joining the two walks also checks the step between the last position before the wall and the
    // first one after it. The wall spans z -18 to -10, hence the 4 m round -14.
    seen.insert(seen.end(), after.begin(), after.end());
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_FALSE((seen[i - 1].x < 0) != (seen[i].x < 0) && std::abs(seen[i].z + 14) < 4) << "through the wall";
    EXPECT_LT(glm::distance(walker.position(), glm::vec3(5, 0, -14)), 1.0f);
}

TEST_F(unit_ai_test, a_new_request_replaces_the_pending_one) {
    auto& u = spawn(ai_test::soldier_id, {0, 0, -14});
    auto& control = ai(u);
    control.set_enabled(false);
    control.m_seeker_time = 0.0f;
    control.unit_move({6, 0, -14});
    // The time is put back to zero so that the second request starts from the same state as the
    // first, with no frame between them to finish it.
    control.m_seeker_time = 0.0f;
    control.unit_move({-6, 0, -10});
    frame();
    ASSERT_FALSE(control.m_seeker_paths.empty());
    // The two goals lie more than 12 m apart, so the end of the path shows clearly which request
    // was answered.
    EXPECT_LT(glm::distance(control.m_seeker_paths.back(), glm::vec3(-6, 0, -10)), 0.01f);
}

TEST_F(unit_ai_test, overlapping_units_push_apart_whichever_is_listed_last) {
    auto& first = spawn(ai_test::soldier_id, {0, 0, -14});
    auto& second = spawn(ai_test::soldier_id, {0.3f, 0, -14});
    for (game::unit_ex* u : {&first, &second}) {
        ai(*u).set_enabled(false);
        motor(*u).push(glm::vec3(0.0f));
        ai(*u).push();
    }
    // Each unit is pushed away from the other along x. Had a unit chosen its own entry in the
    // list, there would be no direction to push in.
    EXPECT_NEAR(motor(first).m_push.x, -3.0f, 1e-4f);
    EXPECT_NEAR(motor(second).m_push.x, 3.0f, 1e-4f) << "itself, listed after the other, never wins";
}

TEST_F(unit_ai_test, a_stunned_soldier_stands_its_stun_out_then_goes_for_its_target) {
    auto& u = spawn(ai_test::soldier_id, {0, 0, -14});
    spawn(ai_test::dummy_id, {8, 0, -14});
    auto& control = ai(u);
    control.set_stun_time(0.5f);
    control.set_stun_time(0.2f);  // the longer stun stays
    const glm::vec3 start = u.position();
    int stunned_frames = 0;
    // The limit of 100 frames ends the loop if the gate never opens; the count then fails the
    // check below instead of hanging the test.
    while (!control.is_gate_open() && stunned_frames < 100) {
        frame();
        ++stunned_frames;
        EXPECT_LT(glm::distance(u.position(), start), 1e-3f);
    }
    // Half a second at 60 frames a second is 30 frames, and one frame is allowed for rounding in
    // the summed time. Had the shorter stun replaced the longer, it would be about 12.
    EXPECT_NEAR(stunned_frames, 30, 1);
    frames(60);
    EXPECT_GT(u.position().x, start.x + 1.0f);
}

}  // namespace

// The target finder's decision, what its sphere lists, and the hearing sphere.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/units/ai_fixture.h"
#include "game/combat/skill_manager.h"
#include "game/units/ai/hearing.h"

namespace {

using ai_test::ai_world;
using game::ai_type;
using finder_test = ai_world;

enum who { none = -1, near_a = 0, far_b = 1, hidden_h = 2, twin = 3 };

struct listed {
    who unit;
    float threat = 0.0f;
};

struct decision_case {
    std::string name;
    ai_type type;
    std::int32_t skill_id;  // 0: no current skill
    std::vector<listed> list;
    who expected;
    bool still_searching;
    who summoner_holds = none;  // the summoner's finder holds this one
    who hero = none;            // the profile's hero
};

TEST_F(finder_test, decisions_by_type_range_sight_threat_summoner_and_hunter) {
    // The owner stands at z = 3 south of the inner wall; the hidden one is behind it.
    auto& owner = spawn(ai_test::soldier_id, {0, 0, 3});
    std::vector<game::unit_ex*> units{&spawn(ai_test::dummy_id, {0, 0, 1}), &spawn(ai_test::dummy_id, {4, 0, 3}),
                                      &spawn(ai_test::dummy_id, {0, 0, 9}), &spawn(ai_test::dummy_id, {2, 0, 3})};
    auto& summoner = spawn(ai_test::soldier_id, {-6, 0, -6});
    auto& control = ai(owner);
    auto& finder = *control.m_ai_find_target;
    auto& summoner_finder = *ai(summoner).m_ai_find_target;
    const std::vector<decision_case> cases{
        {"skill in range: the nearest, settled", ai_type::defense, ai_test::strike_id, {{near_a}, {far_b}}, near_a, false},
        {"no skill: the nearest, not the first", ai_type::defense, 0, {{far_b}, {near_a}}, near_a, true},
        {"equal distance: the earlier listed", ai_type::defense, 0, {{twin}, {near_a}}, twin, true},
        {"threat beats distance", ai_type::defense, 0, {{near_a}, {far_b, 5}}, far_b, true},
        {"in range but hidden: none", ai_type::defense, ai_test::shot_id, {{hidden_h}}, none, false},
        {"a hidden threat is never taken", ai_type::defense, 0, {{hidden_h, 9}}, none, true},
        {"charge without a skill holds nothing", ai_type::charge, 0, {{near_a}}, none, true},
        {"charge with the target in range", ai_type::charge, ai_test::strike_id, {{near_a}}, near_a, false},
        {"charge out of range", ai_type::charge, ai_test::strike_id, {{far_b}}, none, true},
        {"summoned: the summoner's target", ai_type::defense, 0, {{far_b}}, near_a, true, near_a},
        {"hunter: the hero anywhere", ai_type::hunter, 0, {}, far_b, false, none, far_b},
        {"hunter with something in range takes it", ai_type::hunter, ai_test::strike_id, {{near_a}}, near_a, false, none, far_b},
    };
    for (const decision_case& c : cases) {
        SCOPED_TRACE(c.name);
        control.m_ai_type = c.type;
        control.m_skill = nullptr;
        if (c.skill_id) {
            control.m_skill = game::skill_manager::create_skill(c.skill_id, 0);
            control.m_skill->init(&owner, c.skill_id);
        }
        owner.m_summoner = nullptr;
        summoner_finder.m_target_unit.reset();
        if (c.summoner_holds != none) {
            owner.m_summoner = &summoner;
            summoner_finder.m_target_unit = game::skill_target{units[c.summoner_holds], 0.0f};
        }
        root->m_player->m_unit = c.hero == none ? nullptr : units[c.hero];
        finder.m_targets.clear();
        for (const listed& l : c.list) finder.set_target_enmity(*units[l.unit], l.threat);
        finder.start_search();
        finder.find_target();
        EXPECT_EQ(finder.get_target(), c.expected == none ? nullptr : units[c.expected]);
        EXPECT_EQ(finder.m_find, c.still_searching);
        EXPECT_EQ(finder.owner().active_self(), c.still_searching);
    }
}

TEST_F(finder_test, the_sphere_lists_bodies_only_and_decides_only_while_active) {
    auto& owner = spawn(ai_test::soldier_id, {0, 0, -14});
    auto& near = spawn(ai_test::dummy_id, {3, 0, -14});
    // Its own sphere overlaps the owner's; its body stands outside.
    auto& other = spawn(ai_test::soldier_id, {-14, 0, -14});
    other.m_camp = 0;
    auto& control = ai(owner);
    auto& finder = *control.m_ai_find_target;
    frames(10);  // a soldier without a target searches every frame
    ASSERT_EQ(finder.m_targets.size(), 1u);
    EXPECT_EQ(finder.m_targets[0].m_unit.get(), &near);
    EXPECT_EQ(control.m_skill_target.get(), &near);

    // Inactive, it decides nothing even with searching left on.
    control.set_enabled(false);
    finder.m_target_unit.reset();
    finder.owner().set_active(false);
    finder.m_find = true;
    frames(12);
    EXPECT_FALSE(finder.m_target_unit.has_value());
}

TEST_F(finder_test, threat_from_outside_is_kept_until_death_and_an_invisible_unit_is_no_target) {
    auto& owner = spawn(ai_test::soldier_id, {0, 0, -14});
    auto& far_attacker = spawn(ai_test::dummy_id, {16, 0, -14});
    auto& finder = *ai(owner).m_ai_find_target;
    finder.set_target_enmity(far_attacker, 7.0f);
    finder.set_target_enmity(far_attacker, 1.0f);
    ASSERT_EQ(finder.m_targets.size(), 1u);
    EXPECT_FLOAT_EQ(finder.m_targets[0].m_enmity, 8.0f);
    finder.start_search();
    finder.find_target();
    EXPECT_EQ(finder.get_target(), &far_attacker);
    far_attacker.m_data->add_buffer(&far_attacker, 0, 0);
    far_attacker.m_activate = false;  // not an enemy any more
    EXPECT_EQ(finder.get_target(), nullptr);
    far_attacker.m_activate = true;
    far_attacker.m_data->m_hp = 0.0f;
    finder.update_targets();
    EXPECT_TRUE(finder.m_targets.empty());
    EXPECT_FALSE(finder.m_target_unit.has_value());
}

TEST_F(finder_test, a_noise_sends_the_bodies_inside_to_search_there_but_not_units_whose_finder_reaches_it) {
    auto& close = spawn(ai_test::soldier_id, {3, 0, -14});
    auto& distant = spawn(ai_test::soldier_id, {-9, 0, -14});
    ai(distant).find_enemy();  // its finder sphere is out and overlaps the noise
    const glm::vec3 noise{0, 0, -14};
    engine::object& o = w.create_object("noise");
    o.get_transform().set_position(noise);
    o.add_component<game::hearing>();
    frames(3);
    EXPECT_EQ(ai(close).m_target_pos, noise);
    EXPECT_FLOAT_EQ(ai(close).m_search_time, 5.0f);
    EXPECT_EQ(ai(distant).m_search_time, 0.0f);
    EXPECT_NE(ai(distant).m_target_pos, noise);
}

}  // namespace

/*
 * Checks how the root creates, registers, finds and clears units, and the distance, camp, ground
 * and range queries made on them. The creation fixture gives the root a parent object for new
 * units and listens on the shared message centre, so a test can compare the returned pointer, the
 * root's list and the announced units. Hero tests must set the root's player before asking for the
 * hero's unit. The range tests need no root: they move a bare target around a fixed object and
 * compare each answer with a small table.
 */
#include <gtest/gtest.h>

#include "game/units/unit_fixture.h"
#include "engine/physics/collider.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/units/skills/skill_base.h"
#include "game/profile/player.h"
#include "game/units/core/gune.h"

namespace {

using unit_test::unit_world;

// Collects the units named in create_unit messages, in order of arrival. Other types and empty
// payloads are ignored, and the pointer form of any_cast gives null instead of throwing when the
// payload holds another type.
struct created_log : game::IMessage {
    std::vector<game::unit_ex*> created;
    void message(game::s_message& msg) override {
        if (msg.m_type != "create_unit" || msg.m_object.empty()) return;
        if (auto* u = std::any_cast<engine::weak<game::unit_ex>>(&msg.m_object[0]))
            created.push_back(u->get());
    }
};

class unit_creation : public unit_world {
protected:
    unit_creation() {
        unit_root = &w.create_object("units");
        root->m_unit_root = unit_root;
        game::cmessage_center::instance()->add_handle(&created);
    }
    // The message centre is shared and holds the address of a member of this fixture, so the
    // handler has to come off before that member is destroyed.
    ~unit_creation() override { game::cmessage_center::instance()->remove_handle(&created); }
    engine::object* unit_root = nullptr;
    created_log created;
};

TEST_F(unit_creation, a_monster_is_built_from_its_template_with_full_bars_and_registered) {
    game::unit_ex* first = root->create_unit(100);
    game::unit_ex* second = root->create_unit(100);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    game::unit_data& d = *first->m_data;
    EXPECT_EQ(d.m_unit.get(), first);
    EXPECT_EQ(d.m_t_unit->m_id, 100);
    EXPECT_FLOAT_EQ(d.get_hp(), 220.0f);
    EXPECT_FLOAT_EQ(d.get_durability(), 220.0f);
    EXPECT_FLOAT_EQ(d.get_mp(), 50.0f);
    EXPECT_FLOAT_EQ(d.get_stable(), 100.0f);
    EXPECT_EQ(d.m_items.size(), 7u);
    EXPECT_EQ(first->owner().layer(), 13);
    // The layer is passed on to visible children, so the body gets the same 13 as its unit.
    EXPECT_EQ(first->owner().find("body")->layer(), 13);
    EXPECT_EQ(first->owner().find("hidden")->layer(), 0);  // hidden children keep theirs
    EXPECT_EQ(first->owner().parent(), unit_root);
    EXPECT_TRUE(first->has_atcion("attack"));
    ASSERT_EQ(root->m_units.size(), 2u);
    EXPECT_EQ(root->m_units[0].get(), first);
    EXPECT_EQ(root->m_units[1].get(), second);
    // Both units share the id and the name; either lookup gives the one registered first.
    EXPECT_EQ(root->get_unit(100), first);
    EXPECT_EQ(root->get_unit("test_monster"), first);
    // The messages are delivered by this dispatch, so the recorded list is compared only after it.
    game::cmessage_center::instance()->dispatch(0.0f);
    EXPECT_EQ(created.created, (std::vector<game::unit_ex*>{first, second}));
}

TEST_F(unit_creation, table_runes_skip_zero_ids_come_locked_and_count_at_full_bars) {
    game::unit_ex* u = root->create_unit(104);
    ASSERT_NE(u, nullptr);
    const auto& runes = u->m_data->m_gunes;
    ASSERT_EQ(runes.size(), 2u);
    EXPECT_EQ(runes[0]->m_t_gune->m_id, 5);
    EXPECT_TRUE(runes[0]->m_lock);
    EXPECT_EQ(runes[0]->m_unit_data, u->m_data.get());
    // The bars are filled with the rune already counted; filled before it, hp would stand at 220.
    EXPECT_FLOAT_EQ(u->m_data->get_hp(), 330.0f);  // 220 x 1.5 from the blood rune
}

TEST_F(unit_creation, the_hero_gets_every_player_rune_unlocked_only_by_worn_pieces) {
    auto& profile = w.create_object("player").add_component<game::player>();
    root->m_player = &profile;
    game::unit_ex* hero = root->create_unit(game::Constants::PlayerUnitId);
    ASSERT_NE(hero, nullptr);
    game::gune* revive = hero->m_data->get_gune(6);
    ASSERT_NE(revive, nullptr);
    // The two answers are separate: the rune is not marked as locked, yet unlock() still refuses
    // while no pieces are worn.
    EXPECT_FALSE(revive->m_lock);
    EXPECT_FALSE(revive->unlock());  // needs two worn pieces carrying it
}

TEST_F(unit_creation, a_missing_row_or_template_gives_no_unit) {
    // Two different failures: 999 has no table row, while 102 has a row whose template cannot be
    // found. Both return null, and neither may leave an entry in m_units.
    EXPECT_EQ(root->create_unit(999), nullptr);
    EXPECT_EQ(root->create_unit(102), nullptr);
    EXPECT_TRUE(logged("create_unit: no unit row 999"));
    EXPECT_TRUE(logged("怪物有问题，大概率id不对 ID:999"));  // the record finds no row either
    EXPECT_TRUE(logged("create_unit: unit 102 has no template 'prefab/unit/no_such_template'"));
    EXPECT_TRUE(root->m_units.empty());
}

TEST_F(unit_creation, the_heros_unit_is_made_once_and_handed_back_afterwards) {
    auto& profile = w.create_object("player").add_component<game::player>();
    root->m_player = &profile;
    game::unit_ex* hero = root->create_unit(game::Constants::PlayerUnitId);
    ASSERT_NE(hero, nullptr);
    // Creation also stores the unit in the profile. The second call returns that same unit and
    // adds nothing to the list.
    EXPECT_EQ(profile.m_unit.get(), hero);
    EXPECT_EQ(root->create_unit(game::Constants::PlayerUnitId), hero);
    EXPECT_FALSE(hero->m_activate);
    EXPECT_EQ(root->m_units.size(), 1u);
}

TEST_F(unit_creation, a_destroyed_unit_leaves_the_list_and_clearing_keeps_the_hero) {
    auto& profile = w.create_object("player").add_component<game::player>();
    root->m_player = &profile;
    game::unit_ex* hero = root->create_unit(game::Constants::PlayerUnitId);
    game::unit_ex* a = root->create_unit(100);
    game::unit_ex* b = root->create_unit(100);
    frame();
    // The list goes from three units to two once a is destroyed and a frame has run. Clearing the
    // dead then drops b and leaves the hero. One more monster is added and clear_unit removes it,
    // so the hero is again the only entry.
    w.destroy(a->owner());
    frame();
    EXPECT_EQ(root->m_units.size(), 2u);
    b->m_data->m_hp = 0.0f;
    root->clear_death_unit();
    ASSERT_EQ(root->m_units.size(), 1u);
    root->create_unit(100);
    root->clear_unit();
    ASSERT_EQ(root->m_units.size(), 1u);
    EXPECT_EQ(root->m_units[0].get(), hero);
}

TEST_F(unit_creation, exist_unit_subtracts_the_radius_and_ignores_the_dead) {
    game::unit_ex* u = root->create_unit(100);
    u->m_radius = 1.0f;
    u->get_transform().set_position({2.5f, 0.0f, 0.0f});
    // The distance is 2.5 - 1.0 = 1.5. That is inside 2.0 but not inside 1.5, so the comparison is
    // strict.
    EXPECT_TRUE(root->exist_unit({0, 0, 0}, 2.0f));
    EXPECT_FALSE(root->exist_unit({0, 0, 0}, 1.5f));
    u->m_data->m_hp = 0.0f;
    EXPECT_FALSE(root->exist_unit({0, 0, 0}, 2.0f));
}

TEST_F(unit_creation, unit_distances_never_go_negative) {
    game::unit_ex* a = root->create_unit(100);
    game::unit_ex* b = root->create_unit(100);
    b->get_transform().set_position({0.5f, 0.0f, 0.0f});
    // 0.8 is taken off the distance between the centres. Here 0.5 - 0.8 would be -0.3, and the
    // result is held at 0.1; at 3.0 the plain difference of 2.2 comes back.
    EXPECT_FLOAT_EQ(a->unit_dis(b), 0.1f);
    b->get_transform().set_position({3.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(a->unit_dis(b), 3.0f - 0.8f);
}

TEST_F(unit_creation, enemies_and_friends) {
    game::unit_ex* a = root->create_unit(100);
    game::unit_ex* b = root->create_unit(100);
    b->m_camp = 0;
    EXPECT_TRUE(a->is_enemy(*b, false));
    EXPECT_TRUE(a->is_enemy(*b, true));
    EXPECT_FALSE(a->is_friend(*b));
    // Each step changes one thing and puts it back before the next, so a refusal can be traced to
    // a single cause: first the inactive unit, then the type 3 buffer.
    b->m_activate = false;
    EXPECT_FALSE(a->is_enemy(*b));
    b->m_activate = true;
    game::s_t_buffer invisibility;
    invisibility.m_type = 3;
    auto cloak = std::make_shared<game::buffer>();
    // The buffer points at the local row, so that row has to outlive the checks made while the
    // buffer is on the unit.
    cloak->_t_buffer = &invisibility;
    b->m_data->m_buffers.push_back(cloak);
    EXPECT_FALSE(a->is_enemy(*b));
    b->m_data->m_buffers.clear();
    b->m_camp = a->m_camp;
    EXPECT_TRUE(a->is_friend(*b));
    // A unit is not its own friend, although it shares its own camp.
    EXPECT_FALSE(a->is_friend(*a));
    b->m_data->m_hp = 0.0f;
    EXPECT_FALSE(a->is_friend(*b));
}

TEST_F(unit_creation, the_ground_below_a_point_is_found_through_unit_bodies) {
    engine::object& ground = w.create_object("ground");
    ground.add_component<engine::box_collider>().set_size({20.0f, 1.0f, 20.0f});
    // The box is 1 high and centred at -0.5, which puts its top at y = 0.
    ground.get_transform().set_position({0.0f, -0.5f, 0.0f});
    engine::object& body = w.create_object("body");
    body.set_layer(13);
    body.add_component<engine::box_collider>();
    // Stands between the starting point at y = 5 and the ground, on the unit layer. If the search
    // stopped at bodies, the result would lie above 0.
    body.get_transform().set_position({0.0f, 2.0f, 0.0f});
    frame();
    const glm::vec3 found = root->get_ground_pos({0.0f, 5.0f, 0.0f});
    EXPECT_NEAR(found.y, 0.0f, 1e-3f);
    // x = 50 is beyond the ground's edge at 10, so there is nothing to hit and the starting height
    // comes back.
    const glm::vec3 nothing_below = root->get_ground_pos({50.0f, 5.0f, 0.0f});
    EXPECT_FLOAT_EQ(nothing_below.y, 5.0f);
}

TEST_F(unit_creation, a_shown_effect_object_hands_the_sets_skill_to_its_hitting_parts) {
    game::unit_ex* u = root->create_unit(100);
    engine::object* bite = u->owner().find("bite_hit");
    ASSERT_NE(bite, nullptr);
    auto& own = bite->add_component<game::skill_base>();
    // Kept inactive to show that the search for hitting parts also reaches hidden children.
    engine::object& hidden = bite->create_child("spark");
    hidden.set_active(false);
    auto& under = hidden.add_component<game::skill_base>();
    auto skill = std::make_shared<game::skill>();
    // The skill is given with the action set; the command on the next line carries no skill of its
    // own and must use this one.
    u->action("idle", skill);
    u->action_update("show_effect_object_ex,bite_hit", 0, "");
    EXPECT_TRUE(bite->active_self());
    EXPECT_EQ(own.m_skill, skill);
    EXPECT_EQ(under.m_skill, skill);  // inactive parts included
    root->set_skill(nullptr, bite);   // nothing to hand: left as they are
    EXPECT_EQ(own.m_skill, skill);
}

TEST_F(unit_creation, guids_start_after_ten) {
    EXPECT_EQ(root->get_guid(), 11);
    EXPECT_EQ(root->get_guid(), 12);
}

TEST_F(unit_creation, a_hit_pause_lasts_its_real_time_once) {
    root->hit_pause(0.1f);
    // The second call must not lengthen the pause. Five frames make 0.08 s, still short of 0.1;
    // eight make 0.128 s, past it. Had the two calls added up to 0.2 s, the last check would fail.
    root->hit_pause(0.1f);
    EXPECT_TRUE(root->m_hit_puase);
    for (int i = 0; i < 5; ++i) frame(0.016f);
    EXPECT_TRUE(root->m_hit_puase);
    for (int i = 0; i < 3; ++i) frame(0.016f);
    EXPECT_FALSE(root->m_hit_puase);
}

// Range tests, with `self` at the origin facing +z.
struct range_case {
    glm::vec3 target;
    bool inside;
};

class range_tests : public ::testing::Test {
protected:
    engine::world w;
    engine::object& self = w.create_object("self");
    engine::object& target = w.create_object("target");
    bool at(glm::vec3 p) {
        target.get_transform().set_position(p);
        return true;
    }
};

// A point d away on the ground, turned from +z towards +x: 0 degrees gives (0, 0, d) and 90 gives
// (d, 0, 0).
glm::vec3 off_forward(float degrees, float d) {
    const float r = glm::radians(degrees);
    return {std::sin(r) * d, 0.0f, std::cos(r) * d};
}

TEST_F(range_tests, sector_square_and_triangle) {
    const auto& s = self.get_transform();
    const auto& t = target.get_transform();
    // A 90 degree sector reaches 45 to each side, so 44 is inside and 46 is outside. A target on
    // the very same spot counts as inside, and 6 is beyond the radius of 5.
    const range_case curve[] = {
        {off_forward(44, 3), true}, {off_forward(46, 3), false}, {{0, 0, 0}, true}, {{0, 0, 6}, false}};
    for (const auto& c : curve) {
        at(c.target);
        EXPECT_EQ(game::sys::CurveRange(s, t, 5.0f, 90.0f), c.inside) << c.target.x << "," << c.target.z;
    }
    // A width of 2 allows 1 to each side, so 0.9 passes and 1.1 does not. A target behind is
    // refused.
    const range_case square[] = {{{0.9f, 0, 4}, true}, {{1.1f, 0, 4}, false}, {{0, 0, -1}, false}};
    for (const auto& c : square) {
        at(c.target);
        EXPECT_EQ(game::sys::SquareRange(s, t, 2.0f, 0.0f, 5.0f), c.inside)
            << c.target.x << "," << c.target.z;
    }
    // The far side is a straight edge at 5 * cos 45 = 3.54 along z, not an arc. At 40 degrees, 4.5
    // gives z = 3.45 and passes, while 4.7 gives 3.60 and fails. 50 degrees is outside the angle
    // at any distance.
    const range_case triangle[] = {{{0, 0, 3.5f}, true},
                                   {{0, 0, 3.6f}, false},
                                   {off_forward(40, 4.5f), true},
                                   {off_forward(40, 4.7f), false},
                                   {off_forward(50, 1), false}};
    for (const auto& c : triangle) {
        at(c.target);
        EXPECT_EQ(game::sys::TriangleRange(s, t, 5.0f, 90.0f), c.inside) << c.target.x << "," << c.target.z;
    }
    // The target is straight above, with no distance along the ground. The second check still
    // fails with 2.5, so height counts.
    at({0, 3, 0});
    EXPECT_TRUE(game::sys::CircleRange(s, t, 2.0f, 3.5f));
    EXPECT_FALSE(game::sys::CircleRange(s, t, 2.5f));
}

}  // namespace

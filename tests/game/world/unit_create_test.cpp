// Spawners on the sample content: one unit at a time, placed, turned and set up as the spawner
// says, standing inert until its own action activates it.
#include "game/units/hero/unit_create.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../units/controlled_hero.h"
#include "engine/assets/prefab.h"
#include "game/world/camera_control.h"
#include "game/world/camera_root.h"

namespace {

using control_test::controlled_hero;
using control_test::skeleton_id;

// Builds spawners in the world of the controlled hero, whose root, camera and control the tests
// read back.
class spawner : public controlled_hero {
protected:
    game::unit_create& make(std::int32_t id, float yaw = 0.0f) {
        engine::object& o = w.create_object("guard_7");
        o.get_transform().set_position({3, 0, 4});
        o.get_transform().set_local_euler_angles({0, yaw, 0});
        auto& s = o.add_component<game::unit_create>();
        s.m_id = id;
        // Off, so that a test can set the remaining fields first and then choose the moment with
        // create(). The random angle stays on unless a test turns it off.
        s.m_auto_create = false;
        return s;
    }
    // Null handles are skipped; a live unit is expected to have its record.
    int units_of(std::int32_t id) const {
        int n = 0;
        for (const auto& u : root->m_units)
            if (u && u->m_data->m_id == id) ++n;
        return n;
    }
    float rig_yaw() const { return root->m_player_cam.get()->m_control.get()->rotationX; }
};

TEST_F(spawner, holds_one_unit_until_its_object_is_gone) {
    game::unit_create& s = make(skeleton_id);
    s.create();
    game::unit_ex* first = s.m_unit.get();
    ASSERT_NE(first, nullptr);
    // The first unit is still held, so this call must add nothing and the count stays 1.
    s.create();
    EXPECT_EQ(units_of(skeleton_id), 1);
    w.destroy(first->owner());
    // After this frame the spawner's handle is empty, which is what allows the next create() to
    // make a unit.
    frames(1);
    s.create();
    EXPECT_NE(s.m_unit.get(), nullptr);
    EXPECT_EQ(units_of(skeleton_id), 1);
}

TEST_F(spawner, a_missing_unit_row_leaves_it_empty) {
    // No unit row has id 1, so create() has to give up before adding to the unit list and leave a
    // log line.
    game::unit_create& s = make(1);
    const auto before = root->m_units.size();
    s.create();
    EXPECT_EQ(s.m_unit.get(), nullptr);
    EXPECT_EQ(root->m_units.size(), before);
    EXPECT_TRUE(log.contains("create_unit: no unit row 1"));
}

TEST_F(spawner, the_unit_takes_its_place_name_camp_and_group_and_stands_inert) {
    game::unit_create& s = make(skeleton_id);
    s.m_camp = 9;
    s.m_group = 2;
    s.create();
    game::unit_ex& u = *s.m_unit.get();
    EXPECT_EQ(u.owner().name(), "guard_7");
    // The unit hangs under the common unit root, not under its spawner.
    EXPECT_EQ(u.owner().parent(), root->m_unit_root.get());
    EXPECT_NEAR(glm::distance(u.position(), glm::vec3(3, 0, 4)), 0.0f, 1e-5f);
    EXPECT_EQ(u.m_camp, 9);
    EXPECT_EQ(u.m_group, 2);
    EXPECT_TRUE(u.owner().active_self());
    // Its object is active and visible, but the unit's own flag holds it still until an action
    // sets it.
    EXPECT_FALSE(u.m_activate);
    EXPECT_EQ(u.m_action_name, "idle");
    EXPECT_TRUE(u.m_mini_hp_pro) << "its small hit-point bar";
}

TEST_F(spawner, faces_its_own_way_or_a_whole_random_degree) {
    // 270 checks that the yaw comes back between 0 and 360 and not as -90.
    for (const float yaw : {90.0f, 270.0f}) {
        game::unit_create& s = make(skeleton_id, yaw);
        s.m_random_angle = false;
        s.create();
        EXPECT_NEAR(s.m_unit.get()->owner().get_transform().euler_angles().y, yaw, 1e-3f) << yaw;
    }
    for (int i = 0; i < 5; ++i) {
        game::unit_create& s = make(skeleton_id, 90.0f);
        // The random angle replaces the spawner's yaw of 90; comparing with the rounded value
        // checks that it is a whole degree.
        s.create();
        const float y = s.m_unit.get()->owner().get_transform().local_euler_angles().y;
        EXPECT_NEAR(y, std::round(y), 1e-3f);
        EXPECT_GE(y, 0.0f);
        EXPECT_LT(y, 360.0f);
    }
}

TEST_F(spawner, the_heros_spawner_turns_the_camera_and_sets_the_ai_type) {
    // Set beforehand, so that the false at the end shows that create() cleared it.
    hero->m_activate = true;
    game::unit_create& s = make(game::Constants::PlayerUnitId, 90.0f);
    s.m_random_angle = false;
    s.m_camp = 0;
    s.m_ai_type = game::ai_type::hunter;
    s.m_create_aciton = "";
    hero->m_action_name = "before";
    s.create();
    // For the player's id the spawner takes over the hero that already exists and makes no second
    // one.
    ASSERT_EQ(s.m_unit.get(), hero);
    // The camera turns with the hero to the spawner's yaw of 90.
    EXPECT_NEAR(rig_yaw(), 90.0f, 1e-3f);
    EXPECT_EQ(control->m_ai_type, game::ai_type::hunter);
    EXPECT_EQ(hero->m_action_name, "before") << "an empty create action plays none";
    EXPECT_FALSE(hero->m_activate);
}

TEST_F(spawner, the_arena_rises_with_its_spawn_actions) {
    const engine::prefab_result arena = engine::instantiate_prefab(w, g.assets, "prefab/map/arena");
    ASSERT_TRUE(arena.ok()) << arena.error;
    // These spawners create by themselves, so one frame is enough for the units to stand there,
    // still inactive.
    frames(1);
    const auto* skeleton = root->get_unit("skeleton_1");
    const auto* slime = root->get_unit("slime");
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(units_of(skeleton_id), 2);
    EXPECT_FALSE(skeleton->m_activate);
    EXPECT_NEAR(slime->owner().get_transform().euler_angles().y, 90.0f, 1e-3f);
    // Within these sixty frames the spawn actions play far enough to activate the two monsters;
    // the hero has no such step and stays inactive.
    frames(60);
    EXPECT_TRUE(skeleton->m_activate);
    EXPECT_TRUE(slime->m_activate);
    EXPECT_FALSE(hero->m_activate) << "the hero waits for the map to activate it";
    EXPECT_NEAR(rig_yaw(), 0.0f, 1e-3f);
}

}  // namespace

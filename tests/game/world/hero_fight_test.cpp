// A whole fight without a window: the hero and a skeleton come from their spawners, the skeleton
// finds the hero and swings at it, and the hero answers with its first skill key until the
// skeleton falls.
#include <gtest/gtest.h>

#include <string>

#include "../units/controlled_hero.h"
#include "engine/ui/joystick.h"
#include "game/combat/skill.h"
#include "game/world/unit_create.h"

namespace {

using control_test::skeleton_id;

TEST(hero_fight, the_hero_answers_a_skeleton_with_its_first_skill_until_it_falls) {
    engine::log::capture log;
    game::testing::game_world g;
    engine::world& w = g.w;
    engine::input& in = w.service<engine::input>();
    game::add_input_names(in);
    g.start();
    control_test::add_floor(w, 40.0f);

    auto spawner = [&](const char* name, std::int32_t id, glm::vec3 pos, std::int32_t camp, const char* act) {
        engine::object& o = w.create_object(name);
        o.get_transform().set_position(pos);
        auto& s = o.add_component<game::unit_create>();
        s.m_id = id;
        s.m_camp = camp;
        s.m_random_angle = false;
        s.m_create_aciton = act;
        s.m_ai_type = game::ai_type::charge;
        return &s;
    };
    game::unit_create* hero_spawner = spawner("hero", game::Constants::PlayerUnitId, {0, 0, 0}, 0, "idle");
    game::unit_create* skeleton_spawner = spawner("skeleton", skeleton_id, {0, 0, 2}, 1, "spawn");
    g.frames(10);  // both spawned; the HUD is up
    game::unit_ex* hero = hero_spawner->m_unit.get();
    game::unit_ex* skeleton = skeleton_spawner->m_unit.get();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(skeleton, nullptr);
    hero->m_activate = true;  // the map's part
    ASSERT_TRUE(hero->m_unit_player.get()->m_joy_move);

    // The quick bar puts the whirlwind on the first skill key.
    std::shared_ptr<game::skill> whirl;
    for (const auto& s : hero->m_data->m_skills)
        if (s->m_id == 10000200) whirl = s;
    ASSERT_TRUE(whirl);
    whirl->m_use = true;
    hero->m_data->m_mp_heal = 100.0f;  // mana is not what this fight is about

    // A short fight: the sample skeleton outlasts dozens of whirlwinds.
    skeleton->m_data->set_hp(150.0f);

    int presses = 0, skeleton_swings = 0;
    bool found = false;
    for (int frame = 0; frame < 60 * 60 && !skeleton->is_die(); ++frame) {
        if (frame % 30 == 0) {
            in.press_button("skill0");
            ++presses;
        } else if (frame % 30 == 1) {
            in.release_button("skill0");
        }
        const std::string before = skeleton->m_action_name;
        g.frames(1);
        found = found || skeleton->m_ai.get()->m_skill_target.get() == hero;
        if (before != "attack" && skeleton->m_action_name == "attack") ++skeleton_swings;
    }
    EXPECT_TRUE(skeleton->is_die()) << "after " << presses << " presses";
    EXPECT_TRUE(found) << "the skeleton's finder chose the hero";
    EXPECT_GT(skeleton_swings, 0);
    EXPECT_TRUE(log.contains("release skill0"));
    EXPECT_TRUE(whirl->get_cool() > 0.0f) << "the last press released the whirlwind";
}

}  // namespace

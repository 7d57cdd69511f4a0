// Whole fights without a window, from a first run: the hero is made the way the game makes it
// (`sys::create_unit` with a new profile; the login and the map that will call it stand aside),
// the monsters come from their spawners, and everything else (the skills in use, targets, mana,
// hit points) is the game's own. The hero answers a skeleton with its first skill key and its
// attack button until the skeleton falls; a turret shoots the hero when it comes near.
#include <gtest/gtest.h>

#include <string>

#include "../units/controlled_hero.h"
#include "game/combat/skill.h"
#include "game/units/hero/unit_create.h"

namespace {

using control_test::skeleton_id;
constexpr std::int32_t turret_id = 100101106;
constexpr std::int32_t whirlwind = 10000200;

class first_run_fight : public ::testing::Test {
protected:
    first_run_fight() {
        game::add_input_names(in);
        root = &g.start();
        control_test::add_floor(w, 40.0f);
        hero = root->create_unit(game::Constants::PlayerUnitId);
        if (!hero) throw std::runtime_error("the sample hero was not made");
        // Stands in for the map's born action, which ends with this command.
        hero->action_update("activate", 0, "");
        g.frames(10);  // the controller has started; the HUD is up
    }
    // A monster from a spawner at `pos`, playing its spawn action.
    game::unit_ex* spawned(std::int32_t id, glm::vec3 pos) {
        engine::object& o = w.create_object("spawner");
        o.get_transform().set_position(pos);
        auto& s = o.add_component<game::unit_create>();
        s.m_id = id;
        s.m_camp = 1;
        s.m_random_angle = false;
        s.m_create_aciton = "spawn";
        s.m_ai_type = game::ai_type::charge;
        g.frames(2);
        return s.m_unit.get();
    }
    std::shared_ptr<game::skill> skill_of(const game::unit_ex& u, std::int32_t id) const {
        for (const auto& s : u.m_data->m_skills)
            if (s && s->m_id == id) return s;
        return nullptr;
    }

    engine::log::capture log;
    game::testing::game_world g;
    engine::world& w = g.w;
    engine::input& in = w.service<engine::input>();
    game::sys* root = nullptr;
    game::unit_ex* hero = nullptr;
};

TEST_F(first_run_fight, the_worn_sword_puts_the_whirlwind_on_the_first_skill_key) {
    const auto whirl = skill_of(*hero, whirlwind);
    ASSERT_TRUE(whirl);
    EXPECT_TRUE(whirl->m_use);
    EXPECT_GE(whirl->get_level(), 1) << "the sword's skill replaced the row's level-0 one";
    ASSERT_TRUE(whirl->m_equip);
    in.press_button("skill0");
    g.frames(1);
    in.release_button("skill0");
    g.frames(2);
    EXPECT_TRUE(log.contains("release skill0"));
    EXPECT_TRUE(whirl->is_release()) << "the key released it";
}

TEST_F(first_run_fight, a_first_run_hero_kills_a_skeleton_with_its_first_skill_and_its_attack) {
    game::unit_ex* skeleton = spawned(skeleton_id, {0, 0, 1.8f});
    ASSERT_NE(skeleton, nullptr);
    // A monster is nobody's enemy until its spawn action has activated it.
    for (int frame = 0; frame < 60 * 10 && !skeleton->m_activate; ++frame) g.frames(1);
    ASSERT_TRUE(skeleton->m_activate) << "the spawn action ends by activating the skeleton";
    game::unit_player* control = hero->m_unit_player.get();
    ASSERT_NE(control, nullptr);
    const auto whirl = skill_of(*hero, whirlwind);
    ASSERT_TRUE(whirl);

    const float skeleton_full = skeleton->m_data->get_hp();
    float after_whirl = skeleton_full;
    int whirls = 0, swings = 0;
    for (int frame = 0; frame < 60 * 120 && !skeleton->is_die() && !hero->is_die(); ++frame) {
        // The whirlwind whenever it is ready, else the sword.
        const bool whirl_ready = !whirl->is_cool() && !whirl->is_release();
        if (whirl_ready && frame % 2 == 0) {
            in.press_button("skill0");
        } else if (frame % 2 == 1) {
            in.release_button("skill0");
        }
        if (frame % 20 == 0) control->attack_down();
        if (frame % 20 == 5) control->attack_up();
        const bool was_whirling = whirl->is_release();
        const std::string before = hero->m_animator.get()->current_state_name();
        g.frames(1);
        if (!was_whirling && whirl->is_release()) ++whirls;
        if (whirls == 1 && !whirl->is_release() && after_whirl == skeleton_full)
            after_whirl = skeleton->m_data->get_hp();
        if (before != "attack" && hero->m_animator.get()->current_state_name() == "attack") ++swings;
    }
    EXPECT_GE(whirls, 1);
    EXPECT_LT(after_whirl, skeleton_full) << "the whirlwind struck";
    EXPECT_GT(swings, 0) << "the attack button swung the sword";
    EXPECT_TRUE(skeleton->is_die()) << "after " << whirls << " whirlwinds and " << swings << " swings";
    EXPECT_FALSE(hero->is_die());
}

TEST_F(first_run_fight, the_turret_shoots_a_hero_in_its_band) {
    game::unit_ex* turret = spawned(turret_id, {0, 0, 6});
    ASSERT_NE(turret, nullptr);
    const float hero_full = hero->m_data->get_hp();
    bool shot = false;
    for (int frame = 0; frame < 60 * 10 && !shot; ++frame) {
        g.frames(1);
        for (const auto& s : turret->m_data->m_skills) shot = shot || s->is_release();
    }
    EXPECT_TRUE(shot) << "the turret released its arrow";
    g.frames(120);
    EXPECT_LT(hero->m_data->get_hp(), hero_full) << "the arrow struck";
}

}  // namespace

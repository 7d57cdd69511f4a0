// The sample hero and monsters strike each other through the effect objects of their templates.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "game/core/game_world.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/core/world.h"
#include "game/combat/skill.h"
#include "game/units/skills/skill_base.h"
#include "game/combat/skill_manager.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/core/unit_ex.h"

namespace {

// Plays whole attacks: an action is started on a unit with a skill, the effect objects of its
// template appear during the animation, and their strikes reach the strike resolver. The set-up
// replaces the resolver's decision with a recorder, so most tests count strikes by target and
// skill and no health changes. The last test removes the recorder and compares health instead.
// Units have to be placed and given time to start before an action is played.
constexpr std::int32_t archer = 100101103, lich = 100104301;
constexpr std::int32_t hero_slash = 10000100, knight_cleave = 20000500;

class sample_effects : public ::testing::Test {
protected:
    void SetUp() override {
        root = &g.start();
        // Set before any unit exists, so every strike is recorded. Returning true reports the
        // strike as landed, which lets the effect carry on as after a real hit.
        g.w.service<game::strike_resolver>().m_override = [this](const game::strike_call& c) {
            strikes.push_back(c);
            return true;
        };
        hero = root->create_unit(game::Constants::PlayerUnitId);
        ASSERT_TRUE(hero);
        // A floor to stand on: the hero's controller runs its motor, and builds its skills at start.
        engine::object& floor = g.w.create_object("floor");
        floor.set_layer(10);
        // The box is 1 high and centred at -0.5, which puts its top at height 0, where the units
        // stand.
        floor.get_transform().set_position({0, -0.5f, 0});
        floor.add_component<engine::box_collider>().set_size({40, 1, 40});
        hero->get_transform().set_position({0, 0, 0});
    }
    // Drops a fraction of a frame: 0.8 s runs 48 frames.
    void seconds(float s) { g.frames(static_cast<int>(s * 60)); }

    // A monster `distance` metres ahead of the hero, the two facing each other.
    game::unit_ex& monster_ahead(std::int32_t id, float distance) {
        game::unit_ex* m = root->create_unit(id);
        EXPECT_TRUE(m);
        // Its own controller would walk it and choose its own skills.
        if (auto* ai = m->owner().get_component<game::unit_ai>()) ai->set_enabled(false);
        m->get_transform().set_position({0, 0, distance});
        // The hero stands at the origin, so looking along -z faces it from any distance ahead.
        m->get_transform().set_rotation(glm::quatLookAtLH(glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));
        // With its controller switched off the monster picks no target, so the hero is set by
        // hand.
        m->m_skill_targets = {hero};
        seconds(1.0f);  // past its entrance
        return *m;
    }
    // A bare skill with nothing but a releaser is enough while strikes are only recorded. Its
    // address also tells its strikes apart from those of other skills.
    std::shared_ptr<game::skill> skill_of(game::unit_ex& from) {
        auto s = std::make_shared<game::skill>();
        s->m_release = &from;
        return s;
    }
    // Compares addresses, not ids, so two skills of the same kind are counted separately.
    int strikes_on(const game::unit_ex& u, const game::skill& with) const {
        int n = 0;
        for (const auto& s : strikes) n += s.target == &u && s.with == &with ? 1 : 0;
        return n;
    }

    engine::log::capture log;
    game::testing::game_world g;
    game::sys* root = nullptr;
    game::unit_ex* hero = nullptr;
    std::vector<game::strike_call> strikes;
};

TEST_F(sample_effects, the_heros_sword_trail_and_whirl_strike_a_monster_once_each_showing) {
    game::unit_ex& target = monster_ahead(archer, 2.0f);
    // The swing's state strikes with the hero's own sword slash.
    std::shared_ptr<game::skill> slash;
    // Takes the instance the hero already holds, since strikes are matched by address and a new
    // skill with the same id would count none.
    for (const auto& s : hero->m_data->m_skills)
        if (s->m_id == hero_slash) slash = s;
    ASSERT_TRUE(slash);
    hero->action("attack", slash);
    seconds(0.8f);
    EXPECT_EQ(strikes_on(target, *slash), 1);

    // A fresh skill starts its own count at zero, so the slash's strike above doesn't add to the
    // whirl's.
    auto whirl = skill_of(*hero);
    hero->action("skill_whirl", whirl);
    seconds(1.3f);
    EXPECT_EQ(strikes_on(target, *whirl), 1);
}

TEST_F(sample_effects, the_archers_arrow_flies_to_the_hero_and_strikes_it) {
    game::unit_ex& shooter = monster_ahead(archer, 8.0f);
    auto shot = skill_of(shooter);
    shooter.action("attack", shot);
    seconds(1.5f);
    EXPECT_EQ(strikes_on(*hero, *shot), 1);
    // Stops the test here if nothing was recorded, as back() on an empty vector is undefined.
    ASSERT_FALSE(strikes.empty());
    EXPECT_TRUE(strikes.back().short_form);
}

TEST_F(sample_effects, the_lichs_bolt_bursts_on_the_hero_and_its_nova_strikes_around_it) {
    game::unit_ex& caster = monster_ahead(lich, 8.0f);
    auto bolt = skill_of(caster);
    caster.action("attack", bolt);
    seconds(1.5f);
    EXPECT_EQ(strikes_on(*hero, *bolt), 1);

    // Brings the caster from 8 m to 3 m, because the nova strikes around the caster and doesn't
    // travel like the bolt.
    caster.get_transform().set_position({0, 0, 3});
    auto nova = skill_of(caster);
    caster.action("skill_nova", nova);
    seconds(1.5f);
    EXPECT_EQ(strikes_on(*hero, *nova), 1);
}

TEST_F(sample_effects, through_the_effect_objects_the_hero_and_a_monster_take_real_damage) {
    // Without the recorder, strikes go through the real damage calculation, so the skills below
    // are created from table rows instead of bare.
    g.w.service<game::strike_resolver>().m_override = nullptr;
    game::unit_ex& shooter = monster_ahead(archer, 2.0f);
    auto slash = game::skill_manager::create_skill(hero_slash, 1);
    slash->m_release = hero;
    // Read after the monster's entrance second, so that only the slash can account for the drop.
    const float shooter_hp = shooter.m_data->get_hp();
    hero->action("attack", slash);
    seconds(0.8f);
    EXPECT_LT(shooter.m_data->get_hp(), shooter_hp);

    // The animation and its effect objects are the archer's own, while the damage comes from the
    // skill handed in. The skill therefore need not belong to the archer.
    auto shot = game::skill_manager::create_skill(knight_cleave, 1);
    shot->m_release = &shooter;
    const float hero_hp = hero->m_data->get_hp();
    shooter.action("attack", shot);
    seconds(1.5f);
    EXPECT_LT(hero->m_data->get_hp(), hero_hp);
}

}  // namespace

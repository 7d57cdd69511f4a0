// The strike pipeline shared by every effect kind: who may be struck, once per collider object
// per activation, the shield's turn, line of sight, and the mana refund.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "game/units/effect_fixture.h"
#include "game/units/skills/effect_components.h"
#include "game/units/skills/skill_areas.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"

namespace {

using unit_test::effect_world;

// Calls hit() on an effect directly and follows one strike through its checks: who the struck
// object belongs to, camp, sight, reach, aim and shield, then the call to the damage resolution.
// What happens after a landed strike is checked too, with the hit effect, its sound, the pause and
// the mana. The effect remembers struck objects until its object is switched off and on again, so
// tests either use a fresh target or start a new activation. A frame must run after units or walls
// are added and before the strike that depends on them.
constexpr std::int32_t drone_row = 103;
// No sample row is meant here: the mana fixture puts its own row under this id.
constexpr std::int32_t refund_skill = 500;

// Releaser at z 0, enemy at z 3 and the effect between them at z 2, all on one line. Cases change
// this scene through the public members, which is why they are not protected.
class strike_pipeline : public effect_world {
public:
    strike_pipeline() {
        from = &body("from", {0.0f, 0.0f, 0.0f}, 0);
        target = &body("target", {0.0f, 0.0f, 3.0f}, 1);
        sweep = &effect<game::skill_range>({0.0f, 1.0f, 2.0f}, skill_of(*from));
        frame();
    }
    // The point of the hit is the unit's own position, at its feet, which matters for the cases
    // that limit the reach.
    void strike(game::unit_ex& u) { sweep->hit(u.owner(), u.position()); }

    game::unit_ex* from = nullptr;
    game::unit_ex* target = nullptr;
    game::skill_range* sweep = nullptr;
};

struct strike_case {
    const char* what;
    // Gets the finished fixture, changes what the case needs and returns the unit to strike, which
    // may be a new one.
    std::function<game::unit_ex&(strike_pipeline&)> setup;
    int struck;
};

class strike_cases : public strike_pipeline, public ::testing::WithParamInterface<strike_case> {};

TEST_P(strike_cases, only_an_enemy_in_sight_of_the_releaser_is_struck) {
    game::unit_ex& u = GetParam().setup(*this);
    // Lets new bodies and walls enter the physics world before the line of sight is tested.
    frame();
    strike(u);
    EXPECT_EQ(strikes_on(u), GetParam().struck) << GetParam().what;
}

// The lambdas spell out a reference as their return type. Without it they would return the unit by
// value, and the test would no longer strike the one in the scene.
INSTANTIATE_TEST_SUITE_P(
    strike_pipeline, strike_cases,
    ::testing::Values(
        strike_case{"an enemy", [](strike_pipeline& t) -> game::unit_ex& { return *t.target; }, 1},
        strike_case{"the releaser", [](strike_pipeline& t) -> game::unit_ex& { return *t.from; }, 0},
        strike_case{"an ally",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        return t.body("ally", {1, 0, 2}, 0);
                    },
                    0},
        strike_case{"an ally, with camps not told apart",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        // The same ally as in the case above; this switch alone turns the result
                        // from 0 to 1.
                        t.sweep->m_identify = false;
                        return t.body("ally", {1, 0, 2}, 0);
                    },
                    1},
        strike_case{"a drone",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        return t.body("uav", {1, 0, 2}, 1, drone_row);
                    },
                    0},
        strike_case{"a unit without a record",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        // The unit keeps its collider and can still be touched, so the effect has
                        // to cope with a unit whose data is null.
                        t.target->m_data.reset();
                        return *t.target;
                    },
                    0},
        strike_case{"an enemy behind a wall",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        // Stands halfway between releaser and enemy, 4 wide and from the ground to
                        // height 2, so the line of sight can't pass around it. The next two cases
                        // change only its layer: 15 blocks as 9 does, 0 doesn't.
                        t.wall({0, 1, 1.5f}, {4, 2, 0.2f}, 9);
                        return *t.target;
                    },
                    0},
        strike_case{"an enemy behind the ground layer",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        t.wall({0, 1, 1.5f}, {4, 2, 0.2f}, 15);
                        return *t.target;
                    },
                    0},
        strike_case{"an enemy behind a collider of another layer",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        t.wall({0, 1, 1.5f}, {4, 2, 0.2f}, 0);
                        return *t.target;
                    },
                    1},
        strike_case{"an enemy beyond the reach",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        // The effect is at (0, 1, 2) and the enemy at (0, 0, 3), sqrt(2) = 1.41 m
                        // apart. Less the 0.4 m radius that leaves about 1.01 m, so a reach of 0.9
                        // misses and 1.1 in the next case hits.
                        t.sweep->m_dis = 0.9f;  // 1.41 m from the effect, radius 0.4
                        return *t.target;
                    },
                    0},
        strike_case{"an enemy within the reach",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        t.sweep->m_dis = 1.1f;
                        return *t.target;
                    },
                    1},
        strike_case{"an enemy the releaser's skill is not aimed at",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        t.sweep->search = true;
                        // With the search switched on, being an enemy in sight is not enough; the
                        // unit must be among the releaser's targets.
                        t.from->m_skill_targets = {&t.body("other", {1, 0, 2}, 1)};
                        return *t.target;
                    },
                    0},
        strike_case{"the enemy the releaser's skill is aimed at",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        t.sweep->search = true;
                        t.from->m_skill_targets = {t.target};
                        return *t.target;
                    },
                    1},
        strike_case{"an enemy, resolved by a skill the releaser lacks",
                    [](strike_pipeline& t) -> game::unit_ex& {
                        // The effect then looks its skill up by name on the releaser. When nothing
                        // is found, there is nobody struck, even though the effect was given a
                        // skill when it was made.
                        t.sweep->m_skill_name = "no_such_skill";
                        return *t.target;
                    },
                    0}));

TEST_F(strike_pipeline, a_strike_hands_the_effects_settings_to_the_damage_resolution) {
    sweep->m_damage_multiplier = 1.5f;
    sweep->m_hit_action = "stagger";
    sweep->m_rebound_action = "recoil";
    sweep->m_can_defended = false;
    sweep->m_sub_stable = 25.0f;
    sweep->hit(target->owner(), {0.0f, 1.0f, 2.6f});
    // Stops the test before strikes[0] is read if nothing was recorded.
    ASSERT_EQ(strikes.size(), 1u);
    const game::strike_call& c = strikes[0];
    EXPECT_EQ(c.with, sweep->m_skill.get());
    EXPECT_FLOAT_EQ(c.hit_pos.z, 2.6f);
    EXPECT_FLOAT_EQ(c.damage_multiplier, 1.5f);
    EXPECT_EQ(c.hit_action, "stagger");
    EXPECT_EQ(c.rebound_action, "recoil");
    EXPECT_FALSE(c.can_defended);
    EXPECT_FLOAT_EQ(c.sub_stable, 25.0f);
    // The long form carries all the settings above. The damage area, in contrast, records its
    // ticks as the short form.
    EXPECT_FALSE(c.short_form);
}

TEST_F(strike_pipeline, without_a_hit_effect_a_strike_still_stops_the_releasers_knock_back_and_pauses) {
    sweep->m_player_attack = true;
    sweep->m_hit_puase = 0.1f;
    auto* motor = from->owner().get_component<game::unit_move>();
    // A knock-back in progress on the releaser, which a landed strike has to clear.
    motor->m_blast = {3.0f, 0.0f, 0.0f};
    strike(*target);
    EXPECT_EQ(strikes_on(*target), 1);
    EXPECT_EQ(motor->m_blast, glm::vec3(0.0f));
    // The pause is kept on the root object and so concerns the whole game, not just this effect.
    EXPECT_TRUE(root->m_hit_puase);
    EXPECT_EQ(count_named("spark"), 0);
}

TEST_F(strike_pipeline, strikes_within_a_tenth_of_a_second_play_one_hit_sound) {
    sweep->m_hit_effect = &hit_template();
    sweep->m_sounds = {"sound/ui/show_tip"};
    frames(10);  // past the first tenth of game time
    game::unit_ex& other = body("other", {1, 0, 3}, 1);
    game::unit_ex& later = body("later", {-1, 0, 3}, 1);
    // Both strikes fall in the same frame. Each shows its own hit effect, but the second comes too
    // soon for another sound.
    strike(*target);
    strike(other);
    EXPECT_EQ(count_named("one shot audio"), 1);
    // 7 frames are about 0.117 s, just over the tenth of a second, so the next strike is heard.
    frames(7);
    strike(later);
    EXPECT_EQ(count_named("one shot audio"), 2);
    EXPECT_EQ(count_named("spark"), 3);
}

TEST_F(strike_pipeline, each_collider_object_counts_once_per_activation_so_two_colliders_count_twice) {
    // A child with a collider of its own on the unit layer. It leads to the same unit but is a
    // different object, so it is remembered separately.
    engine::object& arm = target->owner().create_child("arm");
    arm.set_layer(game::unit_ex::unit_layer);
    arm.add_component<engine::box_collider>();
    strike(*target);
    strike(*target);
    sweep->hit(arm, arm.get_transform().position());
    sweep->hit(arm, arm.get_transform().position());
    // Four hits on two objects, each counted the first time: 2. The new activation below clears
    // the memory and makes it 3.
    EXPECT_EQ(strikes_on(*target), 2);

    sweep->owner().set_active(false);
    sweep->owner().set_active(true);  // a new activation
    strike(*target);
    EXPECT_EQ(strikes_on(*target), 3);
}

TEST_F(strike_pipeline, a_hit_effect_with_its_own_timer_outlives_the_two_seconds) {
    engine::object& timed = hit_template();
    // Added to the template, so the copy shown at the hit carries the timer too.
    timed.add_component<game::destroy_time>().m_destroy_time = 5.0f;
    sweep->m_hit_effect = &timed;
    strike(*target);
    frames(60 * 3);
    EXPECT_EQ(count_named("spark"), 1) << "the copy is still there after 3 s";
    // 6 s in all, past the 5 s of the copy's own timer.
    frames(60 * 3);
    EXPECT_EQ(count_named("spark"), 0);
}

TEST_F(strike_pipeline, a_dummy_named_test_shows_the_hit_effect_and_consults_nobody) {
    sweep->m_hit_effect = &hit_template();
    // The name alone makes this object a dummy; it has no unit behind it. The hit effect is shown
    // without asking the damage resolution.
    engine::object& dummy = w.create_object("test");
    sweep->hit(dummy, {0.0f, 1.0f, 2.0f});
    EXPECT_TRUE(strikes.empty());
    EXPECT_EQ(count_named("spark"), 1);
}

struct shield_case {
    float shield;
    const char* rebound;
    bool facing;
    int struck;
    // The action the releaser is left in: the rebound if the shield turned the strike, otherwise
    // the one it was playing before.
    const char* releaser_plays;
};

class shield_cases : public strike_pipeline, public ::testing::WithParamInterface<shield_case> {};

TEST_P(shield_cases, a_shield_facing_the_releaser_turns_the_strike_only_with_a_rebound_action) {
    const shield_case& r = GetParam();
    target->get_transform().set_position({0.0f, 0.0f, 5.0f});
    // Facing the releaser: its forward points back along -z.
    target->get_transform().set_rotation(
        glm::quatLookAtLH(glm::vec3(0, 0, r.facing ? -1.0f : 1.0f), glm::vec3(0, 1, 0)));
    target->m_shield = r.shield;
    sweep->m_rebound_action = r.rebound;
    // Gives the releaser a known action first, so that an unchanged one can be told from a
    // rebound.
    from->action("idle");
    strike(*target);
    EXPECT_EQ(strikes_on(*target), r.struck);
    EXPECT_EQ(from->m_action_name, r.releaser_plays);
}

// The first row has all three conditions: shield points left, a rebound action and the shield
// towards the releaser. Each of the others takes away one of them, and the strike goes through.
INSTANTIATE_TEST_SUITE_P(strike_pipeline, shield_cases,
                         ::testing::Values(shield_case{120.0f, "recoil", true, 0, "recoil"},
                                           shield_case{120.0f, "", true, 1, "idle"},
                                           shield_case{120.0f, "recoil", false, 1, "idle"},
                                           shield_case{0.0f, "recoil", true, 1, "idle"}));

// A hero with a skill of negative cost and two enemies in reach. The mana starts at 0 and doesn't
// regenerate, so what the hero holds later is exactly what strikes gave back.
class mana_refund : public effect_world {
public:
    mana_refund() {
        game::s_t_skill row;
        row.m_id = refund_skill;
        row.m_mp_cost = -5.0f;
        // The row must be in the table before the skill with this id is made for the effect below.
        game::game_data::instance().m_skill.put(refund_skill, row);
        hero = &body("hero", {0, 0, 0}, 0, game::Constants::PlayerUnitId, false, true);
        a = &body("a", {0, 0, 3}, 1);
        b = &body("b", {1, 0, 3}, 1);
        sweep = &effect<game::skill_range>({0, 1, 2}, skill_of(*hero, refund_skill));
        // The refund comes only together with a hit effect, so the fixture supplies one and a
        // later test takes it away.
        sweep->m_hit_effect = &hit_template();
        hero->m_data->m_mp = 0.0f;
        hero->m_data->m_mp_heal = 0.0f;  // the hero's controller regenerates mana every second
        frame();
    }
    game::unit_ex *hero = nullptr, *a = nullptr, *b = nullptr;
    game::skill_range* sweep = nullptr;
};

TEST_F(mana_refund, a_cost_of_minus_five_gives_five_mana_once_per_activation) {
    sweep->hit(a->owner(), a->position());
    sweep->hit(b->owner(), b->position());
    EXPECT_EQ(strikes.size(), 2u);
    // Two landed strikes but one refund: 0 + 5 = 5. After the object is switched off and on, the
    // next strike adds 5 more, which makes 10.
    EXPECT_FLOAT_EQ(hero->m_data->m_mp, 5.0f);

    sweep->owner().set_active(false);
    sweep->owner().set_active(true);
    sweep->hit(a->owner(), a->position());
    EXPECT_FLOAT_EQ(hero->m_data->m_mp, 10.0f);
}

TEST_F(mana_refund, no_refund_without_a_landed_strike_or_a_hit_effect) {
    // The resolver now reports that the strike did not land, although the strike still reaches it.
    lands = false;
    sweep->hit(a->owner(), a->position());
    EXPECT_FLOAT_EQ(hero->m_data->m_mp, 0.0f);
    lands = true;
    sweep->m_hit_effect = {};
    // Strikes the other enemy, because the first has already been counted in this activation and
    // would be passed over.
    sweep->hit(b->owner(), b->position());
    EXPECT_EQ(strikes.size(), 2u);  // both still went to the damage resolution
    EXPECT_FLOAT_EQ(hero->m_data->m_mp, 0.0f);
    EXPECT_EQ(count_named("spark"), 0);
}

TEST_F(mana_refund, a_releaser_gone_strikes_nobody) {
    w.destroy(hero->owner());
    // Lets the destruction take effect, so the effect finds its skill still there but the releaser
    // gone.
    frame();
    sweep->hit(a->owner(), a->position());
    EXPECT_TRUE(strikes.empty());
}

}  // namespace

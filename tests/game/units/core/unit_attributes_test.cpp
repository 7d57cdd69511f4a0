/*
 * Checks the attribute values that a unit's record computes from its table rows and from what acts
 * on the unit, such as its level, a master, sneaking or a survival run. A test builds a unit,
 * changes one of these and asks again through get_att(), which works from the present state.
 * Reading the maximum hit points also stores it and rescales the current ones, so the order of
 * reads and writes matters there.
 */
#include <gtest/gtest.h>

#include "game/units/hero/unit_player.h"
#include "game/units/unit_fixture.h"

namespace {

using game::e_unit_attribute;
using unit_test::unit_world;

// Both getters need their own expectation: the normal value is 0 for maximum mana, move speed and
// build count, although their full values are not.
struct attribute_case {
    e_unit_attribute att;
    float full;    // get_att
    float normal;  // get_att_normal
};

class unit_attributes : public unit_world {};

TEST_F(unit_attributes, level_one_unit_without_equipment_has_the_table_numbers) {
    game::unit_ex& u = make_unit("fighter");
    game::unit_data& d = *u.m_data;
    // base x (1 + grow x level) x pro x class multiplier, and the class's flat ratings.
    const attribute_case cases[] = {
        {e_unit_attribute::e_max_hp, 220.0f, 220.0f},         // 100 x 1.1 x 1 x 2
        {e_unit_attribute::e_physical_attack, 18.0f, 18.0f},  // 10 x 1.2 x 1.5 x 1
        {e_unit_attribute::e_magic_attack, 5.0f, 5.0f},       // 8 x 1.25 x 1 x 0.5
        {e_unit_attribute::e_physical_def, 6.0f, 6.0f},
        {e_unit_attribute::e_magic_def, 6.0f, 6.0f},
        {e_unit_attribute::e_max_mp, 50.0f, 0.0f},     // the "mp_base" constant
        {e_unit_attribute::e_critica_pe, 0.8f, 0.5f},  // capped by the base record only in the normal value
        {e_unit_attribute::e_critice_value, 0.5f, 0.5f},
        {e_unit_attribute::e_hit, 0.1f, 0.1f},
        {e_unit_attribute::e_avd, 0.05f, 0.05f},
        {e_unit_attribute::e_block, 0.1f, 0.1f},
        {e_unit_attribute::e_move_speed, 4.0f, 0.0f},
        {e_unit_attribute::e_build_num, 3.0f, 0.0f},
        {e_unit_attribute::e_suck_blood, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.att));
        EXPECT_FLOAT_EQ(d.get_att(c.att), c.full);
        EXPECT_FLOAT_EQ(d.get_att_normal(c.att), c.normal);
    }
}

TEST_F(unit_attributes, growing_attributes_follow_the_level) {
    game::unit_data& d = *make_unit("fighter").m_data;
    d.m_level = 3;
    EXPECT_FLOAT_EQ(d.get_att(e_unit_attribute::e_physical_attack), 24.0f);  // 10 x 1.6 x 1.5
    EXPECT_FLOAT_EQ(d.get_att(e_unit_attribute::e_max_hp), 260.0f);          // 100 x 1.3 x 2
}

// The factor uses the normal critical rate of 0.5, not the full 0.8. With 0.8 the offence would be
// 43.5 x 2.4 = 104.4 and the result 368.
TEST_F(unit_attributes, combat_power_of_the_level_one_unit) {
    game::unit_data& d = *make_unit("fighter").m_data;
    d.update_ce();
    // Offence 2 x 18 + 1.5 x 5 = 43.5, factor 1 + 0.5 + 0.5 + 0.1 = 2.1;
    // defence 0.5 x 220 + 6 + 6 = 122, factor 1 + 0.1 + 0.05 = 1.15;
    // T = 231.65, and T x 1.5 = 347.475 rounds up.
    EXPECT_EQ(d.m_ce, 348);
}

// The summon's class field is 0.5 for both inherited attributes: 18 x 0.5 = 9 and 220 x 0.5 = 110.
TEST_F(unit_attributes, a_summon_takes_its_masters_value_times_its_own_class_field) {
    game::unit_ex& master = make_unit("master");
    game::unit_ex& summon = make_unit("summon", 101);
    summon.m_data->m_master = &master;
    EXPECT_FLOAT_EQ(summon.m_data->get_att(e_unit_attribute::e_physical_attack), 9.0f);
    EXPECT_FLOAT_EQ(summon.m_data->get_att(e_unit_attribute::e_max_hp), 110.0f);
    // Attributes that are not inherited come from the summon's own rows.
    EXPECT_FLOAT_EQ(summon.m_data->get_att(e_unit_attribute::e_move_speed), 4.0f);
}

TEST_F(unit_attributes, a_sneaking_hero_moves_at_a_quarter_speed_and_other_units_ignore_sneaking) {
    game::unit_ex& hero = make_unit("hero", 100, "plain", true);
    game::unit_ex& monster = make_unit("monster");
    // Both units carry the flag, so only being the hero, the last argument of make_unit(), makes
    // the difference: 4 x 0.25 = 1.
    hero.m_sneak = monster.m_sneak = true;
    EXPECT_FLOAT_EQ(hero.m_data->get_att(e_unit_attribute::e_move_speed), 1.0f);
    EXPECT_FLOAT_EQ(monster.m_data->get_att(e_unit_attribute::e_move_speed), 4.0f);
}

TEST_F(unit_attributes, a_rise_of_maximum_hit_points_raises_current_hit_points_in_proportion) {
    game::unit_data& d = *make_unit("fighter").m_data;
    // This read stores 220 as the known maximum. The later read needs it as the old value to scale
    // from: 110 x 240 / 220 = 120.
    d.get_att(e_unit_attribute::e_max_hp);  // 220
    d.m_hp = 110.0f;
    d.m_level = 2;  // maximum 240
    EXPECT_FLOAT_EQ(d.get_att(e_unit_attribute::e_max_hp), 240.0f);
    EXPECT_FLOAT_EQ(d.m_hp, 120.0f);
    EXPECT_FLOAT_EQ(d.m_max_hp, 240.0f);
}

TEST_F(unit_attributes, build_count_adds_the_survival_runs_fixed_bonus_for_the_hero_only) {
    game::unit_ex& hero = make_unit("hero", 100, "plain", true);
    auto run = std::make_shared<game::unit_survival_mode>();
    run->m_att_buff_fiexd[e_unit_attribute::e_build_num] = 2.0f;
    hero.m_unit_player->m_survival = run;
    EXPECT_FLOAT_EQ(hero.m_data->get_att(e_unit_attribute::e_build_num), 5.0f);
    // The bonus is added on each read and not stored in the record, so dropping the run brings the
    // value back from 5 to 3.
    hero.m_unit_player->m_survival.reset();
    EXPECT_FLOAT_EQ(hero.m_data->get_att(e_unit_attribute::e_build_num), 3.0f);
}

}  // namespace

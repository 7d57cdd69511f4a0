// The sample content's buff and rune rows against what the buff and rune code takes them for.
#include <gtest/gtest.h>

#include "game/core/game_world.h"
#include "engine/core/log.h"
#include "game/combat/buffer.h"
#include "game/combat/skill.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/units/skills/buffer_effects.h"
#include "game/units/core/gune.h"
#include "game/units/skills/gune_jin_ji.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace {

// Checks that the ids and values in the sample tables fit together, then that units built from
// them carry the results. The first tests only read rows through the game data and follow ids from
// buffs, units and runes to the rows they name. The later ones create units through the root
// object and look at their data, components and child objects. Starting the world in the set-up
// comes first, as it gives the root object the unit tests need.
constexpr std::int32_t bone_knight = 100103201;

class sample_buffs : public ::testing::Test {
protected:
    void SetUp() override { root = &g.start(); }
    const game::game_data& data() const { return game::game_data::instance(); }

    // Declared before the world so that it is built first and also captures what is logged while
    // the game starts.
    engine::log::capture log;
    game::testing::game_world g;
    game::sys* root = nullptr;
};

TEST_F(sample_buffs, every_rune_row_is_named_by_its_kind) {
    for (const auto& row : data().m_gunes) {
        // Rune rows are looked up below by casting the kind to an id, which finds the right row
        // only while id and type are equal.
        EXPECT_EQ(row.m_id, row.m_type) << "rune " << row.m_id;
        EXPECT_GE(row.m_type, 0);
        EXPECT_LE(row.m_type, static_cast<std::int32_t>(game::e_gune::e_m_mian_yi));
    }
    for (auto kind : {game::e_gune::e_xue_niu, game::e_gune::e_zhan_fang, game::e_gune::e_jin_ji,
                      game::e_gune::e_d_mian_yi})
        EXPECT_NE(data().get_t_gune(static_cast<std::int32_t>(kind)), nullptr);
}

TEST_F(sample_buffs, buff_rows_name_real_types_attributes_and_level_zero_skills) {
    for (const auto& row : data().m_buffers) {
        // Adds the row's name to a failure inside this pass of the loop, since the checks
        // themselves show only numbers.
        SCOPED_TRACE(row.m_name);
        EXPECT_GE(row.m_type, 1);
        EXPECT_LE(row.m_type, 13);
        const auto type = static_cast<game::e_type_buffer>(row.m_type);
        if (type == game::e_type_buffer::e_att || type == game::e_type_buffer::e_att_pe) {
            // The values are read in pairs with the attribute number first, so { 3, 10, 5, 20 }
            // would name attributes 3 and 5. An odd count would leave an attribute without its
            // amount, and the test stops there.
            ASSERT_EQ(row.m_values.size() % 2, 0u);
            for (int i = 0; i < static_cast<int>(row.m_values.size()); i += 2) {
                EXPECT_GE(row.get_value_int(i), 1);
                // Attribute 0 is refused by the check above, and the end marker of the enum is not
                // an attribute either.
                EXPECT_LT(row.get_value_int(i), static_cast<int>(game::e_unit_attribute::e_att_max));
            }
        }
        if (type == game::e_type_buffer::e_bleed || type == game::e_type_buffer::e_interval ||
            type == game::e_type_buffer::e_thunder) {
            // For these three types the first value is a skill id and the second must be above
            // zero.
            EXPECT_NE(data().get_t_skill(row.get_value_int(0)), nullptr) << "its skill at level 0";
            EXPECT_GT(row.get_value_float(1), 0.0f);
        }
    }
    const game::s_t_buffer* weak = data().get_t_buffer(game::Constants::WeakBuffId + 1);
    ASSERT_NE(weak, nullptr);
    EXPECT_EQ(weak->m_type, static_cast<std::int32_t>(game::e_type_buffer::e_att_pe));
    // Starts at 1 to visit the second value of each pair. Every one must stay below 1 for this
    // percentage buff to lower its attribute.
    for (int i = 1; i < static_cast<int>(weak->m_values.size()); i += 2) EXPECT_LT(weak->get_value_float(i), 1.0f);
}

TEST_F(sample_buffs, unit_row_buffs_have_level_zero_rows_and_thorns_a_level_zero_skill) {
    for (const auto& unit : data().m_unit)
        for (std::int32_t id : unit.m_buffers)
            if (id != 0) {
                EXPECT_NE(data().get_t_buffer(id), nullptr) << "unit " << unit.m_id << " buff " << id;
            }
    const game::s_t_gune* thorns = data().get_t_gune(static_cast<std::int32_t>(game::e_gune::e_jin_ji));
    ASSERT_NE(thorns, nullptr);
    // The first value of this rune's row is the id of a skill, so a changed rune row can break the
    // link as easily as a removed skill.
    EXPECT_NE(data().get_t_skill(thorns->get_value_int(0)), nullptr);
}

TEST_F(sample_buffs, the_bone_knight_comes_with_its_table_buff_and_thorns) {
    game::unit_ex* knight = root->create_unit(bone_knight);
    ASSERT_NE(knight, nullptr);
    EXPECT_TRUE(knight->m_data->has_buffer(4000500));
    EXPECT_TRUE(knight->m_data->has_gune(static_cast<std::int32_t>(game::e_gune::e_shou_wei)));
    EXPECT_NE(knight->owner().get_component<game::gune_jin_ji>(), nullptr) << "monster runes are unlocked";
    // Also fails on a warning or error logged since the game started, which shows a bad row that
    // was skipped while the unit itself still came out.
    for (const auto& e : log.entries()) EXPECT_LT(e.lvl, engine::log::level::warning) << e.text;
}

TEST_F(sample_buffs, poison_from_a_bite_runs_its_interval_tick_on_the_carrier) {
    game::unit_ex* bat = root->create_unit(100102101);
    game::unit_ex* victim = root->create_unit(bone_knight);
    victim->m_data->add_buffer(bat, 4000300, 1);
    // Adding the buff creates this object under the carrier at once; no frame is run in between.
    // It carries the component that holds the skill of the tick.
    engine::object* tick = victim->owner().find("e_interval_self");
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->get_component<game::buffer_interval>()->m_skill->m_id, 20001100);
}

}  // namespace

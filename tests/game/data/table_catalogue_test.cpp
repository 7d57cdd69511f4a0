// Loading the whole sample content, the data derived while loading, and the getters' miss rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/world.h"
#include "game/data/constants.h"
#include "game/data/content_check.h"
#include "game/data/game_data.h"
#include "game/data/tables/sample_tables.h"
#include "game/data/tables/table_texts.h"

namespace {

using namespace game;

using sample_content = sample_tables;

// Runs the content check on an asset_db alone, without a world; the first argument of failure
// output is the problem text it fills in.
TEST(content_check, the_sample_content_loads_cleanly) {
    engine::asset_db assets;
    assets.set_builtin_root(DELVE_CONTENT_DIR);
    std::string problem;
    EXPECT_TRUE(check_content(assets, problem)) << problem;
}

// Picks single records whose cells show how a column is read: plain values, lists, empty cells and
// a lone "0".
TEST_F(sample_content, unit_and_skill_records_hold_their_columns) {
    const s_t_unit* hero = data().get_t_unit(Constants::PlayerUnitId);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->m_model, "prefab/unit/hero");
    ASSERT_NE(data().get_t_class(hero->m_class_id), nullptr);
    EXPECT_EQ(hero->m_skills, (std::vector<std::int32_t>{10000100, 10000200, 10000300, 10000400}));
    EXPECT_TRUE(data().get_t_unit(300140105)->m_skills.empty());  // empty list cell

    const s_t_skill* charge = data().get_t_skill(10000300 + 2);  // id plus level
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->m_level, 2);
    EXPECT_EQ(charge->m_action, "skill_chong_feng");
    EXPECT_EQ(charge->m_buffers, std::vector<std::int32_t>{4000200});
    EXPECT_TRUE(charge->m_skills.empty());  // "0" in the sub-skill column means none
    EXPECT_EQ(data().get_t_skill(10000100 + 1)->m_buffers,
              std::vector<std::int32_t>{0});  // "0" is the list [0]
    // By the same key rule this is skill 20000800 at level 1. The sub-skill in the list is a bare
    // id, without a level added.
    EXPECT_EQ(data().get_t_skill(20000801)->m_skills, std::vector<std::int32_t>{20000600});

    // The constants hold bare ids as well, so 1 is added to reach the level 1 rows.
    EXPECT_NE(data().get_t_buffer(Constants::WeakBuffId + 1), nullptr);
    EXPECT_NE(data().get_t_skill(Constants::WeakSkillId + 1), nullptr);
    ASSERT_TRUE(data().m_t_att_base.has_value());
    EXPECT_EQ(data().m_light.size(), 5u);
    // These values stay text: the cell is not turned into a number on loading.
    EXPECT_EQ(data().get_t_gune(2)->m_values, std::vector<std::string>{"0.2"});
    EXPECT_EQ(data().get_t_build(1)->m_unit_id, 700200010);
}

// Entries are row keys, id plus level 1, so 10000201 stands for skill 10000200. The hero's first
// skill has a level 1 row too, 10000101, but is not in the pool. Comparing whole vectors also pins
// the order, so moving rows in the table changes this result.
TEST_F(sample_content, the_player_skill_pool_holds_level_one_active_skills_in_table_order) {
    EXPECT_EQ(data().m_player_skills,
              (std::vector<std::int32_t>{10000201, 10000301, 10000401, 20000701, 20000801}));
}

TEST_F(sample_content, item_records_and_the_well_known_ids) {
    // Code refers to these items by constant, so a row removed from the item table shows up here
    // by its id.
    for (std::int32_t id :
         {Constants::GoldId, Constants::DiamondId, Constants::IronId, Constants::FoodId, Constants::EssenceId,
          Constants::ExpId, Constants::AbyssTicket, Constants::BandageId, Constants::ArcherTowerId,
          Constants::RoadBlock, Constants::AnvilId})
        EXPECT_NE(data().get_t_item(id), nullptr) << id;
    // A start item without an item row would be handed out by an id that leads nowhere.
    for (const s_t_create_item& start : data().m_create_item)
        EXPECT_NE(data().get_t_item(start.item_id), nullptr);

    const s_t_item_quality* blue = data().get_t_item_quality(2);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->m_att.front(), e_unit_attribute::e_max_hp);
    EXPECT_EQ(blue->m_att.back(), e_unit_attribute::e_magic_def);
    EXPECT_FLOAT_EQ(blue->m_base_value[1], 1.2f);

    ASSERT_EQ(data().m_slot_att.size(), 6u);
    // at() throws when the slot has no such attribute, which fails the test instead of adding an
    // empty entry as operator[] would.
    EXPECT_FLOAT_EQ(data().m_slot_att[3].m_value.at(e_unit_attribute::e_physical_attack), 20.0f);
    // Position 0 describes e_max_hp; its text id is resolved while loading.
    EXPECT_EQ(data().m_attr_shows[0].m_text, data().get_t_language("attr_1_name"));

    EXPECT_EQ(data().get_t_equip_decomp(1)->item, 0);  // "0" is one part: no item
    EXPECT_EQ(data().get_t_equip_decomp(3)->item_num, 3);
    EXPECT_EQ(data().get_t_star(3)->Star_Materials, 8);
    const s_t_equip_forge* forge = data().get_t_equip_forge(5060300);
    ASSERT_NE(forge, nullptr);
    // The id list and the number list have one entry for each other: 8 stands with 2000300 and 2
    // with 2000500.
    EXPECT_EQ(forge->m_item_id, (std::vector<std::int32_t>{2000300, 2000500}));
    EXPECT_EQ(forge->m_item_num, (std::vector<std::int32_t>{8, 2}));
    EXPECT_EQ(data().get_t_equip_draw(1)->m_drop_id.at(e_draw_type::e_allowance), 11);
    EXPECT_EQ(data().get_t_color("progress")->m_res, "#F1EC80");
}

TEST_F(sample_content, named_constants_are_read_by_name) {
    EXPECT_FLOAT_EQ(data().m_const.at("mp_base"), 100.0f);
    EXPECT_FLOAT_EQ(data().m_const.at("recovery_ratio"), 0.1f);
    // count() is used because at() would throw for a name that is not there.
    EXPECT_EQ(data().m_const.count("note"), 0u);
}

// The expected values are whole times in milliseconds: 3000 is 3 seconds, 300000 is 5 minutes, and
// 86400000 is 24 x 3600 x 1000, one day. A constant left in seconds would be off by a factor of
// 1000.
TEST_F(sample_content, timing_constants_are_in_milliseconds) {
    const std::pair<const char*, float> cases[] = {{"recovery_time", 3000.0f},
                                                   {"recovery_interval", 500.0f},
                                                   {"recovery_durable_time", 5000.0f},
                                                   {"energy_rec", 300000.0f},
                                                   {"resonance_cd", 86400000.0f}};
    for (const auto& [name, ms] : cases) EXPECT_FLOAT_EQ(data().m_const.at(name), ms) << name;
}

TEST_F(sample_content, every_death_skill_has_a_level_0_row) {
    int death_skills = 0;
    for (const s_t_unit& unit : data().m_unit) {
        // Zero or a negative id means that the unit has no death skill.
        if (unit.m_die_skill <= 0) continue;
        ++death_skills;
        // Death skills are made at level 0, so their row's key is the bare skill id.
        const s_t_skill* row = data().get_t_skill(unit.m_die_skill);
        // ASSERT, not EXPECT, because the next line reads through the pointer.
        ASSERT_NE(row, nullptr) << "unit " << unit.m_id << " dies with skill " << unit.m_die_skill;
        EXPECT_EQ(row->m_level, 0) << unit.m_id;
    }
    EXPECT_GT(death_skills, 0);  // the sample has at least one, or this shows nothing
}

// A run is a stretch of neighbouring rows with the same star. Ids 1 and 2 end at level 20, ids 3
// to 5 at 50, and id 6 is a run of its own that ends at its own level.
TEST(enhance_table, steps_get_the_level_of_the_last_step_of_their_star_run) {
    // Levels 10 to 60 under stars 0 0 1 1 1 2: the runs end at levels 20, 50 and 60.
    engine::world w;
    // The fixture tables must be in place before load_txt reads them. They also keep these numbers
    // independent of the sample content.
    table_texts::use_fixture(w.service<engine::asset_db>(), "enhance_runs");
    std::string error;
    ASSERT_TRUE(game_data::instance().load_txt(error)) << error;
    const std::int32_t max_levels[] = {20, 20, 50, 50, 50, 60};
    // Ids start at 1 and the array at 0, hence id - 1.
    for (std::int32_t id = 1; id <= 6; ++id)
        EXPECT_EQ(game_data::instance().get_t_enhance(id)->m_max_level, max_levels[id - 1]) << id;
}

// An absent key gives a null pointer, for number and text keys alike, so callers have to test the
// result before using it.
TEST_F(sample_content, getters_miss_with_null) {
    EXPECT_EQ(data().get_t_unit(1), nullptr);
    EXPECT_EQ(data().get_t_skill(10000700), nullptr);  // level 0 has no row
    EXPECT_EQ(data().get_t_gune(99), nullptr);
    EXPECT_EQ(data().get_t_color("none"), nullptr);
    EXPECT_EQ(data().get_t_create(1), nullptr);
}

// Loading again must neither append rows twice, which the two sizes would show, nor move records.
TEST_F(sample_content, a_second_load_changes_nothing) {
    const auto gunes = data().m_gunes.size();
    const auto drops = data().m_drops.size();
    // The address is kept, not a copy: code that holds a record pointer across a second load_txt
    // relies on it still being the current record.
    const s_t_unit* hero = data().get_t_unit(Constants::PlayerUnitId);
    std::string error;
    ASSERT_TRUE(data().load_txt(error)) << error;
    EXPECT_EQ(data().m_gunes.size(), gunes);
    EXPECT_EQ(data().m_drops.size(), drops);
    EXPECT_EQ(data().get_t_unit(Constants::PlayerUnitId), hero);  // the same record, not a new copy
}

}  // namespace

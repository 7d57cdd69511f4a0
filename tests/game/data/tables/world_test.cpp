// The world, progress and mission tables: records of the sample content, the getters' rules, and
// the table rules that fail a malformed table.
#include "game/data/tables/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/constants.h"
#include "game/data/content_check.h"
#include "game/data/game_data.h"
#include "game/data/table_error.h"
#include "game/data/tables/sample_tables.h"
#include "game/data/tables/table_texts.h"

namespace {

using namespace game;
using ids = std::vector<std::int32_t>;

using world_tables = sample_tables;

// Checks the world, progress and mission tables from two sides. The fixture tests read the loaded
// sample content through its getters and compare known rows, lookups that miss and links between
// tables, so editing that content can break them. The plain tests read a few lines of text through
// a loader, which isolates one parsing or lookup rule at a time. The last test runs the content
// check over malformed fixtures and compares its messages. A missing row is a null pointer in most
// getters, which is why many lookups are asserted before use.
TEST_F(world_tables, main_chapters_hold_the_camp_the_opening_and_three_chapters) {
    const s_t_main_chapter* camp = data().get_t_main_chapter(1);
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->m_map_id, "home");
    EXPECT_EQ(camp->m_music, "music/room");
    ASSERT_NE(data().get_t_main_chapter(-1), nullptr);
    for (std::int32_t id : {2, 3, 4}) {
        const s_t_main_chapter* stage = data().get_t_main_chapter(id);
        ASSERT_NE(stage, nullptr) << id;
        // The camp takes row 1, so stage rows run one ahead of their chapter numbers: row 2 is
        // chapter 1 and row 4 is chapter 3.
        EXPECT_EQ(stage->m_chapter_id, id - 1);
        EXPECT_NE(data().get_t_unit(stage->m_target), nullptr) << id;
        EXPECT_GT(stage->m_gold, 0);
    }
    EXPECT_EQ(data().get_t_main_chapter(3)->m_item, (ids{1, 2}));
    EXPECT_EQ(data().get_t_main_chapter(5), nullptr);
}

TEST_F(world_tables, a_reward_cell_gives_its_pairs_in_order) {
    const s_t_chapter* trial = data().get_t_chapter(1);
    ASSERT_NE(trial, nullptr);
    EXPECT_EQ(trial->m_map_id, "challenge_1");
    // The cell is split into two parallel lists, and an id belongs to the count at the same index:
    // 20 of the diamond item, then 500 of the gold item.
    EXPECT_EQ(trial->m_reward_id, (ids{Constants::DiamondId, Constants::GoldId}));
    EXPECT_EQ(trial->m_reward_num, (ids{20, 500}));
    EXPECT_TRUE(trial->m_pre_mission_id.empty());
    EXPECT_EQ(data().get_t_chapter(2)->m_pre_mission_id, ids{1003});
    // One pre-mission goes with one tip; the content check rejects a chapter where the two counts
    // differ.
    EXPECT_EQ(data().get_t_chapter(2)->m_pre_mission_tip.size(), 1u);
    EXPECT_EQ(data().get_t_chapter(3), nullptr);

    const s_t_task* task = data().get_t_task(trial->m_target_id);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->m_type_1, 1);
    // Values stay text because their meaning depends on the task type. For this kill task they are
    // a unit id and a count of 3.
    EXPECT_EQ(task->m_values, (std::vector<std::string>{"100103201", "3"}));
}

TEST_F(world_tables, get_t_mission_finds_missions_and_then_daily_tasks) {
    const s_t_mission* mission = data().get_t_mission(1004);
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->m_unlcok, (std::pair<std::int32_t, std::int32_t>{1, 3}));
    EXPECT_EQ(mission->m_mission_type, 14);
    EXPECT_EQ(mission->m_value_ex, (ids{100103201, 5}));
    // Both kinds come back through the same base pointer, so a failed cast shows that this row is
    // a plain mission and not a daily one.
    EXPECT_EQ(dynamic_cast<const s_t_mission_daily*>(mission), nullptr);

    const auto* daily = dynamic_cast<const s_t_mission_daily*>(data().get_t_mission(2001));
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->m_point, 20);
    EXPECT_EQ(daily->m_type, 2);  // e_mission day

    EXPECT_EQ(data().get_t_mission(9999), nullptr);
}

TEST_F(world_tables, sounds_never_miss_and_story_triggers_match_type_and_value) {
    EXPECT_EQ(data().get_t_sound("35").model, "sound/ui/login");
    // This getter returns a reference, so an unknown id yields a record with empty fields and
    // callers have no null to test for.
    const s_t_sound& absent = data().get_t_sound("no such sound");
    EXPECT_EQ(absent.ID, "");
    EXPECT_EQ(absent.des, "");
    EXPECT_EQ(absent.model, "");

    const s_t_guidestory* kill = data().get_t_guidestory(4, 100103201);  // the int overload
    ASSERT_NE(kill, nullptr);
    EXPECT_EQ(kill->m_script_name, "kill_boss_1");
    EXPECT_EQ(data().get_t_guidestory(2, "main_1")->m_id, 1);
    EXPECT_EQ(data().get_t_guidestory(1, "main_1")->m_id, 2);  // same value, other trigger
    // Type 2 has a row, but not with this value; both parts must match.
    EXPECT_EQ(data().get_t_guidestory(2, "main_9"), nullptr);
}

// Id 1 exists in both tables, so the different names show that neither table overwrites or shadows
// the other.
TEST_F(world_tables, the_two_tile_tables_are_separate_dictionaries) {
    ASSERT_NE(data().get_t_tile(1), nullptr);
    ASSERT_NE(data().get_t_ore_tile(1), nullptr);
    EXPECT_EQ(data().get_t_tile(1)->m_name, "dirt");
    EXPECT_EQ(data().get_t_ore_tile(1)->m_name, "iron_ore");
    EXPECT_FLOAT_EQ(data().get_t_tile(3)->m_angle, 90.0f);
}

// The loops use EXPECT and print the id, so one run lists every broken link instead of stopping at
// the first.
TEST_F(world_tables, the_rows_point_at_existing_rows) {
    for (const s_t_npc& npc : data().m_npc) {
        EXPECT_NE(data().get_t_unit(npc.m_unit_id), nullptr) << npc.m_unit_id;
        for (std::int32_t unlock : npc.m_unlock_id) EXPECT_NE(data().get_t_unlock(unlock), nullptr) << unlock;
    }
    for (std::int32_t npc : {Constants::ShopNpcId, Constants::SmithNpcId, Constants::DonkeyId})
        EXPECT_NE(data().get_t_npc(npc), nullptr) << npc;
    EXPECT_EQ(data().get_t_npc(Constants::ShopNpcId)->m_npc_name, "Merchant");  // resolved as loaded
    // The camp screens read unlock rows 1 to 5, 9 and 11.
    for (std::int32_t unlock : {1, 2, 3, 4, 5, 9, 11})
        EXPECT_NE(data().get_t_unlock(unlock), nullptr) << unlock;
    for (const s_t_chapter& c : data().m_chapter) {
        EXPECT_NE(data().get_t_task(c.m_target_id), nullptr) << c.m_id;
        for (std::int32_t pre : c.m_pre_mission_id) EXPECT_NE(data().get_t_mission(pre), nullptr) << pre;
    }
    // Generic over the record type: the four tables hold different structs but share a list of
    // item ids. An empty list passes, since a record may give no reward.
    auto rewards_exist = [&](const ids& rewards) {
        for (std::int32_t item : rewards) EXPECT_NE(data().get_t_item(item), nullptr) << item;
    };
    for (const s_t_mission& m : data().m_mission) rewards_exist(m.m_reward_id);
    for (const s_t_mission_daily& m : data().m_mission_daily) rewards_exist(m.m_reward_id);
    for (const s_t_daily_task_reward& box : data().m_daily_task_reward) rewards_exist(box.m_reward_id);
    for (const s_t_exp& level : data().m_exp) rewards_exist(level.m_reward_id);
    // Levels must run from 1 to 20 without a gap.
    for (std::int32_t level = 1; level <= 20; ++level) EXPECT_NE(data().get_t_exp(level), nullptr) << level;
    // A handbook number of 0 or less means the unit has no entry, so only positive ones must match
    // a handbook row.
    for (const s_t_unit& unit : data().m_unit)
        if (unit.m_handbook > 0) {
            const bool listed = std::any_of(data().m_handbook.begin(), data().m_handbook.end(),
                                            [&](const s_t_handbook& h) { return h.m_id == unit.m_handbook; });
            EXPECT_TRUE(listed) << unit.m_id;
        }
}

TEST(world_table_rows, a_reward_cell_of_one_part_gives_no_rewards) {
    const std::string header = "level,exp,put_gold,put_iron,put_exp,put,reward\n";
    // The rows differ in their last cell: empty, a lone 5 and a lone 0. One part has no count to
    // go with it, so both lists stay empty instead of holding an id without a number.
    const auto rows = table_texts::rows_of<s_t_exp>(header + "1,0,1,1,1,,\n2,10,1,1,1,,5\n3,20,1,1,1,,0\n");
    for (const s_t_exp& row : rows) {
        EXPECT_TRUE(row.m_reward_id.empty()) << row.m_level;
        EXPECT_TRUE(row.m_reward_num.empty()) << row.m_level;
    }
}

TEST(world_table_rows, a_kill_task_may_name_a_single_unit_and_a_map_event_any_values) {
    const std::string header = "id,a,name,b,des,fail_des,type_1,values\n";
    // Row 1 is a kill task with just a unit id, and row 2 is of another type with three values.
    // The pair rule applies to kill tasks only, so the odd count in row 2 is accepted.
    const auto rows =
        table_texts::rows_of<s_t_task>(header + "1,,n,,d,,1,100103201\n2,,n,,d,,2,gate|open|now\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].m_values, std::vector<std::string>{"100103201"});
    EXPECT_EQ(rows[1].m_values.size(), 3u);
}

TEST(world_table_rows, language_cells_and_lists_are_resolved_as_read) {
    const std::string text =
        "note,note2,unit_id,unit_avatar,npc_name,talk_des,option,ui,unlock_id,storys\n"
        "shop,,300140105,avatar,npc,talk_a|talk_b,buy,ui_shop_re,9,story_1|story_2\n";
    // The map leaves out talk_b on purpose, to show that the lookup falls back to the id for one
    // item of a list while its neighbour is translated.
    const auto rows =
        table_texts::rows_of<s_t_npc>(text, {{"npc", "Merchant"}, {"talk_a", "Hello"}, {"buy", "Buy"}});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_npc_name, "Merchant");
    EXPECT_EQ(rows[0].m_talk_des,
              (std::vector<std::string>{"Hello", "talk_b"}));  // an absent id stays itself
    EXPECT_EQ(rows[0].m_option, std::vector<std::string>{"Buy"});
    EXPECT_EQ(rows[0].m_storys, (std::vector<std::string>{"story_1", "story_2"}));  // story names, not texts
}

TEST(world_table_rows, the_first_story_row_in_added_order_wins) {
    // Both rows have type 3 and value 7, so only their order can decide which one is found.
    auto loader = table_texts::loader_of(
        {{"config/t_guidestory", "id,type,note,script_name,value\n5,3,,second,7\n2,3,,first,7\n"}});
    game_tables tables;
    loader.dict("config/t_guidestory", tables.m_guidestory, key_int(0));
    // Row 5 was added first, whatever the ids' order.
    EXPECT_EQ(tables.get_t_guidestory(3, 7)->m_script_name, "second");
    // The text overload must find the same row as the integer one above, id 5 and not the lower id
    // 2.
    EXPECT_EQ(tables.get_t_guidestory(3, "7")->m_id, 5);
}

// A lone unit id fails here for a kill mission, although a kill task accepts it, so the two checks
// must not be merged.
TEST(world_content_check, malformed_world_tables_fail_at_their_cell) {
    table_texts::expect_first_problems({
        {"odd_reward",
         "config/t_chapter row 1 column 12 (line 2): a reward list needs id and count pairs, not 3 items"},
        {"pre_mission_tips",
         "config/t_chapter row 1 column 15 (line 2): needs one tip per pre-mission (2), has 1"},
        {"kill_task_pairs",
         "config/t_target row 1 column 7 (line 2): a kill task needs unit id and count pairs, not 3 items"},
        {"short_mission_unlock",
         "config/t_mission row 1 column 8 (line 2): needs the unlock kind and its value, has 1 items"},
        {"kill_mission_pairs",
         "config/t_mission row 1 column 14 (line 2): a kill mission needs unit id and count pairs, not 3 "
         "items"},
        {"kill_mission_lone_unit",
         "config/t_mission row 1 column 14 (line 2): a kill mission needs unit id and count pairs, not 1 "
         "items"},
        {"daily_reward_pairs",
         "config/t_daily_task_reward row 2 column 1 (line 3): a pair list needs an even number of items, not "
         "3"},
        {"npc_without_talk", "config/t_npc row 1 column 5 (line 2): an NPC needs at least one talk text"},
        {"npc_without_story", "config/t_npc row 1 column 9 (line 2): an NPC needs at least one story"},
    });
}

}  // namespace

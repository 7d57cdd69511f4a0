// Missions, costume unlocks and the kill credit of an enemy's death.
#include <gtest/gtest.h>

#include "game/data/tables/shop.h"
#include "game/world/scene_manager.h"
#include "progress_world.h"

namespace {

using namespace profile_test;
using game::e_fashion_unlock_type;
using game::e_mission_type;

constexpr std::int32_t bone_knight = 100103201, slime = 100101101, skeleton = 100101102;

// A mission moves through three places in the player: m_mission_count while it is open,
// m_mission_complete once its goal is met, and m_mission_record after its reward is taken. The
// helpers look at the first two.
class missions : public ::testing::Test {
protected:
    game::player& p() { return t.p(); }
    bool open(std::int32_t id) { return p().m_mission_count.contains(id); }
    bool completed(std::int32_t id) {
        return std::find(p().m_mission_complete.begin(), p().m_mission_complete.end(), id) !=
               p().m_mission_complete.end();
    }
    // A mission row for the test, unlocked from level 1 without a pre-mission, opened afresh.
    void use_row(std::int32_t id, std::int32_t type, std::int32_t value, std::vector<std::int32_t> pairs = {}) {
        game::s_t_mission row;
        row.m_id = id;
        row.m_unlcok = {1, 1};
        row.m_mission_type = type;
        row.m_value = value;
        row.m_value_ex = std::move(pairs);
        t.w.data().m_mission.push_back(row);
        // emplace leaves an existing key alone, so an old entry has to go first for the mission to
        // start from zero.
        p().m_mission_count.erase(id);
        // Hands over the row stored in the table, not the local one, which is gone when this
        // function returns.
        p().m_mission_count.emplace(id, game::mission_base::create(p(), t.w.data().m_mission.back()));
    }

    engine::log::capture log;
    progress_world t;
};

// A table row with the events sent to it. events and done_after run in parallel and need the same
// length, as both are read with one index.
struct event_case {
    const char* label;
    std::int32_t type;
    std::int32_t value;
    // A flat list of enemy id and count: {101, 2, 102, 1} asks for two kills of 101 and one of
    // 102.
    std::vector<std::int32_t> pairs;
    std::vector<std::vector<std::int32_t>> events;  // each of the row's type
    std::vector<bool> done_after;                    // after each event
};

TEST_F(missions, each_kind_completes_by_its_rule) {
    // In the first case 6 does not complete a target of 5, so passing the value is not enough. In
    // the mixed kill list, 102 is done at the first event, 999 is not on the list and is ignored,
    // the third event is one of two kills of 101, and the fourth completes it. An empty kill list
    // is done at its first event, whatever was killed.
    const event_case cases[] = {
        {"target needs the exact value", 12, 5, {}, {{6}, {4}, {5}}, {false, false, true}},
        {"counter adds up", 3, 3, {}, {{1}, {1}, {1}}, {false, false, true}},
        {"counter at once", 3, 3, {}, {{3}}, {true}},
        {"kill list in any order", 14, 0, {101, 2, 102, 1}, {{102, 1}, {999, 1}, {101, 1}, {101, 1}}, {false, false, false, true}},
        {"kill list without pairs", 14, 0, {}, {{5, 1}}, {true}},
        {"clear map counter", 19, 1, {}, {{1}}, {true}},
    };
    // Raised before each use, so the rows get ids from 9101 on and no case meets the mission of
    // another.
    std::int32_t id = 9100;
    for (const event_case& c : cases) {
        use_row(++id, c.type, c.value, c.pairs);
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            p().complete_mission(static_cast<e_mission_type>(c.type), c.events[i]);
            EXPECT_EQ(completed(id), c.done_after[i]) << c.label << " after event " << i;
            // Completion takes the mission out of the open map within the same call, so the two
            // checks are opposites after every event.
            EXPECT_EQ(open(id), !c.done_after[i]) << c.label;
        }
    }
    // The bus delivers on a frame, so the events can be counted only after one has run.
    t.w.g.frames(1);
    EXPECT_EQ(t.bus.count("complete_mission"), static_cast<long>(p().m_mission_complete.size())) << "one each";
    EXPECT_TRUE(p().has_complete_mission());
}

TEST_F(missions, a_type_above_19_is_never_tracked_and_other_types_change_nothing) {
    const game::s_t_mission* someday = t.w.data().get_t_mission(1019);
    ASSERT_NE(someday, nullptr);
    EXPECT_EQ(someday->m_mission_type, 20);
    EXPECT_FALSE(open(1019));
    use_row(9200, 3, 2);
    p().complete_mission(e_mission_type::forge, {5});
    // A cast to a reference throws when the mission is of another class, so the test fails instead
    // of reading a wrong object.
    EXPECT_EQ(dynamic_cast<game::mission_normal&>(*p().m_mission_count.at(9200)).m_progress, 0);
}

TEST_F(missions, events_while_locked_are_lost) {
    // 1005 (enhance level 5) waits for level 5 and for 1003 to be done.
    t.w.hero().m_level = 5;
    ASSERT_TRUE(open(1005));
    p().complete_mission(e_mission_type::enhance_level, {5});
    EXPECT_TRUE(open(1005));
    // Being done means being in m_mission_record. The same event then completes 1005, which shows
    // that the earlier one was not kept.
    p().m_mission_record.push_back(1003);
    p().complete_mission(e_mission_type::enhance_level, {5});
    EXPECT_TRUE(completed(1005));
}

// One sale finishes 9301 and 9302, and both leave the map while complete_mission is still walking
// over it; 9303 needs two sales and must survive as an open mission.
TEST_F(missions, the_backward_walk_survives_missions_leaving_during_it) {
    use_row(9301, 3, 1);
    use_row(9302, 3, 1);
    use_row(9303, 3, 2);
    p().complete_mission(e_mission_type::sale, {1});
    EXPECT_TRUE(completed(9301) && completed(9302));
    EXPECT_TRUE(open(9303));
}

TEST_F(missions, a_reward_is_taken_once) {
    // Put straight into the completed list, since only the taking of the reward is tested.
    p().m_mission_complete.push_back(1003);
    EXPECT_TRUE(p().get_mission_reward(1003));
    EXPECT_EQ(p().m_mission_record.back(), 1003);
    // The first call moved the id to the record, so the second finds nothing to reward, returns
    // false and logs it.
    EXPECT_FALSE(p().get_mission_reward(1003));
    EXPECT_TRUE(log.contains("no mission_1003"));
}

TEST_F(missions, the_day_change_rebuilds_every_daily_mission) {
    p().complete_mission(e_mission_type::collection, {1});  // 2001 done
    ASSERT_TRUE(completed(2001));
    ASSERT_TRUE(p().get_mission_reward(2001));
    // Leaves progress behind that the rebuild has to throw away.
    p().complete_mission(e_mission_type::buy_item, {1});  // 2002 half way
    // A main mission waiting for its reward, to show that the rebuild drops daily ids only.
    p().m_mission_complete.push_back(1001);
    p().init_missions_daily();
    EXPECT_TRUE(open(2001) && open(2002) && open(2003) && open(2004));
    EXPECT_EQ(dynamic_cast<game::mission_normal&>(*p().m_mission_count.at(2002)).m_progress, 0);
    EXPECT_EQ(p().m_mission_complete, std::vector<std::int32_t>{1001}) << "main missions stay";
    // The reward of 2001 was the only one taken here, and its record has to go so that the mission
    // can be done again.
    EXPECT_TRUE(p().m_mission_record.empty());
}

TEST_F(missions, the_target_of_a_main_chapter_clears_it) {
    const game::s_t_main_chapter* stage = nullptr;
    // Takes the first stage with a target. Its id has to be above 1 because the progress is set to
    // one less below.
    for (const auto& row : t.w.data().m_main_chapter)
        if (row.m_target != 0 && row.m_id > 1) {
            stage = &row;
            break;
        }
    ASSERT_NE(stage, nullptr);
    // The kill is compared with the target of the map the scene stands on, so the stage has to be
    // that map.
    t.w.root->m_scene_tile->m_t_map = stage;
    p().m_main_chapter_id = stage->m_id - 1;
    p().kill_enemy_id(stage->m_target);
    EXPECT_EQ(p().m_main_chapter_id, stage->m_id);
    p().kill_enemy_id(stage->m_target);
    EXPECT_EQ(p().m_main_chapter_id, stage->m_id) << "a second kill raises nothing";
    t.w.g.frames(1);
    EXPECT_EQ(t.bus.count("clear_map"), 2) << "but clears the map again";
    EXPECT_TRUE(t.w.root->m_ui_root->find("ui_win")->active_self());
}

TEST_F(missions, kills_count_for_kill_missions_and_costumes) {
    p().m_mission_record.push_back(1001);  // 2003 unlocks at main-chapter progress 2
    p().m_main_chapter_id = 3;
    // Five slimes leave 2003 open; the five skeletons after them complete it, so both kinds count
    // towards the same mission.
    for (int i = 0; i < 5; ++i) p().kill_enemy_id(slime);
    EXPECT_TRUE(open(2003));
    for (int i = 0; i < 5; ++i) p().kill_enemy_id(skeleton);
    EXPECT_TRUE(completed(2003));
    EXPECT_FALSE(std::count(p().m_fashions_id.begin(), p().m_fashions_id.end(), 2));
    p().kill_enemy_id(bone_knight);
    EXPECT_EQ(std::count(p().m_fashions_id.begin(), p().m_fashions_id.end(), 2), 1) << "the miner's costume";
    // Five slimes, five skeletons and one bone knight make 11.
    EXPECT_EQ(p().fashion_progress(4), 11) << "the hunter's counts every kill";
}

TEST_F(missions, costumes_unlock_by_level_kills_and_spending) {
    // Asks for exactly one entry, so a costume listed twice fails as well.
    auto unlocked = [&](std::int32_t id) {
        return std::count(p().m_fashions_id.begin(), p().m_fashions_id.end(), id) == 1;
    };
    // Level 20: one experience gain over several levels passes each of them.
    t.w.hero().m_level = 18;
    p().add_res(game::e_res_slot::e_res_slot_exp, 1000000);
    EXPECT_TRUE(unlocked(3));
    // Spending: 1000 gold and 50 diamonds, in any number of spends.
    p().add_res(game::e_res_slot::e_res_slot_gold, 2000);
    p().add_res(game::e_res_slot::e_res_slot_diamond, 60);
    // 600 of the 1000 gold and all 50 diamonds: one condition met is not enough. The next 400 gold
    // complete the sum.
    p().sub_res(game::e_res_slot::e_res_slot_gold, 600);
    p().sub_res(game::e_res_slot::e_res_slot_diamond, 50);
    EXPECT_FALSE(unlocked(5));
    p().sub_res(game::e_res_slot::e_res_slot_gold, 400);
    EXPECT_TRUE(unlocked(5));
    t.w.g.frames(1);
    // Costumes 3 and 5 give two events; a lower bound leaves room for others unlocked by the same
    // gains.
    EXPECT_GE(t.bus.count("complete_fashion"), 2);
}

}  // namespace

// The root's bus handler: system messages always run; developer commands only with the flag,
// first matching row first, arguments and targets checked.
#include <gtest/gtest.h>

#include <algorithm>

#include "../units/unit_fixture.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/combat/skill.h"
#include "game/core/cmessage_center.h"
#include "game/data/constants.h"
#include "game/profile/player.h"
#include "game/profile/task_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace {

using game::e_res_slot;

constexpr std::int32_t slime = 100101101;

// Each test gets a new world with a hero already made, and `profile` points at the player the root
// owns. The developer flag is not touched here: a test that needs commands to run raises it
// itself.
class developer_commands : public unit_test::unit_world {
protected:
    developer_commands() {
        hero = root->create_unit(game::Constants::PlayerUnitId);
        // Away from the origin, so a unit made at the hero can be told from one left at 0, 0, 0.
        hero->get_transform().set_position({3.0f, 0.0f, -2.0f});
        profile = root->m_player.get();
    }
    // Calls the root's handler directly instead of posting to the bus, so the effect can be
    // checked as soon as this returns. `strings` fills m_string, which is where speed_up finds its
    // factor; the other commands carry their arguments in the line, after commas.
    void send(const std::string& line, std::vector<std::any> strings = {}) {
        game::s_message msg(line);
        msg.m_string = std::move(strings);
        root->message(msg);
    }
    std::int32_t gold() const { return profile->get_res(e_res_slot::e_res_slot_gold); }
    std::size_t units() const { return root->m_units.size(); }

    game::unit_ex* hero = nullptr;
    game::player* profile = nullptr;
};

TEST_F(developer_commands, without_the_flag_only_system_messages_run) {
    g.store.set_string("ver", "1.0.3");
    g.store.set_string("music", "0.2");
    const std::int32_t before = gold();
    const std::size_t unit_count = units();
    // Each of these would leave a trace in gold, unit count or level if it ran, save the last,
    // which has no effect even with the flag.
    for (const char* line : {"test_add_res,1,500", "test_unit,100101101", "test_levelup,9", "black sheep wall"})
        send(line);
    send("speed_up", {std::string("3")});
    EXPECT_EQ(gold(), before);
    EXPECT_EQ(units(), unit_count);
    EXPECT_EQ(hero->m_data->m_level, 1);
    EXPECT_FLOAT_EQ(root->m_game_speed, 1.0f);
    // The system message that still runs without the flag: it clears the stored settings but keeps
    // "ver".
    send("delect");
    EXPECT_EQ(g.store.get_string("ver"), "1.0.3");
    EXPECT_FALSE(g.store.has_key("music"));
}

TEST_F(developer_commands, outside_messages_reach_the_bus_only_with_the_flag) {
    const std::int32_t before = gold();
    root->AndroidMessage("test_add_res,1,500");
    // An outside message travels over the bus, so it needs frames before its effect can show.
    // Running them before the flag is raised also proves the first message is gone, not waiting:
    // the final sum is 500 more, not 1000.
    frame();
    frame();
    EXPECT_EQ(gold(), before);
    EXPECT_TRUE(logged("outside message 'test_add_res,1,500' ignored"));
    root->m_developer = true;
    root->AndroidMessage("test_add_res,1,500");
    frame();
    frame();
    EXPECT_EQ(gold(), before + 500);
}

TEST_F(developer_commands, a_monster_is_made_at_the_hero_as_an_enemy_that_waits) {
    root->m_developer = true;
    const std::size_t before = units();
    send("test_unit," + std::to_string(slime));
    ASSERT_EQ(units(), before + 1);
    // A new unit is appended to the root's list, so the last entry is the one just made.
    game::unit_ex* made = root->m_units.back().get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_data->m_id, slime);
    EXPECT_EQ(made->m_camp, static_cast<std::int32_t>(game::e_camp::Enemy));
    EXPECT_FALSE(made->m_activate);
    const glm::vec3 at = made->get_transform().position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.z, -2.0f);
}

TEST_F(developer_commands, a_map_is_built_by_its_file_name) {
    root->m_developer = true;
    send("test_scene,challenge_1");
    EXPECT_TRUE(logged("create_map:challenge_1"));
    // The build is spread over frames. The loop stops at the first frame that has logged it and
    // gives up after 180, leaving the check below to fail.
    for (int i = 0; i < 180 && !logged("build challenge_1"); ++i) frame();
    EXPECT_TRUE(logged("build challenge_1 at born point \"0\""));
}

TEST_F(developer_commands, the_first_matching_row_runs_alone) {
    root->m_developer = true;
    const std::size_t before = units();
    send("test_task_test_unit," + std::to_string(slime));  // holds test_task and test_unit: row 5 wins
    EXPECT_EQ(units(), before + 1);
    // The test_task row would have logged this text, so its absence shows that matching stopped at
    // the first hit.
    EXPECT_FALSE(log.contains("challenge task"));
    send("test_add_res,1,500");
    // Taken after the addition, so the subtraction is judged alone: adding 500 and taking 500 must
    // end 500 below this value.
    const std::int32_t after_add = gold();
    send("test_sub_res,1,500");
    EXPECT_EQ(gold(), after_add - 500);
    // Raised to 7 first, so that the reset has something to undo; the hero already starts at level
    // 1.
    send("test_levelup,7");
    EXPECT_EQ(hero->m_data->m_level, 7);
    send("test_reset_exp");
    EXPECT_EQ(hero->m_data->m_level, 1);
    send("test_add_main,3");
    EXPECT_EQ(profile->m_main_chapter_id, 3);
    send("speed_up", {std::string("2")});
    EXPECT_FLOAT_EQ(root->m_game_speed, 2.0f);
    EXPECT_TRUE(log.contains("GameSpeedScale::2"));
    frame();
    EXPECT_FLOAT_EQ(w.time().time_scale, 2.0f);  // the speed holds past the frame step
}

// `reason` need only be a part of what is logged, so a row can leave out the text around it.
struct bad_line {
    const char* line;
    const char* reason;
    const char* also_logged = "";  // by what the command called
};

// Joins the hero fixture with a row as parameter. Each row runs as a test of its own with a new
// world, so the hero is back at level 1 every time.
class bad_developer_lines : public developer_commands, public ::testing::WithParamInterface<bad_line> {};

TEST_P(bad_developer_lines, are_logged_with_the_reason_and_change_nothing) {
    root->m_developer = true;
    const std::int32_t before = gold();
    const std::size_t unit_count = units();
    send(GetParam().line);
    EXPECT_TRUE(logged(GetParam().reason)) << GetParam().line;
    if (*GetParam().also_logged) logged(GetParam().also_logged);
    EXPECT_EQ(gold(), before);
    EXPECT_EQ(units(), unit_count);
    EXPECT_EQ(hero->m_data->m_level, 1);
}

// The rows sit at the edges of what is accepted: slots 0 and 10 lie just outside 1 to 9, and level
// 0 just below the lowest level. A comma with nothing after it, as in "test_unit,", counts as a
// missing argument, the same as no comma at all.
INSTANTIATE_TEST_SUITE_P(
    rows, bad_developer_lines,
    ::testing::Values(bad_line{"load_scene", "argument 1 is missing"},
                      bad_line{"test_add_res,10,5", "resource slot 10 is outside 1 to 9"},
                      bad_line{"test_add_res,0,5", "resource slot 0 is outside 1 to 9"},
                      bad_line{"test_add_res,1,lots", "argument 2 'lots' is not a whole number"},
                      bad_line{"test_add_res,1", "argument 2 is missing"},
                      bad_line{"test_unit,999", "no unit of id 999 could be made", "999"},
                      bad_line{"test_unit,", "argument 1 is missing"},
                      bad_line{"test_levelup,0", "a level is 1 or more"},
                      bad_line{"test_add_item,42", "no item of that id could be made", "no item row 42"},
                      bad_line{"load_scene,scene/no_such_scene", "scene/no_such_scene"},
                      bad_line{"test_show_ui,ui_win,1", "has no tabs"},
                      bad_line{"test_task,999", "no task of id 999", "no task row 999"},
                      bad_line{"task_complete,1", "task 1 was never started"},
                      bad_line{"test_add_skill,10000300", "argument 2 is missing"},
                      bad_line{"test_scene,no_such_map", "map no_such_map was not built", "FileName:no_such_map"}));

TEST_F(developer_commands, a_task_is_started_then_completed_and_judged) {
    root->m_developer = true;
    std::vector<std::string> posted;
    // Notes the type of each message the bus hands out, so the test can count the ones it did not
    // send itself.
    struct listener : game::IMessage {
        std::vector<std::string>* seen = nullptr;
        void message(game::s_message& m) override { seen->push_back(m.m_type); }
    } ear;
    ear.seen = &posted;
    // The bus is given a pointer to a local object, so the handle has to be taken off again before
    // `ear` goes out of scope.
    game::cmessage_center::instance()->add_handle(&ear);
    send("test_task,1");
    game::task_manager& tasks = *root->m_task_manager.get();
    ASSERT_TRUE(tasks.get_task(1));
    EXPECT_FALSE(tasks.get_task(1)->m_complete);
    send("task_complete,1");
    EXPECT_TRUE(tasks.get_task(1)->m_complete);
    // Completion is visible at once on the task, but task_judge is posted to the bus and arrives
    // with the next frame. It must come exactly once.
    frame();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "task_judge"), 1);
    game::cmessage_center::instance()->remove_handle(&ear);
}

TEST_F(developer_commands, a_skill_is_given_to_the_hero_at_its_level) {
    root->m_developer = true;
    send("test_add_skill,10000300,2");
    const auto& skills = hero->m_data->m_skills;
    // The hero may have other skills already, so the new one is searched by id instead of by
    // position.
    const auto found = std::find_if(skills.begin(), skills.end(), [](const auto& s) { return s->m_id == 10000300; });
    ASSERT_NE(found, skills.end());
    EXPECT_EQ((*found)->get_level(), 2);
}

TEST_F(developer_commands, a_speed_that_is_not_a_number_of_zero_or_more_is_refused) {
    root->m_developer = true;
    // Below zero, not a number and not finite are each refused. The call after the loop passes no
    // string at all, which must be refused as well and not read past the end of m_string.
    for (const char* text : {"-1", "fast", "inf", ""}) send("speed_up", {std::string(text)});
    send("speed_up");
    EXPECT_TRUE(logged("'speed_up' ignored"));
    EXPECT_FLOAT_EQ(root->m_game_speed, 1.0f);
}

TEST_F(developer_commands, words_of_no_effect_change_nothing) {
    // The flag is raised so that these lines really reach the command rows; with it down they
    // would be stopped earlier and the test would show nothing.
    root->m_developer = true;
    const std::int32_t before = gold();
    for (const char* line : {"invisible", "buy_the_item", "update_data_again", "gm_add_gold", "black sheep wall"})
        send(line);
    EXPECT_EQ(gold(), before);
}

}  // namespace

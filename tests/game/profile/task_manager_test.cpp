// Challenge tasks: kills counted with progress tips, map events, completion, and the stored list.
#include <gtest/gtest.h>

#include <sstream>

#include "game/profile/task_manager.h"
#include "progress_world.h"

namespace {

using namespace profile_test;
using game::e_task_type_1;

// The tests pass unit ids to the manager as text, so this one goes through std::to_string before
// it is counted as a kill.
constexpr std::int32_t bone_knight = 100103201;

// Each test gets a fresh world whose hero already exists and whose start-up messages have been
// delivered and forgotten, so the counts on t.bus begin at zero.
class tasks : public ::testing::Test {
protected:
    game::task_manager& manager() { return *t.w.root->m_task_manager; }
    // Starts a challenge's task as the challenge screen does.
    std::shared_ptr<game::task> start(std::int32_t id) {
        // An id without a task row makes add_task return null, which then also becomes the
        // player's current task; hence the check before the next call.
        t.p().m_task = manager().add_task(id, "");
        // Builds the progress texts with nothing counted yet, which is why m_tips[0] already reads
        // "(0/3)" before the first kill.
        if (t.p().m_task) t.p().m_task->is_die_complete("0");
        return t.p().m_task;
    }
    std::string text(const char* id) { return t.w.data().get_t_language(id); }
    std::string unit_name(std::int32_t id) { return t.w.data().get_t_unit(id)->m_name; }

    // Declared before the world so that it is capturing while the world is built and is destroyed
    // after it.
    engine::log::capture log;
    progress_world t;
};

TEST_F(tasks, kills_show_their_counts_then_the_task_is_done_and_judged_two_seconds_later) {
    const auto task = start(1);  // three bone knights
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(t.tips->shown.empty()) << "the start builds texts and shows nothing";
    EXPECT_EQ(task->m_tips[0], text("t_settlement_tip_04") + unit_name(bone_knight) + "(0/3)");
    manager().task(e_task_type_1::e_die, "100101101");
    EXPECT_TRUE(t.tips->shown.empty()) << "another unit counts nothing";
    // The third kill shows two tips, its own "(3/3)" and then the completion line, so three kills
    // make four entries.
    for (int i = 0; i < 3; ++i) manager().task(e_task_type_1::e_die, std::to_string(bone_knight));
    const std::string name = unit_name(bone_knight), head = text("t_settlement_tip_04");
    EXPECT_EQ(t.tips->shown, (std::vector<std::string>{
                                 head + name + "(1/3)", head + name + "(2/3)", head + name + "(3/3)",
                                 text("t_settlement_tip_05") + " " + task->m_t_task->m_name + " " +
                                     text("t_settlement_tip_06")}));
    EXPECT_TRUE(task->m_complete);
    EXPECT_TRUE(manager().is_complete(1));
    // No judge message after 60 frames and exactly one after 130: at 60 frames a second that is 1
    // s and about 2.2 s, on either side of the two-second delay.
    t.w.g.frames(60);
    EXPECT_EQ(t.bus.count("task_judge"), 0);
    t.w.g.frames(70);
    EXPECT_EQ(t.bus.count("task_judge"), 1);
    manager().task(e_task_type_1::e_die, std::to_string(bone_knight));
    EXPECT_EQ(t.tips->shown.size(), 4u) << "a complete task counts nothing";
}

TEST_F(tasks, two_pairs_complete_only_together) {
    const auto task = start(2);  // two cave bats and the lich
    ASSERT_NE(task, nullptr);
    // The second pair is finished first. Its surplus kill is not carried over to the first pair,
    // so m_completes reads false, true.
    manager().task(e_task_type_1::e_die, "100104301");
    manager().task(e_task_type_1::e_die, "100104301");
    EXPECT_FALSE(task->m_complete);
    EXPECT_EQ(task->m_completes, (std::vector<bool>{false, true}));
    manager().task(e_task_type_1::e_die, "100102101");
    manager().task(e_task_type_1::e_die, "100102101");
    EXPECT_TRUE(task->m_complete);
}

TEST_F(tasks, a_single_unit_task_a_map_event_task_and_restarts) {
    const auto one = start(4);
    ASSERT_NE(one, nullptr);
    manager().task(e_task_type_1::e_die, std::to_string(bone_knight));
    EXPECT_TRUE(one->m_complete) << "one entry: one kill";
    const auto event = start(3);
    ASSERT_NE(event, nullptr);
    // Neither a kill nor another event's id completes a map event task; only the event "7" does.
    manager().task(e_task_type_1::e_die, std::to_string(bone_knight));
    manager().task(e_task_type_1::e_map_event, "8");
    EXPECT_FALSE(event->m_complete);
    manager().task(e_task_type_1::e_map_event, "7");
    EXPECT_TRUE(event->m_complete);
    // Calls add_task without the is_die_complete that start() adds, so m_ints is seen just as
    // add_task leaves it. The completion survives the restart.
    const auto again = manager().add_task(4, "");
    EXPECT_EQ(again, one) << "the same task, its counters emptied";
    EXPECT_TRUE(again->m_ints.empty());
    EXPECT_TRUE(again->m_complete);
}

TEST_F(tasks, unknown_ids_give_nothing_and_are_logged) {
    EXPECT_EQ(manager().add_task(0, ""), nullptr);
    EXPECT_EQ(manager().add_task(999, ""), nullptr);
    EXPECT_FALSE(manager().has_task(999));
    EXPECT_FALSE(manager().is_complete(999));
    // Marking a task that was never started creates no entry; it only leaves a line in the log.
    manager().mark_get_reward(999);
    EXPECT_TRUE(log.contains("mark_get_reward: task 999 was never started"));
}

TEST_F(tasks, the_stored_list_keeps_first_entries_of_known_rows) {
    pugi::xml_document doc;
    // Two lists under one player, with a repeated id, an id without a row, a missing getreward and
    // both "True" and "true" as spellings.
    doc.load_string(
        "<player><tasks><task id=\"1\" complete=\"True\"/><task id=\"1\" complete=\"False\" getreward=\"True\"/>"
        "<task id=\"77\" complete=\"True\"/></tasks><tasks><task id=\"2\" complete=\"False\" getreward=\"true\"/>"
        "</tasks></player>");
    manager().load_xml(doc.child("player"));
    // The first entry wins whole: the repeat's getreward="True" is not merged into it.
    EXPECT_TRUE(manager().is_complete(1));
    EXPECT_FALSE(manager().is_get_reward(1)) << "the repeat is left out";
    EXPECT_TRUE(manager().is_get_reward(2));
    EXPECT_FALSE(manager().has_task(77));
    EXPECT_TRUE(log.contains("stored task 1 is listed twice"));
    EXPECT_TRUE(log.contains("stored task 77 has no task row"));
    pugi::xml_document out;
    manager().save_xml(out);
    std::ostringstream text;
    out.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    // Both lists come out as one, without task 77. Task 1 had no getreward stored and is written
    // with "False", and the stored "true" is written as "True".
    EXPECT_EQ(text.str(),
              "<tasks><task id=\"1\" complete=\"True\" getreward=\"False\"/>"
              "<task id=\"2\" complete=\"False\" getreward=\"True\"/></tasks>");
}

}  // namespace

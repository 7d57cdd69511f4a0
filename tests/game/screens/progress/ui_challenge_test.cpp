// Entering a challenge chapter: the profile's chapter, its task started and the day's count.
#include <gtest/gtest.h>

#include "../../profile/progress_world.h"
#include "game/profile/task_manager.h"
#include "game/screens/progress/ui_challenge.h"

namespace {

using namespace profile_test;

// Enters twice, so the count shows that entries add up, while the task's progress must still stand
// at zero.
TEST(ui_challenge, entering_starts_the_chapters_task_and_counts_the_entry) {
    engine::log::capture log;
    progress_world t;
    auto* screen = t.w.root->m_ui_root->find("ui_challenge")->get_component<game::ui_challenge>();
    ASSERT_NE(screen, nullptr);
    const game::s_t_chapter* chapter = nullptr;
    for (const auto& row : t.w.data().m_chapter)
        if (row.m_target_id != 0) {
            chapter = &row;
            break;
        }
    ASSERT_NE(chapter, nullptr);
    screen->enter(*chapter);
    screen->enter(*chapter);
    EXPECT_EQ(t.p().m_chapter, chapter);
    ASSERT_NE(t.p().m_task, nullptr);
    EXPECT_EQ(t.p().m_task, t.w.root->m_task_manager->get_task(chapter->m_target_id));
    EXPECT_FALSE(t.p().m_task->m_tips.empty()) << "progress texts built at the start";
    // Compared with zeros of its own length, so the check holds for any number of counters.
    EXPECT_EQ(t.p().m_task->m_ints, std::vector<std::int32_t>(t.p().m_task->m_ints.size(), 0));
    EXPECT_EQ(t.p().m_challenge_count.at(chapter->m_id), 2);
    // Neither entry showed a tip.
    EXPECT_TRUE(t.tips->shown.empty());
}

}  // namespace

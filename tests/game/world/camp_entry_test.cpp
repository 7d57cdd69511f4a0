// Entering the game as `delve` starts it: the login screen's "start_game" makes the hero and
// builds the camp, the hero standing at the camp's born point, and the loading's end runs the
// camp entry.
#include <gtest/gtest.h>

#include "../app/fresh_game.h"
#include "engine/core/object.h"
#include "game/core/sys.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_ex.h"
#include "game/world/scene_manager.h"

namespace {

using camp_entry = fresh_game::booted_test;

TEST_F(camp_entry, start_game_makes_the_hero_and_builds_the_camp_with_the_hero_at_its_born_point) {
    ASSERT_TRUE(enter_camp());
    const game::player* profile = root->m_player.get();
    const game::unit_ex* hero = profile ? profile->m_unit.get() : nullptr;
    ASSERT_TRUE(hero) << "start_game makes the hero";
    EXPECT_TRUE(profile->m_at_home);
    EXPECT_EQ(profile->m_play_chapter_id, 1);
    EXPECT_TRUE(logs.contains("build home at born point \"0\"")) << ::testing::PrintToString(logs.lines());
    const game::scene_manager* tiles = root->m_scene_tile.get();
    ASSERT_TRUE(tiles && tiles->m_t_map);
    EXPECT_EQ(tiles->m_t_map->m_map_id, "home");
    // The camp's born cell (3, 2) holds the hero's placeholder at (1, 0, 1).
    const glm::vec3 at = hero->owner().get_transform().position();
    EXPECT_NEAR(at.x, 7.0f, 0.05f);
    EXPECT_NEAR(at.z, 5.0f, 0.05f);
    EXPECT_NE(hero->owner().name(), "home_only_home_born_2_hero") << "the hero keeps its name";
    EXPECT_EQ(root->m_scene_tile->m_obj_root->find("home_only_home_born_2_hero"), nullptr)
        << "no placeholder stands in for the hero";
    EXPECT_TRUE(profile->m_normal_exit);
    // The loading's end runs the camp entry: its first-time steps, and the prologue queued
    // behind the opening story.
    step_until([&] { return !profile->m_init; }, 2.0f);
    EXPECT_FALSE(profile->m_init);
    EXPECT_TRUE(root->m_ui_manager->get_wait_ui());
}

}  // namespace

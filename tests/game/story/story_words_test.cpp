// The story bridge and the game's story words, on the first scene booted as delve boots it.
#include "game/story/fabula_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/novel/novel.h"
#include "game/core/game_world.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/screens/story/ui_point.h"
#include "game/ui/inpc_talk.h"
#include "game/ui/ui_manager.h"

namespace {

// A tabbed screen standing in for the smith's and the warehouse's: it records the tab asked for
// and takes it or not.
struct tabbed_screen : engine::component, game::INpcTalk {
    // The answer show_tab gives back. A refusal is still recorded, because the index is stored
    // before the answer is returned.
    bool takes = true;
    // Tab indices in the order they were asked for. Left empty, the list shows that the story
    // never reached show_tab.
    std::vector<std::int32_t> asked;
    bool show_tab(std::int32_t index) override {
        asked.push_back(index);
        return takes;
    }
};

// Boots a new world for each test, so flags, stories and log lines cannot leak from one test to
// the next. The log is declared before the world, so it is already capturing while the world is
// built and started, and is destroyed after it.
class stories : public ::testing::Test {
protected:
    stories() {
        // The fixture folder goes in before start(), so the story scripts can be found from the
        // first frame on.
        g.assets.add_source(std::make_shared<engine::folder_source>(DELVE_TEST_DIR "/game/story/fixtures"));
        root = &g.start();
        g.frames(2);
    }
    engine::novel::novel& player() { return g.w.service<engine::novel::novel>(); }
    game::ui_manager& screens() { return *root->m_ui_manager.get(); }

    engine::log::capture log;
    game::testing::game_world g;
    game::sys* root = nullptr;
};

TEST(story_locale, the_language_gives_the_locale) {
    EXPECT_EQ(game::story_locale(1), "en");
    EXPECT_EQ(game::story_locale(2), "zh-TW");
    // Only 1 and 2 have a locale of their own here; 0 and the out-of-range 7 both fall back to
    // zh_CN.
    EXPECT_EQ(game::story_locale(0), "zh_CN");
    EXPECT_EQ(game::story_locale(7), "zh_CN");
}

TEST_F(stories, the_manager_starts_the_player_in_adventure_mode_before_the_first_story) {
    // Has to come before ready(), because the same log receives the locale line further down and
    // is not cleared in between.
    EXPECT_FALSE(log.contains("story locale")) << "nothing at start-up";
    // Raised by hand, so that the false at the end shows the flag was really lowered and not just
    // never set.
    root->m_ui_manager.get()->set_wait_ui(true);
    game::FabulaManager::instance()->ready();
    g.frames(1);
    EXPECT_TRUE(player().is_initialized());
    EXPECT_TRUE(log.contains("story player initialised: true"));
    EXPECT_TRUE(log.contains("story locale en")) << "the first scene's language is English";
    EXPECT_FALSE(player().input());
    EXPECT_FALSE(player().panel_shown(game::continue_panel));
    EXPECT_FALSE(screens().get_wait_ui());
}

TEST_F(stories, an_empty_name_plays_nothing) {
    root->talk("");
    g.frames(2);
    EXPECT_TRUE(log.contains("脚本名为空"));
    EXPECT_FALSE(player().is_playing());
}

TEST_F(stories, a_story_switches_modes_pauses_and_prints_language_texts) {
    root->talk("modes");
    // No frame has passed yet: talk itself switches input and the continue panel on.
    EXPECT_TRUE(player().input());
    EXPECT_TRUE(player().panel_shown(game::continue_panel));
    g.frames(2);
    EXPECT_TRUE(root->m_time_event_pause);
    EXPECT_TRUE(root->m_game_pause);
    EXPECT_EQ(player().printer().text, game::game_data::instance().get_t_language("t_localization_184"));
    // Rules out a lookup that merely hands back its key, which would satisfy the comparison above
    // on both sides.
    EXPECT_NE(player().printer().text, "t_localization_184");
    // The story waits at its printed line until this press; the words after it run in the next two
    // frames.
    player().press_continue();
    g.frames(2);
    EXPECT_FALSE(player().input()) << "back in adventure mode";
    EXPECT_FALSE(player().panel_shown(game::continue_panel));
    EXPECT_TRUE(screens().get_wait_ui()) << "WaitUI=true holds the deferred queue";
    EXPECT_EQ(player().current(), nullptr) << "a story's own switch resets the player by default";
    EXPECT_TRUE(root->m_time_event_pause) << "pause flags outlive the story";
}

TEST_F(stories, a_point_guide_stops_the_story_until_its_button_is_pressed) {
    root->talk("guide");
    g.frames(3);
    EXPECT_TRUE(log.contains("ui_warehouse")) << "no tabbed warehouse yet: refused, the story goes on";
    // The guide is reached some frames after the refused screen word, so these frames must pass
    // before m_next is looked at.
    g.frames(15);
    game::ui_point* pointer = root->m_ui_root.get()->find("ui_point")->get_component<game::ui_point>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_TRUE(pointer->m_next);
    EXPECT_FALSE(player().is_playing()) << "stopped at the guide";
    EXPECT_FALSE(player().panel_shown(game::continue_panel));
    // Set by hand, so that finding it false afterwards proves that a word behind the guide ran.
    root->m_time_event_pause = true;
    pointer->m_next();  // the pointed button's press
    g.frames(2);
    EXPECT_TRUE(player().panel_shown(game::continue_panel));
    EXPECT_FALSE(root->m_time_event_pause) << "went on right after the guide";
}

TEST_F(stories, a_guide_pressed_after_another_story_began_resumes_nothing) {
    root->talk("guide");
    g.frames(20);
    game::ui_point* pointer = root->m_ui_root.get()->find("ui_point")->get_component<game::ui_point>();
    ASSERT_TRUE(pointer && pointer->m_next);
    // The second story takes over while m_next still holds the action left by the first one's
    // guide.
    root->talk("unskippable");
    g.frames(2);
    // In the test above, the same press lowered this flag by resuming the story. Here it must stay
    // up.
    root->m_time_event_pause = true;
    pointer->m_next();
    g.frames(3);
    EXPECT_TRUE(root->m_time_event_pause) << "the old guide's story did not restart";
    EXPECT_EQ(player().printer().text, "one line");
}

TEST_F(stories, the_skip_word_jumps_to_skip_or_ends_the_story) {
    root->talk("skippable");
    g.frames(3);
    EXPECT_FALSE(root->m_time_event_pause) << "jumped over the pause to skip";

    std::string error;
    root->talk("unskippable");
    g.frames(2);
    // Raised so that ending the story has something to lower.
    screens().set_wait_ui(true);
    // The word is run straight on the player, without arguments, while the unskippable story is
    // the current one.
    ASSERT_TRUE(player().run("GotoIngoreLabel", {}, {}, error)) << error;
    g.frames(1);
    EXPECT_FALSE(screens().get_wait_ui());
    EXPECT_EQ(player().current(), nullptr) << "ended and reset";
    EXPECT_FALSE(player().input());
}

TEST_F(stories, an_interaction_word_runs_as_if_the_hero_used_something) {
    game::player& profile = *root->m_player.get();
    ASSERT_TRUE(root->create_unit(game::Constants::PlayerUnitId)) << "the hero";
    // The gain is measured against the count before the talk, so the test does not depend on what
    // the profile starts with.
    const int before = profile.get_item_num(3001400);
    root->talk("interact");
    g.frames(2);
    EXPECT_EQ(profile.get_item_num(3001400), before + 2);
}

TEST_F(stories, a_screen_word_asks_a_tabbed_screen_for_its_tab_and_the_story_goes_on_either_way) {
    struct screen_case {
        const char* story;  // the stand-in sits at "ui_others/tabbed"
        bool takes;
        std::vector<std::int32_t> asked;
        const char* logged;  // "" for nothing
    };
    const screen_case cases[] = {
        {"tab_default", true, {0}, ""},
        {"tab_default", false, {0}, ""},
        {"tab_two", true, {2}, ""},
        {"tab_untabbed", true, {}, "uiNameError main_gui has no tabs"},
        {"tab_missing", true, {}, "uiNameError no_such_screen"},
    };
    engine::object& screen = root->m_ui_root.get()->find("ui_others")->create_child("tabbed");
    tabbed_screen& tabs = screen.add_component<tabbed_screen>();
    for (const screen_case& c : cases) {
        tabs.takes = c.takes;
        tabs.asked.clear();
        // Pause flags outlive a story, so without this reset the true left by one case would
        // satisfy the last check of the next.
        root->m_time_event_pause = false;
        log.clear();
        root->talk(c.story);
        g.frames(3);
        EXPECT_EQ(tabs.asked, c.asked) << c.story;
        if (*c.logged) {
            EXPECT_TRUE(log.contains(c.logged)) << c.story;
        }
        EXPECT_TRUE(root->m_time_event_pause) << c.story << ": the word after it ran";
    }
}

}  // namespace

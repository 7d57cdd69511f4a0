// The first scene's confirm dialog, review advice, story panel and network-error panel.
#include <gtest/gtest.h>

#include "../core/game_world.h"
#include "engine/core/log.h"
#include "engine/services/platform_services.h"
#include "game/data/game_data.h"
#include "game/ui/ui_double_select.h"
#include "game/ui/ui_manager.h"

namespace {

class dialogs : public ::testing::Test {
protected:
    game::ui_manager& ui() { return *root.m_ui_manager; }
    engine::object& panel(const char* path) { return *root.m_ui_root->find(path); }
    game::ui_double_select& dialog() { return *panel("ui_double_select").get_component<game::ui_double_select>(); }

    engine::log::capture log;
    game::testing::game_world g;
    game::sys& root = g.start();
};

TEST_F(dialogs, the_confirm_dialog_keeps_its_texts_and_runs_its_action_only_on_confirm) {
    int ran = 0;
    ui().show_confirm_normal("Title", "Text", [&] { ++ran; }, "Yes", "No");
    EXPECT_TRUE(panel("ui_double_select").active_self());
    EXPECT_EQ(dialog().m_title, "Title");
    EXPECT_EQ(dialog().m_des, "Text");
    EXPECT_EQ(dialog().m_ok_text, "Yes");
    EXPECT_EQ(dialog().m_close_text, "No");
    EXPECT_EQ(dialog().m_price_item, 0);
    dialog().close();
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(panel("ui_double_select").active_self());
    int calls = 0;
    ui().show_confirm_normal([&] { return std::string("T") + std::to_string(++calls); },
                             [] { return std::string("D"); }, 1000100, 25, [&] { ++ran; });
    EXPECT_EQ(dialog().m_title, "T1") << "computed as it opens";
    EXPECT_EQ(dialog().m_price_item, 1000100);
    EXPECT_EQ(dialog().m_price_num, 25);
    dialog().confirm();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(panel("ui_double_select").active_self());
}

TEST_F(dialogs, the_advice_opens_the_store_page_on_confirm) {
    ui().show_advise();
    EXPECT_EQ(dialog().m_des, game::game_data::instance().get_t_language("t_localization_257"));
    auto& services = g.w.service<engine::platform_services>();
    EXPECT_TRUE(services.store_page_requests().empty());
    dialog().confirm();
    ASSERT_EQ(services.store_page_requests().size(), 1u);
}

TEST_F(dialogs, the_story_and_network_panels_show_and_hide) {
    ui().show_story(true);
    EXPECT_TRUE(panel("ui_others/ui_story").active_self());
    ui().show_story(false);
    EXPECT_FALSE(panel("ui_others/ui_story").active_self());
    ui().show_net_error();
    EXPECT_TRUE(panel("ui_net_error").active_self());
    ui().hide_net_error();
    EXPECT_FALSE(panel("ui_net_error").active_self());
}

}  // namespace

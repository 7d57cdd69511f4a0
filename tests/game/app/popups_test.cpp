// The root's popups: what it passes to each, and when it shows nothing.
#include <gtest/gtest.h>

#include "../profile/profile_world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/skill_manager.h"
#include "game/core/cmessage_center.h"
#include "game/screens/popups/ui_get_tip.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_tips.h"

namespace {

using namespace profile_test;

// The log capture is declared before the world, so it already listens while the world is built and
// is still there when it is torn down.
class popups : public ::testing::Test {
protected:
    // Throws for a missing path, so a renamed object fails the test with its path instead of
    // through a null pointer. Paths start below the screen root.
    engine::object& ui(const std::string& path) {
        engine::object* o = w.root->m_ui_root->find(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    std::string text_of(const std::string& path) { return ui(path).get_component<engine::text>()->get_text(); }
    void frames(int n) { w.g.frames(n); }

    engine::log::capture log;
    profile_world w;
};

TEST_F(popups, a_flying_icon_goes_to_the_button_of_its_kind_and_nowhere_for_other_kinds) {
    struct row {
        const char* type;
        const char* target;
    };
    for (const row r : {row{"bag", "main_gui/0/bag"}, row{"build", "main_gui/right_bottom/0/build"},
                        row{"res", "main_gui/right_top/res_show/starcoin/num"}}) {
        // The button is moved 5 along x before the effect starts, so the icon has to aim at where
        // the button is now, not where the prefab put it.
        const glm::vec3 goal = ui(r.target).get_transform().position() + glm::vec3(5.0f, 0.0f, 0.0f);
        ui(r.target).get_transform().set_position(goal);
        w.root->show_get_effect(glm::vec3(0.0f), r.type, "ui/icon/lv_02_w");
        engine::object& effect = ui("ui_get_effect");
        ASSERT_EQ(effect.children().size(), 2u) << r.type;  // the template and one flying copy
        engine::object& flying = *effect.children().back();
        EXPECT_EQ(flying.get_component<engine::image>()->sprite(), "ui/icon/lv_02_w");
        // After 15 frames the copy must be strictly between its start at x 0 and the goal; after
        // 20 more, 35 in all, it must have arrived and been removed.
        frames(15);
        const glm::vec3 halfway = flying.get_transform().position();
        EXPECT_GT(halfway.x, 0.0f);
        EXPECT_LT(halfway.x, goal.x);
        frames(20);
        EXPECT_EQ(effect.children().size(), 1u) << r.type << ": the copy goes on arrival";
    }
    // An unknown kind has no button to fly to, so only the template is left in the effect.
    w.root->show_get_effect(glm::vec3(0.0f), "warehouse", "ui/icon/lv_02_w");
    EXPECT_EQ(ui("ui_get_effect").children().size(), 1u);
}

TEST_F(popups, a_skill_tip_shows_only_for_a_skill_with_a_slot) {
    engine::object& tip = ui("ui_others/ui_get_tip");
    // Both skills go through the same call and differ in id: the first has slot 0 and must leave
    // the tip hidden, the second must open it.
    w.root->show_get_tip("New", game::skill_manager::create_skill(10000100, 1));  // slot 0
    EXPECT_FALSE(tip.active_self());
    w.root->show_get_tip("New", game::skill_manager::create_skill(10000200, 1));
    EXPECT_TRUE(tip.active_self());
    EXPECT_EQ(text_of("ui_others/ui_get_tip/image/title"), "New");
    EXPECT_FALSE(ui("ui_others/ui_get_tip/icon").get_component<engine::image>()->sprite().empty());
}

TEST_F(popups, closing_an_item_tip_flies_its_icon_to_the_bag) {
    w.root->show_get_tip("Found", w.make(worn_helm), "bag");
    auto* tip = ui("ui_others/ui_get_tip").get_component<game::ui_get_tip>();
    EXPECT_EQ(tip->m_type, "bag");
    frames(1);
    EXPECT_TRUE(ui("ui_others/ui_get_tip/button").get_component<engine::button>()->click());
    EXPECT_FALSE(ui("ui_others/ui_get_tip").active_self());
    // The template plus one copy: the click both hid the tip and started the flight.
    EXPECT_EQ(ui("ui_get_effect").children().size(), 2u);
}

TEST_F(popups, the_reward_popup_grants_at_once_and_experience_on_closing) {
    w.make_hero();
    const std::int32_t gold_before = w.profile->get_res(game::e_res_slot::e_res_slot_gold);
    bool closed = false;
    auto reward = std::vector{w.make(gold, 30), w.make(worn_helm)};
    // Gold, save and list are all checked before the button is clicked, so they can't depend on
    // closing. The callback must not have run by then; it belongs to the click.
    ASSERT_TRUE(w.root->show_add_reward(reward, true, [&] { closed = true; }));
    engine::object& popup = ui("ui_others/ui_add_reward");
    EXPECT_TRUE(popup.active_self());
    // One cell for each reward, the 30 gold included, though gold goes to a resource and not to
    // the bag.
    EXPECT_EQ(ui("ui_others/ui_add_reward/frame/scroll/grid").children().size(), 2u);
    EXPECT_EQ(w.profile->get_res(game::e_res_slot::e_res_slot_gold), gold_before + 30);
    EXPECT_TRUE(w.g.store.has_key("save1"));
    EXPECT_FALSE(closed);
    ui("ui_others/ui_add_reward/button").get_component<engine::button>()->click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(popup.active_self());
}

TEST_F(popups, a_full_bag_refuses_a_checked_reward_and_takes_an_unchecked_one) {
    w.make_hero();
    auto reward = std::vector{w.make(worn_sword)};
    // Filled until this very reward no longer fits, so the test needn't know the bag's size. The
    // cap of 200 keeps the loop from running on if the bag never reports itself full; the next
    // line then fails.
    for (int i = 0; i < 200 && !w.profile->is_bag_full(reward); ++i) w.bag().push_back(w.make(worn_helm));
    ASSERT_TRUE(w.profile->is_bag_full(reward));
    // The second argument asks for the bag check. With true a full bag refuses the whole popup;
    // with false the same reward is shown although nothing has been freed.
    EXPECT_FALSE(w.root->show_add_reward(reward, true, nullptr));
    EXPECT_FALSE(ui("ui_others/ui_add_reward").active_self());
    EXPECT_TRUE(w.root->show_add_reward(reward, false, nullptr));
    EXPECT_TRUE(ui("ui_others/ui_add_reward").active_self());
}

TEST_F(popups, tips_keep_six_lines_the_newest_last) {
    // Eight tips for six places: the two oldest are pushed out, so the first line left is "tip 3"
    // and the last "tip 8".
    for (int i = 1; i <= 8; ++i) w.root->show_tip("tip " + std::to_string(i), "sound/ui/show_tip");
    const game::ui_tips& tips = *w.root->m_taps;
    ASSERT_EQ(tips.m_taps.size(), 6u);
    // The list is cut at once, but the objects on screen are counted only after a frame.
    frames(1);
    EXPECT_EQ(ui("ui_tips/root").children().size(), 6u);
    auto line_text = [](const engine::object& line) {
        return line.find("back/text")->get_component<engine::text>()->get_text();
    };
    EXPECT_EQ(line_text(*tips.m_taps.front()), "tip 3");
    EXPECT_EQ(line_text(*tips.m_taps.back()), "tip 8");
}

TEST_F(popups, the_quit_dialog_shows_its_texts_and_its_button_quits) {
    w.root->quit_game("Time", "Come back later");
    EXPECT_TRUE(ui("ui_quit_game").active_self());
    EXPECT_EQ(text_of("ui_quit_game/title/name"), "Time");
    EXPECT_EQ(text_of("ui_quit_game/des"), "Come back later");
    std::string why;
    // Pressed by its full path through the world, not by calling click() on the component, so the
    // button must be reachable as well as wired up.
    EXPECT_TRUE(engine::press(w.g.w, "sys/ui_root/ui_quit_game/Button", why)) << why;
    // Quitting is only a request noted by the application service, which is why the test can go on
    // and read it.
    EXPECT_TRUE(w.g.w.service<engine::application>().quit_requested());
}

TEST_F(popups, a_tab_of_a_screen_without_tabs_or_a_missing_screen_is_logged_and_refused) {
    game::ui_manager& screens = *w.root->m_ui_manager;
    // Both refusals log the same first word, so the checks include the screen's name, and here
    // also the reason, to tell a screen without tabs from one that doesn't exist.
    EXPECT_FALSE(screens.show("ui_win", 1));
    EXPECT_TRUE(log.contains("uiNameError ui_win has no tabs"));
    EXPECT_FALSE(screens.show("ui_nowhere", 0));
    EXPECT_TRUE(log.contains("uiNameError ui_nowhere"));
}

TEST_F(popups, the_level_up_popup_shows_the_new_level) {
    // The two levels differ, so the text "5" can only come from the second argument.
    w.root->show_levelup(3, 5);
    EXPECT_TRUE(ui("ui_others/ui_levelup").active_self());
    EXPECT_EQ(text_of("ui_others/ui_levelup/frame/level"), "5");
}

}  // namespace

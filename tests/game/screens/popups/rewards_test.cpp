// The reward, level-up, win and warning popups, opened as the game opens them and closed
// through their own buttons.
#include <gtest/gtest.h>

#include "../../core/game_world.h"
#include "../../profile/progress_world.h"
#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/services/analytics.h"
#include "engine/ui/button.h"
#include "engine/ui/drawn_rects.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/data/tables/items.h"
#include "game/screens/popups/ui_add_reward.h"
#include "game/screens/icons/ui_icon_manager.h"
#include "game/ui/ui_manager.h"

namespace {

using namespace profile_test;
using game::e_res_slot;

// Each test gets a new world, so resources, held experience and the store do not carry over from
// one to the next.
class rewards : public ::testing::Test {
protected:
    game::player& p() { return t.p(); }
    engine::object& ui(const char* path) { return *t.w.root->m_ui_root->find(path); }
    engine::object& popup() { return ui("ui_others/ui_add_reward"); }
    game::ui_add_reward& reward() { return *popup().get_component<game::ui_add_reward>(); }
    void press(engine::object& o, const char* path) {
        ASSERT_TRUE(o.find(path)->get_component<engine::button>()->click()) << path;
    }
    // Keeps the order and makes one item per pair, so the same id given twice stays two items.
    std::vector<std::shared_ptr<game::item>> items(std::initializer_list<std::pair<std::int32_t, std::int32_t>> l) {
        std::vector<std::shared_ptr<game::item>> out;
        for (auto [id, n] : l) out.push_back(t.w.make(id, n));
        return out;
    }
    std::int32_t res(e_res_slot s) { return p().get_res(s); }
    std::string saved() { return t.w.g.store.get_string("save1"); }

    engine::log::capture log;
    progress_world t;
};

TEST_F(rewards, gold_comes_at_once_and_the_experience_when_the_popup_closes) {
    // Amounts are compared with what the profile held before, since a started game may already own
    // some.
    const std::int32_t gold_before = res(e_res_slot::e_res_slot_gold), exp = res(e_res_slot::e_res_slot_exp);
    int ran = 0;
    // Two experience items on purpose: their 50 and 70 must add up to 120 held, while the grid
    // still shows three separate icons.
    t.w.root->show_add_reward(items({{gold, 2000}, {game::Constants::ExpId, 50}, {game::Constants::ExpId, 70}}),
                              false, [&] { ++ran; });
    EXPECT_EQ(res(e_res_slot::e_res_slot_gold), gold_before + 2000);
    EXPECT_EQ(res(e_res_slot::e_res_slot_exp), exp);
    EXPECT_EQ(p().m_held_exp, 120);
    EXPECT_NE(saved().find("held_exp=\"120\""), std::string::npos) << "kept over a kill";
    EXPECT_EQ(ui("ui_others/ui_add_reward/frame/scroll/grid").children().size(), 3u);
    // Drops the messages sent so far, so the count at the end covers the closing alone.
    t.bus.types.clear();
    press(popup(), "button");
    EXPECT_EQ(res(e_res_slot::e_res_slot_exp), exp + 120);
    EXPECT_EQ(p().m_held_exp, 0);
    // The zero has to be saved along with the grant; a stored 120 would be paid out again at the
    // next camp entry.
    EXPECT_NE(saved().find("held_exp=\"0\""), std::string::npos);
    EXPECT_EQ(ran, 1);
    t.w.g.frames(1);
    EXPECT_EQ(t.bus.count("restart_ui_player_bag_item"), 1);
}

TEST_F(rewards, more_than_ten_rewards_scroll_vertically_each_list_shown_from_the_top) {
    // Both references are kept over the three rounds: the popup refills the same scroll view and
    // grid.
    auto& view = *ui("ui_others/ui_add_reward/frame/scroll").get_component<engine::scroll_view>();
    engine::object& grid = ui("ui_others/ui_add_reward/frame/scroll/grid");
    // The first list is left scrolled down, so the next ones show they start at the top.
    for (const auto& [count, scrolls] : {std::pair{11, true}, std::pair{10, false}, std::pair{11, true}}) {
        SCOPED_TRACE(count);
        std::vector<std::shared_ptr<game::item>> list;
        for (int i = 0; i < count; ++i) list.push_back(t.w.make(wood, 1));
        t.w.root->show_add_reward(list, false, nullptr);
        EXPECT_EQ(view.m_vertical, scrolls);
        EXPECT_FALSE(view.m_horizontal);
        EXPECT_EQ(view.vertical_normalized_position(), 1.0f) << "at the top";
        // Every icon lies inside the grid, none over another.
        const engine::rectangle area = grid.get_component<engine::rect>()->screen_rect();
        std::vector<engine::rectangle> icons;
        // Icons of the previous list may still be children while they wait for destruction;
        // counting them would break the size check below.
        for (const auto& child : grid.children())
            if (!child->is_destroying()) icons.push_back(child->get_component<engine::rect>()->screen_rect());
        ASSERT_EQ(icons.size(), static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // A rect cut by the area stays equal to itself only if it lies wholly inside.
            EXPECT_EQ(engine::intersect(icons[i], area), icons[i]) << i;
            for (std::size_t j = 0; j < i; ++j) {
                const glm::vec2 shared = engine::intersect(icons[i], icons[j]).size;
                EXPECT_EQ(shared.x * shared.y, 0.0f) << i << " over " << j;
            }
        }
        // A wheel turn towards the player over the list, through the pointer dispatch.
        const glm::vec2 over = glm::vec2(area.min.x + area.size.x / 2, area.max().y - 20.0f);
        std::string error;
        // The move comes before the wheel, because the dispatch sends the turn to what lies under
        // the pointer. The frames after it let the script play.
        ASSERT_TRUE(t.w.g.w.service<engine::input_script>().load(
            "mouse_move " + std::to_string(over.x) + " " + std::to_string(over.y) + "\nwheel -1\n", error))
            << error;
        t.w.g.frames(3);
        // For 10 rewards this also demands that the wheel does nothing: the position stays 1, the
        // comparison is false, and so is `scrolls`.
        EXPECT_EQ(view.vertical_normalized_position() < 1.0f, scrolls);
        press(popup(), "button");
    }
}

TEST_F(rewards, the_held_experience_survives_any_way_off_and_a_second_show) {
    const std::int32_t exp = res(e_res_slot::e_res_slot_exp);
    std::vector<int> order;
    t.w.root->show_add_reward(items({{game::Constants::ExpId, 50}}), false, [&] { order.push_back(1); });
    // Shown again without closing the first. The held amounts add up, 50 + 70, and both actions
    // are kept, to run in the order of their shows on the single close.
    t.w.root->show_add_reward(items({{game::Constants::ExpId, 70}}), false, [&] { order.push_back(2); });
    EXPECT_EQ(p().m_held_exp, 120);
    press(popup(), "button");
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(res(e_res_slot::e_res_slot_exp), exp + 120);
    // Closed by the screen manager: granted, the action does not run.
    int ran = 0;
    t.w.root->show_add_reward(items({{game::Constants::ExpId, 30}}), false, [&] { ++ran; });
    t.w.root->m_ui_manager->clear_all();
    // 120 from the first close and 30 from this one. The experience may not depend on the button,
    // or a screen change would lose it.
    EXPECT_EQ(res(e_res_slot::e_res_slot_exp), exp + 150);
    EXPECT_EQ(ran, 0);
}

TEST(rewards_restart, experience_held_by_a_killed_run_comes_at_the_next_camp_entry) {
    progress_world first;
    // Never closed, so the 120 stay held and the document read next is what a run killed at this
    // point leaves behind.
    first.w.root->show_add_reward({first.w.make(game::Constants::ExpId, 120)}, false, nullptr);
    const std::string document = first.w.g.store.get_string("save1");
    progress_world again(document);
    EXPECT_EQ(again.p().m_held_exp, 120);
    // Read after loading, so the gain measured below comes from enter_town() alone.
    const std::int32_t exp = again.p().get_res(e_res_slot::e_res_slot_exp);
    again.p().enter_town();
    EXPECT_EQ(again.p().get_res(e_res_slot::e_res_slot_exp), exp + 120);
    EXPECT_EQ(again.p().m_held_exp, 0);
}

TEST_F(rewards, a_level_up_merges_the_rewards_of_each_level_into_full_stacks_and_grants_them) {
    constexpr std::int32_t potion = 200100;
    // The hero's own level is brought to the level the popup is told it starts from.
    t.w.hero().m_level = 3;
    t.w.root->m_ui_manager->show_levelup(3, 5);
    engine::object& root = ui("ui_others/ui_levelup/item_root");
    std::vector<std::int32_t> potions;
    // Children without an item icon are passed over, as are the other rewards.
    for (const auto& child : root.children())
        if (auto* icon = child->get_component<game::ui_item_icon>(); icon && icon->m_item->id() == potion)
            potions.push_back(icon->m_item->m_num);
    // Thirteen potions in all: one full stack of 10 and the remaining 3, instead of a stack for
    // each level.
    EXPECT_EQ(potions, (std::vector<std::int32_t>{10, 3}));
    std::int32_t held = 0;
    // The bag has empty slots, hence the null check. Summing over slots keeps the test independent
    // of how the bag splits the stacks.
    for (const auto& it : t.w.bag())
        if (it && it->id() == potion) held += it->m_num;
    EXPECT_EQ(held, 13);
    EXPECT_NE(saved().find(std::to_string(potion)), std::string::npos) << "saved";
}

TEST_F(rewards, the_win_records_the_chapter_once_and_raises_progress_only_below_the_played_chapter) {
    // The first win finds 2 below the played 3 and raises it to 3; the second finds 3, which is no
    // longer below, and leaves it.
    p().m_play_chapter_id = 3;
    p().m_main_chapter_id = 2;
    auto& analytics = t.w.g.w.service<engine::analytics>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        t.w.root->m_ui_manager->show_win();
        // 120 frames are two seconds of game time, given to the popup before its button is
        // pressed.
        t.w.g.frames(120);
        press(ui("ui_win"), "button");
        EXPECT_FALSE(ui("ui_win").active_self());
    }
    EXPECT_EQ(p().m_main_chapter_id, 3) << "raised once";
    // The key ends in 2 although chapter 3 was played. It is also the name of the analytics event
    // counted below.
    EXPECT_EQ(t.w.g.store.get_string("win_main_chapter2"), "1");
    int sent = 0;
    // Compares the end of the name, so a prefix put before it does not matter. Two wins must give
    // one event.
    for (const auto& e : analytics.events()) sent += e.name.ends_with("win_main_chapter2") ? 1 : 0;
    EXPECT_EQ(sent, 1);
}

TEST_F(rewards, the_boss_warning_freezes_units_events_and_input_until_it_goes) {
    // The warning can go by its own timer or by clear_all(). Both ways must release the two pauses
    // and the input mask, or the game would stay frozen.
    for (bool by_clear : {false, true}) {
        SCOPED_TRACE(by_clear);
        // 1 picks the boss variant of the popup; the enemy one must stay hidden.
        t.w.root->m_ui_manager->show_warning(1);
        EXPECT_TRUE(ui("ui_others/ui_warning/boss").active_self());
        EXPECT_FALSE(ui("ui_others/ui_warning/enemy").active_self());
        EXPECT_TRUE(t.w.root->m_game_pause);
        EXPECT_TRUE(t.w.root->m_time_event_pause);
        EXPECT_TRUE(ui("mask_enabled").active_self());
        if (by_clear)
            t.w.root->m_ui_manager->clear_all();
        else
            t.w.g.frames(130);
        EXPECT_FALSE(ui("ui_others/ui_warning").active_self());
        EXPECT_FALSE(t.w.root->m_game_pause);
        EXPECT_FALSE(t.w.root->m_time_event_pause);
        EXPECT_FALSE(ui("mask_enabled").active_self());
    }
}

}  // namespace

namespace {

TEST(reward_lines, start_five_seconds_in_one_each_twentieth_of_a_second_with_the_count_given) {
    progress_world t;
    engine::object& lines = *t.w.root->m_ui_root->find("main_gui/reward_root/root");
    // Reads the texts of the lines still shown; those already marked for destruction are left out,
    // though they may still be children.
    auto live = [&] {
        std::vector<std::string> names;
        for (const auto& l : lines.children())
            if (!l->is_destroying()) names.push_back(l->find("name")->get_component<engine::text>()->get_text());
        return names;
    };
    t.w.g.frames(6 * 60);  // past the first five seconds: the start-up's own rewards are shown
    t.w.g.frames(3 * 60);  // and gone
    ASSERT_TRUE(live().empty());
    // Five bandages into a held stack of 15 (of 20): the line says what was given.
    t.p().add_item(t.w.make(bandage, 15), false, false);
    t.p().add_item(t.w.make(bandage, 5), false, false);
    // Where the line timer stands is not known here, so it steps up to ten frames and stops at the
    // first line. The frame counts below start from that moment.
    for (int i = 0; i < 10 && live().empty(); ++i) t.w.g.frames(1);
    const std::string name = t.w.make(bandage, 1)->m_name();
    EXPECT_EQ(live(), (std::vector<std::string>{name + " x 15"}));
    // One frame is about 0.017 s, less than 0.05, so the second line must still wait; three more
    // make about 0.067 s and it has to be there.
    t.w.g.frames(1);
    EXPECT_EQ(live().size(), 1u) << "at most one line per 0.05 s";
    t.w.g.frames(3);
    EXPECT_EQ(live(), (std::vector<std::string>{name + " x 15", name + " x 5"}));
    // 130 frames are about 2.17 s, past the show time of the later line as well.
    t.w.g.frames(2 * 60 + 10);  // m_show_time 2 s
    EXPECT_TRUE(live().empty());
}

}  // namespace

namespace {

TEST(tip_lines, seven_tips_leave_the_last_six_each_punched_as_it_comes) {
    game::testing::game_world g;
    game::sys& root = g.start();
    for (int i = 1; i <= 7; ++i) root.show_tip("tip " + std::to_string(i), "");
    // One frame is enough to lay out the lines and short enough to catch the scale while it is
    // still moving.
    g.frames(1);
    engine::object& lines = *root.m_ui_root->find("ui_tips/root");
    std::vector<std::string> live;
    bool punched = false;
    for (const auto& l : lines.children()) {
        // The dropped first tip may still be a child until its destruction is done.
        if (l->is_destroying()) continue;
        live.push_back(l->find("back/text")->get_component<engine::text>()->get_text());
        // One line off its normal scale is enough: at a given instant a punch may pass through 1.
        punched = punched || l->find("back")->get_transform().local_scale() != glm::vec3(1.0f);
    }
    EXPECT_EQ(live, (std::vector<std::string>{"tip 2", "tip 3", "tip 4", "tip 5", "tip 6", "tip 7"}));
    EXPECT_TRUE(punched) << "the punch is running";
    // Half a second later the punch must have ended at exactly 1, or the lines would stay slightly
    // too large or small.
    g.frames(30);
    for (const auto& l : lines.children()) {
        if (l->is_destroying()) continue;
        EXPECT_EQ(l->find("back")->get_transform().local_scale(), glm::vec3(1.0f));
    }
}

}  // namespace

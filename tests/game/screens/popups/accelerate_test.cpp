// The speed-up dialog: the price or the free marker, and the countdown on the game clock.
#include <gtest/gtest.h>

#include "../../core/game_world.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/ui/ui_manager.h"

namespace {

using game::date_time;

// Opens the speed-up dialog with a chosen reset time and number of uses left, then reads which of
// its parts are active and what they say. The two callbacks given to the dialog only count their
// calls, so a test can tell whether a click got through. The countdown tests stop the game's own
// clock and move it by hand, then run frames so that the dialog notices.
class accelerate : public ::testing::Test {
protected:
    engine::object& dialog() { return *root.m_ui_root->find("ui_others/ui_accelerate"); }
    bool shown(const char* path) { return dialog().find(path)->active_self(); }
    std::string text(const char* path) { return dialog().find(path)->get_component<engine::text>()->get_text(); }
    // Builds the expected line through the same language entry, so the test depends on the clock
    // digits and not on the wording around them.
    std::string time_text(const char* clock) {
        return game::game_data::instance().get_t_language("t_localization_261", std::string(clock));
    }
    void open(date_time reset, std::int32_t left) {
        // The check callback counts its call and always agrees, since the count is above zero
        // after the increment. The ok callback therefore runs whenever the dialog asks first.
        root.m_ui_manager->show_accelerate("T", "D", reset, left, price, [&] { return ++checks > 0; }, [&] { ++oks; });
    }
    // The game clock's local time (UTC + 8 h), as the dialog counts.
    date_time local_now() const { return root.m_systime.add_hours(8); }

    engine::log::capture log;
    game::testing::game_world g;
    // Members are built in the order they are declared: the world first, then root from starting
    // it, then the price item from root's item manager. Reordering them would use something not
    // yet made.
    game::sys& root = g.start();
    std::shared_ptr<game::item> price = root.m_item_manager->create_item(2000400, 15, false);
    int checks = 0, oks = 0;
};

TEST_F(accelerate, no_use_left_shows_the_refusal_instead_of_ok) {
    open(local_now().add_hours(1), 0);
    EXPECT_TRUE(shown("frame/no"));
    EXPECT_FALSE(shown("frame/ok"));
    ASSERT_TRUE(dialog().find("frame/no")->get_component<engine::button>()->click());
    EXPECT_EQ(oks, 0);
}

TEST_F(accelerate, a_reset_time_already_past_makes_the_use_free) {
    // One second in the past is enough: price, diamond and countdown all give way to the free
    // marker.
    open(local_now().add_seconds(-1), 2);
    EXPECT_TRUE(shown("frame/ok"));
    EXPECT_TRUE(shown("frame/ok/free"));
    EXPECT_FALSE(shown("frame/ok/price"));
    EXPECT_FALSE(shown("frame/ok/diamond"));
    EXPECT_FALSE(shown("frame/time"));
    ASSERT_TRUE(dialog().find("frame/ok")->get_component<engine::button>()->click());
    // One click asks the check once, runs the ok callback once and closes the dialog.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(dialog().active_self());
}

TEST_F(accelerate, the_countdown_ticks_each_second_while_shown_only) {
    root.cancel_invoke("Clock");  // the clock moves by hand here, one second at a time
    // 3605 seconds are one hour and five seconds, hence "01:00:05".
    open(local_now().add_seconds(3605), 1);
    EXPECT_EQ(text("frame/time"), time_text("01:00:05")) << "at once";
    EXPECT_EQ(text("frame/ok/price"), "15");
    EXPECT_FALSE(shown("frame/ok/free"));
    root.clock();  // the game clock's own second
    // Frames alone do not change the remaining time; they let the dialog's tick run and read the
    // clock just moved.
    g.frames(61);
    EXPECT_EQ(text("frame/time"), time_text("01:00:04"));
    ASSERT_TRUE(dialog().find("frame/cancel")->get_component<engine::button>()->click());
    EXPECT_FALSE(dialog().active_self());
    // The clock moves on while the dialog is closed, yet the text stays at the last value shown.
    root.clock();
    g.frames(61);
    EXPECT_EQ(text("frame/time"), time_text("01:00:04")) << "hidden: no tick";
}

TEST_F(accelerate, the_use_turns_free_at_the_tick_that_passes_the_reset_time) {
    root.cancel_invoke("Clock");  // the clock moves by hand here, one second at a time
    // With one second left the use still costs. After one clock second nothing is left, and that
    // already counts as free.
    open(local_now().add_seconds(1), 1);
    EXPECT_EQ(text("frame/time"), time_text("00:00:01"));
    EXPECT_TRUE(shown("frame/ok/price"));
    EXPECT_FALSE(shown("frame/ok/free"));
    root.clock();
    g.frames(61);
    EXPECT_TRUE(shown("frame/ok/free"));
    EXPECT_FALSE(shown("frame/ok/price"));
    EXPECT_FALSE(shown("frame/ok/diamond"));
    EXPECT_FALSE(shown("frame/time"));
}

}  // namespace

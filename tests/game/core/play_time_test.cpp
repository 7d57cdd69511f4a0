// The play-time rule for minors: who is a minor, when a minor may play, and the checks at entry
// and every minute after login.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/cmessage_center.h"
#include "game/data/game_data.h"
#include "game/data/tables/world.h"
#include "game_world.h"

namespace {

using namespace std::chrono;

// Each test gets its own started game, set to the one platform these tests expect the minors' rule
// to bind: the last test lets a minor in on another. The tests set a birthday and a local time,
// then either ask the root directly or go through the login panel.
class play_time : public ::testing::Test {
protected:
    play_time() {
        root = &g.start();
        root->m_platform = game::e_platform::TapTap;
        // The offset must match the 8 hours that at() takes off, or each row's local hour would
        // shift.
        g.w.service<engine::local_clock>().set_utc_offset(hours(8));
    }
    // Sets the device's local time.
    void at(int y, unsigned m, unsigned d, int hour, int minute) {
        const sys_days day = year_month_day{year{y}, month{m}, std::chrono::day{d}};
        // The wall clock holds UTC, so 20:30 local is stored as 12:30; a local hour before 8 falls
        // on the previous UTC day.
        g.w.service<engine::wall_clock>().set(day + hours(hour) + minutes(minute) - hours(8));
    }
    // The login as the player goes through it: consent, then the start button.
    void enter() {
        std::string why;
        // The consent panel is pressed only while it is showing. A failed ASSERT here ends just
        // this helper, and the calling test runs on.
        if (root->m_ui_root->find("ui_login/condition")->active_in_hierarchy()) {
            ASSERT_TRUE(engine::press(g.w, "sys/ui_root/ui_login/condition/frame/ok", why)) << why;
        }
        ASSERT_TRUE(engine::press(g.w, "sys/ui_root/ui_login/start_game", why)) << why;
    }
    bool notice_open() const { return root->m_ui_root->find("ui_quit_game")->active_self(); }

    // Declared before the world, so it is capturing while the world is built and outlives it.
    engine::log::capture log;
    game::testing::game_world g;
    game::sys* root = nullptr;
};

TEST_F(play_time, minors_play_only_in_the_evening_hour_of_fridays_weekends_and_holidays) {
    // Holidays are matched as yyyyMMdd text; this one opens the evening hour on a Thursday.
    game::game_data::instance().m_holiday.push_back(game::s_t_holiday{"20260101"});
    struct row {
        const char* birthday;
        int y;
        unsigned m, d;
        int hour, minute;
        bool minor, may_play;
    };
    // 2026-01-01 is a Thursday (a holiday here), 2026-01-02 a Friday.
    for (const row r : {
             row{"20080103", 2026, 1, 2, 20, 0, true, true},    // 18 tomorrow: still a minor
             row{"20080102", 2026, 1, 2, 12, 0, false, false},  // 18 today: an adult
             row{"20100101", 2026, 1, 2, 20, 59, true, true},
             row{"20100101", 2026, 1, 2, 21, 0, true, false},
             row{"20100101", 2026, 1, 3, 20, 30, true, true},   // Saturday
             row{"20100101", 2026, 1, 4, 20, 30, true, true},   // Sunday
             row{"20100101", 2026, 1, 8, 20, 30, true, false},  // a Thursday
             row{"20100101", 2026, 1, 1, 20, 30, true, true},   // a holiday Thursday
             row{"20100101", 2026, 1, 1, 19, 59, true, false},
             row{"", 2026, 1, 2, 12, 0, true, false},  // unknown birthday: a minor
             row{"2010-1-1", 2026, 1, 2, 12, 0, true, false},
         }) {
        // The adult's row expects false from TeenCanPlay, as noon lies outside the hour. That
        // answer alone doesn't decide entry: may_enter_game lets an adult in on a Thursday
        // afternoon in the last test.
        root->m_player_birthday = r.birthday;
        at(r.y, r.m, r.d, r.hour, r.minute);
        EXPECT_EQ(root->UnderAge(), r.minor) << r.birthday << " on " << r.d;
        EXPECT_EQ(root->TeenCanPlay(), r.may_play) << r.d << " " << r.hour << ":" << r.minute;
    }
    EXPECT_TRUE(log.contains("20260102Friday"));
}

TEST_F(play_time, a_minor_is_kept_out_and_shown_the_notice_whose_button_quits) {
    root->m_player_birthday = "20100101";
    at(2026, 1, 8, 15, 0);
    engine::object& login = *root->m_ui_root->find("ui_login");
    enter();
    // A refused entry leaves the login panel standing behind the notice.
    EXPECT_TRUE(login.active_self());
    EXPECT_TRUE(notice_open());
    EXPECT_EQ(root->m_ui_root->find("ui_quit_game/title/name")->get_component<engine::text>()->get_text(),
              "防沉迷提醒");
    std::string why;
    ASSERT_TRUE(engine::press(g.w, "sys/ui_root/ui_quit_game/Button", why)) << why;
    EXPECT_TRUE(g.w.service<engine::application>().quit_requested());
}

TEST_F(play_time, after_login_a_minor_is_checked_every_minute_and_the_hour_ends_with_the_notice) {
    root->m_player_birthday = "20100101";
    at(2026, 1, 3, 20, 58);
    enter();
    EXPECT_FALSE(root->m_ui_root->find("ui_login")->active_self());
    g.frames(3);  // "login_success" is delivered and the first check runs at once
    EXPECT_FALSE(notice_open());
    // The time runs out between two checks, so the notice has to wait for the next one.
    at(2026, 1, 3, 21, 0);
    // 59 s of frames stay short of the minute since the first check; the 2 s after them pass it.
    g.frames(60 * 59);
    EXPECT_FALSE(notice_open());
    g.frames(60 * 2);
    EXPECT_TRUE(notice_open());
}

TEST_F(play_time, other_builds_and_adults_never_see_the_notice) {
    at(2026, 1, 8, 15, 0);
    for (const auto& [platform, birthday] :
         {std::pair{game::e_platform::Google, "20100101"}, std::pair{game::e_platform::TapTap, "19900101"}}) {
        root->m_platform = platform;
        root->m_player_birthday = birthday;
        EXPECT_TRUE(root->may_enter_game());
        // Posted by hand, since only what follows a login matters here, not the panel.
        game::cmessage_center::instance()->add_message("login_success");
        g.frames(3);
        EXPECT_FALSE(notice_open());
        // No repeating check is even scheduled, so no later minute could bring up the notice.
        EXPECT_FALSE(root->is_invoking("check_play_time"));
    }
}

}  // namespace

// A profile part-way through every kind of progress and timed state: it saves, loads unchanged in
// a fresh world, and rolls its game day over at UTC+8 midnight with the clock from a time source.
#include <gtest/gtest.h>

#include <thread>

#include "../../engine/net/local_servers.h"
#include "../core/http_date.h"
#include "game/profile/task_manager.h"
#include "progress_world.h"

namespace {

using namespace profile_test;
using game::date_time;
using game::e_fashion_unlock_type;
using game::e_mission_type;
using game::e_res_slot;

// Used as a number for the kill counters and as text for the task's target.
constexpr std::int32_t bone_knight = 100103201;

// Progress in every kind: counters, kill lists, costumes, tasks, books, timed state.
void make_progress(progress_world& t) {
    game::player& p = t.p();
    t.w.hero().m_level = 12;
    p.add_res(e_res_slot::e_res_slot_food, p.get_t_vip()->m_stamina);
    p.add_res(e_res_slot::e_res_slot_gold, 5000);
    p.complete_mission(e_mission_type::enhance, {1});
    p.complete_mission(e_mission_type::enhance, {1});
    // Killed twice, so the kill list of mission 1004 must read 2 for this id after the load.
    p.kill_enemy_id(bone_knight);
    p.kill_enemy_id(bone_knight);
    p.complete_mission(e_mission_type::buy_item, {1});  // daily 2002 half way
    p.complete_mission(e_mission_type::collection, {1});  // daily 2001 done
    p.sub_res(e_res_slot::e_res_slot_gold, 300);         // costume 5 part way
    auto& tasks = *t.w.root->m_task_manager;
    p.m_task = tasks.add_task(1, "");
    p.m_task->is_die_complete("0");
    tasks.add_task(4, "");
    // The current task moves from 1 to 4, the one whose reward is marked as taken and looked for
    // again after loading.
    p.m_task = tasks.get_task(4);
    tasks.task(game::e_task_type_1::e_die, std::to_string(bone_knight));
    tasks.mark_get_reward(4);
    p.add_skill_book(*t.w.data().get_t_skill_book(3), false);
    // This count, the deaths, the card flag and the challenges below start non-empty, so that
    // their clearing at the day's end can be seen.
    p.m_buy_food_count = 2;
    p.m_die_times = 1;
    p.m_monthly_card_end = t.now.add_hours(240);
    p.m_monthly_card_get = true;
    p.m_resonance_cooldown = {t.now.add_hours(30)};
    p.m_food_start_recover_time = t.now;
    p.m_challenge_count = {{1, 2}};
}

TEST(profile_progress, a_profile_part_way_through_everything_loads_unchanged_and_saves_the_same) {
    std::string first;
    {
        progress_world t;
        make_progress(t);
        t.p().save();
        first = t.w.g.store.get_string("save1");
    }
    progress_world again(first);
    // Comparing the whole text catches a field that is lost, changed or reordered on loading; the
    // checks that follow show that the loaded objects hold the values too.
    EXPECT_EQ(again.p().save_text(), first);
    EXPECT_TRUE(again.w.root->m_task_manager->is_get_reward(4));
    // at() throws when the mission is missing and the reference cast throws when it was loaded as
    // another kind, so either fails the test.
    EXPECT_EQ(dynamic_cast<game::mission_normal&>(*again.p().m_mission_count.at(1003)).m_progress, 2);
    EXPECT_EQ(dynamic_cast<game::mission_killunit&>(*again.p().m_mission_count.at(1004)).m_progress.at(bone_knight), 2);
    EXPECT_EQ(again.p().fashion_progress(4), 2);
    EXPECT_NE(first.find("<objects id=\"1\" num=\"300\""), std::string::npos) << "gold spent toward costume 5";
    EXPECT_EQ(again.w.hero().skill_book_ids(), std::vector<std::int32_t>{3});
}

TEST(profile_progress, two_seconds_past_utc_plus_8_midnight_roll_the_saved_day_over_once) {
    // Proxy settings from the environment could send the request for the local source elsewhere.
    net_testing::clear_proxy_settings();
    // A day the sources may serve: 10:00 UTC at the save, 23:59:58 at UTC+8 when the game comes back.
    const date_time day = game::testing::a_served_day();
    // 15:59:58 UTC is 23:59:58 at UTC+8, two seconds before the game day ends.
    const std::string served = game::testing::http_date(day.add_hours(15).add_seconds(59 * 60 + 58));
    net_testing::local_server source(
        [&](httplib::Server& s) {
            s.Get("/", [&](const httplib::Request&, httplib::Response& res) { res.set_header("Date", served); });
        },
        std::make_unique<httplib::Server>());
    std::string saved;
    {
        progress_world t;
        make_progress(t);
        t.w.root->set_clock(day.add_hours(10));
        // The clock is set in UTC but the login time in UTC+8, so 10:00 becomes 18:00, and the
        // saved logout_time is in UTC+8 as well.
        t.w.root->m_login_time = day.add_hours(18);
        t.p().save();
        saved = t.w.g.store.get_string("save1");
        EXPECT_NE(saved.find("logout_time=\"" + day.add_hours(18).to_string() + "\""), std::string::npos);
    }
    std::string after;
    {
        game::testing::game_world g;
        g.store.set_string("save1", saved);
        ASSERT_TRUE(g.load_main_scene().ok());
        g.frames(1);
        game::sys& root = *game::sys::instance();
        // Has to be in place before the resume on the next line, which makes the game ask for the
        // time.
        game::game_data::instance().time_sources = source.url("http", "/");
        g.w.notify_application_pause(false);
        // The answer comes from another thread in real time, so each frame is followed by a short
        // sleep; 500 rounds give it at least a second.
        for (int i = 0; i < 500 && !root.clock_set(); ++i) {
            g.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(root.clock_set());
        ASSERT_EQ(root.m_systime, day.add_hours(15).add_seconds(59 * 60 + 58));
        bus_record bus;
        // Joined before the player unit is created, so a reset posted while the profile loads
        // would be counted too.
        game::cmessage_center::instance()->add_handle(&bus);
        root.create_unit(game::Constants::PlayerUnitId);
        game::player& p = *root.m_player;
        // At 60 frames a second this brings the clock to 23:59:59; the 120 frames after the checks
        // take it to 00:00:01 of the next day.
        g.frames(60);
        EXPECT_EQ(bus.count("reset_player_day"), 0) << "still the save's day at UTC+8";
        EXPECT_EQ(p.m_buy_food_count, 2);
        g.frames(2 * 60);
        EXPECT_EQ(bus.count("reset_player_day"), 1);
        EXPECT_EQ(bus.count("refresh_shop_re"), 1);
        EXPECT_EQ(p.m_buy_food_count, 0);
        EXPECT_EQ(p.m_die_times, 0);
        EXPECT_TRUE(p.m_challenge_count.empty());
        EXPECT_FALSE(p.m_monthly_card_get);
        EXPECT_EQ(dynamic_cast<game::mission_normal&>(*p.m_mission_count.at(2002)).m_progress, 0);
        // Mission 1003 is not a daily one, so the rollover that zeroes 2002 leaves its progress at
        // 2.
        EXPECT_EQ(dynamic_cast<game::mission_normal&>(*p.m_mission_count.at(1003)).m_progress, 2);
        g.frames(3 * 60);
        EXPECT_EQ(bus.count("reset_player_day"), 1) << "once";
        p.save();
        after = g.store.get_string("save1");
        // The recorder is local to this block, so the bus must let go of it before the block ends.
        game::cmessage_center::instance()->remove_handle(&bus);
    }
    // Cutting the text to 18 characters drops the last digit of the seconds. The 360 frames run
    // since the clock was set put the save near 00:00:04, and anything from 00 to 09 matches.
    EXPECT_NE(after.find("logout_time=\"" + day.add_hours(24).to_string().substr(0, 18)), std::string::npos);
    // A restart brings all of it back.
    progress_world restarted(after);
    // The cleared count comes from the saved text, so loading does not bring back the old day's 2.
    EXPECT_EQ(restarted.p().m_buy_food_count, 0);
    EXPECT_EQ(dynamic_cast<game::mission_normal&>(*restarted.p().m_mission_count.at(1003)).m_progress, 2);
    EXPECT_TRUE(restarted.w.root->m_task_manager->is_get_reward(4));
    EXPECT_EQ(restarted.w.hero().skill_book_ids(), std::vector<std::int32_t>{3});
}

}  // namespace

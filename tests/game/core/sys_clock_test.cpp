// The root's clock and calendar in a running world, and the network time that sets the clock,
// against time sources served on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "../../engine/net/local_servers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/wall_clock.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game_world.h"

namespace {

using namespace std::chrono_literals;
using game::date_time;
using game::testing::game_world;

// The bus messages a test watches, in the order they arrive.
struct bus_probe : game::IMessage {
    std::vector<std::string> seen;
    void message(game::s_message& m) override {
        static const std::set<std::string> watched = {"reset_player_month", "reset_player_week",
                                                      "reset_player_day", "refresh_shop_re", "return_game"};
        if (watched.contains(m.m_type)) seen.push_back(m.m_type);
    }
};

// A started root that has not had its foreground notice yet.
struct clock_world {
    game_world g;
    game::sys* root = nullptr;
    bus_probe probe;

    clock_world() {
        EXPECT_TRUE(g.load_main_scene().ok());
        g.frames(1);
        root = game::sys::instance();
        game::cmessage_center::instance()->add_handle(&probe);
    }
    ~clock_world() {
        if (auto* bus = game::cmessage_center::instance()) bus->remove_handle(&probe);
    }
    bool panel_shown() { return root->m_ui_root->find("ui_net_error")->active_self(); }
};

TEST(game_clock, a_tick_before_the_clock_is_set_does_nothing) {
    clock_world c;
    c.root->start_reset_timer();
    c.g.frames(150);
    EXPECT_FALSE(c.root->clock_set());
    EXPECT_TRUE(c.probe.seen.empty());
    EXPECT_EQ(c.root->m_login_time, date_time::min_value());
}

TEST(game_clock, ticks_across_utc_plus_8_midnight_post_each_message_once_in_order) {
    clock_world c;
    c.root->set_clock(date_time::from_civil(2026, 3, 1, 15, 59, 57));  // Sunday 23:59:57 at UTC+8
    c.root->m_login_time = date_time::from_civil(2026, 3, 1, 8);
    c.root->start_reset_timer();
    c.g.frames(60);
    EXPECT_TRUE(c.probe.seen.empty());
    c.g.frames(4 * 60);
    EXPECT_EQ(c.probe.seen,
              (std::vector<std::string>{"reset_player_week", "reset_player_day", "refresh_shop_re"}));
    EXPECT_EQ(c.root->m_login_time.day_number(), date_time::from_civil(2026, 3, 2).day_number());
    c.g.frames(3 * 60);
    EXPECT_EQ(c.probe.seen.size(), 3u) << "one roll-over a day";
}

TEST(game_clock, the_clock_runs_at_a_fifth_during_a_hit_pause) {
    clock_world c;
    const date_time start = date_time::from_civil(2026, 3, 1, 15, 59, 50);
    c.root->set_clock(start);
    c.root->m_login_time = date_time::from_civil(2026, 3, 1, 8);
    c.root->start_reset_timer();
    c.root->m_hit_puase = true;
    c.g.frames(30 * 60);  // 30 s of frames are 6 s of game time
    const auto counted = c.root->m_systime.m_seconds - start.m_seconds;
    EXPECT_GE(counted, 5);
    EXPECT_LE(counted, 7);
    EXPECT_TRUE(c.probe.seen.empty());
    c.g.frames(30 * 60);
    EXPECT_EQ(c.probe.seen,
              (std::vector<std::string>{"reset_player_week", "reset_player_day", "refresh_shop_re"}));
}

TEST(game_clock, countdown_reads_the_utc_plus_8_day) {
    clock_world c;
    c.root->set_clock(date_time::from_civil(2026, 3, 1, 15, 59, 30));
    EXPECT_EQ(c.root->m_resetday_countdown(), "00:00:30");
    EXPECT_EQ(game::sys::get_time_text(65), "01:05");
}

TEST(game_clock, without_time_sources_the_wall_clock_sets_it_at_once) {
    clock_world c;
    c.g.w.service<engine::wall_clock>().set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + 15h);
    game::game_data::instance().time_sources = "ftp://127.0.0.1/|";
    engine::log::capture log;
    c.g.w.notify_application_pause(false);
    EXPECT_TRUE(log.contains("time source 'ftp://127.0.0.1/' is not an http(s) address"));
    EXPECT_TRUE(c.root->clock_set());
    EXPECT_EQ(c.root->m_systime, date_time::from_civil(2026, 3, 1, 15));
    EXPECT_FALSE(c.panel_shown());
    c.g.frames(1);
    EXPECT_EQ(c.probe.seen, std::vector<std::string>{"return_game"});
}

// ---- Network time ------------------------------------------------------------------------------

constexpr auto served_date = "Sun, 01 Mar 2026 15:59:58 GMT";

class network_time : public testing::Test {
protected:
    static void SetUpTestSuite() { net_testing::clear_proxy_settings(); }

    // Sources joined by "|", with a short time-out and pause, then the foreground notice.
    void come_to_foreground(const std::string& sources, const char* timeout_ms = "300",
                            const char* retry_ms = "300") {
        auto& data = game::game_data::instance();
        data.time_sources = sources;
        data.time_source_timeout_ms = timeout_ms;
        data.time_source_retry_ms = retry_ms;
        c->g.w.notify_application_pause(false);
    }
    template <class Done>
    bool step_until(Done done, std::chrono::seconds limit = 5s) {
        const auto give_up = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < give_up) {
            c->g.frames(1, 0.02f);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    void serve(const net_testing::local_server::routes& routes,
               std::unique_ptr<httplib::Server> s = std::make_unique<httplib::Server>()) {
        server = std::make_unique<net_testing::local_server>(routes, std::move(s));
    }
    static void time_routes(httplib::Server& s, std::atomic<int>& asked) {
        s.Get("/broken", [&](const httplib::Request&, httplib::Response& res) {
            ++asked;
            res.status = 500;
            res.set_header("Date", served_date);
        });
        s.Get("/no_date", [&](const httplib::Request&, httplib::Response&) { ++asked; });
        s.Get("/time", [&](const httplib::Request&, httplib::Response& res) {
            ++asked;
            res.set_header("DATE", served_date);
        });
    }

    std::unique_ptr<net_testing::local_server> server;
    std::unique_ptr<clock_world> c = std::make_unique<clock_world>();
    std::atomic<int> asked{0};
};

TEST_F(network_time, the_first_source_to_answer_with_a_date_sets_the_clock_then_return_game_follows) {
    serve([&](httplib::Server& s) { time_routes(s, asked); });
    const std::string refused = "http://127.0.0.1:" + std::to_string(net_testing::closed_port()) + "/";
    come_to_foreground(refused + "|" + server->url("http", "/broken") + "|" + server->url("http", "/no_date") +
                       "|" + server->url("http", "/time"));
    EXPECT_TRUE(c->panel_shown());
    c->g.frames(1);
    EXPECT_TRUE(c->probe.seen.empty()) << "return_game waits for the clock";
    ASSERT_TRUE(step_until([&] { return c->root->clock_set(); }));
    EXPECT_EQ(c->root->m_systime, date_time::from_civil(2026, 3, 1, 15, 59, 58));
    EXPECT_EQ(asked.load(), 3);
    EXPECT_FALSE(c->panel_shown());
    c->g.frames(1);
    EXPECT_EQ(c->probe.seen, std::vector<std::string>{"return_game"});
}

TEST_F(network_time, a_stalled_source_fails_by_its_time_out_while_frames_go_on) {
    net_testing::silent_listener stalled(0);
    stalled.fill_backlog();
    serve([&](httplib::Server& s) { time_routes(s, asked); });
    come_to_foreground(stalled.url() + "|" + server->url("http", "/time"), "200");
    const auto begun = std::chrono::steady_clock::now();
    int frames = 0;
    ASSERT_TRUE(step_until([&] {
        ++frames;
        return c->root->clock_set();
    }));
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 2s);
    EXPECT_GT(frames, 5) << "play goes on while the fetch waits";
}

TEST_F(network_time, a_self_signed_https_source_fails) {
    serve([&](httplib::Server& s) { time_routes(s, asked); }, net_testing::self_signed_server());
    auto plain = std::make_unique<net_testing::local_server>(
        [&](httplib::Server& s) { time_routes(s, asked); }, std::make_unique<httplib::Server>());
    engine::log::capture log;
    come_to_foreground(server->url("https", "/time") + "|" + plain->url("http", "/time"));
    ASSERT_TRUE(step_until([&] { return c->root->clock_set(); }));
    EXPECT_TRUE(log.contains("time source " + server->url("https", "/time") + " failed"));
    c.reset();
}

TEST_F(network_time, when_every_source_fails_rounds_follow_after_a_pause_until_the_world_ends) {
    serve([&](httplib::Server& s) { time_routes(s, asked); });
    come_to_foreground(server->url("http", "/broken") + "|" + server->url("http", "/no_date"), "300", "400");
    ASSERT_TRUE(step_until([&] { return asked.load() == 2; }));
    c->g.frames(10, 0.02f);  // 0.2 s into the pause: nothing asked
    std::this_thread::sleep_for(50ms);
    c->g.frames(1, 0.02f);
    EXPECT_EQ(asked.load(), 2);
    ASSERT_TRUE(step_until([&] { return asked.load() >= 4; }));
    EXPECT_TRUE(c->panel_shown());
    EXPECT_FALSE(c->root->clock_set());
    EXPECT_TRUE(c->probe.seen.empty());
    // A source that never answers, with a long time-out: the ending world does not wait for it.
    net_testing::silent_listener stalled(0);
    stalled.fill_backlog();
    game::game_data::instance().time_source_timeout_ms = "30000";
    game::game_data::instance().time_sources = stalled.url();
    c->g.w.notify_application_pause(false);
    c->g.frames(2);
    const auto begun = std::chrono::steady_clock::now();
    c.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 1s);
}

}  // namespace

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
#include "engine/net/http_client.h"
#include "game/core/cmessage_center.h"
#include "game/core/network_time_window.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game_world.h"
#include "http_date.h"

namespace {

using namespace std::chrono_literals;
using game::date_time;
using game::testing::game_world;

// The bus messages a test watches, in the order they arrive.
struct bus_probe : game::IMessage {
    std::vector<std::string> seen;
    void message(game::s_message& m) override {
        // Other bus traffic is dropped, so the tests can compare the whole list, order and repeats
        // included.
        static const std::set<std::string> watched = {"reset_player_month", "reset_player_week",
                                                      "reset_player_day", "refresh_shop_re", "return_game"};
        if (watched.contains(m.m_type)) seen.push_back(m.m_type);
    }
};

// A started root that has not had its foreground notice yet.
struct clock_world {
    // The world stands above the probe and is therefore destroyed after it; the destructor has to
    // take the probe off the bus before either goes.
    game_world g;
    game::sys* root = nullptr;
    bus_probe probe;

    // Loads the scene and steps one frame itself instead of calling start(), because start() ends
    // with the foreground notice, and that notice sets the clock or begins a fetch. The probe
    // joins after the first frame, so it hears nothing of the start-up.
    clock_world() {
        EXPECT_TRUE(g.load_main_scene().ok());
        g.frames(1);
        root = game::sys::instance();
        game::cmessage_center::instance()->add_handle(&probe);
    }
    // The bus was given the probe's address, so it must let go of it before the probe dies. The
    // body runs before the members are destroyed; a bus that is already gone needs nothing.
    ~clock_world() {
        if (auto* bus = game::cmessage_center::instance()) bus->remove_handle(&probe);
    }
    // The panel that stands over the game while the network time is awaited.
    bool panel_shown() { return root->m_ui_root->find("ui_net_error")->active_self(); }
};

TEST(game_clock, a_tick_before_the_clock_is_set_rolls_over_against_year_1_and_again_once_it_is_set) {
    clock_world c;
    c.root->m_login_time = date_time::from_civil(2026, 3, 1, 8);  // a profile's last logout
    c.root->start_reset_timer();
    // 2.5 s of frames on a clock still counting in year 1. Month, week and day all differ from the
    // March 2026 mark, so the full set is posted, and the mark moves back to year 1.
    c.g.frames(150);
    EXPECT_FALSE(c.root->clock_set());
    EXPECT_EQ(c.probe.seen, (std::vector<std::string>{"reset_player_month", "reset_player_week",
                                                      "reset_player_day", "refresh_shop_re"}));
    EXPECT_EQ(c.root->m_login_time.year(), 1) << "the mark is the early clock's UTC+8 time";
    c.probe.seen.clear();
    // 01:00 UTC is 09:00 at UTC+8, still 2 March. Against the year 1 mark everything differs
    // again, so the same four messages come a second time.
    c.root->set_clock(date_time::from_civil(2026, 3, 2, 1));
    // A little over one second, enough for a tick to see the new clock.
    c.g.frames(61);
    EXPECT_EQ(c.probe.seen, (std::vector<std::string>{"reset_player_month", "reset_player_week",
                                                      "reset_player_day", "refresh_shop_re"}));
    EXPECT_EQ(c.root->m_login_time.day_number(), date_time::from_civil(2026, 3, 2).day_number());
}

TEST(game_clock, ticks_across_utc_plus_8_midnight_post_each_message_once_in_order) {
    clock_world c;
    // Three seconds before the day changes at UTC+8, though UTC itself is still at 15:59:57 and
    // far from its own midnight.
    c.root->set_clock(date_time::from_civil(2026, 3, 1, 15, 59, 57));  // Sunday 23:59:57 at UTC+8
    c.root->m_login_time = date_time::from_civil(2026, 3, 1, 8);
    c.root->start_reset_timer();
    // One second on it is 23:59:58, the same day as the mark, so nothing may be posted.
    c.g.frames(60);
    EXPECT_TRUE(c.probe.seen.empty());
    // Four more seconds reach about 00:00:02 on Monday 2 March: a new day and a new week in the
    // same month, which is why reset_player_month is missing from the list.
    c.g.frames(4 * 60);
    EXPECT_EQ(c.probe.seen,
              (std::vector<std::string>{"reset_player_week", "reset_player_day", "refresh_shop_re"}));
    EXPECT_EQ(c.root->m_login_time.day_number(), date_time::from_civil(2026, 3, 2).day_number());
    // The mark now lies on 2 March, so further ticks that day find nothing to roll over.
    c.g.frames(3 * 60);
    EXPECT_EQ(c.probe.seen.size(), 3u) << "one roll-over a day";
}

TEST(game_clock, the_clock_runs_at_a_fifth_during_a_hit_pause) {
    clock_world c;
    // Ten seconds before midnight at UTC+8: more than the 6 s the first stretch counts, less than
    // the 12 s both count together.
    const date_time start = date_time::from_civil(2026, 3, 1, 15, 59, 50);
    c.root->set_clock(start);
    c.root->m_login_time = date_time::from_civil(2026, 3, 1, 8);
    c.root->start_reset_timer();
    c.root->m_hit_puase = true;
    c.g.frames(30 * 60);  // 30 s of frames are 6 s of game time
    // A second either way is allowed for where the ticks fall within the frames.
    const auto counted = c.root->m_systime.m_seconds - start.m_seconds;
    EXPECT_GE(counted, 5);
    EXPECT_LE(counted, 7);
    EXPECT_TRUE(c.probe.seen.empty());
    // Another 6 s bring the clock to about 16:00:02 UTC, past midnight at UTC+8, so the roll-over
    // comes late but complete.
    c.g.frames(30 * 60);
    EXPECT_EQ(c.probe.seen,
              (std::vector<std::string>{"reset_player_week", "reset_player_day", "refresh_shop_re"}));
}

TEST(game_clock, countdown_reads_the_utc_plus_8_day) {
    clock_world c;
    c.root->set_clock(date_time::from_civil(2026, 3, 1, 15, 59, 30));
    // 15:59:30 UTC is 23:59:30 at UTC+8, which leaves 30 s. Counted to UTC midnight it would read
    // 08:00:30.
    EXPECT_EQ(c.root->m_resetday_countdown(), "00:00:30");
    EXPECT_EQ(game::sys::get_time_text(65), "01:05");
}

TEST(game_clock, without_time_sources_the_wall_clock_sets_it_at_once) {
    clock_world c;
    c.g.w.service<engine::wall_clock>().set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + 15h);
    // The ftp address is left out with a warning, and nothing usable follows the bar, so the list
    // ends up empty.
    game::game_data::instance().time_sources = "ftp://127.0.0.1/|";
    engine::log::capture log;
    c.g.w.notify_application_pause(false);
    EXPECT_TRUE(log.contains("time source 'ftp://127.0.0.1/' is not an https address; left out"));
    // Checked before any frame is stepped: with nothing to ask, the clock is set inside the notice
    // itself. Only the return_game message needs a frame to arrive.
    EXPECT_TRUE(c.root->clock_set());
    EXPECT_EQ(c.root->m_systime, date_time::from_civil(2026, 3, 1, 15));
    EXPECT_FALSE(c.panel_shown());
    c.g.frames(1);
    EXPECT_EQ(c.probe.seen, std::vector<std::string>{"return_game"});
}

// ---- Network time ------------------------------------------------------------------------------

// Times the sources serve: inside the window a source's date must lie in.
using game::testing::http_date;
// 15:59:58 on the day after the build's. These constants are initialised in the order they stand,
// so the two below must follow this one.
const date_time served = game::testing::a_served_day().add_hours(15).add_seconds(59 * 60 + 58);
// Three hours earlier, 12:59:58, so a test can tell from the clock which route's date was used.
const date_time served_earlier = served.add_hours(-3);
const std::string served_date = http_date(served);

// Drives the real fetch against servers on this machine. A test serves routes, brings the game to
// the foreground with a list of sources, then steps frames until the clock is set. It judges the
// result by the clock, the bus messages, the panel and the count of requests.
class network_time : public testing::Test {
protected:
    // Runs once before the first test, so that a proxy set on the machine can't come between the
    // client and the local servers.
    static void SetUpTestSuite() { net_testing::clear_proxy_settings(); }

    // Sources joined by "|", with a short time-out and pause, then the foreground notice.
    void come_to_foreground(const std::string& sources, const char* timeout_ms = "300",
                            const char* retry_ms = "300") {
        // The settings go in before the notice, because the notice is what starts the fetch. The
        // time-out and the pause are milliseconds written as text.
        auto& data = game::game_data::instance();
        data.time_sources = sources;
        data.time_source_timeout_ms = timeout_ms;
        data.time_source_retry_ms = retry_ms;
        c->g.w.notify_application_pause(false);
    }
    // Steps frames until the condition holds or the limit of real time runs out. Each turn gives
    // the game 20 ms but sleeps only 1 ms, so game time may run well ahead of real time, while the
    // server's threads still get their turn. The condition is asked once more for the result, so
    // one that counts its calls counts that one too.
    template <class Done>
    bool step_until(Done done, std::chrono::seconds limit = 5s) {
        const auto give_up = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < give_up) {
            c->g.frames(1, 0.02f);
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    // A plain server unless another is handed in. The new server is built before the old one is
    // replaced, so a test that serves twice should first drop the world still connected to the old
    // one.
    void serve(const net_testing::local_server::routes& routes,
               std::unique_ptr<httplib::Server> s = std::make_unique<httplib::Server>()) {
        server = std::make_unique<net_testing::local_server>(routes, std::move(s));
    }
    // Four kinds of answer: an error with a date, an error without, a success without, and a
    // success with one. Each adds to the count, which is atomic because the handlers run on the
    // server's threads while the test reads it.
    static void time_routes(httplib::Server& s, std::atomic<int>& asked) {
        s.Get("/broken", [&](const httplib::Request&, httplib::Response& res) {
            ++asked;
            res.status = 500;
            res.set_header("Date", http_date(served_earlier));
        });
        s.Get("/error", [&](const httplib::Request&, httplib::Response& res) {
            ++asked;
            res.status = 500;
        });
        s.Get("/no_date", [&](const httplib::Request&, httplib::Response&) { ++asked; });
        s.Get("/time", [&](const httplib::Request&, httplib::Response& res) {
            ++asked;
            // Written in capitals because header names ignore case; the reader must find it all
            // the same.
            res.set_header("DATE", served_date);
        });
    }

    // Declared above the world so that it is destroyed after it: the client's connections close
    // before the server they reach.
    std::unique_ptr<net_testing::local_server> server;
    std::unique_ptr<clock_world> c = std::make_unique<clock_world>();
    std::atomic<int> asked{0};
};

TEST_F(network_time, the_first_source_to_answer_with_a_date_sets_the_clock_then_return_game_follows) {
    serve([&](httplib::Server& s) { time_routes(s, asked); });
    // Nothing listens on this port, so the first source is refused at once and the fetch has to
    // move on to the second.
    const std::string refused = "http://127.0.0.1:" + std::to_string(net_testing::closed_port()) + "/";
    come_to_foreground(refused + "|" + server->url("http", "/time"));
    EXPECT_TRUE(c->panel_shown());
    c->g.frames(1);
    EXPECT_TRUE(c->probe.seen.empty()) << "return_game waits for the clock";
    ASSERT_TRUE(step_until([&] { return c->root->clock_set(); }));
    // The stepping stops on the frame that sets the clock, so the time is still exactly the one
    // served.
    EXPECT_EQ(c->root->m_systime, served);
    // The refused source reached no handler, so the one request counted is the one that succeeded.
    EXPECT_EQ(asked.load(), 1);
    EXPECT_FALSE(c->panel_shown());
    c->g.frames(1);
    EXPECT_EQ(c->probe.seen, std::vector<std::string>{"return_game"});
}

TEST_F(network_time, a_reply_without_a_date_uses_the_date_an_earlier_attempt_read) {
    serve([&](httplib::Server& s) { time_routes(s, asked); });
    // No date yet: the first answer fails; the error status fails but leaves its date, which the
    // next answer without one then uses.
    come_to_foreground(server->url("http", "/no_date") + "|" + server->url("http", "/broken") + "|" +
                       server->url("http", "/no_date") + "|" + server->url("http", "/time"));
    ASSERT_TRUE(step_until([&] { return c->root->clock_set(); }));
    // 12:59:58 can only come from the error reply; 15:59:58 would mean that the last source had
    // been asked.
    EXPECT_EQ(c->root->m_systime, served_earlier);
    // The first three sources were asked and the fourth was not needed.
    EXPECT_EQ(asked.load(), 3);
}

TEST_F(network_time, a_date_outside_the_plausible_window_is_passed_over_for_the_next_source) {
    const game::network_time_window window = game::plausible_network_time();
    // Dates far outside the window on both sides, and the two that miss its ends by a single
    // second.
    const date_time dates[] = {
        date_time::from_civil(1, 1, 1, 0, 0, 1),
        date_time::from_civil(1970, 1, 1),
        date_time::from_civil(2000, 1, 1),
        window.earliest.add_seconds(-1),
        window.latest.add_seconds(1),
        date_time::from_civil(9999, 12, 31, 23, 59, 59),
    };
    for (const date_time d : dates) {
        std::atomic<int> wrong{0};
        c.reset();  // its kept-alive connections go before the server they reach
        // A fresh world for each date, since the clock of the last one is already set.
        c = std::make_unique<clock_world>();
        serve([&](httplib::Server& s) {
            time_routes(s, asked);
            // The date text is made once and held by the handler itself, while the counter is
            // shared by reference.
            s.Get("/wrong", [&, text = http_date(d)](const httplib::Request&, httplib::Response& res) {
                ++wrong;
                res.set_header("Date", text);
            });
        });
        engine::log::capture log;
        come_to_foreground(server->url("http", "/wrong") + "|" + server->url("http", "/time"));
        ASSERT_TRUE(step_until([&] { return c->root->clock_set(); })) << d.to_string();
        // One request shows that the bad date was read and passed over, not asked for again.
        EXPECT_EQ(wrong.load(), 1) << d.to_string();
        EXPECT_EQ(c->root->m_systime, served) << d.to_string();
        EXPECT_TRUE(log.contains("date " + d.to_string() + " UTC lies outside")) << d.to_string();
    }
    // Both ends belong to the window; one second beyond either was refused above.
    EXPECT_TRUE(window.holds(window.earliest) && window.holds(window.latest));
    EXPECT_EQ(window.latest.year(), window.earliest.year() + 10);
}

TEST_F(network_time, only_https_sources_are_asked_and_plain_http_only_on_this_machine) {
    engine::log::capture log;
    // None of the three may be asked: two are plain http to other hosts, and the third is neither
    // http nor https.
    come_to_foreground("http://192.0.2.1/|http://example.com/time|ftp://127.0.0.1/");
    EXPECT_TRUE(log.contains("time source 'http://192.0.2.1/' is not an https address; left out"));
    EXPECT_TRUE(log.contains("time source 'http://example.com/time' is not an https address; left out"));
    EXPECT_TRUE(c->root->clock_set()) << "no source left: the wall clock sets it";
    EXPECT_TRUE(engine::http_client::is_https_or_loopback_address("https://example.com/"));
    EXPECT_TRUE(engine::http_client::is_https_or_loopback_address("http://localhost:8080/"));
    EXPECT_TRUE(engine::http_client::is_https_or_loopback_address("http://[::1]/"));
    // Here the loopback number is only the start of an ordinary host name, so comparing the
    // beginning of the address isn't enough.
    EXPECT_FALSE(engine::http_client::is_https_or_loopback_address("http://127.0.0.1.example.com/"));
}

TEST_F(network_time, notices_while_a_fetch_runs_wait_for_it_and_each_gets_its_return_game) {
    // A silent source: however often the game comes back, one request is out.
    net_testing::silent_listener stalled(0);
    // With the queue of waiting connections full, a new request is neither answered nor refused;
    // it just hangs.
    stalled.fill_backlog();
    // The long time-out keeps the request out for the whole loop, which steps 32 times 0.3 s, or
    // 9.6 s of game time.
    come_to_foreground(stalled.url(), "30000");
    for (int i = 0; i < 32; ++i) {
        c->g.w.notify_application_pause(true);
        c->g.w.notify_application_pause(false);
        c->g.frames(15, 0.02f);
    }
    // Each of the 32 returns found the fetch running and joined it instead of sending its own
    // request.
    EXPECT_EQ(c->g.w.service<engine::http_client>().pending(), 1u);

    c.reset();
    c = std::make_unique<clock_world>();
    serve([&](httplib::Server& s) { time_routes(s, asked); });
    come_to_foreground(server->url("http", "/time"));
    // Two more notices before any frame, three in all with the one above. One request serves them,
    // yet each gets its own return_game.
    c->g.w.notify_application_pause(false);
    c->g.w.notify_application_pause(false);
    ASSERT_TRUE(step_until([&] { return c->root->clock_set(); }));
    c->g.frames(1);
    EXPECT_EQ(asked.load(), 1);
    EXPECT_EQ(c->probe.seen, (std::vector<std::string>{"return_game", "return_game", "return_game"}));
}

TEST_F(network_time, a_stalled_source_fails_by_its_time_out_while_frames_go_on) {
    net_testing::silent_listener stalled(0);
    stalled.fill_backlog();
    serve([&](httplib::Server& s) { time_routes(s, asked); });
    // 200 ms for the silent source, after which the second one answers.
    come_to_foreground(stalled.url() + "|" + server->url("http", "/time"), "200");
    const auto begun = std::chrono::steady_clock::now();
    int frames = 0;
    ASSERT_TRUE(step_until([&] {
        // Counts the turns of the loop. If a frame blocked until the time-out, only a few turns
        // would fit before the clock is set.
        ++frames;
        return c->root->clock_set();
    }));
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 2s);
    EXPECT_GT(frames, 5) << "play goes on while the fetch waits";
}

TEST_F(network_time, a_self_signed_https_source_fails) {
    serve([&](httplib::Server& s) { time_routes(s, asked); }, net_testing::self_signed_server());
    // A second server with the same routes over plain http, so the clock can still be set once the
    // certificate is turned down.
    auto plain = std::make_unique<net_testing::local_server>(
        [&](httplib::Server& s) { time_routes(s, asked); }, std::make_unique<httplib::Server>());
    engine::log::capture log;
    come_to_foreground(server->url("https", "/time") + "|" + plain->url("http", "/time"));
    ASSERT_TRUE(step_until([&] { return c->root->clock_set(); }));
    EXPECT_TRUE(log.contains("time source " + server->url("https", "/time") + " failed"));
    // The plain server is local to this test and would go before the fixture's world, so the world
    // and its connections are dropped first.
    c.reset();
}

TEST_F(network_time, when_every_source_fails_rounds_follow_after_a_pause_until_the_world_ends) {
    serve([&](httplib::Server& s) { time_routes(s, asked); });
    // Neither source can give a date, so the round fails as a whole and the 400 ms pause begins.
    come_to_foreground(server->url("http", "/error") + "|" + server->url("http", "/no_date"), "300", "400");
    ASSERT_TRUE(step_until([&] { return asked.load() == 2; }));
    c->g.frames(10, 0.02f);  // 0.2 s into the pause: nothing asked
    // Real time for a request sent too early to reach the server and be counted, so the check
    // below can't pass merely by being quick.
    std::this_thread::sleep_for(50ms);
    c->g.frames(1, 0.02f);
    EXPECT_EQ(asked.load(), 2);
    // Two more requests make a second full round once the pause is over.
    ASSERT_TRUE(step_until([&] { return asked.load() >= 4; }));
    // The failed rounds change nothing for the player: the panel stays, the clock is unset and
    // return_game is held back.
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
    // The request could wait 30 s; ending within one shows that tearing down the world abandons
    // it.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 1s);
}

}  // namespace

// The in-game notice board and the promotion panel, in a game booted as `delve` boots, against a
// content server on this machine.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/video_player.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/net/local_servers.h"
#include "engine/services/clipboard.h"
#include "engine/services/platform_services.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/boot.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/screens/login/ui_ad.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_tips.h"
#include "game/online/booted_screens.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace net_testing;

// Boots the whole game on a temporary data directory and drives its notice board and promotion
// panel as a player would. A test calls serve, which starts a local server and then boots against
// its address, or calls start alone with an address of its own. After that it shows a panel, steps
// frames until something appears, and checks texts, request counts and services. Boot reads its
// settings from a file, so that file has to be written before the world is built.
class notice_and_ad : public login_test::booted_screens {
protected:
    static void SetUpTestSuite() { clear_proxy_settings(); }
    void SetUp() override {
        // mkdtemp writes the unique name over the six X's in place, so it needs this writable
        // string and not a constant.
        std::string pattern = (fs::temp_directory_path() / "delve-notice-XXXXXX").string();
        m_root = mkdtemp(pattern.data());
    }
    void TearDown() override {
        // The world goes before the server it talks to, and the directory is removed last, when
        // neither is using it.
        m_world.reset();
        m_server.reset();
        engine::log::open_file("");
        fs::remove_all(m_root);
    }
    // A server whose notice answers `status` with `body`; every request counted.
    void serve(int status, std::string body) {
        m_server = std::make_unique<local_server>(
            [this, status, body](httplib::Server& s) {
                s.Get("/delve/notice.xml",
                      [this, status, body](const httplib::Request&, httplib::Response& res) {
                          // Handlers run on the server's own threads while the test reads the
                          // count, which is why m_hits is atomic.
                          ++m_hits;
                          res.status = status;
                          res.set_content(body, "text/xml");
                      });
            },
            std::make_unique<httplib::Server>());
        start(m_server->url("http", "/delve/"));
    }
    void start(const std::string& base) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before boot reads it. Retries wait a fixed 20 ms, which lets a test go through all its
        // attempts quickly.
        std::ofstream(m_root / "services.xml")
            << "<services><setting name=\"m_down_url\" value=\"" << base << "\"/>"
            << "<setting name=\"net_retry_ms\" value=\"20\"/><setting name=\"net_retry_max_ms\" "
               "value=\"20\"/></services>";
        m_world = std::make_unique<engine::world>();
        game::boot_options options;
        options.data_dir = m_root;
        options.content_dir = DELVE_CONTENT_DIR;
        options.shipped_dir = DELVE_SHIPPED_DIR;
        std::string error;
        ASSERT_TRUE(game::boot(*m_world, options, error)) << error;
        frame();
    }
    // The newest floating tip's text; empty when none shows.
    std::string last_tip() {
        const game::ui_tips* tips = game::sys::instance()->m_taps.get();
        // No tips object, no tips yet, or a newest tip already destroyed all count as an empty
        // text, so callers can poll this from the first frame.
        if (!tips || tips->m_taps.empty() || !tips->m_taps.back()) return "";
        return tips->m_taps.back()->find("back/text")->get_component<engine::text>()->get_text();
    }
    game::ui_manager& ui() { return *game::sys::instance()->m_ui_manager.get(); }
    game::ui_ad& ad() { return *m_world->find("sys/ui_root/ui_ad")->get_component<game::ui_ad>(); }

    fs::path m_root;
    std::atomic<int> m_hits{0};
    engine::log::capture m_logs;
    std::unique_ptr<local_server> m_server;
};

TEST_F(notice_and_ad, the_notice_is_fetched_once_and_its_link_and_code_reach_the_promotion_panel) {
    serve(200,
          "<root><en>Big news</en><cn>x</cn><ft>x</ft><ad_url>https://example.test/promo</ad_url></root>");
    // Set before the fetch. The answer carries a link but no code, so this value must survive
    // while the link is replaced.
    ad().m_ad_code = "EARLIER";
    ui().show_notice();
    ASSERT_TRUE(step_until([&] { return shown("ui_others/ui_notice"); }));
    // The notice text has its plain space turned into a no-break space.
    EXPECT_EQ(
        m_world->find("sys/ui_root/ui_others/ui_notice/frame/des")->get_component<engine::text>()->get_text(),
        "Big\u00a0news");
    EXPECT_EQ(ad().m_ad_url, "https://example.test/promo");
    EXPECT_EQ(ad().m_ad_code, "EARLIER");  // absent: kept
    press("ui_others/ui_notice/close");
    EXPECT_FALSE(shown("ui_others/ui_notice"));
    // The second showing is checked without stepping any frames and the hit count stays at 1, so
    // the text comes from the first answer.
    ui().show_notice();
    EXPECT_TRUE(shown("ui_others/ui_notice"));
    EXPECT_EQ(m_hits, 1);
}

TEST_F(notice_and_ad, an_http_error_quits_and_a_missing_language_leaves_the_panel_closed) {
    const struct {
        int status;
        const char* body;
        bool quits;
    } cases[] = {{404, "", true}, {200, "<root><cn>only this</cn></root>", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        serve(c.status, c.body);
        ui().show_notice();
        // The result is ignored on purpose. For the 404 the quit window ends the wait early; for
        // the 200 it should never come, so the full second passes and the checks below decide.
        step_until([&] { return m_hits > 0 && shown("ui_quit_game"); }, 1s);
        EXPECT_EQ(shown("ui_quit_game"), c.quits);
        EXPECT_FALSE(shown("ui_others/ui_notice"));
        if (!c.quits) {
            EXPECT_TRUE(m_logs.contains("notice.xml has no text for the language 'en'"));
        }
        // Each case boots afresh. The hit count is reset too, or the next case's wait would take
        // the earlier request for its own.
        m_world.reset();
        m_server.reset();
        m_hits = 0;
    }
}

TEST_F(notice_and_ad, with_no_answer_the_notice_tries_21_times_then_gives_up_with_a_tip) {
    // Nothing listens on this port, so every attempt fails to connect, unlike the 404 case, where
    // the server does answer.
    start("http://127.0.0.1:" + std::to_string(closed_port()) + "/delve/");
    ui().show_notice();
    auto& data = game::game_data::instance();
    ASSERT_TRUE(step_until([&] { return last_tip() == "网络异常，请确认网络后重启游戏"; }, 10s));
    // The counter stops at 21, and the thirty extra frames below must not move it.
    EXPECT_EQ(data.m_link_times, 21);
    EXPECT_FALSE(shown("ui_net_error"));
    // Nothing more is tried in this run.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(data.m_link_times, 21);
}

TEST_F(notice_and_ad, the_promotion_panel_copies_opens_web_links_only_and_plays_its_video) {
    start("");
    ui().show("ui_ad");
    frame();
    ad().m_ad_code = "PROMO123";
    ad().m_ad_url = "https://example.test/promo";
    press("ui_ad/copy");
    EXPECT_EQ(m_world->service<engine::clipboard>().text(), "PROMO123");
    EXPECT_EQ(last_tip(), "The\u00a0promotion\u00a0code\u00a0is\u00a0copied");
    press("ui_ad/download");
    // The second press has a link that is not a web address. It must add nothing, so the list of
    // opened links still holds just the first.
    ad().m_ad_url = "javascript:x";
    press("ui_ad/download");
    EXPECT_EQ(m_world->service<engine::platform_services>().opened_urls(),
              std::vector<std::string>{"https://example.test/promo"});

    EXPECT_TRUE(shown("ui_ad/video/cover"));
    press("ui_ad/video/button");
    const auto* video =
        m_world->find("sys/ui_root/ui_ad/video/source")->get_component<engine::video_player>();
    EXPECT_TRUE(video->is_playing());
    // The cover and button are hidden on a frame after playback starts, not by the press itself.
    frame();
    EXPECT_FALSE(shown("ui_ad/video/cover"));
    EXPECT_FALSE(shown("ui_ad/video/button"));
    // The clip lasts four seconds of real time.
    for (int i = 0; i < 4 * 60 + 5; ++i) m_world->step(1.0f / 60.0f);
    // The loop above ran 245 steps of 1/60 s, about 4.08 s, just past the clip's end.
    EXPECT_FALSE(video->is_playing());
    EXPECT_TRUE(shown("ui_ad/video/cover"));
}

}  // namespace

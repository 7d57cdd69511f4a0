// The login as a player meets it: the game boots as `delve` does, with its services pointed at a
// content server on this machine, and the player presses the buttons it shows.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <zip.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/assets/content_pack.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/net/local_servers.h"
#include "engine/services/analytics.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/boot.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/online/booted_screens.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace net_testing;

struct route {
    int status = 200;
    std::string body = {};
    int failures_first = 0;  // answered 500 this many times before the real answer
    gate* pause = nullptr;   // the body stops after 3/8 of it until this opens
};

// The content server: fixed replies by path, counted.
class content_server {
public:
    content_server()
        : m_server(
              [this](httplib::Server& s) {
                  s.Get(R"(/delve/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
                      std::lock_guard lock(m_mutex);
                      const std::string path = req.matches[1];
                      ++m_hits[path];
                      const auto it = m_routes.find(path);
                      if (it == m_routes.end()) {
                          res.status = 404;
                          return;
                      }
                      if (it->second.failures_first > 0) {
                          --it->second.failures_first;
                          res.status = 500;
                          return;
                      }
                      res.status = it->second.status;
                      if (gate* pause = it->second.pause) {
                          const std::string body = it->second.body;
                          res.set_content_provider(
                              body.size(), "application/zip",
                              [body, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                  const std::size_t first = body.size() * 3 / 8;
                                  if (offset == 0) return sink.write(body.data(), first);
                                  pause->wait();
                                  return sink.write(body.data() + offset, body.size() - offset);
                              });
                          return;
                      }
                      res.set_content(it->second.body, "application/octet-stream");
                  });
              },
              std::make_unique<httplib::Server>()) {}

    void set(const std::string& path, route r) {
        std::lock_guard lock(m_mutex);
        m_routes[path] = std::move(r);
    }
    int hits(const std::string& path) {
        std::lock_guard lock(m_mutex);
        return m_hits[path];
    }
    std::string base() const { return m_server.url("http", "/delve/"); }

private:
    std::mutex m_mutex;
    std::map<std::string, route> m_routes;
    std::map<std::string, int> m_hits;
    local_server m_server;  // last: it stops before the routes go
};

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A zip of pack files, as the content server holds an update; its length a multiple of 8.
std::string archive_of(const std::vector<engine::pack_entry>& packs, const fs::path& scratch) {
    const fs::path file = scratch / "archive.zip";
    fs::remove(file);
    int code = 0;
    zip* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    std::vector<std::string> held;
    held.reserve(packs.size());
    for (const auto& p : packs) {
        std::string error;
        EXPECT_TRUE(engine::write_content_pack(
            scratch / p.name, {{p.name == "res_version" ? "version.xml" : "extra.txt", p.bytes}}, error))
            << error;
        held.push_back(read_file(scratch / p.name));
        zip_source_t* s = zip_source_buffer(z, held.back().data(), held.back().size(), 0);
        zip_file_add(z, p.name.c_str(), s, ZIP_FL_ENC_UTF_8);
    }
    EXPECT_EQ(zip_close(z), 0);
    std::string bytes = read_file(file);
    // The archive's comment (the last field of its end record) pads it.
    const std::size_t pad = (8 - bytes.size() % 8) % 8;
    bytes[bytes.size() - 2] = static_cast<char>(pad);
    bytes.append(pad, ' ');
    return bytes;
}

class login_flow : public login_test::booted_screens {
protected:
    static void SetUpTestSuite() { clear_proxy_settings(); }
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "delve-login-XXXXXX").string();
        m_root = mkdtemp(pattern.data());
        fs::create_directories(m_root / "data");
        fs::create_directories(m_root / "scratch");
    }
    void TearDown() override {
        m_world.reset();
        engine::log::open_file("");
        fs::remove_all(m_root);
    }

    // The data folder's services.xml: the content server and small retry waits.
    void configure(const std::string& base, const std::string& extra = "") {
        std::ofstream(m_root / "data/services.xml")
            << "<services><setting name=\"m_down_url\" value=\"" << base << "\"/>"
            << "<setting name=\"net_retry_ms\" value=\"50\"/><setting name=\"net_retry_max_ms\" "
               "value=\"200\"/>"
            << extra << "</services>";
    }
    void start() {
        m_world.reset();
        m_world = std::make_unique<engine::world>();
        game::boot_options options;
        options.data_dir = m_root / "data";
        options.content_dir = DELVE_CONTENT_DIR;
        options.shipped_dir = DELVE_SHIPPED_DIR;
        std::string error;
        ASSERT_TRUE(game::boot(*m_world, options, error)) << error;
        frame();
        ASSERT_TRUE(game::sys::instance()->startup_done()) << game::sys::instance()->startup_error();
    }
    std::string text_of(const std::string& path) {
        const engine::object* o = m_world->find("sys/ui_root/" + path);
        const auto* t = o ? o->get_component<engine::text>() : nullptr;
        return t ? t->get_text() : "";
    }
    // The lines logged that are one of `wanted`, in the order logged.
    std::vector<std::string> lines_in(const std::vector<std::string>& wanted) {
        std::vector<std::string> found;
        for (const auto& line : m_logs.lines())
            for (const auto& w : wanted)
                if (line == w) found.push_back(line);
        return found;
    }

    fs::path m_root;
    engine::log::capture m_logs;
};

constexpr const char* notice_xml =
    "<root><cn>简体 公告</cn><en>The news of the day</en><ft>繁體 公告</ft></root>";

TEST_F(login_flow, without_a_server_the_player_agrees_starts_and_reaches_the_camp_and_consent_is_kept) {
    configure("");
    start();
    ASSERT_TRUE(shown("ui_login/condition"));
    EXPECT_FALSE(shown("ui_login/start_game"));
    press("ui_login/condition/frame/ok");
    EXPECT_TRUE(m_logs.contains("no content server configured: playing with installed content 1.0.0"));
    EXPECT_TRUE(m_world->service<engine::analytics>().started());
    ASSERT_TRUE(shown("ui_login/start_game"));
    press("ui_login/start_game");
    EXPECT_TRUE(m_logs.contains("进入游戏"));
    EXPECT_FALSE(shown("ui_login"));

    // The next run asks no more.
    start();
    EXPECT_FALSE(shown("ui_login/condition"));
    EXPECT_TRUE(shown("ui_login/start_game"));
}

TEST_F(login_flow, refusing_consent_asks_again_and_its_ok_quits) {
    configure("");
    start();
    press("ui_login/condition/frame/close");
    EXPECT_TRUE(shown("ui_double_select"));
    EXPECT_TRUE(shown("ui_login/condition"));
    EXPECT_FALSE(m_world->service<engine::kv_store>().has_key("show_condition"));
}

TEST_F(login_flow, an_update_from_1_0_0_to_1_0_1_unpacks_both_archives_then_the_notice_opens_the_camp) {
    content_server server;
    server.set("config.xml", {.body = "<root><versionlist>"
                                      "<version ver=\"0.9.0\" high_ver=\"1.0.0\" ab_version=\"old\"/>"
                                      "<version ver=\"1.0.0\" high_ver=\"1.0.1\" ab_version=\"res_patch_1\"/>"
                                      "<version ver=\"1.0.1\" high_ver=\"1.0.1\" ab_version=\"res_patch_2\"/>"
                                      "</versionlist></root>"});
    server.set("assetbundle/res_patch_1.zip",
               {.body = archive_of({{"res_extra", "extra"}}, m_root / "scratch"), .failures_first = 2});
    server.set(
        "assetbundle/res_patch_2.zip",
        {.body = archive_of({{"res_version", "<root><version ver=\"1.0.1\"/></root>"}}, m_root / "scratch")});
    server.set("notice.xml", {.body = notice_xml});
    configure(server.base());
    start();
    press("ui_login/condition/frame/ok");
    ASSERT_TRUE(step_until([&] { return shown("ui_login/ui_tip"); }));
    EXPECT_EQ(text_of("ui_login/ui_tip/frame/title"), "A new version is out");
    press("ui_login/ui_tip/frame/ok");
    ASSERT_TRUE(step_until([&] { return shown("ui_login/notice"); }));
    // The second archive is unpacked when its download ends or, while the first still unpacks,
    // after the last download.
    const auto order = lines_in({"正在解压第1个", "正在解压第2个", "下载完成", "解压成功", "解压完成"});
    const std::vector<std::string> waited{"正在解压第1个", "下载完成", "解压成功",
                                          "正在解压第2个", "解压成功", "解压完成"};
    const std::vector<std::string> at_once{"正在解压第1个", "解压成功", "正在解压第2个",
                                           "下载完成",      "解压成功", "解压完成"};
    EXPECT_TRUE(order == waited || order == at_once) << testing::PrintToString(order);
    EXPECT_EQ(server.hits("assetbundle/res_patch_1.zip"), 3);
    EXPECT_EQ(game::game_data::instance().m_link_times, 2);
    EXPECT_EQ(text_of("ui_login/notice/frame/des"), "The\u00a0news\u00a0of\u00a0the\u00a0day");
    EXPECT_FALSE(shown("ui_login/start_game"));
    EXPECT_FALSE(shown("ui_login/progress"));
    press("ui_login/notice/close");
    press("ui_login/start_game");
    EXPECT_TRUE(m_logs.contains("进入游戏"));
    EXPECT_TRUE(fs::exists(m_root / "data/packs/res_version"));
    EXPECT_TRUE(fs::exists(m_root / "data/packs/res_extra"));
    EXPECT_FALSE(fs::exists(m_root / "data/packs.staging"));
    EXPECT_EQ(game::game_data::instance().version, "1.0.0");  // the new version counts from the next start

    start();
    EXPECT_EQ(game::game_data::instance().version, "1.0.1");
}

TEST_F(login_flow, the_bar_shows_the_running_archives_share_then_the_end_of_the_download) {
    content_server server;
    gate rest;
    server.set("config.xml", {.body = "<root><versionlist><version ver=\"1.0.0\" high_ver=\"1.0.1\" "
                                      "ab_version=\"p\"/></versionlist></root>"});
    server.set(
        "assetbundle/p.zip",
        {.body = archive_of({{"res_extra", std::string(4000, 'e')}}, m_root / "scratch"), .pause = &rest});
    server.set("notice.xml", {.body = notice_xml});
    configure(server.base());
    start();
    press("ui_login/condition/frame/ok");
    ASSERT_TRUE(step_until([&] { return shown("ui_login/ui_tip"); }));
    press("ui_login/ui_tip/frame/ok");
    EXPECT_TRUE(shown("ui_login/progress"));
    EXPECT_TRUE(step_until([&] { return text_of("ui_login/progress/text") == "Downloading 37.50%"; }))
        << text_of("ui_login/progress/text");
    rest.open();
    EXPECT_TRUE(step_until([&] { return text_of("ui_login/progress/text") == "Downloaded: unpacking"; }))
        << text_of("ui_login/progress/text");
    ASSERT_TRUE(step_until([&] { return shown("ui_login/notice"); }));
    EXPECT_FALSE(shown("ui_login/progress"));
}

TEST_F(login_flow, a_rejected_archive_changes_nothing_and_the_installed_content_plays) {
    content_server server;
    server.set("config.xml", {.body = "<root><versionlist><version ver=\"1.0.0\" high_ver=\"1.0.1\" "
                                      "ab_version=\"bad\"/></versionlist></root>"});
    // A name that climbs out of the folder.
    std::string bytes = archive_of({{"res_versio", "x"}}, m_root / "scratch");
    for (std::size_t at = bytes.find("res_versio"); at != std::string::npos;
         at = bytes.find("res_versio", at + 1))
        bytes.replace(at, 10, "../escaped");
    server.set("assetbundle/bad.zip", {.body = bytes});
    server.set("notice.xml", {.body = notice_xml});
    configure(server.base());
    start();
    press("ui_login/condition/frame/ok");
    ASSERT_TRUE(step_until([&] { return shown("ui_login/ui_tip"); }));
    press("ui_login/ui_tip/frame/ok");
    ASSERT_TRUE(step_until([&] { return shown("ui_login/notice"); }));
    EXPECT_TRUE(m_logs.contains("the update failed: playing with the installed content"));
    EXPECT_FALSE(fs::exists(m_root / "data/escaped"));
    EXPECT_FALSE(fs::exists(m_root / "data/packs/res_version"));
    EXPECT_FALSE(fs::exists(m_root / "data/packs.staging"));
}

TEST_F(login_flow, with_nothing_listening_the_config_is_retried_spaced_and_the_game_recovers) {
    content_server server;
    server.set("config.xml", {.body = "<root><versionlist/></root>", .failures_first = 4});
    server.set("notice.xml", {.body = notice_xml});
    configure(server.base());
    start();
    press("ui_login/condition/frame/ok");
    ASSERT_TRUE(step_until([&] { return server.hits("config.xml") >= 2; }));
    EXPECT_TRUE(shown("ui_net_error"));
    // 50, 100, 200 and 200 ms apart on the frames' clock: never a burst.
    const double started = m_world->time().unscaled_time;
    ASSERT_TRUE(step_until([&] { return shown("ui_login/notice"); }));
    EXPECT_GE(m_world->time().unscaled_time - started, 0.3);
    EXPECT_EQ(server.hits("config.xml"), 5);
    EXPECT_EQ(game::game_data::instance().m_link_times, 4);
    EXPECT_FALSE(shown("ui_net_error"));
}

TEST_F(login_flow, an_http_error_on_the_notice_ends_in_the_quit_dialog) {
    content_server server;
    server.set("config.xml", {.body = "<root><versionlist/></root>"});
    server.set("notice.xml", {.status = 404});
    configure(server.base());
    start();
    press("ui_login/condition/frame/ok");
    ASSERT_TRUE(step_until([&] { return shown("ui_quit_game"); }));
    EXPECT_FALSE(shown("ui_login/start_game"));
}

TEST_F(login_flow, the_run_script_reaches_the_camp_offline_from_an_empty_data_folder_and_exits_0) {
    const std::string command = std::string(DELVE_EXECUTABLE) + " --headless --data " +
                                (m_root / "run").string() + " --content " + DELVE_CONTENT_DIR + " --script " +
                                DELVE_TEST_DIR + "/../scripts/run_login.txt > " +
                                (m_root / "out.txt").string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << read_file(m_root / "out.txt");
    const std::string out = read_file(m_root / "out.txt");
    EXPECT_NE(out.find("no content server configured: playing with installed content 1.0.0"),
              std::string::npos);
    EXPECT_NE(out.find("进入游戏"), std::string::npos) << out;
    EXPECT_EQ(out.find("input script line"), std::string::npos) << out;
}

}  // namespace

// The identity check of store builds that verify players, against an identity service and a
// content server on this machine. The build's platform is the scene's setting, set here as a
// store build's scene would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/net/local_servers.h"
#include "engine/services/platform_services.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/app/boot.h"
#include "game/core/sys.h"
#include "game/online/identity_sign.h"
#include "game/online/booted_screens.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace net_testing;

constexpr const char* key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
constexpr const char* dropped = "";  // the connection closes without a reply

// Replies by path, each used once in order, the last kept.
class identity_service {
public:
    identity_service()
        : m_server(
              [this](httplib::Server& s) {
                  s.Post(R"(/auth/check/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
                      std::lock_guard lock(m_mutex);
                      const std::string path = req.matches[1];
                      m_bodies.push_back(path + "?" + req.body);
                      auto& replies = m_replies[path];
                      const std::string reply = replies.empty() ? "" : replies.front();
                      if (replies.size() > 1) replies.erase(replies.begin());
                      if (reply == dropped) {
                          res.status = 500;  // stands for a dropped connection: a transport failure
                          return;
                      }
                      res.set_content(reply, "application/json");
                  });
              },
              std::make_unique<httplib::Server>()) {}
    void set(const std::string& path, std::vector<std::string> replies) {
        std::lock_guard lock(m_mutex);
        m_replies[path] = std::move(replies);
    }
    std::vector<std::string> bodies() {
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }
    std::string base() const { return m_server.url("http", ""); }

private:
    std::mutex m_mutex;
    std::map<std::string, std::vector<std::string>> m_replies;
    std::vector<std::string> m_bodies;
    local_server m_server;
};

class content_notice {
public:
    content_notice()
        : m_server(
              [](httplib::Server& s) {
                  s.Get("/delve/config.xml", [](const httplib::Request&, httplib::Response& res) {
                      res.set_content("<root><versionlist/></root>", "text/xml");
                  });
                  s.Get("/delve/notice.xml", [](const httplib::Request&, httplib::Response& res) {
                      res.set_content("<root><en>news</en><cn>news</cn><ft>news</ft></root>", "text/xml");
                  });
              },
              std::make_unique<httplib::Server>()) {}
    std::string base() const { return m_server.url("http", "/delve/"); }

private:
    local_server m_server;
};

class identity_check : public login_test::booted_screens {
protected:
    static void SetUpTestSuite() { clear_proxy_settings(); }
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "delve-identity-XXXXXX").string();
        m_root = mkdtemp(pattern.data());
        std::ofstream(m_root / "services.xml")
            << "<services><setting name=\"m_down_url\" value=\"" << m_content.base() << "\"/>"
            << "<setting name=\"ServerURL\" value=\"" << m_service.base() << "\"/>"
            << "<setting name=\"identity_sign_key\" value=\"" << key << "\"/>"
            << "<setting name=\"appid\" value=\"demo\"/>"
            << "<setting name=\"net_retry_ms\" value=\"50\"/><setting name=\"net_retry_max_ms\" "
               "value=\"100\"/>"
            << "</services>";
    }
    void TearDown() override {
        m_world.reset();
        engine::log::open_file("");
        fs::remove_all(m_root);
    }
    void start() {
        m_world = std::make_unique<engine::world>();
        m_world->service<engine::platform_services>().set_machine_id("machine-1");
        game::boot_options options;
        options.data_dir = m_root;
        options.content_dir = DELVE_CONTENT_DIR;
        options.shipped_dir = DELVE_SHIPPED_DIR;
        std::string error;
        ASSERT_TRUE(game::boot(*m_world, options, error)) << error;
        game::sys::instance()->m_platform = game::e_platform::TapTap;
        frame();
        if (shown("ui_login/condition")) press("ui_login/condition/frame/ok");
    }
    void type(const std::string& path, const std::string& text) {
        m_world->find("sys/ui_root/" + path)->get_component<engine::text>()->set_text(text);
    }
    std::string uid() { return m_world->service<engine::platform_services>().device_id("demo"); }
    std::string login_body(const char* extra) {
        const std::string u = uid();
        return "appid=demo&channelid=taptap&uid=" + u +
               "&sign=" + game::md5("appid=demo&channelid=taptap&uid=" + u + key) + extra;
    }

    identity_service m_service;
    content_notice m_content;
    fs::path m_root;
    engine::log::capture m_logs;
};

std::string ok(int data_status, const char* birth = "20100101") {
    return std::string("{\"status\":0,\"data\":{\"status\":") + std::to_string(data_status) +
           ",\"birth\":\"" + birth + "\",\"pi\":\"\",\"errorCode\":0,\"errorMsg\":\"\"}}";
}

TEST_F(identity_check, each_reply_leads_where_it_should) {
    const struct {
        const char* label;
        std::vector<std::string> login;  // replies to auth_login in turn
        std::vector<std::string> query;  // to id_card_query
        bool notice;                     // the notice is reached
        bool prompt;                     // the identity prompt shows
        const char* birthday;
        const char* logged;
    } cases[] = {
        {"verified", {ok(1)}, {}, true, false, "20100101", nullptr},
        {"unknown device", {"{\"status\":40001}"}, {}, false, true, "", nullptr},
        {"other prompt", {"{\"status\":40002}"}, {}, false, true, "", nullptr},
        {"not verified", {ok(0)}, {}, false, true, "", nullptr},
        {"queried first", {ok(2)}, {ok(1)}, true, false, "20100101", nullptr},
        {"a birthday that is no date",
         {ok(1, "20101345")},
         {},
         true,
         false,
         "",
         "the identity service sent a birth date that is no date"},
        {"not JSON", {"<html>"}, {}, false, false, "", "server data is null"},
        {"an unknown outcome, then verified",
         {"{\"status\":12345}", ok(1)},
         {},
         true,
         false,
         "20100101",
         "错误:12345"},
        {"dropped, then verified",
         {dropped, ok(1)},
         {},
         true,
         false,
         "20100101",
         "GetToken Server.error: status 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_logs.clear();
        m_service.set("auth_login", c.login);
        m_service.set("id_card_query", c.query);
        start();
        const bool settled =
            step_until([&] { return shown("ui_login/notice") || shown("ui_login/identity_tip"); }, 2s);
        EXPECT_EQ(settled, c.notice || c.prompt);
        EXPECT_EQ(shown("ui_login/notice"), c.notice);
        EXPECT_EQ(shown("ui_login/identity_tip"), c.prompt);
        EXPECT_EQ(game::sys::instance()->m_player_birthday, c.birthday);
        if (c.logged) {
            EXPECT_TRUE(m_logs.contains(c.logged));
        }
        const auto bodies = m_service.bodies();
        ASSERT_FALSE(bodies.empty());
        EXPECT_EQ(bodies.front(), "auth_login?" + login_body("&isIdentify=false"));
        if (!c.query.empty()) {
            EXPECT_EQ(bodies.back(), "id_card_query?" + login_body(""));
        }
        m_world.reset();
    }
}

TEST_F(identity_check, a_typed_card_number_is_sent_and_signed_in_capitals_and_never_logged) {
    m_service.set("auth_login", {"{\"status\":40001}"});
    m_service.set("id_card", {ok(1)});
    start();
    ASSERT_TRUE(step_until([&] { return shown("ui_login/identity_tip"); }));
    press("ui_login/identity_tip/button");
    ASSERT_TRUE(shown("ui_login/identity_form"));
    type("ui_login/identity_form/name/InputField/Text", "张三");
    type("ui_login/identity_form/ID/InputField/Text", "11010120100101123x");
    press("ui_login/identity_form/button");
    EXPECT_FALSE(shown("ui_login/identity_form"));
    ASSERT_TRUE(step_until([&] { return shown("ui_login/notice"); }));
    const std::string u = uid();
    const std::string sign =
        game::md5("appid=demo&channelid=taptap&idNum=11010120100101123X&name=张三&uid=" + u + key);
    EXPECT_EQ(m_service.bodies().back(),
              "id_card?appid=demo&channelid=taptap&uid=" + u +
                  "&idNum=11010120100101123X&name=%E5%BC%A0%E4%B8%89&sign=" + sign);
    for (const auto& line : m_logs.lines())
        for (const char* secret : {key, "张三", "11010120100101123", sign.c_str()})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace

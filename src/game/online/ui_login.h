#pragma once
// The login screen, where play begins: consent, the content server's version check, the content
// update, the identity check on store builds that need it, the notice, then the start button.
// Every network step is a continuation on the main thread; retries are spaced on real time.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/net/http_client.h"
#include "engine/ui/slider.h"
#include "game/online/retry_pacer.h"

namespace game {

class pack_update;

// The identity service's reply. Missing or mistyped keys keep these defaults.
struct Data {
    int status = 0;
    std::string birth;
    std::string pi;
    int errorCode = 0;
    std::string errorMsg;
};
struct ServerMessage {
    int status = 0;
    Data data;
};
// Reads a reply body; false when it is not a JSON object.
bool read_server_message(const std::string& body, ServerMessage& out);

class ui_login : public engine::component {
public:
    static void describe(engine::fields<ui_login>& f) {
        f("m_root", &ui_login::m_root)("m_progress_bar", &ui_login::m_progress_bar);
    }
    ui_login();
    ~ui_login() override;

    void on_enable() override;
    void start() override;
    void update() override;

    // ---- Consent, configuration and version ----------------------------------------------------
    void show_condition();
    void Init_privacy_sdk();
    void download_config();
    void read_config_result0(const std::string& text);
    void update_version_large();
    void update_version_medium();
    void update_version_small(const std::string& target_version, const std::vector<std::string>& url_ab);

    // ---- After the version check ---------------------------------------------------------------
    void Init();
    void Register();
    void Login();
    void download_notice();
    void neterror(bool error);
    void show_neterror();
    // Enters the game: the hero is made, the screen goes, "login_success" is posted and the camp
    // is built. A minor outside the allowed play time on a store build with that rule gets the
    // quit notice instead.
    void enter_game();
    void click(const std::string& value);
    void OnValueChanged();

    // ---- Identity (store builds that verify players) -------------------------------------------
    void identify_check();
    void post_login(const std::string& real_url, int status);
    void post_identify(const std::string& real_url, const std::string& name, const std::string& idNum);
    void identify_init();

    // Scene-set.
    engine::weak<engine::object> m_root;  // the notice frame; its child "des" gets the text
    engine::weak<engine::slider> m_progress_bar;

    bool firstIdentify = false;
    std::string appid;
    std::string channelid;
    std::string uid;
    std::string url;
    std::uint64_t m_update_version = 0;  // the archive request running now
    float m_progress = 0.0f;

private:
    enum class identity_request { login, submission };
    void getToken_SDK_result(const engine::http_reply& reply, identity_request kind);
    void gettoken_sdk_status_0(const ServerMessage& tm);
    // Sends a GET of text with the screen's time-outs; `done` runs only while the screen lives.
    void get_text(const std::string& address, std::function<void(const engine::http_reply&)> done);
    // Runs `again` after the pacer's next wait on real time.
    void retry(std::function<void()> again);
    void show_progress();
    void show_start_game();
    void show_store_update();
    void show_identity_form();
    void submit_identity();
    void set_shown(const char* path, bool shown);
    void set_text(const char* path, const std::string& text);
    void bind(const char* path, std::function<void()> action);

    retry_pacer m_pacer;
    std::function<void()> m_retry;
    double m_retry_at = 0.0;  // unscaled time
    bool m_notice_passed = false;
    std::string m_high_version;  // of the last version check
    std::unique_ptr<pack_update> m_update;
};

}  // namespace game

/*
 * Fetches the notice and puts it on the board. show_notice() either switches on a board already
 * filled or starts download_notice(); the reply goes to read_notice(), which quits the game,
 * schedules another download, or parses the body and hands the text to Init(). Only Init() sets
 * m_init, so every other outcome lets the next show_notice() download again. The failure count
 * lives in game_data and the growing delay in m_pacer.
 */
#include "game/screens/login/ui_notice.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/online/notice_file.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_notice> registration{"ui_notice"};

namespace {
constexpr int k_max_link_times = 20;
constexpr std::int32_t close_sound = 1;
}  // namespace

ui_notice::ui_notice()
    : m_pacer(game_data::setting_ms(game_data::instance().net_retry_ms, "net_retry_ms", 1000),
              game_data::setting_ms(game_data::instance().net_retry_max_ms, "net_retry_max_ms", 30000)) {}

void ui_manager::show_notice() {
    if (auto* notice = opener<ui_notice>("ui_others/ui_notice")) notice->show_notice();
}

void ui_notice::start() {
    engine::object* button = owner().find("close");
    if (auto* b = button ? button->get_component<engine::button>() : nullptr)
        b->on_click().add(*this, [this] { close(); });
}

void ui_notice::show_notice() {
    if (m_init) {
        owner().set_active(true);
        return;
    }
    download_notice();
}

void ui_notice::download_notice() {
    game_data& data = game_data::instance();
    sys* root = sys::instance();
    // The count is tested before the request and raised after a failure: at 20 one more request
    // goes out, and if that fails the count is 21 and the next call gives up. A successful reply
    // does not lower it here.
    if (data.m_link_times > k_max_link_times) {
        // Given up for this run: the waiting panel goes with it, so the player can play on.
        if (root) {
            root->show_tip("网络异常，请确认网络后重启游戏", "sound/ui/show_tip");
            root->ui_loading(false);
        }
        return;
    }
    if (data.m_down_url.empty()) {
        engine::log::info("no content server configured: there is no notice");
        return;
    }
    engine::http_request request;
    request.url = data.m_notice_url;
    request.connect_timeout = std::chrono::milliseconds(10000);
    request.total_timeout = std::chrono::milliseconds(15000);
    request.max_body_bytes = 256 * 1024;
    // The reply can come after the board is gone; the weak handle then turns it into nothing
    // instead of a call on a dead object.
    const engine::weak<ui_notice> self(this);
    get_world().service<engine::http_client>().send(std::move(request), [self](const engine::http_reply& r) {
        if (self) self->read_notice(r);
    });
}

void ui_notice::read_notice(const engine::http_reply& r) {
    sys* root = sys::instance();
    // This error is final: no retry is scheduled and the count stays as it is.
    if (r.error == engine::http_error::protocol) {
        if (root) root->quit_game("公告", "测试结束，请期待下次测试开启");
        return;
    }
    if (r.error == engine::http_error::connection) {
        engine::log::info("GetToken Server.error: " + r.error_text);
        ++game_data::instance().m_link_times;
        if (root) root->ui_loading(true);
        // The panel is closed, so no update runs: a scheduled call, its real-time wait made game
        // time (a paused game retries once it runs again).
        const double wait = std::chrono::duration<double>(m_pacer.next_delay()).count();
        // Example: a real wait of 2 s at time scale 0.5 is scheduled as 1 s of game time, which
        // takes 2 real seconds to pass. A scale of 0 would give no wait at all, so 1 is used
        // instead.
        const float scale = get_world().time().time_scale;
        invoke("download_notice", static_cast<float>(wait * (scale > 0.0f ? scale : 1.0f)),
               [this] { download_notice(); });
        return;
    }
    // The delay starts over and the waiting panel goes before the body is parsed, so an unreadable
    // notice cannot leave the player waiting.
    m_pacer.reset();
    if (root) root->ui_loading(false);
    notice_file notice;
    std::string error;
    if (!read_notice_file(r.body, root ? root->m_lang_path() : "en", notice, error)) {
        engine::log::error(error);
        return;
    }
    ui_manager* ui = root ? root->m_ui_manager.get() : nullptr;
    // Address and code are optional in the notice; an absent one leaves what the advertisement
    // panel already holds.
    if (ui && notice.ad_url) ui->set_ad_url(*notice.ad_url);
    if (ui && notice.ad_code) ui->set_ad_code(*notice.ad_code);
    Init(notice.text);
}

void ui_notice::Init(const std::string& notice) {
    engine::object* frame = m_root.get();
    engine::object* des = frame ? frame->find("des") : nullptr;
    if (engine::text* t = des ? des->get_component<engine::text>() : nullptr) t->set_text(notice);
    owner().set_active(true);
    m_init = true;
}

void ui_notice::close() {
    owner().set_active(false);
    if (sys* root = sys::instance()) root->play_sound(close_sound);
}

}  // namespace game

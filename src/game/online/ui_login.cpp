#include "game/online/ui_login.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/services/analytics.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/online/notice_file.h"
#include "game/online/pack_update.h"
#include "game/online/version_config.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_login> registration{"ui_login"};

namespace {

constexpr std::int32_t enter_sound = 35;
constexpr std::int32_t value_changed_sound = 42;
constexpr const char* tip_sound = "sound/ui/show_tip";
constexpr const char* update_click_sound = "update/dianji";
constexpr float neterror_tip_seconds = 5.0f;
constexpr std::size_t text_cap_bytes = 256 * 1024;

std::chrono::milliseconds retry_setting(const std::string& text, const char* name, int fallback) {
    return game_data::setting_ms(text, name, fallback);
}

}  // namespace

ui_login::ui_login()
    : m_pacer(retry_setting(game_data::instance().net_retry_ms, "net_retry_ms", 1000),
              retry_setting(game_data::instance().net_retry_max_ms, "net_retry_max_ms", 30000)) {
    const game_data& data = game_data::instance();
    appid = data.appid;
    channelid = data.channelid;
    url = data.ServerURL;
}

ui_login::~ui_login() = default;

// ---- Screen helpers ------------------------------------------------------------------------------

void ui_login::set_shown(const char* path, bool shown) {
    if (engine::object* o = owner().find(path)) o->set_active(shown);
}

void ui_login::set_text(const char* path, const std::string& text) {
    engine::object* o = owner().find(path);
    if (engine::text* t = o ? o->get_component<engine::text>() : nullptr) t->set_text(text);
}

void ui_login::bind(const char* path, std::function<void()> action) {
    engine::object* o = owner().find(path);
    engine::button* b = o ? o->get_component<engine::button>() : nullptr;
    if (!b) {
        engine::log::error(std::string("ui_login: no button ") + path);
        return;
    }
    b->on_click().clear();
    b->on_click().add(*this, std::move(action));
}

void ui_login::get_text(const std::string& address, std::function<void(const engine::http_reply&)> done) {
    engine::http_request request;
    request.url = address;
    request.connect_timeout = std::chrono::milliseconds(10000);
    request.total_timeout = std::chrono::milliseconds(15000);
    request.max_body_bytes = text_cap_bytes;
    const engine::weak<ui_login> self(this);
    get_world().service<engine::http_client>().send(
        std::move(request), [self, done = std::move(done)](const engine::http_reply& r) {
            if (self) done(r);
        });
}

void ui_login::retry(std::function<void()> again) {
    m_retry = std::move(again);
    m_retry_at =
        get_world().time().unscaled_time + std::chrono::duration<double>(m_pacer.next_delay()).count();
}

// ---- Lifecycle ------------------------------------------------------------------------------------

void ui_login::on_enable() {
    if (sys* root = sys::instance()) root->play_mus("music/room", true);
    show_condition();
}

void ui_login::start() {
    bind("start_game", [this] { enter_game(); });
    // The start button comes with the notice's closing: before it the player is not through.
    bind("notice/close", [this] {
        set_shown("notice", false);
        show_start_game();
    });
    bind("identity_tip/button", [this] { click("identity"); });
    bind("identity_form/button", [this] { click("submit"); });
    bind("close", [this] { click("close"); });
}

void ui_login::update() {
    if (m_retry && get_world().time().unscaled_time >= m_retry_at) {
        auto again = std::move(m_retry);
        m_retry = nullptr;
        again();
    }
    if (m_update) {
        m_update->update();
        if (m_update->finished()) {
            Init();
            return;
        }
    }
    if (m_update_version != 0) show_progress();
}

// ---- Consent --------------------------------------------------------------------------------------

void ui_login::show_condition() {
    auto& store = get_world().service<engine::kv_store>();
    if (store.has_key("show_condition")) {
        set_shown("condition", false);
        Init_privacy_sdk();
        return;
    }
    bind("condition/frame/close", [] {
        sys* root = sys::instance();
        ui_manager* ui = root ? root->m_ui_manager.get() : nullptr;
        if (ui)
            ui->show_confirm_normal(
                "再次确认", "不同意将无法进行游戏",
                [] {
                    if (sys* r = sys::instance()) r->quit_game();
                },
                "", "");
    });
    bind("condition/frame/ok", [this] {
        set_shown("condition", false);
        auto& store = get_world().service<engine::kv_store>();
        store.set_string("show_condition", "1");
        store.save();
        Init_privacy_sdk();
    });
    set_shown("condition", true);
}

void ui_login::Init_privacy_sdk() {
    const game_data& data = game_data::instance();
    auto& service = get_world().service<engine::analytics>();
    service.init(data.KestrelDevkey, data.KestrelAppID);
    service.start();
    // The configuration step follows consent, given now or before.
    download_config();
}

// ---- Configuration and version --------------------------------------------------------------------

void ui_login::download_config() {
    game_data& data = game_data::instance();
    if (data.m_down_url.empty()) {
        engine::log::info("no content server configured: playing with installed content " + data.version);
        Init();
        return;
    }
    get_text(data.m_config_url, [this](const engine::http_reply& r) {
        if (r.error != engine::http_error::none) {
            engine::log::info("GetToken Server.error: " + r.error_text);
            ++game_data::instance().m_link_times;
            if (sys* root = sys::instance()) root->ui_loading(true);
            retry([this] { download_config(); });
            return;
        }
        m_pacer.reset();
        neterror(false);
        read_config_result0(r.body);
    });
}

void ui_login::read_config_result0(const std::string& text) {
    const game_data& data = game_data::instance();
    version_plan plan;
    std::string error;
    if (!read_version_config(text, data.version, data.m_asset_url, plan, error)) {
        engine::log::error(error);
        return;
    }
    m_high_version = plan.high;
    switch (plan.path) {
        case update_path::large:
            update_version_large();
            return;
        case update_path::medium:
            update_version_medium();
            return;
        case update_path::none:
            Init();
            return;
        case update_path::small:
            break;
    }
    set_text("ui_tip/frame/title", data.get_t_language_update("lang_update_01"));
    set_text("ui_tip/frame/des", data.get_t_language_update("lang_update_02"));
    set_text("ui_tip/frame/ok/text", data.get_t_language_update("lang_update_05"));
    set_text("ui_tip/frame/close/text", data.get_t_language_update("lang_update_06"));
    bind("ui_tip/frame/ok", [this, plan] {
        set_shown("ui_tip", false);
        if (sys* root = sys::instance()) root->play_sound(update_click_sound);
        update_version_small(plan.high, plan.urls);
    });
    bind("ui_tip/frame/close", [] {
        if (sys* root = sys::instance()) {
            root->play_sound(update_click_sound);
            root->quit_game();
        }
    });
    set_shown("ui_tip", true);
}

// The store's page holds the new build; the player is told which and can only quit, rather than
// wait on a screen that will never move on.
void ui_login::update_version_large() { show_store_update(); }
void ui_login::update_version_medium() { show_store_update(); }

void ui_login::show_store_update() {
    const game_data& data = game_data::instance();
    if (sys* root = sys::instance())
        root->quit_game(data.get_t_language_update("lang_update_01"),
                        data.get_t_language_update("lang_update_07", m_high_version));
}

void ui_login::update_version_small(const std::string& /*target_version*/,
                                    const std::vector<std::string>& url_ab) {
    if (engine::slider* bar = m_progress_bar.get()) bar->owner().set_active(true);
    m_update = std::make_unique<pack_update>(get_world(), url_ab, *this);
    m_update->start();
}

// ---- After the version check ----------------------------------------------------------------------

void ui_login::Init() {
    m_update.reset();
    m_update_version = 0;
    if (engine::slider* bar = m_progress_bar.get()) bar->owner().set_active(false);
    game_data& data = game_data::instance();
    std::string error;
    if (!data.Init_mainAB(error) || !data.load_txt(error)) {
        engine::log::error(error);
        return;
    }
    const sys* root = sys::instance();
    const bool store_build = root && root->m_platform == e_platform::TapTap;
    set_shown("Text", store_build);
    if (!store_build) {
        set_shown("Button", false);
        set_shown("start_game", false);
    }
    Register();
    Login();
}

void ui_login::Register() {
    auto& store = get_world().service<engine::kv_store>();
    if (store.has_key("register")) return;
    store.set_string("register", "");
    store.save();
}

void ui_login::Login() {
    set_shown("Button", false);
    const sys* root = sys::instance();
    if (root && root->m_platform == e_platform::TapTap) {
        if (url.empty()) {
            // Unverified, the player's birthday stays unknown: the minors' rule applies.
            engine::log::error("no identity service configured: the player is not verified");
            download_notice();
            return;
        }
        identify_check();
        return;
    }
    download_notice();
}

void ui_login::download_notice() {
    const game_data& data = game_data::instance();
    if (data.m_down_url.empty()) {
        // Nothing to show without a server: the player is through at once.
        show_start_game();
        return;
    }
    get_text(data.m_notice_url, [this](const engine::http_reply& r) {
        if (r.error == engine::http_error::protocol) {
            if (sys* root = sys::instance()) root->quit_game("公告", "测试结束，请期待下次测试开启");
            return;
        }
        if (r.error == engine::http_error::connection) {
            engine::log::info("GetToken Server.error: " + r.error_text);
            ++game_data::instance().m_link_times;
            neterror(true);
            retry([this] { download_notice(); });
            return;
        }
        m_pacer.reset();
        neterror(false);
        const sys* root_object = sys::instance();
        notice_file notice;
        std::string error;
        if (!read_notice_file(r.body, root_object ? root_object->m_lang_path() : "en", notice, error)) {
            // A notice the player cannot read is as none.
            engine::log::error(error);
            show_start_game();
            return;
        }
        const std::string& text = notice.text;
        engine::object* root = m_root.get();
        engine::object* des = root ? root->find("des") : nullptr;
        if (engine::text* t = des ? des->get_component<engine::text>() : nullptr) t->set_text(text);
        set_shown("notice", true);
    });
}

void ui_login::show_start_game() {
    m_notice_passed = true;
    set_shown("start_game", true);
}

void ui_login::neterror(bool error) {
    sys* root = sys::instance();
    if (error) {
        if (!is_invoking("show_neterror")) {
            show_neterror();
            invoke_repeating("show_neterror", neterror_tip_seconds, neterror_tip_seconds,
                             [this] { show_neterror(); });
        }
        if (root && root->m_ui_manager) root->m_ui_manager->show_net_error();
        return;
    }
    cancel_invoke("show_neterror");
    if (root && root->m_ui_manager) root->m_ui_manager->hide_net_error();
}

void ui_login::show_neterror() {
    if (sys* root = sys::instance())
        root->show_tip(game_data::instance().get_t_language("100040"), tip_sound);
}

void ui_login::enter_game() {
    // Before the notice step the player may not be verified yet.
    if (!m_notice_passed) return;
    sys* root = sys::instance();
    if (!root || !root->may_enter_game()) return;
    engine::log::info("进入游戏");
    root->create_unit(root->m_player_unit_id);
    owner().set_active(false);
    root->play_sound(enter_sound);
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_message("login_success");
    root->go_home();
}

void ui_login::click(const std::string& value) {
    if (value == "close") {
        owner().set_active(false);
    } else if (value == "identity") {
        show_identity_form();
    } else if (value == "submit") {
        submit_identity();
    }
}

void ui_login::OnValueChanged() {
    if (sys* root = sys::instance()) root->play_sound(value_changed_sound);
}

// ---- Progress -------------------------------------------------------------------------------------

void ui_login::show_progress() {
    const engine::http_progress p = get_world().service<engine::http_client>().progress(m_update_version);
    const bool done = m_update && m_update->request_done();
    m_progress =
        done ? 1.0f : (p.total > 0 ? static_cast<float>(p.received) / static_cast<float>(p.total) : 0.0f);
    engine::slider* bar = m_progress_bar.get();
    if (!bar) return;
    bar->set_value(m_progress);
    engine::object* label = bar->owner().find("text");
    engine::text* t = label ? label->get_component<engine::text>() : nullptr;
    if (!t) return;
    const game_data& data = game_data::instance();
    if (done && m_progress >= 1.0f) {
        t->set_text(data.get_t_language_update("lang_update_04"));
        return;
    }
    // Two decimals and "." whatever the locale.
    char percent[32];
    const auto end = std::to_chars(percent, percent + sizeof percent, static_cast<double>(m_progress) * 100.0,
                                   std::chars_format::fixed, 2)
                         .ptr;
    t->set_text(data.get_t_language_update("lang_update_03", std::string(percent, end)));
}

}  // namespace game

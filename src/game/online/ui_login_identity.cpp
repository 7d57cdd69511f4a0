// The login screen's identity check: requests signed with the shared key, the service's reply and
// the prompt and form it leads to. The key, the signed text, the form's body, the player's name and
// card number are never logged.
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/services/platform_services.h"
#include "engine/ui/text.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/online/identity_sign.h"
#include "game/online/ui_login.h"

namespace game {
namespace {

constexpr std::int32_t identity_sound = 41;
constexpr std::int32_t submit_sound = 43;
constexpr const char* tip_sound = "sound/ui/show_tip";
// 262144 bytes, set by signed_form() as the body limit of each identity reply.
constexpr std::size_t reply_cap_bytes = 256 * 1024;

// Copies a value only when the key exists and has the type of `into`; otherwise `into` keeps what
// it had. A status sent as the string "0" is therefore ignored, not converted.
template <class T>
void read_key(const nlohmann::json& object, const char* key, T& into) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, int>) {
        if (it->is_number_integer()) into = it->get<int>();
    } else {
        if (it->is_string()) into = it->get<std::string>();
    }
}

// A real calendar date written yyyyMMdd.
bool is_birth_date(const std::string& text) {
    // Checking for eight digits first means the std::stoi calls below cannot throw. The lambda
    // takes unsigned char because std::isdigit is undefined for negative values.
    if (text.size() != 8 || !std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c); }))
        return false;
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(4, 2));
    const int day = std::stoi(text.substr(6, 2));
    // Must come before the table lookup, which needs month - 1 to lie between 0 and 11.
    if (month < 1 || month > 12 || day < 1) return false;
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // 20240229 passes, since 2024 is a leap year and 29 <= 28 + 1. 19000229 fails, since 1900
    // divides by 100 but not by 400.
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// A missing object or text component reads as an empty string, the same as a field left blank.
std::string field_text(engine::object& screen, const char* path) {
    engine::object* o = screen.find(path);
    const engine::text* t = o ? o->get_component<engine::text>() : nullptr;
    return t ? t->get_text() : std::string();
}

}  // namespace

bool read_server_message(const std::string& body, ServerMessage& out) {
    // The false argument turns exceptions off: malformed text gives a discarded value, which is
    // not an object and so fails the next check.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_object()) return false;
    out = ServerMessage{};
    read_key(reply, "status", out.status);
    const auto data = reply.find("data");
    // A reply without a "data" object still counts as read, with the data fields at their
    // defaults.
    if (data != reply.end() && data->is_object()) {
        read_key(*data, "status", out.data.status);
        read_key(*data, "birth", out.data.birth);
        read_key(*data, "pi", out.data.pi);
        read_key(*data, "errorCode", out.data.errorCode);
        read_key(*data, "errorMsg", out.data.errorMsg);
    }
    return true;
}

// Start of the check and also the point to which retries return. The uid must be set before
// post_login(), which puts the member into the form.
void ui_login::identify_check() {
    uid = get_world().service<engine::platform_services>().device_id(game_data::instance().appid);
    post_login(url + "/auth/check/auth_login", -1);
}

namespace {

// A POST of `fields` in order, then "sign" over them, then `unsigned_tail`; nothing (logged) without
// a key, or for an address where the player's data could be read on the way.
std::optional<engine::http_request> signed_form(const std::string& address, form_fields fields,
                                                const form_fields& unsigned_tail = {}) {
    const std::string& key = game_data::instance().identity_sign_key;
    if (key.empty()) {
        engine::log::error("setting 'identity_sign_key' is empty: identity requests are not sent");
        return std::nullopt;
    }
    if (!engine::http_client::is_https_or_loopback_address(address)) {
        engine::log::error("the identity service must be reached over https: " + address);
        return std::nullopt;
    }
    // The signature is computed before "sign" is added, so it covers neither itself nor the tail.
    // sign_fields() sorts a copy, so the form is still sent in the caller's order.
    fields.emplace_back("sign", sign_fields(fields, key));
    fields.insert(fields.end(), unsigned_tail.begin(), unsigned_tail.end());
    engine::http_request request = engine::http_request::post_form(address, fields);
    request.connect_timeout = std::chrono::milliseconds(10000);
    request.total_timeout = std::chrono::milliseconds(15000);
    request.max_body_bytes = reply_cap_bytes;
    return request;
}

}  // namespace

// Sends the three identifying fields to whichever address the step needs. The status only decides
// the unsigned tail: -1, from identify_check(), adds isIdentify, while 2 and 3 add nothing.
void ui_login::post_login(const std::string& real_url, int status) {
    form_fields tail;
    if (status == -1) tail.emplace_back("isIdentify", "false");
    auto request = signed_form(real_url, {{"appid", appid}, {"channelid", channelid}, {"uid", uid}}, tail);
    if (!request) return;
    // The reply can arrive after the screen is destroyed; the weak handle then tests false and the
    // reply is dropped.
    const engine::weak<ui_login> self(this);
    get_world().service<engine::http_client>().send(std::move(*request), [self](const engine::http_reply& r) {
        if (self) self->getToken_SDK_result(r, identity_request::login);
    });
}

// Works like post_login(), but signs the number and name as well and marks the reply as a
// submission, which changes how a network failure is handled.
void ui_login::post_identify(const std::string& real_url, const std::string& name, const std::string& idNum) {
    auto request = signed_form(
        real_url,
        {{"appid", appid}, {"channelid", channelid}, {"uid", uid}, {"idNum", idNum}, {"name", name}});
    if (!request) return;
    const engine::weak<ui_login> self(this);
    get_world().service<engine::http_client>().send(std::move(*request), [self](const engine::http_reply& r) {
        if (self) self->getToken_SDK_result(r, identity_request::submission);
    });
}

// Common end of every identity request. It sorts out network errors first, then unreadable bodies,
// then the outer status; only an outer status of 0 leads on to the status inside "data".
void ui_login::getToken_SDK_result(const engine::http_reply& reply, identity_request kind) {
    if (reply.error != engine::http_error::none) {
        engine::log::info("GetToken Server.error: " + reply.error_text);
        // A failed submission returns to the prompt and is not resent, while a failed login
        // request shows the network error and is retried from identify_check().
        if (kind == identity_request::submission) {
            // The player may try again.
            identify_init();
            return;
        }
        neterror(true);
        retry([this] { identify_check(); });
        return;
    }
    ServerMessage tm;
    if (!read_server_message(reply.body, tm)) {
        engine::log::error("server data is null");
        return;
    }
    // Any readable reply proves the connection works, so the spacing starts over and the error
    // goes away even when the status below is not 0.
    m_pacer.reset();
    neterror(false);
    if (tm.status == 40001 || tm.status == 40002) {
        identify_init();
    } else if (tm.status == 0) {
        gettoken_sdk_status_0(tm);
    } else {
        engine::log::info("错误:" + std::to_string(tm.status));
        // The retry starts the whole check again, whichever request this reply answered.
        retry([this] { identify_check(); });
    }
}

// Acts on the inner status: 0 asks for the identity, 1 completes the check, and 2 and 3 send a
// further query whose reply comes back through getToken_SDK_result().
void ui_login::gettoken_sdk_status_0(const ServerMessage& tm) {
    switch (tm.data.status) {
        case 0:
            identify_init();
            return;
        case 1: {
            sys* root = sys::instance();
            // firstIdentify is set by submit_identity(), so the tip appears only when the player
            // has sent the form, not when the service already knew them.
            if (firstIdentify && root)
                root->show_tip(game_data::instance().get_t_language("100039"), tip_sound);
            // An empty birthday reads as a minor's; a malformed one is not stored.
            if (is_birth_date(tm.data.birth)) {
                if (root) root->m_player_birthday = tm.data.birth;
            } else {
                // The birthday held by sys keeps its earlier value, and the login still goes on to
                // the notice.
                engine::log::error("the identity service sent a birth date that is no date");
            }
            download_notice();
            return;
        }
        case 2:
            post_login(url + "/auth/check/id_card_query", 2);
            return;
        case 3:
            post_login(url + "/auth/check/id_card_again", 3);
            return;
        default:
            return;
    }
}

// Shows the prompt that comes before the form. The extra tip needs an earlier submission, so a
// player asked for the first time sees the prompt alone.
void ui_login::identify_init() {
    if (firstIdentify)
        if (sys* root = sys::instance())
            root->show_tip(game_data::instance().get_t_language("100027"), tip_sound);
    set_shown("identity_tip", true);
}

void ui_login::show_identity_form() {
    set_shown("identity_tip", false);
    set_shown("identity_form", true);
    if (sys* root = sys::instance()) root->play_sound(identity_sound);
}

void ui_login::submit_identity() {
    const std::string name = field_text(owner(), "identity_form/name/InputField/Text");
    set_shown("identity_form", false);
    std::string number = field_text(owner(), "identity_form/ID/InputField/Text");
    // A number ending in "x" is sent with "X". This happens before post_identify(), so the
    // signature covers the upper-case form.
    for (char& c : number) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    post_identify(url + "/auth/check/id_card", name, number);
    // From now on identify_init() and status 1 treat the outcome as an answer to the player's own
    // submission and show their tips.
    firstIdentify = true;
    if (sys* root = sys::instance()) root->play_sound(submit_sound);
}

}  // namespace game

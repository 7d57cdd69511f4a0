// The root's dialog messages, scene-load request, platform services and small utilities.
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "engine/assets/scene.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/services/platform_services.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"

namespace game {

namespace {

// Takes the message by value: with no message center it is dropped and freed here, so callers need
// no check of their own.
void post(std::shared_ptr<s_message> msg) {
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_message(std::move(msg));
}

std::shared_ptr<s_message> message_of(std::string type, float delay = 0.0f) {
    return std::make_shared<s_message>(std::move(type), delay);
}

// Receivers read these lists by position: strings 0 to 3 are title, content, accept and refuse,
// then come cost and item name; object 0 is the yes event and object 1 the no event. Keep the
// order when adding fields.
std::shared_ptr<s_message> select_dialog(const std::string& title, const std::string& content,
                                         const std::string& accept, const std::string& refuse,
                                         std::shared_ptr<s_message> yesEvent,
                                         std::shared_ptr<s_message> noEvent, const std::string& diaCost,
                                         const std::string& itemName) {
    auto msg = message_of("show_select_dialog");
    msg->m_string = {title, content, accept, refuse};
    // Cost and item name travel as a pair. With either one empty neither is sent, so the list
    // holds four strings or six, not five.
    if (!diaCost.empty() && !itemName.empty()) {
        msg->m_string.emplace_back(diaCost);
        msg->m_string.emplace_back(itemName);
    }
    // Added even when null, so that the yes event keeps place 0. Skipping it would let a no event
    // slide into its place.
    msg->m_object.emplace_back(std::move(yesEvent));
    if (noEvent) msg->m_object.emplace_back(std::move(noEvent));
    return msg;
}

// A count of zero or less gives an empty string. The alphabet must not be empty, since each draw
// indexes into it.
std::string random_text(std::int32_t n, std::string_view alphabet) {
    std::string out;
    for (std::int32_t i = 0; i < n; ++i)
        out +=
            alphabet[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(alphabet.size())))];
    return out;
}

// The whole text must be one finite number: " 1.5 " passes, while "1.5x", "inf" and an empty text
// fail. A failed call can still have written to out, so pass a scratch value, as read_vector does.
bool read_float(std::string_view text, float& out) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // from_chars accepts a leading minus but not a plus, so "+3" would fail without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

void sys::show_wait(engine::object* obj) {
    auto msg = message_of("show_wait_ui");
    // An object that is null or already being destroyed is left out, and the message then goes
    // without a target.
    if (obj && !obj->is_destroying()) msg->m_object.emplace_back(engine::weak<engine::object>(obj));
    post(std::move(msg));
}

void sys::hide_wait() { post(message_of("hide_wait_ui")); }

void sys::prompt_dialog_box(const std::string& text, float time) {
    // The time becomes the delay of the message itself, not a field that the receiver reads from
    // its lists.
    auto msg = message_of("prompt_dialog_box", time);
    msg->m_string.emplace_back(text);
    post(std::move(msg));
}

void sys::show_keyboard(engine::object* obj) {
    auto msg = message_of("show_keyboard");
    msg->m_object.emplace_back(engine::weak<engine::object>(obj));
    post(std::move(msg));
}

void sys::Select_dialog_box(const std::string& title, const std::string& content, const std::string& accept,
                            const std::string& refuse, std::shared_ptr<s_message> yesEvent,
                            std::shared_ptr<s_message> noEvent, const std::string& diaCost,
                            const std::string& itemName, bool) {
    post(select_dialog(title, content, accept, refuse, std::move(yesEvent), std::move(noEvent), diaCost,
                       itemName));
}

// Builds the same "show_select_dialog" message as Select_dialog_box; the message "show_buy_dialog"
// comes from open_dialog_box instead.
void sys::Buy_dialog_box(const std::string& title, const std::string& content, const std::string& accept,
                         const std::string& refuse, std::shared_ptr<s_message> yesEvent,
                         std::shared_ptr<s_message> noEvent, const std::string& diaCost,
                         const std::string& itemName, bool) {
    post(select_dialog(title, content, accept, refuse, std::move(yesEvent), std::move(noEvent), diaCost,
                       itemName));
}

// The form without a refuse choice: three strings where the other overload sends at least four,
// and a yes event alone.
void sys::Select_dialog_box(const std::string& title, const std::string& content, const std::string& accept,
                            std::shared_ptr<s_message> yesEvent, std::int32_t biaoqing) {
    auto msg = message_of("show_select_dialog");
    msg->m_string = {title, content, accept};
    msg->m_object.emplace_back(std::move(yesEvent));
    // Zero means no value: the list then stays empty rather than holding a 0.
    if (biaoqing != 0) msg->m_ints.push_back(biaoqing);
    post(std::move(msg));
}

void sys::open_dialog_box(const std::string& content, const std::string& accept, const std::string& refuse,
                          std::shared_ptr<s_message> yesEvent, std::shared_ptr<s_message> noEvent,
                          const std::string& name, const std::string& icon, const std::string& cost,
                          bool isShowOr) {
    auto msg = message_of("show_buy_dialog");
    // The caller gives no title here; it is looked up in the language table, so the dialog follows
    // the current language.
    msg->m_string = {game_data::instance().get_t_language("button1_shopping02"), content, accept, refuse};
    // The icon decides whether the extra fields go along. Without it, cost, name and isShowOr are
    // dropped even when given; with it, the list grows from four strings to seven.
    if (!icon.empty()) {
        msg->m_string.emplace_back(cost);
        msg->m_string.emplace_back(name);
        msg->m_string.emplace_back(icon);
        msg->m_bools.push_back(isShowOr);
    }
    msg->m_object.emplace_back(std::move(yesEvent));
    if (noEvent) msg->m_object.emplace_back(std::move(noEvent));
    post(std::move(msg));
}

void sys::newBaseMessage(const std::string& sType) { post(message_of(sType)); }

// The text comes from outside the game and would otherwise reach every command of the handler.
void sys::AndroidMessage(const std::string& message) {
    if (!m_developer) {
        engine::log::warning("outside message '" + message + "' ignored: developer commands are off");
        return;
    }
    // The text becomes the message type and nothing else is filled in, so a command that wants
    // arguments, such as "speed_up" in gm_command, finds its string list empty.
    post(message_of(message));
}

void sys::load_scene(const std::string& name, bool) {
    // A request made during a load, or for the scene already active, starts no load. It is not
    // queued either: the name is forgotten, and the posted message leads to clear_memory after 0.2
    // seconds.
    if (m_is_loading() || engine::active_scene_name(get_world()) == name) {
        post(message_of("resources_release", 0.2f));
        return;
    }
    // Stored before posting, because the "load_scene" message carries no name of its own. The
    // second message brings its own copy.
    m_load_name = name;
    post(message_of("load_scene"));
    auto selected = message_of("set_map_seleted");
    selected->m_string.emplace_back(name);
    post(std::move(selected));
}

std::string sys::getDeviceID() const {
    return get_world().service<engine::platform_services>().device_id(game_data::instance().appid);
}

bool sys::JudgeHaveApp(const std::string& pageName) const {
    return get_world().service<engine::platform_services>().is_installed(pageName);
}

void sys::JumpMarketShop(const std::string& appPackage, const std::string& marketPackage,
                         const std::string& url) {
    auto& services = get_world().service<engine::platform_services>();
    // The test is for the store app, not for the app being advertised. Without that store the
    // plain url is opened instead.
    if (!services.is_installed(marketPackage))
        services.open_url(url);
    else
        services.open_store_page("market://details?id=" + appPackage, marketPackage);
}

std::string sys::get_platform_path(const std::string& filePath) const {
    // The parts are joined without a separator, so filePath must bring its own leading slash
    // unless the assets path ends in one.
    return "file://" + get_world().service<engine::application>().streaming_assets_path() + filePath;
}

// Any language other than the two Chinese ones falls to "en", so a new language with its own
// folder needs a case here.
std::string sys::m_lang_path() const {
    switch (game_data::instance().m_language) {
        case e_language::Simplified:
            return "cn";
        case e_language::Tranditional:
            return "ft";
        default:
            return "en";
    }
}

// One generator for every draw: reseeding per character repeats strings made close together.
std::string sys::CreateRandom(std::int32_t Letter, std::int32_t num) {
    // Letters come first, then digits: CreateRandom(2, 3) may give "qx407".
    return CreateRandomLetter(Letter) + CreateRandomNum(num);
}
std::string sys::CreateRandomLetter(std::int32_t n) { return random_text(n, "abcdefghijklmnopqrstuvwxyz"); }
std::string sys::CreateRandomNum(std::int32_t n) { return random_text(n, "0123456789"); }

// Accepts "(1, 2, 3)" as well as "1,2,3". The result is written only on success, so the caller's
// value survives a bad text.
bool sys::read_vector(std::string_view str, glm::vec3& out) {
    std::string text(str);
    // Brackets turn into spaces, which read_float trims: "(1, 2, 3)" splits into " 1", " 2" and "
    // 3 ". The parts are views into this copy, so it must outlive them.
    for (char& c : text)
        if (c == '(' || c == ')') c = ' ';
    std::vector<std::string_view> parts;
    std::string_view rest(text);
    for (;;) {
        // With no comma left, substr takes the whole rest, so the last part is pushed before the
        // loop ends.
        const auto comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    glm::vec3 v{0.0f};
    // Fewer than three parts fail, and parts past the third are ignored: "1,2,3,4" reads as 1, 2,
    // 3.
    if (parts.size() < 3 || !read_float(parts[0], v.x) || !read_float(parts[1], v.y) || !read_float(parts[2], v.z))
        return false;
    out = v;
    return true;
}

// A bad text and "0,0,0" both give the zero vector; a caller that must tell them apart should use
// read_vector.
glm::vec3 sys::Parse(const std::string& str) {
    glm::vec3 v{0.0f};
    if (read_vector(str, v)) return v;
    engine::log::warning(str);
    return glm::vec3{0.0f};
}

// One inactive ancestor hides the object. A null object skips the loop and counts as shown.
bool sys::is_show(const engine::object* obj) {
    for (; obj; obj = obj->parent())
        if (!obj->active_self()) return false;
    return true;
}

void sys::remove_child(engine::transform* obj) {
    if (obj) remove_child(&obj->owner());
}

void sys::remove_child(engine::object* obj) {
    if (!obj) return;
    // Destroys the children but keeps obj itself. The child list is walked by reference, so it
    // must not change while destroy runs.
    for (const auto& child : obj->children()) obj->get_world().destroy(*child);
}

// Matches direct children only, and removes every one with that name rather than stopping at the
// first.
void sys::remove_child(engine::object* obj, const std::string& name) {
    if (!obj) return;
    for (const auto& child : obj->children())
        if (child->name() == name) obj->get_world().destroy(*child);
}

bool sys::get_mouse_button(std::int32_t) const {
    const auto& in = get_world().service<engine::input>();
    // Exactly one finger counts as a press, whatever button the caller asks for; otherwise the
    // left mouse button decides.
    return in.touch_count() == 1 || in.get_mouse_button(engine::mouse_button::left);
}

glm::vec2 sys::get_mouse_position() const {
    const auto& in = get_world().service<engine::input>();
    // The first touch wins over the mouse whenever a finger is down.
    return in.touch_count() > 0 ? in.get_touch(0).position : in.mouse_position();
}

}  // namespace game

/*
 * Asks the player a question with an ok and a close button and runs the caller's action on ok. The
 * dialog can be shown again and again, so each `show` has to replace what the last one left
 * behind: the text mode, the look of the ok button and its listener. `dyna` selects between text
 * written once and text that `update` fetches from two providers. The `ui_manager` openers pass
 * their arguments on, and `show_advise` uses one of them to lead to the store page.
 */
#include "game/screens/popups/ui_double_select.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/services/platform_services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/tables/items.h"
#include "game/profile/item.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_double_select> registration{"ui_double_select"};

namespace {

constexpr std::int32_t ok_sound = 1;
constexpr std::int32_t close_sound = 1;

void play(std::int32_t id) {
    if (sys* root = sys::instance()) root->play_sound(id);
}

// An empty label means that the caller wants the default text stored under `key`.
std::string or_default(const std::string& label, const char* key) {
    return label.empty() ? game_data::instance().get_t_language(key) : label;
}

void set_child_active(engine::object& dialog, std::string_view path, bool on) {
    if (engine::object* child = dialog.find(path))
        child->set_active(on);
    else
        engine::log::error("uiNameError " + dialog.name() + "/" + std::string(path));
}

}  // namespace

// Reached from `start` and from every `show`, whichever comes first. The flag keeps a single
// listener on each closer, so one click does not hide and sound twice.
void ui_double_select::bind_closers() {
    if (m_bound) return;
    m_bound = true;
    // An ok button that is already assigned is kept; the path serves only as a fallback.
    if (!m_button) m_button = child_widget<engine::button>(owner(), "frame/ok");
    for (engine::button* b : {owner().get_component<engine::button>(), child_widget<engine::button>(owner(), "frame/close")})
        if (b) b->on_click().add(*this, [this] { hide(); });
}

void ui_double_select::start() { bind_closers(); }

// In live mode both providers run on every update, so they should be cheap, and whatever they
// refer to must live as long as the dialog can show it. A missing provider gives blank text.
void ui_double_select::update() {
    if (dyna) show_text(title ? title() : std::string(), des ? des() : std::string());
}

// The empty strings leave the title blank and select the default labels for both buttons.
void ui_double_select::show(const std::string& des_text, std::function<void()> ok) {
    show(std::string(), des_text, std::move(ok), std::string(), std::string());
}

void ui_double_select::show(const std::string& title_text, const std::string& des_text, std::function<void()> ok,
                            const std::string& ok_button, const std::string& close_button) {
    bind_closers();
    // Live mode has to end here, or the next `update` would write the old providers' text over the
    // new one. Clearing the providers also releases whatever they captured.
    dyna = false;
    title = nullptr;
    des = nullptr;
    show_text(title_text, des_text);
    show_button_text(ok_button, close_button);
    add_ok(std::move(ok));
    owner().set_active(true);
}

// The part shared by the two live versions of `show`. It does not switch the dialog on; the
// callers do that after setting the buttons, so it appears complete.
void ui_double_select::show_live(text_provider title_of, text_provider des_of, std::function<void()> ok) {
    bind_closers();
    title = std::move(title_of);
    des = std::move(des_of);
    dyna = true;
    add_ok(std::move(ok));
    // Writes the first text at once instead of leaving the old one until the next frame. It works
    // only because `dyna` and the providers are set above.
    update();
}

void ui_double_select::show(text_provider title_of, text_provider des_of, std::function<void()> ok,
                            const std::string& ok_button, const std::string& close_button) {
    show_live(std::move(title_of), std::move(des_of), std::move(ok));
    show_button_text(ok_button, close_button);
    owner().set_active(true);
}

void ui_double_select::show(text_provider title_of, text_provider des_of, std::function<void()> ok,
                            const std::shared_ptr<item>& ok_button, const std::string& close_button) {
    show_live(std::move(title_of), std::move(des_of), std::move(ok));
    // Without a price item the button falls back to its text look with the default label.
    if (ok_button)
        show_button_num(*ok_button, close_button);
    else
        show_button_text(std::string(), close_button);
    owner().set_active(true);
}

// Switches both faces of the ok button explicitly, since an earlier `show` may have left the
// number visible; `show_button_num` does the opposite.
void ui_double_select::show_button_text(const std::string& ok, const std::string& close) {
    set_child_active(owner(), "frame/ok/text", true);
    set_child_active(owner(), "frame/ok/num", false);
    set_child_text(owner(), "frame/ok/text", or_default(ok, "t_back_button_02"));
    set_child_text(owner(), "frame/close/text", or_default(close, "t_back_button_01"));
}

// Only displays the item's amount and icon. Nothing in this dialog takes the price, so the
// caller's ok action has to do it.
void ui_double_select::show_button_num(const item& citem, const std::string& close) {
    set_child_active(owner(), "frame/ok/text", false);
    set_child_active(owner(), "frame/ok/num", true);
    set_child_text(owner(), "frame/ok/num", std::to_string(citem.m_num));
    if (auto* icon = child_widget<engine::image>(owner(), "frame/ok/num/icon"))
        icon->set_sprite(citem.m_t_item ? citem.m_t_item->m_icon : std::string());
    set_child_text(owner(), "frame/close/text", or_default(close, "t_back_button_01"));
}

void ui_double_select::show_text(const std::string& title_text, const std::string& des_text) {
    set_child_text(owner(), "frame/title/name", title_text);
    set_child_text(owner(), "frame/des", des_text);
}

void ui_double_select::add_ok(std::function<void()> ok) {
    engine::button* b = m_button.get();
    if (!b) {
        engine::log::error("uiNameError " + owner().name() + "/frame/ok");
        return;
    }
    // Drops the action of the previous `show`, which would otherwise run along with the new one.
    b->on_click().clear();
    b->on_click().add(*this, [this, ok = std::move(ok)] {
        // Closed before the action runs: if the action opens this dialog again, closing it
        // afterwards would hide the new question.
        owner().set_active(false);
        // A copy: the action may show the dialog again and replace this listener.
        if (const std::function<void()> run = ok) run();
        play(ok_sound);
    });
}

// Closing runs no callback, so the caller does not learn that the player declined.
void ui_double_select::hide() {
    owner().set_active(false);
    play(close_sound);
}

// ---- Openers ------------------------------------------------------------------------------------

void ui_manager::show_confirm_normal(const std::string& des, std::function<void()> ok) {
    if (auto* d = opener<ui_double_select>("ui_double_select")) d->show(des, std::move(ok));
}

void ui_manager::show_confirm_normal(const std::string& title, const std::string& des, std::function<void()> ok,
                                     const std::string& ok_text, const std::string& close_text) {
    if (auto* d = opener<ui_double_select>("ui_double_select")) d->show(title, des, std::move(ok), ok_text, close_text);
}

void ui_manager::show_confirm_normal(std::function<std::string()> title, std::function<std::string()> des,
                                     std::function<void()> ok, const std::string& ok_text,
                                     const std::string& close_text) {
    if (auto* d = opener<ui_double_select>("ui_double_select"))
        d->show(std::move(title), std::move(des), std::move(ok), ok_text, close_text);
}

void ui_manager::show_confirm_normal(std::function<std::string()> title, std::function<std::string()> des,
                                     std::function<void()> ok, const std::shared_ptr<item>& price,
                                     const std::string& close_text) {
    if (auto* d = opener<ui_double_select>("ui_double_select"))
        d->show(std::move(title), std::move(des), std::move(ok), price, close_text);
}

// The action captures nothing and reads platform and addresses when ok is pressed, not when the
// question is shown.
void ui_manager::show_advise() {
    show_confirm_normal(game_data::instance().get_t_language("t_localization_257"), [] {
        sys* root = sys::instance();
        if (!root) return;
        const auto& data = game_data::instance();
        const e_platform platform = root->m_platform;
        // The two stores need different data: one address is enough for TapTap, while Google needs
        // both the package id and a web address.
        if (platform == e_platform::TapTap && !data.store_page_url.empty())
            root->get_world().service<engine::platform_services>().open_url(data.store_page_url);
        else if (platform == e_platform::Google && !data.app_package_id.empty() && !data.store_web_url.empty())
            root->JumpMarketShop(data.app_package_id, "com.android.vending", data.store_web_url);
        else if (platform == e_platform::TapTap || platform == e_platform::Google)
            engine::log::error("show_advise: no store address");
    });
}

}  // namespace game

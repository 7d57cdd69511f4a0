/*
 * Drives the speed-up dialog. show() fills in the texts, replaces the handler of the ok button and
 * starts a one-second timer; each tick runs count_down(), which switches between the price with
 * the time left and the free marker. Pressing ok runs the caller's check, then its ok, then
 * close(). Switching the dialog off by whatever route reaches on_disable(), which stops the timer.
 */
#include "game/screens/popups/ui_accelerate.h"

#include <cstdio>

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/data/tables/items.h"
#include "game/profile/item.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_accelerate> registration{"ui_accelerate"};

namespace {

constexpr std::int32_t close_sound = 2;
constexpr const char* tick = "count_down";

void play(std::int32_t id) {
    if (sys* root = sys::instance()) root->play_sound(id);
}

// A missing child is logged and skipped, so the rest of the dialog is still updated.
void set_shown(engine::object& dialog, std::string_view path, bool on) {
    if (engine::object* child = dialog.find(path))
        child->set_active(on);
    else
        engine::log::error("uiNameError " + dialog.name() + "/" + std::string(path));
}

// "hh:mm:ss"; hours past a day keep counting.
std::string clock_text(std::int64_t seconds) {
    char out[32];
    // The width of two is a minimum: 90061 seconds give "25:01:01", and 100 hours print three
    // digits.
    std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return out;
}

}  // namespace

void ui_accelerate::start() {
    // show() calls this as well, so it can run more than once; the flag keeps each button from
    // getting a second listener.
    if (m_bound) return;
    m_bound = true;
    // A button on the dialog's own object closes it just as the cancel button does.
    for (engine::button* b : {owner().get_component<engine::button>(), child_widget<engine::button>(owner(), "frame/cancel")})
        if (b) b->on_click().add(*this, [this] { close(); });
    if (auto* no = child_widget<engine::button>(owner(), "frame/no"))
        no->on_click().add(*this, [] {
            if (sys* root = sys::instance())
                root->show_tip(game_data::instance().get_t_language("100188"), "sound/ui/show_tip");
            play(close_sound);
        });
}

void ui_accelerate::on_disable() { cancel_invoke(tick); }

void ui_accelerate::close() {
    owner().set_active(false);
    play(close_sound);
}

void ui_accelerate::show(const std::string& title, const std::string& des, date_time reset, std::int32_t remaining_times,
                         std::shared_ptr<item> exchange, std::function<bool()> check, std::function<void()> ok) {
    // The buttons must be bound even if show() comes before the component's regular start.
    start();
    owner().set_active(true);
    set_child_text(owner(), "frame/title", title);
    set_child_text(owner(), "frame/des", des);
    reset_time = reset;
    set_child_text(owner(), "frame/count", game_data::instance().get_t_language("t_localization_262", remaining_times));
    // Exactly one of the two buttons is visible: 0 uses left shows "no", which only gives a tip,
    // and 1 or more shows "ok".
    set_shown(owner(), "frame/no", remaining_times <= 0);
    set_shown(owner(), "frame/ok", remaining_times > 0);
    if (auto* diamond = child_widget<engine::image>(owner(), "frame/ok/diamond"))
        diamond->set_sprite(exchange && exchange->m_t_item ? exchange->m_t_item->m_icon : std::string());
    set_child_text(owner(), "frame/ok/price", exchange ? std::to_string(exchange->m_num) : std::string());
    if (auto* b = child_widget<engine::button>(owner(), "frame/ok")) {
        // Drops the handler of the previous show; otherwise one press would also run the old check
        // and ok.
        b->on_click().clear();
        b->on_click().add(*this, [this, check = std::move(check), ok = std::move(ok)] {
            // A check that returns false leaves the dialog open and ok not run. An empty check
            // counts as passed.
            if (check && !check()) return;
            if (ok) ok();
            close();
        });
    }
    // An earlier show may have left its timer running. The direct call fills the countdown at
    // once, since the first tick comes a second later.
    cancel_invoke(tick);
    count_down();
    invoke_repeating(tick, 1.0f, 1.0f, [this] { count_down(); });
}

void ui_accelerate::count_down() {
    const sys* root = sys::instance();
    if (!root) return;
    // The reset time is compared with m_systime moved eight hours ahead, so callers must pass it
    // on that same shifted clock.
    const date_time now = root->m_systime.add_hours(8);
    // At the exact reset second the use is already free, because the comparison is strict.
    const bool waiting = reset_time > now;
    for (const char* path : {"frame/ok/diamond", "frame/ok/price", "frame/time"}) set_shown(owner(), path, waiting);
    set_shown(owner(), "frame/ok/free", !waiting);
    // A reset 90 seconds ahead shows 00:01:30; once it has passed, the difference is held at 0 and
    // never turns negative.
    const std::int64_t left = waiting ? reset_time.m_seconds - now.m_seconds : 0;
    set_child_text(owner(), "frame/time", game_data::instance().get_t_language("t_localization_261", clock_text(left)));
}

void ui_manager::show_accelerate(const std::string& title, const std::string& des, date_time reset_time,
                                 std::int32_t remaining_times, std::shared_ptr<item> exchange,
                                 std::function<bool()> check, std::function<void()> ok) {
    if (auto* dialog = opener<ui_accelerate>("ui_others/ui_accelerate"))
        dialog->show(title, des, reset_time, remaining_times, std::move(exchange), std::move(check), std::move(ok));
}

}  // namespace game

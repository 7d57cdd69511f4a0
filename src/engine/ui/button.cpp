/*
 * Delivers clicks to a button's listeners and lets code press controls by object path. The finger
 * functions share `reach`, which finds the object, picks the control on it, checks that it can be
 * pressed and works out the pointer position. A failed lookup fills `why` and stops the call.
 * Nothing is remembered between a down and an up, so each looks the object up again and can fail
 * by itself.
 */
#include "engine/ui/button.h"

#include <optional>

#include "engine/core/world.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/rect.h"
#include "engine/ui/toggle.h"

namespace engine {

static const register_component<button> registration{"button"};

bool button::click() {
    // Checked here too, so a direct call obeys the same rule as a finger press.
    if (!m_interactable || !is_active_and_enabled()) return false;
    m_on_click.invoke();
    // Nothing of the button is read once the listeners have run, since one of them may destroy it.
    return true;
}

namespace {

// What a finger on an object reaches, and where (the centre of its rect).
struct finger_target {
    // At most one of `b` and `t` is set, while `trigger` may accompany either or stand alone.
    button* b = nullptr;
    toggle* t = nullptr;
    event_trigger* trigger = nullptr;
    pointer_event_data at;
};

// Accepts null, so the result of a component lookup can be passed straight in. A trigger with only
// other kinds of entry does not count as pressable.
bool pressable(const event_trigger* t) {
    return t && (t->handles(event_trigger_type::pointer_down) || t->handles(event_trigger_type::pointer_up) ||
                 t->handles(event_trigger_type::pointer_click));
}

std::optional<finger_target> reach(world& w, std::string_view path, std::string& why) {
    object* target = w.find(path);
    if (!target) {
        why = "no such object";
        return std::nullopt;
    }
    finger_target f;
    f.b = target->get_component<button>();
    // A button takes precedence: on an object with both, the toggle is left out.
    f.t = f.b ? nullptr : target->get_component<toggle>();
    if (event_trigger* t = target->get_component<event_trigger>(); pressable(t)) f.trigger = t;
    if (!f.b && !f.t && !f.trigger) {
        why = "the object has no button, toggle or event trigger";
        return std::nullopt;
    }
    // The button or toggle decides when there is one. The trigger's own state is asked only when
    // it is the sole target.
    const bool shown = f.b       ? f.b->is_active_and_enabled() && f.b->interactable()
                       : f.t     ? f.t->is_active_and_enabled() && f.t->interactable()
                                 : f.trigger->is_active_and_enabled();
    if (!shown) {
        why = std::string("the ") + (f.b ? "button" : f.t ? "toggle" : "event trigger") +
              " is not shown or not interactable";
        return std::nullopt;
    }
    if (const rect* r = target->get_component<rect>()) {
        const rectangle box = r->screen_rect();
        // A box with min (10, 20) and size (100, 40) gives (60, 40). Both positions are the same,
        // as for a finger that has not moved. Without a rect they keep their defaults.
        f.at.position = f.at.press_position = box.min + box.size * 0.5f;
    }
    return f;
}

}  // namespace

bool finger_down(world& w, std::string_view path, std::string& why) {
    const std::optional<finger_target> f = reach(w, path, why);
    if (!f) return false;
    if (f->trigger) f->trigger->send(event_trigger_type::pointer_down, f->at);
    return true;
}

bool finger_up(world& w, std::string_view path, bool click, std::string& why) {
    const std::optional<finger_target> f = reach(w, path, why);
    if (!f) return false;
    // The trigger's handlers may hide or destroy the object: what comes after is looked up again.
    if (f->trigger) f->trigger->send(event_trigger_type::pointer_up, f->at);
    if (!click) return true;
    // If the up handler hid or removed the object, this returns false with the reason, although
    // the up has already been sent.
    const std::optional<finger_target> still = reach(w, path, why);
    if (!still) return false;
    if (still->trigger) still->trigger->send(event_trigger_type::pointer_click, still->at);
    if (still->b) still->b->click();
    if (still->t) still->t->click();
    return true;
}

bool press(world& w, std::string_view path, std::string& why) {
    // A failed down skips the up, so `why` keeps the first reason. A down handler that hides the
    // object makes the up fail, and with it the press.
    return finger_down(w, path, why) && finger_up(w, path, true, why);
}

}  // namespace engine

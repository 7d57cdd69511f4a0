/*
 * Stores an on/off value and passes each real change on to the graphic, the group and, unless
 * silent, the listeners. The group calls back into the other toggles to switch them off; a toggle
 * going off tells its group nothing, which ends the exchange.
 */
#include "engine/ui/toggle.h"

namespace engine {

static const register_component<toggle> registration{"toggle"};

void toggle::set_is_on(bool on) {
    if (!change(m_is_on, on)) return;
    show_graphic();
    tell_group(true);
    // Comes last, so listeners find the graphic and the group already updated.
    m_on_value_changed.invoke(m_is_on);
}

void toggle::set_is_on_without_notify(bool on) {
    if (!change(m_is_on, on)) return;
    show_graphic();
    tell_group(false);
}

bool toggle::click() {
    if (!m_interactable || !is_active_and_enabled()) return false;
    if (!(m_is_on && m_group)) set_is_on(!m_is_on);
    return true;
}

void toggle::set_group(toggle_group* group) {
    if (toggle_group* old = m_group.get()) old->unregister_toggle(*this);
    m_group = group;
    if (group) group->register_toggle(*this);
    tell_group(false);
}

void toggle::awake() {
    show_graphic();
    if (toggle_group* g = m_group.get()) g->register_toggle(*this);
}

void toggle::on_destroy() {
    if (toggle_group* g = m_group.get()) g->unregister_toggle(*this);
}

void toggle::tell_group(bool notify) {
    toggle_group* g = m_group.get();
    if (!g || !m_is_on) return;
    // describe() writes m_group directly, so this toggle may not have joined yet.
    g->register_toggle(*this);
    g->notify_toggle_on(*this, notify);
}

void toggle::show_graphic() {
    if (object* g = m_graphic.get()) g->set_active(m_is_on);
}

}  // namespace engine

#include "engine/ui/toggle.h"

namespace engine {

static const register_component<toggle> registration{"toggle"};

void toggle::set_is_on(bool on) {
    if (!change(m_is_on, on)) return;
    show_graphic();
    m_on_value_changed.invoke(m_is_on);
}

void toggle::set_is_on_without_notify(bool on) {
    if (change(m_is_on, on)) show_graphic();
}

bool toggle::click() {
    if (!m_interactable || !is_active_and_enabled()) return false;
    set_is_on(!m_is_on);
    return true;
}

void toggle::show_graphic() {
    if (object* g = m_graphic.get()) g->set_active(m_is_on);
}

}  // namespace engine

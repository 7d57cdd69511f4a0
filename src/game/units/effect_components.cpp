/*
 * Shows a set of objects a delay after each activation, and resets an effect's world rotation
 * every frame so that a turning parent cannot carry it along.
 */
#include "game/units/effect_components.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

static const engine::register_component<delay_show> delay_show_registration{"delay_show"};
static const engine::register_component<fixed_effect> fixed_effect_registration{"fixed_effect"};

void delay_show::describe(engine::fields<delay_show>& f) {
    f("m_objects", &delay_show::m_objects)("m_delay", &delay_show::m_delay);
}

void delay_show::on_enable() {
    // A call left from an earlier activation would show the objects too early, so the wait starts
    // anew.
    cancel_invoke();
    hide();
    invoke("show", m_delay, [this] { show(); });
}

void delay_show::on_disable() {
    cancel_invoke();
    hide();
}

void delay_show::show() {
    for (const auto& o : m_objects)
        if (engine::object* shown = o.get()) shown->set_active(true);
}

void delay_show::hide() {
    for (const auto& o : m_objects)
        if (engine::object* hidden = o.get()) hidden->set_active(false);
}

void fixed_effect::update() { get_transform().set_rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

}  // namespace game

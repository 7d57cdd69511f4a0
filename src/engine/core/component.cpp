/*
 * Forwards a component's calls to its owner and the world, which holds the scheduled calls and
 * does the enabling and disabling. They go through m_owner, which is null until object::attach
 * sets it, so they need an attached component.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

world& component::get_world() const { return m_owner->get_world(); }
transform& component::get_transform() const { return m_owner->get_transform(); }
const time_state& component::time() const { return m_owner->get_world().time(); }

void component::set_enabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Under an inactive object, enabling only sets the flag; disabling is passed to the world
    // either way.
    if (enabled && m_owner->active_in_hierarchy())
        get_world().enable(*this);
    else if (!enabled)
        get_world().disable(*this);
}

bool component::is_active_and_enabled() const { return m_enabled && !m_destroying && m_owner->is_live(); }
bool component::is_destroying() const { return m_destroying || m_owner->is_destroying(); }

void component::invoke(std::string name, float delay, std::function<void()> action) {
    get_world().schedule(*this, std::move(name), delay, -1.0f, std::move(action));
}

void component::invoke_repeating(std::string name, float delay, float interval,
                                 std::function<void()> action) {
    // invoke passes -1 as its interval, so a negative one here is raised to 0 (-0.5 becomes 0) to
    // stay distinct from it.
    get_world().schedule(*this, std::move(name), delay, interval < 0.0f ? 0.0f : interval, std::move(action));
}

void component::cancel_invoke(std::string_view name) { get_world().cancel(*this, name, false); }
void component::cancel_invoke() { get_world().cancel(*this, {}, true); }
bool component::is_invoking(std::string_view name) const { return get_world().has_scheduled(*this, name); }

}  // namespace engine

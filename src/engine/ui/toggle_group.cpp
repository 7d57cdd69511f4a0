/*
 * Holds weak references to its toggles and, when one comes on, switches the others off through
 * their own setters. Dead references are dropped when a toggle joins or leaves; toggles() skips
 * those that remain.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

static const register_component<toggle_group> registration{"toggle_group"};

void toggle_group::register_toggle(toggle& member) {
    std::erase_if(m_toggles, [](const weak<toggle>& t) { return !t; });
    // A toggle registers on waking, on joining and whenever it comes on, so repeated calls must
    // not list it twice.
    if (std::none_of(m_toggles.begin(), m_toggles.end(), [&](const weak<toggle>& t) { return t.get() == &member; }))
        m_toggles.emplace_back(&member);
}

void toggle_group::unregister_toggle(const toggle& member) {
    std::erase_if(m_toggles, [&](const weak<toggle>& t) { return !t || t.get() == &member; });
}

void toggle_group::notify_toggle_on(const toggle& on, bool notify) {
    // A listener may change the group: walk a copy.
    for (toggle* other : toggles()) {
        if (other == &on) continue;
        if (notify)
            other->set_is_on(false);
        else
            other->set_is_on_without_notify(false);
    }
}

std::vector<toggle*> toggle_group::toggles() const {
    std::vector<toggle*> alive;
    for (const weak<toggle>& t : m_toggles)
        if (toggle* member = t.get()) alive.push_back(member);
    return alive;
}

}  // namespace engine

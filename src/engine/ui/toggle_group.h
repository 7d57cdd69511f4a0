#pragma once
// A group of toggles of which one is on: a member coming on switches the others off, and a
// click on the member that is on keeps it on. The others hear their change when the member's
// own change was heard; a silent change switches them off silently.
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class toggle;

class toggle_group : public component {
public:
    static void describe(fields<toggle_group>&) {}

    // Adds a member once; its group is set by the toggle (`toggle::set_group`).
    void register_toggle(toggle& member);
    void unregister_toggle(const toggle& member);
    // Every member but `on` goes off, notifying its listeners when `notify` is set.
    void notify_toggle_on(const toggle& on, bool notify);
    // Members still alive, in the order they joined.
    std::vector<toggle*> toggles() const;

private:
    std::vector<weak<toggle>> m_toggles;
};

}  // namespace engine

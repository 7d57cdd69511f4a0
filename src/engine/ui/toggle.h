#pragma once
// A toggle: an on/off value shown by its graphic (switched on with the value). A click flips it
// while it is shown and interactable; in a group, a click on the member that is on keeps it on.
// Listeners hear only real changes, from a click or from code; the silent setter tells no one.
#include "engine/assets/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/listeners.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/widget.h"

namespace engine {

class toggle : public widget {
public:
    static void describe(fields<toggle>& f) {
        f("m_graphic", &toggle::m_graphic);
        f("m_interactable", &toggle::interactable, &toggle::set_interactable);
        f("m_is_on", &toggle::is_on, &toggle::set_is_on_without_notify);
        f("m_group", &toggle::m_group);
    }

    bool is_on() const { return m_is_on; }
    // Listeners are called with the new value when it differs from the old one.
    void set_is_on(bool on);
    void set_is_on_without_notify(bool on);
    bool interactable() const { return m_interactable; }
    void set_interactable(bool on) { change(m_interactable, on); }
    listeners<bool>& on_value_changed() { return m_on_value_changed; }

    // Flips the value; false (nothing changed) when the toggle is inactive, disabled, being
    // destroyed or not interactable.
    bool click();

    // Joins `group` (null: none), leaving the old one.
    void set_group(toggle_group* group);
    toggle_group* group() const { return m_group.get(); }

    // The graphic follows the value set before the reference was known (a prefab sets it last);
    // a prefab's group learns of its member here.
    void awake() override;
    void on_destroy() override;

    weak<object> m_graphic;  // shown while on
    weak<toggle_group> m_group;

private:
    void show_graphic();
    // A member coming on switches the rest of its group off.
    void tell_group(bool notify);

    bool m_is_on = false;
    bool m_interactable = true;
    listeners<bool> m_on_value_changed;
};

}  // namespace engine

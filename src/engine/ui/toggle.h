#pragma once
// A toggle: an on/off value shown by its graphic (switched on with the value). A click flips it
// while it is shown and interactable. Listeners hear only real changes, from a click or from
// code; the silent setter tells no one.
#include "engine/assets/component_registry.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/listeners.h"
#include "engine/ui/widget.h"

namespace engine {

class toggle : public widget {
public:
    static void describe(fields<toggle>& f) {
        f("m_graphic", &toggle::m_graphic);
        f("m_interactable", &toggle::interactable, &toggle::set_interactable);
        f("m_is_on", &toggle::is_on, &toggle::set_is_on_without_notify);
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

    // The graphic follows the value set before the reference was known (a prefab sets it last).
    void awake() override { show_graphic(); }

    weak<object> m_graphic;  // shown while on

private:
    void show_graphic();

    bool m_is_on = false;
    bool m_interactable = true;
    listeners<bool> m_on_value_changed;
};

}  // namespace engine

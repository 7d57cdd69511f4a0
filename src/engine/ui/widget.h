#pragma once
// Base of the UI widgets: components that only hold what a window backend draws. A setter
// that changes what is drawn marks the widget changed, and it stays so until the renderer
// has drawn it and clears the mark; an unchanged widget costs nothing per frame.
#include "engine/core/component.h"

namespace engine {

class widget : public component {
public:
    // True from creation (never drawn yet) and after any change of what it shows.
    bool changed() const { return m_changed; }
    void clear_changed() { m_changed = false; }

protected:
    // Sets `field` and marks the widget changed when the value differs; true when it did.
    template <class V>
    bool change(V& field, const V& value) {
        if (field == value) return false;
        field = value;
        m_changed = true;
        return true;
    }

private:
    bool m_changed = true;
};

}  // namespace engine

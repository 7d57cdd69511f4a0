#include "engine/ui/button.h"

namespace engine {

static const register_component<button> registration{"button"};

bool button::click() {
    if (!m_interactable || !is_active_and_enabled()) return false;
    m_on_click.invoke();
    return true;
}

}  // namespace engine

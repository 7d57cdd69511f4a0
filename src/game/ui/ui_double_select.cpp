#include "game/ui/ui_double_select.h"

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"

namespace game {

static const engine::register_component<ui_double_select> registration{"ui_double_select"};

void ui_double_select::confirm() {
    // Taken first: the action may open the dialog again with a new one.
    std::function<void()> ok = std::move(m_ok);
    m_ok = nullptr;
    owner().set_active(false);
    if (ok) ok();
}

void ui_double_select::close() {
    m_ok = nullptr;
    owner().set_active(false);
}

}  // namespace game

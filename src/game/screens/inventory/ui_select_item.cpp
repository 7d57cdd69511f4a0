/*
 * Stores the caller's action on the choice screen, replacing any earlier one, and switches the
 * screen on; if opener gives null, the request is dropped and the action is not called.
 */
#include "game/screens/inventory/ui_select_item.h"

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "game/ui/ui_manager.h"

namespace game {

static const engine::register_component<ui_select_item> registration{"ui_select_item"};

void ui_select_item::Init(std::function<void(std::int32_t)> action) {
    m_action = std::move(action);
    owner().set_active(true);
}

void ui_manager::show_select_item(std::function<void(std::int32_t)> action) {
    if (auto* choice = opener<ui_select_item>("ui_others/ui_select_item")) choice->Init(std::move(action));
}

}  // namespace game

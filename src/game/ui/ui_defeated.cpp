/*
 * Stores the defeat reason before switching its object on, so whatever runs on activation already
 * finds it.
 */
#include "game/ui/ui_defeated.h"

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"

namespace game {

static const engine::register_component<ui_defeated> registration{"ui_defeated"};

void ui_defeated::init(e_defeated_reason reason) {
    m_reason = reason;
    owner().set_active(true);
}

}  // namespace game

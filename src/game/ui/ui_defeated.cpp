#include "game/ui/ui_defeated.h"

#include "engine/assets/component_registry.h"

namespace game {
static const engine::register_component<ui_defeated> registration{"ui_defeated"};
}

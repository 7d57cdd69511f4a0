#include "game/online/ui_login.h"

#include "engine/assets/component_registry.h"

namespace game {
static const engine::register_component<ui_login> registration{"ui_login"};
}

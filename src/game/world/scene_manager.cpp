#include "game/world/scene_manager.h"

#include "engine/assets/component_registry.h"

namespace game {
static const engine::register_component<scene_manager> registration{"scene_manager"};

void scene_manager::go_home() {}
}

#include "game/world/scene_manager.h"

#include "engine/assets/component_registry.h"

namespace game {
static const engine::register_component<scene_manager> registration{"scene_manager"};

void scene_manager::go_home() {}
}

namespace game {

// The map builder fills this in; until then no map is built.
void scene_manager::create_map(const s_t_map&, const std::string&, const std::string&) {}

}  // namespace game

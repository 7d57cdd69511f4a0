#include "engine/core/log.h"
#include "game/world/scene_manager.h"

namespace game {

void scene_manager::set_interact_events(std::vector<std::shared_ptr<const scene_event>>) {}

// The words run with the interaction runner; until then a death only says so.
void scene_manager::action_scene_event(glm::vec3, engine::object*, const std::string& event_id) {
    engine::log::info("action_scene_event " + event_id);
}

void scene_manager::clear_events() {}

}  // namespace game

#include "game/profile/task_manager.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "game/core/sys.h"

namespace game {

static const engine::register_component<task_manager> registration{"task_manager"};

void task_manager::awake() {
    if (sys* root = sys::instance(); root && !root->m_task_manager) root->m_task_manager = this;
}

// The tasks' progress comes with the challenge screens; until then an event only says so.
void task_manager::task(std::int32_t type, const std::string& value) {
    engine::log::info("task " + std::to_string(type) + " " + value);
}

}  // namespace game

#include "engine/core/log.h"
#include "game/world/scene_manager.h"

namespace game {

void scene_manager::set_map_scripts(std::vector<std::shared_ptr<const time_event_script>>,
                                    std::vector<round_event>) {}

void scene_manager::add_death_events(const std::string&, const std::vector<std::string>&,
                                     const std::vector<std::string>&) {}

// The scripts run with the script runner; until then a start only says so.
void scene_manager::action_time_ecent(const std::string& name) {
    engine::log::info("action_time_ecent " + name);
}

void scene_manager::action_time_event_off(const std::string& name) {
    engine::log::info("action_time_event_off " + name);
}

void scene_manager::event_uptate(float) {}

void scene_manager::round_end() { engine::log::info("round_end"); }

void scene_manager::clear_rounds() {}

}  // namespace game

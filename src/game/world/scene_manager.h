#pragma once
// The map builder and map-script runner; inactive until the root's start-up activates it.
#include <string>

#include "engine/core/component.h"
#include "game/data/tables/world.h"

namespace game {

class scene_manager : public engine::component {
public:
    // The table row of the map being played; none before the first map is built.
    const s_t_map* m_t_map = nullptr;

    // Builds the map "map/" + the row's map id, the hero at `born_point` playing `born_action`.
    void create_map(const s_t_map& row, const std::string& born_point, const std::string& born_action);
    // Takes the hero back to the camp.
    void go_home();
};

}  // namespace game

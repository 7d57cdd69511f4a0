#pragma once
// The map builder and map-script runner; inactive until the root's start-up activates it.
#include "engine/core/component.h"
#include "game/data/tables/world.h"

namespace game {

class scene_manager : public engine::component {
public:
    // The table row of the map being played; none before the first map is built.
    const s_t_map* m_t_map = nullptr;

    // Takes the hero back to the camp.
    void go_home();
};

}  // namespace game

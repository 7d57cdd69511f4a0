#pragma once
// The map builder and map-script runner; inactive until the root's start-up activates it.
#include <glm/vec3.hpp>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/data/tables/world.h"

namespace game {

class scene_manager : public engine::component {
public:
    static void describe(engine::fields<scene_manager>& f) { f("m_obj_root", &scene_manager::m_obj_root); }

    // The table row of the map being played; none before the first map is built.
    const s_t_map* m_t_map = nullptr;
    // Every object of the current map is placed under it (scene-set).
    engine::weak<engine::object> m_obj_root;

    // Builds the map "map/" + the row's map id, the hero at `born_point` playing `born_action`.
    void create_map(const s_t_map& row, const std::string& born_point, const std::string& born_action);
    // Runs the map's interaction events registered under that id, at that position.
    void action_scene_event(glm::vec3 pos, engine::object* obj, const std::string& event_id);
    // Starts the map's time event of that name; an unknown name does nothing.
    void action_time_ecent(const std::string& name);
    // Whether the current wave of enemies is over.
    void round_end();
    // Destroys the map's objects and units (not the hero or the drone) and resets the hero.
    void clear_all();
    // Takes the hero back to the camp.
    void go_home();
};

}  // namespace game

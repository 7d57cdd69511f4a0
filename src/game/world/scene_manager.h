#pragma once
// The map builder and map-script runner; inactive until the root's start-up activates it.
// Its work is spread over three files by concern: building and clearing maps
// (scene_manager.cpp), interaction events and teleports (scene_manager_events.cpp), time
// events and rounds (scene_manager_rounds.cpp).
#include <glm/vec3.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/data/tables/world.h"
#include "game/world/scene_events.h"
#include "game/world/time_events.h"

namespace game {

class scene_manager : public engine::component {
public:
    static void describe(engine::fields<scene_manager>& f) { f("m_obj_root", &scene_manager::m_obj_root); }

    // ---- Building and clearing maps (scene_manager.cpp)

    // The table row of the map being played; none before the first map is built.
    const s_t_map* m_t_map = nullptr;
    // Every object of the current map is placed under it (scene-set).
    engine::weak<engine::object> m_obj_root;
    // The grid of the map being built, in cells.
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;

    // Builds the map "map/" + the row's map id, the hero at `born_point` playing `born_action`.
    void create_map(const s_t_map& row, const std::string& born_point, const std::string& born_action);
    // Destroys the map's objects and units (not the hero or the drone) and resets the hero.
    void clear_all();
    // Takes the hero back to the camp.
    void go_home();

    // ---- Interaction events and teleports (scene_manager_events.cpp)

    // Replaces the map's interaction events with those a build read, in file order.
    void set_interact_events(std::vector<std::shared_ptr<const scene_event>> events);
    // Runs the map's interaction events registered under that id, at that position.
    void action_scene_event(glm::vec3 pos, engine::object* obj, const std::string& event_id);
    // Forgets the map's interaction events and teleports (part of `clear_all`).
    void clear_events();

    // ---- Time events and rounds (scene_manager_rounds.cpp)

    // Replaces the map's script templates and rounds with those a build read, in file order.
    void set_map_scripts(std::vector<std::shared_ptr<const time_event_script>> templates,
                         std::vector<round_event> rounds);
    // A placed unit's death starts the `on` events and stops the `off` events once every unit
    // listed for an event has died.
    void add_death_events(const std::string& full_name, const std::vector<std::string>& on,
                          const std::vector<std::string>& off);
    // Starts the map's time event of that name; an unknown name does nothing.
    void action_time_ecent(const std::string& name);
    // Steps the running scripts by one frame.
    void event_uptate(float dt);
    // Sets the map clock back to the start of the current round and runs its time event again.
    void continue_game();
    // Whether the current wave of enemies is over.
    void round_end();
    // Forgets the map's scripts, rounds and death tables, and resets the clock (part of `clear_all`).
    void clear_rounds();
};

}  // namespace game

#pragma once
// The map builder and map-script runner; inactive until the root's start-up activates it.
// Its work is spread over three files by concern: building and clearing maps
// (scene_manager.cpp), interaction events and teleports (scene_manager_events.cpp), time
// events and rounds (scene_manager_rounds.cpp).
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/data/tables/world.h"
#include "game/world/scene_events.h"
#include "game/world/time_events.h"

namespace game {

class unit_ex;
class unit_teleport;
class scene_mark;
class unit_interact;
struct map_file;
struct map_sub_scene;
struct map_unit_file;

class scene_manager : public engine::component {
public:
    static void describe(engine::fields<scene_manager>& f) { f("m_obj_root", &scene_manager::m_obj_root); }

    // ---- Building and clearing maps (scene_manager.cpp)

    scene_manager();
    ~scene_manager() override;

    // The table row of the map being played; none before the first map is built or after a
    // build by file name.
    const s_t_map* m_t_map = nullptr;
    // Every object of the current map is placed under it (scene-set).
    engine::weak<engine::object> m_obj_root;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    float m_tile_size = 2.0f;  // world units per grid cell
    // The interactable of each object unit of the map, by the object's full name.
    std::map<std::string, engine::weak<unit_interact>> m_unit_interacts;
    // The mini-map's pixels, 2 x width by 2 x height, ARGB; blank until something draws on it.
    std::vector<std::uint32_t> m_mini_map;
    // The ore of the map; a map file without one keeps the previous map's.
    std::int32_t m_ore_id = 1030100;
    float m_ore_value = 1.0f;
    // The saved state of every map visited in this run, by map name, and the current map's.
    std::map<std::string, std::unique_ptr<scene_mark>> m_scene_marks;
    scene_mark* m_scene_mark = nullptr;
    // The name the current map is built under (the row's map id or the file name).
    std::string m_map_name;

    // Builds the map "map/" + the row's map id, the hero at `born_point` playing `born_action`.
    // False, with nothing changed, when the map or a file it names is bad ("FileName:" logged).
    bool create_map(const s_t_map& row, const std::string& born_point, const std::string& born_action);
    // Builds "map/" + `file_name` at born point "0", without the row form's profile changes.
    bool create_map(const std::string& file_name);
    // Destroys the map's objects and units (not the hero or the drone) and resets the hero.
    void clear_all();
    // Steps the map's scripts.
    void update() override;
    // Takes the hero back to the camp.
    void go_home();
    // The state changes after a build of the camp, or of any other map by table row.
    void enter_town();
    void enter_dungeon();

    // The build's steps, on a map already read and checked.
    void load_map(const std::string& mapname, const map_file& map, const std::string& born_point);
    void load_scene(const std::string& mapname, const map_sub_scene& scene, std::int32_t tile_x, std::int32_t tile_y);
    void load_unit(const std::string& map_name, const std::string& scene_name, const map_unit_file& file,
                   std::int32_t tile_x, std::int32_t tile_y, std::int32_t group);

    // ---- Interaction events and teleports (scene_manager_events.cpp)

    // The current map's interaction events in file order (ids may repeat), and its teleport
    // points in registration order.
    std::vector<std::shared_ptr<const scene_event>> m_interact_events;
    std::vector<engine::weak<unit_teleport>> m_teleport;

    // Replaces the map's interaction events with those a build read, in file order.
    void set_interact_events(std::vector<std::shared_ptr<const scene_event>> events);
    // Runs the values of every event registered under that id, in order, at that position and
    // for that object. A value whose word interrupts, or that fails, ends the whole walk.
    void action_scene_event(glm::vec3 pos, engine::object* obj, const std::string& event_id);
    // Runs one value as written ("word|a1|..."); false when it does not read or it failed (logged).
    bool action_scene_event_sub(glm::vec3 pos, engine::object* obj, const std::string& value);
    // Whether running that word ends the walk: "teleport" and "reset_map".
    static bool interrupt_event(const std::string& type);
    // The words of every value of every event with that id, in order.
    std::vector<std::string> action_ineract_event(const std::string& event_id) const;
    // Records a used interactable in the map's saved state under its unit's object name; with
    // no unit it logs "没有挂载unit" and records nothing.
    void mark_interact(const unit_ex* _unit, const std::vector<std::string>& types, bool reset);
    void add_teleport_point(unit_teleport& point);
    // Moves the hero to the first registered point named `end` other than `start`.
    void teleport(const unit_teleport& start, const std::string& end);
    // Builds the map being played again, the hero at the born point playing the action; false
    // (logged) when the map being played has no row.
    bool rebuild_map(const std::string& born_point, const std::string& born_action);
    // The current map's saved state: a used interactable recorded, everything forgotten.
    void kill_interact(const std::string& full_name, const std::vector<std::string>& types, bool reset);
    void clear_mark();
    // Forgets the map's interaction events and teleports (part of `clear_all`).
    void clear_events();

    // ---- Time events and rounds (scene_manager_rounds.cpp)

    std::vector<std::shared_ptr<time_event>> m_time_ecents;  // running scripts, in start order
    std::map<std::string, std::shared_ptr<const time_event_script>, std::less<>> m_time_ecent_templates;
    std::vector<round_event> m_rounds;  // in file order; timed entries leave once started
    std::int32_t m_round_index = 1;
    float m_time = 0.0f;  // seconds since the map was built
    bool m_round_end = false;  // the round may end once every enemy is dead
    bool m_is_win = false;     // the map is won once every enemy is dead
    float m_record_time = 0.0f;  // the clock when the last round was chosen
    std::string m_record_time_event;
    // Time-event name -> full names of the units that must all die before it starts (stops).
    std::vector<std::pair<std::string, std::vector<std::string>>> m_unit_die_event_on;
    std::vector<std::pair<std::string, std::vector<std::string>>> m_unit_die_event_off;

    // Replaces the map's script templates and rounds with those a build read, in file order.
    void set_map_scripts(std::vector<std::shared_ptr<const time_event_script>> templates,
                         std::vector<round_event> rounds);
    // A placed unit's death starts the `on` events and stops the `off` events once every unit
    // listed for an event has died.
    void add_death_events(const std::string& full_name, const std::vector<std::string>& on,
                          const std::vector<std::string>& off);
    // Starts the map's time event of that name; an unknown name does nothing.
    void action_time_ecent(const std::string& name);
    // Stops the first running copy of that name (logged when none runs); the stop is always
    // recorded with the map.
    void action_time_event_off(const std::string& name);
    // Steps the running scripts by one frame.
    void event_uptate(float dt);
    // Runs one command: the seconds to wait before the next, or none when it failed (logged).
    std::optional<float> action_time_event(const time_command& command);
    // Chooses and starts the next round's time event.
    void next_event();
    // Whether the current wave of enemies is over.
    void round_end();
    // No living unit of an enemy camp is left.
    bool all_enemy_die() const;
    // Ends the current round at once: every living enemy dies.
    void test_round_end();
    // After a defeat: the clock goes back to the last round's choice and its event starts again.
    void continue_game();
    // A killed enemy of the map: recorded with the map, and counted down in the death tables.
    void mark_unit(unit_ex& _unit);
    // Forgets the map's scripts, rounds and death tables, and resets the clock (part of `clear_all`).
    void clear_rounds();

private:
    std::uint32_t m_round_map = 0;  // raised by every clear: a due round end of an older map does nothing
    bool m_round_end_due = false;   // a round end is scheduled
    std::uint64_t m_step = 0;                 // frame steps of the scripts so far
    const time_event* m_stepping = nullptr;  // the script running its commands
    // Building and clearing: the shared start of both build forms, and what the build placed.
    std::shared_ptr<const map_file> read_checked(const std::string& file_name);
    void build(std::shared_ptr<const map_file> map, const std::string& mapname, const std::string& born_point,
               std::string music);
    void place(engine::object& obj, const glm::vec3& pos, const glm::vec3& rot, const glm::vec3& scale,
               std::int32_t tile_x, std::int32_t tile_y) const;
    void place_hero(const glm::vec3& pos, const glm::vec3& rot, std::int32_t tile_x, std::int32_t tile_y);

    std::uint64_t m_build_serial = 0;  // a scene load's build runs only while no other build or clear came
    std::string m_born_action;
    std::vector<engine::weak<engine::object>> m_to_activate;  // object units and triggers of the build
    bool m_hero_placed = false;
    std::int32_t m_placed = 0;
    std::int32_t m_skipped = 0;
};

}  // namespace game

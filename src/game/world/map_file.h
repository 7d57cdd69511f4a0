#pragma once
// A map as its files describe it, read and checked whole before anything is built: the map file
// "map/" + name with its cells, events, rounds and time events, and every sub-scene, unit-placement
// and grid file its cells name.
#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/scene_events.h"
#include "game/world/time_events.h"

namespace engine {
class asset_db;
}

namespace game {

// Where a map's object or unit stands in its cell.
struct map_placement {
    glm::vec3 m_pos{0.0f};
    glm::vec3 m_rot{0.0f};
    glm::vec3 m_scale{1.0f};
};

// An object of a sub-scene: a copy of the template `m_res`.
struct map_object : map_placement {
    std::string m_name;
    std::string m_res;
    std::vector<pugi::xml_node> m_interacts;  // the settings of its interactables, in order
};

struct map_sub_scene {
    std::string m_file;
    std::string m_tile;  // its grid file
    std::int32_t m_tile_width = 0;
    std::int32_t m_tile_height = 0;
    std::vector<map_object> m_objects;
};

struct map_unit : map_placement {
    std::string m_name;
    std::int32_t m_id = 0;
    std::int32_t m_camp = 0;
    bool m_create = false;
    float m_activate = 0.0f;
    bool m_random_angle = false;
    std::string m_create_aciton;
    std::string m_activate_aciton;
    std::optional<std::int32_t> m_ai_type;
    std::vector<std::string> m_guard;  // objects of the same sub-scene it guards
    std::vector<std::string> m_event_on;
    std::vector<std::string> m_event_off;
};

struct map_trigger : map_placement {
    std::string m_name;
    std::string m_type;                   // "box", "sphere" or no collider
    std::vector<std::string> m_activate;  // units of the same file it creates
};

struct map_guards {
    std::string m_leader;
    std::vector<std::string> m_guards;
};

struct map_unit_file {
    std::string m_file;
    std::vector<map_unit> m_units;
    std::vector<map_trigger> m_triggers;
    std::vector<map_guards> m_guards;
};

struct map_cell {
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    std::string m_scene;       // sub-scene file; empty for none
    std::string m_unit;        // unit-placement file; empty for none
    std::string m_born_point;  // empty: used at every born point
    bool m_has_born_point = false;
};

// A time event as the map file names it, beside what its reader made of it.
struct map_time_event {
    std::string m_name;
    bool m_once = false;
    std::shared_ptr<const time_event_script> m_script;
};

struct map_file {
    std::string m_file;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_tile_id = 0;
    bool m_is_town = false;
    std::optional<std::int32_t> m_ore_id;
    float m_ore_value = 1.0f;
    std::string m_scene;  // engine scene loaded first; empty for none
    std::string m_music;
    std::vector<map_cell> m_cells;
    std::map<std::string, map_sub_scene> m_sub_scenes;   // by file name
    std::map<std::string, map_unit_file> m_unit_files;  // by file name
    std::vector<std::shared_ptr<const scene_event>> m_events;
    std::vector<round_event> m_rounds;
    std::vector<map_time_event> m_time_events;
    // The documents the nodes above point into.
    std::vector<std::shared_ptr<pugi::xml_document>> m_documents;
};

// Grid sizes, of maps and grid files alike, run from 0 to this.
constexpr std::int32_t max_map_size = 1024;

// Width and height from a grid file's bytes: a format marker (10001 or more) then width and
// height, or in the old layout width and height alone, each int32 little-endian. False with the
// cause in `error` when the bytes are shorter than the header or a size lies outside 0-1024.
bool read_grid_header(std::string_view bytes, std::int32_t& width, std::int32_t& height, std::string& error);

// Reads "map/" + `file_name` and everything it names; null with the cause ("<file>:<line>:
// reason" where there is a line) in `error` on the first problem.
std::shared_ptr<const map_file> read_map_file(engine::asset_db& assets, const std::string& file_name,
                                              std::string& error);

// "x,y,z", optionally in parentheses; false for anything else.
bool parse_vector(const std::string& text, glm::vec3& out);

}  // namespace game

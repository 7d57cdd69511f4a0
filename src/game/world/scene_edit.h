#pragma once
// The map editor's one component, for the developer scene: builds a map for inspection, shows
// a cursor on the grid cell under the pointer, pans and zooms the overhead camera, and writes
// the header of a grid file. Everything stays idle unless the root's sys.m_is_edit is set.
// Its toggles act as buttons: setting one runs the change step once the component started.
#include <cstdint>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class box_collider;
class camera;
class object;
}  // namespace engine

namespace game {

class scene_manager;

class scene_edit : public engine::component {
public:
    static void describe(engine::fields<scene_edit>& f);

    engine::weak<scene_manager> m_scene;
    std::string m_map_id;     // map file to build
    std::string m_file_name;  // grid file to write
    std::int32_t m_brush_tile = 1000100;
    bool m_load_tile = false, m_save_tile = false, m_new_tile = false, m_save_xml = false, m_load_xml = false,
         m_delect_all_tile = false;
    engine::weak<engine::box_collider> m_plan_collider;  // ground plane under the pointer
    engine::weak<engine::camera> m_cam;                  // overhead camera; its parent pans
    engine::weak<engine::object> m_tag;                  // cell cursor

    // Builds the map m_map_id by its file name.
    void load();
    // Writes the grid header (marker 10001, width, height as int32 little-endian) to
    // "map/" + name + ".bytes" in the data folder, creating it when absent and never cutting
    // it short; true when the twelve bytes went out. A name that would leave the folder is
    // refused; every failure is logged with the path and its cause.
    bool save_tile(const std::string& name);
    void new_tile(std::int32_t width, std::int32_t height, std::int32_t tile_id);
    void load_tile(const std::string&) {}

    // The cursor's cell centre for a hit coordinate (cells of 2, truncated toward zero).
    static float cell_of(float hit);

    // The change step an inspector edit runs: the tables are read if they were not, the toggles
    // are cleared, and a set m_save_tile writes m_file_name.
    void on_field_changed();

    void start() override;
    void update() override;

private:
    bool editing() const;
    bool m_running = false;
};

}  // namespace game

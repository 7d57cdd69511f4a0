#pragma once
// A walkability grid over a box, read from the collision world. Cells are squares on the
// x-z plane; a cell is walkable when a ray down from the top of the box meets a ground
// collider and no obstacle collider lies within the agent's radius of an upright capsule
// standing there. Triggers are never read. Neighbours link when both are walkable and their
// ground heights differ by at most max_climb; a diagonal link also needs both side cells
// linked, so a route never squeezes between two blocked corners.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/path/bounds.h"
#include "engine/physics/physics_world.h"

namespace engine {

// A change to the graph over a box.
struct graph_update_object {
    bounds area;
    // Unset: the cells are read again from physics. Set: cells on ground are made walkable
    // (true) or blocked (false) whatever stands there.
    std::optional<bool> walkable;
};

struct grid_settings {
    bounds area;             // the box the grid covers; its top is where ground rays start
    float cell_size = 1.0f;  // edge of a cell
    float agent_radius = 0.5f;
    float agent_height = 2.0f;
    float max_climb = 0.3f;    // highest ground step between neighbouring cells
    layer_mask ground = 0;     // layers a unit stands on
    layer_mask obstacles = 0;  // layers that block within the agent radius

    // What is wrong with these settings, or empty when a grid can be built from them.
    std::string problem() const;
};

class grid_graph {
public:
    static constexpr int no_cell = -1;
    // Linked components are numbered from 1; 0 marks a cell that is not walkable.
    static constexpr std::uint32_t no_area = 0;

    // Every cell starts blocked until scanned. The settings must have no problem().
    explicit grid_graph(const grid_settings& settings);

    const grid_settings& settings() const { return m_settings; }
    int width() const { return m_width; }
    int depth() const { return m_depth; }
    int cell_count() const { return m_width * m_depth; }
    int cell_index(int x, int z) const { return z * m_width + x; }
    int cell_x(int cell) const { return cell % m_width; }
    int cell_z(int cell) const { return cell / m_width; }

    bool walkable(int cell) const { return m_area[cell] != no_area; }
    std::uint32_t area(int cell) const { return m_area[cell]; }
    // Bit d set when the cell links to its neighbour in direction d (see neighbour_offset).
    std::uint8_t links(int cell) const { return m_links[cell]; }
    // Centre of a cell on its ground (the box's bottom for a blocked cell).
    glm::vec3 cell_center(int cell) const;
    // The cell whose square holds the point (x and z), or no_cell outside the grid.
    int cell_at(glm::vec3 point) const;
    // The walkable cell whose centre is nearest the point, or no_cell when none is walkable.
    int nearest_walkable(glm::vec3 point) const;
    // Changes whenever a scan or an update changes any cell.
    std::uint64_t version() const { return m_version; }

    // Reads every cell from the collision world.
    void scan(physics_world& physics);
    // Applies the updates in turn: each reads again the cells an obstacle inside its box can
    // reach, or forces the cells in its box. Boxes that are not finite touch nothing.
    void update(physics_world& physics, const std::vector<graph_update_object>& updates);

    // The eight directions: 0-3 straight (+x, +z, -x, -z), 4-7 diagonal.
    static constexpr int direction_count = 8;
    static glm::ivec2 neighbour_offset(int direction);

private:
    struct cell_rect {
        int x0, z0, x1, z1;  // inclusive
    };
    // The cells an update touches, or nothing when its box misses the grid.
    std::optional<cell_rect> cells_of(const graph_update_object& update) const;
    void read_cells(physics_world& physics, cell_rect rect, std::optional<bool> walkable);
    void link_cells(cell_rect rect);
    void number_areas();
    bool straight_link(int cell, int direction) const;

    grid_settings m_settings;
    int m_width = 0;
    int m_depth = 0;
    std::vector<float> m_height;
    std::vector<std::uint8_t> m_open;  // walkable before areas are numbered
    std::vector<std::uint8_t> m_links;
    std::vector<std::uint32_t> m_area;
    std::uint64_t m_version = 0;
};

}  // namespace engine

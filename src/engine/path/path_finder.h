#pragma once
// The path-finding graph of a world: one grid over a box, read from the collision world, and
// the queue of path requests searched against it. The first path_finder of a world is its
// active instance; it scans when it starts (or when scan() is called), and requests wait for
// that first scan.
//
// Everything happens at one point of the frame, after late_update: due graph updates are
// applied, then queued requests are searched in the order they came, all of them together
// expanding at most m_search_budget cells; a search cut off by the budget goes on next frame.
// Each finished search calls its requester back there, on the main thread.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/path/bounds.h"
#include "engine/path/grid_graph.h"
#include "engine/path/grid_search.h"

namespace engine {

class path_requester;

class path_finder : public component {
public:
    // The active, enabled path finder of the running world / of `w`, or null.
    static path_finder* active();
    static path_finder* active_in(const world& w);

    // True while a scan runs, its graph modifiers' on_post_scan hooks included.
    bool is_scanning() const { return m_scanning; }
    // Builds the grid from the fields and reads every cell, then calls on_post_scan of every
    // active graph modifier of the world. False (logged) when the fields make no grid; the
    // graph is then empty and every request is answered with no points.
    bool scan();
    // The scanned graph, or null before a successful scan.
    const grid_graph* graph() const { return m_graph.get(); }

    // Reads the cells an obstacle in the box can reach again, at this frame's path point or at
    // the first one `delay` seconds of game time later.
    void update_graphs(const bounds& area, float delay = 0.0f);
    // Applies the update object at this frame's path point.
    void update_graphs(const graph_update_object& update);

    // Graph updates asked for since the finder was made, and the box of the last one.
    std::uint64_t updates_requested() const { return m_updates_requested; }
    const bounds& last_update_area() const { return m_last_update_area; }

    // Searches finished since the finder was made (answered requests, routes or not).
    std::uint64_t searches_done() const { return m_searches_done; }

    void awake() override;
    void start() override;
    static void describe(fields<path_finder>& f);

    // Editor fields: the graph's box, its cells, the walking agent and the layers it reads.
    glm::vec3 m_center{0.0f};
    glm::vec3 m_size{0.0f};
    float m_cell_size = 1.0f;
    float m_agent_radius = 0.5f;
    float m_agent_height = 2.0f;
    float m_max_climb = 0.3f;
    layer_mask m_ground_mask = 0;
    layer_mask m_obstacle_mask = 0;
    // Cells expanded per frame by all searches together.
    int m_search_budget = 4000;

private:
    friend class path_requester;
    class frame_point;
    struct timed_update {
        double due;
        graph_update_object update;
    };

    void enqueue(path_requester& requester);
    void run_frame();
    void apply_due_updates();
    void run_searches();
    void begin_search(path_requester& requester);
    std::vector<glm::vec3> result_points() const;

    std::unique_ptr<grid_graph> m_graph;
    grid_search m_search;
    bool m_scanning = false;
    bool m_scan_tried = false;
    std::vector<timed_update> m_updates;
    std::deque<weak<path_requester>> m_queue;
    // What the running search answers; a newer request or graph makes it begin again.
    weak<path_requester> m_search_for;
    std::uint64_t m_search_serial = 0;
    std::uint64_t m_search_version = 0;
    glm::vec3 m_search_from{0.0f};
    glm::vec3 m_search_to{0.0f};
    std::uint64_t m_searches_done = 0;
    std::uint64_t m_updates_requested = 0;
    bounds m_last_update_area;
};

}  // namespace engine

#pragma once
// A* over a grid graph that can stop after a number of expanded cells and go on later, so the
// searches of many units share a per-frame budget. Its arrays are sized once per graph and
// reused by every search (a stamp marks which entries belong to the current one).
// The graph must not change while a search runs; begin again after an update.
#include <cstdint>
#include <vector>

#include "engine/path/grid_graph.h"

namespace engine {

class grid_search {
public:
    enum class state { idle, running, found, no_route };

    // Starts a search between two cells of the graph (no_cell gives no route at once).
    void begin(const grid_graph& graph, int start_cell, int goal_cell);
    // Expands at most `budget` cells (at least one); adds the number expanded to `expanded`.
    state run(int budget, int& expanded);
    state current() const { return m_state; }
    // The route's cells from start to goal, once found.
    std::vector<int> route() const;

private:
    struct open_entry {
        float f;
        float h;
        int cell;
    };
    float estimate(int cell) const;
    void push(int cell, float g, int parent);

    const grid_graph* m_graph = nullptr;
    state m_state = state::idle;
    int m_start = grid_graph::no_cell;
    int m_goal = grid_graph::no_cell;
    std::uint32_t m_stamp = 0;
    std::vector<std::uint32_t> m_seen;    // == m_stamp: m_cost and m_parent hold this search's values
    std::vector<std::uint32_t> m_closed;  // == m_stamp: expanded by this search
    std::vector<float> m_cost;
    std::vector<int> m_parent;
    std::vector<open_entry> m_open;
};

}  // namespace engine

#pragma once
// A* over a grid graph that can stop after a number of expanded cells and go on later, so the
// searches of many units share a per-frame budget. Steps cost 10 straight and 14 diagonal, so
// estimated totals are whole numbers and the open list is a ring of buckets, one per total:
// a cell's total exceeds the one being expanded by at most two diagonal steps. Its arrays are
// sized once per graph and reused by every search (a stamp marks the current search's entries).
// The graph must not change while a search runs; begin again after an update.
#include <array>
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
    // Per cell, together so one search touches one cache line per cell.
    struct cell_state {
        std::uint32_t seen = 0;    // == m_stamp: cost and parent hold this search's values
        std::uint32_t closed = 0;  // == m_stamp: expanded by this search
        int cost = 0;
        int parent = grid_graph::no_cell;
    };
    // Opens a cell; returns its estimated total.
    int push(int cell, int x, int z, int g, int parent);

    const grid_graph* m_graph = nullptr;
    state m_state = state::idle;
    int m_goal = grid_graph::no_cell;
    std::uint32_t m_stamp = 0;
    int m_goal_x = 0;
    int m_goal_z = 0;
    std::vector<cell_state> m_cells;
    // Cells by estimated total; the bucket of total t is t % bucket_count. Entries left behind
    // by a cheaper way to the same cell are skipped as closed.
    static constexpr int bucket_count = 32;
    std::array<std::vector<int>, bucket_count> m_buckets;
    int m_open_count = 0;
    int m_lowest = 0;  // the lowest total open; every open total is within 28 above it
};

}  // namespace engine

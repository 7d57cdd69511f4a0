/*
 * Finds a cheapest route in slices: begin resets the search and opens the start cell, run expands
 * cells until the goal is reached, the open list is empty or the budget is gone, and route walks
 * the parents back from the goal. When a cell gets cheaper its old entry stays in its bucket; push
 * adds another with a lower total, which surfaces first and closes the cell.
 */
#include "engine/path/grid_search.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace engine {
namespace {
// The ratio 14 to 10 approximates a diagonal's length of about 1.414. One step raises the
// estimated total by at most 2 * 14 = 28, and bucket_count (32) must stay above that, or different
// totals would share a bucket.
constexpr int straight_cost = 10;
constexpr int diagonal_cost = 14;
constexpr std::array<int, grid_graph::direction_count> step_cost{straight_cost, straight_cost, straight_cost,
                                                                 straight_cost, diagonal_cost, diagonal_cost,
                                                                 diagonal_cost, diagonal_cost};
}  // namespace

void grid_search::begin(const grid_graph& graph, int start_cell, int goal_cell) {
    const auto n = static_cast<std::size_t>(graph.cell_count());
    // Another graph or size drops the marks. Otherwise they stay, and raising the stamp makes them
    // old, which spares clearing the array for each search.
    if (m_graph != &graph || m_cells.size() != n) {
        m_cells.assign(n, cell_state{});
        m_stamp = 0;
    }
    m_graph = &graph;
    m_goal = goal_cell;
    for (auto& bucket : m_buckets) bucket.clear();
    m_open_count = 0;
    if (++m_stamp == 0) {  // the stamp wrapped: old marks could read as current
        std::fill(m_cells.begin(), m_cells.end(), cell_state{});
        m_stamp = 1;
    }
    // Cells of different linked areas never meet: answer without searching.
    if (start_cell == grid_graph::no_cell || goal_cell == grid_graph::no_cell ||
        graph.area(start_cell) == grid_graph::no_area || graph.area(start_cell) != graph.area(goal_cell)) {
        m_state = state::no_route;
        return;
    }
    m_state = state::running;
    m_goal_x = graph.cell_x(goal_cell);
    m_goal_z = graph.cell_z(goal_cell);
    m_lowest = push(start_cell, graph.cell_x(start_cell), graph.cell_z(start_cell), 0, grid_graph::no_cell);
}

int grid_search::push(int cell, int x, int z, int g, int parent) {
    cell_state& s = m_cells[cell];
    s.seen = m_stamp;
    s.cost = g;
    s.parent = parent;
    // Octile distance: diagonal steps while both axes remain, then straight ones.
    const int dx = std::abs(x - m_goal_x), dz = std::abs(z - m_goal_z);
    // For dx = 5 and dz = 2 the estimate is 10 * 5 + 4 * 2 = 58: two diagonal steps (28) and three
    // straight ones (30).
    const int total =
        g + straight_cost * std::max(dx, dz) + (diagonal_cost - straight_cost) * std::min(dx, dz);
    m_buckets[total % bucket_count].push_back(cell);
    ++m_open_count;
    return total;
}

grid_search::state grid_search::run(int budget, int& expanded) {
    budget = std::max(budget, 1);
    // Neighbour d of cell c is c + step[d].
    const int width = m_graph->width();
    std::array<glm::ivec2, grid_graph::direction_count> offset{};
    std::array<int, grid_graph::direction_count> step{};
    for (int d = 0; d < grid_graph::direction_count; ++d) {
        offset[d] = grid_graph::neighbour_offset(d);
        step[d] = offset[d].y * width + offset[d].x;
    }
    while (m_state == state::running && budget > 0) {
        // This has to come before the hunt for a filled bucket below, which would not end with no
        // entry open.
        if (m_open_count == 0) {
            m_state = state::no_route;
            break;
        }
        // The last one in first: among equal totals the newest is the furthest along.
        std::vector<int>* bucket = &m_buckets[m_lowest % bucket_count];
        while (bucket->empty()) bucket = &m_buckets[++m_lowest % bucket_count];
        const int c = bucket->back();
        bucket->pop_back();
        --m_open_count;
        if (m_cells[c].closed == m_stamp) continue;  // a stale entry: the cell was reached cheaper
        m_cells[c].closed = m_stamp;
        --budget;
        ++expanded;
        if (c == m_goal) {
            m_state = state::found;
            break;
        }
        const std::uint8_t links = m_graph->links(c);
        const int cost = m_cells[c].cost;
        const int x = c % width, z = c / width;
        for (int d = 0; d < grid_graph::direction_count; ++d) {
            if (!(links & (1u << d))) continue;
            const int n = c + step[d];
            const cell_state& s = m_cells[n];
            if (s.closed == m_stamp) continue;
            const int g = cost + step_cost[d];
            if (s.seen != m_stamp || g < s.cost) push(n, x + offset[d].x, z + offset[d].y, g, c);
        }
    }
    return m_state;
}

std::vector<int> grid_search::route() const {
    std::vector<int> cells;
    if (m_state != state::found) return cells;
    // begin pushed the start with no_cell as its parent, which ends this walk.
    for (int c = m_goal; c != grid_graph::no_cell; c = m_cells[c].parent) cells.push_back(c);
    std::reverse(cells.begin(), cells.end());
    return cells;
}

}  // namespace engine

#include "engine/path/grid_search.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
constexpr float diagonal_cost = 1.41421356f;
constexpr std::array<float, grid_graph::direction_count> step_cost{
    1.0f, 1.0f, 1.0f, 1.0f, diagonal_cost, diagonal_cost, diagonal_cost, diagonal_cost};

// Lowest estimated total first; among equals the one nearer the goal, which keeps a search on
// open ground from widening.
bool later(const auto& a, const auto& b) { return a.f > b.f || (a.f == b.f && a.h > b.h); }
}  // namespace

void grid_search::begin(const grid_graph& graph, int start_cell, int goal_cell) {
    const auto n = static_cast<std::size_t>(graph.cell_count());
    if (m_graph != &graph || m_seen.size() != n) {
        m_seen.assign(n, 0);
        m_closed.assign(n, 0);
        m_cost.assign(n, 0.0f);
        m_parent.assign(n, grid_graph::no_cell);
        m_stamp = 0;
    }
    m_graph = &graph;
    m_start = start_cell;
    m_goal = goal_cell;
    m_open.clear();
    if (++m_stamp == 0) {  // the stamp wrapped: old marks could read as current
        std::fill(m_seen.begin(), m_seen.end(), 0);
        std::fill(m_closed.begin(), m_closed.end(), 0);
        m_stamp = 1;
    }
    // Cells of different linked areas never meet: answer without searching.
    if (start_cell == grid_graph::no_cell || goal_cell == grid_graph::no_cell ||
        graph.area(start_cell) == grid_graph::no_area || graph.area(start_cell) != graph.area(goal_cell)) {
        m_state = state::no_route;
        return;
    }
    m_state = state::running;
    push(start_cell, 0.0f, grid_graph::no_cell);
}

float grid_search::estimate(int cell) const {
    const float dx = static_cast<float>(std::abs(m_graph->cell_x(cell) - m_graph->cell_x(m_goal)));
    const float dz = static_cast<float>(std::abs(m_graph->cell_z(cell) - m_graph->cell_z(m_goal)));
    return std::max(dx, dz) + (diagonal_cost - 1.0f) * std::min(dx, dz);
}

void grid_search::push(int cell, float g, int parent) {
    m_seen[cell] = m_stamp;
    m_cost[cell] = g;
    m_parent[cell] = parent;
    const float h = estimate(cell);
    m_open.push_back({g + h, h, cell});
    std::push_heap(m_open.begin(), m_open.end(), later<open_entry, open_entry>);
}

grid_search::state grid_search::run(int budget, int& expanded) {
    budget = std::max(budget, 1);
    while (m_state == state::running && budget > 0) {
        if (m_open.empty()) {
            m_state = state::no_route;
            break;
        }
        std::pop_heap(m_open.begin(), m_open.end(), later<open_entry, open_entry>);
        const int c = m_open.back().cell;
        m_open.pop_back();
        if (m_closed[c] == m_stamp) continue;  // a stale entry: the cell was reached cheaper
        m_closed[c] = m_stamp;
        --budget;
        ++expanded;
        if (c == m_goal) {
            m_state = state::found;
            break;
        }
        const std::uint8_t links = m_graph->links(c);
        const int x = m_graph->cell_x(c), z = m_graph->cell_z(c);
        for (int d = 0; d < grid_graph::direction_count; ++d) {
            if (!(links & (1u << d))) continue;
            const glm::ivec2 o = grid_graph::neighbour_offset(d);
            const int n = m_graph->cell_index(x + o.x, z + o.y);
            if (m_closed[n] == m_stamp) continue;
            const float g = m_cost[c] + step_cost[d];
            if (m_seen[n] != m_stamp || g < m_cost[n]) push(n, g, c);
        }
    }
    return m_state;
}

std::vector<int> grid_search::route() const {
    std::vector<int> cells;
    if (m_state != state::found) return cells;
    for (int c = m_goal; c != grid_graph::no_cell; c = m_parent[c]) cells.push_back(c);
    std::reverse(cells.begin(), cells.end());
    return cells;
}

}  // namespace engine

/*
 * Reads physics into a height and an open flag per cell, derives the links between neighbours from
 * those, and flood-fills the straight links into numbered areas. The passes read_cells, link_cells
 * and number_areas must run in that order, since the later ones read what the earlier ones wrote.
 * A scan runs them over the whole grid; an update reads and links one rectangle per change and
 * renumbers once at the end. walkable() answers from the area numbers, so nearest_walkable finds
 * nothing until the first numbering is done.
 */
#include "engine/path/grid_graph.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
// Beyond this a map is a content mistake, and the cell arrays would not fit a phone.
constexpr double max_cells = 4.0e6;
// The obstacle capsule floats this far above the ground so the floor under it never counts.
constexpr float ground_clearance = 0.05f;

// The y of an offset is a step along z. The order is shared: the index is the bit number in
// m_links, diagonal_sides is indexed by direction minus 4, and grid_search prices entries by the
// same index.
constexpr std::array<glm::ivec2, grid_graph::direction_count> offsets{
    {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
// The two straight directions a diagonal passes between.
constexpr std::array<std::array<int, 2>, 4> diagonal_sides{{{0, 1}, {2, 1}, {2, 3}, {0, 3}}};

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

std::string grid_settings::problem() const {
    if (!finite(area.min) || !finite(area.max)) return "the area is not finite";
    const glm::vec3 size = area.size();
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) return "the area has no volume";
    if (!std::isfinite(cell_size) || cell_size <= 0.0f) return "the cell size must be above 0";
    // The product stays in floating point, so an enormous area is rejected here before the
    // constructor casts the counts to int. A 10 by 7.5 box with cells of 1 counts as 10 * 8 = 80.
    if (std::ceil(size.x / cell_size) * std::ceil(size.z / cell_size) > max_cells)
        return "the area holds more than 4 million cells";
    if (!std::isfinite(agent_radius) || agent_radius <= 0.0f) return "the agent radius must be above 0";
    if (!std::isfinite(agent_height) || agent_height < 2.0f * agent_radius)
        return "the agent height must be at least twice its radius";
    if (!std::isfinite(max_climb) || max_climb < 0.0f) return "the climb must not be negative";
    if (ground == 0) return "no ground layers";
    if ((ground & obstacles) != 0) return "a layer is both ground and obstacle";
    return {};
}

grid_graph::grid_graph(const grid_settings& settings) : m_settings(settings) {
    const glm::vec3 size = settings.area.size();
    m_width = static_cast<int>(std::ceil(size.x / settings.cell_size));
    m_depth = static_cast<int>(std::ceil(size.z / settings.cell_size));
    const auto n = static_cast<std::size_t>(cell_count());
    m_height.assign(n, settings.area.min.y);
    m_open.assign(n, 0);
    m_links.assign(n, 0);
    m_area.assign(n, no_area);
}

glm::ivec2 grid_graph::neighbour_offset(int direction) { return offsets[direction]; }

glm::vec3 grid_graph::cell_center(int cell) const {
    const float cs = m_settings.cell_size;
    return {m_settings.area.min.x + (static_cast<float>(cell_x(cell)) + 0.5f) * cs, m_height[cell],
            m_settings.area.min.z + (static_cast<float>(cell_z(cell)) + 0.5f) * cs};
}

int grid_graph::cell_at(glm::vec3 point) const {
    const float fx = std::floor((point.x - m_settings.area.min.x) / m_settings.cell_size);
    const float fz = std::floor((point.z - m_settings.area.min.z) / m_settings.cell_size);
    // The negated form sends a NaN, for which these comparisons are false, to no_cell. It also has
    // to come before the casts, which are undefined for a float outside the range of int.
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(m_width) && fz < static_cast<float>(m_depth)))
        return no_cell;
    return cell_index(static_cast<int>(fx), static_cast<int>(fz));
}

int grid_graph::nearest_walkable(glm::vec3 point) const {
    if (!finite(point)) return no_cell;
    const float cs = m_settings.cell_size;
    const auto clamp_cell = [cs](float v, float origin, int count) {
        const float f = std::floor((v - origin) / cs);
        return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(count - 1)));
    };
    const int cx = clamp_cell(point.x, m_settings.area.min.x, m_width);
    const int cz = clamp_cell(point.z, m_settings.area.min.z, m_depth);
    int best = no_cell;
    float best_d2 = 0.0f;
    const auto consider = [&](int x, int z) {
        if (x < 0 || z < 0 || x >= m_width || z >= m_depth) return;
        const int c = cell_index(x, z);
        if (!walkable(c)) return;
        const glm::vec3 centre = cell_center(c);
        const float dx = centre.x - point.x, dz = centre.z - point.z;
        const float d2 = dx * dx + dz * dz;
        if (best == no_cell || d2 < best_d2) {
            best = c;
            best_d2 = d2;
        }
    };
    // Rings of growing size around the point's cell; a ring k cells out is at least k - 0.5
    // cells away from anything in the middle cell, so the search stops once that passes the best.
    const int rings = std::max(m_width, m_depth);
    // With cells of 1 and the point at the centre of a blocked cell, ring 1 may find a straight
    // neighbour at squared distance 1; at k = 2, near is 1.5 and 2.25 > 1 ends the search. With
    // nothing walkable, the rings go on over the whole grid.
    for (int k = 0; k <= rings; ++k) {
        if (best != no_cell) {
            const float near = (static_cast<float>(k) - 0.5f) * cs;
            if (near > 0.0f && near * near > best_d2) break;
        }
        if (k == 0) {
            consider(cx, cz);
            continue;
        }
        for (int i = -k; i <= k; ++i) {
            consider(cx + i, cz - k);
            consider(cx + i, cz + k);
        }
        for (int i = -k + 1; i <= k - 1; ++i) {
            consider(cx - k, cz + i);
            consider(cx + k, cz + i);
        }
    }
    return best;
}

void grid_graph::scan(physics_world& physics) {
    const cell_rect all{0, 0, m_width - 1, m_depth - 1};
    read_cells(physics, all, std::nullopt);
    link_cells(all);
    number_areas();
}

// The reach is 0 whenever walkable holds a value, false included, so a forced region is its bare
// box. With cells of 1, origin 0 and radius 0.5, a box from 2 to 4 is read again over columns 1 to
// 4 (centres 1.5 to 4.5), but forced over columns 2 to 3 (centres 2.5 and 3.5).
std::optional<grid_graph::cell_rect> grid_graph::cells_of(const graph_update_object& update) const {
    const bounds& region = update.area;
    if (!finite(region.min) || !finite(region.max)) return std::nullopt;
    // An obstacle reaches every cell whose capsule it can touch: grow the region by the radius.
    const float reach = update.walkable ? 0.0f : m_settings.agent_radius;
    const float cs = m_settings.cell_size;
    const glm::vec3 origin = m_settings.area.min;
    // Cells whose centres lie in [lo, hi] (the centre of column x is origin + (x + 0.5) * cs),
    // clamped as floats first so a far-away box never overflows an int.
    const auto first = [&](float lo, float o, int count) {
        return static_cast<int>(std::clamp(std::ceil((lo - o) / cs - 0.5f), 0.0f, static_cast<float>(count)));
    };
    // first can reach count and last can reach -1, each one step past the grid, so a box wholly to
    // one side gives a start above its end and is caught below.
    const auto last = [&](float hi, float o, int count) {
        return static_cast<int>(
            std::clamp(std::floor((hi - o) / cs - 0.5f), -1.0f, static_cast<float>(count - 1)));
    };
    const cell_rect rect{
        first(region.min.x - reach, origin.x, m_width), first(region.min.z - reach, origin.z, m_depth),
        last(region.max.x + reach, origin.x, m_width), last(region.max.z + reach, origin.z, m_depth)};
    if (rect.x0 > rect.x1 || rect.z0 > rect.z1) return std::nullopt;
    return rect;
}

void grid_graph::update(physics_world& physics, const std::vector<graph_update_object>& updates) {
    bool changed = false;
    for (const graph_update_object& u : updates) {
        const auto rect = cells_of(u);
        if (!rect) continue;
        read_cells(physics, *rect, u.walkable);
        // Links of the ring around the region depend on the cells inside it.
        link_cells({std::max(rect->x0 - 1, 0), std::max(rect->z0 - 1, 0), std::min(rect->x1 + 1, m_width - 1),
                    std::min(rect->z1 + 1, m_depth - 1)});
        changed = true;
    }
    if (changed) number_areas();  // once for the lot: it walks the whole grid
}

void grid_graph::read_cells(physics_world& physics, cell_rect rect, std::optional<bool> walkable) {
    const grid_settings& s = m_settings;
    const float drop = s.area.max.y - s.area.min.y;
    // How far the sphere rises to cover the rest of the capsule. For height 2 and radius 0.5 this
    // is 0.95: the centre goes from 0.55 to 1.5 above the ground and the top ends at 2. When the
    // height is twice the radius it is negative, and the overlap test alone decides.
    const float sweep = s.agent_height - 2.0f * s.agent_radius - ground_clearance;
    for (int z = rect.z0; z <= rect.z1; ++z) {
        for (int x = rect.x0; x <= rect.x1; ++x) {
            const int c = cell_index(x, z);
            glm::vec3 top = cell_center(c);
            top.y = s.area.max.y;
            const auto ground = physics.raycast(top, {0, -1, 0}, drop, s.ground, trigger_query::ignore);
            m_height[c] = ground ? ground->point.y : s.area.min.y;
            bool open = ground.has_value();
            // This asks whether a value is set, not which one. Forcing can open or block a cell
            // that has ground, but cannot open one without it; the height has been read again
            // either way.
            if (open && walkable) {
                open = *walkable;
            } else if (open && s.obstacles != 0) {
                const glm::vec3 foot{top.x, m_height[c] + s.agent_radius + ground_clearance, top.z};
                open = !physics.check_sphere(foot, s.agent_radius, s.obstacles, trigger_query::ignore) &&
                       !(sweep > 0.0f && physics.sphere_cast(foot, s.agent_radius, {0, 1, 0}, sweep,
                                                             s.obstacles, trigger_query::ignore));
            }
            m_open[c] = open ? 1 : 0;
        }
    }
    // Rises once per rectangle, even if no cell came out different. path_finder compares it to
    // decide whether a search cut off by the budget must begin again.
    ++m_version;
}

bool grid_graph::straight_link(int cell, int direction) const {
    const glm::ivec2 o = offsets[direction];
    const int x = cell_x(cell) + o.x, z = cell_z(cell) + o.y;
    // cell_index does not check its range: in a grid 10 wide, x = 10 with z = 0 would give index
    // 10, which is cell (0, 1) at the far side.
    if (x < 0 || z < 0 || x >= m_width || z >= m_depth) return false;
    const int n = cell_index(x, z);
    return m_open[cell] && m_open[n] && std::abs(m_height[cell] - m_height[n]) <= m_settings.max_climb;
}

void grid_graph::link_cells(cell_rect rect) {
    for (int z = rect.z0; z <= rect.z1; ++z) {
        for (int x = rect.x0; x <= rect.x1; ++x) {
            const int c = cell_index(x, z);
            std::uint8_t bits = 0;
            for (int d = 0; d < 4; ++d)
                if (straight_link(c, d)) bits |= static_cast<std::uint8_t>(1u << d);
            // A diagonal needs all four straight links around its square: direction 4 from (3, 3)
            // needs links to (4, 3) and (3, 4), and from both of those to (4, 4). The cell's own
            // two bits are tested first because they also prove that the side cells lie inside the
            // grid.
            for (int d = 4; d < direction_count; ++d) {
                const auto [a, b] = diagonal_sides[d - 4];
                if (!(bits & (1u << a)) || !(bits & (1u << b))) continue;
                const glm::ivec2 oa = offsets[a], ob = offsets[b];
                const int side_a = cell_index(x + oa.x, z + oa.y);
                const int side_b = cell_index(x + ob.x, z + ob.y);
                if (straight_link(side_a, b) && straight_link(side_b, a))
                    bits |= static_cast<std::uint8_t>(1u << d);
            }
            m_links[c] = bits;
        }
    }
}

// The whole grid is numbered afresh because one changed cell can split an area or join two. A cell
// gets its number when it is pushed, so it enters the stack at most once. An open cell without
// links still forms an area of its own.
void grid_graph::number_areas() {
    std::fill(m_area.begin(), m_area.end(), no_area);
    std::vector<int> stack;
    std::uint32_t next = 1;
    for (int start = 0; start < cell_count(); ++start) {
        if (!m_open[start] || m_area[start] != no_area) continue;
        m_area[start] = next;
        stack.push_back(start);
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            for (int d = 0; d < 4; ++d) {  // diagonals only join cells the straight links join too
                if (!(m_links[c] & (1u << d))) continue;
                const int n = cell_index(cell_x(c) + offsets[d].x, cell_z(c) + offsets[d].y);
                if (m_area[n] != no_area) continue;
                m_area[n] = next;
                stack.push_back(n);
            }
        }
        ++next;
    }
}

}  // namespace engine

#include "engine/physics/solid_grid.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

solid_grid::span solid_grid::span_of(const btDbvtVolume& box) {
    // Clamped, so that a box reaching far out (or a query's) still names cells.
    auto cell = [](btScalar v) { return static_cast<int>(std::clamp(std::floor(v / cell_size), -1e6f, 1e6f)); };
    const span s{cell(box.Mins().x()), cell(box.Mins().z()), cell(box.Maxs().x()), cell(box.Maxs().z()), false};
    if (s.x1 - s.x0 >= widest_in_cells || s.z1 - s.z0 >= widest_in_cells) return {0, 0, 0, 0, true};
    return s;
}

std::uint64_t solid_grid::key(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

template <class Visit>
void solid_grid::each_list(const span& s, Visit&& visit) {
    if (s.wide) {
        visit(m_wide);
        return;
    }
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z) visit(m_cells[key(x, z)]);
}

void solid_grid::add_entries(const span& s, const entry& e) {
    each_list(s, [&](std::vector<entry>& list) { list.push_back(e); });
}

void solid_grid::drop_entries(const span& s, const btCollisionObject& o) {
    auto drop = [&](std::vector<entry>& list) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const entry& e) { return e.object == &o; });
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (s.wide) {
        drop(m_wide);
        return;
    }
    // Cells left empty go, so that a unit walking a long way leaves no trail behind.
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z)
            if (const auto cell = m_cells.find(key(x, z)); cell != m_cells.end()) {
                drop(cell->second);
                if (cell->second.empty()) m_cells.erase(cell);
            }
}

void solid_grid::place(btCollisionObject& o, std::uint64_t serial, const btDbvtVolume& box) {
    const span now = span_of(box);
    const entry e{box, &o, serial};
    const auto [it, added] = m_spans.try_emplace(&o, now);
    if (!added) {
        if (it->second == now) {
            // Still in the same cells: only the box moves.
            each_list(now, [&](std::vector<entry>& list) {
                for (entry& held : list)
                    if (held.object == &o) held = e;
            });
            return;
        }
        drop_entries(it->second, o);
        it->second = now;
    }
    add_entries(now, e);
}

void solid_grid::remove(const btCollisionObject& o) {
    const auto it = m_spans.find(&o);
    if (it == m_spans.end()) return;
    drop_entries(it->second, o);
    m_spans.erase(it);
}

void solid_grid::query(const btDbvtVolume& box, std::vector<const entry*>& out) const {
    out.clear();
    auto take = [&](const std::vector<entry>& list) {
        for (const entry& e : list)
            if (Intersect(e.box, box)) out.push_back(&e);
    };
    take(m_wide);
    const span s = span_of(box);
    if (s.wide) {
        for (const auto& [k, list] : m_cells) take(list);
    } else {
        for (int x = s.x0; x <= s.x1; ++x)
            for (int z = s.z0; z <= s.z1; ++z)
                if (const auto cell = m_cells.find(key(x, z)); cell != m_cells.end()) take(cell->second);
    }
    // A box over several cells is listed in each.
    std::sort(out.begin(), out.end(), [](const entry* a, const entry* b) { return a->serial < b->serial; });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const entry* a, const entry* b) { return a->object == b->object; }),
              out.end());
}

}  // namespace engine::detail

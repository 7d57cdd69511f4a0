/*
 * Finds the held objects whose boxes meet a given box, using square cells over x and z. Entries
 * sit densely in m_held; the cells, a hash table with linear probing, and the list of wide boxes
 * refer to them by index, and each object carries its own index in user index 3. place and remove
 * must keep these three in step. query gathers candidates from the cells, tests their real boxes
 * and sorts the result.
 */
#include "engine/physics/solid_grid.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr std::size_t least_table = 64;

// Filling the hole with the last element changes the list's order, which is harmless because query
// sorts its result.
void drop_index(std::vector<std::uint32_t>& list, std::uint32_t index) {
    if (const auto it = std::find(list.begin(), list.end(), index); it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

}  // namespace

solid_grid::span solid_grid::span_of(const btDbvtVolume& box) {
    // Clamped, so that a box reaching far out (or a query's) still names cells.
    auto cell = [](btScalar v) {
        // floor, not a plain cast, puts -0.5 of a cell in cell -1 instead of 0; the clamp comes
        // first because the result must fit an int.
        return static_cast<int>(std::clamp(std::floor(v / cell_size), -1e6f, 1e6f));
    };
    const span s{cell(box.Mins().x()), cell(box.Mins().z()), cell(box.Maxs().x()), cell(box.Maxs().z()),
                 false};
    // All wide spans carry the same zeros, so a wide box that moves and stays wide counts as
    // unchanged in place.
    if (s.x1 - s.x0 >= widest_in_cells || s.z1 - s.z0 >= widest_in_cells) return {0, 0, 0, 0, true};
    return s;
}

std::uint64_t solid_grid::key(int x, int z) {
    // Going through 32 bits unsigned keeps a negative z out of x's half: (1, -1) gives
    // 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

std::size_t solid_grid::slot_of(std::uint64_t k) const {
    // The product's low 32 bits depend on z alone, so the high ones are used. The mask needs a
    // table size that is a power of two.
    return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ull) >> 32) & (m_cells.size() - 1);
}

const solid_grid::cell* solid_grid::find(std::uint64_t k) const {
    if (m_cells.empty()) return nullptr;
    // Ends because find_or_add keeps at least half of the slots unused.
    for (std::size_t i = slot_of(k);; i = (i + 1) & (m_cells.size() - 1)) {
        const cell& c = m_cells[i];
        if (!c.used) return nullptr;
        if (c.key == k) return &c;
    }
}

solid_grid::cell& solid_grid::find_or_add(std::uint64_t k) {
    if (const cell* c = find(k)) return const_cast<cell&>(*c);
    // Grows before passing half full: a 33rd cell in 64 slots makes 128. Slots depend on the table
    // size, so every used cell is placed anew, and references to cells taken earlier no longer
    // hold.
    if ((m_used + 1) * 2 > m_cells.size()) {
        std::vector<cell> old = std::move(m_cells);
        m_cells = std::vector<cell>(std::max(least_table, old.size() * 2));
        for (cell& c : old)
            if (c.used) {
                std::size_t i = slot_of(c.key);
                while (m_cells[i].used) i = (i + 1) & (m_cells.size() - 1);
                m_cells[i] = std::move(c);
            }
    }
    std::size_t i = slot_of(k);
    while (m_cells[i].used) i = (i + 1) & (m_cells.size() - 1);
    m_cells[i].used = true;
    m_cells[i].key = k;
    ++m_used;
    return m_cells[i];
}

void solid_grid::erase(std::size_t slot) {
    // Later cells of the same run move back into the gap, so that no probe stops short.
    const std::size_t mask = m_cells.size() - 1;
    m_cells[slot] = cell{};
    --m_used;
    std::size_t gap = slot;
    for (std::size_t j = (gap + 1) & mask; m_cells[j].used; j = (j + 1) & mask) {
        const std::size_t home = slot_of(m_cells[j].key);
        // A cell stays if its home lies after the gap and up to j, counted around the table's end.
        // With gap 5 and j 7, home 6 stays but home 5 moves, as its probe would stop at the gap.
        const bool stays = gap <= j ? (gap < home && home <= j) : (gap < home || home <= j);
        if (stays) continue;
        m_cells[gap] = std::move(m_cells[j]);
        m_cells[j] = cell{};
        gap = j;
    }
}

void solid_grid::add_to_cells(const span& s, std::uint32_t index) {
    if (s.wide) {
        m_wide.push_back(index);
        return;
    }
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z) find_or_add(key(x, z)).entries.push_back(index);
}

void solid_grid::drop_from_cells(const span& s, std::uint32_t index) {
    if (s.wide) {
        drop_index(m_wide, index);
        return;
    }
    // Cells left empty go, so that a unit walking a long way leaves no trail behind.
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z)
            if (const cell* found = find(key(x, z))) {
                cell& c = const_cast<cell&>(*found);
                drop_index(c.entries, index);
                // Must come last: erase may move another cell into the slot c refers to. The next
                // key is looked up afresh for the same reason.
                if (c.entries.empty()) erase(static_cast<std::size_t>(&c - m_cells.data()));
            }
}

void solid_grid::renumber_in_cells(const span& s, std::uint32_t from, std::uint32_t to) {
    auto renumber = [&](std::vector<std::uint32_t>& list) {
        std::replace(list.begin(), list.end(), from, to);
    };
    if (s.wide) {
        renumber(m_wide);
        return;
    }
    for (int x = s.x0; x <= s.x1; ++x)
        for (int z = s.z0; z <= s.z1; ++z)
            if (const cell* c = find(key(x, z))) renumber(const_cast<cell&>(*c).entries);
}

void solid_grid::place(btCollisionObject& o, std::uint64_t serial, const btDbvtVolume& box,
                       const obstacle& shape) {
    const span now = span_of(box);
    const int at = o.getUserIndex3();
    // The stored index counts only if that entry names this very object; otherwise the object is
    // added as new.
    if (at >= 0 && static_cast<std::size_t>(at) < m_held.size() &&
        m_held[static_cast<std::size_t>(at)].e.object == &o) {
        held& h = m_held[static_cast<std::size_t>(at)];
        h.e.box = box;
        h.e.serial = serial;
        h.e.shape = shape;
        // Movement within the same cells costs only the refreshed entry. Otherwise the old span
        // must be used for dropping before it is overwritten.
        if (h.cells == now) return;
        drop_from_cells(h.cells, static_cast<std::uint32_t>(at));
        h.cells = now;
        add_to_cells(now, static_cast<std::uint32_t>(at));
        return;
    }
    const auto index = static_cast<std::uint32_t>(m_held.size());
    m_held.push_back({0, now, {box, &o, o.getUserPointer(), serial, shape}});
    o.setUserIndex3(static_cast<int>(index));
    add_to_cells(now, index);
}

void solid_grid::remove(btCollisionObject& o) {
    const int at = o.getUserIndex3();
    if (at < 0 || static_cast<std::size_t>(at) >= m_held.size() ||
        m_held[static_cast<std::size_t>(at)].e.object != &o)
        return;
    const auto index = static_cast<std::uint32_t>(at);
    drop_from_cells(m_held[index].cells, index);
    const auto last = static_cast<std::uint32_t>(m_held.size() - 1);
    // With five entries, removing index 1 moves entry 4 there: its cells and its object must both
    // change from 4 to 1.
    if (index != last) {
        // The last entry fills the hole: its cells learn its new place.
        renumber_in_cells(m_held[last].cells, last, index);
        m_held[index] = m_held[last];
        m_held[index].e.object->setUserIndex3(static_cast<int>(index));
    }
    m_held.pop_back();
    o.setUserIndex3(-1);
}

// The pointers lead into m_held and hold only until the next place or remove. Though const, a
// query writes the seen marks, so two must not overlap on one grid.
void solid_grid::query(const btDbvtVolume& box, std::vector<const entry*>& out) const {
    out.clear();
    // When the counter wraps to 0, old marks could match again, so all are cleared and counting
    // restarts at 1, leaving 0 for entries not yet seen.
    if (++m_query == 0) {
        for (const held& h : m_held) h.seen = 0;
        m_query = 1;
    }
    // A box over several cells is listed in each: it is taken once.
    auto take = [&](std::uint32_t index) {
        const held& h = m_held[index];
        if (h.seen == m_query) return;
        h.seen = m_query;
        // Sharing a cell is only a hint, and cells ignore height, so the boxes themselves decide.
        if (Intersect(h.e.box, box)) out.push_back(&h.e);
    };
    for (const std::uint32_t index : m_wide) take(index);
    const span s = span_of(box);
    if (s.wide) {
        // For a wide query, going through all entries replaces walking a huge range of cells; wide
        // ones already taken are skipped by their mark.
        for (std::uint32_t index = 0; index < m_held.size(); ++index) take(index);
    } else {
        for (int x = s.x0; x <= s.x1; ++x)
            for (int z = s.z0; z <= s.z1; ++z)
                if (const cell* c = find(key(x, z)))
                    for (const std::uint32_t index : c->entries) take(index);
    }
    // Makes the order follow the serials, not the cell walk or the reshuffling done by remove.
    std::sort(out.begin(), out.end(), [](const entry* a, const entry* b) { return a->serial < b->serial; });
}

}  // namespace engine::detail

/*
 * Files units into square cells by their x and z, and answers a neighbour query by collecting the
 * cells around a point. Transform notifications only mark entries as dirty; the refiling waits for
 * the next query, so several moves between queries cost one update. A query first rebuilds if the
 * list differs from the stored one, then refreshes every entry on a new frame or just the dirty
 * ones, and only then reads the cells. The push search at the end runs on such a query and narrows
 * the candidates down to one unit.
 */
#include "game/units/ai/unit_crowd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <unordered_set>

#include "engine/core/world.h"
#include "game/data/enums.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"

namespace game {

namespace {

constexpr float cell_size = 1.0f;
// Beyond this the cell numbers would not fit; such units make every query walk the list.
constexpr float grid_extent = 1.0e6f;
constexpr float overlap_dis = 0.1f;

bool placeable(float v) { return std::isfinite(v) && std::abs(v) < grid_extent; }

// Rounding goes down, not toward zero: -0.5 falls in cell -1 and 0.5 in cell 0. Truncation would
// put both in cell 0 and make it twice as wide.
std::int32_t cell_of(float v) { return static_cast<std::int32_t>(std::floor(v / cell_size)); }

std::uint64_t cell_key(std::int32_t x, std::int32_t z) {
    // Each number passes through an unsigned 32-bit type first, otherwise a negative z would
    // sign-extend over the x half. Cell (1, -1) becomes 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

// Asked a few hundred times a frame, so the list is compared as bytes.
static_assert(std::has_unique_object_representations_v<engine::weak<unit_ex>>);
// Order matters as well as content, since entries are keyed by list index. The empty case is split
// off because data() may then be null, which memcmp must not be given.
bool same_list(const std::vector<engine::weak<unit_ex>>& a, const std::vector<engine::weak<unit_ex>>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
}

}  // namespace

// The transforms hold a pointer to this object, so it must be taken back before the object goes.
unit_crowd::~unit_crowd() { stop_listening(); }

void unit_crowd::stop_listening() {
    for (entry& e : m_entries)
        if (engine::object* o = e.owner.get()) o->get_transform().set_listener(nullptr, 0);
}

void unit_crowd::transform_changed(std::uint32_t key) {
    // The key is the list index handed out in rebuild. The flag keeps an index from being queued
    // twice, however often its unit moves before the next query.
    if (key >= m_entries.size() || m_entries[key].dirty) return;
    m_entries[key].dirty = true;
    m_dirty.push_back(key);
}

void unit_crowd::rebuild(const std::vector<engine::weak<unit_ex>>& list) {
    // This must come before the entries are replaced, because they hold the only handles to the
    // objects being listened to.
    stop_listening();
    m_list = list;
    m_entries.assign(list.size(), entry{});
    m_cells.clear();
    m_dirty.clear();
    m_unplaced = 0;
    m_max_radius = 0.0f;
    std::unordered_set<std::uint64_t> seen;
    m_listed_twice = false;
    for (std::uint32_t i = 0; i < list.size(); ++i) {
        entry& e = m_entries[i];
        e.unit = list[i];
        unit_ex* u = e.unit.get();
        if (!u) continue;
        e.owner = &u->owner();
        const std::uint64_t id =
            (static_cast<std::uint64_t>(u->handle_index()) << 32) | u->handle_generation();
        // Index and generation together identify a unit. A repeat makes near fall back to the
        // whole list.
        if (!seen.insert(id).second) m_listed_twice = true;
        u->get_transform().set_listener(this, i);
        update(i);
    }
}

void unit_crowd::unfile(entry& e, std::uint32_t index) {
    if (e.placed) {
        std::vector<std::uint32_t>& in_cell = m_cells[e.cell];
        const auto it = std::find(in_cell.begin(), in_cell.end(), index);
        // Swapping with the last element makes removal cheap but scrambles the order within the
        // cell; near sorts the indices afterwards.
        if (it != in_cell.end()) {
            *it = in_cell.back();
            in_cell.pop_back();
        }
        // Erasing the cell ends the life of in_cell, so nothing may use the reference after this.
        // Dropping empty cells keeps the map from growing with every place once visited.
        if (in_cell.empty()) m_cells.erase(e.cell);
        e.placed = false;
    }
    if (e.unplaced) --m_unplaced;
    e.unplaced = false;
}

void unit_crowd::update(std::uint32_t index) {
    entry& e = m_entries[index];
    e.dirty = false;
    const unit_ex* u = e.unit.get();
    if (!u) {
        unfile(e, index);
        return;
    }
    const glm::vec3 p = u->position();
    if (!placeable(p.x) || !placeable(p.z) || !std::isfinite(p.y) || !std::isfinite(u->m_radius)) {
        // Unfiling first takes back an earlier count for this entry, so a unit that stays
        // unplaceable is counted once and not on every update.
        unfile(e, index);
        e.unplaced = true;
        ++m_unplaced;
        return;
    }
    // Within a frame this maximum only grows. A radius that has shrunk just widens the search
    // until the next frame's reset.
    m_max_radius = std::max(m_max_radius, u->m_radius);
    const std::uint64_t key = cell_key(cell_of(p.x), cell_of(p.z));
    if (e.placed && e.cell == key) return;
    unfile(e, index);
    e.cell = key;
    e.placed = true;
    m_cells[key].push_back(index);
}

void unit_crowd::all_live(const std::vector<engine::weak<unit_ex>>& list) {
    for (const auto& w : list)
        if (unit_ex* u = w.get()) m_found.push_back(u);
}

const std::vector<unit_ex*>& unit_crowd::near(const std::vector<engine::weak<unit_ex>>& list,
                                              glm::vec3 centre, float reach) {
    m_found.clear();
    if (!same_list(list, m_list)) rebuild(list);
    const std::int64_t frame = m_world.time().frame_count;
    if (frame != m_frame) {
        // Radii are no transform's business: they are read again once a frame.
        m_frame = frame;
        m_max_radius = 0.0f;
        m_dirty.clear();
        for (std::uint32_t i = 0; i < m_entries.size(); ++i) update(i);
    }
    for (std::size_t i = 0; i < m_dirty.size(); ++i) update(m_dirty[i]);
    m_dirty.clear();

    // Reach is measured to a unit's surface but cells hold centres, so the largest radius is
    // added. With reach 0.6, largest radius 0.5 and centre x 2.3, the span is about 1.101 and the
    // search covers x cells 1 to 3.
    const float r = reach + m_max_radius;
    if (m_unplaced > 0 || m_listed_twice || !placeable(centre.x) || !placeable(centre.z) ||
        !std::isfinite(centre.y) || !std::isfinite(r)) {
        all_live(list);
        return m_found;
    }
    // Room for rounding in the caller's own sums.
    const float margin = 1.0e-3f + 1.0e-5f * (std::abs(centre.x) + std::abs(centre.z) + std::abs(r));
    // A negative sum is raised to zero, so at least the centre's own cell is searched.
    const float span = std::max(r, 0.0f) + margin;
    const std::int32_t x0 = cell_of(centre.x - span), x1 = cell_of(centre.x + span);
    const std::int32_t z0 = cell_of(centre.z - span), z1 = cell_of(centre.z + span);
    m_found_index.clear();
    for (std::int32_t x = x0; x <= x1; ++x)
        for (std::int32_t z = z0; z <= z1; ++z) {
            const auto it = m_cells.find(cell_key(x, z));
            if (it != m_cells.end())
                m_found_index.insert(m_found_index.end(), it->second.begin(), it->second.end());
        }
    // Entry indices are list positions, so sorting restores list order, on which the tie rule in
    // unit_to_push_from depends.
    std::sort(m_found_index.begin(), m_found_index.end());
    for (const std::uint32_t i : m_found_index)
        if (unit_ex* u = m_entries[i].unit.get()) m_found.push_back(u);
    return m_found;
}

const unit_ex* unit_to_push_from(const unit_ex& u, const std::vector<engine::weak<unit_ex>>& list) {
    const unit_ex* best = nullptr;
    float best_dis = overlap_dis;
    // The query allows for the other unit's radius only, so this unit's own radius is added to the
    // reach: a radius of 0.5 asks for 0.6.
    for (const unit_ex* other :
         u.get_world().service<unit_crowd>().near(list, u.position(), u.m_radius + overlap_dis)) {
        // The unit itself would win as often as it is listed last, leaving no push at all.
        if (other == &u) continue;
        const float d = u.unit_dis(other);
        // A distance equal to the best so far still passes, which admits a unit at exactly 0.1 and
        // lets a later one replace an earlier one at the same distance.
        if (d > best_dis || d <= 0.0f || other->is_die()) continue;
        if (other->m_data && other->m_data->m_t_unit) {
            const auto type = static_cast<e_unit_type>(other->m_data->m_t_unit->m_type);
            if (type == e_unit_type::trap || type == e_unit_type::container) continue;
        }
        best_dis = d;
        best = other;
    }
    return best;
}

}  // namespace game

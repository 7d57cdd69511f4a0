#pragma once
// A unit list laid out in a grid of the units' positions, so that a unit's neighbours are found
// without walking the whole list. It stays right through every move, teleport and reparent within
// a frame (the units' transforms tell it), through any change to the list, and through deaths
// and destroys (read when asked). Radii are read on each move and once a frame.
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {
class object;
class world;
}  // namespace engine

namespace game {

class unit_ex;

class unit_crowd final : public engine::transform_listener {
public:
    explicit unit_crowd(engine::world& w) : m_world(w) {}
    ~unit_crowd();
    unit_crowd(const unit_crowd&) = delete;
    unit_crowd& operator=(const unit_crowd&) = delete;

    // The live units of `list`, in list order, that may lie within `reach` of `centre` measured
    // to their surface (distance less m_radius): every one that does, and perhaps a few more, so
    // the caller tests each. Where the grid cannot tell (a position or radius not finite or far
    // out, a unit listed twice) it is every live unit of the list. Valid until the next call.
    const std::vector<unit_ex*>& near(const std::vector<engine::weak<unit_ex>>& list, glm::vec3 centre,
                                      float reach);

    void transform_changed(std::uint32_t key) override;

private:
    struct entry {
        engine::weak<unit_ex> unit;
        engine::weak<engine::object> owner;  // to stop listening once the unit part is gone
        std::uint64_t cell = 0;
        bool placed = false;    // in m_cells under `cell`
        bool unplaced = false;  // live, but where no cell can hold it
        bool dirty = false;     // in m_dirty
    };

    void rebuild(const std::vector<engine::weak<unit_ex>>& list);
    void stop_listening();
    // Reads the entry's unit again and files it under its cell.
    void update(std::uint32_t index);
    void unfile(entry& e, std::uint32_t index);
    void all_live(const std::vector<engine::weak<unit_ex>>& list);

    engine::world& m_world;
    std::vector<engine::weak<unit_ex>> m_list;  // the list the entries were made from
    std::vector<entry> m_entries;               // by list index
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_cells;
    std::vector<std::uint32_t> m_dirty;
    std::int64_t m_frame = -1;  // the frame whose radii are read
    float m_max_radius = 0.0f;
    int m_unplaced = 0;
    bool m_listed_twice = false;
    std::vector<std::uint32_t> m_found_index;
    std::vector<unit_ex*> m_found;
};

// The unit `u` is pushed away from: among the live listed units other than `u` that are not
// dead, traps or containers, the one at the smallest unit distance up to 0.1 m (overlapping
// units count 0.1 m), the last in list order where several share it; null when none.
const unit_ex* unit_to_push_from(const unit_ex& u, const std::vector<engine::weak<unit_ex>>& list);

}  // namespace game

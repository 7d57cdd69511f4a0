#pragma once
// The solid colliders' own boxes by where they stand: a grid of square cells over the ground
// plane (x and z), each listing the boxes that reach into it, and one list of the boxes too
// wide for a few cells (floors, walls). A crowd's moves ask it for their neighbours in place
// of a walk through Bullet's tree, whose leaves are grown by a margin and, in a crowd, overlap
// one another all the way up. The boxes sit in one array and the cells in one table, so that
// a query reads a few lines beside each other. Shared by the physics sources only.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cstdint>
#include <vector>

#include "engine/physics/narrow_phase.h"

namespace engine::detail {

class solid_grid {
public:
    struct entry {
        btDbvtVolume box;
        btCollisionObject* object;
        const void* user;      // the object's user pointer
        std::uint64_t serial;  // the order queries answer in
        obstacle shape;        // as the box, as of the last place()
    };
    static constexpr float cell_size = 1.0f;
    static constexpr int widest_in_cells = 8;  // per side; wider boxes go in the wide list

    // Puts an object's box in, or moves it there. The grid keeps the object's place in its
    // array in the object's third user index.
    void place(btCollisionObject& o, std::uint64_t serial, const btDbvtVolume& box, const obstacle& shape);
    void remove(btCollisionObject& o);
    // Every entry whose box meets `box`, each once, by serial. The pointers hold until the
    // grid next changes.
    void query(const btDbvtVolume& box, std::vector<const entry*>& out) const;

private:
    struct span {
        int x0, z0, x1, z1;
        bool wide;
        bool operator==(const span&) const = default;
    };
    // What a query tests of every entry it passes comes first, side by side.
    struct held {
        mutable std::uint32_t seen;  // the last query that took it
        span cells;
        entry e;
    };
    // A cell of the table, by open addressing: its key, and the entries reaching into it.
    struct cell {
        std::uint64_t key = 0;
        bool used = false;
        std::vector<std::uint32_t> entries;
    };
    static span span_of(const btDbvtVolume& box);
    static std::uint64_t key(int x, int z);
    std::size_t slot_of(std::uint64_t k) const;
    const cell* find(std::uint64_t k) const;
    cell& find_or_add(std::uint64_t k);
    void erase(std::size_t slot);
    void add_to_cells(const span& s, std::uint32_t index);
    void drop_from_cells(const span& s, std::uint32_t index);
    void renumber_in_cells(const span& s, std::uint32_t from, std::uint32_t to);

    std::vector<held> m_held;
    std::vector<cell> m_cells;  // a power of two long, at most half used
    std::size_t m_used = 0;
    std::vector<std::uint32_t> m_wide;
    mutable std::uint32_t m_query = 0;
};

}  // namespace engine::detail

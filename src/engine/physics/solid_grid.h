#pragma once
// The solid colliders' own boxes by where they stand: a grid of square cells over the ground
// plane (x and z), each listing the boxes that reach into it, and one list of the boxes too
// wide for a few cells (floors, walls). A crowd's moves ask it for their neighbours in place
// of a walk through Bullet's tree, whose leaves are grown by a margin and, in a crowd, overlap
// one another all the way up: a few short lists side by side instead. Shared by the physics
// sources only.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class btCollisionObject;

namespace engine::detail {

class solid_grid {
public:
    struct entry {
        btDbvtVolume box;
        btCollisionObject* object;
        std::uint64_t serial;  // the order queries answer in
    };
    static constexpr float cell_size = 1.0f;
    static constexpr int widest_in_cells = 8;  // per side; wider boxes go in the wide list

    // Puts an object's box in, or moves it there.
    void place(btCollisionObject& o, std::uint64_t serial, const btDbvtVolume& box);
    void remove(const btCollisionObject& o);
    // Every entry whose box meets `box`, each once, by serial. The pointers hold until the
    // grid next changes.
    void query(const btDbvtVolume& box, std::vector<const entry*>& out) const;

private:
    struct span {
        int x0, z0, x1, z1;
        bool wide;
        bool operator==(const span&) const = default;
    };
    static span span_of(const btDbvtVolume& box);
    static std::uint64_t key(int x, int z);
    template <class Visit>
    void each_list(const span& s, Visit&& visit);
    void add_entries(const span& s, const entry& e);
    void drop_entries(const span& s, const btCollisionObject& o);

    std::unordered_map<const btCollisionObject*, span> m_spans;
    std::unordered_map<std::uint64_t, std::vector<entry>> m_cells;
    std::vector<entry> m_wide;
};

}  // namespace engine::detail

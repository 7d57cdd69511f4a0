#pragma once
// Shared by the physics sources only: the Bullet objects behind physics_world and the sweep
// used by character controllers and rigid bodies.
#include <btBulletCollisionCommon.h>

#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

inline btVector3 to_bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

inline collider* collider_of(const btCollisionObject* o) {
    return o ? static_cast<collider*>(o->getUserPointer()) : nullptr;
}

// Which colliders a query or a move may meet.
struct collider_filter {
    layer_mask mask = all_layers;
    bool triggers = true;
    const object* exclude_hierarchy = nullptr;  // this object and everything below it
    bool accepts(const collider& c) const;
};

struct sweep_hit {
    collider* hit_collider = nullptr;
    float fraction = 1.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

struct physics_world::impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld collision_world{&dispatcher, &broadphase, &configuration};

    std::vector<collider*> colliders;  // registration order
    std::vector<rigid_body*> bodies;
    struct touching_pair {
        std::uint64_t first_serial, second_serial;
        weak<collider> first, second;
    };
    std::vector<touching_pair> touching;  // sorted by serials
    std::uint64_t next_serial = 1;
    std::int64_t synced_frame = -1;
    bool dirty = true;

    void add(collider& c);
    void remove(collider& c);
    void sync(collider& c);
    // Nearest hit of a convex shape moved by motion, skipping surfaces it moves away from
    // (so a shape that starts touching something can leave it).
    std::optional<sweep_hit> sweep(const btConvexShape& shape, const btTransform& from, glm::vec3 motion,
                                   const collider_filter& filter);
    // Colliders touching a collision object placed in the world (it need not be added).
    std::vector<collider*> touching_colliders(btCollisionObject& probe, const collider_filter& filter);
};

}  // namespace engine

#pragma once
// Shared by the physics sources only: the Bullet objects behind physics_world and the sweep
// used by character controllers and rigid bodies.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/solid_grid.h"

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
    bool operator==(const collider_filter&) const = default;
};

struct sweep_hit {
    collider* hit_collider = nullptr;
    float fraction = 1.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// The trees keep no pairs of their own: trigger pairs come from one box query per trigger
// per step, and nothing else needs pairs.
struct no_pairs : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct physics_world::impl {
    impl();
    no_pairs pair_filter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    // Solid colliders and triggers live in two trees, so that moves and the queries that skip
    // triggers never walk past them (a crowd's finder spheres would cover everything).
    btDbvtBroadphase broadphase;
    btCollisionWorld collision_world{&dispatcher, &broadphase, &configuration};
    btDbvtBroadphase trigger_broadphase;
    btCollisionWorld trigger_world{&dispatcher, &trigger_broadphase, &configuration};
    // The solid colliders again, by place: where moves and sweeps find their neighbours.
    detail::solid_grid solids;
    btCollisionWorld& world_of(const collider& c) { return c.is_trigger() ? trigger_world : collision_world; }
    // Runs a query in each world whose colliders the filter may accept.
    template <class Query>
    void for_worlds(const collider_filter& filter, Query&& query) {
        query(collision_world);
        if (filter.triggers) query(trigger_world);
    }

    std::vector<collider*> colliders;  // registration order
    std::vector<rigid_body*> bodies;
    // Touching pairs by the registration serials of their colliders: (trigger, other).
    using serial_pair = std::pair<std::uint64_t, std::uint64_t>;
    std::vector<serial_pair> touching;            // sorted
    std::vector<serial_pair> now, left, entered, staying;  // buffers of the trigger step
    std::vector<const btBroadphaseProxy*> near_trigger;
    // Objects that hold an enabled rigid body or character controller, sorted; a collider
    // on one of them or below moves (read once per step, through moving()).
    std::vector<const object*> movers;
    std::uint64_t step_count = 0;
    std::uint64_t next_serial = 1;
    std::uint64_t next_body_stamp = 1;
    // A new shape, a new proxy in a tree or a first placement: a state never seen before.
    void body_renewed(collider& c);
    // The body moves from one placement to another.
    void body_moved(collider& c, const btTransform& from, const btTransform& to);
    std::int64_t synced_frame = -1;
    bool dirty = true;

    void add(collider& c);
    void remove(collider& c);
    void sync(collider& c);
    // A collider's body into its world and the grid, or out of both; boxed() tells the grid
    // the box its world gave the body.
    void enter_world(collider& c);
    void leave_world(collider& c);
    void boxed(collider& c);
    // Moves a collider to the world of triggers or out of it.
    void change_trigger(collider& c, bool trigger);
    bool moving(collider& c);
    // The registered collider with a serial, or null once it left the collision world.
    collider* registered(std::uint64_t serial) const;
    // Reports trigger enter and exit of the pairs that started or stopped touching, then stay
    // of every pair touching.
    void step_triggers(const world& w);
    // Nearest hit of a convex shape moved by motion, skipping surfaces it moves away from
    // (so a shape that starts touching something can leave it).
    std::optional<sweep_hit> sweep(const btConvexShape& shape, const btTransform& from, glm::vec3 motion,
                                   const collider_filter& filter);
    // The solid colliders around one move asked for once for its several sweeps: while a
    // gathered box is held, a sweep with the same filter lying inside it takes the leaves that
    // the filter accepts and its own box meets, in serial order, which is what it would find
    // by asking itself. Nothing may enter, leave, move or change meanwhile. The leaves are the
    // grid's entries, their boxes and shapes side by side in one array.
    struct gathered_leaves {
        bool held = false;
        bool walked = false;  // a sweep since the gather looked further itself
        collider_filter filter;
        btDbvtVolume box;
        std::vector<const detail::solid_grid::entry*> leaves;
    };
    gathered_leaves gathered;
    // Everything of a gathered leaf a sweep among the leaves reads: its body's place and shape
    // (by its stamp), its own box and its object's layer.
    struct leaf_state {
        const btCollisionObject* object;
        std::uint64_t body_stamp;
        int layer;
        btDbvtVolume own_box;
        bool operator==(const leaf_state&) const;
    };
    // The state of every gathered leaf, in order.
    void gathered_state(std::vector<leaf_state>& out) const;
    // A move whose inputs and gathered leaves are all as in a controller's last move ends as
    // that one did; off, every move sweeps (the two are compared in the tests).
    bool reuse_moves = true;
    std::uint64_t reused_moves = 0;
    void gather(const btVector3& lo, const btVector3& hi, const collider_filter& filter);
    // The box of an object in a tree as the world last set it: its shape's, grown by the
    // contact threshold. A crowd's neighbours that the tree's grown leaves offer a sweep are
    // most often clear of it by this box.
    static btDbvtVolume own_box(const btCollisionObject& o);
    void release_gathered() { gathered.held = false; }
    // Colliders touching a collision object placed in the world (it need not be added), in
    // registration order.
    void touching_colliders(btCollisionObject& probe, const collider_filter& filter,
                            std::vector<collider*>& out);
    // Colliders touching a sphere, in registration order: our exact tests for spheres,
    // capsules and boxes, Bullet's for the rest.
    void touching_sphere(glm::vec3 center, float radius, const collider_filter& filter,
                         std::vector<collider*>& out);
    // Buffers kept between queries (queries never run inside one another).
    std::vector<const detail::solid_grid::entry*> gather_entries, sweep_entries;
    std::vector<collider*> query_colliders;
    std::vector<std::pair<std::uint64_t, collider*>> query_by_serial;
    std::vector<sweep_hit> query_sweeps;
};

}  // namespace engine

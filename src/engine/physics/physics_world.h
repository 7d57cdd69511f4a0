#pragma once
// The collision world of one game world, on Bullet's collision world (no dynamics world:
// rigid bodies and character controllers move themselves by sweeping their shapes).
// Reached as `world.service<physics_world>()`; the world calls fixed_step once per fixed update:
// colliders follow their objects, rigid bodies move, and trigger enter/exit is reported.
//
// Colliders whose placement, size or centre changed are written to the collision world at each
// fixed step and before the first query of a frame; character controllers and rigid bodies
// update theirs as they move. After teleporting an object, call sync_transforms() if a query
// in the same frame must see the new place.
// Casts never report a collider their start lies inside (a ray from inside a capsule does not
// hit that capsule), except a zero-length sphere or box cast, which reports overlaps.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world.h"

namespace engine {

class collider;
class rigid_body;
class character_controller;

using layer_mask = std::uint32_t;
constexpr layer_mask all_layers = 0xffffffffu;
// The layer that plain casts skip (objects that should not stop rays: effects, pickups).
constexpr int ignore_raycast_layer = 2;
constexpr layer_mask default_raycast_layers = ~(layer_mask{1} << ignore_raycast_layer);
constexpr layer_mask layer_bit(int layer) { return layer_mask{1} << (layer & 31); }

// Whether a query reports trigger colliders.
enum class trigger_query { use_global, ignore, collide };

struct raycast_hit {
    collider* hit_collider = nullptr;  // valid until the collider is destroyed
    object* hit_object = nullptr;      // the collider's object
    glm::vec3 point{0.0f};             // world point of contact
    glm::vec3 normal{0.0f};            // surface normal at the point
    float distance = 0.0f;             // along the cast from its start
};

class physics_world : public world_system {
public:
    explicit physics_world(world& w);
    ~physics_world() override;
    physics_world(const physics_world&) = delete;
    physics_world& operator=(const physics_world&) = delete;

    // Whether queries with trigger_query::use_global report triggers (default true).
    bool queries_hit_triggers() const { return m_queries_hit_triggers; }
    void set_queries_hit_triggers(bool hit) { m_queries_hit_triggers = hit; }
    // Acceleration of rigid bodies and character controllers (default 0, -9.81, 0).
    glm::vec3 gravity() const { return m_gravity; }
    void set_gravity(glm::vec3 g) { m_gravity = g; }

    // First hit of a ray (direction need not be unit length), or nothing.
    std::optional<raycast_hit> raycast(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                       layer_mask mask = default_raycast_layers,
                                       trigger_query triggers = trigger_query::use_global);
    // Every collider the ray crosses, nearest first (one hit per collider).
    std::vector<raycast_hit> raycast_all(glm::vec3 origin, glm::vec3 direction, float max_distance,
                                         layer_mask mask = default_raycast_layers,
                                         trigger_query triggers = trigger_query::use_global);
    // First hit on the segment from a to b, or nothing.
    std::optional<raycast_hit> linecast(glm::vec3 a, glm::vec3 b, layer_mask mask = default_raycast_layers,
                                        trigger_query triggers = trigger_query::use_global);
    // A sphere swept from origin along direction: first hit, or every hit nearest first.
    std::optional<raycast_hit> sphere_cast(glm::vec3 origin, float radius, glm::vec3 direction,
                                           float max_distance, layer_mask mask = default_raycast_layers,
                                           trigger_query triggers = trigger_query::use_global);
    std::vector<raycast_hit> sphere_cast_all(glm::vec3 origin, float radius, glm::vec3 direction,
                                             float max_distance, layer_mask mask = default_raycast_layers,
                                             trigger_query triggers = trigger_query::use_global);
    // A box (half extents, orientation) swept along direction: first hit, or every hit nearest first.
    std::optional<raycast_hit> box_cast(glm::vec3 center, glm::vec3 half_extents, glm::vec3 direction,
                                        float max_distance, glm::quat orientation = glm::quat(1, 0, 0, 0),
                                        layer_mask mask = default_raycast_layers,
                                        trigger_query triggers = trigger_query::use_global);
    std::vector<raycast_hit> box_cast_all(glm::vec3 center, glm::vec3 half_extents, glm::vec3 direction,
                                          float max_distance, glm::quat orientation = glm::quat(1, 0, 0, 0),
                                          layer_mask mask = default_raycast_layers,
                                          trigger_query triggers = trigger_query::use_global);
    // Colliders touching or inside a sphere / box, in registration order.
    std::vector<collider*> overlap_sphere(glm::vec3 center, float radius, layer_mask mask = all_layers,
                                          trigger_query triggers = trigger_query::use_global);
    std::vector<collider*> overlap_box(glm::vec3 center, glm::vec3 half_extents,
                                       glm::quat orientation = glm::quat(1, 0, 0, 0),
                                       layer_mask mask = all_layers,
                                       trigger_query triggers = trigger_query::use_global);
    // Whether any collider touches the sphere / box.
    bool check_sphere(glm::vec3 center, float radius, layer_mask mask = all_layers,
                      trigger_query triggers = trigger_query::use_global);
    bool check_box(glm::vec3 center, glm::vec3 half_extents, glm::quat orientation = glm::quat(1, 0, 0, 0),
                   layer_mask mask = all_layers, trigger_query triggers = trigger_query::use_global);

    // Reads the placement of every collider whose object moved since its last sync, now.
    void sync_transforms();
    // One physics step: follow objects, move rigid bodies, report trigger enter and exit.
    void fixed_step(float dt) override;

    struct impl;
    impl& internals() { return *m_impl; }

private:
    world& m_world;
    std::unique_ptr<impl> m_impl;
    bool m_queries_hit_triggers = true;
    glm::vec3 m_gravity{0.0f, -9.81f, 0.0f};
};

}  // namespace engine

#pragma once
// Collider components: a box, sphere or capsule on the object, in the object's layer (0-31).
// A collider is static unless its object moves it through a rigid body or a character
// controller (kinematic); either way it follows its object's transform.
// A trigger collider reports every collider that starts or stops touching it to the
// components of both objects (on_trigger_enter / on_trigger_exit, and on_trigger_stay each
// fixed step while they touch), once per fixed step,
// when at least one of the two moves: a character controller, or a collider on an object
// that holds a rigid body or a character controller, or below one. Static colliders resting
// against each other report nothing;
// colliders already inside when a trigger appears are reported at the next step. A collider
// that is disabled or destroyed (or whose object is deactivated) leaves its pairs silently.
// Colliders of one object never report each other; a trigger on a child object does report
// its parent's colliders (a unit's hearing sphere meets the unit's own capsule).
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/assets/component_registry.h"
#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/physics/physics_world.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

enum class collider_shape { box, sphere, capsule };

class collider : public component {
public:
    collider();
    ~collider() override;

    virtual collider_shape shape() const = 0;
    bool is_trigger() const { return m_is_trigger; }
    void set_trigger(bool trigger);
    // Offset of the shape's centre from the object's origin, in the object's space.
    glm::vec3 center() const { return m_center; }
    void set_center(glm::vec3 c);
    // The shape's centre in world space.
    glm::vec3 world_center() const;
    // Nearest point of the collider's volume to a world point (the point itself when inside).
    glm::vec3 closest_point(glm::vec3 point) const;
    bool contains(glm::vec3 point) const;
    // The world box around the collider as placed now; an empty box at its centre while it is
    // not in the collision world (disabled or inactive).
    bounds world_bounds();
    // The first hit of a ray on this collider alone, up to max_distance (triggers too, any layer).
    std::optional<raycast_hit> raycast(glm::vec3 origin, glm::vec3 direction, float max_distance);
    // Reads the object's placement into the collision world now.
    void sync_transform();

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

    template <class T>
    static void describe_common(fields<T>& f) {
        f("m_is_trigger", &collider::is_trigger, &collider::set_trigger)("m_center", &collider::center,
                                                                         &collider::set_center);
    }

    // Internals of the collision world.
    btCollisionObject* body() const { return m_body.get(); }
    std::uint64_t serial() const { return m_serial; }

protected:
    // The shape in world units for the given lossy scale of the object.
    virtual std::unique_ptr<btCollisionShape> make_shape(glm::vec3 scale) const = 0;
    // Nearest point in the shape's own frame (centre at origin, scale applied).
    virtual glm::vec3 closest_local(glm::vec3 local_point, glm::vec3 scale) const = 0;
    // Rebuilds the shape after a size change.
    void shape_changed();
    // Upright shapes ignore the object's rotation (a walking capsule stays vertical).
    virtual bool upright() const { return false; }
    // The collision world it is registered with; only while body() is set.
    physics_world& registered_world() const { return *m_physics; }
    // Whether the collider moves its object itself (a character controller).
    virtual bool moves_itself() const { return false; }

private:
    bool m_is_trigger = false;
    glm::vec3 m_center{0.0f};
    // The next sync (or query) writes this collider to the collision world.
    void mark_unsynced();
    friend class physics_world;
    friend struct physics_world::impl;
    std::unique_ptr<btCollisionObject> m_body;
    std::unique_ptr<btCollisionShape> m_shape;
    glm::vec3 m_shape_scale{-1.0f};
    physics_world* m_physics = nullptr;
    std::uint64_t m_serial = 0;
    // Names the state of the body a sweep reads (its place and shape); no two colliders' states
    // share one. The state before the last change of place is kept beside it with its own.
    std::uint64_t m_body_stamp = 0;
    std::uint64_t m_prior_stamp = 0;  // 0: none kept
    std::array<float, 12> m_prior_placement{};  // origin, then the rows of the rotation
    std::uint64_t m_synced_version = 0;  // the transform's world version at the last sync
    bool m_needs_sync = true;            // a size or centre changed since
    std::uint64_t m_moving_step = 0;     // the physics step m_moving was read in
    bool m_moving = false;
};

class box_collider : public collider {
public:
    collider_shape shape() const override { return collider_shape::box; }
    // Full edge lengths in the object's space.
    glm::vec3 size() const { return m_size; }
    void set_size(glm::vec3 size);
    static void describe(fields<box_collider>& f);

protected:
    std::unique_ptr<btCollisionShape> make_shape(glm::vec3 scale) const override;
    glm::vec3 closest_local(glm::vec3 local_point, glm::vec3 scale) const override;

private:
    glm::vec3 m_size{1.0f};
};

class sphere_collider : public collider {
public:
    collider_shape shape() const override { return collider_shape::sphere; }
    float radius() const { return m_radius; }
    void set_radius(float radius);
    static void describe(fields<sphere_collider>& f);

protected:
    std::unique_ptr<btCollisionShape> make_shape(glm::vec3 scale) const override;
    glm::vec3 closest_local(glm::vec3 local_point, glm::vec3 scale) const override;

private:
    float m_radius = 0.5f;
};

// A capsule along one axis of the object (0 x, 1 y, 2 z); height counts both caps.
class capsule_collider : public collider {
public:
    collider_shape shape() const override { return collider_shape::capsule; }
    float radius() const { return m_radius; }
    float height() const { return m_height; }
    int direction() const { return m_direction; }
    void set_radius(float radius);
    void set_height(float height);
    void set_direction(int axis);
    static void describe(fields<capsule_collider>& f);

protected:
    std::unique_ptr<btCollisionShape> make_shape(glm::vec3 scale) const override;
    glm::vec3 closest_local(glm::vec3 local_point, glm::vec3 scale) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

namespace detail {
// Shared by capsule colliders and character controllers.
std::unique_ptr<btCollisionShape> make_capsule_shape(float radius, float height, int axis, glm::vec3 scale);
glm::vec3 closest_on_capsule(glm::vec3 local_point, float radius, float height, int axis, glm::vec3 scale);
}  // namespace detail

}  // namespace engine

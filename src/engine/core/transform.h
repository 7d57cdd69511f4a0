#pragma once
// Local position, rotation and scale of an object, with world-space getters through its parents.
// World values are cached: a change marks this transform and everything below it stale.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class object;

// Told when a transform it listens to may have moved in the world: a local value set there or on
// an ancestor, or a reparent. Told once per change after the transform's world values were last
// read, so a listener that reads the position on each call sees every move.
class transform_listener {
public:
    virtual void transform_changed(std::uint32_t key) = 0;

protected:
    ~transform_listener() = default;
};

class transform {
public:
    explicit transform(object& owner) : m_owner(owner) {}
    // The object this is the transform of.
    object& owner() const { return m_owner; }

    glm::vec3 local_position() const { return m_local_position; }
    glm::quat local_rotation() const { return m_local_rotation; }
    glm::vec3 local_scale() const { return m_local_scale; }
    void set_local_position(glm::vec3 p);
    void set_local_rotation(glm::quat r);
    void set_local_scale(glm::vec3 s);
    // Euler angles in degrees (x pitch, y yaw, z roll), applied z, x, y like an editor's rotation.
    glm::vec3 local_euler_angles() const;
    void set_local_euler_angles(glm::vec3 degrees);

    glm::mat4 local_to_world() const;
    // Changes whenever the world matrix may have changed: a local value set here or on any
    // ancestor, or a reparent of this object or an ancestor. Reading it brings the cached
    // matrix up to date, so a reader that saw a version sees the next change.
    std::uint64_t world_version() const;
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossy_scale() const;
    glm::vec3 euler_angles() const;
    void set_position(glm::vec3 world_position);
    void set_rotation(glm::quat world_rotation);
    void set_euler_angles(glm::vec3 degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::vec3 transform_point(glm::vec3 local_point) const;
    glm::vec3 inverse_transform_point(glm::vec3 world_point) const;
    // Turns the object so that its forward axis points at the target (keeping world up).
    void look_at(glm::vec3 target);
    // The same with the given up direction (a target straight along it keeps the turn undefined
    // and leaves the rotation as it is).
    void look_at(glm::vec3 target, glm::vec3 up);

    // One listener at a time, with its own key for this transform; null stops listening. A
    // listener that goes before the transform stops listening first.
    void set_listener(transform_listener* listener, std::uint32_t key);

private:
    friend class object;
    const transform* parent() const;
    // Marks the cached matrix stale here and below (stopping where it already is).
    void mark_changed();
    void refresh() const;
    object& m_owner;
    glm::vec3 m_local_position{0.0f};
    glm::quat m_local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_local_scale{1.0f};
    // World values, valid while not stale.
    mutable glm::mat4 m_local_to_world{1.0f};
    mutable glm::vec3 m_position{0.0f};
    mutable glm::quat m_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 m_lossy_scale{1.0f};
    mutable bool m_stale = true;
    // Every child is stale (so each one's subtree is): marking stops here. A child's refresh
    // clears it; a new or moved child arrives stale.
    mutable bool m_children_stale = false;
    std::uint64_t m_version = 0;
    transform_listener* m_listener = nullptr;
    std::uint32_t m_listener_key = 0;
};

// Quaternion from editor-style Euler angles in degrees.
glm::quat euler_to_quat(glm::vec3 degrees);
glm::vec3 quat_to_euler(glm::quat q);

}  // namespace engine

#pragma once
// Local position, rotation and scale of an object, with world-space getters through its parents.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class object;

class transform {
public:
    explicit transform(object& owner) : m_owner(owner) {}

    glm::vec3 local_position() const { return m_local_position; }
    glm::quat local_rotation() const { return m_local_rotation; }
    glm::vec3 local_scale() const { return m_local_scale; }
    void set_local_position(glm::vec3 p) { m_local_position = p; }
    void set_local_rotation(glm::quat r) { m_local_rotation = r; }
    void set_local_scale(glm::vec3 s) { m_local_scale = s; }
    // Euler angles in degrees (x pitch, y yaw, z roll), applied z, x, y like an editor's rotation.
    glm::vec3 local_euler_angles() const;
    void set_local_euler_angles(glm::vec3 degrees);

    glm::mat4 local_to_world() const;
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

private:
    const transform* parent() const;
    object& m_owner;
    glm::vec3 m_local_position{0.0f};
    glm::quat m_local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_local_scale{1.0f};
};

// Quaternion from editor-style Euler angles in degrees.
glm::quat euler_to_quat(glm::vec3 degrees);
glm::vec3 quat_to_euler(glm::quat q);

}  // namespace engine

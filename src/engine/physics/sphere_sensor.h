#pragma once
// A sphere that is asked, when its owner wants to know, which solid colliders touch it, in
// place of a trigger sphere stepped every physics step: a crowd's wide search spheres cost
// one query each at the rate they are read, not a pair walk every step.
// poll() reports to the components of the sensor's object, through on_trigger_enter and
// on_trigger_exit, every collider that started or stopped touching since the last poll, as a
// trigger reports its pairs at a step: the leaving ones first, then the entering ones, each in
// registration order. A sensor that is disabled (or whose object is deactivated) forgets what
// it touched silently; so does a collider that is disabled or destroyed. Colliders of its own
// object are never reported; the colliders it meets hear nothing of it.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_world.h"

namespace engine {

class collider;

class sphere_sensor : public component {
public:
    float radius() const { return m_radius; }
    void set_radius(float radius) { m_radius = radius; }
    // Offset of the sphere's centre from the object's origin, in the object's space.
    glm::vec3 center() const { return m_center; }
    void set_center(glm::vec3 c) { m_center = c; }
    layer_mask mask() const { return m_mask; }
    void set_mask(layer_mask mask) { m_mask = mask; }

    // Reports what started or stopped touching since the last poll; nothing while inactive.
    void poll();
    void on_disable() override { m_touching.clear(); }

private:
    struct touch {
        std::uint64_t serial;  // the collider's registration, which a re-enabled collider renews
        weak<collider> body;
    };
    float m_radius = 0.5f;
    glm::vec3 m_center{0.0f};
    layer_mask m_mask = all_layers;
    std::vector<touch> m_touching, m_now;  // by serial
};

}  // namespace engine

#pragma once
// A rigid body moves its object by the physics step: gravity, drag and forces change its
// velocity, and it sweeps its object's first non-trigger collider against the non-trigger
// colliders of its collision mask, stopping against them and sliding along them. No rotation.
// A kinematic body is moved by code only (its collider still follows the object).
#include <glm/glm.hpp>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/physics/physics_world.h"

namespace engine {

enum class force_mode {
    force,            // mass-scaled, spread over one physics step (continuous force for one step)
    acceleration,     // like force, ignoring mass
    impulse,          // mass-scaled, at once
    velocity_change,  // at once, ignoring mass
};

class rigid_body : public component {
public:
    // Adds a one-time force; it acts in the next physics step.
    void add_force(glm::vec3 force, force_mode mode = force_mode::force);
    glm::vec3 velocity() const { return m_velocity; }
    void set_velocity(glm::vec3 v) { m_velocity = v; }
    float mass() const { return m_mass; }
    void set_mass(float mass) { m_mass = mass > 0.0f ? mass : m_mass; }
    // Share of the velocity lost per second.
    float drag() const { return m_drag; }
    void set_drag(float drag) { m_drag = drag; }
    bool use_gravity() const { return m_use_gravity; }
    void set_use_gravity(bool on) { m_use_gravity = on; }
    bool is_kinematic() const { return m_is_kinematic; }
    void set_kinematic(bool on) { m_is_kinematic = on; }
    layer_mask collision_mask() const { return m_collision_mask; }
    void set_collision_mask(layer_mask mask) { m_collision_mask = mask; }

    void on_enable() override;
    void on_disable() override;
    static void describe(fields<rigid_body>& f);

    // Called by the physics step.
    void step(physics_world& physics, float dt);

private:
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    bool m_use_gravity = true;
    bool m_is_kinematic = false;
    layer_mask m_collision_mask = all_layers;
    float safe_mass() const { return m_mass > 0.0f ? m_mass : 1.0f; }
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_pending_velocity_change{0.0f};
    glm::vec3 m_pending_acceleration{0.0f};
};

}  // namespace engine

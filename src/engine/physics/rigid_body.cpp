/*
 * Gathers forces between physics steps and turns them into velocity and movement. add_force only
 * adds to two pending sums, so calls combine in any order; step folds the sums into the velocity,
 * clears them and moves the object by sweeping and sliding. Bodies list themselves in the physics
 * world's internals while enabled.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"

namespace engine {
namespace {
constexpr int max_slides = 3;
constexpr float skin = 0.005f;
}  // namespace

void rigid_body::add_force(glm::vec3 force, force_mode mode) {
    switch (mode) {
        case force_mode::force:
            // Kept as an acceleration, which step scales by dt: 10 on a mass of 2 over 0.02 s adds
            // 0.1 to the velocity, while an impulse of 10 adds 5 whatever dt is.
            m_pending_acceleration += force / safe_mass();
            break;
        case force_mode::acceleration:
            m_pending_acceleration += force;
            break;
        case force_mode::impulse:
            m_pending_velocity_change += force / safe_mass();
            break;
        case force_mode::velocity_change:
            m_pending_velocity_change += force;
            break;
    }
}

void rigid_body::on_enable() { get_world().service<physics_world>().internals().bodies.push_back(this); }

void rigid_body::on_disable() {
    if (auto* p = get_world().find_service<physics_world>()) std::erase(p->internals().bodies, this);
}

void rigid_body::step(physics_world& physics, float dt) {
    if (m_is_kinematic || !is_active_and_enabled()) {
        // Dropped, or forces added meanwhile would all act at once when the body moves again; the
        // velocity is kept.
        m_pending_acceleration = m_pending_velocity_change = glm::vec3(0.0f);
        return;
    }
    glm::vec3 accel = m_pending_acceleration;
    if (m_use_gravity) accel += physics.gravity();
    m_velocity += accel * dt + m_pending_velocity_change;
    m_pending_acceleration = m_pending_velocity_change = glm::vec3(0.0f);
    // Held at zero or above: a drag of 60 at 0.02 s would otherwise give -0.2 and reverse the
    // velocity.
    m_velocity *= std::max(0.0f, 1.0f - m_drag * dt);

    glm::vec3 motion = m_velocity * dt;
    transform& t = get_transform();
    collider* body_collider = nullptr;
    for (const auto& c : owner().components())
        if (auto* col = dynamic_cast<collider*>(c.get());
            col && !col->is_trigger() && col->body() && col->is_active_and_enabled()) {
            body_collider = col;
            break;
        }
    if (!body_collider) {
        t.set_position(t.position() + motion);
        return;
    }
    body_collider->sync_transform();
    const auto* shape = dynamic_cast<const btConvexShape*>(body_collider->body()->getCollisionShape());
    collider_filter filter;
    filter.mask = m_collision_mask;
    filter.triggers = false;
    filter.exclude_hierarchy = &owner();
    glm::vec3 moved(0.0f);
    for (int i = 0; i < max_slides && shape && glm::dot(motion, motion) > 1e-12f; ++i) {
        btTransform from = body_collider->body()->getWorldTransform();
        // The object is not moved until the loop ends, so each sweep starts from what the earlier
        // ones covered.
        from.setOrigin(from.getOrigin() + to_bt(moved));
        const auto hit = physics.internals().sweep(*shape, from, motion, filter);
        if (!hit) {
            moved += motion;
            break;
        }
        const float len = glm::length(motion);
        // Stops short of the surface by skin: a length of 0.1 hit at fraction 0.5 moves 0.045. A
        // hit nearer than skin moves nothing rather than backwards.
        moved += motion * (std::max(hit->fraction * len - skin, 0.0f) / len);
        // Stop against the surface and keep sliding along it.
        const glm::vec3 n = hit->normal;
        // Only the part going into the surface is removed: (3, -4, 0) against normal (0, 1, 0)
        // becomes (3, 0, 0).
        if (glm::dot(m_velocity, n) < 0.0f) m_velocity -= n * glm::dot(m_velocity, n);
        const glm::vec3 rest = motion * (1.0f - hit->fraction);
        motion = rest - n * glm::dot(rest, n);
    }
    t.set_position(t.position() + moved);
    body_collider->sync_transform();
}

void rigid_body::describe(fields<rigid_body>& f) {
    // Bound through the setters, so a mass of zero or less arriving here leaves the old mass.
    f("m_mass", &rigid_body::mass, &rigid_body::set_mass)("m_drag", &rigid_body::drag, &rigid_body::set_drag)(
        "m_use_gravity", &rigid_body::use_gravity, &rigid_body::set_use_gravity)(
        "m_is_kinematic", &rigid_body::is_kinematic, &rigid_body::set_kinematic)(
        "m_collision_mask", &rigid_body::collision_mask, &rigid_body::set_collision_mask);
}

static const register_component<rigid_body> registration{"rigid_body"};

}  // namespace engine

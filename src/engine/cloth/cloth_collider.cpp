/*
 * Keeps a collider's radius and height consistent, whichever of the two is set.
 */
#include "engine/cloth/cloth_collider.h"

#include <algorithm>

namespace engine {

static const register_component<cloth_collider> registration{"cloth_collider"};

void cloth_collider::describe(fields<cloth_collider>& f) {
    f("m_shape", &cloth_collider::m_shape)("m_center", &cloth_collider::m_center);
    f("m_radius", &cloth_collider::radius, &cloth_collider::set_radius);
    f("m_height", &cloth_collider::height, &cloth_collider::set_height);
}

void cloth_collider::set_radius(float radius) {
    m_radius = std::max(radius, 0.0f);
    // A larger radius pushes the height up: radius 1.5 turns a height of 2 into 3. A smaller one
    // leaves the height alone.
    m_height = std::max(m_height, 2.0f * m_radius);
}

void cloth_collider::set_height(float height) { m_height = std::max(height, 2.0f * m_radius); }

}  // namespace engine

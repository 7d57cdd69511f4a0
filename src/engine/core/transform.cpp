/*
 * Turns rotations between Euler angles and quaternions, and keeps a transform's world values as a
 * lazily filled cache over its local ones. Setters write a local value and call mark_changed,
 * which flags this transform and those below it; nothing is computed then. The first world getter
 * to run on a stale transform calls refresh, which pulls the parent's values the same way, so one
 * read may bring a whole chain of ancestors up to date. World-space setters convert to local
 * values through the parent and then use the local setters.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"

namespace engine {

// The product acts from right to left on a vector: roll about z first, then pitch about x, then
// yaw about y. quat_to_euler depends on this order.
glm::quat euler_to_quat(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 quat_to_euler(glm::quat q) {
    // Inverse of y * x * z.
    const glm::mat3 m = glm::mat3_cast(q);
    // With glm's column-first indexing, m[2][1] is minus the sine of the pitch. Rounding can push
    // it just past 1, where asin would give NaN, hence the clamp.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis and cannot
        // be told apart, so the whole turn goes to yaw and roll is zero.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Negative angles are moved up a full turn: a pitch of -30 comes out as 330.
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0.0f) d[i] += 360.0f;
    return d;
}

const transform* transform::parent() const {
    const object* p = m_owner.parent();
    return p ? &p->get_transform() : nullptr;
}

void transform::mark_changed() {
    // A stale transform's subtree is stale already, and nobody has read its version since.
    if (m_stale) return;
    // Set before the listener is told, so a position read inside its call is recomputed.
    m_stale = true;
    ++m_version;
    if (m_listener) m_listener->transform_changed(m_listener_key);
    // A unit's model and markers are seldom read between its moves: no need to visit them again.
    if (m_children_stale) return;
    for (const auto& ch : m_owner.children()) ch->get_transform().mark_changed();
    m_children_stale = true;
}

// mark_changed returns early on a stale transform, so one that is stale here is refreshed first;
// otherwise its next change would go untold.
void transform::set_listener(transform_listener* listener, std::uint32_t key) {
    m_listener = listener;
    m_listener_key = key;
    // Changes before the next read are told, as the listener reads from here on.
    if (m_stale) refresh();
}

void transform::set_local_position(glm::vec3 p) {
    m_local_position = p;
    mark_changed();
}

void transform::set_local_rotation(glm::quat r) {
    m_local_rotation = r;
    mark_changed();
}

void transform::set_local_scale(glm::vec3 s) {
    m_local_scale = s;
    mark_changed();
}

glm::vec3 transform::local_euler_angles() const { return quat_to_euler(m_local_rotation); }
void transform::set_local_euler_angles(glm::vec3 degrees) { set_local_rotation(euler_to_quat(degrees)); }

void transform::refresh() const {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), m_local_position) *
                            glm::mat4_cast(m_local_rotation) * glm::scale(glm::mat4(1.0f), m_local_scale);
    // The same products the getters made when they walked the parents, so values are unchanged.
    if (const transform* p = parent()) {
        p->m_children_stale = false;
        m_local_to_world = p->local_to_world() * local;
        m_position = p->transform_point(m_local_position);
        m_rotation = p->rotation() * m_local_rotation;
        // A product per axis, which ignores rotation: under a parent scaled (2, 1, 1), a child
        // turned 90 degrees about y still reports (2, 1, 1), though the matrix stretches its z
        // axis.
        m_lossy_scale = p->lossy_scale() * m_local_scale;
    } else {
        m_local_to_world = local;
        m_position = m_local_position;
        m_rotation = m_local_rotation;
        m_lossy_scale = m_local_scale;
    }
    m_stale = false;
}

glm::mat4 transform::local_to_world() const {
    if (m_stale) refresh();
    return m_local_to_world;
}

std::uint64_t transform::world_version() const {
    if (m_stale) refresh();
    return m_version;
}

glm::vec3 transform::position() const {
    if (m_stale) refresh();
    return m_position;
}

glm::quat transform::rotation() const {
    if (m_stale) refresh();
    return m_rotation;
}

glm::vec3 transform::lossy_scale() const {
    if (m_stale) refresh();
    return m_lossy_scale;
}

glm::vec3 transform::euler_angles() const { return quat_to_euler(rotation()); }

void transform::set_position(glm::vec3 world_position) {
    const transform* p = parent();
    set_local_position(p ? p->inverse_transform_point(world_position) : world_position);
}

void transform::set_rotation(glm::quat world_rotation) {
    const transform* p = parent();
    // Undoes the product in refresh: under a parent yawed 90 degrees, a world yaw of 120 is stored
    // as a local yaw of 30.
    set_local_rotation(p ? glm::inverse(p->rotation()) * world_rotation : world_rotation);
}

void transform::set_euler_angles(glm::vec3 degrees) { set_rotation(euler_to_quat(degrees)); }

glm::vec3 transform::transform_point(glm::vec3 local_point) const {
    return glm::vec3(local_to_world() * glm::vec4(local_point, 1.0f));
}

// Needs a matrix that can be inverted, so no scale from here up to the root may be zero.
// set_position calls this on the parent.
glm::vec3 transform::inverse_transform_point(glm::vec3 world_point) const {
    return glm::vec3(glm::inverse(local_to_world()) * glm::vec4(world_point, 1.0f));
}

void transform::look_at(glm::vec3 target) {
    glm::vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up(0, 1, 0);
    // Within about 0.8 degrees of straight up or down, world up gives no usable side axis, so z
    // stands in for it.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    set_rotation(glm::quatLookAtLH(dir, up));
}

void transform::look_at(glm::vec3 target, glm::vec3 up) {
    glm::vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f || glm::dot(up, up) < 1e-12f) return;
    dir = glm::normalize(dir);
    up = glm::normalize(up);
    if (std::abs(glm::dot(dir, up)) > 0.9999f) return;
    set_rotation(glm::quatLookAtLH(dir, up));
}

}  // namespace engine

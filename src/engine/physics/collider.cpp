/*
 * Gives the box, sphere and capsule colliders their Bullet shapes and answers geometric questions
 * about them. Enabling registers a collider with the world's physics, and disabling or destroying
 * it takes it out. Setters that alter size or centre only mark the collider as unsynced, on itself
 * and on the physics world, so the body catches up at a sync. Closest-point queries use the
 * component's own numbers and need no body, while bounds and raycasts rely on the registered one.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace engine {
namespace {

float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Radius scale and length scale of a capsule along an axis.
std::pair<float, float> capsule_scales(int axis, glm::vec3 s) {
    // The length follows the scale of the capsule's own axis and the radius the larger of the
    // other two, so the cross-section stays round: scale (2, 3, 1) on axis 1 gives radius scale 2
    // and length scale 3.
    switch (axis) {
        case 0:
            return {largest(s.y, s.z), std::abs(s.x)};
        case 2:
            return {largest(s.x, s.y), std::abs(s.z)};
        default:
            return {largest(s.x, s.z), std::abs(s.y)};
    }
}

}  // namespace

namespace detail {
std::unique_ptr<btCollisionShape> make_capsule_shape(float radius, float height, int axis, glm::vec3 scale) {
    const auto [radius_scale, length_scale] = capsule_scales(axis, scale);
    const float r = std::max(radius * radius_scale, 1e-4f);
    // Height counts the round caps, but Bullet wants only the straight part between them: radius
    // 0.5 and height 2 leave 1. A height below the diameter leaves 0, which is a sphere.
    const float straight = std::max(height * length_scale - 2.0f * r, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, straight);
        default:
            return std::make_unique<btCapsuleShape>(r, straight);
    }
}

// Finds the nearest point on the capsule's inner segment, then goes out from it by at most the
// radius. A point inside comes back unchanged. With radius 0.5, height 2 and axis 1, the point (0,
// 3, 0) clamps to (0, 0.5, 0) and ends at (0, 1, 0).
glm::vec3 closest_on_capsule(glm::vec3 p, float radius, float height, int axis, glm::vec3 scale) {
    const auto [radius_scale, length_scale] = capsule_scales(axis, scale);
    const float r = radius * radius_scale;
    const float half = std::max(height * length_scale * 0.5f - r, 0.0f);
    glm::vec3 along(0.0f);
    // An axis out of range means y, matching the default cases of the switches above.
    along[axis < 0 || axis > 2 ? 1 : axis] = 1.0f;
    const glm::vec3 on_segment = along * std::clamp(glm::dot(p, along), -half, half);
    const glm::vec3 out = p - on_segment;
    const float d = glm::length(out);
    return d <= r ? p : on_segment + out * (r / d);
}
}  // namespace detail

collider::collider() = default;

// on_disable clears m_physics, so a collider already disabled is not removed twice.
collider::~collider() {
    if (m_physics) m_physics->internals().remove(*this);
}

void collider::on_enable() {
    m_physics = &get_world().service<physics_world>();
    m_physics->internals().add(*this);
}

void collider::on_disable() {
    if (!m_physics) return;
    m_physics->internals().remove(*this);
    m_physics = nullptr;
}

void collider::on_destroy() { on_disable(); }

void collider::set_trigger(bool trigger) {
    // Once registered, the change goes through the physics world, which holds the body; before
    // that, storing the flag is enough.
    if (m_physics)
        m_physics->internals().change_trigger(*this, trigger);
    else
        m_is_trigger = trigger;
}

void collider::set_center(glm::vec3 c) {
    m_center = c;
    mark_unsynced();
}

void collider::shape_changed() {
    m_shape_scale = glm::vec3(-1.0f);
    mark_unsynced();
}

// An unregistered collider keeps just its own flag, as there is no world to tell.
void collider::mark_unsynced() {
    m_needs_sync = true;
    if (m_physics) m_physics->internals().dirty = true;
}

void collider::sync_transform() {
    if (m_physics && m_body) m_physics->internals().sync(*this);
}

glm::vec3 collider::world_center() const { return get_transform().transform_point(m_center); }

// Works in a frame centred on the collider and turned with it, but not scaled: the scale goes to
// closest_local, so distances there stay in world units. Upright shapes ignore the object's
// rotation.
glm::vec3 collider::closest_point(glm::vec3 point) const {
    const transform& t = get_transform();
    const glm::quat rot = upright() ? glm::quat(1, 0, 0, 0) : t.rotation();
    const glm::vec3 c = world_center();
    const glm::vec3 local = glm::inverse(rot) * (point - c);
    return c + rot * closest_local(local, glm::abs(t.lossy_scale()));
}

bool collider::contains(glm::vec3 point) const {
    const glm::vec3 d = closest_point(point) - point;
    // closest_point gives back an inside point itself, apart from rounding; the squared limit
    // allows for a distance of 1e-5.
    return glm::dot(d, d) < 1e-10f;
}

bounds collider::world_bounds() {
    if (!m_physics || !m_body) return {world_center(), world_center()};
    // Brings the body up to the current transform first, or the box could describe an earlier
    // place. Without a body the result is a box of no size at the centre.
    sync_transform();
    btVector3 lo, hi;
    m_body->getCollisionShape()->getAabb(m_body->getWorldTransform(), lo, hi);
    return {to_glm(lo), to_glm(hi)};
}

std::optional<raycast_hit> collider::raycast(glm::vec3 origin, glm::vec3 direction, float max_distance) {
    if (!m_physics || !m_body) return std::nullopt;
    // Asks for all hits on the owner's layer, triggers included, and picks out its own, so another
    // collider in front does not hide this one.
    for (const raycast_hit& hit : m_physics->raycast_all(origin, direction, max_distance,
                                                         layer_bit(owner().layer()), trigger_query::collide))
        if (hit.hit_collider == this) return hit;
    return std::nullopt;
}

void box_collider::set_size(glm::vec3 size) {
    m_size = size;
    shape_changed();
}

std::unique_ptr<btCollisionShape> box_collider::make_shape(glm::vec3 scale) const {
    // Bullet takes half extents. The minimum keeps a box with a zero side from becoming
    // degenerate; closest_local applies no such minimum.
    auto shape =
        std::make_unique<btBoxShape>(to_bt(glm::max(glm::abs(m_size) * scale * 0.5f, glm::vec3(1e-4f))));
    return shape;
}

glm::vec3 box_collider::closest_local(glm::vec3 p, glm::vec3 scale) const {
    const glm::vec3 half = glm::abs(m_size) * scale * 0.5f;
    return glm::clamp(p, -half, half);
}

void box_collider::describe(fields<box_collider>& f) {
    describe_common(f);
    // Registered with its setter, so a size written through the field also marks the shape as
    // changed.
    f("m_size", &box_collider::size, &box_collider::set_size);
}

void sphere_collider::set_radius(float radius) {
    m_radius = radius;
    shape_changed();
}

std::unique_ptr<btCollisionShape> sphere_collider::make_shape(glm::vec3 scale) const {
    // The largest scale wins, so the shape stays a sphere: radius 0.5 at scale (1, 3, 2) gives
    // 1.5.
    return std::make_unique<btSphereShape>(std::max(m_radius * std::max({scale.x, scale.y, scale.z}), 1e-4f));
}

glm::vec3 sphere_collider::closest_local(glm::vec3 p, glm::vec3 scale) const {
    const float r = m_radius * std::max({scale.x, scale.y, scale.z});
    const float d = glm::length(p);
    return d <= r ? p : p * (r / d);
}

void sphere_collider::describe(fields<sphere_collider>& f) {
    describe_common(f);
    f("m_radius", &sphere_collider::radius, &sphere_collider::set_radius);
}

void capsule_collider::set_radius(float radius) {
    m_radius = radius;
    shape_changed();
}

void capsule_collider::set_height(float height) {
    m_height = height;
    shape_changed();
}

void capsule_collider::set_direction(int axis) {
    // Keeps the axis a valid vector index: 5 becomes 2 and -1 becomes 0.
    m_direction = std::clamp(axis, 0, 2);
    shape_changed();
}

std::unique_ptr<btCollisionShape> capsule_collider::make_shape(glm::vec3 scale) const {
    return detail::make_capsule_shape(m_radius, m_height, m_direction, scale);
}

glm::vec3 capsule_collider::closest_local(glm::vec3 p, glm::vec3 scale) const {
    return detail::closest_on_capsule(p, m_radius, m_height, m_direction, scale);
}

void capsule_collider::describe(fields<capsule_collider>& f) {
    describe_common(f);
    f("m_radius", &capsule_collider::radius, &capsule_collider::set_radius)(
        "m_height", &capsule_collider::height, &capsule_collider::set_height)(
        "m_direction", &capsule_collider::direction, &capsule_collider::set_direction);
}

static const register_component<box_collider> box_registration{"box_collider"};
static const register_component<sphere_collider> sphere_registration{"sphere_collider"};
static const register_component<capsule_collider> capsule_registration{"capsule_collider"};

}  // namespace engine

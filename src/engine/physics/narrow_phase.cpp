/*
 * Reduces sweeps and rays to casting a point against a simple rounded core: a segment for spheres
 * and capsules, a box for boxes. A moving capsule hands its radius and half height over to the
 * obstacle, so the same casts serve it and a bare ray; a tilted box is the exception and is met by
 * the capsule's axis. Sweeps read an obstacle record taken beforehand from Bullet's object, while
 * rays and sphere touches read the object directly. Callers ask the matching exactness test first,
 * because an unsupported shape gives an empty result that looks like a miss.
 */
#include "engine/physics/narrow_phase.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"
#include "engine/physics/shape_casts.h"

namespace engine::detail {
namespace {

// For a unit axis, y is the cosine of its tilt, so 1e-5 off one lets through about 0.0045 radians,
// a quarter of a degree.
constexpr float upright_tolerance = 1e-5f;

// Either end may point up: a segment or box turned upside down fills the same heights.
bool vertical(glm::vec3 axis) { return std::abs(std::abs(axis.y) - 1.0f) < upright_tolerance; }

// Bullet's matrix is indexed by rows while glm builds from columns, so the columns are asked for
// by name. Column i is the shape's own axis i in world space.
glm::mat3 basis_of(const btTransform& t) {
    const btMatrix3x3& m = t.getBasis();
    return glm::mat3(to_glm(m.getColumn(0)), to_glm(m.getColumn(1)), to_glm(m.getColumn(2)));
}

glm::vec3 capsule_axis(const btCapsuleShape& c, const btTransform& t) {
    return to_glm(t.getBasis().getColumn(c.getUpAxis()));
}

}  // namespace

// A shape of another kind keeps type other with just its origin filled in, which sweeps_exactly
// turns down, so the sweep goes to Bullet.
obstacle obstacle_of(const btCollisionObject& o) {
    const btCollisionShape& shape = *o.getCollisionShape();
    const btTransform& t = o.getWorldTransform();
    obstacle out;
    out.origin = to_glm(t.getOrigin());
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            out.type = obstacle::kind::sphere;
            out.radius = static_cast<const btSphereShape&>(shape).getRadius();
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            out.type = obstacle::kind::capsule;
            out.upright = vertical(capsule_axis(capsule, t));
            out.radius = capsule.getRadius();
            out.half_height = capsule.getHalfHeight();
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            out.type = obstacle::kind::box;
            out.basis = basis_of(t);
            // Tests the box's own y axis alone. A box lying on its side, with x or z vertical,
            // counts as tilted and takes the axis cast in sweep_capsule.
            out.upright = vertical(out.basis[1]);
            // The margin is kept apart as a rounding radius: half extents of 0.5 with a margin of
            // 0.04 are held as a core of 0.46 and a radius of 0.04.
            out.half = to_glm(box.getHalfExtentsWithoutMargin());
            out.radius = box.getMargin();
            break;
        }
        default:
            break;
    }
    return out;
}

// Looking at the start is enough, as a sweep here moves the shape without turning it.
bool sweeps_exactly(const btConvexShape& mover, const btTransform& from) {
    return mover.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
           vertical(capsule_axis(static_cast<const btCapsuleShape&>(mover), from));
}

// A tilted capsule is refused because two segments that are not parallel add up to a
// parallelogram, which the rounded segment cast cannot stand for.
bool sweeps_exactly(const obstacle& o) {
    switch (o.type) {
        case obstacle::kind::sphere:
        case obstacle::kind::box:
            return true;
        case obstacle::kind::capsule:
            return o.upright;
        default:
            return false;
    }
}

// The mover and obstacle must both have passed sweeps_exactly. For a mover of radius 0.5 and half
// height 0.5 against a sphere of radius 1, the point is cast at a segment reaching 0.5 above and
// below the sphere's centre, with radius 1.5.
std::optional<shape_contact> sweep_capsule(const btCapsuleShape& mover, glm::vec3 from, glm::vec3 motion,
                                           const obstacle& o, float stop) {
    // The capsule's axis swept over the obstacle grown by the capsule's radius is a point
    // cast against the obstacle stretched by the axis' half length.
    const float half = mover.getHalfHeight();
    const float radius = mover.getRadius();
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 c = o.origin;
    std::optional<point_cast> hit;
    float own_radius = o.radius;            // of the obstacle, around its core
    float core_low = c.y, core_high = c.y;  // height of the obstacle's core
    switch (o.type) {
        case obstacle::kind::sphere:
            hit = cast_point(from, motion, rounded_segment{c - up * half, c + up * half, radius + own_radius}, stop,
                             sweep_touch);
            break;
        case obstacle::kind::capsule: {
            core_low = c.y - o.half_height;
            core_high = c.y + o.half_height;
            // Parallel segments add their lengths, so two half heights of 0.5 give a core reaching
            // 1 each way.
            const glm::vec3 along = up * (half + o.half_height);
            hit = cast_point(from, motion, rounded_segment{c - along, c + along, radius + own_radius}, stop,
                             sweep_touch);
            break;
        }
        case obstacle::kind::box: {
            if (!o.upright) {
                // A box tilted off the vertical (a ramp) is met by the axis itself.
                hit = cast_segment(from - up * half, from + up * half, motion,
                                   rounded_box{c, o.basis, o.half, own_radius + radius}, stop, sweep_touch);
                if (!hit) return std::nullopt;
                // The box was not stretched here, so the core point needs no clamping and just the
                // box's own margin is added.
                return shape_contact{hit->fraction, hit->core + hit->normal * own_radius, hit->normal,
                                     hit->at_start};
            }
            core_low = c.y - o.half.y;
            core_high = c.y + o.half.y;
            // The half extents are in the box's frame. Adding the capsule's half height to y is
            // right because an upright box has its y axis vertical.
            hit = cast_point(from, motion, rounded_box{c, o.basis, o.half + up * half, own_radius + radius}, stop,
                             sweep_touch);
            break;
        }
        default:
            return std::nullopt;
    }
    if (!hit) return std::nullopt;
    // Back from the stretched core to the obstacle's own.
    glm::vec3 core = hit->core;
    // With a sphere centred at height 1 and a mover's half height of 0.5, the stretched core spans
    // 0.5 to 1.5; a hit at 1.3 comes back to 1.
    core.y = std::clamp(core.y, core_low, core_high);
    return shape_contact{hit->fraction, core + hit->normal * own_radius, hit->normal, hit->at_start};
}

// Must name the same shapes as the switch in cast_ray. Orientation does not matter, since a ray
// has no extent to add to the obstacle.
bool casts_ray_exactly(const btCollisionObject& obstacle) {
    const int type = obstacle.getCollisionShape()->getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE;
}

std::optional<shape_contact> cast_ray(glm::vec3 from, glm::vec3 motion, const btCollisionObject& obstacle) {
    const btCollisionShape& shape = *obstacle.getCollisionShape();
    const btTransform& t = obstacle.getWorldTransform();
    const glm::vec3 c = to_glm(t.getOrigin());
    std::optional<point_cast> hit;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            // A sphere is a segment whose two ends coincide.
            hit = cast_point(from, motion,
                             rounded_segment{c, c, static_cast<const btSphereShape&>(shape).getRadius()});
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const glm::vec3 along = capsule_axis(capsule, t) * capsule.getHalfHeight();
            hit = cast_point(from, motion, rounded_segment{c - along, c + along, capsule.getRadius()});
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            // Bullet's rays meet a box's sharp corners, not the rounded ones its sweeps meet.
            const auto& box = static_cast<const btBoxShape&>(shape);
            const glm::vec3 half = to_glm(box.getHalfExtentsWithoutMargin()) + glm::vec3(box.getMargin());
            hit = cast_point(from, motion, rounded_box{c, basis_of(t), half, 0.0f});
            break;
        }
        default:
            return std::nullopt;
    }
    if (!hit) return std::nullopt;
    return shape_contact{hit->fraction, from + motion * hit->fraction, hit->normal, hit->at_start};
}

// An empty result means the shape is not handled, which differs from false, so test the optional
// before its value.
std::optional<bool> sphere_touches(glm::vec3 center, float radius, const btCollisionObject& obstacle,
                                   float slop) {
    const btCollisionShape& shape = *obstacle.getCollisionShape();
    const btTransform& t = obstacle.getWorldTransform();
    const glm::vec3 c = to_glm(t.getOrigin());
    const float reach = radius + slop;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return glm::distance(center, c) <= reach + static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const glm::vec3 along = capsule_axis(capsule, t) * capsule.getHalfHeight();
            return glm::distance(center, closest_on_segment(center, c - along, c + along)) <=
                   reach + capsule.getRadius();
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            // The margin is already inside these half extents, hence the rounding radius of zero.
            const rounded_box sharp{c, basis_of(t), to_glm(box.getHalfExtentsWithMargin()), 0.0f};
            return glm::distance(center, closest_in_box(center, sharp)) <= reach;
        }
        default:
            return std::nullopt;
    }
}

// An empty result means either a miss or that Bullet handled the shape, in which case the hit, if
// there is one, has gone to the callback. A caller has to look at both.
std::optional<shape_contact> ray_against(glm::vec3 from, glm::vec3 motion, btCollisionObject& obstacle,
                                         btCollisionWorld::RayResultCallback& bullet) {
    if (casts_ray_exactly(obstacle)) return cast_ray(from, motion, obstacle);
    const btTransform a(btQuaternion::getIdentity(), to_bt(from)),
        b(btQuaternion::getIdentity(), to_bt(from + motion));
    btCollisionWorld::rayTestSingle(a, b, &obstacle, obstacle.getCollisionShape(),
                                    obstacle.getWorldTransform(), bullet);
    return std::nullopt;
}

}  // namespace engine::detail

#pragma once
// Our own narrow phase for the pairs a crowd makes most, in place of Bullet's iterative one:
// an upright capsule (a walking character) swept against upright capsules, spheres and boxes,
// and rays against capsules, spheres and boxes. Bullet's narrow phase stays for every other
// pair. Shared by the physics sources only.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

namespace engine::detail {

// A shape that starts within 1 mm of another touches it, as Bullet's convex cast counts it; a
// moving one stops where they touch.
constexpr float sweep_touch = 0.001f;

struct shape_contact {
    float fraction = 0.0f;   // of the motion
    glm::vec3 point{0.0f};   // on the obstacle's surface
    glm::vec3 normal{0.0f};  // out of the obstacle, toward the moving shape
    bool at_start = false;   // touching (or inside) before moving
};

// What a sweep reads of an obstacle: its kind, place and sizes, read once from Bullet's object
// and shape and kept beside its box, where a crowd's sweeps meet it again and again.
struct obstacle {
    enum class kind : std::uint8_t { other, sphere, capsule, box };
    kind type = kind::other;
    bool upright = false;  // a capsule's axis, or a box's up side, is vertical
    glm::vec3 origin{0.0f};
    glm::mat3 basis{1.0f};     // of a box
    glm::vec3 half{0.0f};      // of a box, less its margin
    float radius = 0.0f;       // of a sphere or capsule; a box's margin
    float half_height = 0.0f;  // of a capsule's axis
};
obstacle obstacle_of(const btCollisionObject& o);

// Whether sweep_capsule answers for this moving shape, and for it against this obstacle.
bool sweeps_exactly(const btConvexShape& mover, const btTransform& from);
bool sweeps_exactly(const obstacle& o);
// An upright capsule centred at `from` moved by `motion` against an obstacle sweeps_exactly
// accepts: where it first comes within `stop` of it (at the start: within sweep_touch), or
// nothing.
std::optional<shape_contact> sweep_capsule(const btCapsuleShape& mover, glm::vec3 from, glm::vec3 motion,
                                           const obstacle& o, float stop = 0.0f);

// Whether cast_ray answers for this obstacle.
bool casts_ray_exactly(const btCollisionObject& obstacle);
// A ray from `from` along `motion` against an obstacle casts_ray_exactly accepts: where it
// enters, or nothing; at_start when it starts inside.
std::optional<shape_contact> cast_ray(glm::vec3 from, glm::vec3 motion, const btCollisionObject& obstacle);
// A ray against any one obstacle: ours where it answers, Bullet's elsewhere. Bullet's result
// goes through `bullet` (whose hit fraction must start at 1); ours comes back.
std::optional<shape_contact> ray_against(glm::vec3 from, glm::vec3 motion, btCollisionObject& obstacle,
                                         btCollisionWorld::RayResultCallback& bullet);

// Whether a sphere touches an obstacle (within `slop`): the answer, or nothing when the
// obstacle is not a sphere, capsule or box.
std::optional<bool> sphere_touches(glm::vec3 center, float radius, const btCollisionObject& obstacle,
                                   float slop);

// Bullet's tree walks: visit(btCollisionObject&) for every object whose box a ray from `from`
// to `to`, or the box lo..hi, crosses.
template <class Visit>
void walk_ray(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to, Visit&& visit) {
    struct walk : btBroadphaseRayCallback {
        Visit& v;
        walk(const btVector3& from, const btVector3& to, Visit& v) : v(v) {
            btVector3 dir = to - from;
            if (!dir.fuzzyZero()) dir.normalize();
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] =
                    dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0;
            }
            m_lambda_max = dir.dot(to - from);
        }
        bool process(const btBroadphaseProxy* proxy) override {
            v(*static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } cb(from, to, visit);
    broadphase.rayTest(from, to, cb);
}

template <class Visit>
void walk_box(btBroadphaseInterface& broadphase, const btVector3& lo, const btVector3& hi, Visit&& visit) {
    struct walk : btBroadphaseAabbCallback {
        Visit& v;
        explicit walk(Visit& v) : v(v) {}
        bool process(const btBroadphaseProxy* proxy) override {
            v(*static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } cb(visit);
    broadphase.aabbTest(lo, hi, cb);
}

}  // namespace engine::detail

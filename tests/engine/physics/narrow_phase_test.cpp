// Our own narrow phase against Bullet's over random poses: the same hits outside the
// stopping distance, the same time of impact and normal within the tolerances below.
#include "engine/physics/narrow_phase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/physics/physics_internal.h"

namespace {

using engine::to_bt;
using engine::to_glm;
using engine::detail::shape_contact;

// Bullet stops its convex cast up to its 1 mm stopping distance short of touching, and in a
// few head-on cases in a thousand a few millimetres into the obstacle; its ray cast stops up
// to a centimetre short of round surfaces. Distances are measured along the contact normal.
constexpr float sweep_toi_tolerance = 0.005f;
constexpr float ray_toi_tolerance = 0.01f;
constexpr float normal_tolerance = 0.995f;     // least cosine between the normals (about 6 degrees)
constexpr float ray_normal_tolerance = 0.96f;  // Bullet's ray reads its normal short of the surface
constexpr float point_tolerance = 0.015f;      // metres, where the contact is one point
constexpr int cases = 4000;

struct random_poses {
    std::mt19937 rng{32};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    glm::vec3 point(float spread) {
        return {uniform(-spread, spread), uniform(-spread, spread), uniform(-spread, spread)};
    }
    btQuaternion about_vertical() { return btQuaternion(btVector3(0, 1, 0), uniform(0.0f, 6.2831853f)); }
    btQuaternion any_turn() {
        const glm::vec3 axis = glm::normalize(point(1.0f) + glm::vec3(0.0f, 0.0f, 1e-3f));
        return btQuaternion(to_bt(axis), uniform(0.0f, 6.2831853f));
    }
};

// An obstacle of one kind, placed at random at the origin.
struct obstacle {
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
};

using make_obstacle = std::function<void(random_poses&, obstacle&)>;

struct obstacle_kind {
    std::string name;
    make_obstacle make;
};

void place(obstacle& o, std::unique_ptr<btCollisionShape> shape, btQuaternion turn) {
    o.shape = std::move(shape);
    o.object.setCollisionShape(o.shape.get());
    o.object.setWorldTransform(btTransform(turn, btVector3(0, 0, 0)));
}

const obstacle_kind sphere{"sphere", [](random_poses& r, obstacle& o) {
                               place(o, std::make_unique<btSphereShape>(r.uniform(0.1f, 1.5f)),
                                     btQuaternion::getIdentity());
                           }};
const obstacle_kind upright_capsule{
    "upright capsule", [](random_poses& r, obstacle& o) {
        place(o, std::make_unique<btCapsuleShape>(r.uniform(0.1f, 1.0f), r.uniform(0.0f, 2.0f)),
              r.about_vertical());
    }};
const obstacle_kind any_capsule{
    "capsule turned any way", [](random_poses& r, obstacle& o) {
        place(o, std::make_unique<btCapsuleShape>(r.uniform(0.1f, 1.0f), r.uniform(0.0f, 2.0f)),
              r.any_turn());
    }};
auto box_shape(random_poses& r) {
    return std::make_unique<btBoxShape>(
        btVector3(r.uniform(0.02f, 2.0f), r.uniform(0.02f, 2.0f), r.uniform(0.02f, 2.0f)));
}
const obstacle_kind upright_box{"box turned about the vertical", [](random_poses& r, obstacle& o) {
                                    place(o, box_shape(r), r.about_vertical());
                                }};
const obstacle_kind any_box{"box turned any way",
                            [](random_poses& r, obstacle& o) { place(o, box_shape(r), r.any_turn()); }};

// Bullet's one result for one object, the way the collision world asks for it.
struct only_result : btCollisionWorld::ConvexResultCallback {
    std::optional<shape_contact> hit;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        hit = shape_contact{r.m_hitFraction, to_glm(r.m_hitPointLocal),
                            to_glm(r.m_hitNormalLocal.normalized()), r.m_hitFraction == 0.0f};
        return r.m_hitFraction;
    }
};

struct tally {
    int hits = 0, grazing = 0;
};

// A sweep that recedes from what it starts touching meets nothing (as the controller reads it).
std::optional<shape_contact> approaching(std::optional<shape_contact> h, glm::vec3 motion) {
    if (h && glm::dot(h->normal, motion) >= 0.0f) return std::nullopt;
    return h;
}

TEST(narrow_phase, upright_capsule_sweeps_agree_with_bullet) {
    random_poses r;
    for (const obstacle_kind* kind : {&sphere, &upright_capsule, &upright_box, &any_box}) {
        SCOPED_TRACE(kind->name);
        tally t;
        for (int i = 0; i < cases; ++i) {
            obstacle o;
            kind->make(r, o);
            const engine::detail::obstacle seen = engine::detail::obstacle_of(o.object);
            ASSERT_TRUE(engine::detail::sweeps_exactly(btCapsuleShape(0.5f, 1.0f), btTransform::getIdentity()) &&
                        engine::detail::sweeps_exactly(seen));
            const float height = r.uniform(0.0f, 2.0f), radius = r.uniform(0.2f, 0.8f);
            // One in sixteen a capsule of no length, a sphere.
            btCapsuleShape mover(radius, i % 16 == 0 ? 0.0f : height);
            // Starts around the obstacle (one in eight inside it), aimed near its centre.
            const glm::vec3 from = r.point(i % 8 == 0 ? 0.8f : 4.0f);
            const glm::vec3 motion = (r.point(1.5f) - from) * r.uniform(0.05f, 1.5f);
            const btTransform a(btQuaternion::getIdentity(), to_bt(from));
            const btTransform b(btQuaternion::getIdentity(), to_bt(from + motion));
            only_result bullet;
            btCollisionWorld::objectQuerySingle(&mover, a, b, &o.object, o.shape.get(),
                                                o.object.getWorldTransform(), bullet, 0.0f);
            const auto theirs = approaching(bullet.hit, motion);
            const auto ours =
                approaching(engine::detail::sweep_capsule(mover, from, motion, seen), motion);
            SCOPED_TRACE("case " + std::to_string(i));
            if (theirs.has_value() != ours.has_value()) {
                // Only a grazing pass may differ: one that comes within the stopping distance
                // of touching, and no deeper.
                const bool deep =
                    engine::detail::sweep_capsule(mover, from, motion, seen, -0.001f).has_value();
                const bool near =
                    engine::detail::sweep_capsule(mover, from, motion, seen, 0.003f).has_value();
                EXPECT_TRUE(near && !deep)
                    << "ours " << ours.has_value() << " Bullet's " << theirs.has_value();
                ++t.grazing;
                continue;
            }
            if (!ours) continue;
            ++t.hits;
            const float length = glm::length(motion);
            // Along the normal: a glancing contact is found anywhere in a long stretch of the path.
            const float gap = (theirs->fraction - ours->fraction) * length *
                              std::abs(glm::dot(motion / length, ours->normal));
            EXPECT_NEAR(gap, 0.0f, sweep_toi_tolerance);
            // A start inside has no single way out: only the moving contacts have one normal.
            if (ours->at_start || theirs->fraction == 0.0f) continue;
            EXPECT_GE(glm::dot(ours->normal, theirs->normal), normal_tolerance);
            // Against a sphere the contact is one point; flat or straight sides touch along a
            // stretch, where any point of it will do.
            if (kind == &sphere) {
                EXPECT_LT(glm::distance(ours->point, theirs->point), point_tolerance);
            }
        }
        EXPECT_GT(t.hits, cases / 4);
        EXPECT_LT(t.grazing, cases / 100);
    }
}

// Whether a point by a box's surface lies within twice the ray tolerance of one of its edges.
bool near_edge(const obstacle& o, glm::vec3 point) {
    const auto& box = static_cast<const btBoxShape&>(*o.shape);
    const btVector3 local = o.object.getWorldTransform().invXform(to_bt(point));
    const btVector3 half = box.getHalfExtentsWithMargin();
    int at_side = 0;
    for (int i = 0; i < 3; ++i)
        if (std::abs(local[i]) > half[i] - 2.0f * ray_toi_tolerance) ++at_side;
    return at_side > 1;
}

TEST(narrow_phase, rays_agree_with_bullet) {
    random_poses r;
    for (const obstacle_kind* kind : {&sphere, &any_capsule, &any_box}) {
        SCOPED_TRACE(kind->name);
        tally t;
        for (int i = 0; i < cases; ++i) {
            obstacle o;
            kind->make(r, o);
            ASSERT_TRUE(engine::detail::casts_ray_exactly(o.object));
            const glm::vec3 from = r.point(4.0f);
            const glm::vec3 motion = (r.point(1.5f) - from) * r.uniform(0.05f, 1.5f);
            SCOPED_TRACE("case " + std::to_string(i));
            const auto ours = engine::detail::cast_ray(from, motion, o.object);
            // Casts skip what they start in.
            if (ours && ours->at_start) continue;
            btCollisionWorld::ClosestRayResultCallback bullet(to_bt(from), to_bt(from + motion));
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), to_bt(from)),
                                            btTransform(btQuaternion::getIdentity(), to_bt(from + motion)),
                                            &o.object, o.shape.get(), o.object.getWorldTransform(), bullet);
            if (bullet.hasHit() != ours.has_value()) {
                // Only a ray that ends or passes within a hair of the surface may differ.
                ++t.grazing;
                EXPECT_LT(t.grazing, cases / 100);
                continue;
            }
            if (!ours) continue;
            ++t.hits;
            const float length = glm::length(motion);
            const glm::vec3 normal = to_glm(bullet.m_hitNormalWorld.normalized());
            // Bullet's ray stops short of round surfaces, never past them.
            const float gap = (ours->fraction - bullet.m_closestHitFraction) * length *
                              std::abs(glm::dot(motion / length, ours->normal));
            EXPECT_GE(gap, -1e-4f);
            EXPECT_LE(gap, ray_toi_tolerance);
            // Stopped short near a box's edge, Bullet reads the edge's normal, not the face's.
            if (kind == &any_box && near_edge(o, from + motion * bullet.m_closestHitFraction)) continue;
            EXPECT_GE(glm::dot(ours->normal, normal), ray_normal_tolerance);
        }
        EXPECT_GT(t.hits, cases / 8);
    }
}

}  // namespace

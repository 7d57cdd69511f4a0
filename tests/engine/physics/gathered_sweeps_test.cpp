// The sweeps of one move share one gathering of their neighbours: each must find exactly what
// it finds asking on its own, the same collider first where two tie.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics_internal.h"
#include "physics_scene.h"

namespace {

using engine::to_bt;

TEST(gathered_sweeps, find_what_each_sweeps_own_walk_finds) {
    engine::world w;
    auto& physics = w.service<engine::physics_world>();
    std::mt19937 rng(32);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto somewhere = [&] { return glm::vec3(uniform(-6, 6), uniform(0, 2), uniform(-6, 6)); };
    // A crowd on a floor among crates (some tilted, which Bullet's narrow phase answers) and
    // balls, with pairs in one place so that ties show which is met first.
    physics_test::box(w, "floor", {0, -0.5f, 0}, {20, 1, 20});
    for (int i = 0; i < 60; ++i) {
        const glm::vec3 at = somewhere();
        switch (i % 4) {
            case 0:
            case 1:
                physics_test::placed(w, "walker", at).add_component<engine::character_controller>().set_radius(
                    uniform(0.3f, 0.6f));
                break;
            case 2: {
                auto& crate =
                    physics_test::box(w, "crate", at, {uniform(0.2f, 1.5f), 1, uniform(0.2f, 1.5f)}, i % 8 == 2 ? 3 : 0);
                crate.owner().get_transform().set_rotation(glm::angleAxis(
                    uniform(0, 6.28f), glm::normalize(glm::vec3(uniform(-1, 1), i % 8 == 2 ? 0.2f : 8, 0))));
                break;
            }
            default:
                for (int twin = 0; twin < 2; ++twin) physics_test::sphere(w, "ball", at, 0.4f);
                break;
        }
    }
    physics.sync_transforms();
    auto& in = physics.internals();
    // Every solid collider; and one that skips a layer of crates and one walker.
    engine::collider_filter every;
    every.triggers = false;
    engine::collider_filter some = every;
    some.mask = ~engine::layer_bit(3);
    some.exclude_hierarchy = w.find("walker");
    int hits = 0, gathered_for = 0;
    for (int i = 0; i < 3000; ++i) {
        SCOPED_TRACE("sweep " + std::to_string(i));
        btCapsuleShape mover(uniform(0.3f, 0.6f), uniform(0.2f, 1.2f));
        const btTransform from(btQuaternion::getIdentity(), to_bt(somewhere()));
        // Steps of a walk, and now and then one longer than the gathered box holds.
        const float length = i % 10 == 0 ? uniform(3, 8) : uniform(0.01f, 0.6f);
        const glm::vec3 motion = glm::normalize(glm::vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1))) * length;
        const engine::collider_filter& filter = i % 2 ? some : every;
        const auto own = in.sweep(mover, from, motion, filter);
        btVector3 lo, hi;
        mover.getAabb(from, lo, hi);
        const btVector3 reach(1.5f, 1.5f, 1.5f);
        // Now and then gathered for another filter: the sweep must not take those leaves.
        in.gather(lo - reach, hi + reach, i % 7 == 0 ? (i % 2 ? every : some) : filter);
        const auto shared = in.sweep(mover, from, motion, filter);
        in.release_gathered();
        if (length < 1.0f) ++gathered_for;
        ASSERT_EQ(own.has_value(), shared.has_value());
        if (!own) continue;
        ++hits;
        EXPECT_EQ(own->hit_collider, shared->hit_collider);
        EXPECT_EQ(own->fraction, shared->fraction);
        EXPECT_EQ(own->point, shared->point);
        EXPECT_EQ(own->normal, shared->normal);
    }
    EXPECT_GT(hits, 1000);
    EXPECT_GT(gathered_for, 2000);
}

}  // namespace

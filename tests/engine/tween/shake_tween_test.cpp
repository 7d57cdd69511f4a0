/*
 * Checks the shake tween by collecting each offset it hands to its callback and comparing their
 * lengths and directions. Each case keeps a world alive beside a clock it steps itself, with steps
 * long enough for one new shake each.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <iterator>
#include <vector>

#include "../core/seeded_random.h"
#include "engine/core/world.h"
#include "engine/tween/tween_clock.h"

namespace {

TEST(shake_tween, the_strength_fades_in_a_straight_line_to_zero_and_each_shake_turns_away_from_the_last) {
    engine::world w;  // the shake draws from the world's generator
    // A fixed seed makes the random directions the same on every run.
    const engine::testing::seeded_random seeded(5);
    engine::tween_clock clock;
    std::vector<glm::vec3> offsets;
    // Half a second at strength 2, steps of 1/16 s: a shake each step, 2 * (1 - t / 0.5) long.
    clock.shake(0.5f, 2.0f, 100.0f, 90.0f, [&](glm::vec3 o) { offsets.push_back(o); });
    // Ten steps for a shake that lasts eight: the last two must add no offset.
    for (int i = 0; i < 10; ++i) clock.step(0.0625f, 0.0625f);
    EXPECT_EQ(clock.active_count(), 0u);
    const float lengths[] = {1.75f, 1.5f, 1.25f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    ASSERT_EQ(offsets.size(), std::size(lengths));
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_NEAR(glm::length(offsets[i]), lengths[i], 1e-5f) << i;
    // Randomness 90: the new direction lies within 90 degrees of the reverse of the last one.
    for (std::size_t i = 0; i + 2 < offsets.size(); ++i)
        EXPECT_LE(glm::dot(offsets[i], offsets[i + 1]), 1e-5f) << i;
}

TEST(shake_tween, without_randomness_each_shake_reverses_the_last) {
    engine::world w;
    engine::tween_clock clock;
    std::vector<glm::vec3> offsets;
    clock.shake(1.0f, 1.0f, 60.0f, 0.0f, [&](glm::vec3 o) { offsets.push_back(o); });
    for (int i = 0; i < 5; ++i) clock.step(1.0f / 60, 1.0f / 60);
    ASSERT_EQ(offsets.size(), 5u);
    // Normalized because the strength fades between the two; -0.999 means nearly opposite.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        EXPECT_LT(glm::dot(glm::normalize(offsets[i]), glm::normalize(offsets[i + 1])), -0.999f);
}

TEST(shake_tween, a_killed_shake_leaves_the_clock) {
    engine::world w;
    engine::tween_clock clock;
    auto& shake = clock.shake(1.0f, 1.0f, 100.0f, 90.0f, [](glm::vec3) {});
    shake.kill();
    // A killed shake is gone once the clock has stepped, long before its second is over.
    clock.step(0.1f, 0.1f);
    EXPECT_EQ(clock.active_count(), 0u);
}

}  // namespace

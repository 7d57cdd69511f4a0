#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "../core/seeded_random.h"
#include "engine/tween/tween_clock.h"

namespace {

TEST(shake_tween, offsets_stay_within_a_fading_strength_and_end_at_zero) {
    const engine::testing::seeded_random seeded(5);
    engine::tween_clock clock;
    std::vector<glm::vec3> offsets;
    clock.shake(0.5f, 2.0f, 100.0f, 90.0f, [&](glm::vec3 o) { offsets.push_back(o); });
    for (int i = 0; i < 40 && clock.active_count() > 0; ++i) clock.step(1.0f / 60, 1.0f / 60);
    EXPECT_EQ(clock.active_count(), 0u);
    ASSERT_GT(offsets.size(), 20u);
    EXPECT_EQ(offsets.back(), glm::vec3(0.0f));
    EXPECT_GT(glm::length(offsets.front()), 1.5f);
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        const float elapsed = static_cast<float>(i + 1) / 60;
        EXPECT_LE(glm::length(offsets[i]), 2.0f * (1.0f - elapsed / 0.5f) + 1e-4f);
    }
}

TEST(shake_tween, without_randomness_each_shake_reverses_the_last) {
    engine::tween_clock clock;
    std::vector<glm::vec3> offsets;
    clock.shake(1.0f, 1.0f, 60.0f, 0.0f, [&](glm::vec3 o) { offsets.push_back(o); });
    for (int i = 0; i < 5; ++i) clock.step(1.0f / 60, 1.0f / 60);
    ASSERT_EQ(offsets.size(), 5u);
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        EXPECT_LT(glm::dot(glm::normalize(offsets[i]), glm::normalize(offsets[i + 1])), -0.999f);
}

TEST(shake_tween, a_killed_shake_leaves_the_clock) {
    engine::tween_clock clock;
    auto& shake = clock.shake(1.0f, 1.0f, 100.0f, 90.0f, [](glm::vec3) {});
    shake.kill();
    clock.step(0.1f, 0.1f);
    EXPECT_EQ(clock.active_count(), 0u);
}

}  // namespace

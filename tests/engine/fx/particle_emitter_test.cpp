#include "engine/fx/particle_emitter.h"

#include <gtest/gtest.h>

#include "engine/assets/prefab.h"
#include "engine/core/world.h"

namespace {

struct emitter_fixture : ::testing::Test {
    engine::world w;
    engine::particle_emitter& fx = w.create_object("sparks").add_component<engine::particle_emitter>();
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 10); ++i) w.step(0.1f);
    }
};

TEST_F(emitter_fixture, a_playing_emitter_fills_up_and_the_multiplier_scales_its_rate) {
    fx.m_lifetime = 0.5f;
    EXPECT_TRUE(fx.is_playing());  // plays on awake by default
    seconds(3.0f);
    const float steady = fx.particle_count();
    EXPECT_NEAR(steady, fx.m_rate * fx.m_lifetime, 1.0f);
    fx.m_rate_multiplier = 2.0f;
    EXPECT_FLOAT_EQ(fx.emission_rate(), 2.0f * fx.m_rate);
    seconds(3.0f);
    EXPECT_NEAR(fx.particle_count(), 2.0f * steady, 1.0f);
}

TEST_F(emitter_fixture, stop_lets_the_particles_fade_and_clear_removes_them_at_once) {
    seconds(1.0f);
    ASSERT_GT(fx.particle_count(), 0.0f);
    fx.stop();
    const float before = fx.particle_count();
    seconds(0.3f);
    EXPECT_LT(fx.particle_count(), before);
    EXPECT_GT(fx.particle_count(), 0.0f);
    fx.clear();
    EXPECT_FLOAT_EQ(fx.particle_count(), 0.0f);
    seconds(1.0f);
    EXPECT_FLOAT_EQ(fx.particle_count(), 0.0f);
}

TEST(particle_emitter, a_prefab_sets_its_editor_fields) {
    engine::world w;
    auto built = engine::build_prefab(w, R"(<prefab><object name="smoke">
        <component type="particle_emitter" m_rate="4" m_lifetime="2" m_play_on_awake="false"/>
        </object></prefab>)",
                                      "smoke");
    ASSERT_TRUE(built.ok()) << built.error;
    const auto* fx = built.root()->get_component<engine::particle_emitter>();
    ASSERT_NE(fx, nullptr);
    EXPECT_FLOAT_EQ(fx->m_rate, 4.0f);
    EXPECT_FLOAT_EQ(fx->m_lifetime, 2.0f);
    EXPECT_FALSE(fx->is_playing());
}

}  // namespace

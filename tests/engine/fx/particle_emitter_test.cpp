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

TEST_F(emitter_fixture,
       a_playing_emitter_fills_up_to_rate_times_lifetime_and_the_multiplier_scales_its_rate) {
    fx.m_lifetime = 0.5f;
    EXPECT_TRUE(fx.is_playing());  // plays on awake by default
    // 10 a second for 0.5 s each: 5 live once full. Each 0.1 s step keeps 0.8 of them and adds
    // one, so after 3 s 5 * (1 - 0.8^30) = 4.994 are alive.
    seconds(3.0f);
    EXPECT_NEAR(fx.particle_count(), 4.994f, 0.001f);
    fx.m_rate_multiplier = 2.0f;
    EXPECT_FLOAT_EQ(fx.emission_rate(), 20.0f);
    seconds(3.0f);  // towards 10: 10 - 5.006 * 0.8^30
    EXPECT_NEAR(fx.particle_count(), 9.994f, 0.001f);
}

TEST_F(emitter_fixture, stop_lets_the_particles_fade_and_clear_removes_them_at_once) {
    seconds(1.0f);  // 10 a second, 1 s each: 10 * (1 - 0.9^10) = 6.513
    EXPECT_NEAR(fx.particle_count(), 6.513f, 0.001f);
    fx.stop();
    seconds(0.3f);  // a tenth leave in each 0.1 s step: 6.513 * 0.9^3
    EXPECT_NEAR(fx.particle_count(), 4.748f, 0.001f);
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

// The bus of the started game counts its delays on game time: the root's pause and hit pause
// slow them with everything else.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/core/cmessage_center.h"
#include "game_world.h"

namespace {

class bus_on_game_time : public ::testing::Test {
protected:
    void SetUp() override {
        root = &g.start();
        bus = game::cmessage_center::instance();
        ASSERT_NE(bus, nullptr);
    }
    // Sets `ran` once half a second of game time has passed.
    void delay_half_a_second() {
        bus->add_delay_action("late", 0.5f, [this] { ran = true; });
    }
    // Frames of 0.1 s of real time.
    void real_seconds(float s) { g.frames(static_cast<int>(s * 10.0f + 0.5f), 0.1f); }

    engine::log::capture log;
    game::testing::game_world g;
    game::sys* root = nullptr;
    game::cmessage_center* bus = nullptr;
    bool ran = false;
};

TEST_F(bus_on_game_time, a_delay_runs_after_its_game_time_at_normal_speed) {
    delay_half_a_second();
    real_seconds(0.4f);
    EXPECT_FALSE(ran);
    real_seconds(0.3f);
    EXPECT_TRUE(ran);
}

TEST_F(bus_on_game_time, a_pause_holds_a_delay_until_it_ends) {
    root->m_pause = true;
    delay_half_a_second();
    real_seconds(5.0f);  // 5 ms of game time at the pause's scale of 0.001
    EXPECT_FALSE(ran);
    root->m_pause = false;
    real_seconds(0.6f);
    EXPECT_TRUE(ran);
}

TEST_F(bus_on_game_time, a_hit_pause_runs_a_delay_at_a_fifth_of_the_speed) {
    root->hit_pause(10.0f);
    delay_half_a_second();
    real_seconds(2.0f);  // 0.1 s before the scale takes hold, then 0.02 s of game time a frame: 0.48 s
    EXPECT_FALSE(ran);
    real_seconds(0.5f);  // 0.58 s
    EXPECT_TRUE(ran);
}

}  // namespace

/*
 * Checks the tween component, driven through the world's own tween clock, and the scale punch
 * started on that clock directly. The fixture makes a one-second fade from 0 to 1 that counts its
 * completions; cases adjust it, start it by hand or by enabling the object, then step the clock
 * and read the image, group or transform it writes to.
 */
#include "engine/tween/tween_animation.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/move_tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace {

struct animating : ::testing::Test {
    engine::world w;
    // The world's service rather than a clock of the test's own, so that stepping it advances what
    // the component plays.
    engine::tween_clock& clock = w.service<engine::tween_clock>();
    engine::object& o = w.create_object("panel");
    int completions = 0;

    engine::tween_animation& make(bool play_on_enable) {
        auto& a = o.add_component<engine::tween_animation>();
        a.m_property = engine::tween_property::alpha;
        a.m_from = glm::vec3(0.0f);
        a.m_to = glm::vec3(1.0f);
        a.m_duration = 1.0f;
        a.m_play_on_enable = play_on_enable;
        a.on_complete().add(a, [this] { ++completions; });
        return a;
    }
    void step(float seconds) { clock.step(seconds, seconds); }
    float alpha() { return o.get_component<engine::image>()->alpha(); }
};

TEST_F(animating, pause_holds_play_goes_on_restart_starts_over_and_each_end_is_reported) {
    o.add_component<engine::image>();
    auto& a = make(false);
    a.set_delay(0.5f);
    a.play();
    step(0.5f);
    // The first half second went on the delay, so this quarter is the first to show: alpha 0.25.
    step(0.25f);
    EXPECT_FLOAT_EQ(alpha(), 0.25f);
    a.pause();
    step(0.5f);
    EXPECT_FLOAT_EQ(alpha(), 0.25f);
    a.play();
    // Goes on from 0.25 without a new delay; the paused half second does not count.
    step(0.25f);
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    // Well past the end: alpha stops at 1 and completion is reported once.
    step(1.0f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.is_playing());
    step(1.0f);
    EXPECT_EQ(completions, 1);

    a.set_end(glm::vec3(0.5f));
    a.restart();
    // Restarting writes the start value at once, before the clock steps and while the delay is
    // still ahead.
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    step(0.5f);  // the delay again
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    step(1.0f);
    EXPECT_FLOAT_EQ(alpha(), 0.5f);
    EXPECT_EQ(completions, 2);
}

// Without an image of its own, an alpha tween fades the object's group, so all under it.
TEST_F(animating, an_alpha_tween_without_an_image_fades_the_group) {
    auto& group = o.add_component<engine::canvas_group>();
    auto& a = make(false);
    a.restart();
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    step(0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    // Runs back from where it stands: 0.5 less a quarter second is 0.25.
    a.play_backwards();
    step(0.25f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
}

TEST_F(animating, a_looping_move_starts_on_enable_and_reports_every_round) {
    // Inactive while the fields are set, so that play on enable finds the move and the loop in
    // place.
    o.set_active(false);
    auto& a = make(true);
    a.m_property = engine::tween_property::move;
    a.m_to = glm::vec3(10.0f, 0.0f, 0.0f);
    a.m_loop = true;
    o.set_active(true);
    EXPECT_TRUE(a.is_playing());
    step(0.5f);
    EXPECT_FLOAT_EQ(o.get_transform().local_position().x, 5.0f);
    step(0.5f);
    step(0.5f);
    // After 1.5 s one round is complete and the second is halfway, at x = 5.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(a.is_playing());
    EXPECT_FLOAT_EQ(o.get_transform().local_position().x, 5.0f);
    // Switched off, it stands still.
    o.set_active(false);
    step(0.25f);
    EXPECT_FLOAT_EQ(o.get_transform().local_position().x, 5.0f);
}

TEST_F(animating, a_punch_swings_the_scale_and_ends_at_the_scale_it_started_from) {
    o.get_transform().set_local_scale(glm::vec3(1.0f));
    clock.punch_scale(o, glm::vec3(0.5f), 1.0f, 4, 1.0f);
    bool grew = false;
    bool shrank = false;
    // Twenty steps of 0.05 s cover the whole second; the swing must pass 5% above and below the
    // scale it started from.
    for (int i = 0; i < 20; ++i) {
        step(0.05f);
        grew = grew || o.get_transform().local_scale().x > 1.05f;
        shrank = shrank || o.get_transform().local_scale().x < 0.95f;
    }
    EXPECT_TRUE(grew);
    EXPECT_TRUE(shrank);
    // Exact: no remainder of the swing may stay in the scale.
    EXPECT_EQ(o.get_transform().local_scale(), glm::vec3(1.0f));
    EXPECT_EQ(clock.active_count(), 0u);
}

}  // namespace

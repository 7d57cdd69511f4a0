// The frame's fixed steps, which components a frame runs, and the ending of scheduled calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace {

using engine::component;
using engine::world;

// Records its hooks as "<id>:<hook>", fixed steps with the delta time they saw.
struct stepper : component {
    // Points to a log the test owns, so several steppers can share one and the order between them
    // shows.
    std::vector<std::string>* out;
    std::string id;
    std::vector<float> fixed_deltas;
    stepper(std::vector<std::string>& o, std::string i) : out(&o), id(std::move(i)) {}
    void start() override { out->push_back(id + ":start"); }
    void fixed_update() override {
        out->push_back(id + ":fixed_update");
        // Read here, inside the hook, because the fixed delta replaces the frame's own only while
        // the fixed steps run.
        fixed_deltas.push_back(time().delta_time);
    }
    void update() override { out->push_back(id + ":update"); }
    int count(const std::string& hook) const {
        int n = 0;
        // Compares whole entries, so counting "update" passes over "s:fixed_update"; a match adds
        // 1.
        for (const auto& line : *out) n += line == id + ":" + hook;
        return n;
    }
};

TEST(fixed_steps, run_at_the_fixed_rate_before_update_with_the_fixed_delta) {
    std::vector<std::string> log;
    world w;
    auto& s = w.create_object("s").add_component<stepper>(log, "s");
    w.step(0.01f);  // first frame: start, and 0.01 s banked
    log.clear();
    w.step(0.05f);  // 0.06 s banked: three 0.02 s steps
    EXPECT_EQ(log,
              (std::vector<std::string>{"s:fixed_update", "s:fixed_update", "s:fixed_update", "s:update"}));
    // Vectors compare floats exactly, so the delta has to be 0.02f itself, not a computed value
    // close to it.
    EXPECT_EQ(s.fixed_deltas, (std::vector<float>{0.02f, 0.02f, 0.02f}));
    EXPECT_FLOAT_EQ(w.time().delta_time, 0.05f);  // the frame's own delta again after the steps
}

TEST(fixed_steps, follow_scaled_time_and_a_long_frame_runs_a_third_of_a_second_of_them) {
    struct frame_case {
        float scale, frame;
        int steps;
    };
    // The last case shows that the cap works on scaled time: 4 * 0.5 s is 2 s, cut to 0.3333 s,
    // which with 0.004 s banked makes 16 steps. Capping the real frame first would give 1.3333 s
    // and 66 steps.
    const frame_case cases[] = {
        {1.0f, 0.1f, 5},  {0.5f, 0.1f, 2},   // 0.05 s of game time: two steps, 0.01 s banked
        {0.0f, 0.1f, 0},  {1.0f, 1.0f, 16},  // a one-second stall: capped at 0.3333 s, not 50 steps
        {4.0f, 0.5f, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", frame " << c.frame);
        std::vector<std::string> log;
        world w;
        auto& s = w.create_object("s").add_component<stepper>(log, "s");
        w.set_time_scale(c.scale);
        // Banks at most 0.004 s, less than one 0.02 s step, so the steps counted below come from
        // the next frame.
        w.step(0.001f);  // starts it
        w.step(c.frame);
        EXPECT_EQ(s.count("fixed_update"), c.steps);
    }
}

TEST(frame_components, only_started_active_and_enabled_components_get_fixed_update_and_update) {
    std::vector<std::string> log;
    world w;
    engine::object& hidden = w.create_object("hidden");
    hidden.set_active(false);
    auto& off = hidden.add_component<stepper>(log, "inactive");
    auto& disabled = w.create_object("d").add_component<stepper>(log, "disabled");
    disabled.set_enabled(false);
    w.create_object("f").add_component<stepper>(log, "fresh");
    w.step(0.05f);  // two fixed steps run before anything has started
    EXPECT_EQ(log, (std::vector<std::string>{"fresh:start", "fresh:update"}));
    // The log is not cleared in between, so the counts below span both frames.
    w.step(0.05f);
    EXPECT_EQ(disabled.count("update"), 0);
    EXPECT_EQ(off.count("start"), 0);
}

// Enables another component from its update.
struct enabler : component {
    // Must be set before the first step, as update uses it unchecked.
    component* target = nullptr;
    void update() override { target->set_enabled(true); }
};

TEST(frame_components, a_component_enabled_during_update_starts_before_its_first_update_next_frame) {
    std::vector<std::string> log;
    world w;
    // Created first, so it updates before `later` has its turn in the frame. Being enabled by then
    // is not enough, since `later` has not been started.
    auto& e = w.create_object("e").add_component<enabler>();
    auto& later = w.create_object("l").add_component<stepper>(log, "later");
    later.set_enabled(false);
    e.target = &later;
    w.step(0.01f);
    EXPECT_TRUE(log.empty());
    w.step(0.01f);
    EXPECT_EQ(log, (std::vector<std::string>{"later:start", "later:update"}));
}

TEST(scheduled_calls, cancel_invoke_without_a_name_ends_every_call_of_that_component_only) {
    std::vector<std::string> log;
    world w;
    auto& dying = w.create_object("dying").add_component<stepper>(log, "dying");
    auto& other = w.create_object("other").add_component<stepper>(log, "other");
    std::vector<std::string> ran;
    dying.invoke("a", 0.1f, [&] { ran.push_back("dying:a"); });
    dying.invoke("b", 0.2f, [&] { ran.push_back("dying:b"); });
    dying.invoke_repeating("tick", 0.0f, 0.1f, [&] { ran.push_back("dying:tick"); });
    // Shares the name "a" with a call of the other component: names are kept per component.
    other.invoke("a", 0.1f, [&] { ran.push_back("other:a"); });
    dying.cancel_invoke();
    EXPECT_FALSE(dying.is_invoking("a"));
    EXPECT_FALSE(dying.is_invoking("tick"));
    EXPECT_TRUE(other.is_invoking("a"));
    // 0.5 s of game time, past the delays of 0.1 and 0.2 s, so a call that survived the cancel
    // would have run.
    for (int i = 0; i < 5; ++i) w.step(0.1f);
    EXPECT_EQ(ran, std::vector<std::string>{"other:a"});
}

}  // namespace

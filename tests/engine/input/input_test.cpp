/*
 * Feeds raw events (named buttons, axes, the joystick, touches, the mouse) to the engine's input
 * service and checks what it reads back. Apart from the joystick, an event sent between two frames
 * stays out of sight until the world's next step, which takes it in and settles what went down, is
 * held, went up or moved. The tests therefore send events, step the world and then read, often
 * checking just before the step that nothing has changed yet. Each test builds its own input, so
 * no state passes between them.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using engine::input;

struct frame_state {
    bool down, held, up;
};

// Reads all three flags without a step in between, so they belong to the same frame. The order
// here must match the members of frame_state, which is filled by position.
frame_state button_state(const input& in, const char* name) {
    return {in.get_button_down(name), in.get_button(name), in.get_button_up(name)};
}

// Checks each flag without stopping the test, so one run shows every flag that differs. gtest
// reports the lines in here, not the caller's.
void expect(const frame_state& got, const frame_state& want) {
    EXPECT_EQ(got.down, want.down);
    EXPECT_EQ(got.held, want.held);
    EXPECT_EQ(got.up, want.up);
}

TEST(input, a_named_button_goes_down_is_held_and_goes_up_on_frame_starts) {
    engine::world w;
    auto& in = w.service<input>();
    in.add_button("fire");
    in.add_button("jump");
    ASSERT_TRUE(in.press_button("fire"));
    expect(button_state(in, "fire"), {false, false, false});  // not before the frame starts
    w.step(0.02f);
    expect(button_state(in, "fire"), {true, true, false});
    expect(button_state(in, "jump"), {false, false, false});
    w.step(0.02f);
    expect(button_state(in, "fire"), {false, true, false});
    in.release_button("fire");
    w.step(0.02f);
    expect(button_state(in, "fire"), {false, false, true});
    w.step(0.02f);
    expect(button_state(in, "fire"), {false, false, false});

    in.press_button("jump");  // a tap between two frames
    in.release_button("jump");
    // Both edges fall into one frame, so down and up are true together while held is already
    // false. Code that polls only the held state would not see this tap.
    w.step(0.02f);
    expect(button_state(in, "jump"), {true, false, true});
}

TEST(input, names_never_added_are_refused_and_read_as_released) {
    engine::world w;
    auto& in = w.service<input>();
    in.add_button("fire");
    in.add_axis("Turn");
    // Names match by exact case. Buttons and axes are also kept apart: "Turn" exists as an axis
    // and still is no button.
    EXPECT_FALSE(in.press_button("Fire"));
    EXPECT_FALSE(in.set_axis("turn", 1.0f));
    EXPECT_FALSE(in.has_button("Turn"));
    w.step(0.02f);
    EXPECT_FALSE(in.get_button("Fire"));
    EXPECT_FLOAT_EQ(in.get_axis("turn"), 0.0f);
}

TEST(input, an_axis_takes_its_value_at_the_next_frame_start_clamped_to_one_either_way) {
    struct axis_case {
        float set, read;
    };
    // Values beyond one are cut to the nearer end, so 3 reads as 1 and -7 as -1. NaN must come out
    // as a real number, here -1; a NaN let through would fail the check, as it equals nothing.
    const axis_case cases[] = {{0.5f, 0.5f}, {-0.25f, -0.25f}, {3.0f, 1.0f}, {-7.0f, -1.0f}, {NAN, -1.0f}};
    engine::world w;
    auto& in = w.service<input>();
    in.add_axis("Turn");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        // One world serves all rows, so this is the value the row before left, for instance 0.5
        // when -0.25 is set.
        const float before = in.get_axis("Turn");
        in.set_axis("Turn", c.set);
        EXPECT_FLOAT_EQ(in.get_axis("Turn"), before);
        w.step(0.02f);
        EXPECT_FLOAT_EQ(in.get_axis("Turn"), c.read);
        w.step(0.02f);
        EXPECT_FLOAT_EQ(in.get_axis("Turn"), c.read);  // held until set again
    }
}

TEST(input, the_joystick_drag_stays_within_the_unit_circle) {
    struct drag_case {
        glm::vec2 set, read;
    };
    // A drag of length 0.5 stays as it is, while (1, 1) has length 1.414 and is scaled to 0.7071
    // each way, keeping its direction. The infinite drag is expected to read (-1, 0), which is
    // also what the row before it leaves behind, so the order of the last two rows matters.
    const drag_case cases[] = {{{0.3f, -0.4f}, {0.3f, -0.4f}},
                               {{1.0f, 1.0f}, {0.70710678f, 0.70710678f}},
                               {{-3.0f, 0.0f}, {-1.0f, 0.0f}},
                               {{INFINITY, 0.0f}, {-1.0f, 0.0f}}};
    input in;
    for (const auto& c : cases) {
        // No world and no step here: unlike an axis, the joystick shows its new value at once.
        in.set_joystick(c.set);
        EXPECT_NEAR(in.joystick().x, c.read.x, 1e-6f);
        EXPECT_NEAR(in.joystick().y, c.read.y, 1e-6f);
    }
}

TEST(input, touches_are_listed_in_the_order_they_began_from_the_next_frame_start) {
    engine::world w;
    auto& in = w.service<input>();
    // The higher id goes down first, so a list sorted by id would fail the checks below.
    in.touch_down(7, {10, 20});
    in.touch_down(3, {30, 40});
    EXPECT_EQ(in.touch_count(), 0);
    w.step(0.02f);
    ASSERT_EQ(in.touch_count(), 2);
    EXPECT_EQ(in.get_touch(0).id, 7);
    EXPECT_EQ(in.get_touch(1).position, glm::vec2(30, 40));

    in.touch_move(7, {11, 21});
    in.touch_move(9, {0, 0});  // never down
    in.touch_up(3);
    in.touch_up(5);  // never down
    w.step(0.02f);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.get_touch(0).id, 7);
    EXPECT_EQ(in.get_touch(0).position, glm::vec2(11, 21));
    EXPECT_EQ(in.get_touch(1).id, 0);  // out of range: a default touch
    EXPECT_EQ(in.get_touch(-1).id, 0);
}

TEST(input, a_touch_has_moved_when_it_was_down_last_frame_somewhere_else) {
    engine::world w;
    auto& in = w.service<input>();
    in.touch_down(1, {10, 10});
    w.step(0.02f);
    EXPECT_FALSE(in.get_touch(0).moved);  // just down
    // The flag compares two frame starts: (10, 10) against (12, 10) sets it, and the next step,
    // with no new position, clears it.
    in.touch_move(1, {12, 10});
    w.step(0.02f);
    EXPECT_TRUE(in.get_touch(0).moved);
    w.step(0.02f);
    EXPECT_FALSE(in.get_touch(0).moved);  // still
    in.touch_up(1);
    in.touch_down(1, {40, 40});  // lifted and down again elsewhere before the frame: a move
    w.step(0.02f);
    EXPECT_TRUE(in.get_touch(0).moved);
}

TEST(input, mouse_buttons_go_down_and_up_like_keys_and_the_position_follows_at_the_frame_start) {
    engine::world w;
    auto& in = w.service<input>();
    using engine::mouse_button;
    in.press(mouse_button::left);
    in.set_mouse_position({100, 50});
    EXPECT_EQ(in.mouse_position(), glm::vec2(0, 0));
    w.step(0.02f);
    EXPECT_TRUE(in.get_mouse_button_down(mouse_button::left));
    EXPECT_TRUE(in.get_mouse_button(mouse_button::left));
    EXPECT_FALSE(in.get_mouse_button(mouse_button::right));
    EXPECT_EQ(in.mouse_position(), glm::vec2(100, 50));
    in.release(mouse_button::left);
    w.step(0.02f);
    EXPECT_TRUE(in.get_mouse_button_up(mouse_button::left));
    EXPECT_FALSE(in.get_mouse_button(mouse_button::left));
    EXPECT_EQ(in.mouse_position(), glm::vec2(100, 50));
}

}  // namespace

namespace {

// What went down: any_down holds in that frame only, and never for a release, a move or a
// named button.
TEST(input, any_down_is_a_key_a_mouse_button_or_a_finger_going_down_in_this_frame) {
    struct any_case {
        const char* what;
        std::function<void(input&)> before;  // held from an earlier frame
        // Called without a check, so the row that does nothing passes an empty lambda. An empty
        // std::function, which throws when called, is allowed only for the member above.
        std::function<void(input&)> act;
        bool down;
    };
    const any_case cases[] = {
        {"a key", {}, [](input& in) { in.press(engine::key::space); }, true},
        {"a mouse button", {}, [](input& in) { in.press(engine::mouse_button::right); }, true},
        {"a finger", {}, [](input& in) { in.touch_down(4, {5, 5}); }, true},
        {"a second finger", [](input& in) { in.touch_down(1, {0, 0}); }, [](input& in) { in.touch_down(2, {9, 9}); }, true},
        {"a key released", [](input& in) { in.press(engine::key::w); }, [](input& in) { in.release(engine::key::w); }, false},
        {"a finger moving", [](input& in) { in.touch_down(1, {0, 0}); }, [](input& in) { in.touch_move(1, {30, 0}); }, false},
        {"a finger lifted", [](input& in) { in.touch_down(1, {0, 0}); }, [](input& in) { in.touch_up(1); }, false},
        {"the mouse moving", {}, [](input& in) { in.set_mouse_position({100, 100}); }, false},
        {"a named button", {}, [](input& in) { in.press_button("fire"); }, false},
        {"nothing", {}, [](input&) {}, false},
    };
    for (const any_case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::world w;
        auto& in = w.service<input>();
        // The name must be known, or the "fire" row would only show that an unknown name is
        // refused.
        in.add_button("fire");
        if (c.before) c.before(in);
        // The first step is the frame in which the earlier event goes down; the second leaves it
        // merely held, so any_down has to be false again before the row acts.
        w.step(0.02f);
        w.step(0.02f);
        EXPECT_FALSE(in.any_down()) << "held from before";
        c.act(in);
        EXPECT_FALSE(in.any_down()) << "before the frame starts";
        w.step(0.02f);
        EXPECT_EQ(in.any_down(), c.down);
        w.step(0.02f);
        EXPECT_FALSE(in.any_down()) << "the next frame";
    }
}

}  // namespace

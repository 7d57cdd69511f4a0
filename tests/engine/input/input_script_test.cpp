/*
 * Runs small text scripts against a world and checks the input, clicks and log lines that come of
 * them. load() refuses the whole text with a numbered error if a line is malformed; otherwise the
 * commands run at the end of a world step until a wait or a hold pauses them. Key, button, axis,
 * touch and mouse words feed the input service, which shows them one frame later. Words that name
 * an object look it up when they run, and what they cannot reach is logged with its line while the
 * script goes on.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_layout.h"

namespace {

using engine::input;
using engine::input_script;
using engine::key;

TEST(input_script, a_bad_line_is_reported_with_its_number_counting_comments_and_blank_lines) {
    struct bad_script {
        const char* text;
        const char* error;
    };
    // Lines are numbered from 1: in the second case the comment is 1, the blank 2, key_down 3 and
    // the wait 4. Blanks and a carriage return at the end are not words, so "type ui/name   \r"
    // still lacks its text. The paths name nothing in the empty world, and that is no load error.
    const bad_script cases[] = {
        {"wait", "line 1: wait needs a number of seconds"},
        {"# warm up\n\nkey_down w\nwait -1\n", "line 4: wait needs a number of seconds"},
        {"wait soon", "line 1: wait needs a number of seconds"},
        {"wait 1\r\nkey_up tab", "line 2: unknown key 'tab'"},
        {"key_down", "line 1: unknown key ''"},
        {"joystick 0.5", "line 1: joystick needs X and Y"},
        {"  # only a comment\njump 3", "line 2: unknown command 'jump'"},
        {"button_down", "line 1: button_down needs a button name"},
        {"key_down p\nbutton_up", "line 2: button_up needs a button name"},
        {"axis Turn", "line 1: axis needs a name and a value"},
        {"axis Turn left", "line 1: axis needs a name and a value"},
        {"press", "line 1: press needs an object path"},
        {"joystick 1 0 0", "line 1: unexpected '0' after joystick"},
        {"press ui/ok now", "line 1: unexpected 'now' after press"},
        {"type ui/name", "line 1: type needs an object path and a text"},
        {"type ui/name   \r", "line 1: type needs an object path and a text"},
        {"drag ui/icon 10 0", "line 1: drag needs an object path, DX, DY and SECONDS above 0"},
        {"drag ui/icon 10 0 0", "line 1: drag needs an object path, DX, DY and SECONDS above 0"},
        {"drag ui/icon right 0 1", "line 1: drag needs an object path, DX, DY and SECONDS above 0"},
        {"drag ui/icon 1 0 1 2", "line 1: unexpected '2' after drag"},
        {"touch_down 1 20", "line 1: touch_down needs an id, X and Y"},
        {"touch_move one 2 3", "line 1: touch_move needs an id, X and Y"},
        {"touch_up", "line 1: touch_up needs an id"},
        {"mouse_move 5", "line 1: mouse_move needs X and Y"},
        {"mouse_down thumb", "line 1: unknown mouse button 'thumb'"},
        {"mouse_up", "line 1: unknown mouse button ''"},
        {"wheel up", "line 1: wheel needs a number of turns"},
        {"hold fight/attack", "line 1: hold needs an object path and SECONDS above 0"},
        {"hold fight/attack 0", "line 1: hold needs an object path and SECONDS above 0"},
        {"hold fight/attack long", "line 1: hold needs an object path and SECONDS above 0"},
        {"hold fight/attack 1 2", "line 1: unexpected '2' after hold"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::world w;
        std::string error;
        EXPECT_FALSE(w.service<input_script>().load(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(input_script, a_script_that_fails_to_load_leaves_the_loaded_one_running) {
    engine::world w;
    auto& script = w.service<input_script>();
    std::string error;
    ASSERT_TRUE(script.load("wait 0.1\nkey_down space\n", error)) << error;
    // Its first line is valid, but one unknown word refuses the whole text.
    EXPECT_FALSE(script.load("key_down space\nexplode\n", error));
    // 0.2 s in total, past the 0.1 s wait and with frames to spare for the key to reach the input
    // service.
    for (int i = 0; i < 10; ++i) w.step(0.02f);
    EXPECT_TRUE(w.service<input>().get_key(key::space));
    EXPECT_TRUE(script.finished());
}

TEST(input_script, waits_count_game_time_so_a_slowed_world_waits_longer_in_real_time) {
    engine::world w;
    const input& in = w.service<input>();  // made first: the script still feeds whole frames
    auto& script = w.service<input_script>();
    std::string error;
    // The stick vector (1, -2) has length 2.236, so it comes back shortened to length 1.
    ASSERT_TRUE(script.load("key_down space\njoystick 1 -2\nwait 1\nkey_up space\n", error)) << error;
    w.set_time_scale(0.5f);
    w.step(0.1f);  // the script runs at the end of the frame
    EXPECT_FALSE(in.get_key(key::space));
    w.step(0.1f);
    EXPECT_TRUE(in.get_key(key::space));
    EXPECT_NEAR(glm::length(in.joystick()), 1.0f, 1e-6f);  // clamped to the joystick's ring
    for (int i = 0; i < 18; ++i) w.step(0.1f);             // 2 s of real time, 1 s of game time
    EXPECT_TRUE(in.get_key(key::space));
    EXPECT_FALSE(script.finished());
    // The wait began at the end of the first frame, at 0.05 s of game time, so it runs out at 1.05
    // s in frame 21. The key_up fed then shows in frame 22.
    for (int i = 0; i < 2; ++i) w.step(0.1f);  // 1.1 s of game time
    EXPECT_FALSE(in.get_key(key::space));
    EXPECT_TRUE(script.finished());
}

TEST(input_script, button_and_axis_words_drive_the_named_inputs_and_p_is_a_key) {
    engine::world w;
    auto& in = w.service<input>();
    in.add_button("fire");
    in.add_axis("Turn");
    std::string error;
    // The wait starts at the end of frame 1. Frame 2 brings 0.05 s of the 0.08 and frame 3 0.10,
    // so the release is fed at the end of frame 3 and seen in frame 4.
    ASSERT_TRUE(w.service<input_script>().load(
        "button_down fire\naxis Turn -0.5\nkey_down p\nwait 0.08\nbutton_up fire\naxis Turn 0\n", error))
        << error;
    w.step(0.05f);
    w.step(0.05f);
    EXPECT_TRUE(in.get_button_down("fire"));
    EXPECT_FLOAT_EQ(in.get_axis("Turn"), -0.5f);
    EXPECT_TRUE(in.get_key_down(key::p));
    w.step(0.05f);
    EXPECT_TRUE(in.get_button("fire"));
    w.step(0.05f);
    EXPECT_TRUE(in.get_button_up("fire"));
    EXPECT_FLOAT_EQ(in.get_axis("Turn"), 0.0f);
}

TEST(input_script, touch_mouse_and_wheel_words_feed_the_next_frame) {
    engine::world w;
    auto& in = w.service<input>();
    std::string error;
    // The 0.04 s wait is shorter than a frame, so the words after it are fed at the end of frame 2
    // and show in frame 3.
    ASSERT_TRUE(w.service<input_script>().load("touch_down 1 10 20\ntouch_down 2 30 40\nmouse_move 5 6\n"
                                                "mouse_down right\nwheel -1.5\nwait 0.04\ntouch_move 2 50 40\n"
                                                "touch_up 1\nmouse_up right\n",
                                                error))
        << error;
    w.step(0.05f);
    w.step(0.05f);
    ASSERT_EQ(in.touch_count(), 2);
    // get_touch takes a position in the list of live touches, not an id: finger 2 is at 1 here and
    // at 0 once finger 1 has lifted.
    EXPECT_EQ(in.get_touch(1).position, glm::vec2(30, 40));
    EXPECT_EQ(in.mouse_position(), glm::vec2(5, 6));
    EXPECT_TRUE(in.get_mouse_button_down(engine::mouse_button::right));
    EXPECT_EQ(in.mouse_wheel(), -1.5f);
    w.step(0.05f);
    // A wheel turn lasts one frame and needs no word to end it, unlike a mouse button.
    EXPECT_EQ(in.mouse_wheel(), 0.0f);
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.get_touch(0).id, 2);
    EXPECT_TRUE(in.get_touch(0).moved);
    EXPECT_TRUE(in.get_mouse_button_up(engine::mouse_button::right));
}

// Has no behaviour: callbacks are added with a component as their owner, and this is one to hand
// over.
struct listener : engine::component {};

// Without a window, the pointer words alone reach the widgets: a click presses the button under
// the mouse, a finger's tap too, a wheel turn scrolls the list under it.
TEST(input_script, pointer_words_reach_the_widgets_without_a_window) {
    struct case_ {
        const char* script;
        bool pressed, scrolled;
    };
    // The first case feeds press and release for the same frame, which must still count as a
    // click. The last one only hovers, so neither widget may react.
    const case_ cases[] = {
        {"mouse_move 50 250\nmouse_down left\nmouse_up left\n", true, false},
        {"touch_down 1 50 250\nwait 0.03\ntouch_up 1\n", true, false},
        {"mouse_move 250 250\nwheel -1\n", false, true},
        {"mouse_move 50 250\n", false, false},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.script);
        engine::world w;
        w.service<engine::application>().set_resolution(400, 300, false);
        engine::object& canvas = w.create_object("canvas");
        canvas.add_component<engine::rect>();
        // Spans x 0 to 100 and y 200 to 300, so the pointer at (50, 250) is inside it. The list
        // starts at x 200, so (250, 250) hits that one instead.
        engine::object& b = ui_layout::place(canvas, "button", {0, 200}, {100, 100});
        b.add_component<engine::image>();
        auto& owner = w.create_object("listener").add_component<listener>();
        bool pressed = false;
        b.add_component<engine::button>().on_click().add(owner, [&] { pressed = true; });
        engine::object& frame = ui_layout::place(canvas, "list", {200, 200}, {100, 100});
        auto& view = frame.add_component<engine::scroll_view>();
        // The content is 400 tall in a view of 100, which leaves 300 to scroll. At y -300 its top
        // edge, -300 + 400, meets the view's at 100: the unscrolled position, read as 1.
        engine::object& content = ui_layout::place(frame, "content", {0, -300}, {100, 400});
        content.add_component<engine::image>();
        view.m_content = content.get_component<engine::rect>();
        std::string error;
        ASSERT_TRUE(w.service<input_script>().load(c.script, error)) << error;
        // The touch case needs all four frames: the down is fed after frame 1, the 0.03 s wait
        // ends in frame 3 with 0.04 s passed, and the lift makes the click in frame 4.
        for (int i = 0; i < 4; ++i) w.step(0.02f);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(view.vertical_normalized_position() < 1.0f, c.scrolled);
    }
}

TEST(input_script, press_clicks_the_button_at_a_path_and_logs_each_press_it_cannot_make_with_its_line) {
    engine::log::capture log;
    engine::world w;
    engine::object& canvas = w.create_object("canvas");
    auto& quit = canvas.create_child("quit").add_component<engine::button>();
    auto& locked = canvas.create_child("locked").add_component<engine::button>();
    locked.set_interactable(false);
    canvas.create_child("label");
    int clicks = 0;
    quit.on_click().add(w.create_object("screen").add_component<listener>(), [&clicks] { ++clicks; });
    w.service<input>();
    std::string error;
    ASSERT_TRUE(
        w.service<input_script>().load("press canvas/quit\n"
                                       "press canvas/missing\n"
                                       "# a comment\n"
                                       "press canvas/label\n"
                                       "press canvas/locked\n"
                                       "button_down fire\n"
                                       "axis Turn 1\n"
                                       "press canvas/quit\n",
                                       error))
        << error;
    w.step(0.02f);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "input script line 2: press canvas/missing: no such object",
                  "input script line 4: press canvas/label: the object has no button, toggle or event trigger",
                  "input script line 5: press canvas/locked: the button is not shown or not interactable",
                  "input script line 6: no input button 'fire'",
                  "input script line 7: no input axis 'Turn'",
              }));
}

TEST(input_script, type_and_drag_log_what_they_cannot_reach_with_the_line) {
    engine::log::capture log;
    engine::world w;
    engine::object& canvas = w.create_object("canvas");
    canvas.create_child("bare");
    canvas.create_child("panel").add_component<engine::rect>();
    std::string error;
    ASSERT_TRUE(w.service<input_script>().load("type canvas/missing hello\n"
                                               "type canvas/panel hello\n"
                                               "drag canvas/bare 10 0 0.5\n"
                                               "drag canvas/gone 10 0 0.5\n",
                                               error))
        << error;
    // The two drags of 0.5 s fail before they begin and take none of their time, so the four lines
    // are logged in one 0.02 s frame.
    w.step(0.02f);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "input script line 1: type canvas/missing: no such object",
                               "input script line 2: type canvas/panel: the object has no input field",
                               "input script line 3: drag canvas/bare: the object has no rect",
                               "input script line 4: drag canvas/gone: no such object",
                           }));
    EXPECT_FALSE(w.service<input>().get_mouse_button(engine::mouse_button::left));
}

// What an event trigger heard, in order, with the game time of each event.
struct heard {
    // events[i] happened at at[i]: one callback fills both, and they must stay the same length.
    std::vector<std::string> events;
    std::vector<double> at;
};

// Puts a trigger on `o` with one callback each for down, up and click. The callbacks keep
// references to `h` and `w`, which must live for as long as the trigger can fire.
engine::event_trigger& trigger_hearing(engine::world& w, engine::object& o, heard& h) {
    auto& t = o.add_component<engine::event_trigger>();
    auto& owner = w.create_object("owner").add_component<listener>();
    const std::pair<engine::event_trigger_type, const char*> kinds[] = {
        {engine::event_trigger_type::pointer_down, "down"},
        {engine::event_trigger_type::pointer_up, "up"},
        {engine::event_trigger_type::pointer_click, "click"}};
    // `name` is copied into the callback: the array ends with this function, but the string
    // literal it points to does not.
    for (const auto& [type, name] : kinds)
        t.add_entry(type).callback.add(owner, [&h, &w, name](const engine::pointer_event_data&) {
            h.events.push_back(name);
            h.at.push_back(w.time().time);
        });
    return t;
}

TEST(input_script, press_taps_an_event_trigger_and_hold_keeps_the_finger_down_for_its_seconds) {
    engine::world w;
    engine::object& canvas = w.create_object("canvas");
    engine::object& attack = canvas.create_child("attack");
    attack.add_component<engine::rect>();
    heard h;
    trigger_hearing(w, attack, h);
    auto& script = w.service<input_script>();
    std::string error;
    ASSERT_TRUE(script.load("press canvas/attack\nhold canvas/attack 0.5\nkey_down space\n", error)) << error;
    // The press gives its down, up and click at once, and the hold puts its finger down in the
    // same frame, at 0.1 s.
    w.step(0.1f);
    EXPECT_EQ(h.events, (std::vector<std::string>{"down", "up", "click", "down"}));
    for (int i = 0; i < 4; ++i) w.step(0.1f);
    EXPECT_EQ(h.events.size(), 4u) << "still held after 0.4 s";
    EXPECT_FALSE(script.finished());
    // The 0.5 s counted from that down are over at 0.6 s, in this frame, which brings the release
    // and then the click.
    w.step(0.1f);
    EXPECT_EQ(h.events, (std::vector<std::string>{"down", "up", "click", "down", "up", "click"}));
    EXPECT_NEAR(h.at[5] - h.at[3], 0.5, 1e-6);
    // The next command waited for the release.
    EXPECT_FALSE(w.service<input>().get_key(key::space));
    w.step(0.1f);
    EXPECT_TRUE(w.service<input>().get_key(key::space));
    EXPECT_TRUE(script.finished());
}

TEST(input_script, a_held_finger_on_a_control_hidden_meanwhile_lifts_without_a_click_and_is_logged) {
    engine::log::capture log;
    engine::world w;
    engine::object& canvas = w.create_object("canvas");
    engine::object& block = canvas.create_child("block");
    heard h;
    trigger_hearing(w, block, h);
    canvas.create_child("plain");
    std::string error;
    // `plain` has nothing to hold, so its line is dropped without spending its 1 s and the hold on
    // `block` begins in the first frame.
    ASSERT_TRUE(w.service<input_script>().load("hold canvas/plain 1\nhold canvas/block 0.2\n", error)) << error;
    w.step(0.1f);
    EXPECT_EQ(h.events, (std::vector<std::string>{"down"}));
    block.set_active(false);
    // 0.3 s, past the 0.2 s of the hold; the hidden trigger hears neither an up nor a click.
    for (int i = 0; i < 3; ++i) w.step(0.1f);
    EXPECT_EQ(h.events, (std::vector<std::string>{"down"}));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "input script line 1: hold canvas/plain: the object has no button, toggle or event trigger",
                               "input script line 2: hold canvas/block: the event trigger is not shown or not interactable",
                           }));
}

}  // namespace

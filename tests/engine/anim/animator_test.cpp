/*
 * Drives an animator through controllers given as XML text or loaded from the fixture folder, and
 * checks states, times, events and callbacks. The fixture owns a world with one object that
 * carries both the animator and an event recorder; a test installs a controller, changes
 * parameters and then steps the world in equal frames. Animation events arrive in the recorder's
 * list, while state behaviours write to one static list that the fixture empties before each test.
 * The tests of the parser need no world: they pass broken XML and compare the error's file, line
 * and wording.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

constexpr float frame = 0.125f;  // exact in binary, so clip times add up exactly

// Records what the animator tells the components of its object.
struct event_log : engine::component {
    std::vector<std::string> events;
    // The argument is joined on with a colon only when there is one, so an event reads "step:left"
    // with it and plain "Hit" without.
    void on_animation_event(std::string_view name, std::string_view argument) override {
        events.push_back(std::string(name) + (argument.empty() ? "" : ":" + std::string(argument)));
    }
};

// A state behaviour that notes each callback with the normalized time it saw.
struct note_taker : engine::state_behaviour {
    std::string m_label;
    std::vector<std::string>* out = nullptr;
    // Static because the animator creates the instances itself and the tests never hold them. One
    // shared list also keeps the order of callbacks across different states.
    static std::vector<std::string> notes;
    // Two decimals turn the time into text that can be compared exactly, such as "spin update
    // 0.25".
    void note(const char* what, const engine::animator_state_info& s) {
        char t[32];
        std::snprintf(t, sizeof t, "%.2f", s.normalized_time);
        notes.push_back(m_label + " " + what + " " + t);
    }
    void on_state_enter(engine::animator&, const engine::animator_state_info& s) override {
        note("enter", s);
    }
    void on_state_update(engine::animator&, const engine::animator_state_info& s) override {
        note("update", s);
    }
    void on_state_exit(engine::animator&, const engine::animator_state_info& s) override { note("exit", s); }
    // Ties the XML attribute m_label to the member, so each state in a controller can give its
    // note taker a different label.
    static void describe(engine::behaviour_fields<note_taker>& f) { f("m_label", &note_taker::m_label); }
};
std::vector<std::string> note_taker::notes;
// Makes the type name known to the parser as the program starts. A controller that names an
// unregistered behaviour type is refused.
const engine::register_state_behaviour<note_taker> note_taker_registration{"note_taker"};

// The members depend on their order: the world comes first, then the object made in it, then the
// components added to that object.
struct animator_fixture : ::testing::Test {
    engine::world w;
    engine::object& model = w.create_object("model");
    event_log& log = model.add_component<event_log>();
    engine::animator& anim = model.add_component<engine::animator>();
    animator_fixture() {
        // Lets names such as "anim/fighter" resolve to the test's own files, so it has to happen
        // before a test sets a controller by name.
        w.service<engine::asset_db>().set_builtin_root(DELVE_TEST_DIR "/engine/anim/fixtures");
        note_taker::notes.clear();
    }
    // ASSERT_TRUE returns from this helper only. With a bad XML the animator keeps what it had,
    // and the test is marked as failed but runs on.
    void use(std::string_view xml) {
        auto r = engine::parse_animator_controller(xml, "test");
        ASSERT_TRUE(r.ok()) << r.error;
        anim.set_controller(r.controller);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.step(frame);
    }
};

TEST_F(animator_fixture, transitions_follow_parameters_and_triggers_are_consumed) {
    ASSERT_TRUE(anim.set_controller("anim/fighter"));
    EXPECT_EQ(anim.current_state_name(), "idle");
    frames(1);
    anim.set_float("speed", 1.0f);
    frames(1);
    EXPECT_EQ(anim.current_state_name(), "run");
    anim.set_float("speed", 0.0f);
    frames(1);
    EXPECT_EQ(anim.current_state_name(), "idle");

    anim.set_int("weapon", 3);
    anim.set_trigger("attack");
    // The trigger is set but weapon is 3, so the transition must wait. The trigger stays pending:
    // below, changing weapon to 1 is enough to start the attack.
    frames(2);
    EXPECT_EQ(anim.current_state_name(), "idle") << "every condition must hold";
    anim.set_int("weapon", 1);
    frames(1);
    EXPECT_EQ(anim.current_state_name(), "attack");
    // The frame that enters a state does not also advance it, so the time is still 0 here.
    EXPECT_NEAR(anim.normalized_time(), 0.0f, 1e-6f);
    // Six frames are 0.75 s and the clip takes 0.5 s. In the two frames left over, a trigger that
    // was still set would start the attack again.
    frames(6);  // back to idle after the attack's exit time; the trigger was used up
    EXPECT_EQ(anim.current_state_name(), "idle");
}

TEST_F(animator_fixture, exit_time_waits_for_the_clip_and_speed_parameter_scales_it) {
    ASSERT_TRUE(anim.set_controller("anim/fighter"));
    anim.play("attack");
    frames(3);  // 0.375 s of 0.5
    EXPECT_EQ(anim.current_state_name(), "attack");
    // The fourth frame brings the clip to 0.5 s, and the change to idle happens within that same
    // step.
    frames(1);
    EXPECT_EQ(anim.current_state_name(), "idle");

    // At double speed each frame counts for 0.25 s of clip time, so two frames cover the 0.5 s.
    anim.set_float("attack_speed", 2.0f);
    anim.play("attack");
    frames(2);  // 0.25 s: the whole clip at double speed
    EXPECT_EQ(anim.current_state_name(), "idle");
}

TEST_F(animator_fixture, any_state_transition_wins_and_never_restarts_its_target) {
    ASSERT_TRUE(anim.set_controller("anim/fighter"));
    anim.set_float("speed", 1.0f);
    frames(1);
    // The bool stays true, so the condition holds again in every later frame, unlike a trigger
    // that is used up.
    anim.set_bool("die", true);
    frames(1);
    EXPECT_EQ(anim.current_state_name(), "die");
    frames(5);
    EXPECT_EQ(anim.current_state_name(), "die");
    // The five frames after the entry make 0.625 s, which is 0.3125 of a 2 s clip at normal speed.
    // A restart of the state would have put the time back to 0.
    EXPECT_NEAR(anim.normalized_time(), 0.3125f, 1e-4f);
}

TEST_F(animator_fixture, events_reach_the_components_of_the_object_at_their_clip_times) {
    ASSERT_TRUE(anim.set_controller("anim/fighter"));
    frames(1);
    anim.play("attack");
    // Three frames are 0.375 s, short of the clip's end, so both events must have fired by then,
    // in clip order and once each.
    frames(3);
    EXPECT_EQ(log.events, (std::vector<std::string>{"input_event:attack_start", "Hit"}));
}

TEST_F(animator_fixture, looping_states_repeat_their_events_each_loop) {
    use(R"(<animator_controller>
             <state name="walk" length="1" loop="true">
               <event time="0.25" name="step" argument="left"/><event time="0.75" name="step" argument="right"/>
             </state>
           </animator_controller>)");
    // The steps reach 0.25, 0.75 and, in the second loop, 1.25 s. The last event falls exactly on
    // the end of the final frame and still counts.
    frames(10);  // 1.25 s
    EXPECT_EQ(log.events, (std::vector<std::string>{"step:left", "step:right", "step:left"}));
}

// Loop counts far past any integer: every frame still fires its events, a bounded number of them.
TEST_F(animator_fixture, a_huge_speed_or_a_tiny_length_fires_a_bounded_number_of_events_every_frame) {
    struct extreme_case {
        const char* state;  // the attributes of the looping state
        float rate;         // its speed parameter, set at run time
    };
    // One frame of 0.125 s covers 1.25e11 loops in the first and third cases and 1.25e9 in the
    // second. The three reach this through the state's speed, its length and the speed parameter.
    const extreme_case cases[] = {
        {"length='1' speed='1e12'", 1.0f},
        {"length='0.0000000001'", 1.0f},
        {"length='1'", 1e12f},
    };
    for (const auto& c : cases) {
        use(std::string("<animator_controller><parameter name='rate' type='float' default='1'/>"
                        "<state name='spin' loop='true' speed_parameter='rate' ") +
            c.state + "><event time='0' name='tick'/></state></animator_controller>");
        // Has to follow use(), because the parameter belongs to the controller installed there.
        anim.set_float("rate", c.rate);
        for (int f = 0; f < 3; ++f) {
            // Emptied before each frame so that the limits apply to one frame and not to a running
            // total.
            log.events.clear();
            frames(1);
            // The lower limit matters too: holding the number of events down must not silence the
            // state, neither at once nor in later frames when the time has grown huge.
            EXPECT_GE(log.events.size(), 1u) << c.state << " rate " << c.rate << ", frame " << f;
            EXPECT_LE(log.events.size(), 1000u) << c.state << " rate " << c.rate << ", frame " << f;
        }
    }
}

TEST_F(animator_fixture, behaviours_see_enter_updates_with_normalized_time_and_exit) {
    use(R"(<animator_controller>
             <parameter name="go" type="trigger"/>
             <state name="spin" length="0.5" loop="true">
               <behaviour type="note_taker" m_label="spin"/>
               <transition to="rest"><condition parameter="go" mode="if"/></transition>
             </state>
             <state name="rest" length="1"><behaviour type="note_taker" m_label="rest"/></state>
           </animator_controller>)");
    // A frame is 0.25 of the 0.5 s clip. The normalized time keeps counting past 1 when the state
    // loops, so the fifth frame notes 1.25 and not 0.25.
    frames(5);
    anim.set_trigger("go");
    // In the frame that leaves, the old state is first updated to 1.50 and then exits with that
    // time. The new state is entered at 0 and gets no update until the next frame.
    frames(1);
    EXPECT_EQ(note_taker::notes,
              (std::vector<std::string>{"spin enter 0.00", "spin update 0.25", "spin update 0.50",
                                        "spin update 0.75", "spin update 1.00", "spin update 1.25",
                                        "spin update 1.50", "spin exit 1.50", "rest enter 0.00"}));
}

TEST_F(animator_fixture, each_animator_has_its_own_behaviour_instances) {
    const char* xml =
        R"(<animator_controller><state name="a"><behaviour type="note_taker" m_label="x"/></state>
                         </animator_controller>)";
    use(xml);
    auto& other = w.create_object("other").add_component<engine::animator>();
    other.set_controller(engine::parse_animator_controller(xml, "test").controller);
    // No frame has been stepped yet: the behaviours exist as soon as the controller is set.
    auto* mine = anim.get_behaviour<note_taker>("a");
    auto* theirs = other.get_behaviour<note_taker>("a");
    ASSERT_TRUE(mine && theirs);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(mine->m_label, "x");
}

TEST_F(animator_fixture, play_switches_at_once_and_unknown_names_change_nothing) {
    ASSERT_TRUE(anim.set_controller("anim/fighter"));
    // The second argument is the normalized time to start from. Name and time are read back
    // without a frame in between, so the switch does not wait for the next step.
    EXPECT_TRUE(anim.play("run", 0.5f));
    EXPECT_EQ(anim.current_state_name(), "run");
    EXPECT_FLOAT_EQ(anim.normalized_time(), 0.5f);
    EXPECT_FALSE(anim.play("fly"));
    EXPECT_EQ(anim.current_state_name(), "run");
    anim.set_float("no_such", 1.0f);
    // Writing to an unknown name must not create a parameter.
    EXPECT_FALSE(anim.has_parameter("no_such"));
    EXPECT_TRUE(anim.has_parameter("weapon"));
    EXPECT_EQ(anim.get_int("weapon"), 1);
    anim.set_bool("weapon", true);  // wrong type: ignored
    EXPECT_EQ(anim.get_int("weapon"), 1);
}

TEST_F(animator_fixture, a_disabled_animator_keeps_its_state_and_time) {
    ASSERT_TRUE(anim.set_controller("anim/fighter"));
    // Keeps the run state from going back to idle, which it does when speed is 0.
    anim.set_float("speed", 1.0f);
    anim.play("run");
    frames(2);
    anim.set_enabled(false);
    frames(3);
    EXPECT_EQ(anim.current_state_name(), "run");
    // Only the two enabled frames count. Had the three disabled ones counted too, the value would
    // be 2.5 times as large, about 0.78.
    EXPECT_NEAR(anim.normalized_time(), 0.3125f, 1e-4f);
}

TEST(animator_controller_file, an_error_names_the_file_and_line) {
    struct bad_case {
        const char* xml;
        const char* expected;
    };
    const std::vector<bad_case> cases{
        {"<animator_controller>\n<state name=\"a\">\n<transition "
         "to=\"b\"/>\n</state>\n</animator_controller>",
         "bad.xml:3: transition to unknown state 'b'"},
        {"<animator_controller>\n<state name=\"a\" length=\"0\"/>\n</animator_controller>",
         "bad.xml:2: state 'a' needs a length above 0"},
        {"<animator_controller>\n<parameter name=\"p\" type=\"double\"/>\n<state "
         "name=\"a\"/>\n</animator_controller>",
         "bad.xml:2: parameter type 'double'"},
        {"<animator_controller>\n<state name=\"a\">\n<behaviour "
         "type=\"nothing\"/>\n</state>\n</animator_controller>",
         "bad.xml:3: no state behaviour type 'nothing'"},
        {"<animator_controller>\n<parameter name=\"p\" type=\"bool\"/>\n<state name=\"a\">\n<transition "
         "to=\"a\">\n"
         "<condition parameter=\"p\" mode=\"greater\" "
         "value=\"1\"/>\n</transition>\n</state>\n</animator_controller>",
         "bad.xml:5: condition mode 'greater' does not fit"},
        {"<animator_controller>\n<state name=\"a\"\n</animator_controller>", "bad.xml:"},
        {"<controller/>", "bad.xml:1: the root element must be <animator_controller>"},
    };
    for (const auto& c : cases) {
        // The text is passed in directly; "bad.xml" is just the source name that the message must
        // repeat.
        const auto r = engine::parse_animator_controller(c.xml, "bad.xml");
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

TEST(animator_controller_file, numbers_must_be_finite_and_fit_their_parameter_or_the_file_is_refused) {
    struct bad_case {
        const char* parameter;  // the attributes of parameter p
        const char* state;      // the attributes of state a
        const char* inside;     // the state's children
        const char* expected;
    };
    // An empty string leaves that part of the file at its default. The value 16777217 is 2 to the
    // 24th plus 1, the first whole number a float cannot hold: it would come back as 16777216.
    const bad_case cases[] = {
        {"type='int' default='1e30'", "", "", "bad.xml:2: default '1e30': expected a whole number"},
        // Parameters hold floats: an int default must come back from one unchanged.
        {"type='int' default='16777217'", "", "",
         "bad.xml:2: default '16777217': expected a whole number from -16777216 to 16777216"},
        {"type='int' default='1.5'", "", "", "bad.xml:2: default '1.5': expected a whole number"},
        {"type='float' default='nan'", "", "", "bad.xml:2: default 'nan': expected a number from"},
        {"type='float'", "speed='inf'", "", "bad.xml:3: speed 'inf': expected a number from"},
        {"type='float'", "length='inf'", "", "bad.xml:3: length 'inf': expected a number from"},
        {"type='float'", "length='nan'", "", "bad.xml:3: length 'nan': expected a number from"},
        {"type='float'", "", "<event time='inf' name='e'/>", "bad.xml:4: time 'inf': expected a number from"},
        {"type='float'", "", "<transition to='a' exit_time='nan'/>",
         "bad.xml:4: exit_time 'nan': expected a number from"},
        {"type='float'", "",
         "<transition to='a'><condition parameter='p' mode='greater' value='-inf'/></transition>",
         "bad.xml:4: value '-inf': expected a number from"},
    };
    for (const auto& c : cases) {
        const std::string xml = std::string("<animator_controller>\n<parameter name='p' ") + c.parameter +
                                "/>\n<state name='a' " + c.state + ">\n" + c.inside +
                                "</state>\n</animator_controller>";
        const auto r = engine::parse_animator_controller(xml, "bad.xml");
        EXPECT_FALSE(r.ok()) << xml;
        // The message has to begin with the expected text, which is stricter than containing it
        // somewhere.
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
    }
    // The lowest allowed int is itself accepted, and so is a negative speed, so the checks refuse
    // only what lies outside the range.
    const auto fine = engine::parse_animator_controller(
        "<animator_controller><parameter name='p' type='int' default='-16777216'/>"
        "<state name='a' speed='-1.5'/></animator_controller>",
        "fine.xml");
    ASSERT_TRUE(fine.ok()) << fine.error;
    EXPECT_EQ(fine.controller->parameters[0].default_value, -16777216.0f);
    EXPECT_EQ(fine.controller->states[0].speed, -1.5f);
}

TEST_F(animator_fixture, a_broken_or_missing_controller_is_logged_with_its_file_and_the_animator_stays_idle) {
    // Only lines logged while the capture exists are seen, so it comes before the first failing
    // call.
    engine::log::capture lines;
    EXPECT_FALSE(anim.set_controller("anim/broken"));
    EXPECT_TRUE(lines.contains("anim/broken:4: transition to unknown state 'run'"));
    EXPECT_FALSE(anim.set_controller("anim/missing"));
    EXPECT_TRUE(lines.contains("anim/missing: no such asset"));
    // With no controller the animator can still be stepped: its state name stays empty and play()
    // refuses every state.
    frames(2);
    EXPECT_EQ(anim.current_state_name(), "");
    EXPECT_FALSE(anim.play("idle"));
}

}  // namespace

namespace {

TEST_F(animator_fixture, rebind_keeps_the_state_its_time_and_the_parameters) {
    ASSERT_TRUE(anim.set_controller("anim/fighter"));
    anim.set_float("speed", 1.0f);
    anim.set_int("weapon", 2);
    frames(3);
    ASSERT_EQ(anim.current_state_name(), "run");
    const float time = anim.normalized_time();
    // The number itself means nothing to the test; it only has to change, as a sign that rebind()
    // did take place.
    const auto generation = anim.bind_generation();
    anim.rebind();
    EXPECT_NE(anim.bind_generation(), generation);
    EXPECT_EQ(anim.current_state_name(), "run");
    // An exact comparison, since rebind() must carry the time over and not advance or recompute
    // it.
    EXPECT_EQ(anim.normalized_time(), time);
    EXPECT_EQ(anim.get_float("speed"), 1.0f);
    EXPECT_EQ(anim.get_int("weapon"), 2);
    frames(1);
    EXPECT_GT(anim.normalized_time(), time);  // and it plays on from there
}

}  // namespace

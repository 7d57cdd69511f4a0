#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::input;
using engine::input_script;
using engine::key;

TEST(input_script, a_bad_line_is_reported_with_its_number_counting_comments_and_blank_lines) {
    struct bad_script {
        const char* text;
        const char* error;
    };
    const bad_script cases[] = {
        {"wait", "line 1: wait needs a number of seconds"},
        {"# warm up\n\nkey_down w\nwait -1\n", "line 4: wait needs a number of seconds"},
        {"wait soon", "line 1: wait needs a number of seconds"},
        {"wait 1\r\nkey_up tab", "line 2: unknown key 'tab'"},
        {"key_down", "line 1: unknown key ''"},
        {"joystick 0.5", "line 1: joystick needs X and Y"},
        {"  # only a comment\njump 3", "line 2: unknown command 'jump'"},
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
    EXPECT_FALSE(script.load("key_down space\nexplode\n", error));
    for (int i = 0; i < 10; ++i) w.step(0.02f);
    EXPECT_TRUE(w.service<input>().get_key(key::space));
    EXPECT_TRUE(script.finished());
}

TEST(input_script, waits_count_game_time_so_a_slowed_world_waits_longer_in_real_time) {
    engine::world w;
    auto& script = w.service<input_script>();
    std::string error;
    ASSERT_TRUE(script.load("key_down space\njoystick 1 -2\nwait 1\nkey_up space\n", error)) << error;
    const input& in = w.service<input>();
    w.set_time_scale(0.5f);
    w.step(0.1f);
    EXPECT_TRUE(in.get_key(key::space));
    EXPECT_EQ(in.joystick(), glm::vec2(1.0f, -1.0f));  // clamped to the joystick's range
    for (int i = 0; i < 18; ++i) w.step(0.1f);         // 1.9 s of real time, 0.95 s of game time
    EXPECT_TRUE(in.get_key(key::space));
    EXPECT_FALSE(script.finished());
    for (int i = 0; i < 2; ++i) w.step(0.1f);  // 1.05 s of game time
    EXPECT_FALSE(in.get_key(key::space));
    EXPECT_TRUE(script.finished());
}

}  // namespace

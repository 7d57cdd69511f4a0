/*
 * Loads the main scene in a fresh game_world for each test and checks the sys root: settings, the
 * start-up sequence, per-frame work and the application's pause and quit events. Settings take
 * effect while the scene loads, whereas start-up runs on the first frame, so a test chooses what
 * it sees by calling frames(1) or not. Store contents must therefore be in place before
 * load_main_scene. Results are read from sys itself, from services of the world such as
 * application and input, and from captured log lines, where order matters.
 */
#include "game/core/sys.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/input/input.h"
#include "engine/tween/tween_clock.h"
#include "game/core/cmessage_center.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/units/core/unit_ex.h"
#include "game_world.h"

namespace {

using game::sys;
using game::testing::game_world;

// No frame is run here: the defaults must already be in sys and passed on to the application
// service when the load returns.
TEST(sys_settings, an_empty_store_gives_the_defaults) {
    game_world g;
    ASSERT_TRUE(g.load_main_scene().ok());
    sys* s = sys::instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_quality, 1);
    EXPECT_EQ(s->m_fps, 60);
    EXPECT_EQ(s->m_screen, 0);
    EXPECT_FLOAT_EQ(s->m_music_volume(), 0.6f);
    EXPECT_FLOAT_EQ(s->m_sound_volume(), 1.0f);
    EXPECT_TRUE(s->m_first_adventure);
    auto& app = g.w.service<engine::application>();
    EXPECT_EQ(app.quality_level(), 1);
    EXPECT_EQ(app.target_frame_rate(), 60);
    EXPECT_TRUE(app.never_sleep());
}

// A bad value costs just its own setting: "thirty" leaves fps at 60 and logs a line, while the
// settings stored beside it still apply.
TEST(sys_settings, stored_settings_apply_and_one_that_does_not_parse_keeps_its_default) {
    game_world g;
    g.store.set_string("quality", "2");
    g.store.set_string("fps", "thirty");
    g.store.set_string("screen", "1");
    g.store.set_string("music", "0.25");
    // The stored flag reads the opposite way round to the member: with nothing stored
    // m_first_adventure is true, and a stored "1" makes it false.
    g.store.set_string("first_adventure", "1");
    engine::log::capture logged;
    ASSERT_TRUE(g.load_main_scene().ok());
    sys* s = sys::instance();
    EXPECT_EQ(s->m_quality, 2);
    EXPECT_EQ(s->m_fps, 60);
    EXPECT_EQ(s->m_screen, 1);
    EXPECT_FLOAT_EQ(s->m_music_volume(), 0.25f);
    EXPECT_FALSE(s->m_first_adventure);
    EXPECT_TRUE(logged.contains("setting 'fps' does not parse"));
}

// The text is the short decimal form: 0.1f is saved as "0.1" without the digits of its nearest
// binary value, and the untouched sound volume 1.0 as "1".
TEST(sys_settings, save_setup_writes_decimal_text_that_load_setup_reads_back) {
    game_world g;
    ASSERT_TRUE(g.load_main_scene().ok());
    sys* s = sys::instance();
    s->set_quality(3);
    s->set_fps(30);
    s->set_music_volume(0.1f);
    s->save_setup();
    EXPECT_EQ(g.store.get_string("quality"), "3");
    EXPECT_EQ(g.store.get_string("fps"), "30");
    EXPECT_EQ(g.store.get_string("music"), "0.1");
    EXPECT_EQ(g.store.get_string("sound"), "1");
}

TEST(sys_settings, every_setting_saved_to_a_store_file_is_read_back_after_reopening) {
    std::string pattern = (std::filesystem::temp_directory_path() / "delve-settings-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's writable buffer, and it
    // returns a pointer into that same buffer.
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const auto file = folder / "store.db";
    {
        // The inner scope destroys this world before the next one opens the same file, so the
        // values checked below can have come from the file alone.
        game_world g;
        ASSERT_TRUE(g.store.open(file));
        ASSERT_TRUE(g.load_main_scene().ok());
        sys* s = sys::instance();
        s->set_quality(3);
        s->set_fps(30);
        s->set_screen(2);
        s->set_music_volume(0.35f);
        s->set_sound_volume(0.45f);
        s->save_setup();
    }
    game_world g;
    ASSERT_TRUE(g.store.open(file));
    ASSERT_TRUE(g.load_main_scene().ok());
    sys* s = sys::instance();
    EXPECT_EQ(s->m_quality, 3);
    EXPECT_EQ(s->m_fps, 30);
    EXPECT_EQ(s->m_screen, 2);
    EXPECT_FLOAT_EQ(s->m_music_volume(), 0.35f);
    EXPECT_FLOAT_EQ(s->m_sound_volume(), 0.45f);
    // The store lets go of its file before the folder holding it is deleted.
    g.store.close();
    std::filesystem::remove_all(folder);
}

TEST(sys_settings, resolution_follows_the_screen_class) {
    struct resolution_case {
        int width, height, type, expected_width, expected_height;
    };
    // The height is fixed by the class and the width follows the screen, cut to a whole number:
    // 2400x1080 in class 1 gives 800 * 2400 / 1080 = 1777.8, so 1777. When height / width is above
    // 0.56 the width is the class height / 0.56 instead: 1024x768 has 0.75, so class 0 gives 640 /
    // 0.56 = 1142.9, so 1142.
    const resolution_case cases[] = {
        {2400, 1080, 1, 1777, 800}, {1024, 768, 0, 1142, 640},
        {1920, 1080, 2, 1714, 960},  // 0.5625 lies just above 0.56: widened
        {1792, 828, 2, 2077, 960},   // a scale and back in floats gave 959 here
        {2688, 1242, 2, 2077, 960},
    };
    game_world g;
    ASSERT_TRUE(g.load_main_scene().ok());
    auto& app = g.w.service<engine::application>();
    for (const auto& c : cases) {
        app.set_screen_size(c.width, c.height);
        sys::instance()->set_screen(c.type);
        EXPECT_EQ(app.resolution_width(), c.expected_width) << c.width << "x" << c.height;
        EXPECT_EQ(app.resolution_height(), c.expected_height) << c.width << "x" << c.height;
    }
}

// Sweeps the screen heights because a rounding slip of one pixel shows up at some of them and not
// at others. Each height is tried with a narrow and a squarer screen, to cover both width rules.
TEST(sys_settings, resolution_height_is_the_class_height_at_every_screen_height) {
    game_world g;
    ASSERT_TRUE(g.load_main_scene().ok());
    auto& app = g.w.service<engine::application>();
    const struct {
        int type, target, widened;  // widened: the width when the screen is squarer than 0.56
    } classes[] = {{0, 640, 1142}, {1, 800, 1428}, {2, 960, 1714}};
    for (const auto& c : classes) {
        for (int height = 200; height <= 4320; ++height) {
            // Twice as wide as high is narrow enough to keep its width: exactly twice the target.
            app.set_screen_size(2 * height, height);
            sys::instance()->set_screen(c.type);
            ASSERT_EQ(app.resolution_height(), c.target) << "class " << c.type << ", height " << height;
            ASSERT_EQ(app.resolution_width(), 2 * c.target) << "class " << c.type << ", height " << height;
            // The integer division makes the width slightly uneven, for example 266 for height
            // 200, but height / width stays near 0.75, well above 0.56. The expected width
            // therefore depends on the class alone.
            app.set_screen_size(height * 4 / 3, height);
            sys::instance()->set_screen(c.type);
            ASSERT_EQ(app.resolution_height(), c.target) << "class " << c.type << ", height " << height;
            ASSERT_EQ(app.resolution_width(), c.widened) << "class " << c.type << ", height " << height;
        }
    }
}

// Compares the complete list of step lines, so a step that is added, dropped or moved fails the
// test. The capture starts after the load, and the prefix filter drops log lines that are not
// about start-up.
TEST(sys_startup, runs_its_steps_in_order_on_the_first_frame) {
    game_world g;
    ASSERT_TRUE(g.load_main_scene().ok());
    engine::log::capture logged;
    sys* s = sys::instance();
    EXPECT_FALSE(s->startup_done());
    g.frames(1);
    EXPECT_TRUE(s->startup_done()) << s->startup_error();
    std::vector<std::string> steps;
    for (const auto& line : logged.lines())
        if (line.rfind("start-up: ", 0) == 0) steps.push_back(line);
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "start-up: add music source", "start-up: game_data.load",
                         "start-up: ui_manager.show_login", "start-up: game_data.Init_mainAB",
                         "start-up: game_data.load_txt", "start-up: cmessage_center.add_handle",
                         "start-up: scene_manager activated", "start-up: Clock started"}));
    EXPECT_NE(s->m_play_mus(), nullptr);
    EXPECT_TRUE(g.w.find("sys/ui_root/ui_login")->active_self());
    EXPECT_TRUE(g.w.find("sys/scene_manager")->active_self());
    EXPECT_TRUE(s->is_invoking("Clock"));
}

TEST(sys_startup, a_failing_step_is_logged_as_an_error_naming_it_and_stops_the_sequence) {
    game_world g2;
    ASSERT_TRUE(g2.load_main_scene().ok());
    engine::object* login = g2.w.find("sys/ui_root/ui_login");
    // The rename has to come before the first frame, since the login step looks the screen up by
    // name during that frame.
    login->set_name("renamed");
    engine::log::capture logged;
    g2.frames(1);
    sys* s = sys::instance();
    EXPECT_FALSE(s->startup_done());
    EXPECT_EQ(s->startup_error(), "start-up step ui_manager.show_login failed: no screen ui_login");
    ASSERT_FALSE(logged.entries().empty());
    // The error must be the last entry: nothing more is logged once a step has failed, and the
    // steps behind it, such as activating scene_manager, leave no effect.
    EXPECT_EQ(logged.entries().back().lvl, engine::log::level::error);
    EXPECT_FALSE(logged.contains("start-up: game_data.Init_mainAB"));
    EXPECT_FALSE(g2.w.find("sys/scene_manager")->active_self());
}

TEST(sys_startup, a_second_root_logs_destroys_itself_and_leaves_the_first_alone) {
    game_world g;
    ASSERT_TRUE(g.load_main_scene().ok());
    g.frames(1);
    sys* first = sys::instance();
    // A value other than the default 1, so that a duplicate which loaded or applied settings would
    // be noticed in the application service.
    first->set_quality(4);
    engine::log::capture logged;
    auto again = engine::instantiate_prefab(g.w, g.assets, "scene/main");
    ASSERT_TRUE(again.ok());
    // The duplicate applies nothing of its own: no settings, no ad service start.
    EXPECT_EQ(logged.lines(), (std::vector<std::string>{"destory this sys！！！！！！！", "sys"}));
    EXPECT_EQ(g.w.service<engine::application>().quality_level(), 4);
    g.frames(1);
    EXPECT_EQ(sys::instance(), first);
    EXPECT_EQ(first->m_quality, 4);
    EXPECT_EQ(g.w.service<engine::application>().quality_level(), 4);
    int roots = 0;
    // The comparison adds 1 for each root named sys, so the sum is the number of such roots left
    // in the world.
    for (auto& r : g.w.roots()) roots += r->name() == "sys";
    EXPECT_EQ(roots, 1);
}

// SetUp runs the start-up frame, so each test begins with a working root at normal speed. The
// tween goes from 0 to 10 in 10 seconds, which makes tweened readable as seconds of tween time.
struct frame_step : ::testing::Test {
    game_world g;
    sys* s = nullptr;
    float tweened = 0.0f;
    void SetUp() override {
        ASSERT_TRUE(g.load_main_scene().ok());
        g.frames(1);
        s = sys::instance();
        g.w.service<engine::tween_clock>().to(0.0f, 10.0f, 10.0f, [this](float v) { tweened = v; });
    }
};

// The scale is chosen anew every frame: 0.001 for the full pause, else 0.2 for a hit pause, else
// m_game_speed.
TEST_F(frame_step, time_scale_follows_the_pause_flags) {
    s->m_game_speed = 1.5f;
    g.frames(1);
    EXPECT_FLOAT_EQ(g.w.time().time_scale, 1.5f);
    s->m_hit_puase = true;
    g.frames(1);
    EXPECT_FLOAT_EQ(g.w.time().time_scale, 0.2f);
    s->m_pause = true;  // both set: the full pause wins and tweens still run
    const float before = tweened;
    g.frames(1, 0.5f);
    EXPECT_FLOAT_EQ(g.w.time().time_scale, 0.001f);
    EXPECT_FLOAT_EQ(tweened - before, 0.5f);  // stepped with the unscaled time
}

TEST_F(frame_step, tweens_freeze_during_a_hit_pause_and_resume_after) {
    g.frames(1, 1.0f);
    const float at_pause = tweened;
    s->m_hit_puase = true;
    // Five one-second frames are long enough that a tween still advancing, even at the reduced
    // scale, would clearly differ from at_pause.
    g.frames(5, 1.0f);
    EXPECT_FLOAT_EQ(tweened, at_pause);
    s->m_hit_puase = false;
    g.frames(1, 1.0f);  // time scale is still 0.2 for this frame's delta
    EXPECT_GT(tweened, at_pause);
}

// The toggle acts on the release, not on the press. The second round puts press and release
// between two frames, and that quick tap must still count.
TEST_F(frame_step, left_alt_release_toggles_the_cursor_lock) {
    auto& in = g.w.service<engine::input>();
    in.press(engine::key::left_alt);
    g.frames(1);
    in.release(engine::key::left_alt);
    g.frames(1);
    EXPECT_TRUE(in.cursor_locked());
    EXPECT_FALSE(in.cursor_visible());
    in.press(engine::key::left_alt);
    in.release(engine::key::left_alt);
    g.frames(1);
    EXPECT_FALSE(in.cursor_locked());
    EXPECT_TRUE(in.cursor_visible());
}

TEST_F(frame_step, edit_mode_leaves_the_time_scale_alone) {
    s->m_edit_mode = true;
    s->m_hit_puase = true;
    g.frames(1);
    // Outside edit mode the same flag would have brought the scale down to 0.2.
    EXPECT_FLOAT_EQ(g.w.time().time_scale, 1.0f);
}

TEST_F(frame_step, a_hit_pause_ends_on_time_in_edit_mode) {
    s->m_edit_mode = true;
    s->hit_pause(0.1f);
    g.frames(1, 0.05f);
    EXPECT_TRUE(s->m_hit_puase);
    // 0.05 s after the call the pause still holds. Two more frames bring the total to 0.15 s, past
    // the 0.1 s asked for, so the check does not hang on rounding at the exact end.
    g.frames(2, 0.05f);
    EXPECT_FALSE(s->m_hit_puase);
}

TEST(sys_lifecycle, background_foreground_and_quit) {
    game_world g;
    ASSERT_TRUE(g.load_main_scene().ok());
    g.frames(1);
    struct probe : game::IMessage {
        std::vector<std::string> seen;
        void message(game::s_message& m) override { seen.push_back(m.m_type); }
    } receiver;
    game::cmessage_center::instance()->add_handle(&receiver);
    // A fixed time makes the line logged on return to the foreground predictable down to the
    // second.
    g.w.service<engine::wall_clock>().set(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{9});
    engine::log::capture logged;
    g.w.notify_application_pause(true);
    g.w.notify_application_pause(false);
    // The message is checked after a frame, which gives the bus its turn to deliver; exactly one
    // return_game may arrive for one return to the foreground.
    g.frames(1);
    EXPECT_EQ(receiver.seen, std::vector<std::string>{"return_game"});
    g.w.notify_application_quit();
    EXPECT_EQ(logged.lines(), (std::vector<std::string>{"Pause", "Continue",
                                                        "clock set from the wall clock: 2026-03-01 09:00:00 UTC",
                                                        "exit game!!"}));
    // The receiver is a local that dies before the world does, and the bus was given its address,
    // so it is taken off the bus first.
    game::cmessage_center::instance()->remove_handle(&receiver);
}

TEST(sys_lifecycle, quitting_at_the_login_screen_leaves_the_saved_profile_alone) {
    game_world g;
    ASSERT_TRUE(g.load_main_scene().ok());
    g.frames(1);
    const std::string key = game::game_data::instance().m_save_id();
    // Stored after the first frame, so that quitting is the step left that could replace the text.
    // A profile without a hero must not be written over it.
    g.store.set_string(key, "<player level=\"7\" />");
    game::player* profile = sys::instance()->m_player.get();
    ASSERT_NE(profile, nullptr);        // the first scene always has the profile...
    ASSERT_FALSE(profile->m_unit);  // ...but no hero before the login screen creates one
    g.w.notify_application_quit();
    EXPECT_EQ(g.store.get_string(key), "<player level=\"7\" />");
}

}  // namespace

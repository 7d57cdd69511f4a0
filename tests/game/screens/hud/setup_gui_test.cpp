// The settings screen, opened as the HUD opens it (switched on) in the started game with its
// hero, at the camp or in a dungeon.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/store/kv_store.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/data/game_data.h"
#include "game/screens/hud/ui_setup_gui.h"
#include "game/units/hero_world.h"
#include "game/world/scene_manager.h"

namespace hero_test {
namespace {

// The tests open the settings screen over a running game, work its toggles, sliders and buttons by
// path, and check the result in the game's root object, the key-value store and the screen's own
// texts. Toggles act and store at once, while a slider changes the volume at once but is stored
// only when the screen closes. Being open pauses the game, and switching the screen off by
// whatever route saves and unpauses. A test that needs a certain map must enter it before opening,
// since the screen decides on opening whether to show the way back.
class setup_gui : public hero_world {
protected:
    engine::object& screen() { return *root->m_ui_root->find("ui_setup_gui"); }
    // Throws with the path when nothing is there, so a changed layout fails the test by name
    // instead of through a null reference.
    engine::object& at(const std::string& path) {
        engine::object* found = screen().find(path);
        if (!found) throw std::runtime_error("no ui_setup_gui/" + path);
        return *found;
    }
    engine::toggle& toggle(const std::string& path) { return *at("frame/toggles/" + path).get_component<engine::toggle>(); }
    engine::slider& slider(const char* which) { return *at(std::string("frame/") + which + "/slider").get_component<engine::slider>(); }
    std::string value_text(const char* which) { return at(std::string("frame/") + which + "/value").get_component<engine::text>()->get_text(); }
    // Switching the object on is what opens the screen; the frame after it lets the controls take
    // up the current settings.
    void open() {
        screen().set_active(true);
        frame();
    }
    // Presses a button or toggle of the screen as the player does.
    void press(const std::string& path) {
        std::string why;
        // Fails with the reason when the press does not go through. It leaves only this helper, so
        // the test itself goes on.
        ASSERT_TRUE(engine::press(g.w, "sys/ui_root/ui_setup_gui/" + path, why)) << path << ": " << why;
    }
    // The player picks a toggle of a group; its group switches the others off.
    void choose(const std::string& group, const std::string& name) { press("frame/toggles/" + group + "/" + name); }
    void enter(std::int32_t main_chapter) {
        const game::s_t_main_chapter* row = game::game_data::instance().get_t_main_chapter(main_chapter);
        ASSERT_TRUE(row);
        // Builds the chapter's map directly, without the travel a player would make, and the half
        // second after it lets the map come up.
        ASSERT_TRUE(root->m_scene_tile->create_map(*row, "0", "rope"));
        seconds(0.5f);
    }
    // Clips started on the root's own sources (the music source aside).
    int played(const std::string& clip) {
        // Counts sources that hold the clip now. Sounds from earlier steps may still be among
        // them, so the tests compare the number before and after a press.
        int n = 0;
        for (const engine::audio_source* s : root->owner().get_components<engine::audio_source>())
            if (s != root->m_play_mus() && s->m_clip == clip) ++n;
        return n;
    }
    engine::kv_store& store() { return g.w.service<engine::kv_store>(); }
};

constexpr std::int32_t camp = 1, first_dungeon = 2;

TEST_F(setup_gui, opening_pauses_and_shows_the_way_back_only_in_a_dungeon) {
    // Both maps are entered in one game, so the second case also shows that the button hidden at
    // the camp comes back.
    const std::pair<std::int32_t, bool> cases[] = {{camp, false}, {first_dungeon, true}};
    for (const auto& [chapter, shown] : cases) {
        SCOPED_TRACE(chapter);
        enter(chapter);
        open();
        EXPECT_TRUE(root->m_pause);
        EXPECT_EQ(at("frame/button_root/return").active_self(), shown);
        press("frame/button_root/ok");
        EXPECT_FALSE(root->m_pause);
        EXPECT_FALSE(screen().active_self());
    }
}

TEST_F(setup_gui, the_controls_show_the_settings_and_a_chosen_quality_applies_and_is_stored_at_once) {
    // Set on the root before opening, so the toggles can only be right if the screen reads them
    // from there.
    root->set_quality(2);
    root->set_fps(30);
    root->set_screen(1);
    open();
    EXPECT_TRUE(toggle("quality/high").is_on());
    EXPECT_FALSE(toggle("quality/low").is_on() || toggle("quality/middle").is_on());
    EXPECT_TRUE(toggle("frame/low").is_on());
    EXPECT_FALSE(toggle("frame/high").is_on());
    EXPECT_TRUE(toggle("resolving/middle").is_on());
    const auto label_colour = [&](const std::string& path) {
        return at("frame/toggles/" + path + "/Label").get_component<engine::text>()->color();
    };
    EXPECT_EQ(label_colour("quality/high"), glm::vec4(0, 0, 0, 1));
    // The chosen label is black and the others are grey, 192 of 255, or about 0.75 on each
    // channel.
    EXPECT_EQ(label_colour("quality/low"), glm::vec4(glm::vec3(192.0f / 255.0f), 1));

    choose("quality", "middle");
    EXPECT_FALSE(toggle("quality/high").is_on());
    // One press has to reach three places: the root's field, the engine's quality level and the
    // store.
    EXPECT_EQ(root->m_quality, 1);
    EXPECT_EQ(g.w.service<engine::application>().quality_level(), 1);
    EXPECT_EQ(store().get_string("quality"), "1");
    EXPECT_EQ(label_colour("quality/middle"), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(label_colour("quality/high"), glm::vec4(glm::vec3(192.0f / 255.0f), 1));
    choose("frame", "high");
    EXPECT_EQ(root->m_fps, 60);
    EXPECT_EQ(store().get_string("fps"), "60");
    EXPECT_EQ(root->m_quality, 1) << "the other groups stay as chosen";
    EXPECT_EQ(root->m_screen, 1);
}

TEST_F(setup_gui, a_slider_of_one_hundred_at_fifty_is_half_volume_and_cancel_keeps_it) {
    open();
    // The volume is the slider's share of this maximum, 50 / 100 = 0.5, so the later numbers hold
    // only for a range of 100.
    ASSERT_EQ(slider("music").max_value(), 100.0f);
    slider("music").set_value(50.0f);
    EXPECT_FLOAT_EQ(root->m_music_volume(), 0.5f);
    ASSERT_TRUE(root->m_play_mus());
    EXPECT_FLOAT_EQ(root->m_play_mus()->m_volume, 0.5f);
    EXPECT_EQ(value_text("music"), "50");
    slider("sound").set_value(30.0f);
    EXPECT_FLOAT_EQ(root->m_sound_volume(), 0.3f);
    EXPECT_EQ(value_text("sound"), "30");
    // The store may already hold another music value, so only the new 0.5 must be absent.
    EXPECT_FALSE(store().has_key("music") && store().get_string("music") == "0.5") << "a move alone stores nothing";

    // Closing by cancel plays the "open" clip and closing by ok the "close" clip, so each is
    // counted just before its press.
    const int open_sounds = played("sound/ui/open");
    press("frame/button_root/cancel");
    EXPECT_EQ(played("sound/ui/open"), open_sounds + 1);
    EXPECT_FALSE(screen().active_self());
    EXPECT_FLOAT_EQ(root->m_music_volume(), 0.5f) << "cancel undoes nothing";
    // Stored as a share of one, not as the slider's number: 30 on the slider is saved as "0.3".
    EXPECT_EQ(store().get_string("music"), "0.5") << "saved on closing";
    EXPECT_EQ(store().get_string("sound"), "0.3");

    open();
    // The way back from the stored share: 0.5 of 100 sets the slider to 50.
    EXPECT_FLOAT_EQ(slider("music").value(), 50.0f) << "shown again as set";
    EXPECT_EQ(value_text("music"), "50");
    const int close_sounds = played("sound/ui/close");
    press("frame/button_root/ok");
    EXPECT_EQ(played("sound/ui/close"), close_sounds + 1);
}

TEST_F(setup_gui, return_asks_first_and_its_ok_builds_the_camp_and_unpauses) {
    enter(first_dungeon);
    open();
    const int asked = played("sound/ui/open");
    press("frame/button_root/return");
    EXPECT_EQ(played("sound/ui/open"), asked + 1);
    engine::object& confirm = *root->m_ui_root->find("ui_double_select");
    ASSERT_TRUE(confirm.active_self());
    EXPECT_EQ(confirm.find("frame/title/name")->get_component<engine::text>()->get_text(),
              game::game_data::instance().get_t_language("t_shop_tips_02"));
    EXPECT_EQ(confirm.find("frame/des")->get_component<engine::text>()->get_text(),
              game::game_data::instance().get_t_language("t_back_desc_01"));

    std::string why;
    // Closing the question only takes the question away: the game stays paused in the dungeon with
    // the settings open, so return can be pressed again.
    ASSERT_TRUE(engine::press(g.w, "sys/ui_root/ui_double_select/frame/close", why)) << why;
    EXPECT_TRUE(screen().active_self()) << "the confirm's cancel leaves the settings open";
    EXPECT_TRUE(root->m_pause);
    EXPECT_FALSE(profile->m_at_home);

    press("frame/button_root/return");
    ASSERT_TRUE(engine::press(g.w, "sys/ui_root/ui_double_select/frame/ok", why)) << why;
    EXPECT_FALSE(screen().active_self());
    EXPECT_FALSE(root->m_pause);
    // The camp is built over several frames, so this waits for it, with a limit of 300 frames so
    // that a failure ends the test.
    for (int i = 0; i < 300 && !profile->m_at_home; ++i) frame();
    EXPECT_TRUE(profile->m_at_home);
    EXPECT_EQ(root->m_scene_tile->m_t_map->m_map_id, "home");
}

TEST_F(setup_gui, switched_off_by_anything_else_it_still_saves_and_unpauses) {
    open();
    slider("music").set_value(20.0f);
    // No button is pressed here, so saving and unpausing must hang on the screen being switched
    // off.
    screen().set_active(false);  // as clearing the screens would
    EXPECT_FALSE(root->m_pause);
    EXPECT_EQ(store().get_string("music"), "0.2");
}

TEST_F(setup_gui, other_buttons_values_do_nothing) {
    open();
    // Calls the handler directly with a value that none of the screen's own buttons is pressed for
    // in these tests; the screen must stay open and the game paused.
    screen().get_component<game::ui_setup_gui>()->click("setup");
    EXPECT_TRUE(screen().active_self());
    EXPECT_TRUE(root->m_pause);
}

}  // namespace
}  // namespace hero_test

namespace {

// Settings stored by an earlier run, read at start-up: the first opening (whose toggles each
// hear their state once, and save) must show them, not the layout's, and store them unchanged.
TEST(setup_gui_first_opening, keeps_the_stored_settings) {
    engine::log::capture log;
    game::testing::game_world g;
    auto& store = g.w.service<engine::kv_store>();
    // Written before the game starts, because the settings are read at start-up; later they would
    // have no effect on the root.
    store.set_string("quality", "2");
    store.set_string("fps", "30");
    store.set_string("screen", "2");
    store.set_string("music", "0.3");
    store.set_string("sound", "0.8");
    game::sys& root = g.start();
    engine::object& screen = *root.m_ui_root->find("ui_setup_gui");
    screen.set_active(true);
    // Two frames give the toggles time to report their first state, the moment at which the
    // layout's values could overwrite the stored ones.
    g.frames(2);
    EXPECT_EQ(root.m_quality, 2);
    EXPECT_EQ(root.m_fps, 30);
    EXPECT_EQ(root.m_screen, 2);
    EXPECT_FLOAT_EQ(root.m_music_volume(), 0.3f);
    EXPECT_FLOAT_EQ(root.m_sound_volume(), 0.8f);
    for (const auto& [key, value] :
         {std::pair{"quality", "2"}, {"fps", "30"}, {"screen", "2"}, {"music", "0.3"}, {"sound", "0.8"}})
        EXPECT_EQ(store.get_string(key), value) << key;
    // The stored shares appear on the scale of 100: 0.3 puts the slider at 30, and 0.8 is written
    // as 80.
    EXPECT_FLOAT_EQ(screen.find("frame/music/slider")->get_component<engine::slider>()->value(), 30.0f);
    EXPECT_EQ(screen.find("frame/sound/value")->get_component<engine::text>()->get_text(), "80");
}

}  // namespace

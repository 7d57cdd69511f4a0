// The story's screens on the first scene booted as delve boots it: a story clicked through its
// printer and menu, the skip button, the guide pointer, the name input and the NPC talk panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/input/input_script.h"
#include "engine/novel/novel.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "game/core/game_world.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/screens/story/ui_inputname.h"
#include "game/screens/story/ui_npc_talk.h"
#include "game/screens/story/ui_point.h"
#include "game/screens/story/ui_skip_story.h"
#include "game/screens/story/ui_story.h"
#include "game/story/fabula_manager.h"
#include "game/ui/ui_manager.h"
#include "game/world/camera_root.h"

namespace {

// Boots the first scene and plays its story screens by pressing their buttons, then reads back
// texts, visibility, pauses and the UI queue. A story starts with root->talk, frames let it reach
// its next stop, and press() moves it on. Ending or skipping a story gives up input and, unless a
// name is still wanted, frees the queue that set_wait_ui held. point_guide adds a target button of
// known scale under the UI root for the pointer tests. Game tables are reached through the shared
// game_data, so a test that needs a special row adds one under its own id.
const std::string stage = "sys/novel/stage/";
const std::string continue_path = stage + "ContinueInputUI";

class story_screens : public ::testing::Test {
protected:
    story_screens() {
        root = &g.start();
        g.frames(2);
    }
    engine::novel::novel& player() { return g.w.service<engine::novel::novel>(); }
    game::ui_manager& screens() { return *root->m_ui_manager.get(); }
    // Throws on a missing path, which fails the test with the path named instead of going through
    // a null pointer.
    engine::object& at(const std::string& path) {
        engine::object* o = g.w.find(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    // A missing object and a hidden one both answer false.
    bool shown(const std::string& path) {
        const engine::object* o = g.w.find(path);
        return o && o->is_live();
    }
    std::string text_at(const std::string& path) { return at(path).get_component<engine::text>()->get_text(); }
    // Fails the test when the button refuses the press, then runs two frames so the story and
    // screens have reacted before the next check.
    void press(const std::string& path) {
        std::string why;
        EXPECT_TRUE(engine::press(g.w, path, why)) << path << ": " << why;
        g.frames(2);
    }
    static std::string lang(const char* id) { return game::game_data::instance().get_t_language(id); }

    engine::log::capture log;
    game::testing::game_world g;
    game::sys* root = nullptr;
};

TEST_F(story_screens, the_opening_is_clicked_through_its_printer_and_menu_to_the_name) {
    // talk() is called directly here, so the hold on the queue is set by hand; the end of the test
    // checks that the story has kept it.
    screens().set_wait_ui(true);
    root->talk("opening");
    g.frames(2);
    ASSERT_TRUE(shown(stage + "printer")) << "the UI camera is on, so the stage shows";
    EXPECT_EQ(text_at(stage + "printer/speaker"), lang("t_story_speaker_elder"));
    EXPECT_EQ(text_at(stage + "printer/text"), lang("t_story_opening_1"));
    press(continue_path);
    EXPECT_EQ(text_at(stage + "printer/text"), lang("t_story_opening_2"));
    press(continue_path);
    EXPECT_EQ(text_at(stage + "printer/speaker"), lang("t_story_speaker_hero"));
    press(continue_path);
    ASSERT_TRUE(shown(stage + "menu/1")) << "a button per choice";
    EXPECT_EQ(text_at(stage + "menu/0/text"), lang("t_story_opening_choice_1"));
    EXPECT_EQ(text_at(stage + "menu/1/text"), lang("t_story_opening_choice_2"));
    press(stage + "menu/1");
    EXPECT_FALSE(shown(stage + "menu/0")) << "the menu goes with the pick";
    EXPECT_EQ(text_at(stage + "printer/text"), lang("t_story_opening_4"));
    press(continue_path);
    // No press during the wait: the next line has to come by itself once it is over.
    g.frames(40);  // the story's wait
    EXPECT_EQ(text_at(stage + "printer/text"), lang("t_story_opening_5"));
    press(continue_path);
    EXPECT_FALSE(shown(stage + "printer")) << "back in adventure mode";
    EXPECT_FALSE(player().input());
    EXPECT_TRUE(shown("sys/ui_root/ui_others/ui_inputname"));
    EXPECT_TRUE(screens().get_wait_ui()) << "held until the name is taken";
}

TEST_F(story_screens, presses_are_ignored_while_the_story_takes_no_input) {
    root->talk("opening");
    g.frames(2);
    player().set_input(false);
    // The button itself still accepts the press, which press() checks; it is the story that must
    // not move.
    press(continue_path);
    EXPECT_EQ(text_at(stage + "printer/text"), lang("t_story_opening_1"));
}

TEST_F(story_screens, the_skip_button_counts_down_whole_seconds_then_skips) {
    // "jump_guide" is 3 seconds.
    root->talk("opening");
    g.frames(1);
    auto* skip = at(stage + "printer/skip").get_component<game::ui_skip_story>();
    auto* button = at(stage + "printer/skip").get_component<engine::button>();
    // The times count from the reset, and the loop runs the difference as one long frame: from 0.5
    // to 1.5 it is a frame of 1 second. What is left is 3 minus that time; the button is still
    // closed with 1.5 left and open with 1.
    const struct {
        float after;  // seconds since it showed
        float left;
        bool pressable;
    } steps[] = {{0.0f, 3.0f, false}, {0.5f, 2.5f, false}, {1.5f, 1.5f, false}, {2.0f, 1.0f, true}, {2.5f, 0.5f, true}};
    // Drops the time already counted during the frame above.
    skip->reset_time();
    float elapsed = 0.0f;
    for (const auto& s : steps) {
        if (s.after > elapsed) g.frames(1, s.after - elapsed);
        elapsed = s.after;
        EXPECT_FLOAT_EQ(skip->m_time, s.left) << s.after;
        EXPECT_EQ(text_at(stage + "printer/skip/time"), game::game_data::instance().get_t_language("t_skip_story", game::skip_countdown(s.left)));
        EXPECT_EQ(button->interactable(), s.pressable) << s.after;
    }
    at(stage + "printer/skip").set_active(false);
    at(stage + "printer/skip").set_active(true);
    EXPECT_FLOAT_EQ(skip->m_time, 3.0f) << "hiding and showing restarts it";
    // Leaves 0.5 seconds, inside the span where the button takes a press.
    g.frames(1, 2.5f);
    screens().set_wait_ui(true);
    press(stage + "printer/skip");
    EXPECT_TRUE(shown("sys/ui_root/ui_others/ui_inputname")) << "skipped to the name";
    EXPECT_FALSE(player().input());
}

// Above 1 the fraction is cut, so 1.9 shows 1. From 1.0 down the number is wrapped in a colour
// whose alpha is 00, which makes it invisible, and keeps its fraction.
TEST(skip_countdown, whole_seconds_then_a_transparent_number) {
    EXPECT_EQ(game::skip_countdown(3.0f), "3");
    EXPECT_EQ(game::skip_countdown(1.9f), "1");
    EXPECT_EQ(game::skip_countdown(1.0f), "<color=#ffffff00>1</color>");
    EXPECT_EQ(game::skip_countdown(0.5f), "<color=#ffffff00>0.5</color>");
}

// 300 by 100 on a 100 by 100 circle gives 300 / 100 = 3, and turning the target round gives the
// same. 100 by 100 on 50 by 25 gives 100 / 25 = 4, so the larger quotient counts. A template side
// of 0 gives 1 instead of a division by zero.
TEST(circle_ratio, by_the_longer_side_and_one_for_an_empty_template) {
    const struct {
        glm::vec2 target, circle;
        float ratio;
    } cases[] = {{{300, 100}, {100, 100}, 3.0f}, {{100, 300}, {100, 100}, 3.0f}, {{100, 100}, {50, 25}, 4.0f},
                 {{300, 100}, {0, 100}, 1.0f},   {{300, 100}, {100, 0}, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(game::circle_ratio(c.target, c.circle), c.ratio);
}

// A screen under the UI root with a panel scaled by half holding the target button.
struct pointed_screen {
    engine::button* target = nullptr;
    int clicks = 0;
};

// Builds screen, panel and target with scales 2, 0.5 and 1. The pointer is expected to end at 0.5,
// so counting the screen's scale as well would give 1 and fail.
class point_guide : public story_screens {
protected:
    point_guide() {
        engine::object& screen = root->m_ui_root->create_child("test_screen");
        screen.add_component<engine::rect>().set_size_delta({1000, 600});
        screen.get_transform().set_local_scale(glm::vec3(2.0f));  // the screen's own scale is not counted
        engine::object& panel = screen.create_child("panel");
        panel.add_component<engine::rect>().set_size_delta({800, 500});
        panel.get_transform().set_local_scale(glm::vec3(0.5f));
        engine::object& target = panel.create_child("target");
        target.add_component<engine::rect>();
        ui.target = &target.add_component<engine::button>();
        // Counts presses that reach the real button, since the tests press the pointer's own
        // button over it.
        ui.target->on_click().add(*ui.target, [this] { ++ui.clicks; });
    }
    void size(glm::vec2 s) { ui.target->owner().get_component<engine::rect>()->set_size_delta(s); }
    game::ui_point& pointer() { return *at("sys/ui_root/ui_point").get_component<game::ui_point>(); }
    pointed_screen ui;
};

TEST_F(point_guide, a_square_takes_the_targets_size_and_scale_and_presses_it_once) {
    size({200, 80});
    int next = 0;
    screens().show_point("test_screen/panel/target", game::e_point_type::Square, [&] { ++next; });
    g.frames(1);
    ASSERT_TRUE(shown("sys/ui_root/ui_point/square/button"));
    EXPECT_FALSE(shown("sys/ui_root/ui_point/circle"));
    engine::object& square = at("sys/ui_root/ui_point/square/button");
    EXPECT_EQ(square.get_component<engine::rect>()->size_delta(), glm::vec2(200, 80));
    EXPECT_EQ(square.get_transform().local_scale(), glm::vec3(0.5f));
    const engine::rectangle target = ui.target->owner().get_component<engine::rect>()->screen_rect();
    const engine::rectangle high = square.get_component<engine::rect>()->screen_rect();
    // Centres are compared, not corners: min plus half the size.
    EXPECT_EQ(high.min + high.size * 0.5f, target.min + target.size * 0.5f) << "over the target";
    // One press on the highlight does three things: it clicks the target, calls next and closes
    // the overlay.
    press("sys/ui_root/ui_point/square/button");
    EXPECT_EQ(ui.clicks, 1);
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(shown("sys/ui_root/ui_point"));
}

TEST_F(point_guide, a_circle_is_scaled_to_cover_wide_and_tall_targets) {
    const struct {
        glm::vec2 target;
        float scale;  // the panel's half times the ratio to the 100-pixel template
    } cases[] = {{{300, 100}, 1.5f}, {{100, 300}, 1.5f}, {{50, 50}, 0.25f}};
    // The overlay stays open between cases, so each call has to set the scale afresh and not
    // multiply the one before: 300 wide gives 3 * 0.5 = 1.5, and 50 gives 0.5 * 0.5 = 0.25.
    for (const auto& c : cases) {
        size(c.target);
        screens().show_point("test_screen/panel/target", game::e_point_type::Circle, {});
        g.frames(1);
        EXPECT_TRUE(shown("sys/ui_root/ui_point/circle/button"));
        EXPECT_FALSE(shown("sys/ui_root/ui_point/square"));
        // Scaled on the circle object, while the square takes size and scale on its button.
        EXPECT_EQ(at("sys/ui_root/ui_point/circle").get_transform().local_scale(), glm::vec3(c.scale)) << c.target.x;
    }
}

TEST_F(point_guide, another_type_shows_the_overlay_with_no_highlight) {
    size({200, 80});
    bool next = false;
    // A value that is neither Square nor Circle. The overlay opens without a button over the
    // target, so nothing here calls next.
    screens().show_point("test_screen/panel/target", static_cast<game::e_point_type>(2), [&] { next = true; });
    g.frames(1);
    EXPECT_TRUE(shown("sys/ui_root/ui_point"));
    EXPECT_FALSE(shown("sys/ui_root/ui_point/square"));
    EXPECT_FALSE(shown("sys/ui_root/ui_point/circle"));
    EXPECT_FALSE(next);
}

TEST_F(point_guide, no_button_at_the_path_shows_nothing) {
    screens().show_point("test_screen/panel/nothing", game::e_point_type::Square, {});
    g.frames(1);
    EXPECT_TRUE(log.contains("未找到test_screen/panel/nothing"));
    EXPECT_FALSE(shown("sys/ui_root/ui_point"));
}

TEST_F(point_guide, its_skip_closes_it_and_skips_the_story) {
    size({200, 80});
    screens().set_wait_ui(true);
    root->talk("guide_bandage");
    g.frames(2);
    press(continue_path);
    g.frames(30);
    ASSERT_TRUE(shown("sys/ui_root/ui_point")) << "the guide points at the bag";
    EXPECT_TRUE(root->m_game_pause);
    // The skip needs time before it takes a press; 2.5 seconds is also what the countdown test
    // waits.
    g.frames(1, 2.5f);
    press("sys/ui_root/ui_point/skip");
    EXPECT_FALSE(shown("sys/ui_root/ui_point"));
    EXPECT_FALSE(root->m_game_pause) << "the skip label undoes the pauses";
    EXPECT_FALSE(root->m_time_event_pause);
    EXPECT_FALSE(screens().get_wait_ui());
}

TEST_F(point_guide, the_guide_goes_on_only_after_the_pointed_button_is_pressed) {
    root->talk("guide_bandage");
    g.frames(2);
    press(continue_path);
    g.frames(30);
    ASSERT_TRUE(shown("sys/ui_root/ui_point"));
    // The story is stopped at the pointer and waits for the press below to go on.
    EXPECT_FALSE(player().is_playing());
    press("sys/ui_root/ui_point/square/button");
    EXPECT_EQ(text_at(stage + "printer/text"), lang("t_story_guide_bandage_2"));
}

TEST_F(point_guide, a_press_after_a_skip_resumes_nothing) {
    root->talk("guide_bandage");
    g.frames(2);
    press(continue_path);
    g.frames(30);
    ASSERT_TRUE(shown("sys/ui_root/ui_point"));
    std::string error;
    // Skips through the story's own word, not the overlay's skip button, so the overlay is still
    // open and its button can be pressed afterwards.
    ASSERT_TRUE(player().run("GotoIngoreLabel", {}, {}, error)) << error;
    g.frames(2);
    // Set by hand as a marker that a restarted guide could change.
    root->m_game_pause = true;
    press("sys/ui_root/ui_point/square/button");
    EXPECT_FALSE(player().is_playing()) << "the skipped guide did not start again";
    EXPECT_TRUE(root->m_game_pause);
    EXPECT_FALSE(shown(stage + "printer"));
}

TEST_F(story_screens, a_trigger_volume_plays_its_story_at_its_label_each_time) {
    engine::object& volume = g.w.create_object("volume");
    auto& trigger = volume.add_component<game::DialogueTrigger>();
    trigger.ScriptName = "opening";
    // Playing from the label leaves out the lines before it.
    trigger.Label = "ready";
    for (int entry = 0; entry < 2; ++entry) {
        // Called directly, with the trigger passed as the one that enters. The second round shows
        // that a volume is not used up by its first story.
        trigger.on_trigger_enter(trigger);
        g.frames(40);  // past the wait after the label
        EXPECT_EQ(player().printer().text, lang("t_story_opening_5")) << entry;
        EXPECT_TRUE(player().input());
    }
}

TEST(name_fault, the_rules_in_order) {
    engine::log::capture quiet;
    game::testing::game_world g;
    g.start();
    // An ASCII letter counts 1 and a CJK character 2, with 16 as the limit: eight CJK characters
    // make 16 and pass, nine make 18 and fail. A question mark and a broken byte count 2, so 15
    // letters and the byte ff make 17. Length is tested before characters, which is why nine
    // question marks get 100271 and two get 100273.
    const struct {
        const char* name;
        std::string value;
        const char* fault;
    } cases[] = {
        {"empty", "", "100272"},
        {"8 CJK count 16", "矿工矿工矿工矿工", ""},
        {"9 CJK count 18", "矿工矿工矿工矿工矿", "100271"},
        {"16 ASCII", "abcdefghijklmnop", ""},
        {"17 ASCII", "abcdefghijklmnopq", "100271"},
        {"question marks count 2 and are refused", "??", "100273"},
        {"9 question marks are too long", "?????????", "100271"},
        {"a space", "a b", "100273"},
        {"a hyphen", "a-b", "100273"},
        {"a prohibited word", "笨蛋", "100273"},
        {"a bad UTF-8 byte", "ab\xff", "100273"},
        {"a bad UTF-8 byte counts 2", "abcdefghijklmno\xff", "100271"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::name_fault(c.value), c.fault) << c.name;
}

TEST_F(story_screens, a_taken_name_is_stored_saved_and_releases_the_queue) {
    screens().set_wait_ui(true);
    screens().show_inputname();
    g.frames(1);
    auto* dialog = at("sys/ui_root/ui_others/ui_inputname").get_component<game::ui_inputname>();
    auto* input = at("sys/ui_root/ui_others/ui_inputname/frame/input").get_component<engine::input_field>();
    EXPECT_FALSE(input->get_text().empty()) << "a name is proposed";
    EXPECT_EQ(dialog->A.size(), 3u);
    EXPECT_EQ(dialog->B.size(), 3u);
    // Refused for its space; the dialog, the typed text and the hold on the queue must all
    // survive.
    input->set_text("a b");
    press("sys/ui_root/ui_others/ui_inputname/frame/submit");
    EXPECT_TRUE(shown("sys/ui_root/ui_others/ui_inputname")) << "a refused name keeps it open";
    EXPECT_EQ(input->get_text(), "a b");
    EXPECT_TRUE(screens().get_wait_ui());
    input->set_text("Delver");
    press("sys/ui_root/ui_others/ui_inputname/frame/submit");
    EXPECT_FALSE(shown("sys/ui_root/ui_others/ui_inputname"));
    EXPECT_EQ(root->m_player->m_playername, "Delver");
    EXPECT_FALSE(screens().get_wait_ui());
    // Both lists hold 3 entries while the dialog is open, and taking the name empties this one.
    // The pointer is still used here, so closing has to hide the dialog and not destroy it.
    EXPECT_TRUE(dialog->A.empty());
}

TEST_F(story_screens, a_name_is_typed_into_the_field_by_the_pointer) {
    screens().show_inputname();
    g.frames(1);
    auto* input = at("sys/ui_root/ui_others/ui_inputname/frame/input").get_component<engine::input_field>();
    const std::string proposed = input->get_text();
    std::string error;
    // Uses the scripted input and not set_text, and the x has to land behind the proposed name.
    ASSERT_TRUE(g.w.service<engine::input_script>().load("type sys/ui_root/ui_others/ui_inputname/frame/input x\n", error))
        << error;
    g.frames(3);
    EXPECT_EQ(input->get_text(), proposed + "x");
}

TEST_F(story_screens, the_dice_proposes_a_first_part_then_a_second) {
    screens().show_inputname();
    g.frames(1);
    auto* input = at("sys/ui_root/ui_others/ui_inputname/frame/input").get_component<engine::input_field>();
    for (int i = 0; i < 10; ++i) {
        press("sys/ui_root/ui_others/ui_inputname/frame/random");
        const std::string name = input->get_text();
        // The draw is not known beforehand, so the name is compared with all nine pairs of a first
        // and a second part; ten throws give a wrong order several chances to show.
        bool split = false;
        for (const char* first : {"t_name_1", "t_name_2", "t_name_3"})
            for (const char* second : {"t_name_4", "t_name_5", "t_name_6"})
                split = split || name == lang(first) + lang(second);
        EXPECT_TRUE(split) << name;
    }
}

TEST_F(story_screens, an_npc_with_open_services_shows_a_button_each) {
    screens().show_npc_talk(game::Constants::SmithNpcId);
    g.frames(1);
    const std::string panel = "sys/ui_root/ui_others/ui_npc_talk/";
    ASSERT_TRUE(shown(panel + "frame/root/0"));
    EXPECT_TRUE(shown(panel + "frame/root/1"));
    EXPECT_EQ(text_at(panel + "frame/root/1/name"), lang("t_npc_option_300140102_1"));
    EXPECT_EQ(text_at(panel + "frame/icon/name"), lang("t_npc_name_300140102"));
    press(panel + "frame/root/0");
    EXPECT_TRUE(shown("sys/ui_root/ui_others/ui_npc_talk")) << "no tabbed smith screen yet: refused, the panel stays";
    press(panel + "close");
    EXPECT_FALSE(shown("sys/ui_root/ui_others/ui_npc_talk"));
}

TEST_F(story_screens, an_npc_with_every_service_locked_tells_a_story) {
    // A copy of the donkey's row under id 1, so the real row stays as it is and the copy keeps its
    // story, talk_donkey. It has two options, so it gets two unlock ids, and both are locked.
    game::s_t_npc locked = *game::game_data::instance().get_t_npc(game::Constants::DonkeyId);
    locked.m_unit_id = 1;
    locked.m_unlock_id = {10, 10};  // travel: locked for a new hero
    game::game_data::instance().m_npc.put(1, locked);
    screens().show_npc_talk(1);
    g.frames(2);
    EXPECT_FALSE(shown("sys/ui_root/ui_others/ui_npc_talk"));
    ASSERT_NE(player().current(), nullptr);
    EXPECT_EQ(player().current()->name, "talk_donkey");
    EXPECT_EQ(text_at(stage + "printer/text"), lang("t_story_talk_donkey"));
}

TEST_F(story_screens, an_id_without_an_npc_row_shows_nothing) {
    screens().show_npc_talk(42);
    g.frames(1);
    EXPECT_FALSE(shown("sys/ui_root/ui_others/ui_npc_talk"));
}

TEST_F(story_screens, a_story_that_cannot_play_leaves_story_mode_and_the_queue_free) {
    // The name ../x is turned down for its form, no_such_story because nothing is found under it.
    const struct {
        const char* name;
        const char* logged;
    } cases[] = {{"no_such_story", "no such story"}, {"../x", "story name refused: ../x"}};
    for (const auto& c : cases) {
        // Set again for each case, since the failed story before it released the hold.
        screens().set_wait_ui(true);
        root->talk(c.name);
        g.frames(2);
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
        EXPECT_FALSE(player().input()) << c.name;
        EXPECT_FALSE(player().panel_shown(game::continue_panel)) << c.name;
        EXPECT_FALSE(screens().get_wait_ui()) << c.name;
        EXPECT_FALSE(shown(stage + "printer")) << c.name;
    }
}

TEST_F(story_screens, the_story_cameras_are_stacked_off_on_the_hero_camera) {
    root->talk("talk_smith");
    g.frames(1);
    auto* scene = at("sys/novel/scene_cam").get_component<engine::camera>();
    auto* ui = at("sys/novel/ui_cam").get_component<engine::camera>();
    engine::camera* hero = root->m_player_cam->m_cam->get_component<engine::camera>();
    ASSERT_NE(hero, nullptr);
    // The comparison includes the order: scene first, then ui.
    EXPECT_EQ(hero->stack(), (std::vector<engine::camera*>{scene, ui}));
    EXPECT_EQ(scene->m_render_type, engine::camera_render_type::overlay);
    EXPECT_EQ(ui->m_render_type, engine::camera_render_type::overlay);
    EXPECT_FALSE(scene->enabled());
    EXPECT_TRUE(ui->enabled()) << "a story plays";
    // talk_smith ends with this one press, and the UI camera goes off with it.
    press(continue_path);
    EXPECT_FALSE(ui->enabled());
}

TEST_F(story_screens, the_story_panel_is_switched_on_and_off_with_its_layout_set) {
    const std::string panel = "sys/ui_root/ui_others/ui_story";
    EXPECT_FALSE(shown(panel));
    screens().show_story(true);
    ASSERT_TRUE(shown(panel));
    const auto* story = at(panel).get_component<game::ui_story>();
    ASSERT_NE(story, nullptr);
    // Compares addresses: the field must point at the scroll view of this very panel.
    EXPECT_EQ(story->m_scroll.get(), at(panel + "/scroll").get_component<engine::scroll_view>());
    EXPECT_GT(story->m_speed, 0.0f);
    screens().show_story(false);
    EXPECT_FALSE(shown(panel));
}

}  // namespace

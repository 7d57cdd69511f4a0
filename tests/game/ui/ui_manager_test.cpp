/*
 * Checks the screen manager against a screen tree built by a helper in an otherwise empty world,
 * and in the last test against the booted first scene. The fixture adds a message bus and one
 * guide story record; each test then calls the manager and reads back what is shown, open or
 * stored. Queued actions and bus messages advance by stepping the world a frame at a time. Fades
 * are advanced by stepping the tween clock directly, so a fade can be stopped and read halfway.
 */
#include <gtest/gtest.h>

#include "../core/game_world.h"
#include "engine/core/log.h"
#include "engine/store/kv_store.h"
#include "engine/tween/tween_clock.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/ui/ui_guide.h"
#include "game/ui/ui_tips.h"
#include "screen_tree.h"

namespace {

using ui_test::shown;

class screens : public ::testing::Test {
protected:
    screens() {
        // The members below are initialised before this body runs, so the screens and the manager
        // already exist when the bus is created.
        w.create_object("bus").add_component<game::cmessage_center>();
        game::s_t_guidestory bag_guide;
        bag_guide.m_id = 4;
        bag_guide.m_type = 5;  // a screen opened
        bag_guide.m_value = "ui_player_bag";
        // Stored under the record's own id. It is the only story put here, which makes
        // ui_player_bag the one screen whose first opening should be remembered.
        game::game_data::instance().m_guidestory.put(4, bag_guide);
        frame();
    }
    void frame() { w.step(1.0f / 60); }
    // Moves tweens by an exact time without stepping the world, so a fade's length does not have
    // to be a whole number of frames.
    void fades(float seconds) { w.service<engine::tween_clock>().step(seconds, seconds); }

    engine::log::capture log;
    engine::world w;
    game::ui_manager& ui = ui_test::make_screens(w);
    engine::kv_store& store = w.service<engine::kv_store>();
};

TEST_F(screens, show_hides_the_top_screen_and_hide_ui_closes_the_whole_stack) {
    ui.show("main_gui");
    ui.show("ui_player_bag");
    EXPECT_FALSE(shown(w, "main_gui"));
    EXPECT_TRUE(shown(w, "ui_player_bag"));
    EXPECT_TRUE(ui.is_open("ui_player_bag"));
    EXPECT_FALSE(ui.is_open("main_gui"));
    ui.hide_ui();
    EXPECT_FALSE(shown(w, "ui_player_bag"));
    EXPECT_FALSE(ui.is_open("ui_player_bag"));
}

TEST_F(screens, a_name_without_a_screen_is_logged_and_leaves_the_top_screen_shown) {
    ui.show("main_gui");
    ui.show("ui_no_such_screen");
    EXPECT_TRUE(log.contains("uiNameError"));
    EXPECT_TRUE(shown(w, "main_gui"));
    EXPECT_TRUE(ui.is_open("main_gui"));
}

TEST_F(screens, a_screen_path_opens_but_is_open_compares_the_objects_own_name) {
    ui.show("ui_others/ui_buy_card");
    EXPECT_TRUE(shown(w, "ui_others/ui_buy_card"));
    EXPECT_FALSE(ui.is_open("ui_others/ui_buy_card"));
    EXPECT_TRUE(ui.is_open("ui_buy_card"));
}

TEST_F(screens, the_first_opening_is_recorded_only_for_a_screen_a_guide_story_names) {
    ui.show("ui_player_bag");
    // The control: opened in the same way, but no guide story names it, so no key may be written.
    ui.show("ui_win");
    EXPECT_TRUE(store.has_key("first_open_ui_player_bag"));
    EXPECT_FALSE(store.has_key("first_open_ui_win"));
}

TEST_F(screens, queued_actions_run_one_per_frame_only_while_the_hud_is_on_top_and_nothing_waits) {
    std::vector<int> ran;
    // Queued before any screen is open, so from the start the actions have no HUD to run on.
    for (int i = 1; i <= 3; ++i) ui.next_ui([&ran, i] { ran.push_back(i); });
    ui.show("main_gui");
    ui.show("ui_player_bag");
    frame();
    EXPECT_TRUE(ran.empty());  // another screen on top

    // Empties the stack, so main_gui has to be shown again by name; nothing is left underneath to
    // bring back.
    ui.hide_ui();
    ui.show("main_gui");
    ui.set_wait_ui(true);
    frame();
    EXPECT_TRUE(ran.empty());  // a story comes first

    ui.set_wait_ui(false);
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    frame();
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(screens, entering_a_dungeon_drops_the_queued_actions) {
    int ran = 0;
    ui.next_ui([&ran] { ++ran; });
    ui.next_ui([&ran] { ++ran; });
    game::cmessage_center::instance()->add_message("enter_dungeon");
    // The message is handled before the HUD appears, so the queue must already be empty when
    // actions are allowed to run. The two frames after that would give each of the two actions its
    // turn had they survived.
    frame();
    ui.show("main_gui");
    frame();
    frame();
    EXPECT_EQ(ran, 0);
}

TEST_F(screens, black_to_fades_the_black_mask_in_and_black_from_fades_it_out_and_switches_it_off) {
    auto* black = w.find("ui_root/mask_black")->get_component<game::ui_fade>();
    // The fade's own alpha is only a number; the image is checked beside it because the two have
    // to move together.
    const auto* image = black->owner().get_component<engine::image>();
    ui.black_to(1.0f);
    EXPECT_TRUE(shown(w, "mask_black"));
    // Half of a one second fade must stand at 0.5, so the fade is linear in time. The near
    // comparison allows for float error on the way.
    fades(0.5f);
    EXPECT_NEAR(black->m_alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(image->alpha(), 0.5f, 1e-4f);
    fades(0.5f);
    EXPECT_FLOAT_EQ(black->m_alpha, 1.0f);

    ui.black_from(1.0f);
    fades(0.5f);
    // Halfway out the mask must still be on; it may switch off only when the alpha reaches 0.
    EXPECT_TRUE(shown(w, "mask_black"));
    EXPECT_NEAR(black->m_alpha, 0.5f, 1e-4f);
    fades(0.5f);
    EXPECT_FLOAT_EQ(black->m_alpha, 0.0f);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
    EXPECT_FALSE(shown(w, "mask_black"));
}

TEST_F(screens, a_new_fade_replaces_the_running_one) {
    auto* black = w.find("ui_root/mask_black")->get_component<game::ui_fade>();
    ui.black_from(1.0f);
    ui.black_to(1.0f);
    // Longer than either fade, so a fade out still running beside the new one would have finished
    // and switched the mask off.
    fades(2.0f);
    EXPECT_FLOAT_EQ(black->m_alpha, 1.0f);
    EXPECT_TRUE(shown(w, "mask_black"));  // the fade out was dropped before it could switch off
}

TEST_F(screens, popups_switch_on_by_their_paths_and_the_talk_panel_keeps_its_npc) {
    game::s_t_npc smith;
    smith.m_unit_id = 300140102;
    smith.m_option = {"t_npc_option_300140102_0"};
    smith.m_talk_des = {"t_npc_talk_300140102_0"};
    smith.m_storys = {"talk_smith"};
    // Stored under the same id that show_npc_talk() is given below, since the panel is expected to
    // end up holding this record.
    game::game_data::instance().m_npc.put(smith.m_unit_id, smith);
    ui.set_mask(true);
    ui.show_win();
    ui.show_buy_card();
    ui.show_npc_talk(300140102);
    // All four are checked after the last call, so opening one must not have closed another.
    for (const char* path : {"mask_enabled", "ui_win", "ui_others/ui_buy_card", "ui_others/ui_npc_talk"})
        EXPECT_TRUE(shown(w, path)) << path;
    EXPECT_EQ(w.find("ui_root/ui_others/ui_npc_talk")->get_component<game::ui_npc_talk>()->m_npc->m_unit_id,
              300140102);
    ui.set_mask(false);
    EXPECT_FALSE(shown(w, "mask_enabled"));
}

TEST(first_scene_screens, every_screen_the_root_and_the_action_words_open_is_in_the_first_scene) {
    // Captured before the boot, so a screen name that fails during start() counts against the
    // check below as well as those opened here.
    engine::log::capture log;
    game::testing::game_world g;
    game::sys* root = &g.start();
    EXPECT_TRUE(root->m_taps && root->m_guide && root->m_mask);
    game::ui_manager& ui = *root->m_ui_manager.get();
    for (const char* name : {"main_gui", "ui_win", "ui_main_chapter"}) ui.show(name);
    ui.set_mask(true);
    ui.black_to(1.0f);
    ui.show_win();
    ui.show_buy_card();
    ui.show_npc_talk(300140102);
    // One check serves all the calls above: a name or path that finds no screen would have left
    // this word in the log.
    EXPECT_FALSE(log.contains("uiNameError"));
    EXPECT_NE(g.w.find("sys/ui_root/mask_black")->get_component<game::ui_fade>(), nullptr);
}

}  // namespace

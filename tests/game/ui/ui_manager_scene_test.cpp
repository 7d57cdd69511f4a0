// The screen manager on the first scene as the game boots it: its edge cases and the mended faults.
#include <gtest/gtest.h>

#include <functional>

#include "../core/game_world.h"
#include "engine/core/log.h"
#include "engine/fx/particle_emitter.h"
#include "engine/tween/tween_animation.h"
#include "game/core/cmessage_center.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/screens/shop/ui_vip_levelup.h"
#include "game/screens/story/ui_npc_talk.h"
#include "game/ui/ui_fade.h"
#include "game/ui/ui_manager.h"

namespace {

// The members initialise in declaration order: the log capture is up before the world boots,
// start() yields the root, and the manager is taken from that root. Moving one above another would
// read a member that is not built yet. Destruction runs the other way, so the capture outlives the
// world.
struct booted {
    engine::log::capture log;
    game::testing::game_world g;
    game::sys& root = g.start();
    game::ui_manager& ui = *root.m_ui_manager.get();

    // Paths are relative to the UI root. A missing object throws with its path in the message, so
    // a mistyped path ends the case instead of returning a null to dereference.
    engine::object& at(const std::string& path) {
        engine::object* o = root.m_ui_root->find(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    // A wrong path throws through at() rather than counting as hidden, so an EXPECT_FALSE on this
    // cannot pass by a misspelt name.
    bool shown(const std::string& path) { return at(path).active_self(); }
    void frame() { g.frames(1); }
};

// One row of the table: the name goes into the failure trace, and run gets a world booted for that
// row alone.
struct scene_case {
    const char* name;
    std::function<void(booted&)> run;
};

const scene_case cases[] = {
    {"a name without a screen is logged and the top screen stays",
     [](booted& b) {
         // A real screen is put on top first; without it there would be nothing the failed show
         // could wrongly hide.
         b.ui.show("main_gui");
         b.ui.show("ui_no_such_screen");
         EXPECT_TRUE(b.log.contains("uiNameError"));
         EXPECT_TRUE(b.shown("main_gui"));
         EXPECT_TRUE(b.ui.is_open("main_gui"));
     }},
    {"hide shows the screen under the top one; on an empty stack it does nothing",
     [](booted& b) {
         // The stack is still empty here, and again at the last hide() of this case. In between it
         // goes from main_gui, to main_gui with ui_first_charge above it, back to main_gui, then
         // to nothing.
         b.ui.hide();
         b.ui.show("main_gui");
         b.ui.show("ui_first_charge");
         b.ui.hide();
         EXPECT_FALSE(b.shown("ui_first_charge"));
         EXPECT_TRUE(b.shown("main_gui"));
         EXPECT_TRUE(b.ui.is_open("main_gui"));
         b.ui.hide();
         EXPECT_FALSE(b.shown("main_gui"));
         b.ui.hide();
     }},
    {"the same screen pushed twice stays shown after one hide",
     [](booted& b) {
         // Both pushes refer to the same object, so the stack holds two entries for it. One hide()
         // takes the upper one and the lower one must show the object again.
         b.ui.show("ui_win");
         b.ui.show("ui_win");
         b.ui.hide();
         EXPECT_TRUE(b.shown("ui_win"));
         EXPECT_TRUE(b.ui.is_open("ui_win"));
     }},
    {"show_main_gui with the HUD on top pushes nothing more",
     [](booted& b) {
         b.ui.show("main_gui");
         // The HUD is already on top, so the stack must stay at one entry; a second entry would
         // leave main_gui open after the single hide() that follows.
         b.ui.show_main_gui();
         b.ui.hide();  // one entry only
         EXPECT_FALSE(b.ui.is_open("main_gui"));
         EXPECT_FALSE(b.shown("main_gui"));
     }},
    {"show_main_gui over another screen closes the stack and leaves the HUD alone",
     [](booted& b) {
         b.ui.show("ui_win");
         b.ui.show("ui_first_charge");
         b.ui.show_main_gui();
         EXPECT_FALSE(b.shown("ui_first_charge"));
         EXPECT_FALSE(b.shown("ui_win"));
         EXPECT_TRUE(b.ui.is_open("main_gui"));
         // Takes the HUD off again. Had ui_win only been hidden and not dropped from the stack,
         // this would bring it back.
         b.ui.hide();
         EXPECT_FALSE(b.shown("ui_win"));
     }},
    {"queued actions wait under another screen and run on consecutive frames on the HUD",
     [](booted& b) {
         std::vector<int> ran;
         b.ui.show("main_gui");
         b.ui.show("ui_first_charge");
         // The index is captured by value because each action runs frames later, after the loop
         // variable is gone; ran is captured by reference and outlives the frames that fill it.
         for (int i = 1; i <= 3; ++i) b.ui.next_ui([&ran, i] { ran.push_back(i); });
         b.frame();
         EXPECT_TRUE(ran.empty());
         b.ui.hide();
         // The HUD is on top again, and one frame may take only the first action: ran goes from {}
         // to {1}, and two more frames make it {1, 2, 3}.
         b.frame();
         EXPECT_EQ(ran, (std::vector<int>{1}));
         b.frame();
         b.frame();
         EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
     }},
    {"a waiting manager keeps its queue on the HUD and entering a dungeon empties it",
     [](booted& b) {
         int ran = 0;
         b.ui.show_main_gui();
         b.ui.set_wait_ui(true);
         b.ui.next_ui([&ran] { ++ran; });
         b.frame();
         EXPECT_EQ(ran, 0);
         // The wait flag is still on while the message is handled, so the action cannot leave the
         // queue by running. When the flag is cleared afterwards, the HUD is on top and only an
         // emptied queue explains a count of 0.
         game::post_message("enter_dungeon");
         b.frame();
         b.ui.set_wait_ui(false);
         b.frame();
         EXPECT_EQ(ran, 0);
     }},
    {"is_open compares the top object's own name, never a path",
     [](booted& b) {
         b.ui.show("ui_others/ui_npc_talk");
         EXPECT_FALSE(b.ui.is_open("ui_others/ui_npc_talk"));
         EXPECT_TRUE(b.ui.is_open("ui_npc_talk"));
     }},
    {"set_color writes the colour tag",
     [](booted&) {
         // The caller gives the bare hex digits; the leading # is added by set_color. No manager
         // is needed for the call.
         EXPECT_EQ(game::ui_manager::set_color("12", "ff0000"), "<color=\"#ff0000\">12</color>");
     }},
    {"hide_confirm closes the purchase confirmation too",
     [](booted& b) {
         // Switched on directly, not through the manager, so that both confirmations are up when
         // hide_confirm() is called.
         b.at("ui_others/ui_confirm_buy").set_active(true);
         b.ui.show_confirm_normal(
             "t", "d", [] {}, "", "");
         b.ui.hide_confirm();
         EXPECT_FALSE(b.shown("ui_double_select"));
         EXPECT_FALSE(b.shown("ui_others/ui_confirm_buy"));
     }},
    {"hide_others_ui closes the small popups and leaves the stack",
     [](booted& b) {
         b.ui.show("main_gui");
         b.ui.show("ui_first_charge");
         b.ui.show_buy_card();
         // The buy card was opened beside the stack, not on it, so closing it must not pop
         // ui_first_charge.
         b.ui.hide_others_ui();
         EXPECT_FALSE(b.shown("ui_others/ui_buy_card"));
         EXPECT_TRUE(b.shown("ui_first_charge"));
         EXPECT_TRUE(b.ui.is_open("ui_first_charge"));
     }},
    {"clear_all closes popups, details and the defeat screen and keeps stack and queue",
     [](booted& b) {
         int ran = 0;
         b.ui.show("main_gui");
         b.ui.next_ui([&ran] { ++ran; });
         // Covers the HUD before any frame has passed, so the queued action is still waiting when
         // clear_all() runs.
         b.ui.show("ui_first_charge");
         b.at("ui_detailed/ui_item_detailed").set_active(true);
         b.ui.show_buy_card();
         b.ui.show_defeated(game::e_defeated_reason::PlayerDied);
         b.ui.clear_all();
         for (const char* path : {"ui_detailed/ui_item_detailed", "ui_others/ui_buy_card", "ui_defeated"})
             EXPECT_FALSE(b.shown(path)) << path;
         EXPECT_TRUE(b.ui.is_open("ui_first_charge"));
         // Uncovers the HUD, and the next frame runs the action. The count of 1 shows that
         // clear_all() kept both the HUD's entry and the queue.
         b.ui.hide();
         b.frame();
         EXPECT_EQ(ran, 1);
     }},
    {"a stacked screen destroyed meanwhile is skipped and dropped",
     [](booted& b) {
         b.ui.show("main_gui");
         b.ui.show("ui_win");
         // A throwaway child serves as the screen to destroy, so the scene's own screens stay
         // whole for the checks.
         engine::object& doomed = b.at("ui_others").create_child("doomed");
         b.ui.show("ui_others/doomed");
         b.g.w.destroy(doomed);
         // A frame passes between the destruction and the hide, so hide() meets a stack of
         // main_gui, ui_win and an entry whose object is gone. One call has to get down to
         // main_gui.
         b.frame();
         b.ui.hide();  // the destroyed one goes; the screen under it closes
         EXPECT_FALSE(b.shown("ui_win"));
         EXPECT_TRUE(b.shown("main_gui"));
         EXPECT_TRUE(b.ui.is_open("main_gui"));
     }},
    {"the VIP level-up opens its own popup, not the level-up one",
     [](booted& b) {
         b.ui.show_vip_levelup(1, 2);
         EXPECT_FALSE(b.shown("ui_others/ui_levelup"));
         auto* vip = b.ui.m_vip_levelup->get_component<game::ui_vip_levelup>();
         EXPECT_TRUE(b.ui.m_vip_levelup->active_self());
         // The two arguments differ, so swapping them on the way to the popup would show here.
         EXPECT_EQ(vip->m_pre, 1);
         EXPECT_EQ(vip->m_now, 2);
     }},
    {"the talk panel is shown by its Init; without its component nothing is shown",
     [](booted& b) {
         b.ui.show_npc_talk(game::Constants::SmithNpcId);
         EXPECT_TRUE(b.shown("ui_others/ui_npc_talk"));
         EXPECT_EQ(b.at("ui_others/ui_npc_talk").get_component<game::ui_npc_talk>()->m_npc->m_unit_id,
                   game::Constants::SmithNpcId);
         // The real panel is switched off and renamed, which frees its path for a plain child
         // without the talk component. The second show_npc_talk() then finds an object there but
         // nothing to initialise, and must log and leave it off.
         b.at("ui_others/ui_npc_talk").set_active(false);
         b.at("ui_others/ui_npc_talk").set_name("real_talk");
         b.at("ui_others").create_child("ui_npc_talk").set_active(false);
         b.ui.show_npc_talk(game::Constants::SmithNpcId);
         EXPECT_FALSE(b.shown("ui_others/ui_npc_talk"));
         EXPECT_TRUE(b.log.contains("uiNameError ui_others/ui_npc_talk"));
     }},
    {"attribute texts take their row's format; past the rows the plain value is logged",
     [](booted& b) {
         // A half rounds up here: 12.5 becomes "13", where rounding halves to even would give
         // "12".
         EXPECT_EQ(game::ui_manager::set_atttext(12.5f, game::e_unit_attribute::e_max_hp), "13");
         // This row's format is a percentage, so the fraction is multiplied by 100: 0.05 gives
         // "5%".
         EXPECT_EQ(game::ui_manager::set_atttext(0.05f, static_cast<game::e_unit_attribute>(7)), "5%");
         // No row has index 99, so the value is written without a format, 3.0 as "3", and the call
         // leaves a line in the log.
         EXPECT_EQ(game::ui_manager::set_atttext(3.0f, static_cast<game::e_unit_attribute>(99)), "3");
         EXPECT_TRUE(b.log.contains("set_atttext"));
     }},
    {"the fade words of the bus fade the black mask in and out",
     [](booted& b) {
         auto* fade = b.at("mask_black").get_component<game::ui_fade>();
         game::post_message("mask_black_to");
         // Only the end of the fade is checked, so the frame count just has to outlast it. The
         // second wait also covers the switching off of the mask once its alpha is back at 0.
         b.g.frames(70);
         EXPECT_FLOAT_EQ(fade->m_alpha, 1.0f);
         game::post_message("mask_black_from");
         b.g.frames(70);
         EXPECT_FLOAT_EQ(fade->m_alpha, 0.0f);
         EXPECT_FALSE(b.shown("mask_black"));
     }},
    {"switch_Easer and play_effect reach the active ones under a root, the root included",
     [](booted& b) {
         engine::object& panel = b.at("ui_win");
         panel.set_active(true);
         auto& own = panel.add_component<engine::tween_animation>();
         // With play-on-enable off, a tween found playing below can only have been started by
         // switch_Easer. The same goes for the one on the inactive child, which must stay still.
         own.m_play_on_enable = false;
         engine::object& hidden = panel.create_child("hidden");
         hidden.set_active(false);
         auto& off = hidden.add_component<engine::tween_animation>();
         off.m_play_on_enable = false;
         auto& spark = panel.create_child("spark").add_component<engine::particle_emitter>();
         b.frame();
         // Stopped by hand first, so that is_playing() after play_effect() is the work of that
         // call and not of the emitter having started by itself.
         spark.stop();
         game::ui_manager::switch_Easer(panel, true);
         game::ui_manager::play_effect(panel, true);
         EXPECT_TRUE(own.is_playing());
         EXPECT_FALSE(off.is_playing());
         EXPECT_TRUE(spark.is_playing());
         game::ui_manager::switch_Easer(panel, false);
         game::ui_manager::play_effect(panel, false);
         EXPECT_FALSE(own.is_playing());
         EXPECT_FALSE(spark.is_playing());
     }},
};

TEST(first_scene_screen_manager, edge_cases_and_mended_faults) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Booted anew for each row, so stacks, queues, renamed panels and destroyed objects from
        // one case do not reach the next.
        booted b;
        c.run(b);
    }
}

}  // namespace

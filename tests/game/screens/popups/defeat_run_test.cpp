// Three defeats in one run on the scripted-run arena, each by a knight's blows and each answered
// through the defeat screen's buttons pressed from an input script: a paid revive, a continue,
// then home, weakened and saved.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/input/input_script.h"
#include "game/data/game_data.h"
#include "game/screens/popups/ui_defeated.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/ai/unit_move.h"
#include "game/units/hero_world.h"

namespace hero_test {
namespace {

using game::e_res_slot;

class defeat_run : public hero_world {
protected:
    engine::object& screen() { return *root->m_ui_root->find("ui_defeated"); }
    bool shown(const char* path) { return screen().find(path)->active_in_hierarchy(); }
    // Runs the script to its end (at most ten seconds), then a frame. Its waits count real time,
    // so the game's seconds are stepped here instead.
    void play(const std::string& script) {
        auto& runner = g.w.service<engine::input_script>();
        std::string error;
        ASSERT_TRUE(runner.load(script, error)) << error;
        for (int i = 0; i < 600 && !runner.finished(); ++i) frame();
        ASSERT_TRUE(runner.finished()) << script;
        frame();
    }
    // A knight standing by the hero strikes until it falls; the defeat screen then shows its
    // buttons.
    void beaten() {
        game::unit_ex* k = unit_at(knight, 1.5f);
        ASSERT_NE(k, nullptr);
        if (auto* ai = k->owner().get_component<game::unit_ai>()) ai->set_enabled(false);
        if (auto* motor = k->owner().get_component<game::unit_move>()) motor->set_enabled(false);
        for (int i = 0; i < 1000 && !hero->is_die(); ++i) strike(*k, *hero, 20000500);
        ASSERT_TRUE(hero->is_die());
        for (int i = 0; i < 3 * 60 && !shown("button_root"); ++i) frame();
        ASSERT_TRUE(shown("button_root"));
    }
    std::int32_t diamonds() { return profile->get_res(e_res_slot::e_res_slot_diamond); }
};

TEST_F(defeat_run, revive_for_diamonds_then_continue_then_home_weakened_and_saved) {
    hero->m_data->m_level = 12;  // weakness comes from level 10
    hero->m_activate = true;     // the map's part, as is its first round beginning:
    root->m_scene_tile->next_event();
    ASSERT_EQ(profile->get_t_vip()->m_reborn_num, 1) << "VIP 0 allows one paid revive a run";
    profile->add_res(e_res_slot::e_res_slot_diamond, 100);
    const std::int32_t deaths = profile->m_die_times;

    beaten();
    ASSERT_TRUE(shown("button_root/revive"));
    const std::int32_t before = diamonds();
    play("press sys/ui_root/ui_defeated/button_root/revive\n");
    seconds(2.5f);
    EXPECT_EQ(diamonds(), before - game::game_data::instance().get_t_price(1)->m_reborn_price);
    EXPECT_FALSE(hero->is_die());
    EXPECT_EQ(profile->m_reborn_count, 1);
    EXPECT_FALSE(root->m_game_pause);

    beaten();
    EXPECT_FALSE(shown("button_root/revive")) << "the one paid revive is spent";
    play("press sys/ui_root/ui_defeated/button_root/continue\n");
    EXPECT_FALSE(screen().active_self());
    EXPECT_FALSE(hero->is_die());
    EXPECT_FALSE(hero->owner().active_self()) << "the round's event places it again";
    EXPECT_FALSE(root->m_game_pause);
    EXPECT_EQ(profile->m_die_times, deaths) << "only going home counts a death";
    // No map here runs the round's event: the hero is put back as it would.
    hero->owner().set_active(true);

    beaten();
    play("press sys/ui_root/ui_defeated/button_root/home\n");
    EXPECT_FALSE(screen().active_self());
    EXPECT_EQ(profile->m_die_times, deaths + 1);
    EXPECT_TRUE(profile->m_weak());
    EXPECT_TRUE(profile->m_defeated);
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_string(g.store.get_string(game::game_data::instance().m_save_id()).c_str()));
    EXPECT_EQ(saved.child("player").attribute("die_times").as_int(), deaths + 1);
    EXPECT_STREQ(saved.child("player").attribute("weak").value(), "True");
}

}  // namespace
}  // namespace hero_test

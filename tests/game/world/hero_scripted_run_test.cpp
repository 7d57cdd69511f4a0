// A whole run without a window, driven by scripted input as a `--script` run drives it: the hero
// kills a knight with its first skill key, gathers the drops, blocks until its weapon breaks,
// dies, is defeated, revives through the defeat screen's revive button, and the map is cleared.
#include <gtest/gtest.h>

#include <string>

#include "../units/hero_world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/input/input_script.h"
#include "game/app/boot.h"
#include "game/combat/skill.h"
#include "game/data/game_data.h"
#include "game/screens/popups/ui_defeated.h"
#include "game/units/ai/unit_ai.h"
#include "game/units/ai/unit_move.h"

namespace hero_test {
namespace {

class scripted_run : public hero_world {
protected:
    void SetUp() override {
        hero_world::SetUp();
        game::add_input_names(g.w.service<engine::input>());
        root->m_developer = true;  // the block key is a developer key, as in a scripted run
        hero->m_activate = true;   // the map's part
        hero->m_data->m_mp_heal = 100.0f;  // mana is not what this run is about
        // The first run's sword puts the whirlwind on the first key.
    }
    // Loads the script and plays frames until its last command has run and been read by a frame
    // (at most `limit` seconds).
    void play(const std::string& script, float limit = 30.0f) {
        auto& runner = g.w.service<engine::input_script>();
        std::string error;
        ASSERT_TRUE(runner.load(script, error)) << error;
        for (int i = 0; i < static_cast<int>(limit * 60.0f) && !runner.finished(); ++i) frame();
        ASSERT_TRUE(runner.finished()) << script;
        frame();
    }
    // A standing target: no controller, no motor.
    game::unit_ex& standing(std::int32_t id, float distance) {
        game::unit_ex* u = unit_at(id, distance);
        if (!u) throw std::runtime_error("the sample unit was not made");
        if (auto* ai = u->owner().get_component<game::unit_ai>()) ai->set_enabled(false);
        if (auto* motor = u->owner().get_component<game::unit_move>()) motor->set_enabled(false);
        u->m_activate = true;
        return *u;
    }
    static constexpr std::int32_t knight_blow = 20000500;
    static constexpr const char* whirl_press = "button_down skill0\nwait 0.05\nbutton_up skill0\nwait 0.45\n";
};

TEST_F(scripted_run, from_the_first_key_press_to_the_cleared_map) {
    game::unit_ex* drone = unit_at(slime, 3.0f);
    control->m_uav = drone;

    // The kill, by key presses alone: the knight's drops fall, the task and the credit are told.
    game::unit_ex& knight_unit = standing(knight, 1.5f);
    knight_unit.m_data->set_hp(30.0f);  // worn down already
    const engine::testing::seeded_random drops_drawn{1};  // a resource and a piece
    std::string presses;
    for (int i = 0; i < 20; ++i) presses += whirl_press;
    auto& runner = g.w.service<engine::input_script>();
    std::string error;
    ASSERT_TRUE(runner.load(presses, error)) << error;
    for (int i = 0; i < 60 * 10 && !knight_unit.is_die(); ++i) frame();
    ASSERT_TRUE(knight_unit.is_die());
    ASSERT_TRUE(runner.load("button_up skill0\n", error));  // the rest of the presses are dropped
    frame();
    EXPECT_EQ(lines("task 1 " + std::to_string(knight)), 1);
    EXPECT_EQ(lines("kill_enemy"), 1);
    // Once open, the resource flies in by itself; the piece waits for the pick command, which
    // the HUD's pick button gives.
    expect_resource_and_piece_gathered();

    // The block key held: a second knight's blows wear the weapon to breaking.
    game::unit_ex& second_knight = standing(knight, 1.5f);
    hero->m_data->set_durability(5.0f);
    play("button_down dffanse\n");
    seconds(0.5f);
    ASSERT_TRUE(control->m_dffanse);
    for (int i = 0; i < 100 && hero->m_data->get_durability() > 0.0f; ++i) {
        strike(second_knight, *hero, knight_blow);
        frame();
    }
    EXPECT_EQ(hero->get_animator_int("weapon"), 3);
    frame();
    expect_defense_tip_shown();

    // The key let go, the blows kill it: saved and paused at once, defeated a second later.
    play("button_up dffanse\n");
    EXPECT_FALSE(control->m_dffanse);
    const std::string save_key = game::game_data::instance().m_save_id();
    g.store.delete_key(save_key);
    for (int i = 0; i < 1000 && !hero->is_die(); ++i) strike(second_knight, *hero, knight_blow);
    ASSERT_TRUE(hero->is_die());
    EXPECT_TRUE(g.store.has_key(save_key));
    EXPECT_TRUE(root->m_game_pause);
    engine::object* defeat = root->m_ui_root->find("ui_defeated");
    ASSERT_TRUE(defeat);
    seconds(0.9f);
    EXPECT_FALSE(defeat->active_self());
    seconds(0.2f);
    ASSERT_TRUE(defeat->active_self());
    EXPECT_EQ(defeat->get_component<game::ui_defeated>()->m_reason, game::e_defeated_reason::PlayerDied);
    EXPECT_EQ(posted.count("game_defeated"), 1);

    // The defeat screen's paid revive, pressed once its buttons show: the unit's "revive" event
    // revives it and counts the revive, the screen goes off, play resumes two seconds later.
    const int revives_before = profile->m_reborn_count;
    profile->add_res(game::e_res_slot::e_res_slot_diamond, 100);
    seconds(1.2f);
    std::string why;
    ASSERT_TRUE(engine::press(g.w, "sys/ui_root/ui_defeated/button_root/revive", why)) << why;
    EXPECT_FALSE(defeat->active_self());
    seconds(0.3f);
    EXPECT_FALSE(hero->is_die());
    EXPECT_TRUE(hero->m_activate);
    EXPECT_EQ(profile->m_reborn_count, revives_before + 1);
    EXPECT_TRUE(root->m_game_pause);
    seconds(2.0f);
    EXPECT_FALSE(root->m_game_pause);

    clear_map_and_expect_nothing_left();
}

}  // namespace
}  // namespace hero_test

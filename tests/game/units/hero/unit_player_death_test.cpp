// The hero's death, defeat, revival and reset for a new map, and one whole fight from a kill to
// the cleared map.
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/services/analytics.h"
#include "game/combat/skill.h"
#include "game/combat/skill_manager.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/item_drop.h"
#include "game/profile/item_manager.h"
#include "game/screens/popups/ui_defeated.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/unit_bean.h"
#include "game/units/hero/unit_interact.h"
#include "game/world/scene_manager.h"
#include "game/units/hero_world.h"

namespace hero_test {
namespace {

class hero_death : public hero_world {
protected:
    static constexpr std::int32_t hero_blow = 10000100, knight_blow = 20000500;
    game::ui_manager& screens() { return *root->m_ui_manager; }
    engine::object* ui(const char* path) { return root->m_ui_root->find(path); }
};

TEST_F(hero_death, dying_in_chapter_5_reports_chapter_4_and_stops_the_hero) {
    profile->m_play_chapter_id = 5;
    control->die();
    const auto& events = g.w.service<engine::analytics>().events();
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.back().name.ends_with("_die_main_chapter_4")) << events.back().name;
    EXPECT_FALSE(hero->m_activate);
    EXPECT_TRUE(hero->m_animator->get_bool("die"));
}

TEST_F(hero_death, the_defeat_closes_the_popups_and_opens_the_hud_only_when_it_is_closed) {
    for (const char* before : {"", "main_gui", "ui_main_chapter"}) {
        SCOPED_TRACE(before);
        screens().hide_ui();
        if (std::string_view(before) == "ui_main_chapter") screens().show("main_gui");
        if (*before) screens().show(before);
        ui("ui_double_select")->set_active(true);
        ui("ui_detailed/ui_item_detailed")->set_active(true);
        ui("ui_others/ui_confirm_buy")->set_active(true);
        const int defeats = posted.count("game_defeated");
        control->defeated(game::e_defeated_reason::GuardFall);
        EXPECT_TRUE(screens().is_open("main_gui"));
        EXPECT_TRUE(ui("main_gui")->active_self());
        EXPECT_FALSE(ui("ui_main_chapter")->active_self());
        EXPECT_FALSE(ui("ui_double_select")->active_self());
        EXPECT_FALSE(ui("ui_detailed/ui_item_detailed")->active_self());
        EXPECT_FALSE(ui("ui_others/ui_confirm_buy")->active_self());
        EXPECT_TRUE(ui("ui_defeated")->active_self());
        EXPECT_EQ(ui("ui_defeated")->get_component<game::ui_defeated>()->m_reason,
                  game::e_defeated_reason::GuardFall);
        frame();
        frame();
        EXPECT_EQ(posted.count("game_defeated"), defeats + 1);
    }
}

TEST_F(hero_death, a_revive_brings_the_body_back_with_full_bars_and_no_stun) {
    const auto& data = game::game_data::instance();
    control->m_survival = std::make_shared<game::unit_survival_mode>();
    // The lasting cards' aura raises the maximum after the bars are restored (their own test);
    // a skill card leaves the bars as the revive sets them.
    control->m_survival->m_shop_card = {{30100, data.get_t_shop_card(30100)}};
    control->m_survival->m_card = {{data.get_t_exp_flop(1), 1}};
    kill(*hero);
    EXPECT_FALSE(hero->m_unit_controller->enabled());
    control->m_stun_time = 2.0f;
    hero->revive(1.0f);
    EXPECT_FALSE(hero->is_die());
    EXPECT_FLOAT_EQ(control->m_stun_time, 0.0f);
    EXPECT_TRUE(hero->m_unit_controller->enabled());
    expect_full_bars();
    kill(*hero);  // a second life ends again
    EXPECT_FALSE(hero->m_activate);
    EXPECT_TRUE(root->m_game_pause);
}

TEST_F(hero_death, restart_empties_the_lists_removes_the_drone_ends_the_run_and_saves) {
    game::unit_ex* drone = unit_at(slime, 2.0f);
    control->m_uav = drone;
    game::item_manager& items = *root->m_item_manager;
    items.create_drop(hero->position(), items.create_item(5010100, 1, false), false);
    control->m_drops.emplace_back(items.m_drops.back()->get_component<game::item_drop>());
    engine::object& spot = g.w.create_object("spot");
    control->add_interact(spot.add_component<game::unit_interact>());
    engine::object& bean_spot = g.w.create_object("bean");
    bean_spot.add_component<game::unit_bean>();
    frame();
    ASSERT_TRUE(control->has_bean());
    control->m_survival = std::make_shared<game::unit_survival_mode>();
    hero->m_data->m_skills.clear();
    profile->m_reborn_count = 3;
    hero->m_data->set_durability(1.0f);
    hero->m_data->cost_hp(10.0f);
    const std::string save_key = game::game_data::instance().m_save_id();
    g.store.delete_key(save_key);

    control->restart();
    ASSERT_FALSE(hero->m_data->m_skills.empty());
    EXPECT_EQ(control->m_skill, hero->m_data->m_skills.front());  // queued; the controller starts it
    frame();
    frame();
    EXPECT_FALSE(control->m_uav);
    EXPECT_TRUE(control->m_drops.empty());
    EXPECT_TRUE(control->m_interacts.empty());
    EXPECT_FALSE(control->has_bean());
    EXPECT_TRUE(control->m_triggers.empty());
    EXPECT_FALSE(control->m_survival);
    const std::vector<std::int32_t>& row_skills = hero->m_data->m_t_unit->m_skills;
    ASSERT_EQ(hero->m_data->m_skills.size(), row_skills.size());
    for (std::size_t i = 0; i < row_skills.size(); ++i) EXPECT_EQ(hero->m_data->m_skills[i]->m_id, row_skills[i]);
    EXPECT_EQ(profile->m_reborn_count, 0);
    EXPECT_TRUE(g.store.has_key(save_key));
    EXPECT_FALSE(hero->m_animator->get_bool("die"));
    EXPECT_EQ(posted.count("restart_ui_skill"), 1);
    EXPECT_EQ(posted.count("refresh_quick_bar"), 1);
    expect_full_bars();
}

// One fight: blows through damage resolution, the controls' operations called as the HUD will.
TEST_F(hero_death, a_fight_from_the_kill_to_the_cleared_map) {
    game::unit_ex* drone = unit_at(slime, 3.0f);
    control->m_uav = drone;

    // The kill: the knight's drops fall around the hero, the task and the credit are told.
    game::unit_ex* knight_unit = unit_at(knight, 1.0f);
    const engine::testing::seeded_random drops_drawn{2};  // blows that give a resource and a piece
    knight_unit->m_data->set_hp(30.0f);  // worn down already
    for (int i = 0; i < 20 && !knight_unit->is_die(); ++i) strike(*hero, *knight_unit, hero_blow);
    ASSERT_TRUE(knight_unit->is_die());
    EXPECT_EQ(lines("task 1 " + std::to_string(knight)), 1);
    EXPECT_EQ(lines("kill_enemy"), 1);
    expect_resource_and_piece_gathered();

    // Blocked blows of a new knight break the weapon.
    game::unit_ex* second_knight = unit_at(knight, 1.5f);
    control->m_dffanse = true;
    control->m_dffanse_time = -100.0f;  // long begun: no perfect defence
    for (int i = 0; i < 500 && hero->m_data->get_durability() > 0.0f; ++i) strike(*second_knight, *hero, knight_blow);
    EXPECT_EQ(hero->get_animator_int("weapon"), 3);
    frame();
    frame();
    expect_defense_tip_shown();

    // The hero dies, is defeated a second later and revives as the defeat screen revives it.
    kill(*hero);
    EXPECT_TRUE(root->m_game_pause);
    seconds(1.1f);
    engine::object* defeat = root->m_ui_root->find("ui_defeated");
    ASSERT_TRUE(defeat->active_self());
    EXPECT_EQ(defeat->get_component<game::ui_defeated>()->m_reason, game::e_defeated_reason::PlayerDied);
    EXPECT_EQ(posted.count("game_defeated"), 1);
    hero->revive(1.0f);
    hero->action("revive");
    root->m_game_pause = false;
    seconds(0.2f);
    EXPECT_TRUE(hero->m_activate);
    EXPECT_FALSE(hero->is_die());

    clear_map_and_expect_nothing_left();
}

// A revive in a survival run releases again the lasting cards' skill: owned shop cards of the
// lasting type at their quality and picked level cards of that type at their count; skill cards
// are not released.
TEST_F(hero_death, a_revive_releases_the_lasting_shop_and_level_cards_again) {
    const auto& data = game::game_data::instance();
    const game::s_t_shop_card* lasting_shop = data.get_t_shop_card(30200);
    const game::s_t_shop_card* skill_shop = data.get_t_shop_card(30100);
    const game::s_t_exp_flop* lasting_level = data.get_t_exp_flop(2);
    ASSERT_TRUE(lasting_shop && skill_shop && lasting_level);
    struct run_case {
        const char* name;
        bool run;
        decltype(game::unit_survival_mode::m_shop_card) shop;
        decltype(game::unit_survival_mode::m_card) level;
        int releases;
    };
    const run_case cases[] = {
        {"no run", false, {}, {}, 0},
        {"an empty run", true, {}, {}, 0},
        {"a skill card only", true, {{30100, skill_shop}}, {}, 0},
        {"the lasting shop card", true, {{30200, lasting_shop}}, {}, 1},
        {"the lasting level card twice", true, {}, {{lasting_level, 2}}, 1},
        {"all", true, {{30100, skill_shop}, {30200, lasting_shop}}, {{lasting_level, 2}}, 2},
    };
    game::unit_data& d = *hero->m_data;
    // The lasting cards' skill is an aura that stays on the hero.
    const std::int32_t aura = 4000600;
    for (const run_case& c : cases) {
        SCOPED_TRACE(c.name);
        control->m_survival.reset();
        if (c.run) {
            control->m_survival = std::make_shared<game::unit_survival_mode>();
            control->m_survival->m_shop_card = c.shop;
            control->m_survival->m_card = c.level;
        }
        d.remove_all_buffer();
        control->revive(1.0f);
        frame();
        EXPECT_EQ(d.has_buffer(aura), c.releases > 0);
    }
}

}  // namespace
}  // namespace hero_test
